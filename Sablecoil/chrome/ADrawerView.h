// SPDX-License-Identifier: MIT
// ADrawerView: one drawer of the main window: a panel that slides out from
// behind the window's body, drawn from its picture. The picture is anchored
// at the drawer's outer edge, so opening the drawer reveals it from the outside
// in, as a real drawer slides out; the drawer's controls live in contents(),
// which has the picture's size and moves with it. Only the visible part of
// the picture counts for the window's shape.
#pragma once

#include "ShapedView.h"

#include <QString>
#include <QWidget>

class ADrawerView : public QWidget, public ShapedView {
    Q_OBJECT

public:
    explicit ADrawerView(QWidget* parent = nullptr);

    // Loads the named picture and notes the side; the contents get the
    // picture's size.
    void setBackGroundImage(const QString& name, bool drawerIsOnRight);
    const QString& backGroundImage() const { return fBackGroundImage; }
    bool drawerIsOnRight() const { return fDrawerOnRight; }

    // Frames every animation: (YES, YES) before it, (YES, NO) after it.
    void setEnableBackGroundDrawing(bool enable, bool inFinalState);
    bool enableBackGroundDrawing() const { return fEnableBackGroundDrawing; }
    bool inFinalState() const { return fInFinalState; }

    // The drawer's visible width; DrawerStack places the panel from it.
    double contentWidth() const { return fContentWidth; }
    void setContentWidth(double width) { fContentWidth = width; }

    // The panel that holds the drawer's controls (the picture's size).
    QWidget* contents() const { return fContents; }

    // Where the picture lies in the panel (anchored at the outer edge).
    QPoint pictureOrigin() const;

    QRegion drawnRegion() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString fBackGroundImage;
    bool fDrawerOnRight = true;
    bool fEnableBackGroundDrawing = true;
    bool fInFinalState = false;
    bool fAnimationMode = false;
    double fContentWidth = 0.0;
    QWidget* fContents;
};
