// SPDX-License-Identifier: MIT
// CustomWindow: borderless, translucent, shaped by its artwork, draggable.
#include "CustomWindow.h"

#include "ShapedView.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

CustomWindow::CustomWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setWindowOpacity(1.0);
}

CustomWindow::~CustomWindow() {
    if (fModalLoop != nullptr) {
        fModalLoop->exit(-2);
    }
}

void CustomWindow::refreshShape() {
    QRegion region;
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* child : children) {
        const auto* shaped = dynamic_cast<const ShapedView*>(child);
        if (shaped == nullptr || !child->isVisibleTo(this)) {
            continue;
        }
        // What the view draws, clipped by every parent up to the window.
        QRegion part = shaped->drawnRegion() & QRegion(child->rect());
        QWidget* w = child;
        while (w != this && w->parentWidget() != nullptr) {
            part.translate(w->pos());
            w = w->parentWidget();
            part &= QRegion(w->rect());
        }
        region += part;
    }
    fInputRegion = region;
    // An empty mask would mean "no mask"; a window without drawn parts keeps
    // one pixel so that it still takes no clicks anywhere else.
    setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}

int CustomWindow::runModal() {
    if (fModalLoop != nullptr) {
        return -2;
    }
    setWindowModality(Qt::ApplicationModal);
    fModalCode = -2;
    fModalEnding = false;
    if (fModalOwner != nullptr) {
        // Over its owner, not where the window system puts a window without a parent.
        QWidget* owner = fModalOwner->window();
        winId();
        if (windowHandle() != nullptr && owner->windowHandle() != nullptr) {
            windowHandle()->setTransientParent(owner->windowHandle());
        }
        QRect frame = geometry();
        frame.moveCenter(owner->geometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    fModalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    fModalLoop = nullptr;
    return fModalCode;
}

void CustomWindow::endModal(int code) {
    fModalCode = code;
    fModalEnding = true;
    if (fModalLoop != nullptr) {
        fModalLoop->exit(code);
    }
}

void CustomWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && fModalLoop != nullptr) {
        if (fCancelButton != nullptr && fCancelButton->isEnabled()) {
            fCancelButton->click();
        } else {
            endModal(-2);
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CustomWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    fInitialLocation = event->globalPosition().toPoint() - frameGeometry().topLeft();
    fManualDrag = false;
    QWindow* handle = windowHandle();
    if (handle == nullptr || !handle->startSystemMove()) {
        // The platform cannot move the window for us: follow the mouse.
        fManualDrag = true;
    }
    event->accept();
}

void CustomWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!fManualDrag || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    QPoint origin = event->globalPosition().toPoint() - fInitialLocation;
    // The window's top may not rise above the top of the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr && origin.y() < screen->geometry().top()) {
        origin.setY(screen->geometry().top());
    }
    move(origin);
    event->accept();
}

void CustomWindow::mouseReleaseEvent(QMouseEvent* event) {
    fManualDrag = false;
    QWidget::mouseReleaseEvent(event);
}

void CustomWindow::closeEvent(QCloseEvent* event) {
    if (fModalLoop != nullptr) {
        endModal(-2);
    }
    QWidget::closeEvent(event);
}

void CustomWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshShape();
}

void CustomWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refreshShape();
}
