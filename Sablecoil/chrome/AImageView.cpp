// SPDX-License-Identifier: MIT
// AImageView: one named picture, centred in the view.
#include "AImageView.h"

#include "Artwork.h"

#include <QPainter>

AImageView::AImageView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void AImageView::setImageName(const QString& name) {
    if (name == fImageName) {
        return;
    }
    fImageName = name;
    update();
}

// Falls back to 16x16 when the picture does not exist.
QSize AImageView::sizeHint() const {
    const QSize natural = Artwork::size(fImageName);
    return natural.isEmpty() ? QSize(16, 16) : natural;
}

void AImageView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QSize natural = Artwork::size(fImageName);
    if (natural.isEmpty()) {
        return;
    }
    // Scales the picture up or down to fit while keeping its aspect, then centres it: a 32x16
    // picture in a 100x100 view becomes 100x50 at (0, 25).
    const QSize fitted = natural.scaled(size(), Qt::KeepAspectRatio);
    const QPointF topLeft((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0);
    Artwork::draw(painter, fImageName, topLeft, fitted);
}
