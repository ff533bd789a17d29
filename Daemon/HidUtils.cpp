// SPDX-License-Identifier: MIT
// HidUtils: synthetic input events and the command player.
#include "HidUtils.h"

#include "AgentState.h"
#include "AppleScript.h"
#include "Preferences.h"

#include "Platform/services/EventPoster.h"
#include "Platform/services/PlatformServices.h"
#include "Shared/CommandCodes.h"

#include <initializer_list>
#include <iterator>
#include <string>

// ---- Synthetic input ------------------------------------------------------

namespace {

constexpr std::uint8_t kCommandKey = 0x37;
constexpr std::uint8_t kShiftKey = 0x38;
constexpr std::uint8_t kCapsLockKey = 0x39;
constexpr std::uint8_t kOptionKey = 0x3A;
constexpr std::uint8_t kControlKey = 0x3B;

std::uint32_t ModifierFlag(std::uint8_t virtualKeyCode) {
    switch (virtualKeyCode) {
    case kCapsLockKey:
        return 0x10000;
    case kShiftKey:
        return 0x20000;
    case kControlKey:
        return 0x40000;
    case kOptionKey:
        return 0x80000;
    case kCommandKey:
        return 0x100000;
    default:
        return 0;
    }
}

} // namespace

// Opened once and kept; opened again only when the program's services were
// replaced (tests) or the last open failed.
EventPoster* GetEventDriver() {
    static EventPoster* eventDriver = nullptr;
    EventPoster& poster = PlatformServices::current().events();
    if (eventDriver != &poster) {
        eventDriver = poster.open() == kIoSuccess ? &poster : nullptr;
    }
    return eventDriver;
}

void BeginHidKeySequence() {}

IoStatus EndHidKeySequence(AgentState& state) {
    state.fModifiers = 0;
    EventPoster* poster = GetEventDriver();
    return poster ? poster->postFlagsChanged(0) : kIoNotOpen;
}

IoStatus DoHidKeyEvent(AgentState& state, std::uint8_t virtualKeyCode, int upDown, bool repeat,
                       bool singleKey) {
    EventPoster* poster = GetEventDriver();
    // A press-and-release field always goes down and up as a key, a modifier
    // included; a macro passes the whole field, so the test is on both bits.
    if ((upDown & kKeyDownUp) == kKeyDownUp || !IsModifier(virtualKeyCode)) {
        IoStatus result = kIoSuccess;
        if (upDown & kKeyDown) {
            result = poster ? poster->postKey(virtualKeyCode, true, repeat) : kIoNotOpen;
        }
        if (upDown & kKeyUp) {
            result = poster ? poster->postKey(virtualKeyCode, false, repeat) : kIoNotOpen;
        }
        return result;
    }
    if (singleKey) {
        if (poster) {
            poster->postKeyboardEvent(virtualKeyCode, (upDown & kKeyDown) != 0);
        }
        return kIoSuccess;
    }
    const std::uint32_t mask = ModifierFlag(virtualKeyCode);
    if (upDown & kKeyDown) {
        state.fModifiers |= mask;
    }
    if (upDown & kKeyUp) {
        state.fModifiers &= ~mask;
    }
    return poster ? poster->postFlagsChanged(state.fModifiers) : kIoNotOpen;
}

IoStatus DoHidAuxKeyEvent(std::uint8_t auxKeyCode) {
    EventPoster* poster = GetEventDriver();
    return poster ? poster->postAuxKey(auxKeyCode) : kIoNotOpen;
}

IoStatus DoHidSysDefinedKeyEvent(std::uint8_t sysKeyCode) {
    EventPoster* poster = GetEventDriver();
    return poster ? poster->postSystemDefined(sysKeyCode) : kIoNotOpen;
}

bool IsModifier(std::uint8_t virtualKeyCode) {
    return ModifierFlag(virtualKeyCode) != 0;
}

// ---- Commands ---------------------------------------------------------------

