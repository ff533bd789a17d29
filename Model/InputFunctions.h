// SPDX-License-Identifier: MIT
// InputFunctions: what each of the mouse's seven inputs may do, and the words
// that name a function, without any widget. The assignment menus, the
// advanced-function editor and the command-line tool all follow these rules:
// which map types the button menu (inputs 1-5) and the wheel menu (wheel up,
// wheel down) offer, that a wheel input's macro cannot carry on-the-fly
// sensitivity, the command codes with the text keys that name them, and the
// text key that labels each map type.
#pragma once

#include "Model/ButtonMapping.h"
#include "Shared/CommandCodes.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

class InputFunctions {
public:
    // A command code (a type-3 payload at or above 0x1000) and its text key.
    using Command = CommandName;

    // Whether the input is one of the two wheel inputs.
    static bool isWheel(int inputIndex);
    // Whether the input's menu offers the map type. Key, macro and (on a
    // button) macro with on-the-fly sensitivity come from the advanced
    // function entry both menus offer.
    static bool allowsMapType(int inputIndex, int mapType);
    // Every command the editor's three command menus offer, in menu order
    // (Shared/CommandCodes' table).
    static std::span<const Command> commands();
    // The command with this code, or nothing.
    static std::optional<Command> commandForCode(int code);
    // The text key that labels a map type; nullptr for a key assignment (the
    // label shows the key or the command) and for a type the suite lacks.
    static const char* labelKey(int mapType);
    // The input's function in the window's words: the map type's label, the
    // command's name, or the key's name in angle brackets ("<F12>"), keyName
    // naming a virtual key code.
    static QString nameOf(const ButtonMapping& mapping,
                          const std::function<QString(int keyCode)>& keyName);
};
