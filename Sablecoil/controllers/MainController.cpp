// SPDX-License-Identifier: MIT
// MainController: the logic of the main window (see the header).
#include "MainController.h"

#include "ADialogController.h"
#include "ADrawerView.h"
#include "AImageView.h"
#include "AScMenuItem.h"
#include "CustomWindow.h"
#include "DrawerStack.h"
#include "HelpWindow.h"
#include "KeyInputWindow.h"
#include "MenuCatalogue.h"
#include "MenuController.h"
#include "Model/APrefsController.h"
#include "Model/ButtonMapping.h"
#include "Shared/ActionString.h"
#include "Shared/HidSystemUtils.h"
#include "SliderController.h"

#include "Platform/services/NotificationCenter.h"
#include "Platform/services/PlatformServices.h"
#include "Platform/settings/SettingsDomain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

// Where the window's position is kept in the application's own defaults.
const char* const sWindowFrameKey = "MainWindowFrame";

} // namespace

// The two default seams open a URL with the desktop services and quit the core application; tests
// replace them through setUrlOpener and setQuitRequest. Nothing is wired here: awakeFromNib
// connects the controls and observers.
MainController::MainController(const MainWindowOutlets& outlets, APrefsController* prefs,
                               SliderController* sliders, QObject* parent)
    : QObject(parent), fOutlets(outlets), fEditor(*this), fPrefsControl(prefs),
      fSliderControl(sliders),
      fOpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      fQuit([] { QCoreApplication::quit(); }) {}

// Any observer still registered is removed here; -1 marks one never added or already removed by
// applicationWillTerminate, so no id is removed twice.
MainController::~MainController() {
    NotificationCenter& center = PlatformServices::current().notifications();
    if (fProfileObserver >= 0) {
        center.removeObserver(fProfileObserver);
    }
    if (fDpiObserver >= 0) {
        center.removeObserver(fDpiObserver);
    }
    if (fPrefsObserver >= 0) {
        center.removeObserver(fPrefsObserver);
    }
}

// ---- Application delegate -----------------------------------------------------------

