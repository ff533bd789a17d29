// ApplicationParts: builds and connects the application's objects (see the header).
#include "ApplicationParts.h"

#include "ADialogController.h"
#include "APrefsController.h"
#include "CustomWindow.h"
#include "DialogLayout.h"
#include "KeyInputWindow.h"
#include "MainController.h"
#include "MainWindowLayout.h"
#include "SliderController.h"

#include <QTimer>

ApplicationParts::ApplicationParts()
    : fPrefs(std::make_unique<APrefsController>()), fLayout(std::make_unique<MainWindowLayout>()),
      fDialogLayout(std::make_unique<DialogLayout>()) {
    const MainWindowOutlets& outlets = fLayout->outlets();
    fSliders =
        std::make_unique<SliderController>(fPrefs.get(), SliderController::controlsOf(outlets));
    fMainController = std::make_unique<MainController>(outlets, fPrefs.get(), fSliders.get());
    fDialogController = std::make_unique<ADialogController>(fDialogLayout->outlets(), fPrefs.get());

    fMainController->setDialogController(fDialogController.get());
    fDialogController->setMainController(fMainController.get());
    fDialogController->setMainWindow(outlets.mainWindow);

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
    fDialogController.reset();
    fMainController.reset();
    fSliders.reset();
    fDialogLayout.reset();
    delete fLayout->outlets().mainWindow;
    fLayout.reset();
    fPrefs.reset();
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
