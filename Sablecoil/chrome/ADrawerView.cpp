// SPDX-License-Identifier: MIT
// ADrawerView: a drawer panel drawn from its picture.
#include "ADrawerView.h"

#include "Artwork.h"

#include <QPainter>

// fContents is a child of the drawer and is deleted with it; both widgets are translucent, so only
// the picture is painted.
ADrawerView::ADrawerView(QWidget* parent) : QWidget(parent), fContents(new QWidget(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    fContents->setAttribute(Qt::WA_TranslucentBackground);
    (void)fAnimationMode; // kept for the drawer's state; animations run in DrawerStack
}

void ADrawerView::setBackGroundImage(const QString& name, bool drawerIsOnRight) {
    fBackGroundImage = name;
    fDrawerOnRight = drawerIsOnRight;
    const QSize picture = Artwork::size(name);
    // An empty size (no such picture) leaves the contents at their current size.
    if (!picture.isEmpty() && fContents->size() != picture) {
        fContents->resize(picture);
    }
    // Re-anchored on every call, because the side may have changed.
    fContents->move(pictureOrigin());
    update();
}

void ADrawerView::setEnableBackGroundDrawing(bool enable, bool inFinalState) {
    fEnableBackGroundDrawing = enable;
    fInFinalState = inFinalState;
}

// On the right, the picture's right edge meets the panel's right edge: a 300-wide panel with a
// 200-wide picture gives (100, 0).
QPoint ADrawerView::pictureOrigin() const {
    if (!fDrawerOnRight) {
        return {0, 0};
    }
    return {width() - fContents->width(), 0};
}

QRegion ADrawerView::drawnRegion() const {
    if (!fEnableBackGroundDrawing) {
        return {};
    }
    // Clipped to the panel, so a partly opened drawer adds only its visible part to the shape.
    return Artwork::opaqueRegion(fBackGroundImage).translated(pictureOrigin()) & QRegion(rect());
}

void ADrawerView::paintEvent(QPaintEvent* /*event*/) {
    if (!fEnableBackGroundDrawing) {
        return;
    }
    QPainter painter(this);
    Artwork::draw(painter, fBackGroundImage, pictureOrigin());
}

// Keeps the picture and contents anchored at the outer edge as the panel's width changes.
void ADrawerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fContents->move(pictureOrigin());
}
