// SPDX-License-Identifier: MIT
// CellSlider: a slider with a real-valued range whose look is its cell
// (SliderCell, SCSliderCell, BitMapSliderCell). It is a QSlider, so
// keyboard, wheel and assistive technology drive it as any slider; the value
// is kept in hundredths. A click on the bar moves the value there; dragging
// follows the mouse. A continuous slider reports its value while it moves,
// the others when they are released (QAbstractSlider's tracking).
#pragma once

#include <QSlider>

#include <memory>

class SliderCell;

class CellSlider : public QSlider {
    Q_OBJECT

public:
    // Steps of the integer value per unit of the real value.
    static constexpr int kScale = 100;

    explicit CellSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
    ~CellSlider() override;

    CellSlider(const CellSlider&) = delete;
    CellSlider& operator=(const CellSlider&) = delete;

    // Installs the cell that draws the slider (the slider keeps its range).
    void setCell(std::unique_ptr<SliderCell> cell);
    SliderCell* cell() const { return fCell.get(); }

    void setDoubleRange(double minValue, double maxValue);
    double minValue() const;
    double maxValue() const;
    double doubleValue() const;
    // Sets the value without reporting it as a user change.
    void setDoubleValue(double value);

    void setContinuous(bool continuous) { setTracking(continuous); }
    bool isContinuous() const { return hasTracking(); }

    // The knob's rectangle for the current position (empty without a knob).
    QRectF knobRect() const;
    // The value a press at point would give.
    double valueAtPoint(QPointF point) const;

    QSize sizeHint() const override;

signals:
    // The user changed the value (on release, or while moving when continuous).
    void doubleValueChanged(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double length() const;
    double knobAlong() const;
    double travel() const;

    std::unique_ptr<SliderCell> fCell;
    bool fSettingValue = false;
};
