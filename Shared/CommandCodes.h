// SPDX-License-Identifier: MIT
// CommandCodes: the command codes an action string carries (a field whose low
// 16 bits are kFirstCommand or more), each named once, and the one table from
// a code to the text key that names it in the menus and the tool. The
// application's menus and dialogs write these codes, the agent's command
// player carries them out (docs/commands.md), sablecoilctl names them.
#pragma once

#include <span>

// Edit commands, posted as the desktop's shortcuts.
inline constexpr int kCommandCut = 0x1000;
inline constexpr int kCommandCopy = 0x1100;
inline constexpr int kCommandPaste = 0x1200;
inline constexpr int kCommandUndo = 0x1300;
inline constexpr int kCommandSelectAll = 0x1400;
inline constexpr int kCommandNew = 0x1500;
inline constexpr int kCommandSave = 0x1600;
inline constexpr int kCommandSaveAs = 0x1700;
inline constexpr int kCommandPrint = 0x1800;
inline constexpr int kCommandFind = 0x1900;

// Window and system commands, posted as the desktop's shortcuts.
inline constexpr int kCommandHideWindow = 0x2000;
inline constexpr int kCommandCycleWindows = 0x2100;
inline constexpr int kCommandCloseWindow = 0x2200;
inline constexpr int kCommandCloseAllWindows = 0x2300;
inline constexpr int kCommandMinimizeWindow = 0x2400;
inline constexpr int kCommandZoomIn = 0x2500;
inline constexpr int kCommandZoomOut = 0x2600;
inline constexpr int kCommandSearch = 0x2700;
inline constexpr int kCommandAppHelp = 0x2800;
inline constexpr int kCommandFullScreenshot = 0x2900;
inline constexpr int kCommandInvertColours = 0x2A00;
inline constexpr int kCommandShowAllWindows = 0x2B00;
inline constexpr int kCommandShowAppWindows = 0x2C00;
inline constexpr int kCommandShowDesktop = 0x2D00;
inline constexpr int kCommandDashboard = 0x2E00;

// Media functions: kCommandPlayPause to kCommandShuffle run the media
// scripts, in this order; volume and mute are auxiliary keys, eject a
// system-defined key.
inline constexpr int kCommandPlayPause = 0x3000;
inline constexpr int kCommandStop = 0x3100;
inline constexpr int kCommandNextTrack = 0x3200;
inline constexpr int kCommandPrevTrack = 0x3300;
inline constexpr int kCommandNextChapter = 0x3400;
inline constexpr int kCommandPrevChapter = 0x3500;
inline constexpr int kCommandRepeat = 0x3600;
inline constexpr int kCommandShuffle = 0x3700;
inline constexpr int kCommandVolumeUp = 0x3800;
inline constexpr int kCommandVolumeDown = 0x3900;
inline constexpr int kCommandMute = 0x3A00;
inline constexpr int kCommandEject = 0x3B00;

// Resolution stage: next, previous, stage 1 (index 0) to stage 4 (index 3).
// The targets of a resolution-switch assignment.
inline constexpr int kCommandDpiUp = 0x4000;
inline constexpr int kCommandDpiDown = 0x4100;
inline constexpr int kCommandDpiStage1 = 0x4200;
inline constexpr int kCommandDpiStage2 = 0x4300;
inline constexpr int kCommandDpiStage3 = 0x4400;
inline constexpr int kCommandDpiStage4 = 0x4500;

// Profile: next, previous, profile 1 to profile 5. The targets of a
// profile-switch assignment; the mouse's profile button runs kCommandProfileUp.
inline constexpr int kCommandProfileUp = 0x5000;
inline constexpr int kCommandProfileDown = 0x5100;
inline constexpr int kCommandProfile1 = 0x5200;
inline constexpr int kCommandProfile2 = 0x5300;
inline constexpr int kCommandProfile3 = 0x5400;
inline constexpr int kCommandProfile4 = 0x5500;
inline constexpr int kCommandProfile5 = 0x5600;

// A command the menus offer: its code and the text key of its name
// ("MENU_CUT"). The resolution and profile targets have no name of their
// own: their dialogs show them as buttons.
struct CommandName {
    int code;
    const char* key;
};

// Every named command, in the order of the menus that offer them: the basic
// commands, the additional commands, the media functions.
std::span<const CommandName> CommandNames();
// The text key of a command code; nullptr for a code without a name.
const char* CommandTextKey(int code);
