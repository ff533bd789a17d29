// SPDX-License-Identifier: MIT
// ADialogController: the application's six small modal windows: the start-up
// notice (no device found), the configuration window (load, save, automatic
// save, reset all, reset profile), the settings window (the target of a
// resolution-switch assignment), the switch window (the target of a
// profile-switch assignment), the confirmation window and the click warning.
// Each runs modally over the main window; OK ends a run with -1, Cancel with -2.
//
// Configuration files go through the desktop's file dialogs (QFileDialog, so
// the desktop's portal is used where there is one). A file the model refuses,
// and a save or a write that fails, is shown in a message naming the file and
// the reason. Both the file dialog and the message are seams that tests answer.
#pragma once

#include "DialogOutlets.h"
#include "TargetDialog.h"

#include "Platform/value/Result.h"
#include "Shared/CommandCodes.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class APrefsController;
class ButtonMapping;
class MainController;
class QAbstractButton;
class QFileDialog;
class QWidget;

class ADialogController : public QObject {
    Q_OBJECT

public:
    static constexpr int kModalOK = -1;
    static constexpr int kModalCancel = -2;

    enum class FileMode { Open, Save };
    // Asks the user for a file; an empty answer means cancelled.
    using FileChooser = std::function<QString(QWidget* parent, FileMode mode)>;
    // Shows a problem to the user (title, text).
    using ProblemShower = std::function<void(const QString& title, const QString& text)>;
    // Asks the user to choose between two answers (title, text, first, second);
    // answers true for the first.
    using Chooser = std::function<bool(const QString& title, const QString& text,
                                       const QString& first, const QString& second)>;

    ADialogController(const DialogOutlets& outlets, APrefsController* prefs,
                      QObject* parent = nullptr);

    // The desktop's file dialog for loading or saving a configuration, modal
    // and transient for owner's window but not its child (see the source).
    static std::unique_ptr<QFileDialog> makeFileDialog(QWidget* owner, FileMode mode);

    void setMainController(MainController* controller) { fMainController = controller; }
    void setMainWindow(QWidget* window) { fMainWindow = window; }
    void setFileChooser(FileChooser chooser) { fChooseFile = std::move(chooser); }
    void setProblemShower(ProblemShower shower) { fShowProblem = std::move(shower); }
    void setChooser(Chooser chooser) { fChoose = std::move(chooser); }

    // Wires the windows' buttons to their actions.
    void awakeFromNib();
    void setupDialogs() {}

    // ---- Opening and closing ---------------------------------------------------
    void doOpenStartupWindow();
    void doOpenConfigWindow();
    void doOpenSettingsWindow();
    void doOpenSwitchWindow();
    bool doOpenConfirmWindow();
    bool doOpenClickWarnWindow();
    void doCloseStartupWindow();
    void doCloseConfigWindow();
    void doCloseSettingsWindow();
    void doCloseSwitchWindow();
    void doCloseConfirmWindow();
    void doCloseClickWarnWindow();

    // ---- Actions ---------------------------------------------------------------
    void doStartupOK();
    void doStartupCancel();
    void doConfigLoad();
    void doConfigSave();
    void doConfigResetAll();
    void doConfigResetPro();
    void doConfigOK();
    void doConfigCancel();
    void doConfigApply();
    void doDPIUp() { chooseDPI(kCommandDpiUp); }
    void doDPIDown() { chooseDPI(kCommandDpiDown); }
    void doDPI450() { chooseDPI(kCommandDpiStage1); }
    void doDPI900() { chooseDPI(kCommandDpiStage2); }
    void doDPI1800() { chooseDPI(kCommandDpiStage3); }
    void doDPI3500() { chooseDPI(kCommandDpiStage4); }
    void doDPIOK();
    void doDPICancel();
    void doDPIApply();
    void doProUp() { choosePro(kCommandProfileUp); }
    void doProDown() { choosePro(kCommandProfileDown); }
    void doPro1() { choosePro(kCommandProfile1); }
    void doPro2() { choosePro(kCommandProfile2); }
    void doPro3() { choosePro(kCommandProfile3); }
    void doPro4() { choosePro(kCommandProfile4); }
    void doPro5() { choosePro(kCommandProfile5); }
    void doProOK();
    void doProCancel();
    void doProApply();
    void doConfirmOK();
    void doConfirmCancel();
    void doClickWarnOK();

    // ---- Storage helpers ---------------------------------------------------------
    void loadDPIMapping();
    void saveDPIMapping();
    void loadProMapping();
    void saveProMapping();
    int dpiSetting() const { return fDPIDialog.setting(); }
    int proSetting() const { return fProDialog.setting(); }

    // Shows a problem over the main window (or through the seam).
    void showProblem(const QString& title, const QString& text);
    // Shows a failed write of the settings: the reason, and whether they were
    // saved but the agent could not be told (then Apply tells it again).
    void showSaveProblem(const sc::Status& status);
    // The settings were changed by another program while the window holds
    // unapplied edits: answers true to keep the edits, false to take the new settings.
    bool askKeepEdits();

private:
    void chooseDPI(int code);
    void choosePro(int code);
    void switchConfigButtonsOff(QAbstractButton* except = nullptr);
    QString chooseFile(FileMode mode);
    // The input whose mapping is current, and the mapping of the input a
    // target dialog was opened for.
    int currentInput() const;
    ButtonMapping* targetMapping() const;

    DialogOutlets fOutlets;
    APrefsController* fPrefsController;
    // The settings window (resolution-switch target, default stage 3) and
    // the switch window (profile-switch target, default profile 1).
    TargetDialog fDPIDialog;
    TargetDialog fProDialog;
    MainController* fMainController = nullptr;
    QWidget* fMainWindow = nullptr;
    FileChooser fChooseFile;
    ProblemShower fShowProblem;
    Chooser fChoose;
    int fTargetInput = 0;
};
