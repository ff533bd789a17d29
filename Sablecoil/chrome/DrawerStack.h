// SPDX-License-Identifier: MIT
// DrawerStack: the three drawers of the main window and how they open.
//
// A drawer is a panel that slides out from behind the main window's body:
// the right drawer (advanced function editor) from its right edge, the left
// drawer (control pane) and the left-left drawer (advanced settings pane, which
// lies beyond it) from its left edge. They are panels inside the one
// translucent main window, which is wide enough for every drawer fully open,
// so no window is ever moved or placed relative to another. A drawer's width
// is its visible width, measured from the body's edge.
//
// setLeftDrawers() keeps the state of the two left drawers (0 both closed,
// 1 control pane open, 3 advanced settings pane open, 5 both open) and drives
// the drawers, their pictures and the four left-pane buttons; every drawer
// animation is 20 equal width steps, drawn as they happen.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class ADrawerView;
class CustomWindow;
class QPushButton;
class QWidget;

class DrawerStack : public QObject {
    Q_OBJECT

public:
    // Requests of setLeftDrawers.
    static constexpr int kInitialLayout = 0;
    static constexpr int kCloseControlPane = 1;
    static constexpr int kCloseAdvSettingsPane = 2;
    static constexpr int kOpenControlPane = 3;
    static constexpr int kOpenAdvSettingsPane = 4;
    // States of the left drawers.
    static constexpr int kBothClosed = 0;
    static constexpr int kControlPaneOpen = 1;
    static constexpr int kAdvSettingsPaneOpen = 3;
    static constexpr int kBothOpen = 5;
    // Widths.
    static constexpr double kLeftClosedWidth = 20.0;
    static constexpr double kLeftOpenWidth = 160.0;
    static constexpr double kLeftLeftBothOpenWidth = 300.0;
    static constexpr double kLeftStep = 140.0;
    static constexpr double kRightClosedWidth = 6.0;
    static constexpr double kRightOpenWidth = 200.0;
    static constexpr double kRightStep = 194.0;
    static constexpr int kAnimationSteps = 20;

    struct Buttons {
        QPushButton* sensitivityPane = nullptr;      // S
        QPushButton* advSettingsPane = nullptr;      // A
        QPushButton* extraSensitivityPane = nullptr; // ES
        QPushButton* extraSettingsPane = nullptr;    // EA
    };

    // body is the window body's rectangle, the edge the drawers slide out of;
    // each drawer keeps the y and height it was given.
    DrawerStack(CustomWindow* window, const QRect& body, ADrawerView* right, ADrawerView* left,
                ADrawerView* leftleft, const Buttons& buttons, QObject* parent = nullptr);

    // The left-drawer state machine; a pair of state and request that the
    // table does not name changes nothing.
    void setLeftDrawers(int request);
    int leftState() const { return fLeftState; }

    // Widens (w > 0) or narrows the drawer by w in 20 equal steps, with the
    // drawer's background drawing framed as for every animation.
    void animateDrawerView(ADrawerView* drawer, double w);

    // A drawer's visible width, set at once.
    double contentWidth(const ADrawerView* drawer) const;
    void setContentWidth(ADrawerView* drawer, double width);

    // Opens and closes the right drawer (6 -> 200 and 200 -> 6).
    void openRightDrawer();
    void closeRightDrawer();

    // Called after every width change of an animation step (tests, screenshots).
    void setStepObserver(std::function<void(const ADrawerView*, double)> observer) {
        fStepObserver = std::move(observer);
    }

    ADrawerView* rightDrawer() const { return fRight; }
    ADrawerView* leftDrawer() const { return fLeft; }
    ADrawerView* leftleftDrawer() const { return fLeftLeft; }

    // Pictures of the left drawer: both left panes closed, or either open.
    static inline const QString kControlPanePicture = QStringLiteral("SablecoilControlPane.tiff");
    static inline const QString kControlPaneOpenPicture =
        QStringLiteral("SablecoilControlPane1.tiff");

private:
    void setLeftPicture(const QString& name);
    void placeDrawer(ADrawerView* drawer);
    void showUncovered(ADrawerView* drawer) const;
    void changeLeftDrawers(int request);
    void keepPaneFocus(QWidget* focused) const;

    CustomWindow* fWindow;
    QRect fBody;
    ADrawerView* fRight;
    ADrawerView* fLeft;
    ADrawerView* fLeftLeft;
    Buttons fButtons;
    int fLeftState = kBothClosed;
    std::function<void(const ADrawerView*, double)> fStepObserver;
};
