// SliderCell: how a CellSlider draws itself: its bar and its knob. This plain
// cell draws a thin groove and a round knob; SCSliderCell and BitMapSliderCell
// draw them from artwork.
#pragma once

#include <QRectF>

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
    // The knob's size across the bar (the cell's thickness).
    virtual double knobThickness() const { return 14.0; }
    // The knob's size along the bar; the knob's travel is the bar minus this.
    virtual double knobLength() const { return 14.0; }
    // Whether the cell draws a knob at all (a level bar does not).
    virtual bool hasKnob() const { return true; }
};
