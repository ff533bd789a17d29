// SPDX-License-Identifier: MIT
// ApplicationParts: the application's objects and how they are connected, the
// job a window description does: the main window and its controls, the six
// dialogs, the settings model, the sliders' controller, the main window's and
// the dialogs' controllers and the assignment menus. The program and the GUI tests build the same
// parts.
#pragma once

#include "MenuController.h"

#include <memory>

class ADialogController;
class APrefsController;
class DialogLayout;
class MainController;
class MainWindowLayout;
class SliderController;
struct DialogOutlets;
struct MainWindowOutlets;

class ApplicationParts {
public:
    // Builds and connects everything; nothing is shown and nothing started.
    ApplicationParts();
    ~ApplicationParts();

    ApplicationParts(const ApplicationParts&) = delete;
    ApplicationParts& operator=(const ApplicationParts&) = delete;

    // Shows the main window and starts the start-up sequence on the event loop.
    void launch();

    const MainWindowOutlets& window() const;
    const DialogOutlets& dialogs() const;
    APrefsController& prefs() { return *fPrefs; }
    MainController& mainController() { return *fMainController; }
    ADialogController& dialogController() { return *fDialogController; }
    SliderController& sliderController() { return *fSliders; }
    MenuController& menuController() { return *fMenus; }

private:
    void wireMenus();

    std::unique_ptr<APrefsController> fPrefs;
    std::unique_ptr<MainWindowLayout> fLayout;
    std::unique_ptr<DialogLayout> fDialogLayout;
    std::unique_ptr<SliderController> fSliders;
    std::unique_ptr<MainController> fMainController;
    std::unique_ptr<MenuController> fMenus;
    std::unique_ptr<ADialogController> fDialogController;
};
