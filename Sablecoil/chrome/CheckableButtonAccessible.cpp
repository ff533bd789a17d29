// SPDX-License-Identifier: MIT
// CheckableButtonAccessible: radio buttons and check boxes, clicked by assistive technology.
#include "CheckableButtonAccessible.h"

#include <QAbstractButton>
#include <QPushButton>

CheckableButtonAccessible::CheckableButtonAccessible(QAbstractButton* button,
                                                     QAccessible::Role role)
    : QAccessibleWidget(button, role) {}

QAbstractButton* CheckableButtonAccessible::button() const {
    return static_cast<QAbstractButton*>(widget());
}

QString CheckableButtonAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // An explicit accessible name wins; otherwise the button's visible text is the name.
        const QString name = button()->accessibleName();
        return name.isEmpty() ? button()->text() : name;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State CheckableButtonAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    // Radio buttons and check boxes always are; a push button when made so.
    s.checkable = role() != QAccessible::Button || button()->isCheckable();
    s.checked = s.checkable && button()->isChecked();
    // A default push button is announced as such.
    if (auto* push = qobject_cast<QPushButton*>(button()); push != nullptr && push->isDefault()) {
        s.defaultButton = true;
    }
    return s;
}

// A disabled button offers only the base actions, with no press or toggle.
QStringList CheckableButtonAccessible::actionNames() const {
    if (!button()->isEnabled()) {
        return QAccessibleWidget::actionNames();
    }
    if (!state().checkable) {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
}

// Both press and toggle click the button, which also toggles a checkable one and emits clicked as
// the pointer would; on a disabled button they do nothing, and other actions go to the base.
void CheckableButtonAccessible::doAction(const QString& action) {
    if (action == pressAction() || action == toggleAction()) {
        if (button()->isEnabled()) {
            button()->click();
        }
        return;
    }
    QAccessibleWidget::doAction(action);
}
