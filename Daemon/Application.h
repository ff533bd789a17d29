// SPDX-License-Identifier: MIT
// Application: the agent's singleton. Waits until a user is logged in on the
// console, finds the HID system, creates the settings store, registers for
// everything the agent reacts to (quit request, user switch, the
// application's "PrefsChange", the mouse of either generation coming and
// going), schedules the delayed settings push and runs the event loop. What
// the agent knows while it runs is its AgentState, which the callbacks, the
// dispatcher and the settings store are handed.
#pragma once

#include "AgentState.h"

#include "Platform/value/IoStatus.h"

class QTimer;

class Application {
public:
    // The singleton, created on the first call; main thread only.
    static Application* GetApp();
    virtual ~Application() = default;

    // Start-up and the event loop; returns the exit status when the loop ends.
    int Run();
    // Creates the store and registers all notifications.
    void Init();
    // Removes the "PrefsChange" observer, drops the driver's waiting
    // messages and deletes the store.
    void Terminate();
    // The agent's state (driver instance in use, console user, store, ...).
    AgentState& State() { return fState; }

    static void PrintIOErrMsg(IoStatus status, const char* message);
    static void PrintMsg(const char* text);

private:
    Application() = default;
    // The part of Run that follows the login wait.
    void StartUp();

    AgentState fState;
    int fPrefsObserver = -1;
    QTimer* fLoginTimer = nullptr;
};

// The delayed settings push, 15 seconds after start.
void ResendPrefs(AgentState& state);
