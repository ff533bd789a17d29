// SPDX-License-Identifier: MIT
// CaptionAccessible: what assistive technology sees of a caption, the small
// text above a control that names it ("Wheel up" over its menu label, "Wheel
// speed" over its slider). The control carries the name; the caption is its
// label (the label-for relation, and labelled-by from the control's side,
// through the caption's buddy) and has no name of its own, so that a screen
// reader says the name once and a client looking for a control by name finds
// the control, not its caption. Its words stay readable through the text
// interface, as a screen reader reads a label's text.
#pragma once

#include <QAccessibleWidget>

class QLabel;

class CaptionAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The property that marks a QLabel as a caption; its buddy is the control.
    static constexpr const char* kCaptionProperty = "caption";

    explicit CaptionAccessible(QLabel* caption);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The text interface of a read-only caption: no selection, no cursor.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QLabel* caption() const;
};
