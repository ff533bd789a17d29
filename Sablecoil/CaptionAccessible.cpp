// SPDX-License-Identifier: MIT
// CaptionAccessible: a caption is the label of its control and has no name itself.
#include "CaptionAccessible.h"

#include <QLabel>

// The caption is reported with the static-text role.
CaptionAccessible::CaptionAccessible(QLabel* caption)
    : QAccessibleWidget(caption, QAccessible::StaticText) {}

QLabel* CaptionAccessible::caption() const {
    return static_cast<QLabel*>(widget());
}

// The name is empty so that it is not read twice. Description and the other texts come from the
// base class.
QString CaptionAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        return {};
    }
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
CaptionAccessible::relations(QAccessible::Relation match) const {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> result =
        QAccessibleWidget::relations(match);
    // match is a flag set, hence the bit test. When Labelled is asked for and the caption has a
    // buddy with an accessible interface, that control is added as the labelled one.
    if ((match & QAccessible::Labelled) != 0 && caption()->buddy() != nullptr) {
        if (QAccessibleInterface* control =
                QAccessible::queryAccessibleInterface(caption()->buddy())) {
            result.append({control, QAccessible::Labelled});
        }
    }
    return result;
}
