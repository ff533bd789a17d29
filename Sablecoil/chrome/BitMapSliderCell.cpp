// SPDX-License-Identifier: MIT
// BitMapSliderCell: a level bar from a full and an empty picture.
#include "BitMapSliderCell.h"

#include "Artwork.h"

#include <QPainter>
#include <QtGlobal>

#include <cmath>

BitMapSliderCell::BitMapSliderCell(const QString& fullImage, const QString& emptyImage)
    : fFullImage(fullImage), fEmptyImage(emptyImage) {
    Q_ASSERT_X(Artwork::exists(fFullImage), "BitMapSliderCell", "fFullImage");
    Q_ASSERT_X(Artwork::exists(fEmptyImage), "BitMapSliderCell", "fEmptyImage");
    if (!Artwork::exists(fFullImage) || !Artwork::exists(fEmptyImage)) {
        qFatal("BitMapSliderCell: missing picture %s",
               Artwork::exists(fFullImage) ? "fEmptyImage" : "fFullImage");
    }
}

int BitMapSliderCell::filledWidth(int fullWidth, double value, double maxValue) {
    if (!(maxValue > 0.0)) {
        return 0;
    }
    // Computed in double precision, kept as single precision, then rounded
    // to whole pixels by adding one half and dropping the fraction.
    const auto filled = static_cast<float>(fullWidth * (value / maxValue));
    const auto rounded = static_cast<int>(std::floor(filled + 0.5F));
    return qBound(0, rounded, fullWidth);
}

void BitMapSliderCell::drawBarInside(QPainter& painter, const QRectF& rect, double value,
                                     double maxValue) const {
    const QSize full = Artwork::size(fFullImage);
    const int filled = filledWidth(full.width(), value, maxValue);
    const QPointF origin(rect.left(), rect.top() + (rect.height() - full.height()) / 2.0);
    // Each picture covers only its own part, so that the full one replaces
    // the empty one where the value reaches, as a copy would, without
    // cutting holes into what lies below the bar.
    painter.save();
    painter.setClipRect(
        QRectF(origin + QPointF(filled, 0), QSizeF(full.width() - filled, full.height())));
    Artwork::draw(painter, fEmptyImage, origin, full);
    painter.setClipRect(QRectF(origin, QSizeF(filled, full.height())));
    Artwork::draw(painter, fFullImage, origin, full);
    painter.restore();
}

void BitMapSliderCell::drawKnob(QPainter& /*painter*/, const QRectF& /*knobRect*/) const {}

QSizeF BitMapSliderCell::knobSize() const {
    return {0.0, knobThickness()};
}

double BitMapSliderCell::knobThickness() const {
    return Artwork::size(fFullImage).height();
}
