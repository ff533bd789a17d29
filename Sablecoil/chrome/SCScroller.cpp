// SPDX-License-Identifier: MIT
// SCScroller: the scroll bar drawn from the application's pictures (see the header).
#include "SCScroller.h"

#include "Artwork.h"
#include "SCScrollerStyle.h"
#include "SystemLog.h"

#include <QLoggingCategory>
#include <QPaintEvent>
#include <QStyleOptionSlider>

namespace {

// Debug level and above are on by default for this category, so the qCInfo traces below print
// unless logging rules turn them off.
Q_LOGGING_CATEGORY(lcScroller, SCScroller::kLogCategory, QtDebugMsg)

QStyle::SubControl subControlOf(SCScroller::Part part) {
    switch (part) {
    case SCScroller::Part::Knob:
        return QStyle::SC_ScrollBarSlider;
    case SCScroller::Part::DecrementLine:
        return QStyle::SC_ScrollBarSubLine;
    case SCScroller::Part::IncrementLine:
        return QStyle::SC_ScrollBarAddLine;
    case SCScroller::Part::Slot:
        return QStyle::SC_ScrollBarGroove;
    }
    // Reached only for a Part value outside the four cases, giving SC_None.
    return QStyle::SC_None;
}

} // namespace

// setUp runs before setGeometry, so the style and strip rectangles are in place before the first
// geometry change.
SCScroller::SCScroller(const QRect& frame, QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setUp();
    setGeometry(frame);
}

SCScroller::SCScroller(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setUp();
}

SCScroller::~SCScroller() = default;

void SCScroller::setUp() {
    // The strip at the top is 15 by 4; fTopDrawRect is one row taller, so the cap picture also
    // covers the row just below the strip.
    fTopPositionRect = QRectF(0, 0, 15, 4);
    fTopDrawRect = QRectF(0, 0, 15, 5);
    SystemLog::route(kLogCategory);
    // The style is parented to the scroller so it is deleted with it, because setStyle does not
    // take ownership.
    auto* style = new SCScrollerStyle();
    style->setParent(this);
    setStyle(style);
    setAccessibleName(qtTrId("SCROLLER"));
}

QRectF SCScroller::rectForPart(Part part) const {
    // The installed SCScrollerStyle computes the rectangle from this scroller's current range,
    // value and size, so it changes as the scroller scrolls.
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, subControlOf(part), this);
}

void SCScroller::drawImage(QPainter& painter, const QString& name, const QRectF& target,
                           QPainter::CompositionMode mode) {
    // An empty target has no pixels to fill, so no picture is loaded.
    if (target.isEmpty()) {
        return;
    }
    const QPixmap picture =
        Artwork::pixmap(name, painter.device()->devicePixelRatioF(), target.size().toSize());
    painter.save();
    painter.setCompositionMode(mode);
    painter.setOpacity(1.0);
    // Upside down: mirrored about the target's horizontal centre line.
    painter.translate(0, target.top() + target.bottom());
    painter.scale(1, -1);
    painter.drawPixmap(target, picture, QRectF(QPointF(0, 0), picture.deviceIndependentSize()));
    painter.restore();
}

// ---- The hooks --------------------------------------------------------------------

void SCScroller::drawKnobSlotInRect(QPainter& painter, const QRectF& slot, bool /*highlight*/) {
    qCInfo(lcScroller, "drawKnobSlotInRect");
    // From the top edge down to the slot's far edge: the slot also lies under the strip.
    drawImage(painter, QStringLiteral("ScrollerSlot"),
              QRectF(slot.x(), 0, slot.width(), slot.y() + slot.height()),
              QPainter::CompositionMode_SourceOver);
    setTopNeedsDisplay();
}

void SCScroller::drawKnob(QPainter& painter) {
    const QRectF knob = rectForPart(Part::Knob);
    qCInfo(lcScroller, "[drawKnob] x=%f y=%f w=%f h=%f", knob.x(), knob.y(), knob.width(),
           knob.height());
    // SourceAtop paints only where pixels are already drawn, mostly the slot, and keeps their
    // alpha.
    drawImage(painter, QStringLiteral("ScrollerKnob"), knob, QPainter::CompositionMode_SourceAtop);
    setTopNeedsDisplay();
}

void SCScroller::drawArrow(QPainter& painter, int arrow, bool /*highlight*/) {
    qCInfo(lcScroller, "drawArrow");
    // kBothArrows passes both tests, so both arrow pictures are drawn.
    if (arrow == kIncrementArrow || arrow == kBothArrows) {
        drawImage(painter, QStringLiteral("ScrollerArrowUp"), rectForPart(Part::IncrementLine),
                  QPainter::CompositionMode_SourceOver);
    }
    if (arrow == kDecrementArrow || arrow == kBothArrows) {
        drawImage(painter, QStringLiteral("ScrollerArrowDown"), rectForPart(Part::DecrementLine),
                  QPainter::CompositionMode_SourceOver);
    }
    setTopNeedsDisplay();
}

// ---- The whole view ---------------------------------------------------------------

void SCScroller::drawRect(QPainter& painter, const QRectF& dirty) {
    qCInfo(lcScroller, "drawRect");
    const QRectF frame = geometry();
    // Only the sizes are compared, because geometry() is in parent coordinates; a dirty area as
    // large as the widget means a full redraw, with the cap drawn last.
    if (dirty.size() == frame.size()) {
        drawParts(painter);
        drawCap(painter);
    } else if (dirty == fTopPositionRect) {
        // For a redraw of the strip alone, the cap is drawn first, then the parts clipped to the
        // strip.
        drawCap(painter);
        painter.save();
        painter.setClipRect(dirty, Qt::IntersectClip);
        drawParts(painter);
        painter.restore();
    } else {
        painter.save();
        painter.setClipRect(dirty, Qt::IntersectClip);
        drawParts(painter);
        painter.restore();
    }
}

void SCScroller::drawParts(QPainter& painter) {
    drawKnobSlotInRect(painter, rectForPart(Part::Slot), false);
    drawArrow(painter, kBothArrows, false);
    // Like a plain scroll bar: no knob when there is nothing to scroll.
    if (maximum() > minimum()) {
        drawKnob(painter);
    }
}

void SCScroller::drawCap(QPainter& painter) {
    const QRectF knob = rectForPart(Part::Knob);
    // The knob counts as at the top only when there is something to scroll and its top equals the
    // strip's height, 4.
    const bool knobAtTop = maximum() > minimum() && knob.y() == fTopPositionRect.height();
    drawImage(painter, knobAtTop ? QStringLiteral("ScrollerKnob") : QStringLiteral("ScrollerSlot"),
              fTopDrawRect, QPainter::CompositionMode_SourceAtop);
}

void SCScroller::setTopNeedsDisplay() {
    // During a paint, update() is not called; the strip is only flagged, and paintEvent schedules
    // it afterwards.
    if (fPainting) {
        fTopMarked = true;
    } else {
        update(fTopPositionRect.toAlignedRect());
    }
}

void SCScroller::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF dirty = event->rect();
    fPainting = true;
    // The flag is cleared for each paint, so only marks made by this paint count.
    fTopMarked = false;
    drawRect(painter, dirty);
    fPainting = false;
    // The strip's own redraw marks it again: only other redraws schedule one.
    if (fTopMarked && dirty != fTopPositionRect) {
        update(fTopPositionRect.toAlignedRect());
    }
}
