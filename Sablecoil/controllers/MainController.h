// SPDX-License-Identifier: MIT
// MainController: the logic of the main window. It runs the start-up sequence
// (device check, the start-up notice, the wait for the agent's settings, the
// model's set-up), fills the controls from the settings model, handles every
// button of the window, keeps the window in step with the agent's
// "ProfileChange" and "DpiChange" broadcasts and decides when the settings are
// written (Apply at once, OK at quit).
//
// The start-up wait runs on the event loop: the window paints, moves and
// answers while the agent creates the settings. Until the wait is over the
// window's actions and the agent's broadcasts are ignored, since there is no
// working copy to change yet.
//
// The controls that show a property of the model (the firmware field, the two
// light boxes, the sliders) are wired both ways: a property set by code reaches
// its control, and a user's change of the control calls the property's setter.
#pragma once

#include "AdvancedFunctionEditor.h"
#include "MainWindowOutlets.h"
#include "Model/APrefsController.h"

#include "Platform/value/PlistValue.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>

class ADialogController;
class HelpWindow;
class MenuController;
class APrefsController;
class QAbstractButton;
class QFileSystemWatcher;
class QTimer;
class SliderController;

class MainController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isV1Device READ isV1Device WRITE setIsV1Device)

public:
    // The start-up wait: at most this many turns of this many milliseconds.
    static constexpr int kSettingsWaitTurns = 10;
    static constexpr int kSettingsWaitMs = 500;
    // The longest pause the editor inserts into a macro, in milliseconds.
    static constexpr int kMaxMacroDelayMs = APrefsController::kMaxMacroDelayMs;
    // How long the settings folder must stay quiet before a change is read.
    static constexpr int kSettingsSettleMs = 100;

    // The application's own help window, once a page was shown in it.
    HelpWindow* helpWindow() const { return fHelpWindow.get(); }

    // Help pages, by device generation and hand.
    static constexpr const char* kHelpV1 = "sc1.html";
    static constexpr const char* kHelpV2 = "sc2.html";
    static constexpr const char* kHelpV2Left = "sc2l.html";

    // Opens a URL with the desktop (a seam for tests); answers whether it could.
    using UrlOpener = std::function<bool(const QUrl&)>;
    // Asks the application to quit (a seam for tests).
    using QuitRequest = std::function<void()>;

    MainController(const MainWindowOutlets& outlets, APrefsController* prefs,
                   SliderController* sliders, QObject* parent = nullptr);
    ~MainController() override;

    MainController(const MainController&) = delete;
    MainController& operator=(const MainController&) = delete;

    void setDialogController(ADialogController* dialogs) { fDialogControl = dialogs; }
    void setUrlOpener(UrlOpener opener) { fOpenUrl = std::move(opener); }
    void setQuitRequest(QuitRequest quit) { fQuit = std::move(quit); }
    // The length of one start-up wait turn (tests shorten it).
    void setSettingsWaitInterval(int ms) { fWaitInterval = ms; }

    // ---- Application delegate ---------------------------------------------------
    // Wires the controls, observes the broadcasts, places the window.
    void awakeFromNib();
    // Starts the start-up sequence; startupFinished() is emitted at its end.
    void applicationDidFinishLaunching();
    bool isStarted() const { return fStarted; }
    // How many turns the start-up wait has waited so far.
    int settingsWaitTurns() const { return fWaitTurns; }
    // Stops observing, writes what OK left unwritten, restores the double-click
    // speed, and keeps the window's position where the platform reports one.
    void applicationWillTerminate();
    static bool keepsWindowPosition(const QString& platformName);

    // The broadcasts of the agent.
    void profileChanged(const PlistValue& userInfo);
    void dpiChanged(const PlistValue& userInfo);
    // "PrefsChange": settings written elsewhere are shown; over unapplied
    // edits the user chooses to keep them or take the new settings.
    void prefsChanged();

    // Fills every control from the current profile.
    void setupControls();

    // ---- Actions ------------------------------------------------------------------
    void doHandButton(QAbstractButton* sender);
    void doScrollButtonButton();
    void doGlowLogoButton();
    void doGetHelpButton();
    void doUpdateFirmwareButton();
    void configSettingsButton();
    void doPollRate125HzButton() { doPollRate(0); }
    void doPollRate500HzButton() { doPollRate(1); }
    void doPollRate1000HzButton() { doPollRate(2); }
    void dodpi450Button() { doDpi(0); }
    void dodpi900Button() { doDpi(1); }
    void dodpi1800Button() { doDpi(2); }
    void dodpi3500Button() { doDpi(3); }
    void doProfile1Button() { doProfile(1); }
    void doProfile2Button() { doProfile(2); }
    void doProfile3Button() { doProfile(3); }
    void doProfile4Button() { doProfile(4); }
    void doProfile5Button() { doProfile(5); }
    void doOKButton();
    void doCancelButton();
    void doApplyButton();
    void doSensitivityPaneButton();
    void doAdvSettingsPaneButton();
    void doExtraSensitivityPaneButton();
    void doExtraSettingsPaneButton();
    void doOTFSButton() {}

    // ---- Advanced function editor (the right drawer) --------------------------------
    // Opens the editor for the input the menus are editing (allowOtfs: the
    // on-the-fly check box may be enabled, false for the wheel) and loads it.
    void doOpenAdvFuncPane(bool allowOtfs);
    void doCloseAdvFuncPane();
    // Fills the editor from the current mapping.
    void loadAdvancedFunctions();
    // Stores the entry into the mapping being edited, or gives the input back
    // its previous assignment when nothing was entered.
    void saveAdvancedFunctions();
    void doAdvFuncPaneButton();
    void doSingleKeyButton();
    void doMacroAddButton();
    void doInsertDelayButton();
    bool advFuncDrawerOpen() const { return fEditor.isOpen(); }
    // Rebuilds the assignment menus, so that every label shows the stored mapping.
    void setupMenus();
    void setMenuController(MenuController* menus) { fMenuController = menus; }
    MenuController* getMenuController() const { return fMenuController; }

    // The command dictionary's text of a payload (its leading integer as a
    // command code); none for an empty payload or a code without a command.
    std::optional<QString> getNameFromAuxData(const QString& auxData) const;
    // The key name of a payload's low 8 bits, between "<" and ">".
    QString getKeyCodeFromAuxData(const QString& auxData) const;
    // Where key names come from (the key-capture window's getKeyString).
    using KeyNameSource = std::function<QString(int keyCode)>;
    void setKeyNameSource(KeyNameSource source) { fKeyName = std::move(source); }
    const std::map<int, QString>& commandMapping() const { return fCommandMapping; }

    // ---- Other operations ----------------------------------------------------------
    // The write step of Apply and OK. Answers whether the settings were written
    // (or there was nothing to write).
    bool doSaveControlChanges();
    bool getAutoSaveConfig() const { return fAutoSaveConfig; }
    void setAutoSaveConfig(bool on) { fAutoSaveConfig = on; }
    APrefsController* getPrefsController() const { return fPrefsControl; }
    const MainWindowOutlets& outlets() const { return fOutlets; }
    bool isV1Device() const;
    void setIsV1Device(bool) {}

    // The help page the help button opens, and where it lies.
    QString helpPageName() const;
    static QUrl helpPageUrl(const QString& page);
    // What the firmware update button opens; empty when the text is no URL.
    static QUrl firmwareUpdateUrl();
    // Opens a help or firmware page: with the desktop's browser, else (a page
    // of ours) in the application's help window, else the user is told.
    void openPage(const QUrl& url);

    // Last shown values of the three radio groups.
    int currentPolling() const { return fCurrentPolling; }
    int currentDpi() const { return fCurrentDPI; }
    int currentProfileShown() const { return fCurrentProfile; }
    bool saveControlChanges() const { return fSaveControlChanges; }

