// SPDX-License-Identifier: MIT
// MenuItemAccessible: the accessible side of the assignment menus (see the header).
#include "MenuItemAccessible.h"

#include "AMenuView.h"
#include "MenuController.h"

#include <QLabel>

namespace {

const char* const sRoleProperty = "menuItemRole";
const char* const sControllerProperty = "menuController";

// Builds interfaces for the menus' widgets only. Menu views become pop-up menus and labels
// carrying a role mark become MenuItemAccessible; any other object gets nullptr, which leaves it
// to Qt's other factories.
QAccessibleInterface* menuFactory(const QString& /*className*/, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    // Views are checked before the role, since a menu view carries no role mark.
    if (auto* view = qobject_cast<AMenuView*>(object)) {
        return new QAccessibleWidget(view, QAccessible::PopupMenu);
    }
    const QVariant role = object->property(sRoleProperty);
    auto* label = qobject_cast<QLabel*>(object);
    if (label == nullptr || !role.isValid()) {
        return nullptr;
    }
    // Only the role "control" makes a label; any other valid role makes an entry.
    return new MenuItemAccessible(label, role.toString() == QLatin1String("control"));
}

} // namespace

// The function-local static runs installFactory once, however often install is called.
void MenuItemAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(menuFactory);
        return true;
    }();
    (void)installed;
}

// A null field is ignored. A null controller leaves any controller already stored in place, so a
// later call can add it.
void MenuItemAccessible::markField(QLabel* field, MenuController* controller, bool control) {
    if (field == nullptr) {
        return;
    }
    field->setProperty(sRoleProperty,
                       control ? QStringLiteral("control") : QStringLiteral("entry"));
    if (controller != nullptr) {
        field->setProperty(sControllerProperty, QVariant::fromValue<QObject*>(controller));
    }
}

MenuItemAccessible::MenuItemAccessible(QLabel* field, bool control)
    : QAccessibleWidget(field, control ? QAccessible::ButtonMenu : QAccessible::MenuItem),
      fControl(control) {}

QLabel* MenuItemAccessible::label() const {
    return qobject_cast<QLabel*>(widget());
}

MenuController* MenuItemAccessible::controller() const {
    const QLabel* field = label();
    if (field == nullptr) {
        return nullptr;
    }
    return qobject_cast<MenuController*>(field->property(sControllerProperty).value<QObject*>());
}

// Worked out afresh on each call from the controller. A field is disabled when there is no
// controller or it takes no part now. Entries are checkable and checked when they are their
// input's current function. Labels have a pop-up, expanded while the open menu is theirs.
QAccessible::State MenuItemAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    const MenuController* menus = controller();
    if (menus == nullptr || !menus->textFieldEnabled(label())) {
        s.disabled = true;
    }
    if (!fControl) {
        s.checkable = true;
        s.checked = menus != nullptr && menus->isCurrentEntry(label());
    }
    if (fControl) {
        s.hasPopup = true;
        s.expanded = menus != nullptr && menus->openMenu() != nullptr &&
                     menus->openMenu()->textField() == label();
        s.collapsed = !s.expanded;
        s.expandable = true;
    }
    return s;
}

// A label is named by its accessible name when one is set, else by its text, and reports that text
// (its current assignment) as value and description. Entries have only a name, their text.
QString MenuItemAccessible::text(QAccessible::Text t) const {
    const QLabel* field = label();
    if (field == nullptr) {
        return {};
    }
    switch (t) {
    case QAccessible::Name:
        return fControl && !field->accessibleName().isEmpty() ? field->accessibleName()
                                                              : field->text();
    case QAccessible::Description:
    case QAccessible::Value:
        return fControl ? field->text() : QString();
    default:
        return QAccessibleWidget::text(t);
    }
}

// Only the press action is offered, and none while the field is disabled.
QStringList MenuItemAccessible::actionNames() const {
    if (state().disabled) {
        return {};
    }
    return {pressAction()};
}

// A show-menu request is taken as a press too, so both open a label's menu or choose an entry, as
// a click does.
void MenuItemAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction() && actionName != showMenuAction()) {
        return;
    }
    if (MenuController* menus = controller()) {
        (void)menus->pressTextField(label()); // a press on nothing changes nothing
    }
}
