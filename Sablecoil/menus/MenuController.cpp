// SPDX-License-Identifier: MIT
// MenuController: the assignment menus' building and behaviour (see the
// header); where a menu opens is MenuPlacement's.
#include "MenuController.h"

#include "AMenuView.h"
#include "MenuCatalogue.h"
#include "MenuItemAccessible.h"
#include "MenuPlacement.h"
#include "Model/APrefsController.h"
#include "Model/ButtonMapping.h"
#include "Model/InputFunctions.h"
#include "TrackingAreas.h"

#include <QLabel>

#include <algorithm>
#include <array>

namespace {

// Every menu text that is not literal, and the unassigned text, is looked up through qtTrId with
// its text key, so the names shown follow the loaded translation.
QString text(const char* key) {
    return qtTrId(key);
}

// The text key shown when an input has no mapping or a type InputFunctions has no label for, and
// on command selectors that hold no command or are inactive.
const char* const sNotAssigned = "MENU_NA";

// The input names a screen reader gives the eleven labels.
constexpr std::array<const char*, MenuController::kControlCount> sControlNames = {
    "Button 1",          "Button 2",        "Button 3",    "Button 4",
    "Button 5",          "Wheel up",        "Wheel down",  "Basic commands",
    "Advanced commands", "Media functions", "Special keys"};

} // namespace

// ---- Life ----------------------------------------------------------------------------

MenuController::MenuController(const Fields& fields, APrefsController* prefs, QObject* parent)
    : QObject(parent), fKeyboard(*this), prefsController(prefs), fFields(fields),
      fMenuViewGuard(fields.fMenuView), fDrawerMenuViewGuard(fields.fDrawerMenuView),
      fContentViewGuard(fields.contentView) {
    // Installed once per controller, before setupMenus marks any label or entry field with
    // markField.
    MenuItemAccessible::install();
}

// The tracking areas registered for this controller are removed and hidden captions restored
// before fItems frees the items the areas and lists point at.
MenuController::~MenuController() {
    releaseCatalogue();
}

// The controller owns every item through fItems; the menu lists hold raw pointers that stay valid
// only until releaseCatalogue clears fItems.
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
        // The guards are QPointers, so a view already destroyed reads as null here and is skipped.
        if (view != nullptr) {
            if (auto* areas = view->findChild<TrackingAreas*>(QStringLiteral("TrackingAreas"),
                                                              Qt::FindDirectChildrenOnly)) {
                areas->removeAllFor(this);
            }
        }
    }
    // The open menu's entries are hidden only if its view is one of the two guarded menu views
    // still alive; otherwise the items are never dereferenced for their view.
    if (fControllingMenu != nullptr) {
        const QWidget* open = fControllingMenu->menuView();
        if (open != nullptr && (open == fMenuViewGuard || open == fDrawerMenuViewGuard)) {
            for (AScMenuItem* item : fCurrentArray) {
                item->setHidden(true);
            }
        }
    }
    // Captions hidden by showMenu come back; a caption deleted meanwhile reads as null through its
    // QPointer and is skipped.
    for (const QPointer<QLabel>& caption : fCoveredCaptions) {
        if (caption != nullptr) {
            caption->show();
        }
    }
    fCoveredCaptions.clear();
    // The lists are emptied before fItems is cleared, so no list is left holding a pointer to a
    // freed item.
    for (AScMenuItemList* list : {&fControlArray, &fMBItemsArray, &fASItemsArray, &fBCItemsArray,
                                  &fACItemsArray, &fMFItemsArray, &fSKItemsArray, &fCurrentArray}) {
        list->clear();
    }
    fControllingMenu = nullptr;
    fDrawMenuBounds = false;
    fItems.clear();
}

// ---- Catalogue -----------------------------------------------------------------------

