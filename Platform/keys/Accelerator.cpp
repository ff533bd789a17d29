// SPDX-License-Identifier: MIT
// Accelerator: GTK's and Qt's shortcut texts as keys of the agent's keyboard.
#include "Platform/keys/Accelerator.h"

#include "Platform/keys/KeyboardLayout.h"
#include "Platform/keys/VirtualKeyCodes.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace {

// The suite's virtual key codes of the modifiers.
constexpr std::uint8_t kCommandKey = 0x37; // Super (Meta on KDE)
constexpr std::uint8_t kShiftKey = 0x38;
constexpr std::uint8_t kOptionKey = 0x3A; // Alt
constexpr std::uint8_t kControlKey = 0x3B;

struct ModifierName {
    const char* name; // compared without case
    std::uint8_t key;
};

// GTK's modifier names in angle brackets. <Primary> is Control on Linux;
// <Meta> is the modifier the Alt key carries in X's keymaps; <Mod4> is Super.
constexpr ModifierName sGtkModifiers[] = {
    {"Shift", kShiftKey},     {"Control", kControlKey}, {"Ctrl", kControlKey},
    {"Primary", kControlKey}, {"Ctl", kControlKey},     {"Alt", kOptionKey},
    {"Mod1", kOptionKey},     {"Meta", kOptionKey},     {"Super", kCommandKey},
    {"Mod4", kCommandKey},
};

// Qt's (QKeySequence's portable text): Meta is the Super key.
constexpr ModifierName sQtModifiers[] = {
    {"Shift", kShiftKey}, {"Ctrl", kControlKey}, {"Control", kControlKey},
    {"Alt", kOptionKey},  {"Meta", kCommandKey}, {"Super", kCommandKey},
};

// Qt's key names that are not X keysym names.
struct KeyName {
    const char* qt;
    const char* keysym;
};
constexpr KeyName sQtKeys[] = {
    {"PgDown", "Page_Down"},   {"PgUp", "Page_Up"},
    {"Del", "Delete"},         {"Ins", "Insert"},
    {"Esc", "Escape"},         {"Backspace", "BackSpace"},
    {"Enter", "KP_Enter"},     {"Space", "space"},
    {"SysReq", "Sys_Req"},     {"ScrollLock", "Scroll_Lock"},
    {"CapsLock", "Caps_Lock"}, {"NumLock", "Num_Lock"},
    {"Meta", "Super_L"},       {"Ctrl", "Control_L"},
    {"Alt", "Alt_L"},          {"Shift", "Shift_L"},
};

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

template <std::size_t N>
std::optional<std::uint8_t> modifierNamed(std::string_view name, const ModifierName (&table)[N]) {
    for (const ModifierName& modifier : table) {
        if (sameName(name, modifier.name)) {
            return modifier.key;
        }
    }
    return std::nullopt;
}

void addModifier(KeyCombination& keys, std::uint8_t modifier) {
    if (std::find(keys.modifiers.begin(), keys.modifiers.end(), modifier) == keys.modifiers.end()) {
        keys.modifiers.push_back(modifier);
    }
}

xkb_keysym_t keysymNamed(const std::string& name) {
    xkb_keysym_t keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (keysym == XKB_KEY_NoSymbol) {
        keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
    }
    return keysym;
}

// The keysym of Qt's key text: a name of its own, a single character, or a
// keysym name ("F4", "Home", "Print").
xkb_keysym_t qtKeysym(std::string_view key) {
    for (const KeyName& name : sQtKeys) {
        if (sameName(key, name.qt)) {
            return keysymNamed(name.keysym);
        }
    }
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) < 0x80) {
        return xkb_utf32_to_keysym(static_cast<unsigned char>(key[0]));
    }
    return keysymNamed(std::string(key));
}

using R = sc::Result<KeyCombination>;

