// SPDX-License-Identifier: MIT
// DialogOutlets: the six small modal windows and their controls, by the
// names their controller uses. DialogLayout builds them; ADialogController
// wires the actions. Each window is a CustomWindow: runModal() runs it and
// answers the code given to endModal() (-1 for OK, -2 for Cancel).
//
// The target buttons of the settings and switch windows (ATargetButton) and
// the four function buttons of the configuration window are not exclusive by
// themselves: the controller switches the others off, so that the window can
// also show none on. A click on a chosen target keeps it on.
#pragma once

class ClickWarnView;
class ConfigView;
class ConfirmView;
class CustomWindow;
class QCheckBox;
class QPushButton;
class QRadioButton;
class SettingsView;
class StartupView;
class SwitchView;

// The start-up notice (no device found).
struct StartupWindowOutlets {
    CustomWindow* startupWindow = nullptr;
    StartupView* view = nullptr;
    QPushButton* fStartupOK = nullptr;
    QPushButton* fStartupCancel = nullptr;
};

// The configuration window: load, save, reset all, reset profile (checkable
// buttons), automatic save, OK, Cancel, Apply.
struct ConfigWindowOutlets {
    CustomWindow* configWindow = nullptr;
    ConfigView* view = nullptr;
    QPushButton* fConfigLoad = nullptr;
    QPushButton* fConfigSave = nullptr;
    QPushButton* fConfigResetAll = nullptr;
    QPushButton* fConfigResetPro = nullptr;
    QCheckBox* fConfigAuto = nullptr;
    QPushButton* fConfigOK = nullptr;
    QPushButton* fConfigCancel = nullptr;
    QPushButton* fConfigApply = nullptr;
};

// The settings window: the target of a resolution-switch assignment.
struct SettingsWindowOutlets {
    CustomWindow* settingsWindow = nullptr;
    SettingsView* view = nullptr;
    QRadioButton* fDPIUp = nullptr;
    QRadioButton* fDPIDown = nullptr;
    QRadioButton* fDPI450 = nullptr;
    QRadioButton* fDPI900 = nullptr;
    QRadioButton* fDPI1800 = nullptr;
    QRadioButton* fDPI3500 = nullptr;
    QPushButton* fDPIOK = nullptr;
    QPushButton* fDPICancel = nullptr;
    QPushButton* fDPIApply = nullptr;
};

// The switch window: the target of a profile-switch assignment.
struct SwitchWindowOutlets {
    CustomWindow* switchWindow = nullptr;
    SwitchView* view = nullptr;
    QRadioButton* fProUp = nullptr;
    QRadioButton* fProDown = nullptr;
    QRadioButton* fPro1 = nullptr;
    QRadioButton* fPro2 = nullptr;
    QRadioButton* fPro3 = nullptr;
    QRadioButton* fPro4 = nullptr;
    QRadioButton* fPro5 = nullptr;
    QPushButton* fProOK = nullptr;
    QPushButton* fProCancel = nullptr;
    QPushButton* fProApply = nullptr;
};

// The confirmation window (before a reset).
struct ConfirmWindowOutlets {
    CustomWindow* confirmWindow = nullptr;
    ConfirmView* view = nullptr;
    QPushButton* fConfirmOK = nullptr;
    QPushButton* fConfirmCancel = nullptr;
};

// The click warning (an assignment that would leave no input a click).
struct ClickWarnWindowOutlets {
    CustomWindow* clickWarnWindow = nullptr;
    ClickWarnView* view = nullptr;
    QPushButton* fClickWarnOK = nullptr;
};

struct DialogOutlets {
    StartupWindowOutlets startup;
    ConfigWindowOutlets config;
    SettingsWindowOutlets settings;
    SwitchWindowOutlets switcher;
    ConfirmWindowOutlets confirm;
    ClickWarnWindowOutlets clickWarn;
};
