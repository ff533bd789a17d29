// SPDX-License-Identifier: MIT
// Accelerator: a desktop's text of a keyboard shortcut turned into the keys
// the agent posts. Two spellings:
//   GTK's, which GNOME, Cinnamon, MATE and Xfce keep ("<Super>h",
//   "<Primary><Alt>d", "<Alt>Above_Tab", "Print", "Super_L"): modifiers in
//   angle brackets, then an X keysym name;
//   Qt's, which KDE keeps in kglobalshortcutsrc ("Meta+PgDown", "Alt+`",
//   "Meta++", "Meta+Ctrl+I"): modifier names joined by '+', then Qt's key
//   name or the character.
// Keysym names are resolved by libxkbcommon, and the key that types the keysym
// is looked up in a keyboard layout (a desktop matches a shortcut by the
// keysym its layout gives the key), then given its virtual key code.
#pragma once

#include "Platform/keys/KeyCombination.h"
#include "Platform/value/Result.h"

#include <string_view>

class KeyboardLayout;

class Accelerator {
public:
    enum class Syntax { Gtk, Qt };

    // The keys of one shortcut; fails (saying why) for text that is not a
    // shortcut or names a key the layout or the agent's keyboard lacks.
    static sc::Result<KeyCombination> parse(std::string_view text, Syntax syntax,
                                            const KeyboardLayout& layout);

    // Whether the text says "no shortcut": empty, or "disabled" (GSettings'
    // keys), or "none" (KDE).
    static bool isUnbound(std::string_view text);
};
