// SPDX-License-Identifier: MIT
// MenuCatalogue: the tables the assignment menus are built from (see the header).
#include "MenuCatalogue.h"

#include "MenuController.h"
#include "Model/MapType.h"
#include "Shared/CommandCodes.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

namespace {

using E = AScMenuItem::Action;
// Entries that stand for no command carry code 0 in their last field.
constexpr int sNoCode = 0;

// A command menu's entry: its command and its text field. Its text is the
// command's name (Shared/CommandCodes); its item keeps the unset tag.
struct CommandEntry {
    // The command code, stored as the entry's code and used to look up its text key.
    int code;
    // The object name of the window's text field that shows this entry.
    const char* field;
};

// Every entry of one command menu shares the same action; the entry's text key comes from the
// code, so a command's name is defined in one place.
std::vector<MenuCatalogue::Entry> commandTable(std::initializer_list<CommandEntry> entries,
                                               E action) {
    std::vector<MenuCatalogue::Entry> table;
    for (const CommandEntry& e : entries) {
        // Field order follows Entry: text key, false (text is a key, not literal), field name, 0,
        // the shared action, then the command code.
        table.push_back({CommandTextKey(e.code), false, e.field, 0, action, e.code});
    }
    return table;
}

} // namespace

// The button menu (inputs 0-4).
const std::vector<MenuCatalogue::Entry>& MenuCatalogue::buttonMenu() {
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid for the rest of the program.
    static const std::vector<MenuCatalogue::Entry> table = {
        {"MENU_CLICK", false, "fScMenuItem1", kMapClick, &MenuController::doMenuButtonClick,
         sNoCode},
        {"MENU_MENU", false, "fScMenuItem2", kMapMenu, &MenuController::doMenuButtonMenu, sNoCode},
        {"MENU_PASS_THR", false, "fScMenuItem3", kMapPassThrough,
         &MenuController::doMenuButtonPassThru, sNoCode},
        {"MENU_DBL_CLICK", false, "fScMenuItem4", kMapDoubleClick,
         &MenuController::doMenuButtonDblClick, sNoCode},
        {"MENU_ADV_FUNC", false, "fScMenuItem5", kMapAdvFunc, &MenuController::doMenuButtonAdvFunc,
         sNoCode},
        {"MENU_DPI_SET", false, "fScMenuItem6", kMapDpiSet, &MenuController::doMenuButtonDPISet,
         sNoCode},
        {"MENU_SWT_PROF", false, "fScMenuItem7", kMapProfileSwitch,
         &MenuController::doMenuButtonSwitchProf, sNoCode},
        {"MENU_OTF_SEN", false, "fScMenuItem8", kMapOtfs, &MenuController::doMenuButtonOTFS,
         sNoCode},
        {"MENU_BTN_OFF", false, "fScMenuItem9", kMapButtonOff, &MenuController::doMenuButtonOff,
         sNoCode},
    };
    return table;
}

// The wheel menu (inputs 5 and 6): its entries share the button menu's text
// fields where they show the same function.
const std::vector<MenuCatalogue::Entry>& MenuCatalogue::wheelMenu() {
    // Entries that reuse fScMenuItem1, 2, 4, 5 and 9 drive the same labels as the button menu;
    // only fScMenuItem10 and 11 are the wheel's own.
    static const std::vector<MenuCatalogue::Entry> table = {
        {"MENU_CLICK", false, "fScMenuItem1", kMapClick, &MenuController::doMenuButtonClick,
         sNoCode},
        {"MENU_MENU", false, "fScMenuItem2", kMapMenu, &MenuController::doMenuButtonMenu, sNoCode},
        {"MENU_DBL_CLICK", false, "fScMenuItem4", kMapDoubleClick,
         &MenuController::doMenuButtonDblClick, sNoCode},
        {"MENU_ADV_FUNC", false, "fScMenuItem5", kMapAdvFunc, &MenuController::doMenuButtonAdvFunc,
         sNoCode},
        {"MENU_SCR_UP", false, "fScMenuItem10", kMapScrollUp, &MenuController::doMenuButtonScrollUp,
         sNoCode},
        {"MENU_SCR_DWN", false, "fScMenuItem11", kMapScrollDown,
         &MenuController::doMenuButtonScrollDown, sNoCode},
        {"MENU_BTN_OFF", false, "fScMenuItem9", kMapButtonOff, &MenuController::doMenuButtonOff,
         sNoCode},
    };
    return table;
}

