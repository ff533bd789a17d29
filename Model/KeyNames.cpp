// SPDX-License-Identifier: MIT
// KeyNames: the keys' names (see the header).
#include "Model/KeyNames.h"

#include "Platform/keys/KeyboardLayout.h"
#include "Platform/keys/VirtualKeyCodes.h"

#include <array>

namespace {

// The names of the keys that type no printable character.
struct KeyName {
    // The virtual key code being named; both lookups compare it as a 16-bit value.
    std::uint16_t code;
    const char* name;
};
// Both lookups scan in array order. Where two codes share a name (0x37 and 0x36 "Cmd", 0x38 and
// 0x3C "Shift"), codeForFixedName returns the one listed first.
constexpr std::array sKeyNames{
    KeyName{0x24, "Ret"},  KeyName{0x30, "Tab"},  KeyName{0x31, "Spc"},  KeyName{0x33, "Bck"},
    KeyName{0x35, "Esc"},  KeyName{0x37, "Cmd"},  KeyName{0x36, "Cmd"},  KeyName{0x38, "Shift"},
    KeyName{0x39, "CpLk"}, KeyName{0x3A, "Opt"},  KeyName{0x3B, "Ctrl"}, KeyName{0x3C, "Shift"},
    KeyName{0x3D, "Opt"},  KeyName{0x3E, "Ctrl"}, KeyName{0x40, "F17"},  KeyName{0x47, "NumLock"},
    KeyName{0x4C, "Ent"},  KeyName{0x4F, "F18"},  KeyName{0x50, "F19"},  KeyName{0x60, "F5"},
    KeyName{0x61, "F6"},   KeyName{0x62, "F7"},   KeyName{0x63, "F3"},   KeyName{0x64, "F8"},
    KeyName{0x65, "F9"},   KeyName{0x67, "F11"},  KeyName{0x69, "F13"},  KeyName{0x6A, "F16"},
    KeyName{0x6B, "F14"},  KeyName{0x6D, "F10"},  KeyName{0x6F, "F12"},  KeyName{0x71, "F15"},
    KeyName{0x73, "Home"}, KeyName{0x74, "PgUp"}, KeyName{0x75, "Del"},  KeyName{0x76, "F4"},
    KeyName{0x77, "End"},  KeyName{0x78, "F2"},   KeyName{0x79, "PgDn"}, KeyName{0x7A, "F1"},
    KeyName{0x7B, "Lft"},  KeyName{0x7C, "Rht"},  KeyName{0x7D, "Dn"},   KeyName{0x7E, "Up"},
};

} // namespace

// Linear scan that returns the first matching entry's name. With no match it returns an empty
// QString, which keyName reads as "no fixed name".
QString KeyNames::fixedName(std::uint16_t code) {
    for (const KeyName& entry : sKeyNames) {
        if (entry.code == code) {
            return QString::fromLatin1(entry.name);
        }
    }
    return {};
}

QString KeyNames::keyName(std::uint16_t code, const KeyboardLayout* layout) {
    if (QString name = fixedName(code); !name.isEmpty()) {
        return name;
    }
    // Codes above 0xFF never reach linuxKeyCode. A result of 0 means no Linux key, so the layout
    // is not consulted.
    const std::uint16_t linuxKey = code <= 0xFF ? linuxKeyCode(static_cast<std::uint8_t>(code)) : 0;
    if (linuxKey != 0 && layout != nullptr) {
        const std::string name = layout->keyName(linuxKey);
        // An empty layout name, like a null layout, falls through to the hex form: code 0x7 prints
        // "0x07" and 0x1A3 prints "0x1a3".
        if (!name.empty()) {
            return QString::fromStdString(name);
        }
    }
    // A code no key of this keyboard has: its number.
    return QStringLiteral("0x%1").arg(code, 2, 16, QLatin1Char('0'));
}

// "shift" matches "Shift" here and yields 0x38, the first of the two Shift entries.
std::optional<std::uint16_t> KeyNames::codeForFixedName(QStringView name) {
    for (const KeyName& entry : sKeyNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            return entry.code;
        }
    }
    return std::nullopt;
}
