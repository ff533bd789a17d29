// SPDX-License-Identifier: MIT
// MenuCatalogue: the tables the assignment menus are built from. The button
// menu (inputs 1-5) and the wheel menu (wheel up, wheel down) offer map
// types; the advanced-function drawer's three command menus offer the
// commands of Shared/CommandCodes, in its table's order, and its special-key
// menu the keys the key-capture window records. Each entry names its text
// (a text key, or a literal text), the text field of the menu view that
// shows it, its tag (map type or special-key index), the controller's action
// it sends and, for a command, its code. MenuController builds the menus'
// items from these tables; the main window's layout makes the text fields
// they name.
#pragma once

#include "AScMenuItem.h"
#include "Shared/CommandCodes.h"

#include <QString>

#include <map>
#include <vector>

class MenuCatalogue {
public:
    struct Entry {
        const char* key;
        bool literal;
        const char* field;
        int tag;
        AScMenuItem::Action action;
        int code;
    };
    // A command code and the text key that names it.
    using Command = CommandName;

    static const std::vector<Entry>& buttonMenu();
    static const std::vector<Entry>& wheelMenu();
    static const std::vector<Entry>& basicCommands();
    static const std::vector<Entry>& additionalCommands();
    static const std::vector<Entry>& mediaFunctions();
    static const std::vector<Entry>& specialKeys();

    // The 37 command codes of the three command menus and their text keys.
    static const std::vector<Command>& commands();
    // The command dictionary: each code mapped to its localized text.
    static std::map<int, QString> commandMapping();
    // The names of the entry text fields the menu view of the main window
    // (drawer false) or of the drawer (true) must hold, each once.
    static std::vector<QString> menuFieldNames(bool drawer);
};
