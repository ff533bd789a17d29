// SPDX-License-Identifier: MIT
// SliderCell: how a CellSlider draws itself: its bar and its knob. This plain
// cell draws a thin groove and a round knob; SCSliderCell and BitMapSliderCell
// draw them from artwork.
#pragma once

#include <QRectF>
#include <QSizeF>

class QPainter;

class SliderCell {
public:
    SliderCell() = default;
    virtual ~SliderCell() = default;

    SliderCell(const SliderCell&) = delete;
    SliderCell& operator=(const SliderCell&) = delete;

    // Draws the bar into rect (the slider's whole area) for value of maxValue.
    virtual void drawBarInside(QPainter& painter, const QRectF& rect, double value,
                               double maxValue) const;
    // Draws the knob into knobRect.
    virtual void drawKnob(QPainter& painter, const QRectF& knobRect) const;
    // The knob's size as drawn (width, height); the knob's travel is the
    // slider's length less the knob's size along it.
    virtual QSizeF knobSize() const { return {14.0, 14.0}; }
    // The cell's thickness: the knob's height.
    virtual double knobThickness() const { return knobSize().height(); }
    // Whether the cell draws a knob at all (a level bar does not).
    virtual bool hasKnob() const { return true; }
};
