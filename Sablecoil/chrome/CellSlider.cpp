// SPDX-License-Identifier: MIT
// CellSlider: a real-valued slider drawn by its cell.
#include "CellSlider.h"

#include "SliderCell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Converts a real value to whole steps, rounding half away from zero: 0.456 becomes 45.6 and then
// 46, and -0.125 becomes -12.5 and then -13.
int toSteps(double value) {
    return static_cast<int>(std::lround(value * CellSlider::kScale));
}

} // namespace

CellSlider::CellSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent), fCell(std::make_unique<SliderCell>()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    // One arrow-key step is 10 steps, or 0.1 of the real value, and one page is a whole unit.
    setSingleStep(kScale / 10);
    setPageStep(kScale);
    // valueChanged fires for programmatic changes too; fSettingValue silences the ones that
    // setDoubleValue makes, so doubleValueChanged reports only the user's changes.
    connect(this, &QAbstractSlider::valueChanged, this, [this](int steps) {
        if (!fSettingValue) {
            emit doubleValueChanged(static_cast<double>(steps) / kScale);
        }
    });
}

CellSlider::~CellSlider() = default;

void CellSlider::setCell(std::unique_ptr<SliderCell> cell) {
    fCell = cell ? std::move(cell) : std::make_unique<SliderCell>();
    updateGeometry();
    update();
}

void CellSlider::setDoubleRange(double minValue, double maxValue) {
    setRange(toSteps(minValue), toSteps(maxValue));
}

double CellSlider::minValue() const {
    return static_cast<double>(minimum()) / kScale;
}

double CellSlider::maxValue() const {
    return static_cast<double>(maximum()) / kScale;
}

double CellSlider::doubleValue() const {
    return static_cast<double>(value()) / kScale;
}

void CellSlider::setDoubleValue(double value) {
    // The flag is raised only around setValue, so that the signal it triggers is dropped and later
    // user changes are reported again.
    fSettingValue = true;
    setValue(toSteps(value));
    fSettingValue = false;
    update();
}

double CellSlider::length() const {
    return orientation() == Qt::Horizontal ? width() : height();
}

double CellSlider::knobAlong() const {
    const QSizeF knob = fCell->knobSize();
    return orientation() == Qt::Horizontal ? knob.width() : knob.height();
}

// The distance the knob's leading edge can move; it is zero when the knob is longer than the
// slider.
double CellSlider::travel() const {
    return std::max(0.0, length() - knobAlong());
}

QRectF CellSlider::knobRect() const {
    if (!fCell->hasKnob()) {
        return {};
    }
    const double span = maximum() - minimum();
    // With an empty range (minimum equal to maximum) the knob stays at the start.
    double fraction = span > 0 ? (sliderPosition() - minimum()) / span : 0.0;
    const QSizeF knob = fCell->knobSize();
    if (orientation() == Qt::Horizontal) {
        return {QPointF(fraction * travel(), (height() - knob.height()) / 2.0), knob};
    }
    // Vertical sliders grow upwards.
    fraction = 1.0 - fraction;
    return {QPointF((width() - knob.width()) / 2.0, fraction * travel()), knob};
}

double CellSlider::valueAtPoint(QPointF point) const {
    // Half the knob is taken off so that the knob's centre lands under the pointer: with a width
    // of 120 and a knob of 20, the travel is 100 and x = 60 gives (60 - 10) / 100 = 0.5, the
    // middle of the range.
    const double half = knobAlong() / 2.0;
    const double length = travel();
    double fraction = 0.0;
    if (length > 0) {
        fraction = orientation() == Qt::Horizontal ? (point.x() - half) / length
                                                   : 1.0 - (point.y() - half) / length;
    }
    // Points beyond either end are clamped, so a drag past the end pins the value to the minimum
    // or maximum.
    fraction = std::clamp(fraction, 0.0, 1.0);
    return minValue() + fraction * (maxValue() - minValue());
}

QSize CellSlider::sizeHint() const {
    const QSizeF knob = fCell->knobSize();
    const double thickness = orientation() == Qt::Horizontal ? knob.height() : knob.width();
    // The slider is at least 16 pixels thick, even for a cell whose knob is thinner.
    const int across = static_cast<int>(std::ceil(std::max(thickness, 16.0)));
    return orientation() == Qt::Horizontal ? QSize(120, across) : QSize(across, 120);
}

void CellSlider::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The slider position, not the value, is drawn, so a drag shows where the knob is even when
    // tracking is off and the value has not yet changed.
    const double shown = static_cast<double>(sliderPosition()) / kScale;
    fCell->drawBarInside(painter, QRectF(rect()), shown, maxValue());
    if (fCell->hasKnob()) {
        fCell->drawKnob(painter, knobRect());
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(0xff, 0x6a, 0x1a, 150), 1.0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
}

void CellSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Marking the slider as down first lets QAbstractSlider hold back the value, when tracking is
    // off, until the release.
    setSliderDown(true);
    setSliderPosition(toSteps(valueAtPoint(event->position())));
    event->accept();
}

void CellSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    setSliderPosition(toSteps(valueAtPoint(event->position())));
    event->accept();
}

void CellSlider::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button drag that began with a press here is ended; any other release is passed
    // on.
    if (!isSliderDown() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The release point is set before the slider is let go, so the value committed on release is
    // the one under the pointer.
    setSliderPosition(toSteps(valueAtPoint(event->position())));
    setSliderDown(false);
    event->accept();
}
