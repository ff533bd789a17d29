// SPDX-License-Identifier: MIT
// CustomMovieView: the double-click test movie.
#include "CustomMovieView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

namespace {

// The movie's frames are drawn at twice the view's size, so that they stay
// sharp at a device pixel ratio of 2.
constexpr qreal sFrameScale = 2.0;

} // namespace

CustomMovieView::CustomMovieView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

CustomMovieView::~CustomMovieView() = default;

bool CustomMovieView::loadMovie(const QString& path) {
    delete fMovie;
    fMovie = new QMovie(path, QByteArray(), this);
    if (!fMovie->isValid()) {
        return false;
    }
    fMovie->setCacheMode(QMovie::CacheAll);
    connect(fMovie, &QMovie::frameChanged, this, [this](int frame) {
        update();
        // Played once, it rests on its last frame whatever the file says about looping.
        if (frame == fMovie->frameCount() - 1 && fMovie->state() == QMovie::Running) {
            fMovie->setPaused(true);
        }
    });
    // Rest on the last frame until a double click plays it.
    fMovie->jumpToFrame(fMovie->frameCount() - 1);
    updateGeometry();
    update();
    return true;
}

void CustomMovieView::play() {
    if (fMovie == nullptr || !fMovie->isValid()) {
        return;
    }
    fMovie->stop();
    fMovie->jumpToFrame(0);
    fMovie->start();
}

QSize CustomMovieView::sizeHint() const {
    if (fMovie == nullptr) {
        return {120, 80};
    }
    const QSize frame = fMovie->frameRect().size();
    return (QSizeF(frame) / sFrameScale).toSize();
}

void CustomMovieView::paintEvent(QPaintEvent* /*event*/) {
    if (fMovie == nullptr) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap frame = fMovie->currentPixmap();
    if (frame.isNull()) {
        return;
    }
    const QSizeF shown = QSizeF(frame.size()) / sFrameScale;
    const QPointF topLeft((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0);
    painter.drawPixmap(QRectF(topLeft, shown), frame, QRectF(frame.rect()));
}

void CustomMovieView::mousePressEvent(QMouseEvent* event) {
    // A single click is not passed on (it would start a window drag).
    event->accept();
    countPress(event);
}

void CustomMovieView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's own double click is a second press here, and the view decides by
    // its first press; without one seen, Qt's count stands.
    event->accept();
    if (!fPressed && event->button() == Qt::LeftButton) {
        play();
        return;
    }
    countPress(event);
}

void CustomMovieView::countPress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        fPressed = false;
        return;
    }
    int interval = fInterval ? fInterval() : 0;
    if (interval <= 0) {
        interval = QApplication::doubleClickInterval();
    }
    // The events' own times, as the window system stamped them.
    const quint64 now = event->timestamp();
    const QPoint at = event->position().toPoint();
    const bool second = fPressed && now >= fLastPressTime &&
                        now - fLastPressTime <= static_cast<quint64>(interval) &&
                        (at - fLastPressAt).manhattanLength() <= QApplication::startDragDistance();
    if (second) {
        fPressed = false;
        play();
        return;
    }
    fPressed = true;
    fLastPressTime = now;
    fLastPressAt = at;
}
