// SPDX-License-Identifier: MIT
// SliderCell: the plain look of a slider, a groove and a round knob.
#include "SliderCell.h"

#include <QPainter>

void SliderCell::drawBarInside(QPainter& painter, const QRectF& rect, double /*value*/,
                               double /*maxValue*/) const {
    const QRectF groove(rect.left(), rect.center().y() - 2.0, rect.width(), 4.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2a, 0x2e, 0x34));
    painter.drawRoundedRect(groove, 2.0, 2.0);
}

void SliderCell::drawKnob(QPainter& painter, const QRectF& knobRect) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x10, 0x12, 0x15));
    painter.setBrush(QColor(0x8a, 0x90, 0x98));
    painter.drawEllipse(knobRect.adjusted(1, 1, -1, -1));
}
