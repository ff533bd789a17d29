// SPDX-License-Identifier: MIT
// CallerAuthority: whether a caller on the driver host's bus may configure
// the mice. The caller is named by its unique bus name (":1.42"); the
// decision arrives later, through a callback on the host's main loop, so the
// host never waits for it. Real backend: polkit, action
// com.orvix.driver.OrvixSablecoilDriver.configure. Virtual backend: the
// simulator's list of refused users.
#pragma once

#include <functional>
#include <string>

// The answer about one caller. A failure to decide (no polkit, no
// simulator, a caller that left) is kError and counts as a refusal.
struct CallerDecision {
    enum Outcome { kAllowed, kRefused, kError };

    Outcome outcome = kError;
    // Why, for the refused caller's error reply and the host's log.
    std::string message;

    bool allowed() const { return outcome == kAllowed; }
};

class CallerAuthority {
public:
    using DecisionHandler = std::function<void(const CallerDecision& decision)>;

    // The polkit action that stands for configuring a mouse.
    static constexpr const char* kConfigureAction =
        "com.orvix.driver.OrvixSablecoilDriver.configure";

    virtual ~CallerAuthority() = default;

    // Asks about the caller with this unique bus name. done runs exactly once,
    // later, on the main loop, unless the authority is destroyed first (then
    // it never runs).
    virtual void checkCaller(const std::string& uniqueName, DecisionHandler done) = 0;
};