namespace {

constexpr std::uint8_t kF1Key = 0x7A;
constexpr std::uint8_t kF4Key = 0x76;
constexpr std::uint8_t kF7Key = 0x62;
// Print (Print Screen): no key of the suite's own keyboards has it, so it has
// a code of its own above theirs (Platform/keys/VirtualKeyCodes).
constexpr std::uint8_t kPrintKey = 0x80;

struct Shortcut {
    std::uint16_t command;
    std::initializer_list<std::uint8_t> modifiers; // pressed in order, released in reverse
    std::uint8_t key;
};

// The desktop shortcuts by command code, with the combinations the Linux
// desktops use for them (docs/commands.md gives the reason for each row).
// Key codes are the suite's virtual key codes: Control is Ctrl, Option is
// Alt, Command is Super. kCommandCloseAllWindows (close all windows of the
// application) has no combination on the common desktops and posts nothing.
const Shortcut sShortcuts[] = {
    {kCommandCut, {kControlKey}, 0x07},                        // cut: Ctrl+X
    {kCommandCopy, {kControlKey}, 0x08},                       // copy: Ctrl+C
    {kCommandPaste, {kControlKey}, 0x09},                      // paste: Ctrl+V
    {kCommandUndo, {kControlKey}, 0x06},                       // undo: Ctrl+Z
    {kCommandSelectAll, {kControlKey}, 0x00},                  // select all: Ctrl+A
    {kCommandNew, {kControlKey}, 0x2D},                        // new: Ctrl+N
    {kCommandSave, {kControlKey}, 0x01},                       // save: Ctrl+S
    {kCommandSaveAs, {kControlKey, kShiftKey}, 0x01},          // save as: Ctrl+Shift+S
    {kCommandPrint, {kControlKey}, 0x23},                      // print: Ctrl+P
    {kCommandFind, {kControlKey}, 0x03},                       // find: Ctrl+F
    {kCommandHideWindow, {kCommandKey}, 0x04},                 // hide window: Super+H
    {kCommandCycleWindows, {kOptionKey}, 0x32},                // cycle windows: Alt+`
    {kCommandCloseWindow, {kOptionKey}, kF4Key},               // close window: Alt+F4
    {kCommandMinimizeWindow, {kCommandKey}, 0x04},             // minimise window: Super+H
    {kCommandZoomIn, {kOptionKey, kCommandKey}, 0x18},         // zoom in: Alt+Super+=
    {kCommandZoomOut, {kOptionKey, kCommandKey}, 0x1B},        // zoom out: Alt+Super+-
    {kCommandSearch, {}, kCommandKey},                         // search: Super on its own
    {kCommandAppHelp, {}, kF1Key},                             // application help: F1
    {kCommandFullScreenshot, {}, kPrintKey},                   // full screenshot: Print
    {kCommandInvertColours, {kControlKey, kCommandKey}, 0x22}, // invert colours: Ctrl+Super+I
    {kCommandShowAllWindows, {kCommandKey}, 0x01},             // all windows: Super+S
    {kCommandShowAppWindows, {kControlKey}, kF7Key},           // application windows: Ctrl+F7
    {kCommandShowDesktop, {kCommandKey}, 0x02},                // show desktop: Super+D
    {kCommandDashboard, {kCommandKey}, 0x09},                  // dashboard: Super+V
};

// Media scripts by command code, kCommandPlayPause to kCommandShuffle.
const char* const sMediaScripts[] = {"Play",        "Stop",        "NextTrack", "PrevTrack",
                                     "NextChapter", "PrevChapter", "Repeat",    "Shuffle"};

void PlayShortcut(AgentState& state, const Shortcut& shortcut) {
    for (std::uint8_t modifier : shortcut.modifiers) {
        DoHidKeyEvent(state, modifier, kKeyDown, false, false);
    }
    DoHidKeyEvent(state, shortcut.key, kKeyDown, false, false);
    DoHidKeyEvent(state, shortcut.key, kKeyUp, false, false);
    for (auto it = std::rbegin(shortcut.modifiers); it != std::rend(shortcut.modifiers); ++it) {
        DoHidKeyEvent(state, *it, kKeyUp, false, false);
    }
}

} // namespace

void DoAdvancedCommand(AgentState& state, std::uint16_t command) {
    for (const Shortcut& shortcut : sShortcuts) {
        if (shortcut.command == command) {
            PlayShortcut(state, shortcut);
            return;
        }
    }
    if (command >= kCommandPlayPause && command <= kCommandShuffle && (command & 0xFF) == 0) {
        const std::string path =
            AppleScript::scriptPath(sMediaScripts[(command - kCommandPlayPause) >> 8]);
        if (!path.empty()) {
            AppleScript::executeScriptAtPath(path);
        }
        return;
    }
    Preferences* preferences = state.fPreferences.get();
    switch (command) {
    case kCommandVolumeUp:
        DoHidAuxKeyEvent(0); // sound up
        return;
    case kCommandVolumeDown:
        DoHidAuxKeyEvent(1); // sound down
        return;
    case kCommandMute:
        DoHidAuxKeyEvent(7); // mute
        return;
    case kCommandEject:
        DoHidSysDefinedKeyEvent(10); // eject
        return;
    default:
        break;
    }
    if (!preferences) {
        return;
    }
    // A stored stage or profile outside its range steps from the default
    // (stage 2, profile 1) rather than wrapping through nonsense values.
    auto stage = [preferences] {
        const int s = preferences->GetDpi();
        return s >= 0 && s <= 3 ? s : 2;
    };
    auto profile = [preferences] {
        const int p = preferences->GetProfile();
        return p >= 0 && p <= 5 ? p : 1;
    };
    switch (command) {
    case kCommandDpiUp:
        preferences->SetDpi((stage() + 1) % 4);
        return;
    case kCommandDpiDown: {
        const int previous = stage() - 1;
        preferences->SetDpi(previous < 0 ? 3 : previous);
        return;
    }
    case kCommandDpiStage1:
    case kCommandDpiStage2:
    case kCommandDpiStage3:
    case kCommandDpiStage4:
        preferences->SetDpi((command - kCommandDpiStage1) >> 8);
        return;
    case kCommandProfileUp:
        preferences->SetProfile(profile() % 5 + 1);
        return;
    case kCommandProfileDown: {
        const int previous = profile() - 1;
        preferences->SetProfile(previous <= 0 ? 5 : previous);
        return;
    }
    case kCommandProfile1:
    case kCommandProfile2:
    case kCommandProfile3:
    case kCommandProfile4:
    case kCommandProfile5:
        preferences->SetProfile(((command - kCommandProfile1) >> 8) + 1);
        return;
    default:
        return; // not a command
    }
}
