// SPDX-License-Identifier: MIT
// MenuKeyboard: the assignment menus from the keyboard (see the header).
#include "MenuKeyboard.h"

#include "AScMenuItem.h"
#include "MenuController.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

MenuKeyboard::MenuKeyboard(MenuController& menus) : fMenus(menus) {}

// Returns nullptr while no menu is open or the index is out of range, so -1 or an index left from
// a longer menu picks nothing.
AScMenuItem* MenuKeyboard::keyboardEntry() const {
    const AScMenuItemList& entries = fMenus.currentArray();
    if (fMenus.openMenu() == nullptr || fIndex < 0 || fIndex >= static_cast<int>(entries.size())) {
        return nullptr;
    }
    return entries[static_cast<std::size_t>(fIndex)];
}

// The old entry goes back to the background colour first, so at most one entry is highlighted.
void MenuKeyboard::setIndex(int index) {
    if (AScMenuItem* old = keyboardEntry()) {
        old->highlight(fMenus.menuBackGround());
    }
    fIndex = index;
    if (AScMenuItem* now = keyboardEntry()) {
        now->highlight(fMenus.menuHighLight());
    }
}

// Acts only while no menu is open: a focused label opens its menu here, and keys in an open menu
// reach handleMenuKey instead.
bool MenuKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || fMenus.openMenu() != nullptr) {
        return QObject::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter &&
        key != Qt::Key_Down) {
        return QObject::eventFilter(watched, event);
    }
    auto* field = qobject_cast<QLabel*>(watched);
    // Stops unless the press opened a menu. pressTextField refuses disabled fields, and pressing
    // an entry's field chooses rather than opens.
    if (field == nullptr || !fMenus.pressTextField(field) || fMenus.openMenu() == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    // The input's own function, else the first entry, is under the keyboard.
    int index = 0;
    const AScMenuItemList& entries = fMenus.currentArray();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (MenuController::isCurrentChoice(fMenus.openMenu(),
                                            entries[static_cast<std::size_t>(i)])) {
            index = i;
            break;
        }
    }
    setIndex(index);
    // The key is consumed, so the label does not act on it as well.
    return true;
}

bool MenuKeyboard::handleMenuKey(int key) {
    if (fMenus.openMenu() == nullptr) {
        return false;
    }
    // Taken before the key acts, since closing or choosing may change the open menu.
    QLabel* label = fMenus.openMenu()->textField();
    const int count = static_cast<int>(fMenus.currentArray().size());
    switch (key) {
    case Qt::Key_Escape:
        fMenus.closeOpenMenu();
        break;
    case Qt::Key_Down:
        // Down from no entry goes to the first; it stops at the last. With 5 entries at index 4,
        // min(5, 4) keeps 4. Up from none goes to the last.
        setIndex(fIndex < 0 ? 0 : std::min(fIndex + 1, count - 1));
        return true;
    case Qt::Key_Up:
        setIndex(fIndex < 0 ? count - 1 : std::max(fIndex - 1, 0));
        return true;
    case Qt::Key_Home:
        setIndex(0);
        return true;
    case Qt::Key_End:
        setIndex(count - 1);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no entry under the keyboard, these keys only close the menu.
        if (AScMenuItem* chosen = keyboardEntry()) {
            fMenus.pressTextField(chosen->textField());
        } else {
            fMenus.closeOpenMenu();
        }
        break;
    default:
        return false;
    }
    // Only Escape and the choosing keys reach here; the moving keys returned above, keeping the
    // focus in the menu.
    if (label != nullptr && label->isVisible()) {
        label->setFocus(Qt::OtherFocusReason);
    }
    return true;
}