void MainController::awakeFromNib() {
    // Nothing is written at quit until Apply or OK sets this flag.
    fSaveControlChanges = false;
    // The command table is copied once; getNameFromAuxData looks codes up in this copy.
    fCommandMapping = MenuCatalogue::commandMapping();
    const MainWindowOutlets& o = fOutlets;

    // Put the window where it was left, else in the middle of the screen.
    if (o.mainWindow != nullptr) {
        // The key holds a two-element [x, y] array written by applicationWillTerminate; a missing
        // value or any other shape falls through to centring. Example: [120, 80] moves the
        // window's top-left corner to (120, 80).
        SettingsDomain application = SettingsDomain::application();
        const PlistValue frame = application.copyValue(sWindowFrameKey);
        if (frame.isArray() && frame.size() == 2) {
            o.mainWindow->move(static_cast<int>(frame.at(0).toInt64()),
                               static_cast<int>(frame.at(1).toInt64()));
        } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // The window's own rect is moved so its centre sits on the centre of the primary
            // screen's available area. Example: a 400x300 rect at the origin has QRect centre
            // (199, 149), so an area centre of (960, 520) gives top-left (761, 371).
            QRect area = o.mainWindow->rect();
            area.moveCenter(screen->availableGeometry().center());
            o.mainWindow->move(area.topLeft());
        }
    }

    // Connects a button's clicked signal to a no-argument member action, skipping null outlets so
    // a window lacking a control still wires the rest.
    auto on = [this](QAbstractButton* button, void (MainController::*action)()) {
        if (button != nullptr) {
            connect(button, &QAbstractButton::clicked, this, action);
        }
    };
    // Both hand buttons reach one action, which tells the hands apart by the button it is handed.
    if (o.leftHandedButton != nullptr) {
        connect(o.leftHandedButton, &QAbstractButton::clicked, this,
                [this] { doHandButton(fOutlets.leftHandedButton); });
    }
    if (o.rightHandedButton != nullptr) {
        connect(o.rightHandedButton, &QAbstractButton::clicked, this,
                [this] { doHandButton(fOutlets.rightHandedButton); });
    }
    // The light boxes edit their property, then the action runs.
    if (o.scrollButtonButton != nullptr) {
        // The clicked argument is the box's new check state, stored as 1 or 0. Before start-up
        // there is no working copy, so the setter is skipped; the action is still called and
        // checks fStarted itself.
        connect(o.scrollButtonButton, &QAbstractButton::clicked, this, [this](bool checked) {
            if (fStarted) {
                fPrefsControl->setScrollButton(checked ? 1 : 0);
            }
            doScrollButtonButton();
        });
    }
    if (o.glowLogoButton != nullptr) {
        connect(o.glowLogoButton, &QAbstractButton::clicked, this, [this](bool checked) {
            if (fStarted) {
                fPrefsControl->setGlowLogo(checked ? 1 : 0);
            }
            doGlowLogoButton();
        });
    }
    // The radio buttons below reach one-line wrappers that pass a fixed index: 0 to 2 for polling,
    // 0 to 3 for DPI, 1 to 5 for profiles.
    on(o.getHelpButton, &MainController::doGetHelpButton);
    on(o.updateFirmwareButton, &MainController::doUpdateFirmwareButton);
    on(o.configSettingsButton, &MainController::configSettingsButton);
    on(o.pollRate125HzButton, &MainController::doPollRate125HzButton);
    on(o.pollRate500HzButton, &MainController::doPollRate500HzButton);
    on(o.pollRate1000HzButton, &MainController::doPollRate1000HzButton);
    on(o.dpi450Button, &MainController::dodpi450Button);
    on(o.dpi900Button, &MainController::dodpi900Button);
    on(o.dpi1800Button, &MainController::dodpi1800Button);
    on(o.dpi3500Button, &MainController::dodpi3500Button);
    on(o.profile1Button, &MainController::doProfile1Button);
    on(o.profile2Button, &MainController::doProfile2Button);
    on(o.profile3Button, &MainController::doProfile3Button);
    on(o.profile4Button, &MainController::doProfile4Button);
    on(o.profile5Button, &MainController::doProfile5Button);
    on(o.okButton, &MainController::doOKButton);
    on(o.cancelButton, &MainController::doCancelButton);
    on(o.applyButton, &MainController::doApplyButton);
    on(o.sensitivityPaneButton, &MainController::doSensitivityPaneButton);
    on(o.advSettingsPaneButton, &MainController::doAdvSettingsPaneButton);
    on(o.extraSensitivityPaneButton, &MainController::doExtraSensitivityPaneButton);
    on(o.extraSettingsPaneButton, &MainController::doExtraSettingsPaneButton);
    on(o.advFuncPaneButton, &MainController::doAdvFuncPaneButton);
    on(o.insertDelayButton, &MainController::doInsertDelayButton);
    on(o.singleKeyButton, &MainController::doSingleKeyButton);
    on(o.macroAddButton, &MainController::doMacroAddButton);
    on(o.otfsButton, &MainController::doOTFSButton);
    // The special-key buttons record the key chosen in the special-key menu.
    if (KeyInputWindow* keys = o.mainWindow; keys != nullptr) {
        // The window is the connection's context object, so Qt drops these connections if the
        // window is destroyed first.
        if (o.fSpecialKeyDownButton != nullptr) {
            connect(o.fSpecialKeyDownButton, &QAbstractButton::clicked, keys,
                    [keys] { keys->hitKeyDown(); });
        }
        if (o.fSpecialKeyUpButton != nullptr) {
            connect(o.fSpecialKeyUpButton, &QAbstractButton::clicked, keys,
                    [keys] { keys->hitKeyUp(); });
        }
    }
    if (o.macroDelayField != nullptr) {
        // The delay field starts with the model's default macro delay.
        o.macroDelayField->setText(QString::number(APrefsController::defaultMacroDelay()));
    }
    // Puts the editor in single-key mode (setMode(false)) before any settings are read.
    doSingleKeyButton();

    // Properties set by code reach the controls that show them.
    connect(fPrefsControl, &APrefsController::propertyChanged, this,
            &MainController::refreshProperty);

    // Each observer id is kept for later removal. The callbacks ignore the two name arguments and
    // pass the userInfo dictionary on; every handler returns early until fStarted is set.
    NotificationCenter& center = PlatformServices::current().notifications();
    fProfileObserver =
        center.addObserver(APrefsController::kNotificationName, APrefsController::kProfileChange,
                           [this](const std::string&, const std::string&,
                                  const PlistValue& userInfo) { profileChanged(userInfo); });
    fDpiObserver =
        center.addObserver(APrefsController::kNotificationName, APrefsController::kDpiChange,
                           [this](const std::string&, const std::string&,
                                  const PlistValue& userInfo) { dpiChanged(userInfo); });
    fPrefsObserver = center.addObserver(
        APrefsController::kNotificationName, APrefsController::kPrefsChange,
        [this](const std::string&, const std::string&, const PlistValue&) { prefsChanged(); });

    // The agent writes the firmware version of a mouse plugged or unplugged
    // without a broadcast: the settings folder is watched for it (and for
    // any other writer); a burst of changes is looked at once.
    fSettingsWatcher = new QFileSystemWatcher(this);
    const QString folder = APrefsController::settingsFolder();
    // A watcher can only watch an existing path, so the folder is created first; if that fails,
    // changes arrive only through the broadcasts.
    if (QDir().mkpath(folder)) {
        fSettingsWatcher->addPath(folder);
    }
    // Each directory change restarts this single-shot timer, so prefsChanged runs once,
    // kSettingsSettleMs after the last change of a burst. Example: changes at 0, 40 and 90 ms give
    // one read at 190 ms.
    auto* settle = new QTimer(this);
    settle->setSingleShot(true);
    settle->setInterval(kSettingsSettleMs);
    connect(settle, &QTimer::timeout, this, &MainController::prefsChanged);
    connect(fSettingsWatcher, &QFileSystemWatcher::directoryChanged, settle,
            [settle] { settle->start(); });
}

