// SPDX-License-Identifier: MIT
// ADialogController: the six modal windows (see the header).
#include "ADialogController.h"

#include "CustomWindow.h"
#include "MainController.h"
#include "Model/APrefsController.h"
#include "Model/ButtonMapping.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the application's modal windows: the start-up notice, the configuration window, the
// confirmation, the click warning, and two target dialogs that edit a ButtonMapping. The first
// four are run through runModal, and each ends with endModal; the two target dialogs are run,
// ended and hidden through TargetDialog. Each open method runs its window and then hides it. The
// buttons connected in awakeFromNib end the modal loop with kModalOK or kModalCancel, and the open
// method reads that code. The target dialogs load the mapping of the input that holds the current
// mapping and save it back on OK or Apply. File choice, problem messages and the keep-edits
// question go through the hooks fChooseFile, fShowProblem and fChoose, and fall back to Qt dialogs
// when a hook is empty.
std::vector<TargetDialog::Target> dpiTargets(const SettingsWindowOutlets& o) {
    return {{o.fDPIUp, kCommandDpiUp},       {o.fDPIDown, kCommandDpiDown},
            {o.fDPI450, kCommandDpiStage1},  {o.fDPI900, kCommandDpiStage2},
            {o.fDPI1800, kCommandDpiStage3}, {o.fDPI3500, kCommandDpiStage4}};
}

// Pairs each profile button with the command that choosing it selects.
std::vector<TargetDialog::Target> proTargets(const SwitchWindowOutlets& o) {
    return {{o.fProUp, kCommandProfileUp}, {o.fProDown, kCommandProfileDown},
            {o.fPro1, kCommandProfile1},   {o.fPro2, kCommandProfile2},
            {o.fPro3, kCommandProfile3},   {o.fPro4, kCommandProfile4},
            {o.fPro5, kCommandProfile5}};
}

void setOff(QAbstractButton* button) {
    if (button != nullptr) {
        // The button's signals are blocked while it is unchecked, so no toggled handler reacts to
        // this reset.
        const QSignalBlocker blocker(button);
        button->setChecked(false);
    }
}

int runModal(CustomWindow* window) {
    // A missing window counts as a cancel.
    return window != nullptr ? window->runModal() : ADialogController::kModalCancel;
}

void endModal(CustomWindow* window, int code) {
    // A window that is not in its modal loop is left alone, so a button pressed outside the loop
    // does nothing.
    if (window != nullptr && window->isRunningModal()) {
        window->endModal(code);
    }
}

void orderOut(CustomWindow* window) {
    if (window != nullptr) {
        window->hide();
    }
}

} // namespace

ADialogController::ADialogController(const DialogOutlets& outlets, APrefsController* prefs,
                                     QObject* parent)
    : QObject(parent), fOutlets(outlets), fPrefsController(prefs),
      fDPIDialog(outlets.settings.settingsWindow, dpiTargets(outlets.settings), kMapDpiSet,
                 kCommandDpiStage3),
      fProDialog(outlets.switcher.switchWindow, proTargets(outlets.switcher), kMapProfileSwitch,
                 kCommandProfile1),
      fChooseFile([](QWidget* owner, FileMode mode) {
          // The default chooser returns the first selected file, or an empty string when the user
          // cancels or selects nothing.
          const std::unique_ptr<QFileDialog> dialog = makeFileDialog(owner, mode);
          if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
              return QString();
          }
          return dialog->selectedFiles().front();
      }) {}

