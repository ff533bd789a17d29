// SPDX-License-Identifier: MIT
// CustomWindow: a borderless, translucent top-level window whose shape is its
// artwork. It clips its input to the drawn parts of its picture views (so
// clicks fall through to the desktop where nothing is drawn), can be dragged
// by any point that is not a control, and runs modally for the dialogs.
//
// Dragging asks the window system to move the window (QWindow::startSystemMove),
// which is the only way on Wayland; where the platform cannot, the window
// follows the mouse itself and stops when its top meets the top of the screen.
#pragma once

#include <QAbstractButton>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QWidget>

class QAbstractButton;
class QEventLoop;

class CustomWindow : public QWidget {
    Q_OBJECT

public:
    explicit CustomWindow(QWidget* parent = nullptr);
    ~CustomWindow() override;

    CustomWindow(const CustomWindow&) = delete;
    CustomWindow& operator=(const CustomWindow&) = delete;

    // Recomputes the input mask: the union of what every visible ShapedView
    // inside the window draws, clipped to where it is visible. The views call
    // it when their picture or geometry changes.
    void refreshShape();
    // The input mask in window coordinates.
    QRegion inputRegion() const { return fInputRegion; }

    // Shows the window application-modally and runs a nested event loop until
    // endModal(code); answers the code. Closing the window ends it with -2.
    // With an owner the window is transient for it and centred on it.
    int runModal();
    void setModalOwner(QWidget* owner) { fModalOwner = owner; }
    void endModal(int code);
    bool isRunningModal() const { return fModalLoop != nullptr; }
    // Whether a run was ended and its loop is on its way out.
    bool isEndingModal() const { return fModalLoop != nullptr && fModalEnding; }
    // The button Escape presses while the window runs modally (a dialog's
    // Cancel, or its only button).
    void setCancelButton(QAbstractButton* button) { fCancelButton = button; }

    // The mouse position inside the window when a drag began.
    QPoint initialLocation() const { return fInitialLocation; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPoint fInitialLocation;
    bool fManualDrag = false;
    QRegion fInputRegion;
    QEventLoop* fModalLoop = nullptr;
    QPointer<QAbstractButton> fCancelButton;
    QPointer<QWidget> fModalOwner;
    int fModalCode = -2;
    bool fModalEnding = false;
};
