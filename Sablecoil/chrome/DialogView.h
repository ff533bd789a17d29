// SPDX-License-Identifier: MIT
// DialogView: the background of one of the small modal windows, drawn from
// its picture at the view's origin; the window's shape follows the picture.
// StartupView, ConfigView, SettingsView, SwitchView, ConfirmView and
// ClickWarnView name their pictures.
#pragma once

#include "ShapedView.h"

#include <QString>
#include <QWidget>

class DialogView : public QWidget, public ShapedView {
    Q_OBJECT

public:
    DialogView(const QString& backGroundImage, QWidget* parent);

    const QString& backGroundImage() const { return fBackGroundImage; }
    QRegion drawnRegion() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString fBackGroundImage;
};
