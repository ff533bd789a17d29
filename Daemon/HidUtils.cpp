// SPDX-License-Identifier: MIT
// HidUtils: synthetic input events and the command player.
#include "HidUtils.h"

#include "AgentState.h"
#include "AppleScript.h"
#include "Preferences.h"

#include "Shared/AgentLog.h"

#include "Platform/services/CommandBindings.h"
#include "Platform/services/EventPoster.h"
#include "Platform/services/PlatformServices.h"
#include "Shared/CommandCodes.h"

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

// Media scripts by command code, kCommandPlayPause to kCommandShuffle.
const char* const sMediaScripts[] = {"Play",        "Stop",        "NextTrack", "PrevTrack",
                                     "NextChapter", "PrevChapter", "Repeat",    "Shuffle"};

// The modifiers go down in order, the key down and up, the modifiers up in
// reverse order (docs/commands.md).
void PlayShortcut(AgentState& state, const KeyCombination& shortcut) {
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
    // Desktop actions: as the session's desktop binds them now.
    const CommandBindings::Outcome desktop =
        PlatformServices::current().commandBindings().perform(command);
    if (!desktop.notice.empty()) {
        AgentLog::Info("Sablecoil: " + desktop.notice + "\n");
    }
    if (desktop.known) {
        if (desktop.keys) {
            PlayShortcut(state, *desktop.keys);
        }
        return;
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
