// SPDX-License-Identifier: MIT
// SCSliderCell: bar and knob pictures.
#include "SCSliderCell.h"

#include "Artwork.h"

#include <QPainter>

// Draws a slider's bar and knob from named artwork, looked up and painted through Artwork at the
// pictures' natural size. The two names are kept per cell, and setBarImage replaces them together.
// When the knob picture has no size, knobSize falls back to the plain cell's size, so the knob's
// travel is still defined.
SCSliderCell::SCSliderCell(const QString& barImage, const QString& knobImage)
    : fBarImage(barImage), fKnobImage(knobImage) {}

void SCSliderCell::setBarImage(const QString& barImage, const QString& knobImage) {
    fBarImage = barImage;
    fKnobImage = knobImage;
}

void SCSliderCell::drawBarInside(QPainter& painter, const QRectF& rect, double /*value*/,
                                 double /*maxValue*/) const {
    const QSize bar = Artwork::size(fBarImage);
    // A missing picture has an empty size, and then nothing is drawn.
    if (bar.isEmpty()) {
        return;
    }
    // The picture is centred on both axes. For example, a rect 100 wide and a bar 80 wide put the
    // bar at left + 10.
    const QPointF topLeft(rect.left() + (rect.width() - bar.width()) / 2.0,
                          rect.top() + (rect.height() - bar.height()) / 2.0);
    Artwork::draw(painter, fBarImage, topLeft);
}

void SCSliderCell::drawKnob(QPainter& painter, const QRectF& knobRect) const {
    Artwork::draw(painter, fKnobImage, knobRect.topLeft());
}

QSizeF SCSliderCell::knobSize() const {
    const QSize knob = Artwork::size(fKnobImage);
    return knob.isEmpty() ? SliderCell::knobSize() : QSizeF(knob);
}
