// SPDX-License-Identifier: MIT
// TargetDialog: a resolution-switch or profile-switch target dialog (see the header).
#include "TargetDialog.h"

#include "CustomWindow.h"
#include "Model/ButtonMapping.h"
#include "Shared/ActionString.h"

#include <QAbstractButton>

#include <utility>

// fSetting starts as the default code, so a run before any load shows the default target switched
// on.
TargetDialog::TargetDialog(CustomWindow* window, std::vector<Target> targets, int mapType,
                           int defaultCode)
    : fWindow(window), fTargets(std::move(targets)), fMapType(mapType), fDefaultCode(defaultCode),
      fSetting(defaultCode) {}

void TargetDialog::load(const ButtonMapping& mapping) {
    // Another function's payload (a key, the other dialog's target) is no
    // target of this one.
    const std::string& payload = mapping.auxData();
    // Only a mapping of this dialog's own type with a non-empty payload gives its first action
    // field as the setting; any other type, or an empty payload, falls back to fDefaultCode.
    fSetting = mapping.mapType() == fMapType && !payload.empty() ? FirstActionField(payload)
                                                                 : fDefaultCode;
}

void TargetDialog::save(ButtonMapping& mapping) const {
    mapping.setMapType(fMapType);
    // The code is stored as its decimal text (3 becomes "3"), the one-field form that load reads
    // back through FirstActionField.
    mapping.setAuxData(std::to_string(fSetting));
}

void TargetDialog::choose(int code) {
    fSetting = code;
    // Redrawing after every choice keeps exactly one button on, because show switches off every
    // button whose code differs.
    show(fSetting);
}

void TargetDialog::run() {
    show(fSetting);
    if (fWindow != nullptr) {
        (void)fWindow->runModal(); // the buttons did the work
    }
}

void TargetDialog::end(int code) {
    // -1 matches no target code in the usual case, so every button is switched off before the
    // modal run ends.
    show(-1);
    // endModal is called only while a modal run is in progress, so end is harmless when the window
    // was never run.
    if (fWindow != nullptr && fWindow->isRunningModal()) {
        fWindow->endModal(code);
    }
}

void TargetDialog::hide() {
    if (fWindow != nullptr) {
        fWindow->hide();
    }
}

bool TargetDialog::isRunning() const {
    return fWindow != nullptr && fWindow->isRunningModal();
}

void TargetDialog::show(int code) const {
    for (const Target& t : fTargets) {
        if (t.button != nullptr) {
            // The blocker keeps setChecked from emitting the buttons' signals, so switching
            // buttons on and off does not reach the slots connected to them.
            const QSignalBlocker blocker(t.button);
            t.button->setChecked(t.code == code);
        }
    }
}