bool MainController::deviceFound() const {
    // Checked at launch and again on every save, so a mouse plugged in later is seen at the next
    // Apply or OK.
    return !FindSablecoil({}, false).empty();
}

void MainController::applicationDidFinishLaunching() {
    // The editor starts closed, in single-key mode, its menus hidden.
    fEditor.reset();
    if (fOutlets.drawers != nullptr) {
        // The drawers take their initial layout before any settings are read.
        fOutlets.drawers->setLeftDrawers(DrawerStack::kInitialLayout);
    }
    if (fOutlets.driverVersionField != nullptr) {
        fOutlets.driverVersionField->setText(QCoreApplication::applicationVersion());
    }
    // The start-up notice opens only when no device is found and a dialog controller has been set;
    // start-up goes on in either case.
    if (!deviceFound() && fDialogControl != nullptr) {
        fDialogControl->doOpenStartupWindow();
    }
    // The turn count starts over, so the wait always gets its full number of turns.
    fWaitTurns = 0;
    waitForSettings();
}

// One turn of the wait: the settings are there, or the turns are used up, or
// the next turn is due after the interval, on the event loop.
void MainController::waitForSettings() {
    // Start-up finishes either when the settings exist or when the turns run out. With 10 turns of
    // 500 ms, that is after about five seconds at most.
    if (fPrefsControl->prefsExist() || fWaitTurns >= kSettingsWaitTurns) {
        finishStartup();
        return;
    }
    ++fWaitTurns;
    // One single-shot timer is made on the first turn and reused; each timeout calls this method
    // again, so waiting never blocks the event loop.
    if (fWaitTimer == nullptr) {
        fWaitTimer = new QTimer(this);
        fWaitTimer->setSingleShot(true);
        connect(fWaitTimer, &QTimer::timeout, this, &MainController::waitForSettings);
    }
    fWaitTimer->start(fWaitInterval);
}

void MainController::finishStartup() {
    // The model is set up before fStarted turns true, so no action or broadcast reaches it
    // half-built. The controls are filled next, and only then is startupFinished emitted.
    fPrefsControl->initPrefs();
    // Auto-save is reset to off on every start-up.
    fAutoSaveConfig = false;
    fStarted = true;
    setupControls();
    emit startupFinished();
}

