// SPDX-License-Identifier: MIT
// DesktopCommands: the commands 0x1000 to 0x2E00 that name a desktop action
// ("Cut", "Close window", "Show desktop"), each with the shortcut every
// desktop family binds to it by default and where each desktop keeps the
// user's own binding (docs/commands.md has the table and the reasons).
// Defaults are written in GTK's spelling ("<Super>h"); nullptr where the
// family binds nothing to the action.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class DesktopFamily { Gnome, Cinnamon, Kde, Xfce, Mate, Other };

struct DesktopCommand {
    // A GSettings key that holds the binding: a list of shortcuts ("as",
    // the first counts) or one shortcut ("s").
    struct SettingsKey {
        const char* schema = nullptr;
        const char* key = nullptr;
    };

    std::uint16_t code;
    const char* name; // as the agent's log names it

    // The default shortcut of each family.
    const char* gnome;
    const char* cinnamon;
    const char* kde;
    const char* xfce;
    const char* mate;
    const char* other;

    // Where the user's binding is kept. GNOME: the keys in order (a later
    // one where an earlier one's schema is not installed). Cinnamon and MATE
    // (Marco's keys, or its settings daemon's): one key each.
    SettingsKey gnomeKeys[2];
    SettingsKey cinnamonKey;
    SettingsKey mateKey;
    // KDE: the group (component) and key (action) in kglobalshortcutsrc, and
    // KGlobalAccel's object of the component (/component/<name>).
    const char* kdeComponent;
    const char* kdeAction;
    const char* kdeObject;
    // Xfce: the value of the shortcut's entry in the xfce4-keyboard-shortcuts
    // channel, under /xfwm4 (a window manager action) or /commands (a command line).
    const char* xfceAction;
    bool xfceIsCommand;
};

class DesktopCommands {
public:
    static std::span<const DesktopCommand> all();
    // The command of a code; nullptr for a code that is not a desktop action.
    static const DesktopCommand* find(std::uint16_t code);
    // The family of a session's XDG_CURRENT_DESKTOP (a colon-separated list;
    // the first entry with a family counts).
    static DesktopFamily familyOf(std::string_view currentDesktop);
    // The family's default shortcut of a command; nullptr when it binds none.
    static const char* defaultShortcut(const DesktopCommand& command, DesktopFamily family);
    // The family's name for messages ("GNOME", "KDE Plasma").
    static const char* familyName(DesktopFamily family);
};
