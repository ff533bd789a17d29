// SPDX-License-Identifier: MIT
// MenuController: the assignment menus' catalogue and behaviour (see the header).
//
// Geometry is in Qt's coordinates (origin at the top left, y downwards). A
// menu drops down from its label: the menu view's top edge lies 15 above the
// label's bottom edge, the entries start just below the label. A menu that
// does not fit below its label opens upwards, its entries ending above the
// caption that names the input; one that fits neither way is pinned to the
// bottom of the label's view, keeping its height.
#include "MenuController.h"

#include "AMenuView.h"
#include "MenuItemAccessible.h"
#include "Model/APrefsController.h"
#include "Model/ButtonMapping.h"
#include "Model/InputFunctions.h"
#include "Shared/CommandCodes.h"
#include "TrackingAreas.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <array>

namespace {

// qtTrId returns the id itself when no translation holds it.
QString text(const char* key) {
    return qtTrId(key);
}

// The key of the text shown on a label with no assignment.
const char* const sNotAssigned = "MENU_NA";

// The input names a screen reader gives the eleven labels.
constexpr std::array<const char*, MenuController::kControlCount> sControlNames = {
    "Button 1",          "Button 2",        "Button 3",    "Button 4",
    "Button 5",          "Wheel up",        "Wheel down",  "Basic commands",
    "Advanced commands", "Media functions", "Special keys"};

} // namespace

// One entry of a menu table: its text (a key, or a literal text), the text
// field that shows it, its tag, its action and, for a command, its code.
struct MenuController::Entry {
    // A qtTrId key, or the text itself when literal is set.
    const char* key;
    bool literal;
    // The object name of the QLabel, inside the menu view, that shows the entry. buildMenu looks
    // it up with findChild.
    const char* field;
    // For button and wheel entries this is the map type chosen. For special keys it is the key's
    // index. Command entries leave it 0 and buildMenu does not apply it.
    int tag;
    // A member of MenuController, called with the label through send.
    AScMenuItem::Action action;
    // The command code for command entries, sNoCode for all others.
    int code;
};

namespace {

using E = AScMenuItem::Action;
constexpr int sNoCode = 0;

} // namespace