signals:
    void startupFinished();

private:
    void doPollRate(int k);
    void doDpi(int k);
    void doProfile(int k);
    void waitForSettings();
    void finishStartup();
    void refreshProperty(const QString& key);
    void showHand();
    static void check(QAbstractButton* on, std::initializer_list<QAbstractButton*> group);
    bool deviceFound() const;

    MainWindowOutlets fOutlets;
    AdvancedFunctionEditor fEditor;
    APrefsController* fPrefsControl;
    SliderController* fSliderControl;
    ADialogController* fDialogControl = nullptr;
    MenuController* fMenuController = nullptr;
    KeyNameSource fKeyName;
    std::map<int, QString> fCommandMapping;
    UrlOpener fOpenUrl;
    QuitRequest fQuit;
    std::unique_ptr<HelpWindow> fHelpWindow;
    QTimer* fWaitTimer = nullptr;
    int fWaitTurns = 0;
    int fWaitInterval = kSettingsWaitMs;
    int fProfileObserver = -1;
    int fDpiObserver = -1;
    int fPrefsObserver = -1;
    QFileSystemWatcher* fSettingsWatcher = nullptr;
    bool fAskingAboutChanges = false;

    bool fStarted = false;
    bool fSaveControlChanges = false;
    bool fAutoSaveConfig = false;
    int fCurrentPolling = 0;
    int fCurrentDPI = 0;
    int fCurrentProfile = 1;
};
