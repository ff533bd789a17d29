// SPDX-License-Identifier: MIT
// SCScrollerStyle: the styled scroller's part geometry (see the header).
#include "SCScrollerStyle.h"

#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>

// Supplies the vertical scroller's geometry on top of the Fusion style. pixelMetric fixes the
// bar's width and the knob's shortest length, and subControlRect places every part from the slider
// option, so the scroll bar's own hit testing and dragging land on the rectangles the scroller
// draws into. Other controls and horizontal bars fall through to the base style. Each call to
// subControlRect derives all the parts in one pass from the top down: the 4-unit strip, the
// groove, the knob from the page share, and then the arrow pair below the groove.
SCScrollerStyle::SCScrollerStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int SCScrollerStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
    switch (metric) {
    case PM_ScrollBarExtent:
        return kWidth;
    case PM_ScrollBarSliderMin:
        return kMinimumKnob;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect SCScrollerStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl subControl, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr || bar->orientation != Qt::Vertical) {
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    const QRect r = bar->rect;
    // Each arrow is as tall as the bar is wide, but shrinks to half of what lies below the strip
    // on a short bar, and is never negative. For example, width 15 and height 30 give (30-4)/2 =
    // 13, min(15, 13) = 13, so the arrows take 26 units and the groove gets 0.
    const int arrow = std::min(r.width(), std::max(0, (r.height() - kTopStrip) / 2));
    const int grooveTop = r.top() + kTopStrip;
    const int grooveLength = std::max(0, r.height() - kTopStrip - 2 * arrow);
    const QRect groove(r.left(), grooveTop, r.width(), grooveLength);

    // The range is computed in 64 bits so that maximum - minimum cannot overflow an int when the
    // bounds span most of the int range.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    int knobLength = grooveLength;
    int knobTop = grooveTop;
    if (range > 0) {
        const qint64 page = std::max(0, bar->pageStep);
        // The knob gets the visible share of the groove, page/(range+page). For example, groove
        // 100, range 300 and page 100 give 100*100/400 = 25. A page of 0 gives 0, which the clamp
        // then raises.
        knobLength = page > 0 ? int(qint64(grooveLength) * page / (range + page)) : 0;
        // The lower bound is min(kMinimumKnob, grooveLength), so a groove shorter than 16 never
        // gives std::clamp a lower bound above its upper bound.
        knobLength = std::clamp(knobLength, std::min(kMinimumKnob, grooveLength), grooveLength);
        // The slider position is mapped into the knob's travel, grooveLength - knobLength, and
        // honours upsideDown.
        knobTop =
            grooveTop + sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                grooveLength - knobLength, bar->upsideDown);
    }
    const QRect knob(r.left(), knobTop, r.width(), knobLength);

    switch (subControl) {
    case SC_ScrollBarGroove:
        return groove;
    case SC_ScrollBarSlider:
        return knob;
    case SC_ScrollBarSubPage:
        return {r.left(), grooveTop, r.width(), knobTop - grooveTop};
    case SC_ScrollBarAddPage:
        // QRect::bottom() is top + height - 1, so the add page starts just below the knob and ends
        // on the groove's last row.
        return {r.left(), knob.bottom() + 1, r.width(), groove.bottom() - knob.bottom()};
    case SC_ScrollBarSubLine:
        // Both arrows sit below the groove: the decrement arrow first, then the increment arrow
        // right under it.
        return {r.left(), grooveTop + grooveLength, r.width(), arrow};
    case SC_ScrollBarAddLine:
        return {r.left(), grooveTop + grooveLength + arrow, r.width(), arrow};
    // These parts have no area in this layout, so they get an empty rectangle.
    case SC_ScrollBarFirst:
    case SC_ScrollBarLast:
    default:
        return {};
    }
}