void MenuController::buildMenu(AScMenuItemList& list,
                               const std::vector<MenuCatalogue::Entry>& table, AMenuView* view,
                               int width, bool setTags) {
    // Builds one item per table entry, in table order, and appends it to list; the entry's field
    // is looked up by name in view, and a null view or a missing field gives an item with no
    // field.
    const int count = static_cast<int>(table.size());
    for (int pos = 0; pos < count; ++pos) {
        const MenuCatalogue::Entry& e = table[static_cast<std::size_t>(pos)];
        QLabel* field =
            view != nullptr ? view->findChild<QLabel*>(QString::fromLatin1(e.field)) : nullptr;
        AScMenuItem* item = newItem();
        if (field != nullptr) {
            // Marked as a menu entry (false); the labels built in setupMenus are marked with true.
            MenuItemAccessible::markField(field, this, false);
        }
        item->setMenuController(this, view, field);
        // Position 0 is the top entry.
        item->setFrame(QRectF(0, kEntryHeight * pos, width, kEntryHeight));
        // Through the item, at its width, so that only a name too long for it
        // gets a smaller font (rather than being cut).
        item->setTextName(e.literal ? QString::fromLatin1(e.key) : text(e.key));
        item->setAction(e.action);
        // The three command tables are built with setTags false, so their entries keep the item's
        // own tag; the button, wheel and special-key entries take the table's map type or
        // special-key index.
        if (setTags) {
            item->setTag(e.tag);
        }
        if (field != nullptr) {
            // Entry fields stay hidden at rest; showMenu unhides the entries of the menu it opens
            // and hideMenu hides them again.
            field->setHidden(true);
        }
        list.push_back(item);
    }
}