std::unique_ptr<QFileDialog> ADialogController::makeFileDialog(QWidget* owner, FileMode mode) {
    // No parent widget: a Qt-drawn file dialog would take the window's style
    // sheet; without one it keeps the desktop's look. It is still modal and
    // transient for the window that asked. No folder, no name and no filter:
    // any file may hold a configuration.
    auto dialog = std::make_unique<QFileDialog>(
        nullptr, qtTrId(mode == FileMode::Open ? "CONFIG_LOAD_TITLE" : "CONFIG_SAVE_TITLE"));
    // Open accepts only an existing file; Save accepts any name.
    dialog->setAcceptMode(mode == FileMode::Open ? QFileDialog::AcceptOpen
                                                 : QFileDialog::AcceptSave);
    dialog->setFileMode(mode == FileMode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setWindowModality(Qt::ApplicationModal);
    if (owner != nullptr) {
        // winId() makes the dialog create its native window, so that windowHandle() can be
        // non-null before the transient parent is set.
        dialog->winId();
        QWindow* ownerWindow = owner->window()->windowHandle();
        if (dialog->windowHandle() != nullptr && ownerWindow != nullptr) {
            dialog->windowHandle()->setTransientParent(ownerWindow);
        }
    }
    return dialog;
}

void ADialogController::awakeFromNib() {
    // The helper connects a button's click to an action and skips any null outlet.
    auto on = [this](QAbstractButton* button, void (ADialogController::*action)()) {
        if (button != nullptr) {
            connect(button, &QAbstractButton::clicked, this, action);
        }
    };
    const DialogOutlets& o = fOutlets;
    on(o.startup.fStartupOK, &ADialogController::doStartupOK);
    on(o.startup.fStartupCancel, &ADialogController::doStartupCancel);
    on(o.config.fConfigLoad, &ADialogController::doConfigLoad);
    on(o.config.fConfigSave, &ADialogController::doConfigSave);
    on(o.config.fConfigResetAll, &ADialogController::doConfigResetAll);
    on(o.config.fConfigResetPro, &ADialogController::doConfigResetPro);
    on(o.config.fConfigOK, &ADialogController::doConfigOK);
    on(o.config.fConfigCancel, &ADialogController::doConfigCancel);
    on(o.config.fConfigApply, &ADialogController::doConfigApply);
    on(o.settings.fDPIUp, &ADialogController::doDPIUp);
    on(o.settings.fDPIDown, &ADialogController::doDPIDown);
    on(o.settings.fDPI450, &ADialogController::doDPI450);
    on(o.settings.fDPI900, &ADialogController::doDPI900);
    on(o.settings.fDPI1800, &ADialogController::doDPI1800);
    on(o.settings.fDPI3500, &ADialogController::doDPI3500);
    on(o.settings.fDPIOK, &ADialogController::doDPIOK);
    on(o.settings.fDPICancel, &ADialogController::doDPICancel);
    on(o.settings.fDPIApply, &ADialogController::doDPIApply);
    on(o.switcher.fProUp, &ADialogController::doProUp);
    on(o.switcher.fProDown, &ADialogController::doProDown);
    on(o.switcher.fPro1, &ADialogController::doPro1);
    on(o.switcher.fPro2, &ADialogController::doPro2);
    on(o.switcher.fPro3, &ADialogController::doPro3);
    on(o.switcher.fPro4, &ADialogController::doPro4);
    on(o.switcher.fPro5, &ADialogController::doPro5);
    on(o.switcher.fProOK, &ADialogController::doProOK);
    on(o.switcher.fProCancel, &ADialogController::doProCancel);
    on(o.switcher.fProApply, &ADialogController::doProApply);
    on(o.confirm.fConfirmOK, &ADialogController::doConfirmOK);
    on(o.confirm.fConfirmCancel, &ADialogController::doConfirmCancel);
    on(o.clickWarn.fClickWarnOK, &ADialogController::doClickWarnOK);

    // A target dialog belongs to an input of the profile it was opened in: a
    // profile change under it (the mouse's profile button) cancels it.
    connect(fPrefsController, &APrefsController::profileSetUp, this, [this] {
        // Each target dialog is cancelled only while it is running, so its mapping is not saved.
        if (fDPIDialog.isRunning()) {
            doDPICancel();
        }
        if (fProDialog.isRunning()) {
            doProCancel();
        }
    });
}

// ---- Start-up notice --------------------------------------------------------------

void ADialogController::doOpenStartupWindow() {
    (void)runModal(fOutlets.startup.startupWindow); // the caller goes on either way
    // Runs after the modal loop returns, whatever its code.
    doCloseStartupWindow();
}

void ADialogController::doCloseStartupWindow() {
    orderOut(fOutlets.startup.startupWindow);
}
void ADialogController::doStartupOK() {
    endModal(fOutlets.startup.startupWindow, kModalOK);
}
void ADialogController::doStartupCancel() {
    endModal(fOutlets.startup.startupWindow, kModalCancel);
}

// ---- Configuration window --------------------------------------------------------------

void ADialogController::doOpenConfigWindow() {
    // Each open shows the main controller's auto-save setting. Only Apply or OK writes the box
    // back.
    if (fOutlets.config.fConfigAuto != nullptr && fMainController != nullptr) {
        fOutlets.config.fConfigAuto->setChecked(fMainController->getAutoSaveConfig());
    }
    // Clears any action button left checked by an earlier open.
    switchConfigButtonsOff();
    (void)runModal(fOutlets.config.configWindow); // the buttons did the work
    doCloseConfigWindow();
}

void ADialogController::doCloseConfigWindow() {
    orderOut(fOutlets.config.configWindow);
}

void ADialogController::switchConfigButtonsOff(QAbstractButton* except) {
    const ConfigWindowOutlets& o = fOutlets.config;
    // The four action buttons act as momentary switches: each action unchecks the other three at
    // its start and itself at its end. except keeps the pressed button checked while its work
    // runs.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(o.fConfigLoad),
                                    static_cast<QAbstractButton*>(o.fConfigSave),
                                    static_cast<QAbstractButton*>(o.fConfigResetAll),
                                    static_cast<QAbstractButton*>(o.fConfigResetPro)}) {
        if (button != except) {
            setOff(button);
        }
    }
}