void MainController::applicationWillTerminate() {
    NotificationCenter& center = PlatformServices::current().notifications();
    // Each id is reset to -1 after removal so the destructor does not remove it a second time.
    if (fProfileObserver >= 0) {
        center.removeObserver(fProfileObserver);
        fProfileObserver = -1;
    }
    if (fDpiObserver >= 0) {
        center.removeObserver(fDpiObserver);
        fDpiObserver = -1;
    }
    if (fPrefsObserver >= 0) {
        center.removeObserver(fPrefsObserver);
        fPrefsObserver = -1;
    }
    if (fWaitTimer != nullptr) {
        // A start-up turn still pending is stopped so it does not fire during teardown.
        fWaitTimer->stop();
    }
    // doSaveControlChanges clears the flag on every return, so an OK or Apply that has already
    // written does not write again here.
    if (fStarted && fSaveControlChanges) {
        (void)doSaveControlChanges(); // a failure has been shown to the user
    }
    // The position is stored only where the platform reports one; see keepsWindowPosition.
    if (fOutlets.mainWindow != nullptr && keepsWindowPosition(QGuiApplication::platformName())) {
        SettingsDomain application = SettingsDomain::application();
        const QPoint at = fOutlets.mainWindow->pos();
        // The position is a convenience; a failed write only loses it.
        (void)application.setValue(sWindowFrameKey, PlistValue::array({PlistValue::int32(at.x()),
                                                                       PlistValue::int32(at.y())}));
    }
    // The model is torn down after the last write. Clearing fStarted then makes any late callback
    // return early.
    fPrefsControl->destroyPrefs();
    fStarted = false;
}

bool MainController::keepsWindowPosition(const QString& platformName) {
    // A Wayland client is not told where its window is: pos() reads (0, 0).
    return !platformName.startsWith(QLatin1String("wayland"));
}

void MainController::profileChanged(const PlistValue& userInfo) {
    if (!fStarted) {
        return;
    }
    // A missing or non-numeric number reads as 0 and is ignored, as is any value outside 1 to
    // kProfileCount. Example: a userInfo number of 3 acts like a click on the third profile
    // button.
    const PlistValue& number = userInfo.get(APrefsController::kProfileNumber);
    const std::int64_t n = number.isNumber() ? number.toInt64() : 0;
    if (n >= 1 && n <= APrefsController::kProfileCount) {
        doProfile(static_cast<int>(n));
    }
}

void MainController::prefsChanged() {
    // The settings were written by another program (this one's own broadcasts
    // find the stored settings as it wrote them). A question already open
    // takes the latest settings when answered.
    if (!fStarted || fAskingAboutChanges) {
        return;
    }
    // The generation is read before storedSettingsChanged, so a change of generation can be
    // noticed even when the settings compare equal.
    const bool wasV1 = fPrefsControl->isV1Device();
    const bool changed = fPrefsControl->storedSettingsChanged();
    if (fOutlets.firmwareVersionField != nullptr) {
        // The agent's device changes: a mouse plugged after the window opened.
        fOutlets.firmwareVersionField->setText(fPrefsControl->firmwareVersion());
    }
    // When the settings are the same, the controls are rebuilt only if the generation flipped and
    // the editor is closed, which leaves an open entry untouched.
    if (!changed) {
        if (wasV1 != fPrefsControl->isV1Device() && !fEditor.isOpen()) {
            setupControls(); // the other generation's choices and hand
        }
        return;
    }
    // keep stays false when there are no unapplied edits, or when the stored settings already
    // equal the working copy; the new settings are then taken without a question.
    bool keep = false;
    if (fPrefsControl->hasUnappliedEdits() && !fPrefsControl->storedSettingsMatchWorkingCopy()) {
        // While the question is open, this flag makes any nested prefsChanged, from the watcher or
        // a broadcast, return early. Without a dialog controller the edits are dropped.
        fAskingAboutChanges = true;
        keep = fDialogControl != nullptr && fDialogControl->askKeepEdits();
        fAskingAboutChanges = false;
        if (!fStarted) {
            return; // quit while the question was open
        }
        (void)fPrefsControl->storedSettingsChanged(); // the latest ones
    }
    if (!keep && fEditor.isOpen()) {
        doCloseAdvFuncPane(); // its entry goes with the other edits
    }
    fPrefsControl->takeStoredSettings(keep);
    // When the edits are kept, the controls already show them, so only the firmware field is
    // refreshed.
    if (keep) {
        if (fOutlets.firmwareVersionField != nullptr) {
            fOutlets.firmwareVersionField->setText(fPrefsControl->firmwareVersion());
        }
        return;
    }
    // The working copy was replaced, so every control is filled again.
    setupControls();
}

void MainController::dpiChanged(const PlistValue& userInfo) {
    if (!fStarted) {
        return;
    }
    const PlistValue& resolution = userInfo.get(APrefsController::kResolution);
    if (!resolution.isNumber()) {
        return;
    }
    const std::int64_t d = resolution.toInt64();
    // Only 0 to 3 are applied, the indexes of the four DPI buttons in order; other values and
    // non-numbers are ignored.
    if (d >= 0 && d <= 3) {
        doDpi(static_cast<int>(d));
    }
}