// The key of a keysym (a letter's lower case: desktops match shortcuts so),
// with Shift added when the layout has it on a key's second level.
R withKey(KeyCombination keys, xkb_keysym_t keysym, std::string_view keyText,
          const KeyboardLayout& layout) {
    if (keysym == XKB_KEY_NoSymbol) {
        return R::fail("\"" + std::string(keyText) + "\" names no key");
    }
    keysym = xkb_keysym_to_lower(keysym);
    const auto found = layout.keyForKeysym(keysym);
    if (!found) {
        return R::fail("no key of the keyboard layout types \"" + std::string(keyText) + "\"");
    }
    const auto virtualKey = virtualKeyCode(found->linuxKey);
    if (!virtualKey) {
        return R::fail("the agent's keyboard has no \"" + std::string(keyText) + "\" key");
    }
    if (found->shift && *virtualKey != kShiftKey) {
        addModifier(keys, kShiftKey);
    }
    keys.key = *virtualKey;
    return keys;
}

R parseGtk(std::string_view text, const KeyboardLayout& layout) {
    KeyCombination keys;
    while (!text.empty() && text.front() == '<') {
        const std::size_t close = text.find('>');
        if (close == std::string_view::npos) {
            return R::fail("an unclosed modifier");
        }
        const std::string_view name = text.substr(1, close - 1);
        text.remove_prefix(close + 1);
        if (sameName(name, "Release")) {
            continue; // when the key goes up rather than down: the same keys
        }
        const auto modifier = modifierNamed(name, sGtkModifiers);
        if (!modifier) {
            return R::fail("the modifier <" + std::string(name) +
                           "> is not one the agent's keyboard has");
        }
        addModifier(keys, *modifier);
    }
    if (text.empty()) {
        return R::fail("modifiers without a key");
    }
    if (text == "Above_Tab") {
        // The window manager's name for the key above Tab, whatever it types.
        keys.key = *virtualKeyCode(KEY_GRAVE);
        return keys;
    }
    return withKey(std::move(keys), keysymNamed(std::string(text)), text, layout);
}

R parseQt(std::string_view text, const KeyboardLayout& layout) {
    // A sequence of several chords ("Meta+A, Meta+B") cannot be posted as one.
    if (text.find(", ") != std::string_view::npos) {
        return R::fail("a sequence of several shortcuts");
    }
    std::string_view key;
    std::string_view modifiers;
    if (text.size() >= 2 && text.substr(text.size() - 2) == "++") {
        key = "+";
        modifiers = text.substr(0, text.size() - 2);
    } else if (text == "+") {
        key = text;
    } else {
        const std::size_t plus = text.rfind('+');
        key = plus == std::string_view::npos ? text : text.substr(plus + 1);
        modifiers = plus == std::string_view::npos ? std::string_view() : text.substr(0, plus);
    }
    if (key.empty()) {
        return R::fail("modifiers without a key");
    }
    KeyCombination keys;
    while (!modifiers.empty()) {
        const std::size_t plus = modifiers.find('+');
        const std::string_view name = modifiers.substr(0, plus);
        const auto modifier = modifierNamed(name, sQtModifiers);
        if (!modifier) {
            return R::fail("the modifier \"" + std::string(name) +
                           "\" is not one the agent's keyboard has");
        }
        addModifier(keys, *modifier);
        if (plus == std::string_view::npos) {
            break;
        }
        modifiers.remove_prefix(plus + 1);
    }
    return withKey(std::move(keys), qtKeysym(key), key, layout);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

sc::Result<KeyCombination> Accelerator::parse(std::string_view text, Syntax syntax,
                                              const KeyboardLayout& layout) {
    const std::string_view shortcut = trimmed(text);
    R keys = syntax == Syntax::Gtk ? parseGtk(shortcut, layout) : parseQt(shortcut, layout);
    if (!keys) {
        return R::fail("\"" + std::string(text) + "\": " + keys.message());
    }
    return keys;
}

bool Accelerator::isUnbound(std::string_view text) {
    const std::string_view shortcut = trimmed(text);
    return shortcut.empty() || sameName(shortcut, "disabled") || sameName(shortcut, "none");
}
