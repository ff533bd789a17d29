// SPDX-License-Identifier: MIT
// VirtualKeyCodes: the suite's virtual key codes (the codes stored in action
// strings and recorded by the key window) and Linux KEY_* codes, in both
// directions: the agent's uinput keyboard plays a virtual code as its Linux
// key, the application's key capture turns the Linux key of a key event (its
// native scan code less 8, under X11 and Wayland alike) into the virtual code
// it records. One table; a code without a Linux key (Fn, and every code the
// table does not list) translates to 0 (KEY_RESERVED), a Linux key without a
// virtual code to nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct VirtualKeyMapping {
    std::uint8_t virtualKey;
    std::uint16_t linuxKey;
};

// Every virtual key code that has a Linux key, in ascending virtual key order.
std::span<const VirtualKeyMapping> virtualKeyMappings();

// The Linux KEY_* code of a virtual key code; 0 when the key has none.
std::uint16_t linuxKeyCode(std::uint8_t virtualKeyCode);

// The virtual key code of a Linux KEY_* code; nothing when the table has none.
std::optional<std::uint8_t> virtualKeyCode(std::uint16_t linuxKeyCode);

// The Linux KEY_* code of a key event's native scan code (an X11 or Wayland
// keycode, the Linux code + 8); 0 when the scan code cannot be one.
std::uint16_t linuxKeyFromScanCode(std::uint32_t nativeScanCode);
