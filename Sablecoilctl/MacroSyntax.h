// SPDX-License-Identifier: MIT
// MacroSyntax: the command-line tool's readable form of keys and macros, and
// the action strings the advanced-function editor records for them (fields
// joined by commas: a key press is the virtual key code + 0x200, a release
// + 0x100, a pause is 2048 followed by the milliseconds).
//
// A key is named as the editor names the keys without a printable character
// ("F12", "Tab", "Esc", "Ret", "Shift", "Ctrl", "Opt", "Cmd"...), with "Alt",
// "Super", "Control" and "Enter" as other names, or by its Linux key name
// without "KEY_" ("A", "1", "SPACE", "MINUS", "LEFTCTRL"); case does not
// matter. A macro is a list of steps separated by blanks:
//   A             press and release A
//   Shift+A       press Shift, press and release A, release Shift
//   down:A up:A   press A / release A alone
//   100ms         a pause of 100 ms (1 to 99999)
// and holds at most 32 fields, as the editor's does.
#pragma once

#include "Platform/value/Result.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>

class MacroSyntax {
public:
    // The virtual key code of a key name, or nothing.
    static std::optional<std::uint8_t> keyCode(QStringView name);
    // The name keyCode reads back for a virtual key code.
    static QString keyName(std::uint8_t code);
    // The action string of one key (a single-key assignment).
    static sc::Result<std::string> parseKey(const QString& name);
    // The action string of a macro.
    static sc::Result<std::string> parseMacro(const QString& text);
    // The readable form of a macro's action string; fields that are no key,
    // release or pause are kept as "#N".
    static QString formatMacro(const std::string& actionString);
};
