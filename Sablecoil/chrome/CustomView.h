// SPDX-License-Identifier: MIT
// CustomView: the main window's body, drawn from "SablecoilBackGround".
#pragma once

#include "ShapedView.h"

#include <QString>
#include <QWidget>

class CustomView : public QWidget, public ShapedView {
    Q_OBJECT

public:
    explicit CustomView(QWidget* parent = nullptr);

    const QString& backGroundImage() const { return fBackGroundImage; }
    QRegion drawnRegion() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString fBackGroundImage;
};
