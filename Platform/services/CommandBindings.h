// SPDX-License-Identifier: MIT
// CommandBindings: how the session's desktop carries out a desktop command
// (codes 0x1000 to 0x2E00: "Cut", "Close window", "Show desktop"). The agent
// asks for each press and posts the keys it is given: the shortcut the user
// binds to the action now, where the desktop keeps it, else the desktop
// family's default (docs/commands.md). Where the desktop can be asked to carry
// the action out itself (KDE Plasma's KGlobalAccel), it is done here and no
// keys are given. Real backend: Platform/linux's sources, chosen by the
// session's desktop; virtual backend: the family's defaults, the family from
// XDG_CURRENT_DESKTOP.
#pragma once

#include "Platform/keys/KeyCombination.h"

#include <cstdint>
#include <optional>
#include <string>

class CommandBindings {
public:
    struct Outcome {
        // Whether the code is a desktop command at all.
        bool known = false;
        // The keys to post; nothing when the desktop carried the command out
        // itself or binds nothing the agent can post to it.
        std::optional<KeyCombination> keys;
        // One line for the agent's log, given once for each command and
        // reason (an action the user unbound, a binding the agent's keyboard
        // cannot type, an invocation that failed), empty otherwise.
        std::string notice;
    };

    virtual ~CommandBindings() = default;

    virtual Outcome perform(std::uint16_t command) = 0;
    // Where the bindings are read, for the agent's log; empty where that says nothing.
    virtual std::string backendName() const { return {}; }
};
