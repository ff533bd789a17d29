// SPDX-License-Identifier: MIT
// TargetDialog: what the two target dialogs share, the settings window (the
// target of a resolution-switch assignment) and the switch window (the target
// of a profile-switch assignment). Each shows one target button per command
// code, takes its code from the mapping of the input it was opened for (a
// mapping of another type, or one without a payload, shows the default
// target), switches the other buttons off when one is chosen, and writes the
// chosen code back as the mapping's type and one-field action string on OK
// or Apply. ADialogController owns one of each and wires their buttons.
#pragma once

#include <string>
#include <vector>

class ButtonMapping;
class CustomWindow;
class QAbstractButton;

class TargetDialog {
public:
    // A target button and the command code it stands for.
    struct Target {
        QAbstractButton* button;
        int code;
    };

    TargetDialog(CustomWindow* window, std::vector<Target> targets, int mapType, int defaultCode);

    // Takes the target of the mapping (see above).
    void load(const ButtonMapping& mapping);
    // Writes the chosen target into the mapping.
    void save(ButtonMapping& mapping) const;
    // Chooses a target and shows it.
    void choose(int code);
    int setting() const { return fSetting; }

    // Shows the chosen target and runs the window modally until it ends.
    void run();
    // Switches every target button off and ends the modal run with code.
    void end(int code);
    void hide();
    bool isRunning() const;

private:
    // Switches on the button of code (none when no button has it), the rest off.
    void show(int code) const;

    CustomWindow* fWindow;
    std::vector<Target> fTargets;
    int fMapType;
    int fDefaultCode;
    int fSetting;
};
