// SPDX-License-Identifier: MIT
// CaptionAccessible: a caption is the label of its control and has no name itself.
#include "CaptionAccessible.h"

#include <QLabel>
#include <QRect>

CaptionAccessible::CaptionAccessible(QLabel* caption)
    : QAccessibleWidget(caption, QAccessible::StaticText) {}

QLabel* CaptionAccessible::caption() const {
    return static_cast<QLabel*>(widget());
}

// A caption reports no name, so a screen reader says the name once, on the control, and a search
// by name finds the control; every other kind of text comes from QAccessibleWidget.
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
    // The caption's buddy is the control it labels; it is added as labelled by this caption only
    // when the query asks for Labelled, a buddy is set and Qt has an interface for it.
    if ((match & QAccessible::Labelled) != 0 && caption()->buddy() != nullptr) {
        if (QAccessibleInterface* control =
                QAccessible::queryAccessibleInterface(caption()->buddy())) {
            result.append({control, QAccessible::Labelled});
        }
    }
    return result;
}

// Exposing the text interface keeps the caption's words readable even though its name is empty.
void* CaptionAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void CaptionAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int CaptionAccessible::selectionCount() const {
    return 0;
}

void CaptionAccessible::addSelection(int, int) {}

void CaptionAccessible::removeSelection(int) {}

void CaptionAccessible::setSelection(int, int, int) {}

int CaptionAccessible::cursorPosition() const {
    return 0;
}

void CaptionAccessible::setCursorPosition(int) {}

// Both offsets are clamped to the text, and a negative end means the end; with "Wheel up" (8
// characters), start 6 and end -1 give "up", start 20 gives "", and an end before the start gives
// "".
QString CaptionAccessible::text(int startOffset, int endOffset) const {
    const QString words = caption()->text();
    const int start = qBound(0, startOffset, static_cast<int>(words.size()));
    const int end = endOffset < 0 ? static_cast<int>(words.size())
                                  : qBound(start, endOffset, static_cast<int>(words.size()));
    return words.mid(start, end - start);
}

int CaptionAccessible::characterCount() const {
    return static_cast<int>(caption()->text().size());
}

QRect CaptionAccessible::characterRect(int) const {
    return {};
}

// No character is ever found under a point.
int CaptionAccessible::offsetAtPoint(const QPoint&) const {
    return -1;
}

void CaptionAccessible::scrollToSubstring(int, int) {}

// The whole text is reported as one run with no attributes.
QString CaptionAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
