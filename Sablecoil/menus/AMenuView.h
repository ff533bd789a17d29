// SPDX-License-Identifier: MIT
// AMenuView: the transparent view in which an assignment menu drops down (one
// over the labels around the mouse picture, one in the advanced-function
// drawer). It lets the menu controller decide what a release means, draws the
// open menu's border, and hands on what is not meant for the menus: drags go
// to the window (which moves when dragged), key presses go to the key-capture
// window, and a press on a button lying beneath the view reaches the button.
#pragma once

#include <QColor>
#include <QEvent>
#include <QPointer>
#include <QWidget>

class MenuController;
class QAbstractButton;

class AMenuView : public QWidget {
    Q_OBJECT

public:
    // A menu that drops down below its label spares the top of the view,
    // where the label lies.
    static constexpr int kLabelRoom = 16;

    explicit AMenuView(QWidget* parent = nullptr);
    ~AMenuView() override = default;

    AMenuView(const AMenuView&) = delete;
    AMenuView& operator=(const AMenuView&) = delete;

    void setMenuController(MenuController* controller) { mainMenuController = controller; }
    MenuController* menuController() const { return mainMenuController; }
    QColor menuEdgeColor() const { return fMenuEdgeColor; }
    // The open menu's border, around its entries, in the view's coordinates
    // (the menu controller sets it as it lays the entries out).
    QRect menuBounds() const { return fMenuBounds; }
    void setMenuBounds(const QRect& bounds);

    // The deepest descendant of view under point (in view's coordinates),
    // never this view itself; nullptr when there is none. Descendants win over
    // their ancestors, and earlier children over later ones; hidden
    // widgets are passed over.
    QWidget* hitTestForView(QWidget* view, const QPoint& point) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Sends a copy of event, as type, to target at the same place on screen.
    static void forwardMouse(QWidget* target, const QMouseEvent* event, QEvent::Type type);
    void forwardKey(QKeyEvent* event);

    MenuController* mainMenuController = nullptr;
    QColor fMenuEdgeColor;
    QRect fMenuBounds;
    // The button beneath that got the last press; it gets the release too.
    QPointer<QAbstractButton> fPressedButton;
    // A drag handed on to the window: its press has been handed on as well.
    bool fDragHandedOn = false;
    QPointF fPressGlobal;
};
