// SPDX-License-Identifier: MIT
// DrawerStack: the drawers of the main window, their widths, the left-drawer
// states and the animations.
#include "DrawerStack.h"

#include "ADrawerView.h"
#include "CustomWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// What a left-drawer transition does to one pane button.
struct ButtonChange {
    enum Visibility { kKeepShown, kShow, kHide } visibility = kKeepShown;
    enum Check { kKeepCheck, kOn, kOff } check = kKeepCheck;
    enum Enable { kKeepEnabled, kEnable, kDisable } enable = kKeepEnabled;
};

void apply(QPushButton* button, const ButtonChange& change) {
    if (button == nullptr) {
        return;
    }
    const QSignalBlocker blocker(button);
    if (change.enable != ButtonChange::kKeepEnabled) {
        button->setEnabled(change.enable == ButtonChange::kEnable);
    }
    if (change.check != ButtonChange::kKeepCheck) {
        button->setChecked(change.check == ButtonChange::kOn);
    }
    if (change.visibility != ButtonChange::kKeepShown) {
        button->setVisible(change.visibility == ButtonChange::kShow);
    }
}

constexpr ButtonChange sShown{ButtonChange::kShow, ButtonChange::kKeepCheck,
                              ButtonChange::kKeepEnabled};
constexpr ButtonChange sHidden{ButtonChange::kHide, ButtonChange::kKeepCheck,
                               ButtonChange::kKeepEnabled};
constexpr ButtonChange sShownOff{ButtonChange::kShow, ButtonChange::kOff,
                                 ButtonChange::kKeepEnabled};
constexpr ButtonChange sShownOn{ButtonChange::kShow, ButtonChange::kOn, ButtonChange::kKeepEnabled};
constexpr ButtonChange sOff{ButtonChange::kKeepShown, ButtonChange::kOff,
                            ButtonChange::kKeepEnabled};
constexpr ButtonChange sHiddenOff{ButtonChange::kHide, ButtonChange::kOff,
                                  ButtonChange::kKeepEnabled};

} // namespace

DrawerStack::DrawerStack(CustomWindow* window, const QRect& body, ADrawerView* right,
                         ADrawerView* left, ADrawerView* leftleft, const Buttons& buttons,
                         QObject* parent)
    : QObject(parent), fWindow(window), fBody(body), fRight(right), fLeft(left),
      fLeftLeft(leftleft), fButtons(buttons) {}

double DrawerStack::contentWidth(const ADrawerView* drawer) const {
    return drawer != nullptr ? drawer->contentWidth() : 0.0;
}

void DrawerStack::setContentWidth(ADrawerView* drawer, double width) {
    if (drawer == nullptr) {
        return;
    }
    drawer->setContentWidth(width);
    placeDrawer(drawer);
}

void DrawerStack::placeDrawer(ADrawerView* drawer) {
    const QRect before = drawer->geometry();
    // A width below zero (the left drawer's brief -12 while the pane beyond
    // it moves) shows nothing of the drawer.
    const int visible = std::max(0, static_cast<int>(std::lround(drawer->contentWidth())));
    const int x = drawer->drawerIsOnRight() ? fBody.right() + 1 : fBody.left() - visible;
    drawer->setGeometry(x, before.y(), visible, before.height());
    drawer->setVisible(visible > 0);
    if (!drawer->drawerIsOnRight()) {
        // The left drawer covers the part of the pane beyond it nearest the body.
        showUncovered(fLeft);
        showUncovered(fLeftLeft);
    }
    if (fWindow != nullptr) {
        fWindow->refreshShape();
        // Draw the step now: an animation is a run of steps without a return
        // to the event loop in between.
        if (fWindow->isVisible()) {
            fWindow->repaint(before.united(drawer->geometry()));
        }
    }
}

// A left pane's controls that lie wholly beyond its visible width are hidden,
// so that Tab does not walk into a closed pane and assistive technology does
// not take them for showing. The handles are shown and hidden by the state
// table; the right drawer's controls by the editor.
void DrawerStack::showUncovered(ADrawerView* drawer) const {
    if (drawer == nullptr) {
        return;
    }
    QWidget* contents = drawer->contents();
    int visible = drawer->isHidden() ? 0 : drawer->width();
    if (drawer == fLeftLeft && fLeft != nullptr && !fLeft->isHidden()) {
        visible -= fLeft->width();
    }
    const QRect shown =
        QRect(0, 0, std::max(0, visible), drawer->height()).translated(-contents->pos());
    const QList<QWidget*> controls = contents->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (control == fButtons.extraSensitivityPane || control == fButtons.extraSettingsPane) {
            continue;
        }
        control->setVisible(shown.intersects(control->geometry()));
    }
}

void DrawerStack::animateDrawerView(ADrawerView* drawer, double w) {
    if (drawer == nullptr) {
        return;
    }
    drawer->setEnableBackGroundDrawing(true, true);
    // The width grows in single precision, as the steps add up.
    auto width = static_cast<float>(drawer->contentWidth());
    const auto step = static_cast<float>(w / kAnimationSteps);
    for (int i = 0; i < kAnimationSteps; ++i) {
        width += step;
        setContentWidth(drawer, width);
        if (fStepObserver) {
            fStepObserver(drawer, width);
        }
    }
    drawer->setEnableBackGroundDrawing(true, false);
    drawer->update();
}

void DrawerStack::openRightDrawer() {
    setContentWidth(fRight, kRightClosedWidth);
    animateDrawerView(fRight, kRightStep);
}

void DrawerStack::closeRightDrawer() {
    setContentWidth(fRight, kRightOpenWidth);
    animateDrawerView(fRight, -kRightStep);
}

void DrawerStack::setLeftPicture(const QString& name) {
    if (fLeft != nullptr) {
        fLeft->setBackGroundImage(name, false);
    }
}

