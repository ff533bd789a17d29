// SPDX-License-Identifier: MIT
// CommandCodes: the table from a command code to its text key (see the header).
#include "Shared/CommandCodes.h"

#include <array>

namespace {

// The 37 entries are ordered as the menus show them, not by code: the show-all, show-app,
// show-desktop and dashboard entries follow find, and previous track comes before next track.
// Resolution and profile targets have no entry.
constexpr std::array<CommandName, 37> sCommandNames = {{
    {kCommandCut, "MENU_CUT"},
    {kCommandCopy, "MENU_COPY"},
    {kCommandPaste, "MENU_PASTE"},
    {kCommandUndo, "MENU_UNDO"},
    {kCommandSelectAll, "MENU_SELECT_ALL"},
    {kCommandNew, "MENU_NEW"},
    {kCommandSave, "MENU_SAVE"},
    {kCommandSaveAs, "MENU_SAVE_AS"},
    {kCommandPrint, "MENU_PRINT"},
    {kCommandFind, "MENU_FIND"},
    {kCommandShowAllWindows, "MENU_EXPOSE_ALL_WIN"},
    {kCommandShowAppWindows, "MENU_EXPOSE_APP_WIN"},
    {kCommandShowDesktop, "MENU_EXPOSE_SHOW_DESK"},
    {kCommandDashboard, "MENU_DASHBOARD"},
    {kCommandHideWindow, "MENU_HIDE_WIN"},
    {kCommandCycleWindows, "MENU_CYCLE_WIN"},
    {kCommandCloseWindow, "MENU_CLOSE_WIN"},
    {kCommandCloseAllWindows, "MENU_CLOSE_ALL_WIN"},
    {kCommandMinimizeWindow, "MENU_MIN_WIN"},
    {kCommandZoomIn, "MENU_ZOOM_IN"},
    {kCommandZoomOut, "MENU_ZOOM_OUT"},
    {kCommandSearch, "MENU_OPEN_SPOT"},
    {kCommandAppHelp, "MENU_APP_HELP"},
    {kCommandFullScreenshot, "MENU_FULL_SCREENSHOT"},
    {kCommandInvertColours, "MENU_INVERT"},
    {kCommandPlayPause, "MENU_PLAY_PAUSE"},
    {kCommandStop, "MENU_STOP"},
    {kCommandPrevTrack, "MENU_PREV_TRACK"},
    {kCommandNextTrack, "MENU_NEXT_TRACK"},
    {kCommandPrevChapter, "MENU_PREV_CHAP"},
    {kCommandNextChapter, "MENU_NEXT_CHAP"},
    {kCommandRepeat, "MENU_TOG_REP"},
    {kCommandShuffle, "MENU_SHUF"},
    {kCommandVolumeUp, "MENU_VOL_UP"},
    {kCommandVolumeDown, "MENU_VOL_DWN"},
    {kCommandMute, "MENU_MUTE"},
    {kCommandEject, "MENU_EJECT"},
}};

} // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const CommandName> CommandNames() {
    return sCommandNames;
}

// A linear search that compares the whole value. For example, 0x3200 gives "MENU_NEXT_TRACK",
// while a field with bits set above the code's own finds no match.
const char* CommandTextKey(int code) {
    for (const CommandName& c : sCommandNames) {
        if (c.code == code) {
            return c.key;
        }
    }
    // This is reached for kCommandDpiUp and the other resolution and profile targets, and for any
    // code not in the table.
    return nullptr;
}
