// SPDX-License-Identifier: MIT
// AImageView: shows one picture of the artwork by name, sharp at any device
// pixel ratio (the mouse picture of the main window).
#pragma once

#include <QString>
#include <QWidget>

class AImageView : public QWidget {
    Q_OBJECT

public:
    explicit AImageView(QWidget* parent = nullptr);

    void setImageName(const QString& name);
    const QString& imageName() const { return fImageName; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString fImageName;
};
