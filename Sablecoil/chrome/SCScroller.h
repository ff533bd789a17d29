// SPDX-License-Identifier: MIT
// SCScroller: a vertical scroll bar drawn with the application's own pictures
// ("ScrollerSlot", "ScrollerKnob", "ScrollerArrowUp", "ScrollerArrowDown").
// Apart from drawing it is a QScrollBar (hit testing, tracking, values); its
// parts lie where SCScrollerStyle puts them. Usable as the vertical scroll bar
// of any scrolling pane (QAbstractScrollArea::setVerticalScrollBar).
//
// Drawing: the slot, the arrows and the knob are drawn by three hooks, the way
// a plain scroll bar draws its parts; the pictures are drawn stretched into
// their rectangles and upside down. The top strip (0, 0, 15, 4) above the slot
// carries a cap: the knob's picture when the knob touches the strip, else the
// slot's, drawn into (0, 0, 15, 5) only over what is already there. Each hook
// marks the strip for redrawing; a redraw of exactly the strip draws the cap
// first. A redraw of the strip marks nothing again, so the scroller never
// redraws itself without end.
//
// Every drawing step writes a line to the category "sablecoil.scroller",
// which is routed to the system log (SystemLog) and on by default.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QScrollBar>
#include <QString>

class SCScroller : public QScrollBar {
    Q_OBJECT

public:
    // The logging category of the drawing lines.
    static constexpr const char* kLogCategory = "sablecoil.scroller";

    // Arrows of drawArrow: the increment arrow (scrolls toward the end), the
    // decrement arrow (toward the start), both.
    static constexpr int kIncrementArrow = 0;
    static constexpr int kDecrementArrow = 1;
    static constexpr int kBothArrows = -1;

    // The parts whose rectangles drawing asks for.
    enum class Part { Knob, DecrementLine, IncrementLine, Slot };

    // A vertical scroller at frame within parent.
    explicit SCScroller(const QRect& frame, QWidget* parent = nullptr);
    explicit SCScroller(QWidget* parent = nullptr);
    ~SCScroller() override;

    SCScroller(const SCScroller&) = delete;
    SCScroller& operator=(const SCScroller&) = delete;

    QRectF topPositionRect() const { return fTopPositionRect; }
    QRectF topDrawRect() const { return fTopDrawRect; }

    // A part's rectangle in the scroller's coordinates.
    QRectF rectForPart(Part part) const;

    // The drawing hooks and the whole-view drawing, on a painter of this scroller.
    void drawKnobSlotInRect(QPainter& painter, const QRectF& slot, bool highlight);
    void drawKnob(QPainter& painter);
    void drawArrow(QPainter& painter, int arrow, bool highlight);
    void drawRect(QPainter& painter, const QRectF& dirty);

protected:
    void paintEvent(QPaintEvent* event) override;

    // Draws one picture stretched into target with the given mode, upside
    // down, at full opacity; every picture the scroller draws passes here.
    virtual void drawImage(QPainter& painter, const QString& name, const QRectF& target,
                           QPainter::CompositionMode mode);

private:
    void setUp();
    // Draws as a plain scroll bar does: the slot, the arrows and the knob.
    void drawParts(QPainter& painter);
    void drawCap(QPainter& painter);
    void setTopNeedsDisplay();

    QRectF fTopPositionRect;
    QRectF fTopDrawRect;

    bool fPainting = false;
    bool fTopMarked = false;
};