// A pane button that had the keyboard focus and was hidden by the change
// hands the focus to the button that now stands for the same pane, rather
// than Qt passing it on to the next control (Apply).
void DrawerStack::keepPaneFocus(QWidget* focused) const {
    const Buttons& b = fButtons;
    const std::pair<QPushButton*, QPushButton*> partners[] = {
        {b.advSettingsPane, b.extraSettingsPane},
        {b.extraSettingsPane, b.advSettingsPane},
        {b.sensitivityPane, b.extraSensitivityPane},
        {b.extraSensitivityPane, b.sensitivityPane}};
    for (const auto& [button, partner] : partners) {
        if (button != nullptr && button == focused && !button->isVisible() && partner != nullptr &&
            partner->isVisible()) {
            partner->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void DrawerStack::setLeftDrawers(int request) {
    QWidget* const focused = QApplication::focusWidget();
    changeLeftDrawers(request);
    keepPaneFocus(focused);
}

void DrawerStack::changeLeftDrawers(int request) {
    const Buttons& b = fButtons;
    const int state = fLeftState;

    if (state == kBothClosed && request == kInitialLayout) {
        setContentWidth(fLeft, kLeftClosedWidth);
        setContentWidth(fLeftLeft, kLeftClosedWidth);
        apply(b.sensitivityPane, sShown);
        apply(b.advSettingsPane, sShown);
        apply(b.extraSensitivityPane, sHidden);
        apply(b.extraSettingsPane, sHidden);
        fLeftState = kBothClosed;
    } else if (state == kBothClosed && request == kOpenControlPane) {
        animateDrawerView(fLeft, kLeftStep);
        setContentWidth(fLeftLeft, kLeftOpenWidth);
        setLeftPicture(kControlPaneOpenPicture);
        setContentWidth(fLeft, kLeftOpenWidth);
        apply(b.extraSettingsPane, sShown);
        apply(b.advSettingsPane, sHidden);
        fLeftState = kControlPaneOpen;
    } else if (state == kBothClosed && request == kOpenAdvSettingsPane) {
        setLeftPicture(kControlPaneOpenPicture);
        setContentWidth(fLeft, kLeftClosedWidth);
        animateDrawerView(fLeftLeft, kLeftStep);
        apply(b.advSettingsPane, sHidden);
        apply(b.sensitivityPane, sShownOff);
        apply(b.extraSettingsPane, sShownOn);
        fLeftState = kAdvSettingsPaneOpen;
    } else if (state == kControlPaneOpen && request == kCloseControlPane) {
        setLeftPicture(kControlPanePicture);
        setContentWidth(fLeft, kLeftOpenWidth);
        setContentWidth(fLeftLeft, kLeftClosedWidth);
        animateDrawerView(fLeft, -kLeftStep);
        apply(b.extraSensitivityPane, sHidden);
        apply(b.extraSettingsPane, sHiddenOff); // no handle on a closed edge
        apply(b.advSettingsPane,
              {ButtonChange::kShow, ButtonChange::kKeepCheck, ButtonChange::kEnable});
        apply(b.sensitivityPane, sShownOff);
        fLeftState = kBothClosed;
    } else if (state == kControlPaneOpen && request == kOpenAdvSettingsPane) {
        animateDrawerView(fLeftLeft, kLeftStep);
        apply(b.advSettingsPane,
              {ButtonChange::kHide, ButtonChange::kKeepCheck, ButtonChange::kDisable});
        apply(b.extraSettingsPane, sShownOn);
        apply(b.extraSensitivityPane, sHidden);
        fLeftState = kBothOpen;
    } else if (state == kAdvSettingsPaneOpen && request == kCloseAdvSettingsPane) {
        animateDrawerView(fLeftLeft, -kLeftStep);
        setLeftPicture(kControlPanePicture);
        setContentWidth(fLeft, kLeftClosedWidth);
        apply(b.advSettingsPane, {ButtonChange::kShow, ButtonChange::kOff, ButtonChange::kEnable});
        apply(b.sensitivityPane, sShownOff);
        apply(b.extraSettingsPane, sHiddenOff); // no handle on a closed edge
        apply(b.extraSensitivityPane, sHiddenOff);
        fLeftState = kBothClosed;
    } else if (state == kAdvSettingsPaneOpen && request == kOpenControlPane) {
        setContentWidth(fLeft, -12.0);
        animateDrawerView(fLeftLeft, kLeftStep);
        setContentWidth(fLeft, kLeftOpenWidth);
        apply(b.advSettingsPane, sHiddenOff);
        apply(b.sensitivityPane, sShownOn);
        apply(b.extraSensitivityPane, sHidden);
        apply(b.extraSettingsPane, sShown);
        fLeftState = kBothOpen;
    } else if (state == kBothOpen && request == kCloseControlPane) {
        setContentWidth(fLeft, -12.0);
        animateDrawerView(fLeftLeft, -kLeftStep);
        setLeftPicture(kControlPaneOpenPicture);
        setContentWidth(fLeft, kLeftClosedWidth);
        apply(b.advSettingsPane, sOff);
        apply(b.sensitivityPane, sShownOff);
        apply(b.extraSensitivityPane, sShownOff);
        fLeftState = kAdvSettingsPaneOpen;
    } else if (state == kBothOpen && request == kCloseAdvSettingsPane) {
        setContentWidth(fLeftLeft, kLeftLeftBothOpenWidth);
        animateDrawerView(fLeftLeft, -kLeftStep);
        apply(b.advSettingsPane, sHiddenOff);
        apply(b.sensitivityPane, sShown);
        apply(b.extraSensitivityPane, sHidden);
        fLeftState = kControlPaneOpen;
    }
}