// The three command menus.
const std::vector<MenuCatalogue::Entry>& MenuCatalogue::basicCommands() {
    // commandTable runs once, when basicCommands is first called; later calls return the same
    // vector.
    static const std::vector<MenuCatalogue::Entry> table = commandTable(
        {
            {kCommandCut, "fScMenuItemCut"},
            {kCommandCopy, "fScMenuItemCopy"},
            {kCommandPaste, "fScMenuItemPaste"},
            {kCommandUndo, "fScMenuItemUndo"},
            {kCommandSelectAll, "fScMenuItemAll"},
            {kCommandNew, "fScMenuItemNew"},
            {kCommandSave, "fScMenuItemSave"},
            {kCommandSaveAs, "fScMenuItemSaveAs"},
            {kCommandPrint, "fScMenuItemPrint"},
            {kCommandFind, "fScMenuItemFind"},
        },
        &MenuController::doMBBasicCommands);
    return table;
}

const std::vector<MenuCatalogue::Entry>& MenuCatalogue::additionalCommands() {
    static const std::vector<MenuCatalogue::Entry> table = commandTable(
        {
            {kCommandShowAllWindows, "fScMenuItemExpose1"},
            {kCommandShowAppWindows, "fScMenuItemExpose2"},
            {kCommandShowDesktop, "fScMenuItemExpose3"},
            {kCommandDashboard, "fScMenuItemDashboard"},
            {kCommandHideWindow, "fScMenuItemHideWindow"},
            {kCommandCycleWindows, "fScMenuItemCycleWindow"},
            {kCommandCloseWindow, "fScMenuItemCloseWindow"},
            {kCommandCloseAllWindows, "fScMenuItemCloseAllWindows"},
            {kCommandMinimizeWindow, "fScMenuItemMinimizeWindow"},
            {kCommandZoomIn, "fScMenuItemZoomIn"},
            {kCommandZoomOut, "fScMenuItemZoomOut"},
            {kCommandSearch, "fScMenuItemOpenSpotlight"},
            {kCommandAppHelp, "fScMenuItemAppHelp"},
            {kCommandFullScreenshot, "fScMenuItemScreenshot"},
            {kCommandInvertColours, "fScMenuItemDisplayInvert"},
        },
        &MenuController::doMBAdditionalCommands);
    return table;
}

const std::vector<MenuCatalogue::Entry>& MenuCatalogue::mediaFunctions() {
    static const std::vector<MenuCatalogue::Entry> table = commandTable(
        {
            {kCommandPlayPause, "fScMenuItemPlay"},
            {kCommandStop, "fScMenuItemStop"},
            {kCommandPrevTrack, "fScMenuItemPrevTrk"},
            {kCommandNextTrack, "fScMenuItemNextTrk"},
            {kCommandPrevChapter, "fScMenuItemPrevChapter"},
            {kCommandNextChapter, "fScMenuItemNextChapter"},
            {kCommandRepeat, "fScMenuItemRepeatToggle"},
            {kCommandShuffle, "fScMenuItemShuffle"},
            {kCommandVolumeUp, "fScMenuItemVolUp"},
            {kCommandVolumeDown, "fScMenuItemVolDn"},
            {kCommandMute, "fScMenuItemMute"},
            {kCommandEject, "fScMenuItemEject"},
        },
        &MenuController::doMBMediaFunctions);
    return table;
}