// Builds all six menus and the eleven labels from the catalogue, then registers the labels'
// tracking areas through setupButtons; it may be called again to rebuild everything.
void MenuController::setupMenus() {
    // A rebuild releases the previous items and their tracking areas; the
    // input being edited is carried over to its new label.
    const int editedTag = fLastButtonMenu != nullptr ? fLastButtonMenu->tag() : -1;
    fLastButtonMenu = nullptr;
    // Called after editedTag is read and fLastButtonMenu cleared, because releaseCatalogue frees
    // the item fLastButtonMenu points at.
    releaseCatalogue();

    // The resting colour every label and entry is painted with, and the colour an item takes while
    // the pointer is over it.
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

    buildMenu(fMBItemsArray, MenuCatalogue::buttonMenu(), menuView, kInputMenuWidth, true);
    buildMenu(fASItemsArray, MenuCatalogue::wheelMenu(), menuView, kInputMenuWidth, true);
    // The drawer labels are matched in the drawer menu view's parent, so that widget is kept, with
    // a guard, for setItems and for releaseCatalogue.
    fDrawerControlView = drawerView != nullptr ? drawerView->parentWidget() : nullptr;
    fDrawerControlViewGuard = fDrawerControlView;
    buildMenu(fBCItemsArray, MenuCatalogue::basicCommands(), drawerView, kDrawerMenuWidth, false);
    buildMenu(fACItemsArray, MenuCatalogue::additionalCommands(), drawerView, kDrawerMenuWidth,
              false);
    buildMenu(fMFItemsArray, MenuCatalogue::mediaFunctions(), drawerView, kDrawerMenuWidth, false);
    buildMenu(fSKItemsArray, MenuCatalogue::specialKeys(), drawerView, kDrawerMenuWidth, true);

    // A label's position in these arrays is its tag: inputs first (the same tag mappingForButton
    // takes), then the drawer's command selectors, then the special-key selector, matching
    // sControlNames.
    const std::array<QLabel*, kControlCount> labels = {
        fFields.fB1Text,  fFields.fB2Text,  fFields.fB3Text, fFields.fB4Text,
        fFields.fB5Text,  fFields.fW1Text,  fFields.fW2Text, fFields.fAF1Text,
        fFields.fAF2Text, fFields.fAF3Text, fFields.fSKText};
    // The five button labels share one list, so they open the very same entry items; showMenu
    // re-lays them out and re-marks the selected one on each opening.
    const std::array<const AScMenuItemList*, kControlCount> menus = {
        &fMBItemsArray, &fMBItemsArray, &fMBItemsArray, &fMBItemsArray,
        &fMBItemsArray, &fASItemsArray, &fASItemsArray, &fBCItemsArray,
        &fACItemsArray, &fMFItemsArray, &fSKItemsArray};
    for (int tag = 0; tag < kControlCount; ++tag) {
        QLabel* label = labels[static_cast<std::size_t>(tag)];
        AScMenuItem* item = newItem();
        // Input labels show their stored mapping's name and type; with no mapping the selected
        // type is kMapClick while the text reads unassigned.
        if (tag < kFirstSelector) {
            item->setMenuController(this, menuView, label);
            item->setTextName(nameFromMapping(tag));
            item->setItems(menus[static_cast<std::size_t>(tag)], fFields.contentView);
            const ButtonMapping* mapping =
                prefsController != nullptr ? prefsController->mappingForButton(tag) : nullptr;
            item->setMapTypeOfSelectedItem(mapping != nullptr ? mapping->mapType() : kMapClick);
        } else {
            // Drawer labels open in the drawer menu view; the command selectors start unassigned,
            // and the special-key selector's text is not set here.
            item->setMenuController(this, drawerView, label);
            if (tag != kSpecialKeySelector) {
                item->setTextName(text(sNotAssigned));
            }
            item->setItems(menus[static_cast<std::size_t>(tag)], fDrawerControlView);
            // Only the special-key selector starts enabled; the command selectors wait for
            // setDrawerMenusActive.
            item->setEnabled(tag == kSpecialKeySelector);
            item->setMapTypeOfSelectedItem(kMapNA);
        }
        item->setTag(tag);
        if (label != nullptr) {
            // Reached with Tab; the keys that open its menu come through the filter.
            label->setFocusPolicy(Qt::TabFocus);
            // The keyboard filter installed here is the one showMenu resets each time a menu
            // opens.
            label->installEventFilter(&fKeyboard);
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
    // The rebuilt label with the same tag becomes the edited input again, so an open
    // advanced-function edit still finds its input after a rebuild.
    if (editedTag >= 0 && editedTag < kControlCount) {
        fLastButtonMenu = fControlArray[static_cast<std::size_t>(editedTag)];
    }

    fControllingMenu = nullptr;
    // At rest the current array is the labels, so pointer handling matches labels until a menu
    // opens.
    fCurrentArray = fControlArray;
    fMousePassThrough = true;
    fDrawMenuBounds = false;
    setupButtons();
}

// Gives the text a label shows for an input's stored mapping: unassigned when there is none, for a
// key mapping the name the hook gives for its aux data, else the key-code text, else an empty
// string, and for other types the type's text key.
QString MenuController::nameFromMapping(int mapIndex) const {
    const ButtonMapping* mapping =
        prefsController != nullptr ? prefsController->mappingForButton(mapIndex) : nullptr;
    if (mapping == nullptr) {
        return text(sNotAssigned);
    }
    const int type = mapping->mapType();
    if (type == kMapKey) {
        const QString aux = QString::fromStdString(mapping->auxData());
        if (fHooks.getNameFromAuxData) {
            if (std::optional<QString> name = fHooks.getNameFromAuxData(aux)) {
                return *name;
            }
        }
        // With neither hook set, a key mapping is shown with an empty name.
        return fHooks.getKeyCodeFromAuxData ? fHooks.getKeyCodeFromAuxData(aux) : QString();
    }
    const char* key = InputFunctions::labelKey(type);
    // A type this application does not know: the input is shown unassigned.
    return text(key != nullptr ? key : sNotAssigned);
}

// Refreshes the input labels' type and text from the stored mappings; before setupMenus has built
// the labels, the bound on fControlArray's size makes this do nothing.
void MenuController::setupButtonMenuTypes() {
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
    // Presses are not acted on; opening and choosing both happen on release in mouseUpHandled.
    return false;
}

// Matches the release against the enabled items of the current array shown in view: with no menu
// open that is the labels, which open their menu; with a menu open, an entry is chosen and a miss
// closes the menu. Returns false in every case.
bool MenuController::mouseUpHandled(const QPointF& point, AMenuView* view) {
    AScMenuItem* hit = nullptr;
    for (AScMenuItem* item : fCurrentArray) {
        if (!item->enabled() || item->menuView() != view) {
            continue;
        }
        QPointF p = point;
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
        // The hit item loses the hover colour before the menu changes, since the exit that would
        // restore it may not arrive once its area is removed.
        hit->highlight(fMenuBackGround);
        if (fControllingMenu != nullptr) {
            // hideMenu removes the entries' areas, so setupButtons must follow to register the
            // labels' areas again.
            hideMenu(hit);
            setupButtons();
            fMousePassThrough = true;
        } else {
            // The labels' areas are removed while a menu is open, so only the entries and the menu
            // area answer the pointer.
            releaseButtons();
            showMenu(hit);
        }
    } else if (fControllingMenu != nullptr) {
        closeWithoutChoice();
        fMousePassThrough = true;
    }
    return false;
}

// Closes the open menu with no choice: no mapping, label text or action changes, and the labels
// get their areas back.
void MenuController::closeWithoutChoice() {
    for (AScMenuItem* item : fCurrentArray) {
        item->highlight(fMenuBackGround);
    }
    hideMenu(nullptr);
    setupButtons();
}

// Returns whether a menu was open; true means it has just been closed without a choice.
bool MenuController::closeOpenMenu() {
    if (fControllingMenu == nullptr) {
        return false;
    }
    closeWithoutChoice();
    fMousePassThrough = true;
    return true;
}

// The menu area carries the open label's tracking tag (registered in showMenu); entering it only
// stops pass-through, and entering an enabled entry or label also highlights it.
void MenuController::mouseEntered(int trackingNumber) {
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
    // Leaving the whole menu area closes the menu without a choice, whereas leaving a single entry
    // only restores its colour.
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

// Registers a tracking area for every label and shows the enabled ones; disabled labels keep
// whatever hidden state they had.
void MenuController::setupButtons() {
    for (AScMenuItem* item : fControlArray) {
        const QRectF f = item->frame();
        // The area lies a little lower and a little taller than the label.
        const QRect area(qRound(f.x()), qRound(f.y()) + kLabelAreaDrop - kLabelAreaGrowth,
                         qRound(f.width()), qRound(f.height()) + kLabelAreaGrowth);
        // A label whose view has no tracking areas gets no area and so is never hovered.
        if (TrackingAreas* areas = TrackingAreas::forView(item->controlView())) {
            item->setTrackingTag(areas->addTrackingRect(area, this, false), f);
        }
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

// Removes only the labels' areas; the labels themselves stay visible.
void MenuController::releaseButtons() {
    for (AScMenuItem* item : fControlArray) {
        if (TrackingAreas* areas = TrackingAreas::forView(item->controlView())) {
            areas->removeTrackingRect(item->trackingTag());
        }
    }
}

// Opens label's menu: its entries become the current array, are placed by MenuPlacement, get
// tracking areas and the selection mark, and the label records the area of the whole menu; nothing
// happens for a label without a list or view.
void MenuController::showMenu(AScMenuItem* label) {
    if (label == nullptr || label->items() == nullptr || label->menuView() == nullptr) {
        return;
    }
    AMenuView* view = label->menuView();
    // The current array must hold this menu's entries before MenuPlacement is built, because the
    // width test in the lambda reads fCurrentArray.
    fCurrentArray = *label->items();
    const int n = static_cast<int>(fCurrentArray.size());

    // Where there is no room below, the menu opens upwards and ends above the
    // caption naming the input, so that both stay in sight.
    const QRectF f = label->frame();
    QWidget* holder = view->parentWidget();
    const QLabel* ownCaption = MenuPlacement::captionOf(label->textField());
    // The head is the higher of the label's top and its caption's top, so an upward menu ends
    // above whichever is higher.
    const int headTop = ownCaption != nullptr
                            ? std::min(ownCaption->geometry().top(), qRound(f.y()))
                            : qRound(f.y());
    const MenuPlacement place(
        f, holder != nullptr ? holder->height() : 0, headTop, n,
        [this](int width) { return MenuPlacement::namesFit(fCurrentArray, width); });
    const QRect viewRect = place.viewRect();
    const QRect bounds = place.bounds();

    // Raised so the opened view is drawn over its siblings, then moved to the placed rectangle.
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
        // Only visible captions with a buddy in the holder count; each one hidden is remembered so
        // that hideMenu or releaseCatalogue can show it again.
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
        // The entry is laid out before its area is registered, so that the
        // area covers the entry where it is shown, on the first opening too.
        entry->setFrame(place.entryFrame(i));
        entry->setTrackingTag(areas->addTrackingRect(entry->frame().toRect(), this, false),
                              entry->frame());
        entry->setHidden(false);
        // The entry that matches the label's current choice is marked, e.g. in a button menu the
        // entry whose tag equals the input's map type.
        entry->setSelected(isCurrentChoice(label, entry));
        entry->highlight(fMenuBackGround);
    }
    // The view takes focus so keys reach the open menu.
    view->setFocus(Qt::OtherFocusReason);

    const QRect menuArea = place.menuArea();
    // The menu area is registered with true, unlike the entries, and its tag is kept on the label;
    // mouseEntered and mouseExited tell the menu area from the entries by this tag.
    label->setTrackingTag(areas->addTrackingRect(menuArea, this, true), label->frame());
    fControllingMenu = label;
    fKeyboard.reset();
    // A screen reader names the open menu after the label that opened it.
    view->setAccessibleName(label->textField() != nullptr ? label->textField()->accessibleName()
                                                          : QString());

    fDrawMenuBounds = true;
    view->update();
}

// Closes the open menu and, when chosen is given, applies it to the label that opened the menu.
// fControllingMenu stays set until the end, so actions sent from here still see the open label.
void MenuController::hideMenu(AScMenuItem* chosen) {
    AScMenuItem* open = fControllingMenu;
    for (AScMenuItem* item : fCurrentArray) {
        item->setHidden(true);
        if (TrackingAreas* areas = TrackingAreas::forView(item->menuView())) {
            areas->removeTrackingRect(item->trackingTag());
        }
    }
    // The menu area was registered on the label, so it is removed through the label's tag.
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
    // The current array returns to the labels before the choice is applied.
    fCurrentArray = fControlArray;

    if (chosen != nullptr && open != nullptr) {
        const int oldType = open->mapTypeOfSelectedItem();
        const QString oldText = open->textName();
        const AScMenuItem::Action action = chosen->action();
        // Drawer selectors: the label takes the entry's tag and name, and the action is sent with
        // the label as sender, e.g. doSpecialKeys then reads the special-key index just set.
        if (open->tag() >= kFirstSelector) {
            open->setMapTypeOfSelectedItem(chosen->tag());
            open->setTextName(chosen->textName());
            send(action, open);
            fActiveMenuItem = chosen->textName();
            // Only one command selector shows a command at a time; the other two are reset to
            // unassigned.
            clearOtherAdvMenus(open->tag());
            // The commandChosen hook runs for the three command menus only, not for special keys.
            if (open->tag() < kSpecialKeySelector && fHooks.commandChosen) {
                fHooks.commandChosen();
            }
        } else {
            // Choosing an advanced function while the drawer is open saves the drawer's current
            // edit first.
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
            // Resolution and profile switches go through chooseTarget and skip the mapping change
            // below, so fControllingMenu is cleared here before the early return.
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
            // The stored type is not changed: the key or macro stays stored while the editor works
            // on this input, and only the label's text changes.
            if (holdsKeys && chosen->tag() == kMapAdvFunc) {
                // Editing a key or macro keeps it stored until the edit is saved.
                open->setTextName(chosen->textName());
                if (prefsController != nullptr) {
                    prefsController->setCurrentMapping(open->tag());
                }
            } else {
                // The type is set before asking the preferences, and put back if they refuse; a
                // refused choice keeps the old text, opens the warning and sends no action.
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
            // The type and text the input had before this choice are recorded whether or not it
            // was accepted.
            fLastMenuMapping = oldType;
            fLastMenuItem = oldText;
        }
    }
    fControllingMenu = nullptr;
}

// Calls the member action on this controller with sender; an entry with no action does nothing.
void MenuController::send(AScMenuItem::Action action, AScMenuItem* sender) {
    if (action != nullptr) {
        (this->*action)(sender);
    }
}

// ---- Editor and window -----------------------------------------------------------------

void MenuController::revertMenu() {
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
    // A type the preferences refuse for this input opens the warning and leaves both label and
    // mapping untouched.
    if (!prefsController->isValidMapTypeForMapping(type, *mapping)) {
        if (fHooks.doOpenClickWarnWindow) {
            fHooks.doOpenClickWarnWindow();
        }
        return;
    }
    prefsController->setCurrentMapping(input);
    // The generation is read before sending, since the action opens the dialog during which the
    // profile may change.
    const int generation = prefsController->profileGeneration();
    open->setMapTypeOfSelectedItem(type);
    open->setTextName(chosen->textName());
    send(chosen->action(), open);
    if (prefsController->profileGeneration() != generation) {
        return;
    }
    // Afterwards the label is reset from the stored mapping: the new type if the dialog applied
    // it, otherwise the type and name it had before.
    open->setMapTypeOfSelectedItem(prefsController->mappingForButton(input)->mapType());
    open->setTextName(nameFromMapping(input));
}

// Returns the label with this tag, or null for a tag out of range, including before setupMenus has
// built the labels.
AScMenuItem* MenuController::selector(int tag) const {
    if (tag < 0 || tag >= static_cast<int>(fControlArray.size())) {
        return nullptr;
    }
    return fControlArray[static_cast<std::size_t>(tag)];
}

// Hides or shows all drawer labels, the special-key selector included; only the command selectors
// are also enabled or disabled.
void MenuController::setDrawerMenusHidden(bool hidden) {
    for (int tag = kFirstSelector; tag <= kSpecialKeySelector; ++tag) {
        if (AScMenuItem* item = selector(tag)) {
            item->setHidden(hidden);
        }
    }
    setDrawerMenusActive(!hidden);
}

// The loop stops before the special-key selector, so it stays enabled; a disabled command selector
// is reset to unassigned.
void MenuController::setDrawerMenusActive(bool active) {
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

// Finds the first entry named name in the basic, additional and media lists in that order; the
// list's position picks the selector and the entry's position becomes its selected type, e.g. the
// fourth entry of the second list gives the second selector type 3. An unknown name changes
// nothing.
void MenuController::setActiveMenuItemWithName(const QString& name) {
    const std::array<const AScMenuItemList*, 3> lists = {&fBCItemsArray, &fACItemsArray,
                                                         &fMFItemsArray};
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

// Resets the command selectors to unassigned; the special-key selector's text is left as it is.
void MenuController::clearActiveMenuItemString() {
    fActiveMenuItem.reset();
    for (int tag = kFirstSelector; tag < kSpecialKeySelector; ++tag) {
        if (AScMenuItem* item = selector(tag)) {
            item->setTextName(text(sNotAssigned));
        }
    }
}

// The text of the input being edited, or nothing when no advanced-function edit is open.
std::optional<QString> MenuController::getActiveMenuString() const {
    if (fLastButtonMenu == nullptr) {
        return std::nullopt;
    }
    return fLastButtonMenu->textName();
}

// Sets the edited input's text and ends the edit, so a later revertMenu does nothing.
void MenuController::setActiveMenuString(const QString& label) {
    if (fLastButtonMenu != nullptr) {
        fLastButtonMenu->setTextName(label);
    }
    fLastButtonMenu = nullptr;
}

void MenuController::clearOtherAdvMenus(int selectorTag) {
    for (int tag = kFirstSelector; tag < kSpecialKeySelector; ++tag) {
        if (tag != selectorTag) {
            if (AScMenuItem* item = selector(tag)) {
                item->setTextName(text(sNotAssigned));
            }
        }
    }
}

// The stored mapping of the input being edited, or null when none is edited or there are no
// preferences.
ButtonMapping* MenuController::advButtonMapping() const {
    if (fLastButtonMenu == nullptr || prefsController == nullptr) {
        return nullptr;
    }
    return prefsController->mappingForButton(fLastButtonMenu->tag());
}

// ---- Actions ------------------------------------------------------------------------

void MenuController::doMenuButtonAdvFunc(AScMenuItem* sender) {
    // Runs from hideMenu while the menu is still open, so fControllingMenu is the input whose
    // advanced function is to be edited; the pane is opened with false for the two wheel inputs.
    fLastButtonMenu = fControllingMenu;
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

// The sender is the special-key selector, whose selected type hideMenu has just set to the chosen
// key's index.
void MenuController::doSpecialKeys(AScMenuItem* sender) {
    if (sender != nullptr && fHooks.setSpecialKeyIndex) {
        fHooks.setSpecialKeyIndex(sender->mapTypeOfSelectedItem());
    }
}

// ---- Accessibility -------------------------------------------------------------------

AScMenuItem* MenuController::itemOfField(const AScMenuItemList& list, const QLabel* field) const {
    // The first enabled item in list showing field; disabled items never match, so their fields
    // cannot be pressed.
    for (AScMenuItem* item : list) {
        if (item->enabled() && item->textField() == field) {
            return item;
        }
    }
    return nullptr;
}

bool MenuController::isCurrentChoice(const AScMenuItem* label, const AScMenuItem* entry) {
    // Input labels match entries by map type; drawer labels by name, since their command entries
    // carry no tag from the table.
    if (label->tag() < kFirstSelector) {
        return entry->tag() == label->mapTypeOfSelectedItem();
    }
    // A drawer menu: the command or special key its label shows.
    return label->textName() == entry->textName();
}

bool MenuController::isCurrentEntry(const QLabel* field) const {
    // With no menu open no entry is current.
    if (fControllingMenu == nullptr) {
        return false;
    }
    const AScMenuItem* entry = itemOfField(fCurrentArray, field);
    return entry != nullptr && isCurrentChoice(fControllingMenu, entry);
}

bool MenuController::textFieldEnabled(const QLabel* field) const {
    // A label's field counts as usable at any time, an entry's field only while its menu is open.
    if (itemOfField(fControlArray, field) != nullptr) {
        return true;
    }
    return fControllingMenu != nullptr && itemOfField(fCurrentArray, field) != nullptr;
}

// Acts on a press of a field as a click would: with no menu open an enabled, visible label opens
// its menu; with a menu open an entry is chosen. Returns whether the press did anything.
bool MenuController::pressTextField(const QLabel* field) {
    if (field == nullptr) {
        return false;
    }
    if (fControllingMenu == nullptr) {
        AScMenuItem* label = itemOfField(fControlArray, field);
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
    // A press on another label while a menu is open does nothing.
    return false;
}
