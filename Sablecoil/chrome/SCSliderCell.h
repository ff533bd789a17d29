// SPDX-License-Identifier: MIT
// SCSliderCell: a slider cell drawn from two pictures, a bar and a knob
// (looked up by name). A picture that does not exist draws nothing.
#pragma once

#include "SliderCell.h"

#include <QString>

class SCSliderCell : public SliderCell {
public:
    SCSliderCell() = default;
    SCSliderCell(const QString& barImage, const QString& knobImage);

    void setBarImage(const QString& barImage, const QString& knobImage);
    const QString& barImage() const { return fBarImage; }
    const QString& knobImage() const { return fKnobImage; }

    // The bar picture centred across the slider at its natural size.
    void drawBarInside(QPainter& painter, const QRectF& rect, double value,
                       double maxValue) const override;
    // The knob picture at the knob rectangle's corner, at its natural size.
    void drawKnob(QPainter& painter, const QRectF& knobRect) const override;
    QSizeF knobSize() const override;

private:
    QString fBarImage;
    QString fKnobImage;
};