QString ADialogController::chooseFile(FileMode mode) {
    // Falls back to the main window as the owner when there is no configuration window.
    QWidget* owner = fOutlets.config.configWindow != nullptr
                         ? static_cast<QWidget*>(fOutlets.config.configWindow)
                         : fMainWindow;
    return fChooseFile ? fChooseFile(owner, mode) : QString();
}

void ADialogController::doConfigLoad() {
    switchConfigButtonsOff(fOutlets.config.fConfigLoad);
    const QString path = chooseFile(FileMode::Open);
    if (!path.isEmpty()) {
        const sc::Status status = fPrefsController->loadConfigFile(path);
        // A load whose status failed while a broadcast is still pending is handled like a success:
        // the controls are rebuilt and showSaveProblem explains the status. Any other failure
        // shows the file's name and the status message.
        if (status || fPrefsController->broadcastPending()) {
            // Taken and written; a failed broadcast is said as such.
            if (fMainController != nullptr) {
                fMainController->setupControls();
            }
            if (!status) {
                showSaveProblem(status);
            }
        } else {
            showProblem(
                qtTrId("CONFIG_LOAD_FAILED_TITLE"),
                qtTrId("CONFIG_LOAD_FAILED_TEXT")
                    .arg(QFileInfo(path).fileName(), QString::fromStdString(status.message())));
        }
    }
    setOff(fOutlets.config.fConfigLoad);
}

void ADialogController::doConfigSave() {
    switchConfigButtonsOff(fOutlets.config.fConfigSave);
    const QString path = chooseFile(FileMode::Save);
    if (!path.isEmpty()) {
        const sc::Status status = fPrefsController->saveConfigFile(path);
        // Only a failed save is reported; a successful one shows nothing.
        if (!status) {
            showProblem(
                qtTrId("CONFIG_SAVE_FAILED_TITLE"),
                qtTrId("CONFIG_SAVE_FAILED_TEXT")
                    .arg(QFileInfo(path).fileName(), QString::fromStdString(status.message())));
        }
    }
    setOff(fOutlets.config.fConfigSave);
}

void ADialogController::doConfigResetAll() {
    switchConfigButtonsOff(fOutlets.config.fConfigResetAll);
    // The reset runs only after the confirmation ends with OK. The controls are rebuilt even when
    // the status failed, after the problem is shown.
    if (doOpenConfirmWindow()) {
        const sc::Status status = fPrefsController->resetConfig();
        if (!status) {
            showSaveProblem(status);
        }
        if (fMainController != nullptr) {
            fMainController->setupControls();
        }
    }
    setOff(fOutlets.config.fConfigResetAll);
}

void ADialogController::doConfigResetPro() {
    switchConfigButtonsOff(fOutlets.config.fConfigResetPro);
    // Same flow as the full reset, but only the current profile is reset.
    if (doOpenConfirmWindow()) {
        const sc::Status status = fPrefsController->resetCurrentProfile();
        if (!status) {
            showSaveProblem(status);
        }
        if (fMainController != nullptr) {
            fMainController->setupControls();
        }
    }
    setOff(fOutlets.config.fConfigResetPro);
}

void ADialogController::doConfigOK() {
    switchConfigButtonsOff();
    // OK applies the auto-save box before ending. Cancel ends without applying it.
    doConfigApply();
    endModal(fOutlets.config.configWindow, kModalOK);
}

void ADialogController::doConfigCancel() {
    switchConfigButtonsOff();
    endModal(fOutlets.config.configWindow, kModalCancel);
}

void ADialogController::doConfigApply() {
    switchConfigButtonsOff();
    if (fMainController != nullptr && fOutlets.config.fConfigAuto != nullptr) {
        fMainController->setAutoSaveConfig(fOutlets.config.fConfigAuto->isChecked());
    }
}

// ---- Settings window (resolution-switch target) -------------------------------------------

int ADialogController::currentInput() const {
    // Returns the first input whose mapping is the same object as the current mapping, or 0 when
    // none matches.
    const ButtonMapping* current = fPrefsController->currentMapping();
    for (int i = 0; i < APrefsController::kInputCount; ++i) {
        if (fPrefsController->mappingForButton(i) == current) {
            return i;
        }
    }
    return 0;
}

ButtonMapping* ADialogController::targetMapping() const {
    return fPrefsController->mappingForButton(fTargetInput);
}

void ADialogController::loadDPIMapping() {
    // The input is fixed here, so a later save writes to the same input that was loaded.
    fTargetInput = currentInput();
    fDPIDialog.load(*targetMapping());
}

void ADialogController::saveDPIMapping() {
    // targetMapping() is dereferenced, so mappingForButton must not return null for fTargetInput.
    fDPIDialog.save(*targetMapping());
}