namespace {

// The button menu (inputs 0-4).
const std::vector<MenuController::Entry>& buttonTable() {
    // Built on first use and kept for the program's life. The order is the menu's order from the
    // top, because buildMenu puts position 0 on top.
    static const std::vector<MenuController::Entry> table = {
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
const std::vector<MenuController::Entry>& wheelTable() {
    // Because fields are shared, the button and wheel lists each hold an item for the same QLabel,
    // for example fScMenuItem1. The field shows whichever menu is open at the time.
    static const std::vector<MenuController::Entry> table = {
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

// A command menu's entry: its command and its text field. Its text is the
// command's name (Shared/CommandCodes); its item keeps the unset tag.
struct CommandEntry {
    int code;
    const char* field;
};

// Every command entry gets tag 0 and the menu's common action. Its key is derived from the code,
// and the code is kept so that commands() can list it.
std::vector<MenuController::Entry> commandTable(std::initializer_list<CommandEntry> entries,
                                                E action) {
    std::vector<MenuController::Entry> table;
    for (const CommandEntry& e : entries) {
        table.push_back({CommandTextKey(e.code), false, e.field, 0, action, e.code});
    }
    return table;
}

// The three command menus.
const std::vector<MenuController::Entry>& basicTable() {
    static const std::vector<MenuController::Entry> table = commandTable(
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

const std::vector<MenuController::Entry>& additionalTable() {
    static const std::vector<MenuController::Entry> table = commandTable(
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

const std::vector<MenuController::Entry>& mediaTable() {
    static const std::vector<MenuController::Entry> table = commandTable(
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
const std::vector<MenuController::Entry>& specialKeyTable() {
    // The names and field names are static so that the c_str() pointers stored in the entries stay
    // valid for the program's life; arrays local to the lambda would leave the table pointing into
    // freed strings.
    static const std::vector<MenuController::Entry> table = [] {
        static const std::array<std::string, 19> fNames = [] {
            std::array<std::string, 19> names;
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
        std::vector<MenuController::Entry> t;
        // F1 to F19 take indexes 0 to 18. The six named keys follow with 19 to 24.
        for (int i = 0; i < 19; ++i) {
            const auto n = static_cast<std::size_t>(i);
            t.push_back({fNames[n].c_str(), true, fFields[n].c_str(), i, s, sNoCode});
        }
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

} // namespace

// ---- Command dictionary ---------------------------------------------------------------

const std::vector<MenuController::Command>& MenuController::commands() {
    // The basic, additional and media commands, in that order. The special keys are not commands
    // and carry no code.
    static const std::vector<Command> list = [] {
        std::vector<Command> all;
        for (const auto* table : {&basicTable(), &additionalTable(), &mediaTable()}) {
            for (const Entry& e : *table) {
                all.push_back({e.code, e.key});
            }
        }
        return all;
    }();
    return list;
}

std::map<int, QString> MenuController::commandMapping() {
    std::map<int, QString> mapping;
    for (const Command& c : commands()) {
        // emplace keeps the first text when two entries share a code.
        mapping.emplace(c.code, text(c.key));
    }
    return mapping;
}

// Wheel entries share fields with button entries, so each name is added only once, in the order
// first met. For example, false gives fScMenuItem1 to 9, then 10 and 11.
std::vector<QString> MenuController::menuFieldNames(bool drawer) {
    std::vector<QString> names;
    const auto add = [&names](const std::vector<Entry>& table) {
        for (const Entry& e : table) {
            const QString name = QString::fromLatin1(e.field);
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    };
    if (drawer) {
        add(basicTable());
        add(additionalTable());
        add(mediaTable());
        add(specialKeyTable());
    } else {
        add(buttonTable());
        add(wheelTable());
    }
    return names;
}

// ---- Life ----------------------------------------------------------------------------

MenuController::MenuController(const Fields& fields, APrefsController* prefs, QObject* parent)
    : QObject(parent), prefsController(prefs), fFields(fields), fMenuViewGuard(fields.fMenuView),
      fDrawerMenuViewGuard(fields.fDrawerMenuView), fContentViewGuard(fields.contentView) {
    MenuItemAccessible::install();
}

MenuController::~MenuController() {
    // Removes the tracking areas that name this controller before the items go, while the guarded
    // views are still reachable.
    releaseCatalogue();
}

// fItems owns every item; the lists hold raw pointers into it. Those pointers die with
// fItems.clear() in releaseCatalogue.
AScMenuItem* MenuController::newItem() {
    fItems.push_back(std::make_unique<AScMenuItem>());
    return fItems.back().get();
}

void MenuController::releaseCatalogue() {
    // Close an open menu and remove every area of ours, so that no area of an
    // old item is left behind to answer the pointer. The window may already be
    // gone when the controller goes: only the views still there are touched.
    for (const QPointer<QWidget>& view :
         {fMenuViewGuard, fDrawerMenuViewGuard, fContentViewGuard, fDrawerControlViewGuard}) {
        if (view != nullptr) {
            if (auto* areas = view->findChild<TrackingAreas*>(QStringLiteral("TrackingAreas"),
                                                              Qt::FindDirectChildrenOnly)) {
                areas->removeAllFor(this);
            }
        }
    }
    // Entries are hidden only when the open menu's view is one of the guarded menu views that
    // still exists.
    if (fControllingMenu != nullptr) {
        const QWidget* open = fControllingMenu->menuView();
        if (open != nullptr && (open == fMenuViewGuard || open == fDrawerMenuViewGuard)) {
            for (AScMenuItem* item : fCurrentArray) {
                item->setHidden(true);
            }
        }
    }
    // Captions hidden by an open menu are shown again. Deleted ones are skipped through their
    // QPointer.
    for (const QPointer<QLabel>& caption : fCoveredCaptions) {
        if (caption != nullptr) {
            caption->show();
        }
    }
    fCoveredCaptions.clear();
    // The lists are emptied before fItems is cleared, so that no list is left pointing at a
    // deleted item.
    for (AScMenuItemList* list : {&fControlArray, &fMBItemsArray, &fASItemsArray, &fBCItemsArray,
                                  &fACItemsArray, &fMFItemsArray, &fSKItemsArray, &fCurrentArray}) {
        list->clear();
    }
    fControllingMenu = nullptr;
    fDrawMenuBounds = false;
    fItems.clear();
}

// ---- Catalogue -----------------------------------------------------------------------

void MenuController::buildMenu(AScMenuItemList& list, const std::vector<Entry>& table,
                               AMenuView* view, int width, bool setTags) {
    // Each table entry gets a new item, even when its field is shared with another menu. When no
    // field is found, the item has a null field and its text and visibility calls do nothing. For
    // example, the third entry (pos 2) is framed at y = 2 * kEntryHeight.
    const int count = static_cast<int>(table.size());
    for (int pos = 0; pos < count; ++pos) {
        const Entry& e = table[static_cast<std::size_t>(pos)];
        QLabel* field =
            view != nullptr ? view->findChild<QLabel*>(QString::fromLatin1(e.field)) : nullptr;
        AScMenuItem* item = newItem();
        if (field != nullptr) {
            MenuItemAccessible::markField(field, this, false);
        }
        // setMenuController resets the item, including its frame (taken from the field's geometry)
        // and its tag. That is why the frame and the tag are set after it.
        item->setMenuController(this, view, field);
        // Position 0 is the top entry.
        item->setFrame(QRectF(0, kEntryHeight * pos, width, kEntryHeight));
        // Through the item, at its width, so that only a name too long for it
        // gets a smaller font (rather than being cut).
        item->setTextName(e.literal ? QString::fromLatin1(e.key) : text(e.key));
        item->setAction(e.action);
        // Command menus pass false, so their items keep the unset tag that setMenuController
        // gives.
        if (setTags) {
            item->setTag(e.tag);
        }
        // Entries stay hidden until showMenu lays them out.
        if (field != nullptr) {
            field->setHidden(true);
        }
        list.push_back(item);
    }
}

void MenuController::setupMenus() {
    // A rebuild releases the previous items and their tracking areas; the
    // input being edited is carried over to its new label.
    const int editedTag = fLastButtonMenu != nullptr ? fLastButtonMenu->tag() : -1;
    fLastButtonMenu = nullptr;
    releaseCatalogue();

    fMenuBackGround = QColor::fromRgbF(0.0F, 0.47265625F, 0.05859375F, 1.0F);
    fMenuHighLight = QColor::fromRgbF(0.00390625F, 0.27734375F, 0.03515625F, 1.0F);
    AMenuView* menuView = fFields.fMenuView;
    AMenuView* drawerView = fFields.fDrawerMenuView;
    if (menuView != nullptr) {
        menuView->setMenuController(this);
    }
    if (drawerView != nullptr) {
        drawerView->setMenuController(this);
    }

    // The button and wheel menus live in the main menu view. The command and special-key menus
    // live in the drawer's menu view.
    buildMenu(fMBItemsArray, buttonTable(), menuView, kInputMenuWidth, true);
    buildMenu(fASItemsArray, wheelTable(), menuView, kInputMenuWidth, true);
    // The drawer's labels are matched in the drawer view's parent, which is kept guarded so that
    // releaseCatalogue can reach it.
    fDrawerControlView = drawerView != nullptr ? drawerView->parentWidget() : nullptr;
    fDrawerControlViewGuard = fDrawerControlView;
    buildMenu(fBCItemsArray, basicTable(), drawerView, kDrawerMenuWidth, false);
    buildMenu(fACItemsArray, additionalTable(), drawerView, kDrawerMenuWidth, false);
    buildMenu(fMFItemsArray, mediaTable(), drawerView, kDrawerMenuWidth, false);
    buildMenu(fSKItemsArray, specialKeyTable(), drawerView, kDrawerMenuWidth, true);

    // The index is the tag: 0 to 4 are buttons, 5 and 6 the wheel, then the three command
    // selectors and the special-key selector. This is the same order as sControlNames and menus.
    const std::array<QLabel*, kControlCount> labels = {
        fFields.fB1Text,  fFields.fB2Text,  fFields.fB3Text, fFields.fB4Text,
        fFields.fB5Text,  fFields.fW1Text,  fFields.fW2Text, fFields.fAF1Text,
        fFields.fAF2Text, fFields.fAF3Text, fFields.fSKText};
    const std::array<const AScMenuItemList*, kControlCount> menus = {
        &fMBItemsArray, &fMBItemsArray, &fMBItemsArray, &fMBItemsArray,
        &fMBItemsArray, &fASItemsArray, &fASItemsArray, &fBCItemsArray,
        &fACItemsArray, &fMFItemsArray, &fSKItemsArray};
    for (int tag = 0; tag < kControlCount; ++tag) {
        QLabel* label = labels[static_cast<std::size_t>(tag)];
        AScMenuItem* item = newItem();
        // Input labels show their mapping's name and take its map type; an input without a mapping
        // is taken as a click.
        if (tag < kFirstSelector) {
            item->setMenuController(this, menuView, label);
            item->setTextName(nameFromMapping(tag));
            item->setItems(menus[static_cast<std::size_t>(tag)], fFields.contentView);
            const ButtonMapping* mapping =
                prefsController != nullptr ? prefsController->mappingForButton(tag) : nullptr;
            item->setMapTypeOfSelectedItem(mapping != nullptr ? mapping->mapType() : kMapClick);
        } else {
            item->setMenuController(this, drawerView, label);
            // Command selectors start with the unassigned text and disabled. Only the special-key
            // selector is enabled, and it keeps its field's own text.
            if (tag != kSpecialKeySelector) {
                item->setTextName(text(sNotAssigned));
            }
            item->setItems(menus[static_cast<std::size_t>(tag)], fDrawerControlView);
            item->setEnabled(tag == kSpecialKeySelector);
            item->setMapTypeOfSelectedItem(kMapNA);
        }
        // Set after setMenuController, which resets the tag.
        item->setTag(tag);
        if (label != nullptr) {
            // Reached with Tab; the keys that open its menu come through the filter.
            label->setFocusPolicy(Qt::TabFocus);
            label->installEventFilter(this);
            MenuItemAccessible::markField(label, this, true);
            label->setAccessibleName(
                QString::fromLatin1(sControlNames[static_cast<std::size_t>(tag)]));
            item->highlight(fMenuBackGround);
        }
        fControlArray.push_back(item);
    }
    for (const auto& list : {&fMBItemsArray, &fASItemsArray, &fBCItemsArray, &fACItemsArray,
                             &fMFItemsArray, &fSKItemsArray}) {
        for (AScMenuItem* entry : *list) {
            entry->highlight(fMenuBackGround);
        }
    }
    // The bound check drops a saved tag of -1 (none).
    if (editedTag >= 0 && editedTag < kControlCount) {
        fLastButtonMenu = fControlArray[static_cast<std::size_t>(editedTag)];
    }

    fControllingMenu = nullptr;
    // With no menu open, the current list is the labels themselves: pointer and keyboard handling
    // then hit labels.
    fCurrentArray = fControlArray;
    fMousePassThrough = true;
    fDrawMenuBounds = false;
    // Registers the labels' tracking areas and puts the menu views at rest.
    setupButtons();
}

QString MenuController::nameFromMapping(int mapIndex) const {
    const ButtonMapping* mapping =
        prefsController != nullptr ? prefsController->mappingForButton(mapIndex) : nullptr;
    // No mapping at all shows the unassigned text.
    if (mapping == nullptr) {
        return text(sNotAssigned);
    }
    const int type = mapping->mapType();
    // A key mapping is named by the name hook first. When that gives nothing, the key-code hook is
    // used, and with neither hook the name is an empty string.
    if (type == kMapKey) {
        const QString aux = QString::fromStdString(mapping->auxData());
        if (fHooks.getNameFromAuxData) {
            if (std::optional<QString> name = fHooks.getNameFromAuxData(aux)) {
                return *name;
            }
        }
        return fHooks.getKeyCodeFromAuxData ? fHooks.getKeyCodeFromAuxData(aux) : QString();
    }
    const char* key = InputFunctions::labelKey(type);
    // A type this application does not know: the input is shown unassigned.
    return text(key != nullptr ? key : sNotAssigned);
}

void MenuController::setupButtonMenuTypes() {
    // Only the inputs, not the drawer selectors. The size bound makes this a no-op before
    // setupMenus has run.
    for (int i = 0; i < kInputCount && i < static_cast<int>(fControlArray.size()); ++i) {
        AScMenuItem* item = fControlArray[static_cast<std::size_t>(i)];
        const ButtonMapping* mapping =
            prefsController != nullptr ? prefsController->mappingForButton(i) : nullptr;
        item->setMapTypeOfSelectedItem(mapping != nullptr ? mapping->mapType() : kMapClick);
        item->setTextName(nameFromMapping(i));
    }
}

// ---- Pointer and tracking areas ---------------------------------------------------------

bool MenuController::mouseDownHandled(const QPointF& /*point*/, AMenuView* /*view*/) {
    // Presses are never taken: choosing and opening happen on release.
    return false;
}

// Only enabled items shown in the view the release came from are tested, and the first hit wins. A
// hit on an entry of the open menu chooses it. A hit on a label opens its menu. A miss while a
// menu is open closes it. The open label is not in the entry list, so a release on it counts as a
// miss. The answer is false in every case.
bool MenuController::mouseUpHandled(const QPointF& point, AMenuView* view) {
    AScMenuItem* hit = nullptr;
    for (AScMenuItem* item : fCurrentArray) {
        if (!item->enabled() || item->menuView() != view) {
            continue;
        }
        QPointF p = point;
        // Only labels need mapping: their frames are in their own control view, while entries are
        // framed in the menu view the point comes from.
        if (fControllingMenu == nullptr && item->controlView() != nullptr && view != nullptr) {
            // Labels are matched in the view that holds them.
            p = item->controlView()->mapFromGlobal(view->mapToGlobal(point));
        }
        if (item->matchLocation(p)) {
            hit = item;
            break;
        }
    }
    if (hit != nullptr) {
        hit->highlight(fMenuBackGround);
        if (fControllingMenu != nullptr) {
            hideMenu(hit);
            setupButtons();
            fMousePassThrough = true;
        } else {
            // The label areas go first, so that labels lying under the opening menu do not answer
            // the pointer.
            releaseButtons();
            showMenu(hit);
        }
    } else if (fControllingMenu != nullptr) {
        closeWithoutChoice();
        fMousePassThrough = true;
    }
    return false;
}

void MenuController::closeWithoutChoice() {
    for (AScMenuItem* item : fCurrentArray) {
        item->highlight(fMenuBackGround);
    }
    // hideMenu restores the labels. setupButtons then registers their areas again, which hideMenu
    // does not.
    hideMenu(nullptr);
    setupButtons();
}

// Answers whether a menu was open and has been closed.
bool MenuController::closeOpenMenu() {
    if (fControllingMenu == nullptr) {
        return false;
    }
    closeWithoutChoice();
    fMousePassThrough = true;
    return true;
}

// ---- The keyboard -----------------------------------------------------------------------

AScMenuItem* MenuController::keyboardEntry() const {
    // -1 is the state right after opening: no entry is under the keyboard yet.
    if (fControllingMenu == nullptr || fKeyboardIndex < 0 ||
        fKeyboardIndex >= static_cast<int>(fCurrentArray.size())) {
        return nullptr;
    }
    return fCurrentArray[static_cast<std::size_t>(fKeyboardIndex)];
}

// The old entry is dimmed before the index changes. An out-of-range index leaves no entry
// highlighted.
void MenuController::setKeyboardIndex(int index) {
    if (AScMenuItem* old = keyboardEntry()) {
        old->highlight(fMenuBackGround);
    }
    fKeyboardIndex = index;
    if (AScMenuItem* now = keyboardEntry()) {
        now->highlight(fMenuHighLight);
    }
}

bool MenuController::eventFilter(QObject* watched, QEvent* event) {
    // Installed on the labels, it acts only while no menu is open. Keys inside an open menu go
    // through handleMenuKey.
    if (event->type() != QEvent::KeyPress || fControllingMenu != nullptr) {
        return QObject::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter &&
        key != Qt::Key_Down) {
        return QObject::eventFilter(watched, event);
    }
    auto* field = qobject_cast<QLabel*>(watched);
    // Opening can fail, for example on a hidden label. The key then passes on untouched.
    if (field == nullptr || !pressTextField(field) || fControllingMenu == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    // The input's own function, else the first entry, is under the keyboard.
    int index = 0;
    for (int i = 0; i < static_cast<int>(fCurrentArray.size()); ++i) {
        if (isCurrentChoice(fControllingMenu, fCurrentArray[static_cast<std::size_t>(i)])) {
            index = i;
            break;
        }
    }
    setKeyboardIndex(index);
    // The key is consumed, so that the label does nothing else with it.
    return true;
}

bool MenuController::handleMenuKey(int key) {
    if (fControllingMenu == nullptr) {
        return false;
    }
    // Taken before any close, which clears fControllingMenu; focus is given back to this label at
    // the end.
    QLabel* label = fControllingMenu->textField();
    const int count = static_cast<int>(fCurrentArray.size());
    switch (key) {
    case Qt::Key_Escape:
        closeOpenMenu();
        break;
    case Qt::Key_Down:
        // From no entry, Down starts at the top. Otherwise it stops at the last entry: with 9
        // entries, Down at index 8 stays at 8.
        setKeyboardIndex(fKeyboardIndex < 0 ? 0 : std::min(fKeyboardIndex + 1, count - 1));
        return true;
    case Qt::Key_Up:
        // From no entry, Up starts at the bottom and stops at 0.
        setKeyboardIndex(fKeyboardIndex < 0 ? count - 1 : std::max(fKeyboardIndex - 1, 0));
        return true;
    case Qt::Key_Home:
        setKeyboardIndex(0);
        return true;
    case Qt::Key_End:
        setKeyboardIndex(count - 1);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // pressTextField on the chosen entry's field chooses it exactly as a pointer release
        // would. With no entry under the keyboard, the menu closes without a choice.
        if (AScMenuItem* chosen = keyboardEntry()) {
            pressTextField(chosen->textField());
        } else {
            closeOpenMenu();
        }
        break;
    default:
        return false;
    }
    // Only Escape and the choosing keys reach here; navigation has already returned.
    if (label != nullptr && label->isVisible()) {
        label->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void MenuController::mouseEntered(int trackingNumber) {
    // The open menu's area reuses its label's tracking tag. Entering it only stops pass-through.
    if (fControllingMenu != nullptr && trackingNumber == fControllingMenu->trackingTag()) {
        fMousePassThrough = false;
        return;
    }
    for (AScMenuItem* item : fCurrentArray) {
        if (item->enabled() && item->matchTrackingTag(trackingNumber)) {
            item->highlight(fMenuHighLight);
            fMousePassThrough = false;
            return;
        }
    }
}

void MenuController::mouseExited(int trackingNumber) {
    // Leaving the open menu's area closes it without a choice.
    if (fControllingMenu != nullptr && trackingNumber == fControllingMenu->trackingTag()) {
        closeWithoutChoice();
        return;
    }
    for (AScMenuItem* item : fCurrentArray) {
        if (item->enabled() && item->matchTrackingTag(trackingNumber)) {
            fMousePassThrough = true;
            item->highlight(fMenuBackGround);
            return;
        }
    }
}

void MenuController::setupButtons() {
    for (AScMenuItem* item : fControlArray) {
        const QRectF f = item->frame();
        // The area lies a little lower and a little taller than the label.
        const QRect area(qRound(f.x()), qRound(f.y()) + kLabelAreaDrop - kLabelAreaGrowth,
                         qRound(f.width()), qRound(f.height()) + kLabelAreaGrowth);
        if (TrackingAreas* areas = TrackingAreas::forView(item->controlView())) {
            item->setTrackingTag(areas->addTrackingRect(area, this, false), f);
        }
        // Disabled labels keep whatever visibility they had.
        if (item->enabled()) {
            item->setHidden(false);
        }
    }
    fMousePassThrough = true;
    // Resting views draw no border.
    if (fFields.fMenuView != nullptr) {
        fFields.fMenuView->setGeometry(fFields.menuViewRest);
        fFields.fMenuView->setMenuBounds(QRect());
    }
    if (fFields.fDrawerMenuView != nullptr) {
        fFields.fDrawerMenuView->setGeometry(fFields.drawerMenuViewRest);
        fFields.fDrawerMenuView->setMenuBounds(QRect());
    }
}

// Removes the labels' areas while a menu is open. setupButtons adds them back after it closes.
void MenuController::releaseButtons() {
    for (AScMenuItem* item : fControlArray) {
        if (TrackingAreas* areas = TrackingAreas::forView(item->controlView())) {
            areas->removeTrackingRect(item->trackingTag());
        }
    }
}

void MenuController::showMenu(AScMenuItem* label) {
    if (label == nullptr || label->items() == nullptr || label->menuView() == nullptr) {
        return;
    }
    AMenuView* view = label->menuView();
    // From now on the pointer and the keyboard work on this menu's entries.
    fCurrentArray = *label->items();
    const int n = static_cast<int>(fCurrentArray.size());

    const QRectF f = label->frame();
    const int x = qRound(f.x());
    const int w = qRound(f.width());
    const int labelBottom = qRound(f.y() + f.height());
    QWidget* holder = view->parentWidget();
    const int holderHeight = holder != nullptr ? holder->height() : 0;
    // Room below the label, counted from the holder's bottom edge.
    const int labelRise = holderHeight - labelBottom;
    // Where there is no room below, the menu opens upwards and ends above the
    // caption naming the input, so that both stay in sight.
    const QLabel* ownCaption = captionOf(label->textField());
    // The upward menu must end above the higher of the label and its caption.
    const int headTop = ownCaption != nullptr
                            ? std::min(ownCaption->geometry().top(), qRound(f.y()))
                            : qRound(f.y());
    // A menu too tall for either side whose names are short (the special
    // keys) is laid out in two columns; only one that fits in no way is
    // pinned to the holder's bottom.
    int rows = n;
    // A menu is kEntryHeight * rows + 1 high and needs kMenuGap besides, either below the label
    // or, going up, above headTop.
    const auto fitsBelow = [&] { return labelRise - (kEntryHeight * rows + 1) - kMenuGap >= 0; };
    const auto upwardTop = [&] { return headTop - kMenuGap - (kEntryHeight * rows + 2); };
    // For example, 25 special keys that fit in neither direction, with names fitting half the
    // width, get rows = 13: entries 0 to 12 in column 0, entries 13 to 24 in column 1.
    if (!fitsBelow() && upwardTop() < 0 && n > 1 && namesFit(fCurrentArray, w / 2)) {
        rows = (n + 1) / 2;
    }
    const int columnWidth = rows < n ? w / 2 : w;
    const int menuHeight = kEntryHeight * rows + 1;
    const int viewHeight = menuHeight + kMenuExtraHeight;
    const bool fits = fitsBelow();
    const int boundsHeight = menuHeight + 1;
    const int upTop = upwardTop();
    const bool opensUp = !fits && upTop >= 0;
    // The view is 2 wider than the label for a border on each side; entries start at x = 1. Below
    // the label, its top is kEntryHeight above the label's bottom. Otherwise it is set against the
    // holder's bottom, and the upward case below replaces it.
    QRect viewRect(x, fits ? labelBottom - kEntryHeight : holderHeight - viewHeight, w + 2,
                   viewHeight);
    // The drawn border leaves out the view's top kLabelRoom.
    QRect bounds(0, AMenuView::kLabelRoom, w + 2, viewHeight - AMenuView::kLabelRoom);
    int entriesTop = kMenuExtraHeight;
    if (opensUp) {
        // The view reaches down to the label, so that the pointer stays in
        // the menu's area on its way from the label up to the entries.
        viewRect = QRect(x, upTop, w + 2, labelBottom - upTop);
        bounds = QRect(0, 0, w + 2, boundsHeight);
        entriesTop = 1;
    }

    view->raise();
    view->setGeometry(viewRect);
    view->setMenuBounds(bounds);
    // Other labels and captions that the open menu touches would show through
    // it or beside its edges: they hide while it is open (hideMenu shows them
    // again).
    const QRect covered = bounds.translated(viewRect.topLeft());
    for (AScMenuItem* other : fControlArray) {
        QLabel* field = other->textField();
        if (other != label && other->enabled() && field != nullptr &&
            field->parentWidget() == holder && field->geometry().intersects(covered)) {
            other->setHidden(true);
        }
    }
    if (holder != nullptr) {
        // Captions are recognised by having a buddy. Only those visible and overlapped are hidden,
        // and each is remembered so that hideMenu and releaseCatalogue can show it again.
        for (QLabel* caption : holder->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (caption != ownCaption && caption->buddy() != nullptr && caption->isVisible() &&
                caption->geometry().intersects(covered)) {
                caption->hide();
                fCoveredCaptions.emplace_back(caption);
            }
        }
    }

    TrackingAreas* areas = TrackingAreas::forView(view);
    for (int i = 0; i < n; ++i) {
        AScMenuItem* entry = fCurrentArray[static_cast<std::size_t>(i)];
        // Entry 0 on top, the last one just above the view's bottom edge. The
        // entry is laid out before its area is registered, so that the area
        // covers the entry where it is shown, on the first opening too.
        const int column = i / rows;
        const int row = i % rows;
        entry->setFrame(
            QRectF(1 + column * columnWidth, entriesTop + kEntryHeight * row,
                   column + 1 < (n + rows - 1) / rows ? columnWidth : w - column * columnWidth,
                   kEntryHeight));
        entry->setTrackingTag(areas->addTrackingRect(entry->frame().toRect(), this, false),
                              entry->frame());
        entry->setHidden(false);
        // Marks the entry that is the label's current choice.
        entry->setSelected(isCurrentChoice(label, entry));
        entry->highlight(fMenuBackGround);
    }
    // The view takes focus so that keys reach the open menu.
    view->setFocus(Qt::OtherFocusReason);

    // The menu's own area: exiting it closes the menu. Below the label it is the menu's height
    // plus kMenuAreaGrowth, taken from the view's bottom. When pinned it reaches kPinnedAreaReach
    // past the room below the label, but is never less than the menu's height, minus
    // kPinnedAreaTrim. Upwards it is the whole view, down to the label.
    const int areaHeight =
        fits ? menuHeight + kMenuAreaGrowth
             : std::max(labelRise + kPinnedAreaReach, menuHeight) - kPinnedAreaTrim;
    const QRect menuArea = opensUp ? QRect(0, 0, w, viewRect.height())
                                   : QRect(0, viewHeight - areaHeight, w, areaHeight);
    // The label's tracking tag now names the menu's area, which mouseEntered and mouseExited
    // compare with.
    label->setTrackingTag(areas->addTrackingRect(menuArea, this, true), label->frame());
    fControllingMenu = label;
    fKeyboardIndex = -1;
    // The menu view carries the input's accessible name while open.
    view->setAccessibleName(label->textField() != nullptr ? label->textField()->accessibleName()
                                                          : QString());

    fDrawMenuBounds = true;
    view->update();
}

void MenuController::hideMenu(AScMenuItem* chosen) {
    // Kept aside because fControllingMenu is cleared only at the end. The actions sent below still
    // see the open label in it.
    AScMenuItem* open = fControllingMenu;
    for (AScMenuItem* item : fCurrentArray) {
        item->setHidden(true);
        if (TrackingAreas* areas = TrackingAreas::forView(item->menuView())) {
            areas->removeTrackingRect(item->trackingTag());
        }
    }
    // Removes the menu's own area, which is registered under the label's tag.
    if (open != nullptr) {
        if (TrackingAreas* areas = TrackingAreas::forView(open->menuView())) {
            areas->removeTrackingRect(open->trackingTag());
        }
    }
    for (AScMenuItem* item : fControlArray) {
        if (item->enabled()) {
            item->setHidden(false);
        }
    }
    for (const QPointer<QLabel>& caption : fCoveredCaptions) {
        if (caption != nullptr) {
            caption->show();
        }
    }
    fCoveredCaptions.clear();
    fDrawMenuBounds = false;
    if (open != nullptr && open->menuView() != nullptr) {
        open->menuView()->update();
    }
    // Pointer and keyboard go back to the labels. The label areas are not restored here: callers
    // call setupButtons afterwards.
    fCurrentArray = fControlArray;

    if (chosen != nullptr && open != nullptr) {
        const int oldType = open->mapTypeOfSelectedItem();
        const QString oldText = open->textName();
        const AScMenuItem::Action action = chosen->action();
        // Drawer selector: the entry's tag becomes the label's map type. The action runs with the
        // label. The other command selectors fall back to unassigned, and the commandChosen hook
        // fires for command selectors but not for special keys.
        if (open->tag() >= kFirstSelector) {
            open->setMapTypeOfSelectedItem(chosen->tag());
            open->setTextName(chosen->textName());
            send(action, open);
            fActiveMenuItem = chosen->textName();
            clearOtherAdvMenus(open->tag());
            if (open->tag() < kSpecialKeySelector && fHooks.commandChosen) {
                fHooks.commandChosen();
            }
        } else {
            // Choosing advanced functions while the editor is already open saves its edits before
            // it reopens for this input.
            if (chosen->tag() == kMapAdvFunc && fHooks.advFuncDrawerOpen &&
                fHooks.advFuncDrawerOpen() && fHooks.saveAdvancedFunctions) {
                fHooks.saveAdvancedFunctions();
            }
            if (chosen->tag() == kMapAdvFunc) {
                // What an abandoned edit gives back: this input's own function,
                // whatever other menus are used while the editor is open.
                fEditRevertType = oldType;
                fEditRevertText = oldText;
            }
            // Resolution and profile switches go through their dialog and return early. The model
            // is not asked here, and the label is not redrawn by this path.
            if (chosen->tag() == kMapDpiSet || chosen->tag() == kMapProfileSwitch) {
                chooseTarget(open, chosen);
                fLastMenuMapping = oldType;
                fLastMenuItem = oldText;
                fControllingMenu = nullptr;
                return;
            }
            bool refused = false;
            const bool holdsKeys =
                oldType == kMapKey || oldType == kMapMacro || oldType == kMapMacroOtfs;
            // The stored keys or macro stay, and the model's current mapping becomes this input's
            // for the editor. Only the label text changes.
            if (holdsKeys && chosen->tag() == kMapAdvFunc) {
                // Editing a key or macro keeps it stored until the edit is saved.
                open->setTextName(chosen->textName());
                if (prefsController != nullptr) {
                    prefsController->setCurrentMapping(open->tag());
                }
            } else {
                // The type is set before asking the model and put back when it refuses; the label
                // text changes only on acceptance. A refused choice shows the warning and sends no
                // action.
                open->setMapTypeOfSelectedItem(chosen->tag());
                const bool accepted =
                    prefsController != nullptr &&
                    prefsController->doCurrentMappingChanged(open->tag(), chosen->tag());
                if (!accepted) {
                    refused = true;
                    open->setMapTypeOfSelectedItem(oldType);
                    if (fHooks.doOpenClickWarnWindow) {
                        fHooks.doOpenClickWarnWindow();
                    }
                } else {
                    open->setTextName(chosen->textName());
                }
            }
            if (!refused) {
                send(action, open);
            }
            fLastMenuMapping = oldType;
            fLastMenuItem = oldText;
        }
    }
    fControllingMenu = nullptr;
}

// Calls the member function pointer on this controller; a null action does nothing.
void MenuController::send(AScMenuItem::Action action, AScMenuItem* sender) {
    if (action != nullptr) {
        (this->*action)(sender);
    }
}

// ---- Editor and window -----------------------------------------------------------------

void MenuController::revertMenu() {
    // Restores both the label and the model's map type of the input last opened for editing, from
    // the values saved when advanced functions was chosen.
    if (fLastButtonMenu == nullptr) {
        return;
    }
    fLastButtonMenu->setMapTypeOfSelectedItem(fEditRevertType);
    fLastButtonMenu->setTextName(fEditRevertText);
    if (prefsController != nullptr) {
        if (ButtonMapping* mapping = prefsController->mappingForButton(fLastButtonMenu->tag())) {
            mapping->setMapType(fEditRevertType);
        }
    }
}

// A resolution or profile switch takes effect only when its dialog ends with
// OK (or Apply): the mapping is left alone until then, so Cancel leaves the
// input as it was. The dialog is cancelled when the profile changes under it;
// the menus have then been rebuilt and the label must not be touched.
void MenuController::chooseTarget(AScMenuItem* open, AScMenuItem* chosen) {
    const int input = open->tag();
    const int type = chosen->tag();
    if (prefsController == nullptr) {
        return;
    }
    ButtonMapping* mapping = prefsController->mappingForButton(input);
    // An invalid target shows the warning and leaves label and mapping as they were.
    if (!prefsController->isValidMapTypeForMapping(type, *mapping)) {
        if (fHooks.doOpenClickWarnWindow) {
            fHooks.doOpenClickWarnWindow();
        }
        return;
    }
    prefsController->setCurrentMapping(input);
    // Read before the action so that a profile change during the dialog can be detected.
    const int generation = prefsController->profileGeneration();
    open->setMapTypeOfSelectedItem(type);
    open->setTextName(chosen->textName());
    send(chosen->action(), open);
    if (prefsController->profileGeneration() != generation) {
        return;
    }
    // The label is resynced from the model after the dialog, so after Cancel it shows the old
    // function again and after OK the new one.
    open->setMapTypeOfSelectedItem(prefsController->mappingForButton(input)->mapType());
    open->setTextName(nameFromMapping(input));
}

AScMenuItem* MenuController::selector(int tag) const {
    // Before setupMenus, or for a tag out of range, there is no selector.
    if (tag < 0 || tag >= static_cast<int>(fControlArray.size())) {
        return nullptr;
    }
    return fControlArray[static_cast<std::size_t>(tag)];
}

void MenuController::setDrawerMenusHidden(bool hidden) {
    // Includes the special-key selector (<=). Only the command selectors are activated or
    // deactivated.
    for (int tag = kFirstSelector; tag <= kSpecialKeySelector; ++tag) {
        if (AScMenuItem* item = selector(tag)) {
            item->setHidden(hidden);
        }
    }
    setDrawerMenusActive(!hidden);
}

void MenuController::setDrawerMenusActive(bool active) {
    // Stops before the special-key selector. Deactivating a selector also resets its text to
    // unassigned.
    for (int tag = kFirstSelector; tag < kSpecialKeySelector; ++tag) {
        if (AScMenuItem* item = selector(tag)) {
            item->setEnabled(active);
            if (item->textField() != nullptr) {
                item->textField()->setEnabled(active); // and looks it
            }
            if (!active) {
                item->setTextName(text(sNotAssigned));
            }
        }
    }
}

void MenuController::setActiveMenuItemWithName(const QString& name) {
    const std::array<const AScMenuItemList*, 3> lists = {&fBCItemsArray, &fACItemsArray,
                                                         &fMFItemsArray};
    // Searches the basic, additional and media lists in order and takes the first entry with that
    // text. List k belongs to selector kFirstSelector + k, and the entry's position becomes its
    // map type. For example, a match at index 2 of the additional list gives selector
    // kFirstSelector + 1 map type 2. When no entry matches, nothing changes.
    for (std::size_t k = 0; k < lists.size(); ++k) {
        const AScMenuItemList& list = *lists[k];
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->textName() == name) {
                fActiveMenuItem = list[i]->textName();
                if (AScMenuItem* item = selector(kFirstSelector + static_cast<int>(k))) {
                    item->setMapTypeOfSelectedItem(static_cast<int>(i));
                    item->setTextName(name);
                }
                return;
            }
        }
    }
}

void MenuController::clearActiveMenuItemString() {
    fActiveMenuItem.reset();
    // Only the command selectors; the special-key selector keeps its text.
    for (int tag = kFirstSelector; tag < kSpecialKeySelector; ++tag) {
        if (AScMenuItem* item = selector(tag)) {
            item->setTextName(text(sNotAssigned));
        }
    }
}

std::optional<QString> MenuController::getActiveMenuString() const {
    // nullopt when no input has been opened for editing, or after setActiveMenuString.
    if (fLastButtonMenu == nullptr) {
        return std::nullopt;
    }
    return fLastButtonMenu->textName();
}

void MenuController::setActiveMenuString(const QString& label) {
    if (fLastButtonMenu != nullptr) {
        fLastButtonMenu->setTextName(label);
    }
    // Forgetting the label makes a second call change nothing.
    fLastButtonMenu = nullptr;
}

void MenuController::clearOtherAdvMenus(int selectorTag) {
    // Leaves the chosen selector and the special-key selector as they are.
    for (int tag = kFirstSelector; tag < kSpecialKeySelector; ++tag) {
        if (tag != selectorTag) {
            if (AScMenuItem* item = selector(tag)) {
                item->setTextName(text(sNotAssigned));
            }
        }
    }
}

ButtonMapping* MenuController::advButtonMapping() const {
    if (fLastButtonMenu == nullptr || prefsController == nullptr) {
        return nullptr;
    }
    return prefsController->mappingForButton(fLastButtonMenu->tag());
}

// ---- Actions ------------------------------------------------------------------------

void MenuController::doMenuButtonAdvFunc(AScMenuItem* sender) {
    // Called from hideMenu before fControllingMenu is cleared, so this is the input whose menu was
    // just used; revertMenu and advButtonMapping rely on it.
    fLastButtonMenu = fControllingMenu;
    // Wheel inputs open the pane without allowing the on-the-fly sensitivity function.
    const bool wheel =
        sender != nullptr && (sender->tag() == kInputWheelUp || sender->tag() == kInputWheelDown);
    if (fHooks.doOpenAdvFuncPane) {
        fHooks.doOpenAdvFuncPane(!wheel);
    }
}

void MenuController::doMenuButtonDPISet(AScMenuItem* /*sender*/) {
    if (fHooks.doOpenSettingsWindow) {
        fHooks.doOpenSettingsWindow();
    }
}

void MenuController::doMenuButtonSwitchProf(AScMenuItem* /*sender*/) {
    if (fHooks.doOpenSwitchWindow) {
        fHooks.doOpenSwitchWindow();
    }
}

void MenuController::doSpecialKeys(AScMenuItem* sender) {
    if (sender != nullptr && fHooks.setSpecialKeyIndex) {
        // hideMenu has already set the label's map type to the chosen entry's tag, which is the
        // special-key index.
        fHooks.setSpecialKeyIndex(sender->mapTypeOfSelectedItem());
    }
}

bool MenuController::namesFit(const AScMenuItemList& entries, int width) {
    for (const AScMenuItem* entry : entries) {
        const QLabel* field = entry->textField();
        if (field == nullptr) {
            return false;
        }
        constexpr int kPadding = 6; // as the items measure a name
        // Measured in the field's current font with a 6-pixel allowance. For width 50, a 45-pixel
        // name needs 51 and does not fit. An entry without a field never fits.
        if (field->fontMetrics().horizontalAdvance(field->text()) + kPadding > width) {
            return false;
        }
    }
    return true;
}

QLabel* MenuController::captionOf(const QLabel* field) {
    if (field == nullptr || field->parentWidget() == nullptr) {
        return nullptr;
    }
    // The caption is the first sibling label whose buddy is the field.
    for (QLabel* l : field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->buddy() == field) {
            return l;
        }
    }
    return nullptr;
}

// ---- Accessibility -------------------------------------------------------------------

AScMenuItem* MenuController::itemOfField(const AScMenuItemList& list, const QLabel* field) const {
    for (AScMenuItem* item : list) {
        // Disabled items are skipped, so a field shared between menus resolves only to an item in
        // the given list.
        if (item->enabled() && item->textField() == field) {
            return item;
        }
    }
    return nullptr;
}

bool MenuController::isCurrentChoice(const AScMenuItem* label, const AScMenuItem* entry) {
    // Inputs compare the entry's tag with the label's map type. Drawer menus compare texts.
    if (label->tag() < kFirstSelector) {
        return entry->tag() == label->mapTypeOfSelectedItem();
    }
    // A drawer menu: the command or special key its label shows.
    return label->textName() == entry->textName();
}

bool MenuController::isCurrentEntry(const QLabel* field) const {
    if (fControllingMenu == nullptr) {
        return false;
    }
    const AScMenuItem* entry = itemOfField(fCurrentArray, field);
    return entry != nullptr && isCurrentChoice(fControllingMenu, entry);
}

bool MenuController::textFieldEnabled(const QLabel* field) const {
    // Labels always count. Entries count only while a menu is open.
    if (itemOfField(fControlArray, field) != nullptr) {
        return true;
    }
    return fControllingMenu != nullptr && itemOfField(fCurrentArray, field) != nullptr;
}

// Opening a menu, choosing an entry and closing by pressing the open label again all take the same
// steps as the pointer path in mouseUpHandled. Answers whether the press did anything.
bool MenuController::pressTextField(const QLabel* field) {
    if (field == nullptr) {
        return false;
    }
    if (fControllingMenu == nullptr) {
        AScMenuItem* label = itemOfField(fControlArray, field);
        // A hidden or disabled label is not opened.
        if (label == nullptr || field->isHidden()) {
            return false;
        }
        releaseButtons();
        showMenu(label);
        return true;
    }
    if (AScMenuItem* entry = itemOfField(fCurrentArray, field)) {
        entry->highlight(fMenuBackGround);
        hideMenu(entry);
        setupButtons();
        fMousePassThrough = true;
        return true;
    }
    if (fControllingMenu->textField() == field) {
        // Pressing the open menu's label again closes it.
        closeWithoutChoice();
        fMousePassThrough = true;
        return true;
    }
    return false;
}
