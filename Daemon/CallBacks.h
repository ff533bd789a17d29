// SPDX-License-Identifier: MIT
// CallBacks: the agent's reactions to the outside world, all run on the main
// loop: a mouse of either generation appeared or went away, the user came
// back to the console, the application broadcast new settings, the quit
// request, and the driver's messages. Each works on the agent's state it is
// given (Application hands over its own).
#pragma once

#include "Platform/services/ServiceRegistry.h"
#include "Platform/services/UsbAccess.h"

#include <cstdint>
#include <vector>

class AgentState;
class QTimer;

void DeviceAddedNotifProc(AgentState& state, const std::vector<UsbDevice>& iterator);
void DeviceRemovedNotifProc(AgentState& state, const std::vector<UsbDevice>& iterator);
int SwitchEventsHandler(AgentState& state);
void PrefNotifProc(AgentState& state, const PlistValue& userInfo);
// The driver host started (or restarted) or published an instance: the
// instance in use is registered afresh and the settings pushed at once.
void DriverHostNotifProc(AgentState& state, ServiceRegistry::HostEvent event);
// Ends the agent: lets go of what it holds, tears down the state and leaves
// the event loop with status 0.
void HandleAEQuit(AgentState& state);
// A message of the driver instance in use: plays keys, macros and commands
// and steps the on-the-fly sensitivity.
void DriverNotifProc(AgentState& state, const ServiceHandle& service, std::uint32_t messageType);
// The key-repeat timer's callback: one more key down, marked as a repeat,
// when timer is the state's fCurrTimer; any other timer stops itself.
void RepeatKey(AgentState& state, QTimer* timer, std::uint8_t keyCode);
// Releases the keys that type-3 inputs still hold, with their repeat: all
// of them and any repeat, or only those of other driver instances than except.
void ReleaseHeldKey(AgentState& state, const ServiceHandle& except = ServiceHandle());
// Closes the on-screen display if one is open.
void CloseSensDrawer(AgentState& state);
