// SPDX-License-Identifier: MIT
// BitMapSliderCell: a level bar without a knob, drawn from a full and an
// empty picture: the full picture covers the part of the bar that the value
// fills, from the left, the empty one the rest. Both pictures are part of the
// application; a missing one is a programming error and stops the program.
#pragma once

#include "SliderCell.h"

#include <QString>

class BitMapSliderCell : public SliderCell {
public:
    BitMapSliderCell(const QString& fullImage, const QString& emptyImage);

    // The filled width in whole pixels of a bar fullWidth wide:
    // fullWidth x (value / maxValue), rounded half up (the minimum is not
    // subtracted); nothing for a maximum that is not positive.
    static int filledWidth(int fullWidth, double value, double maxValue);

    void drawBarInside(QPainter& painter, const QRectF& rect, double value,
                       double maxValue) const override;
    void drawKnob(QPainter& painter, const QRectF& knobRect) const override;
    // No knob; the cell is as thick as the full picture is high.
    QSizeF knobSize() const override;
    double knobThickness() const override;
    bool hasKnob() const override { return false; }

    const QString& fullImage() const { return fFullImage; }
    const QString& emptyImage() const { return fEmptyImage; }

private:
    QString fFullImage;
    QString fEmptyImage;
};
