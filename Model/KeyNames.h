// SPDX-License-Identifier: MIT
// KeyNames: the names the suite gives the keys of a virtual key code, as the
// advanced-function editor shows them and the command-line tool prints and
// reads them. The keys that type no printable character have fixed names
// ("Ret", "Tab", "F12", "Shift"...); every other key is named by the text it
// types without modifiers in a keyboard layout (libxkbcommon), and a code no
// key has by its number ("0x7f").
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

class KeyboardLayout;

class KeyNames {
public:
    // The key's name: its fixed name, else its text in layout (when given),
    // else its code in hexadecimal.
    static QString keyName(std::uint16_t code, const KeyboardLayout* layout);
    // The fixed name of the key, or an empty text.
    static QString fixedName(std::uint16_t code);
    // The code of a fixed name, ignoring case; the left-hand key where two
    // keys share a name ("Shift" is the left Shift key).
    static std::optional<std::uint16_t> codeForFixedName(QStringView name);
};
