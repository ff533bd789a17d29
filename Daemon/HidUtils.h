// SPDX-License-Identifier: MIT
// HidUtils: the agent's half of the module: synthetic keyboard, modifier,
// auxiliary-key and system-defined events, and the command player. The half
// the application also links (finding the driver instance, the HID system's
// parameters, the double-click time, the primary button) is
// Shared/HidSystemUtils, the action string's fields Shared/ActionString;
// both come with this header.
#pragma once

#include "Shared/ActionString.h"
#include "Shared/HidSystemUtils.h"

#include "Platform/value/IoStatus.h"

#include <cstdint>

// ---- Synthetic input ------------------------------------------------------

class AgentState;
class EventPoster;
// The posting connection, opened at the first post; nullptr when it cannot be opened.
EventPoster* GetEventDriver();
void BeginHidKeySequence();
// Clears every modifier the player asserted (the state's fModifiers).
IoStatus EndHidKeySequence(AgentState& state);
// A modifier pressed or released without singleKey changes the state's
// fModifiers and posts them; anything else posts the key.
IoStatus DoHidKeyEvent(AgentState& state, std::uint8_t virtualKeyCode, int upDown, bool repeat,
                       bool singleKey);
IoStatus DoHidAuxKeyEvent(std::uint8_t auxKeyCode);
IoStatus DoHidSysDefinedKeyEvent(std::uint8_t sysKeyCode);
bool IsModifier(std::uint8_t virtualKeyCode);

// Carries out one command code (desktop shortcuts, media scripts, volume and
// eject, resolution stages, profiles) on the state's store.
void DoAdvancedCommand(AgentState& state, std::uint16_t command);
