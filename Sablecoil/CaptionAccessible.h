// SPDX-License-Identifier: MIT
// CaptionAccessible: what assistive technology sees of a caption, the small
// text above a control that names it ("Wheel up" over its menu label, "Wheel
// speed" over its slider). The control carries the name; the caption is its
// label (the label-for relation, and labelled-by from the control's side,
// through the caption's buddy) and has no name of its own, so that a screen
// reader says the name once and a client looking for a control by name finds
// the control, not its caption.
#pragma once

#include <QAccessibleWidget>

class QLabel;

class CaptionAccessible : public QAccessibleWidget {
public:
    // The property that marks a QLabel as a caption; its buddy is the control.
    static constexpr const char* kCaptionProperty = "caption";

    explicit CaptionAccessible(QLabel* caption);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

private:
    QLabel* caption() const;
};
