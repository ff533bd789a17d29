// SPDX-License-Identifier: MIT
// MenuKeyboard: the assignment menus from the keyboard. A focused input label
// opens its menu on Space, Return, Enter or Down, with its input's own
// function under the keyboard (an event filter on the labels). In an open
// menu Up, Down, Home and End move through the entries, Space, Return and
// Enter choose, and Escape closes it; the focus then goes back to the label.
// Works through MenuController's public face, which owns one.
#pragma once

#include <QObject>

class AScMenuItem;
class MenuController;

class MenuKeyboard : public QObject {
    Q_OBJECT

public:
    explicit MenuKeyboard(MenuController& menus);

    // Answers whether the key was the open menu's.
    bool handleMenuKey(int key);
    // The entry of the open menu under the keyboard, or nullptr.
    AScMenuItem* keyboardEntry() const;
    // A menu opened: no entry is under the keyboard yet.
    void reset() { fIndex = -1; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setIndex(int index);

    MenuController& fMenus;
    // The position of the entry under the keyboard in the open menu (-1: none).
    int fIndex = -1;
};
