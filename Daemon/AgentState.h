// SPDX-License-Identifier: MIT
// AgentState: what the agent knows while it runs, in one object. Application
// owns it and hands it to the callbacks, the driver message dispatcher,
// HidUtils' synthetic input and command player, the macro player and the
// settings store: the driver instance in use and the instances registered
// for their messages, the console user, the settings store, the driver's
// message queue, the firmware versions read last, the modifiers the player
// asserts, the keys that key inputs hold down with their repeat, and the
// on-screen display. Two states share nothing. Main thread only.
#pragma once

#include "DriverMessageQueue.h"
#include "MacroPlayer.h"

#include "Platform/driver/DeviceProtocol.h"
#include "Platform/services/ServiceRegistry.h"

#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

class Preferences;
class SensDrawer;

class AgentState {
public:
    // What the press of an input posted and still holds down: a key. Its
    // key-up releases exactly that key, whatever the input's record says by
    // then; a key whose input can no longer send its release (device gone,
    // profile changed, agent quitting) is released by the agent.
    struct HeldKey {
        bool held = false;
        std::uint8_t keyCode = 0;
        ServiceHandle service;
    };
    static constexpr std::uint32_t kInputs = kInputCount;

    AgentState();
    // Stops the key repeat and closes the display; posts nothing.
    ~AgentState();
    AgentState(const AgentState&) = delete;
    AgentState& operator=(const AgentState&) = delete;

    // Whether a user is logged in on the console; refreshes fUserName and fUserId.
    bool IsLoggedIn();
    // Registers for the messages of the driver instance in use, once per
    // instance: a second registration would deliver every message twice.
    void RegisterForDeviceNotif();
    // Forgets the registrations of instances that are gone.
    void ForgetGoneInstances();
    // Makes an instance the one in use (empty: none).
    void SetSablecoil(const ServiceHandle& service);
    // Drops the driver's waiting messages and deletes the store.
    void Terminate();

    ServiceHandle fSablecoil;  // driver instance in use, empty when none
    ServiceHandle fHidSystem;  // the HID system, found at start
    std::string fUserName;     // console user
    std::uint32_t fUserId = 0; // console user's id
    std::unique_ptr<Preferences> fPreferences;
    bool fNotifyPort = false;            // the registry's notifications can be delivered
    std::set<ServiceHandle> fRegistered; // instances whose messages reach the agent
    bool fHasPrefs = false;              // the settings domain held values at start
    // The driver's messages on their way to DriverNotifProc (bounded, merged).
    DriverMessageQueue fMessages;

    // Firmware versions of the device read last and of the one read before it.
    std::uint16_t fCurrVersion = 0;
    std::uint16_t fOldVersion = 0;
    // Modifier flags asserted by the synthetic input (the macro player and commands).
    std::uint32_t fModifiers = 0;
    // The keys the inputs' presses hold down, by input.
    std::array<HeldKey, kInputs> fHeldKeys;
    // The key-repeat timer that may still post; any other repeat timer stops itself.
    QPointer<QTimer> fCurrTimer;
    // The input whose key the repeat timer repeats (kInputs: none).
    std::uint32_t fRepeatInput = kInputs;
    // The on-screen sensitivity display while it is open.
    std::unique_ptr<SensDrawer> fDrawer;
    // Plays macros with their pauses on the main loop.
    MacroPlayer fMacroPlayer;
};
