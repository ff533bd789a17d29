// SPDX-License-Identifier: MIT
// MainWindowOutlets: every control of the main window, by the name the
// window's controller uses for it. MainWindowLayout fills it when it builds
// the window; MainController wires the actions and fills the values. Nothing
// here is connected to anything.
#pragma once

class ADrawerView;
class AImageView;
class AMenuView;
class CellSlider;
class CustomMovieView;
class CustomView;
class KeyInputWindow;
class DrawerStack;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

struct MainWindowOutlets {
    // The window (it also records keys for the editor), its background and the three drawers
    // (right: advanced functions, left: control pane, left-left: advanced settings pane). `drawers`
    // does the drawer mechanics: setLeftDrawers, animateDrawerView.
    KeyInputWindow* mainWindow = nullptr;
    CustomView* backgroundView = nullptr;
    DrawerStack* drawers = nullptr;
    ADrawerView* rightDrawer = nullptr;
    ADrawerView* leftDrawer = nullptr;
    ADrawerView* leftleftDrawer = nullptr;

    // Version fields (text labels).
    QLabel* driverVersionField = nullptr;
    QLabel* firmwareVersionField = nullptr;

    // The mouse picture: setImageName("LeftMouse") or ("RightMouse").
    AImageView* mouseImage = nullptr;
    // Where the assignment menus of the seven inputs are placed, beside the
    // mouse picture: the view that holds the seven input labels and the menu
    // view they drop down in.
    QWidget* inputMenuArea = nullptr;
    // The input labels (buttons 1 to 5, wheel up, wheel down) and their menu view.
    QLabel* fB1Text = nullptr;
    QLabel* fB2Text = nullptr;
    QLabel* fB3Text = nullptr;
    QLabel* fB4Text = nullptr;
    QLabel* fB5Text = nullptr;
    QLabel* fW1Text = nullptr;
    QLabel* fW2Text = nullptr;
    AMenuView* fMenuView = nullptr;

    // Hand radio pair ("Left-handed", "Right-handed"), exclusive in handGroup.
    QRadioButton* leftHandedButton = nullptr;
    QRadioButton* rightHandedButton = nullptr;
    QButtonGroup* handGroup = nullptr;

    // Light check boxes: the wheel light and the logo light.
    QCheckBox* scrollButtonButton = nullptr;
    QCheckBox* glowLogoButton = nullptr;

    QPushButton* getHelpButton = nullptr;
    QPushButton* updateFirmwareButton = nullptr;
    QPushButton* configSettingsButton = nullptr;

    // Report-rate radio group: 125, 500, 1000 Hz (group ids 0, 1, 2).
    QRadioButton* pollRate125HzButton = nullptr;
    QRadioButton* pollRate500HzButton = nullptr;
    QRadioButton* pollRate1000HzButton = nullptr;
    QButtonGroup* pollRateGroup = nullptr;

    // Resolution radio group: 450, 900, 1800, 3500 dpi (group ids 0 to 3).
    QRadioButton* dpi450Button = nullptr;
    QRadioButton* dpi900Button = nullptr;
    QRadioButton* dpi1800Button = nullptr;
    QRadioButton* dpi3500Button = nullptr;
    QButtonGroup* dpiGroup = nullptr;

    // Profile radio group: profiles 1 to 5 (group ids 1 to 5).
    QRadioButton* profile1Button = nullptr;
    QRadioButton* profile2Button = nullptr;
    QRadioButton* profile3Button = nullptr;
    QRadioButton* profile4Button = nullptr;
    QRadioButton* profile5Button = nullptr;
    QButtonGroup* profileGroup = nullptr;

    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* applyButton = nullptr;

    // Drawer buttons. The four left-pane buttons are checkable (on = open);
    // DrawerStack shows, hides, enables and checks them as the drawers move.
    // advFuncPaneButton closes the right drawer and keeps the entry.
    QPushButton* advFuncPaneButton = nullptr;
    QPushButton* sensitivityPaneButton = nullptr;
    QPushButton* advSettingsPaneButton = nullptr;
    QPushButton* extraSettingsPaneButton = nullptr;
    QPushButton* extraSensitivityPaneButton = nullptr;

    // Advanced function editor, in the right drawer.
    QCheckBox* otfsButton = nullptr;
    QRadioButton* singleKeyButton = nullptr; // mode pair with macroAddButton
    QRadioButton* macroAddButton = nullptr;
    QPlainTextEdit* keyEntryField = nullptr; // read-only; the key window fills it
    QPushButton* insertDelayButton = nullptr;
    // The captions of the three command menus and of the special keys (disabled
    // in macro mode: commands cannot be part of a macro).
    QLabel* basicCommands = nullptr;
    QLabel* advancedCommands = nullptr;
    QLabel* mediaFunctions = nullptr;
    QLabel* specialKeys = nullptr;
    // The labels of the three command menus and of the special keys, and the
    // menu view they drop down in.
    QLabel* fAF1Text = nullptr;
    QLabel* fAF2Text = nullptr;
    QLabel* fAF3Text = nullptr;
    QLabel* fSKText = nullptr;
    AMenuView* fDrawerMenuView = nullptr;
    QLineEdit* macroDelayField = nullptr;
    QPushButton* fSpecialKeyUpButton = nullptr;
    QPushButton* fSpecialKeyDownButton = nullptr;

    // Pointer settings: the control pane (left drawer) holds sensitivity,
    // acceleration, wheel speed, double-click speed and the test movie; the
    // advanced settings pane (left-left drawer) holds the separate X and Y
    // sensitivity and the three switches. SliderController fills and follows them.
    CellSlider* fSliderSensitivity = nullptr;
    CellSlider* fMasterAccel = nullptr;
    CellSlider* fMasterSensitivityX = nullptr;
    CellSlider* fMasterSensitivityY = nullptr;
    CellSlider* fScrollSpeed = nullptr;
    CellSlider* fDblClickSpeed = nullptr;
    QCheckBox* fMasterSensitivityOn = nullptr;
    QCheckBox* fMasterAccelOn = nullptr;
    QCheckBox* fOTFSOnScreenOn = nullptr;

    // The double-click test movie.
    CustomMovieView* fDblClickMovie = nullptr;
};
