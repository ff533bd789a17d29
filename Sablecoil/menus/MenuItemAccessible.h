// SPDX-License-Identifier: MIT
// MenuItemAccessible: what assistive technology sees of the assignment menus.
// A label that opens a menu is a button with a menu, named after its input
// ("Button 1") and described by its current assignment; an entry of an open
// menu is a menu item named by its text, inside the menu view (a pop-up
// menu). Pressing either through the accessibility interface does what a
// click does: a label opens its menu, an entry is chosen.
#pragma once

#include <QAccessibleWidget>

class MenuController;
class QLabel;

class MenuItemAccessible : public QAccessibleWidget {
public:
    // Installs the factory that gives the menus' labels and views their
    // interfaces (once per program).
    static void install();
    // Marks field as a label (control true) or an entry of the menus; the
    // controller may be given later (the window is built before it). The mark
    // must be set before the field's interface is first asked for.
    static void markField(QLabel* field, MenuController* controller, bool control);

    MenuItemAccessible(QLabel* field, bool control);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QLabel* label() const;
    MenuController* controller() const;

    bool fControl;
};
