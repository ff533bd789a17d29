// SPDX-License-Identifier: MIT
// KeyboardLayout: what the keys of a keyboard layout type, by libxkbcommon.
// The key window names every key outside its own name table by the text the
// key types without modifiers in the current layout, as UTF-8 (a layout may
// type any character, not just ASCII).
//
// Where the layout comes from: on X11 the server's keymap of the core keyboard
// (libxkbcommon-x11); everywhere else a keymap compiled from XKB names, where
// empty names take the XKB_DEFAULT_RULES/MODEL/LAYOUT/VARIANT/OPTIONS
// environment variables and then libxkbcommon's own defaults (a US layout).
#pragma once

#include "Platform/value/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;

class KeyboardLayout {
public:
    // The layout named by XKB layout and variant names ("de", "ru", "us" with
    // "dvorak"); empty names take the environment and the defaults.
    static sc::Result<std::unique_ptr<KeyboardLayout>> fromNames(const std::string& layout,
                                                                 const std::string& variant = {});
    // The X server's current keymap of its core keyboard.
    static sc::Result<std::unique_ptr<KeyboardLayout>> fromX11(xcb_connection_t* connection);

    ~KeyboardLayout();
    KeyboardLayout(const KeyboardLayout&) = delete;
    KeyboardLayout& operator=(const KeyboardLayout&) = delete;

    // The name of the layout's first group, as the keymap gives it ("German").
    std::string layoutName() const;

    // What the Linux key (KEY_*) types without modifiers in the first group,
    // as UTF-8; for a key that types no printable text (Insert, the keypad's
    // keys without Num Lock) the keysym's name ("Insert"); empty when the
    // layout has nothing on the key.
    std::string keyName(std::uint16_t linuxKey) const;

    // The key that types an X keysym in the first group: its Linux key
    // (KEY_*) and whether Shift is held for it (the keysym on the key's second
    // level, "plus" on a US keyboard). The lowest key code wins where several
    // keys type it (the main block before the keypad); nothing when no key
    // of the layout types it.
    struct KeyForKeysym {
        std::uint16_t linuxKey = 0;
        bool shift = false;
    };
    std::optional<KeyForKeysym> keyForKeysym(std::uint32_t keysym) const;

private:
    struct Keymap;
    explicit KeyboardLayout(std::unique_ptr<Keymap> keymap);

    std::unique_ptr<Keymap> fKeymap;
};
