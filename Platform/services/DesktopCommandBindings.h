// SPDX-License-Identifier: MIT
// DesktopCommandBindings: the command bindings of one desktop family: the
// desktop's own invocation where its source offers one, else the user's
// shortcut from the source, else the family's default (DesktopCommands). An
// action the user unbound, or bound to keys the agent's keyboard cannot type,
// posts nothing, and the notice saying so is given once per action and
// reason. Shortcuts are resolved in a keyboard layout (the session's, from
// XKB's environment and defaults, unless one is given).
#pragma once

#include "Platform/keys/DesktopCommands.h"
#include "Platform/keys/KeyboardLayout.h"
#include "Platform/services/CommandBindingSource.h"
#include "Platform/services/CommandBindings.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

class DesktopCommandBindings : public CommandBindings {
public:
    // source may be null: the family's defaults alone.
    DesktopCommandBindings(DesktopFamily family, std::unique_ptr<CommandBindingSource> source,
                           std::unique_ptr<KeyboardLayout> layout = nullptr);
    ~DesktopCommandBindings() override;
    DesktopCommandBindings(const DesktopCommandBindings&) = delete;
    DesktopCommandBindings& operator=(const DesktopCommandBindings&) = delete;

    Outcome perform(std::uint16_t command) override;
    std::string backendName() const override;

    DesktopFamily family() const { return fFamily; }

private:
    // The keys of a shortcut, or nothing with a notice.
    Outcome keysOf(const DesktopCommand& command, const std::string& shortcut,
                   Accelerator::Syntax syntax, const std::string& where);
    // text the first time for this command and text, empty after.
    std::string once(const DesktopCommand& command, const std::string& text);

    DesktopFamily fFamily;
    std::unique_ptr<CommandBindingSource> fSource;
    std::unique_ptr<KeyboardLayout> fLayout;
    std::string fLayoutError;
    std::set<std::pair<std::uint16_t, std::string>> fTold;
};
