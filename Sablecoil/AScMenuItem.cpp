// SPDX-License-Identifier: MIT
// AScMenuItem: one label or menu entry of the assignment menus (see the header).
#include "AScMenuItem.h"

#include <QLabel>

namespace {

// The style of a menu text field with the given background: the menus draw
// their own colours over the window's dark style.
QString fieldStyle(const QColor& background) {
    return QStringLiteral("QLabel { background-color: %1; color: #eef1f4; padding-left: 3px; "
                          "font-size: %2px; }")
        .arg(background.name(QColor::HexRgb))
        .arg(AScMenuItem::kMiniFontPixelSize);
}

} // namespace

AScMenuItem* AScMenuItem::setMenuController(MenuController* controller, AMenuView* menuView,
                                            QLabel* textField) {
    fContentMenuView = nullptr;
    fMenuController = controller;
    fTextField = textField;
    fMenuView = menuView;
    if (fTextField != nullptr) {
        QFont font = fTextField->font();
        font.setPixelSize(kMiniFontPixelSize);
        fTextField->setFont(font);
        fMatchRect = QRectF(fTextField->geometry());
    }
    fSelected = false;
    fEnabled = true;
    fAction = nullptr;
    fTrackingTag = 0;
    fItemIndex = 0;
    fTag = kUnsetTag;
    return this;
}

void AScMenuItem::setFrame(const QRectF& frame) {
    fMatchRect = frame;
    if (fTextField != nullptr) {
        fTextField->setGeometry(frame.toRect());
    }
}

void AScMenuItem::setItems(const AScMenuItemList* items, QWidget* controlView) {
    fMenuItems = items;
    fContentMenuView = controlView;
}

AScMenuItem* AScMenuItem::setTrackingTag(int tag, const QRectF& /*matchRect*/) {
    fTrackingTag = tag;
    return this;
}

bool AScMenuItem::matchLocation(const QPointF& point) const {
    return point.x() >= fMatchRect.left() && point.x() < fMatchRect.left() + fMatchRect.width() &&
           point.y() >= fMatchRect.top() && point.y() < fMatchRect.top() + fMatchRect.height();
}

QString AScMenuItem::textName() const {
    return fTextField != nullptr ? fTextField->text() : QString();
}

void AScMenuItem::setTextName(const QString& text) {
    if (fTextField != nullptr) {
        fTextField->setText(text);
    }
}

void AScMenuItem::setHidden(bool hidden) {
    if (fTextField != nullptr) {
        fTextField->setHidden(hidden);
    }
}

void AScMenuItem::highlight(const QColor& color) {
    if (fTextField == nullptr) {
        return;
    }
    fTextField->setProperty("menuBackground", color);
    fTextField->setStyleSheet(fieldStyle(color));
    // Only the field's rectangle is redrawn, and at once, so that the
    // highlight follows the pointer without waiting for the next paint cycle.
    fTextField->repaint();
}