// The special keys: F1 to F19 as they stand, then six keys by text key; the
// tag is the special-key index handed to the key-capture window.
const std::vector<MenuCatalogue::Entry>& MenuCatalogue::specialKeys() {
    // The table is built by a lambda that runs once, on first use.
    static const std::vector<MenuCatalogue::Entry> table = [] {
        // The names are static so the c_str() pointers stored in the entries stay valid after the
        // lambda returns; a local array would leave them dangling.
        static const std::array<std::string, 19> fNames = [] {
            std::array<std::string, 19> names;
            // Index i gives "F" followed by i + 1, so index 0 is "F1" and index 18 is "F19".
            for (int i = 0; i < 19; ++i) {
                names[static_cast<std::size_t>(i)] = "F" + std::to_string(i + 1);
            }
            return names;
        }();
        static const std::array<std::string, 19> fFields = [] {
            std::array<std::string, 19> names;
            for (int i = 0; i < 19; ++i) {
                names[static_cast<std::size_t>(i)] = "fScMenuItemF" + std::to_string(i + 1);
            }
            return names;
        }();
        constexpr E s = &MenuController::doSpecialKeys;
        std::vector<MenuCatalogue::Entry> t;
        // Each F key's tag is its index, so F1 gets tag 0 and F19 gets tag 18; true marks its text
        // as shown literally.
        for (int i = 0; i < 19; ++i) {
            const auto n = static_cast<std::size_t>(i);
            t.push_back({fNames[n].c_str(), true, fFields[n].c_str(), i, s, sNoCode});
        }
        // The six named keys continue the tags from 19 to 24, so the tag remains the special-key
        // index across all 25 entries.
        t.push_back({"KEYS_TAB", false, "fScMenuItemTab", 19, s, sNoCode});
        t.push_back({"KEYS_ESC", false, "fScMenuItemEsc", 20, s, sNoCode});
        t.push_back({"KEYS_SHIFT", false, "fScMenuItemShift", 21, s, sNoCode});
        t.push_back({"KEYS_CTRL", false, "fScMenuItemCtrl", 22, s, sNoCode});
        t.push_back({"KEYS_OPT", false, "fScMenuItemOpt", 23, s, sNoCode});
        t.push_back({"KEYS_CMD", false, "fScMenuItemCmd", 24, s, sNoCode});
        return t;
    }();
    return table;
}

// ---- Command dictionary ---------------------------------------------------------------

const std::vector<MenuCatalogue::Command>& MenuCatalogue::commands() {
    // Built once, in table order: 10 basic, 15 additional and 12 media commands, giving 37 code
    // and text-key pairs.
    static const std::vector<Command> list = [] {
        std::vector<Command> all;
        for (const auto* table :
             {&MenuCatalogue::basicCommands(), &MenuCatalogue::additionalCommands(),
              &MenuCatalogue::mediaFunctions()}) {
            for (const Entry& e : *table) {
                // e.key is the pointer from CommandTextKey, so the list holds keys, not translated
                // text.
                all.push_back({e.code, e.key});
            }
        }
        return all;
    }();
    return list;
}

// The map is built anew on each call; emplace keeps the first text if two commands share a code,
// and qtTrId returns the key itself when no translation is installed.
std::map<int, QString> MenuCatalogue::commandMapping() {
    std::map<int, QString> mapping;
    for (const Command& c : commands()) {
        mapping.emplace(c.code, qtTrId(c.key));
    }
    return mapping;
}

// A field shared by several menus is listed once, at its first appearance. For example, the button
// menu gives 9 names and the wheel adds only fScMenuItem10 and 11, for 11 in all.
std::vector<QString> MenuCatalogue::menuFieldNames(bool drawer) {
    std::vector<QString> names;
    const auto add = [&names](const std::vector<Entry>& table) {
        for (const Entry& e : table) {
            // The field names in the tables are plain ASCII literals, so a Latin-1 conversion
            // reproduces them exactly.
            const QString name = QString::fromLatin1(e.field);
            // Removing duplicates with a linear search is quadratic, which stays cheap for tables
            // of a few dozen entries.
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    };
    // The drawer's view holds the three command menus and the special keys; the other view holds
    // the button and wheel menus.
    if (drawer) {
        add(MenuCatalogue::basicCommands());
        add(MenuCatalogue::additionalCommands());
        add(MenuCatalogue::mediaFunctions());
        add(MenuCatalogue::specialKeys());
    } else {
        add(MenuCatalogue::buttonMenu());
        add(MenuCatalogue::wheelMenu());
    }
    return names;
}