void ADialogController::doOpenSettingsWindow() {
    loadDPIMapping();
    // run returns once the dialog is ended; the dialog is hidden afterwards.
    fDPIDialog.run();
    doCloseSettingsWindow();
}

void ADialogController::doCloseSettingsWindow() {
    fDPIDialog.hide();
}

void ADialogController::chooseDPI(int code) {
    fDPIDialog.choose(code);
}

void ADialogController::doDPIOK() {
    // The mapping is saved before the dialog ends.
    saveDPIMapping();
    fDPIDialog.end(kModalOK);
}

void ADialogController::doDPICancel() {
    fDPIDialog.end(kModalCancel);
}

// Apply saves and keeps the dialog open. A later Cancel does not undo what Apply saved.
void ADialogController::doDPIApply() {
    saveDPIMapping();
}

// ---- Switch window (profile-switch target) -------------------------------------------------

void ADialogController::loadProMapping() {
    // As in loadDPIMapping, the input is fixed at load for the later saves.
    fTargetInput = currentInput();
    fProDialog.load(*targetMapping());
}

void ADialogController::saveProMapping() {
    fProDialog.save(*targetMapping());
}

void ADialogController::doOpenSwitchWindow() {
    loadProMapping();
    fProDialog.run();
    doCloseSwitchWindow();
}

void ADialogController::doCloseSwitchWindow() {
    fProDialog.hide();
}

void ADialogController::choosePro(int code) {
    fProDialog.choose(code);
}

void ADialogController::doProOK() {
    saveProMapping();
    fProDialog.end(kModalOK);
}

void ADialogController::doProCancel() {
    fProDialog.end(kModalCancel);
}

void ADialogController::doProApply() {
    saveProMapping();
}

// ---- Confirmation and click warning ---------------------------------------------------------

bool ADialogController::doOpenConfirmWindow() {
    const int code = runModal(fOutlets.confirm.confirmWindow);
    doCloseConfirmWindow();
    // Returns true only on OK; a missing window returns false.
    return code == kModalOK;
}

void ADialogController::doCloseConfirmWindow() {
    orderOut(fOutlets.confirm.confirmWindow);
}
void ADialogController::doConfirmOK() {
    endModal(fOutlets.confirm.confirmWindow, kModalOK);
}
void ADialogController::doConfirmCancel() {
    endModal(fOutlets.confirm.confirmWindow, kModalCancel);
}

bool ADialogController::doOpenClickWarnWindow() {
    // A missing window returns false here too.
    const int code = runModal(fOutlets.clickWarn.clickWarnWindow);
    doCloseClickWarnWindow();
    return code == kModalOK;
}

void ADialogController::doCloseClickWarnWindow() {
    orderOut(fOutlets.clickWarn.clickWarnWindow);
}
void ADialogController::doClickWarnOK() {
    endModal(fOutlets.clickWarn.clickWarnWindow, kModalOK);
}

// ---- Problems ------------------------------------------------------------------------------

void ADialogController::showSaveProblem(const sc::Status& status) {
    const QString reason = QString::fromStdString(status.message());
    // broadcastPending separates a change that was saved but not announced from a save that
    // failed.
    if (fPrefsController->broadcastPending()) {
        showProblem(qtTrId("SAVE_NOT_TOLD_TITLE"), qtTrId("SAVE_NOT_TOLD_TEXT").arg(reason));
    } else {
        showProblem(qtTrId("SAVE_FAILED_TITLE"), qtTrId("SAVE_FAILED_TEXT").arg(reason));
    }
}

bool ADialogController::askKeepEdits() {
    const QString title = qtTrId("PREFS_CHANGED_TITLE");
    const QString text = qtTrId("PREFS_CHANGED_TEXT");
    const QString keep = qtTrId("PREFS_KEEP_MINE");
    const QString take = qtTrId("PREFS_TAKE_NEW");
    // The hook's result stands for the answer: true means keep the user's edits.
    if (fChoose) {
        return fChoose(title, text, keep, take);
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, fMainWindow);
    // Keep has the reject role and is both the default and the Escape button, so Enter or Escape
    // keeps the edits. The result is true only when keep is the button clicked.
    QPushButton* keepButton = box.addButton(keep, QMessageBox::RejectRole);
    box.addButton(take, QMessageBox::AcceptRole);
    box.setDefaultButton(keepButton);
    box.setEscapeButton(keepButton); // Escape changes nothing
    (void)box.exec();
    return box.clickedButton() == keepButton;
}

void ADialogController::showProblem(const QString& title, const QString& text) {
    // The hook replaces the message box entirely.
    if (fShowProblem) {
        fShowProblem(title, text);
        return;
    }
    QMessageBox::warning(fMainWindow, title, text);
}
