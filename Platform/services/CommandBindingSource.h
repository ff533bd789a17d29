// SPDX-License-Identifier: MIT
// CommandBindingSource: where one desktop keeps the user's shortcuts of the
// desktop commands (GSettings, kglobalshortcutsrc, xfconf), read afresh for
// every press, and, on a desktop that offers it, carrying an action out by
// its name. DesktopCommandBindings falls back to the family's defaults where a
// source has nothing.
#pragma once

#include "Platform/keys/Accelerator.h"
#include "Platform/keys/DesktopCommands.h"

#include <string>

class CommandBindingSource {
public:
    struct Binding {
        enum class Kind {
            Absent,  // the desktop keeps nothing for the action (no schema, no entry)
            Unbound, // the user's binding is empty or disabled
            Bound,
        };
        Kind kind = Kind::Absent;
        std::string shortcut; // Bound: the desktop's text of it
        Accelerator::Syntax syntax = Accelerator::Syntax::Gtk;
        // Where it was read, for messages ("GSettings org.gnome.desktop.wm.keybindings minimize").
        std::string where;
    };

    enum class Invocation {
        NotOffered, // the desktop has no such action to invoke: the keys instead
        Done,
        Failed, // error says why; the keys instead
    };

    virtual ~CommandBindingSource() = default;

    virtual Binding lookUp(const DesktopCommand& command) = 0;
    virtual Invocation invoke(const DesktopCommand& /*command*/, std::string& /*error*/) {
        return Invocation::NotOffered;
    }
    // For the agent's log ("GNOME (GSettings)").
    virtual std::string name() const = 0;
};
