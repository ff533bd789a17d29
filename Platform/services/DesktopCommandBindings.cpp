// SPDX-License-Identifier: MIT
// DesktopCommandBindings: a desktop family's command bindings, the user's first.
#include "Platform/services/DesktopCommandBindings.h"

#include "Platform/keys/KeyboardLayout.h"

#include <cstdio>

namespace {

// Gives, for example, command 0x1000 ("Cut"); "0x" plus four hex digits and the terminator fit in
// eight bytes for any 16-bit code.
std::string commandName(const DesktopCommand& command) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%04X", command.code);
    return std::string("command ") + code + " (\"" + command.name + "\")";
}

} // namespace

// Without a given layout, one is compiled from empty names. If that fails, fLayout stays null and
// its message is kept so keysOf can explain why nothing is posted.
DesktopCommandBindings::DesktopCommandBindings(DesktopFamily family,
                                               std::unique_ptr<CommandBindingSource> source,
                                               std::unique_ptr<KeyboardLayout> layout)
    : fFamily(family), fSource(std::move(source)), fLayout(std::move(layout)) {
    if (!fLayout) {
        auto compiled = KeyboardLayout::fromNames({});
        if (compiled) {
            fLayout = std::move(*compiled);
        } else {
            fLayoutError = compiled.message();
        }
    }
}

DesktopCommandBindings::~DesktopCommandBindings() = default;

// With a source this reads as the source's name followed by ", else" and the family's defaults;
// without one, only the defaults.
std::string DesktopCommandBindings::backendName() const {
    const std::string defaults = std::string(DesktopCommands::familyName(fFamily)) + "'s defaults";
    return fSource ? fSource->name() + ", else " + defaults : defaults;
}

// fTold holds (code, text) pairs, and insert reports a new pair only once. A changed text for the
// same command, such as a different where, is therefore told again.
std::string DesktopCommandBindings::once(const DesktopCommand& command, const std::string& text) {
    return fTold.insert({command.code, text}).second ? commandName(command) + ": " + text
                                                     : std::string();
}

// known is set on every path. A missing layout or a shortcut that Accelerator::parse rejects
// leaves keys empty and adds a notice.
CommandBindings::Outcome DesktopCommandBindings::keysOf(const DesktopCommand& command,
                                                        const std::string& shortcut,
                                                        Accelerator::Syntax syntax,
                                                        const std::string& where) {
    Outcome outcome;
    outcome.known = true;
    if (!fLayout) {
        outcome.notice = once(command, "cannot post " + where + " without a keyboard layout (" +
                                           fLayoutError + "); posts nothing");
        return outcome;
    }
    auto keys = Accelerator::parse(shortcut, syntax, *fLayout);
    if (!keys) {
        outcome.notice =
            once(command, where + " cannot be posted: " + keys.message() + "; posts nothing");
        return outcome;
    }
    outcome.keys = std::move(*keys);
    return outcome;
}

// An unknown code returns a default Outcome with known false. A Done invocation returns with no
// keys. A Failed one keeps its notice and still falls through to the source's binding. Without a
// source the binding stays Absent, so the family default is used.
CommandBindings::Outcome DesktopCommandBindings::perform(std::uint16_t code) {
    const DesktopCommand* command = DesktopCommands::find(code);
    if (command == nullptr) {
        return {};
    }
    Outcome invoked;
    invoked.known = true;
    CommandBindingSource::Binding binding;
    if (fSource) {
        std::string error;
        switch (fSource->invoke(*command, error)) {
        case CommandBindingSource::Invocation::Done:
            return invoked;
        case CommandBindingSource::Invocation::Failed:
            invoked.notice = once(*command, "the desktop cannot carry it out (" + error +
                                                "); its shortcut is posted instead");
            break;
        case CommandBindingSource::Invocation::NotOffered:
            break;
        }
        binding = fSource->lookUp(*command);
    }
    Outcome outcome;
    switch (binding.kind) {
    case CommandBindingSource::Binding::Kind::Bound:
        outcome = keysOf(*command, binding.shortcut, binding.syntax,
                         "the shortcut \"" + binding.shortcut + "\" (" + binding.where + ")");
        break;
    case CommandBindingSource::Binding::Kind::Unbound:
        outcome.known = true;
        outcome.notice =
            once(*command, "no shortcut is bound to it (" + binding.where + "); posts nothing");
        break;
    case CommandBindingSource::Binding::Kind::Absent: {
        const char* shortcut = DesktopCommands::defaultShortcut(*command, fFamily);
        if (shortcut == nullptr) {
            outcome.known = true;
            outcome.notice = once(*command, std::string(DesktopCommands::familyName(fFamily)) +
                                                " binds no shortcut to it; posts nothing");
            break;
        }
        // Family defaults are always parsed in GTK syntax.
        outcome = keysOf(*command, shortcut, Accelerator::Syntax::Gtk,
                         std::string("the default shortcut \"") + shortcut + "\"");
        break;
    }
    }
    // The invocation's notice comes first, so a failed invocation and an unpostable shortcut are
    // reported on one line, joined by "; ".
    if (outcome.notice.empty()) {
        outcome.notice = std::move(invoked.notice);
    } else if (!invoked.notice.empty()) {
        outcome.notice = invoked.notice + "; " + outcome.notice;
    }
    return outcome;
}
