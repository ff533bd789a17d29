// SPDX-License-Identifier: MIT
// ATargetButton: a radio button its controller keeps exclusive.
#include "ATargetButton.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Qt names a radio button that is not exclusive by itself a check box; this
// one is a radio button of a group, with the press and toggle actions and the
// checked state.
class TargetButtonAccessible : public QAccessibleWidget {
public:
    explicit TargetButtonAccessible(ATargetButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    ATargetButton* button() const { return static_cast<ATargetButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = button()->accessibleName();
            return name.isEmpty() ? button()->text() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }

    void doAction(const QString& action) override {
        if (!button()->isEnabled()) {
            return;
        }
        if (action == pressAction() || action == toggleAction()) {
            button()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

QAccessibleInterface* targetButtonFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("ATargetButton")) {
        if (auto* button = qobject_cast<ATargetButton*>(object)) {
            return new TargetButtonAccessible(button);
        }
    }
    return nullptr;
}

} // namespace

ATargetButton::ATargetButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    setAutoExclusive(false);
    installAccessibility();
}

void ATargetButton::installAccessibility() {
    static bool sInstalled = false;
    if (!sInstalled) {
        QAccessible::installFactory(targetButtonFactory);
        sInstalled = true;
    }
}

void ATargetButton::nextCheckState() {
    if (!isChecked()) {
        setChecked(true);
    }
}