// ---- Controls ---------------------------------------------------------------------

void MainController::setupMenus() {
    if (fMenuController == nullptr) {
        return;
    }
    // Rebuilding replaces the drawer menus, so their hidden or active state is set again just
    // after.
    fMenuController->setupMenus();
    // A rebuild makes new drawer menus: give them the editor's state.
    if (!fEditor.isOpen()) {
        fMenuController->setDrawerMenusHidden(true);
    } else {
        // While the editor is open, the drawer menus are active in single-key mode and inactive
        // while the macro button is checked.
        const bool macro =
            fOutlets.macroAddButton != nullptr && fOutlets.macroAddButton->isChecked();
        fMenuController->setDrawerMenusActive(!macro);
    }
}

std::optional<QString> MainController::getNameFromAuxData(const QString& auxData) const {
    if (auxData.isEmpty()) {
        return std::nullopt;
    }
    // The lookup uses only the payload's leading integer. Example: a leading field of 5 answers
    // the table's text for 5, or none when 5 has no entry.
    const auto it = fCommandMapping.find(FirstActionField(auxData.toStdString()));
    if (it == fCommandMapping.end()) {
        return std::nullopt;
    }
    return it->second;
}

QString MainController::getKeyCodeFromAuxData(const QString& auxData) const {
    // Only the low 8 bits name the key: a leading field of 0x141 gives code 0x41 (65). With no
    // key-name source the bare number is shown, as "<65>".
    const int code = FirstActionField(auxData.toStdString()) & 0xFF;
    const QString name = fKeyName ? fKeyName(code) : QString::number(code);
    return QStringLiteral("<%1>").arg(name);
}

// Checks only `on` within the group and unchecks the rest. Each button's signals are blocked
// meanwhile, so an update made by code emits no toggled signal. If `on` is null or not in the
// group, every button ends up unchecked.
void MainController::check(QAbstractButton* on, std::initializer_list<QAbstractButton*> group) {
    for (QAbstractButton* button : group) {
        if (button != nullptr) {
            const QSignalBlocker blocker(button);
            button->setChecked(button == on);
        }
    }
}

void MainController::setupControls() {
    const MainWindowOutlets& o = fOutlets;
    if (fSliderControl != nullptr) {
        // Sliders and menus are refreshed before the radio groups.
        fSliderControl->setupSliders();
    }
    setupMenus();

    fCurrentPolling = fPrefsControl->pollingRate();
    QAbstractButton* const polls[] = {o.pollRate125HzButton, o.pollRate500HzButton,
                                      o.pollRate1000HzButton};
    // A value outside the group's range is still stored in fCurrentPolling, but the buttons keep
    // their previous state; the DPI and profile groups below follow the same rule.
    if (fCurrentPolling >= 0 && fCurrentPolling <= 2) {
        check(polls[fCurrentPolling],
              {o.pollRate125HzButton, o.pollRate500HzButton, o.pollRate1000HzButton});
    }
    fCurrentDPI = fPrefsControl->resolution();
    QAbstractButton* const dpis[] = {o.dpi450Button, o.dpi900Button, o.dpi1800Button,
                                     o.dpi3500Button};
    if (fCurrentDPI >= 0 && fCurrentDPI <= 3) {
        check(dpis[fCurrentDPI],
              {o.dpi450Button, o.dpi900Button, o.dpi1800Button, o.dpi3500Button});
    }
    fCurrentProfile = fPrefsControl->currentProfile();
    // The model's profile 0 is shown as profile 1. Example: currentProfile() of 0 checks
    // profile1Button and stores 1.
    if (fCurrentProfile == 0) {
        fCurrentProfile = 1;
    }
    QAbstractButton* const profiles[] = {o.profile1Button, o.profile2Button, o.profile3Button,
                                         o.profile4Button, o.profile5Button};
    if (fCurrentProfile >= 1 && fCurrentProfile <= 5) {
        check(profiles[fCurrentProfile - 1], {o.profile1Button, o.profile2Button, o.profile3Button,
                                              o.profile4Button, o.profile5Button});
    }
    // Setting the lights to their own values shows them (and, as every
    // setter does, counts as a change).
    fPrefsControl->setScrollButton(fPrefsControl->scrollButton());
    fPrefsControl->setGlowLogo(fPrefsControl->glowLogo());
    if (o.firmwareVersionField != nullptr) {
        o.firmwareVersionField->setText(fPrefsControl->firmwareVersion());
    }
    showHand();
}

