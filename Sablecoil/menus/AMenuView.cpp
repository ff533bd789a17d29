// SPDX-License-Identifier: MIT
// AMenuView: the view the assignment menus drop down in (see the header).
#include "AMenuView.h"

#include "MenuController.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

AMenuView::AMenuView(QWidget* parent)
    : QWidget(parent), fMenuEdgeColor(QColor::fromRgbF(0.12109375F, 0.7109375F, 0.0F, 1.0F)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

QWidget* AMenuView::hitTestForView(QWidget* view, const QPoint& point) const {
    if (view == nullptr) {
        return nullptr;
    }
    // Children in their order: an earlier child wins over a later one.
    for (QObject* object : view->children()) {
        if (!object->isWidgetType()) {
            continue;
        }
        auto* child = static_cast<QWidget*>(object);
        if (child->isHidden() || child->isWindow()) {
            continue;
        }
        const QPoint local = child->mapFromParent(point);
        if (QWidget* deeper = hitTestForView(child, local)) {
            return deeper;
        }
        if (child->rect().contains(local) && child != this) {
            return child;
        }
    }
    return nullptr;
}

void AMenuView::forwardMouse(QWidget* target, const QMouseEvent* event, QEvent::Type type) {
    if (target == nullptr) {
        return;
    }
    const QPointF global = event->globalPosition();
    QMouseEvent copy(type, target->mapFromGlobal(global), global, event->button(), event->buttons(),
                     event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(target, &copy);
}

void AMenuView::mousePressEvent(QMouseEvent* event) {
    fPressedButton = nullptr;
    fDragHandedOn = false;
    fPressGlobal = event->globalPosition();
    event->accept();
    if (mainMenuController != nullptr &&
        mainMenuController->mouseDownHandled(event->position(), this)) {
        return;
    }
    QWidget* parent = parentWidget();
    QWidget* found = parent != nullptr
                         ? hitTestForView(parent, mapToParent(event->position().toPoint()))
                         : nullptr;
    if (mainMenuController != nullptr && mainMenuController->drawMenuBounds()) {
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(found)) {
        fPressedButton = button;
        forwardMouse(button, event, QEvent::MouseButtonPress);
    }
}

void AMenuView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (mainMenuController != nullptr &&
        mainMenuController->mouseUpHandled(event->position(), this)) {
        return;
    }
    // A button that took the press takes its release, so that it clicks.
    if (fPressedButton != nullptr) {
        forwardMouse(fPressedButton, event, QEvent::MouseButtonRelease);
        fPressedButton = nullptr;
    }
    forwardMouse(parentWidget(), event, QEvent::MouseButtonRelease);
    fDragHandedOn = false;
}

void AMenuView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) {
        event->ignore();
        return;
    }
    event->accept();
    if (mainMenuController == nullptr || !mainMenuController->allowPassThrough()) {
        return;
    }
    QWidget* parent = parentWidget();
    if (parent == nullptr) {
        return;
    }
    if (!fDragHandedOn) {
        // The window starts a drag on a press: it gets the press first.
        fDragHandedOn = true;
        QMouseEvent press(QEvent::MouseButtonPress, parent->mapFromGlobal(fPressGlobal),
                          fPressGlobal, Qt::LeftButton, event->buttons(), event->modifiers(),
                          event->pointingDevice());
        QCoreApplication::sendEvent(parent, &press);
    }
    forwardMouse(parent, event, QEvent::MouseMove);
}

void AMenuView::forwardKey(QKeyEvent* event) {
    QWidget* target = mainMenuController != nullptr ? mainMenuController->mainWindow() : nullptr;
    if (target == nullptr) {
        event->ignore();
        return;
    }
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), event->text(),
                   event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QCoreApplication::sendEvent(target, &copy);
    event->accept();
}

void AMenuView::keyPressEvent(QKeyEvent* event) {
    // An open menu takes its keys (Escape closes it, the arrows and Return
    // choose); any other key goes on to the key window.
    if (mainMenuController != nullptr && mainMenuController->handleMenuKey(event->key())) {
        event->accept();
        return;
    }
    forwardKey(event);
}

void AMenuView::keyReleaseEvent(QKeyEvent* event) {
    forwardKey(event);
}

void AMenuView::setMenuBounds(const QRect& bounds) {
    fMenuBounds = bounds;
    update();
}

void AMenuView::paintEvent(QPaintEvent* /*event*/) {
    if (mainMenuController == nullptr || !mainMenuController->drawMenuBounds() ||
        fMenuBounds.isEmpty()) {
        return;
    }
    // The border lies inside the view, around the entries, on whole pixels;
    // within it, what no entry covers (the end of a short last column) has
    // the menu's colour.
    QPainter painter(this);
    painter.fillRect(fMenuBounds, mainMenuController->menuBackGround());
    painter.setPen(QPen(fMenuEdgeColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(fMenuBounds).adjusted(0.5, 0.5, -0.5, -0.5));
}
