// SPDX-License-Identifier: MIT
// CustomView: the main window's body picture.
#include "CustomView.h"

#include "Artwork.h"

#include <QPainter>

CustomView::CustomView(QWidget* parent)
    : QWidget(parent), fBackGroundImage(QStringLiteral("SablecoilBackGround")) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Sized to the picture at once, so the size and the region passed to the window's mask agree
    // from the start.
    resize(sizeHint());
}

// The same picture gives the size and the drawn region; CustomWindow::refreshShape masks the
// window to this region.
QRegion CustomView::drawnRegion() const {
    return Artwork::opaqueRegion(fBackGroundImage);
}

QSize CustomView::sizeHint() const {
    return Artwork::size(fBackGroundImage);
}

void CustomView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    Artwork::draw(painter, fBackGroundImage, QPointF(0, 0));
}