void MainController::showHand() {
    // Any non-zero value counts as left-handed; it picks both the mouse image and the checked hand
    // button.
    const bool left = fPrefsControl->leftHanded() != 0;
    if (fOutlets.mouseImage != nullptr) {
        fOutlets.mouseImage->setImageName(left ? QStringLiteral("LeftMouse")
                                               : QStringLiteral("RightMouse"));
    }
    check(left ? static_cast<QAbstractButton*>(fOutlets.leftHandedButton)
               : static_cast<QAbstractButton*>(fOutlets.rightHandedButton),
          {fOutlets.leftHandedButton, fOutlets.rightHandedButton});
}

void MainController::refreshProperty(const QString& key) {
    // Each key updates only its own control, with signals blocked so the control's handler does
    // not call the setter again; any other key is ignored here.
    if (key == QLatin1String(APrefsController::kScrollLightOn) &&
        fOutlets.scrollButtonButton != nullptr) {
        const QSignalBlocker blocker(fOutlets.scrollButtonButton);
        fOutlets.scrollButtonButton->setChecked(fPrefsControl->scrollButton() != 0);
    } else if (key == QLatin1String(APrefsController::kGlowLogoOn) &&
               fOutlets.glowLogoButton != nullptr) {
        const QSignalBlocker blocker(fOutlets.glowLogoButton);
        fOutlets.glowLogoButton->setChecked(fPrefsControl->glowLogo() != 0);
    } else if (key == QLatin1String(APrefsController::kLeftHanded)) {
        showHand();
    }
    // The sliders' controller follows its own properties.
}

// ---- Actions ------------------------------------------------------------------------

void MainController::doHandButton(QAbstractButton* sender) {
    if (!fStarted) {
        return;
    }
    fPrefsControl->setLeftHanded(sender == fOutlets.leftHandedButton ? 1 : 0);
    // A full refresh follows the change of hand, so the image and the hand buttons follow it
    // through showHand.
    setupControls();
}

void MainController::doScrollButtonButton() {
    if (fStarted) {
        // The property itself was already set by the box's handler in awakeFromNib; here only the
        // change is announced.
        fPrefsControl->notifyPrefsChange();
    }
}

void MainController::doGlowLogoButton() {
    if (fStarted) {
        fPrefsControl->notifyPrefsChange();
    }
}

bool MainController::isV1Device() const {
    return fPrefsControl->isV1Device();
}

QString MainController::helpPageName() const {
    // Example: a V2 device set left-handed opens "sc2l.html"; a V1 device opens "sc1.html"
    // whatever the hand.
    if (fPrefsControl->isV1Device()) {
        return QString::fromLatin1(kHelpV1);
    }
    return QString::fromLatin1(fPrefsControl->leftHanded() != 0 ? kHelpV2Left : kHelpV2);
}

QUrl MainController::helpPageUrl(const QString& page) {
    // Beside the program in the build tree, else where the install put them.
    const QString programDir = QCoreApplication::applicationDirPath();
    // The first candidate is a "help" folder beside the executable; the second is the install
    // directory, taken relative to the executable's parent folder.
    const QString candidates[] = {
        programDir + QStringLiteral("/help/"),
        programDir + QStringLiteral("/../") + QStringLiteral(SABLECOIL_HELP_INSTALL_DIR) +
            QStringLiteral("/"),
    };
    for (const QString& dir : candidates) {
        const QFileInfo file(dir + page);
        if (file.isFile()) {
            return QUrl::fromLocalFile(file.canonicalFilePath());
        }
    }
    // When no candidate holds the file, the install path is still returned with ".." resolved, so
    // the report in openPage names a concrete path.
    return QUrl::fromLocalFile(QDir::cleanPath(candidates[1] + page));
}

void MainController::doGetHelpButton() {
    openPage(helpPageUrl(helpPageName()));
}

