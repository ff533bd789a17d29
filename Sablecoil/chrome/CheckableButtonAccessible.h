// SPDX-License-Identifier: MIT
// CheckableButtonAccessible: the accessible interface of the windows' radio
// buttons, check boxes and push buttons (checkable or not). Qt's own toggles such a button without
// a click, so the controllers, which act on clicks, would never hear of a choice made by assistive
// technology; here both the press and the toggle action click it, exactly as the pointer does.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

class QAbstractButton;

class CheckableButtonAccessible : public QAccessibleWidget {
public:
    // role: QAccessible::RadioButton, QAccessible::CheckBox or QAccessible::Button.
    CheckableButtonAccessible(QAbstractButton* button, QAccessible::Role role);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    QAbstractButton* button() const;
};
