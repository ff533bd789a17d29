// SPDX-License-Identifier: MIT
// SCScrollerStyle: the part geometry of the styled scroller (SCScroller), as
// a proxy over the application's style, so that the scroll bar's own hit
// testing and dragging use exactly the rectangles the scroller draws into.
// Vertical scroll bars only (any other control keeps the base style's
// geometry): a 4-unit top strip, the slot below it, then both arrow buttons
// at the bottom end (scroll up above scroll down), each as tall as the bar is
// wide; the knob's length is the visible share of the slot, at least
// kMinimumKnob.
#pragma once

#include <QProxyStyle>

class SCScrollerStyle : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int kWidth = 15;
    static constexpr int kTopStrip = 4;
    static constexpr int kMinimumKnob = 16;

    SCScrollerStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
};