// With the desktop's browser where one opens the page; otherwise a page of
// ours in the help window; and where neither works the user is told.
void MainController::openPage(const QUrl& url) {
    // An empty URL skips the opener and, not being a local file, goes straight to the report.
    if (!url.isEmpty() && fOpenUrl(url)) {
        return;
    }
    if (url.isLocalFile()) {
        // The help window is made on first use and kept for later pages; helpWindow() exposes it.
        if (fHelpWindow == nullptr) {
            fHelpWindow = std::make_unique<HelpWindow>();
        }
        if (fHelpWindow->showPage(url, fOutlets.mainWindow)) {
            return;
        }
    }
    if (fDialogControl != nullptr) {
        // For an empty URL the message shows the raw translated update text instead, since that
        // text gave no usable URL.
        fDialogControl->showProblem(qtTrId("PAGE_FAILED_TITLE"),
                                    qtTrId("PAGE_FAILED_TEXT")
                                        .arg(url.isEmpty()
                                                 ? qtTrId("ORVIX_PRO_UPDATE_URL")
                                                 : url.toDisplayString(QUrl::PreferLocalFile)));
    }
}

QUrl MainController::firmwareUpdateUrl() {
    const QString text = qtTrId("ORVIX_PRO_UPDATE_URL").trimmed();
    // Strict mode rejects text with characters a URL may not contain; that text, like empty text,
    // yields an empty URL.
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid()) {
        return {};
    }
    // A page name is one of the pages installed with the help.
    if (url.isRelative()) {
        // Relative text counts only as an installed help page ending in ".html". Example:
        // "update.html" resolves through helpPageUrl; "update" yields an empty URL.
        return url.path().endsWith(QLatin1String(".html")) ? helpPageUrl(url.path()) : QUrl();
    }
    // An absolute URL needs a host unless it names a local file; a host-less scheme such as
    // "mailto:" yields an empty URL.
    return url.host().isEmpty() && !url.isLocalFile() ? QUrl() : url;
}

void MainController::doUpdateFirmwareButton() {
    openPage(firmwareUpdateUrl());
}

void MainController::configSettingsButton() {
    if (fStarted && fDialogControl != nullptr) {
        fDialogControl->doOpenConfigWindow();
    }
}

void MainController::doPollRate(int k) {
    if (!fStarted) {
        return;
    }
    // The change is announced only when the choice differs, but the setter and the radio update
    // run on every click. Example: clicking 500 Hz while fCurrentPolling is 1 sets it again
    // without an announcement.
    if (k != fCurrentPolling) {
        fPrefsControl->notifyPrefsChange();
    }
    fCurrentPolling = k;
    fPrefsControl->setPollingRate(k);
    const MainWindowOutlets& o = fOutlets;
    QAbstractButton* const polls[] = {o.pollRate125HzButton, o.pollRate500HzButton,
                                      o.pollRate1000HzButton};
    check(polls[k], {o.pollRate125HzButton, o.pollRate500HzButton, o.pollRate1000HzButton});
}

void MainController::doDpi(int k) {
    if (!fStarted) {
        return;
    }
    if (k != fCurrentDPI) {
        fPrefsControl->notifyPrefsChange();
    }
    fCurrentDPI = k;
    fPrefsControl->setResolution(k);
    const MainWindowOutlets& o = fOutlets;
    QAbstractButton* const dpis[] = {o.dpi450Button, o.dpi900Button, o.dpi1800Button,
                                     o.dpi3500Button};
    check(dpis[k], {o.dpi450Button, o.dpi900Button, o.dpi1800Button, o.dpi3500Button});
}

void MainController::doProfile(int k) {
    if (!fStarted) {
        return;
    }
    if (k != fCurrentProfile) {
        fPrefsControl->notifyPrefsChange();
    }
    fCurrentProfile = k;
    // After the model switches profile, every control is filled from the chosen profile.
    fPrefsControl->setupProfile(k);
    setupControls();
}

void MainController::doOKButton() {
    if (!fStarted) {
        return;
    }
    // An entry open in the editor is kept, as Apply keeps it.
    if (fEditor.isOpen()) {
        saveAdvancedFunctions();
        doCloseAdvFuncPane();
    }
    // Written before quitting, while the window can still show the start-up
    // notice or a failed write; after a failure the window stays open with
    // the edits, so nothing is lost.
    fSaveControlChanges = true;
    // The quit request is made only after a successful write; after a failure the window stays
    // open.
    if (doSaveControlChanges()) {
        fQuit();
    }
}

