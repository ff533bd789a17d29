// SPDX-License-Identifier: MIT
// ApplicationParts: builds and connects the application's objects (see the header).
#include "ApplicationParts.h"

#include "ADialogController.h"
#include "AMenuView.h"
#include "CustomMovieView.h"
#include "CustomWindow.h"
#include "DialogLayout.h"
#include "DialogOutlets.h"
#include "KeyInputWindow.h"
#include "MainController.h"
#include "MainWindowLayout.h"
#include "MenuController.h"
#include "Model/APrefsController.h"
#include "SliderController.h"

#include <QTimer>

#include <cstdint>

ApplicationParts::ApplicationParts()
    : fPrefs(std::make_unique<APrefsController>()), fLayout(std::make_unique<MainWindowLayout>()),
      fDialogLayout(std::make_unique<DialogLayout>()) {
    const MainWindowOutlets& outlets = fLayout->outlets();
    fSliders =
        std::make_unique<SliderController>(fPrefs.get(), SliderController::controlsOf(outlets));
    fMainController = std::make_unique<MainController>(outlets, fPrefs.get(), fSliders.get());
    fDialogController = std::make_unique<ADialogController>(fDialogLayout->outlets(), fPrefs.get());

    fMainController->setDialogController(fDialogController.get());
    fMenus = std::make_unique<MenuController>(fLayout->menuFields(), fPrefs.get());
    fMainController->setMenuController(fMenus.get());
    wireMenus();
    fDialogController->setMainController(fMainController.get());
    fDialogController->setMainWindow(outlets.mainWindow);
    const DialogOutlets& dialogs = fDialogLayout->outlets();
    for (CustomWindow* dialog :
         {dialogs.startup.startupWindow, dialogs.config.configWindow,
          dialogs.settings.settingsWindow, dialogs.switcher.switchWindow,
          dialogs.confirm.confirmWindow, dialogs.clickWarn.clickWarnWindow}) {
        if (dialog != nullptr) {
            dialog->setModalOwner(outlets.mainWindow);
        }
    }

    // The double-click test counts with the double-click time being tried.
    if (outlets.fDblClickMovie != nullptr) {
        APrefsController* model = fPrefs.get();
        outlets.fDblClickMovie->setDoubleClickInterval(
            [model] { return model->doubleClickIntervalMs(); });
    }

    // The key window records into the mapping being edited.
    APrefsController* prefs = fPrefs.get();
    outlets.mainWindow->setMappingSource([prefs] { return prefs->currentMapping(); });
    outlets.mainWindow->awakeFromNib();
    fSliders->awakeFromNib();
    fMainController->awakeFromNib();
    fDialogController->awakeFromNib();
}

ApplicationParts::~ApplicationParts() {
    // The controllers go first: they hold pointers into the windows.
    fMenus.reset();
    fDialogController.reset();
    fMainController.reset();
    fSliders.reset();
    fDialogLayout.reset();
    delete fLayout->outlets().mainWindow;
    fLayout.reset();
    fPrefs.reset();
}

void ApplicationParts::wireMenus() {
    MainController* main = fMainController.get();
    ADialogController* dialogs = fDialogController.get();
    MenuController::Hooks& h = fMenus->hooks();
    h.getNameFromAuxData = [main](const QString& aux) { return main->getNameFromAuxData(aux); };
    h.getKeyCodeFromAuxData = [main](const QString& aux) {
        return main->getKeyCodeFromAuxData(aux);
    };
    h.advFuncDrawerOpen = [main] { return main->advFuncDrawerOpen(); };
    h.saveAdvancedFunctions = [main] { main->saveAdvancedFunctions(); };
    h.doOpenSettingsWindow = [dialogs] { dialogs->doOpenSettingsWindow(); };
    h.doOpenSwitchWindow = [dialogs] { dialogs->doOpenSwitchWindow(); };
    h.doOpenClickWarnWindow = [dialogs] {
        (void)dialogs->doOpenClickWarnWindow(); // the warning has only OK
    };

    // The key-capture window names keys for the labels, takes the special key
    // chosen in the drawer's menu, gets the keys typed while a menu is open,
    // and clears the drawer menus' command when a key replaces it.
    KeyInputWindow* keys = fLayout->outlets().mainWindow;
    MenuController* menus = fMenus.get();
    const auto keyName = [keys](int code) {
        return keys->getKeyString(static_cast<std::uint16_t>(code & 0xFFFF));
    };
    h.getKeyString = keyName;
    main->setKeyNameSource(keyName);
    h.setSpecialKeyIndex = [keys](int index) { keys->setSpecialKeyIndex(index); };
    h.commandChosen = [keys] { keys->clearKeyCodes(); };
    fMenus->setMainWindow(keys);
    keys->setActiveCommandReset([menus] { menus->clearActiveMenuItemString(); });
    h.doOpenAdvFuncPane = [main](bool allowOtfs) { main->doOpenAdvFuncPane(allowOtfs); };
}

void ApplicationParts::launch() {
    if (CustomWindow* window = fLayout->outlets().mainWindow) {
        window->show();
    }
    // After the first frame: the wait for the agent runs on the event loop.
    QTimer::singleShot(0, fMainController.get(), &MainController::applicationDidFinishLaunching);
}

const MainWindowOutlets& ApplicationParts::window() const {
    return fLayout->outlets();
}
const DialogOutlets& ApplicationParts::dialogs() const {
    return fDialogLayout->outlets();
}
