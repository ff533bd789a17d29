// SPDX-License-Identifier: MIT
// DialogView: a modal window's background picture.
#include "DialogView.h"

#include "Artwork.h"

#include <QPainter>

DialogView::DialogView(const QString& backGroundImage, QWidget* parent)
    : QWidget(parent), fBackGroundImage(backGroundImage) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Sized to its picture here, so the window built on it can read its size at once.
    resize(sizeHint());
    // Keeps the vertical position and puts the view at the window's left edge.
    move(0, y());
}

// CustomWindow::refreshShape limits the window's input to this region.
QRegion DialogView::drawnRegion() const {
    return Artwork::opaqueRegion(fBackGroundImage);
}

QSize DialogView::sizeHint() const {
    return Artwork::size(fBackGroundImage);
}

void DialogView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    Artwork::draw(painter, fBackGroundImage, QPointF(0, 0));
}