void MainController::doCancelButton() {
    // Unapplied edits are dropped: nothing is written at quit, and quitting
    // gives back the stored double-click speed.
    fSaveControlChanges = false;
    // Cancel has no fStarted check, so it also quits during the start-up wait; the open entry is
    // closed without being saved.
    if (fEditor.isOpen()) {
        doCloseAdvFuncPane();
    }
    fQuit();
}

void MainController::doApplyButton() {
    if (!fStarted) {
        return;
    }
    if (fEditor.isOpen()) {
        saveAdvancedFunctions();
        doCloseAdvFuncPane();
    }
    fSaveControlChanges = true;
    (void)doSaveControlChanges(); // a failure has been shown to the user
}

bool MainController::doSaveControlChanges() {
    // The start-up notice is offered again whenever no device is found at save time; the write is
    // still attempted.
    if (!deviceFound() && fDialogControl != nullptr) {
        fDialogControl->doOpenStartupWindow();
    }
    bool saved = true;
    if (fSaveControlChanges) {
        // A false status means failure; showSaveProblem receives the status itself.
        const sc::Status status = fPrefsControl->performPrefsChange();
        if (!status) {
            // Not written, or written without the agent hearing of it: the
            // window stays, and Apply writes or tells again.
            saved = false;
            if (fDialogControl != nullptr) {
                fDialogControl->showSaveProblem(status);
            }
        }
    }
    // Cleared on every path, so a later quit does not repeat this write.
    fSaveControlChanges = false;
    return saved;
}

void MainController::doSensitivityPaneButton() {
    if (fOutlets.drawers != nullptr && fOutlets.sensitivityPaneButton != nullptr) {
        // The checked state chooses between opening and closing the control pane.
        fOutlets.drawers->setLeftDrawers(fOutlets.sensitivityPaneButton->isChecked()
                                             ? DrawerStack::kOpenControlPane
                                             : DrawerStack::kCloseControlPane);
    }
}

void MainController::doAdvSettingsPaneButton() {
    if (fOutlets.drawers != nullptr && fOutlets.advSettingsPaneButton != nullptr) {
        fOutlets.drawers->setLeftDrawers(fOutlets.advSettingsPaneButton->isChecked()
                                             ? DrawerStack::kOpenAdvSettingsPane
                                             : DrawerStack::kCloseAdvSettingsPane);
    }
}

void MainController::doExtraSensitivityPaneButton() {
    if (fOutlets.drawers != nullptr && fOutlets.extraSensitivityPaneButton != nullptr) {
        // This button drives the same control pane as the sensitivity button.
        fOutlets.drawers->setLeftDrawers(fOutlets.extraSensitivityPaneButton->isChecked()
                                             ? DrawerStack::kOpenControlPane
                                             : DrawerStack::kCloseControlPane);
    }
}

void MainController::doExtraSettingsPaneButton() {
    if (fOutlets.drawers != nullptr && fOutlets.extraSettingsPaneButton != nullptr) {
        // This button drives the same advanced-settings pane as the advanced-settings button.
        fOutlets.drawers->setLeftDrawers(fOutlets.extraSettingsPaneButton->isChecked()
                                             ? DrawerStack::kOpenAdvSettingsPane
                                             : DrawerStack::kCloseAdvSettingsPane);
    }
}

// ---- Advanced function editor (AdvancedFunctionEditor) ---------------------------------

void MainController::doOpenAdvFuncPane(bool allowOtfs) {
    // Each editor action below forwards to the AdvancedFunctionEditor, which holds the editing
    // state.
    fEditor.open(allowOtfs);
}

void MainController::doCloseAdvFuncPane() {
    fEditor.close();
}

void MainController::loadAdvancedFunctions() {
    fEditor.load();
}

void MainController::saveAdvancedFunctions() {
    fEditor.save();
}

void MainController::doAdvFuncPaneButton() {
    // The pane button saves the entry before closing; Cancel closes the editor without saving.
    fEditor.save();
    fEditor.close();
}

void MainController::doSingleKeyButton() {
    // setMode(false) is single-key mode; the macro button passes true.
    fEditor.setMode(false);
}

void MainController::doMacroAddButton() {
    fEditor.setMode(true);
}

void MainController::doInsertDelayButton() {
    // The editor inserts a pause into the macro; per the header, a pause is at most
    // kMaxMacroDelayMs long.
    fEditor.insertDelay();
}
