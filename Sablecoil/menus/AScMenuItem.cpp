// SPDX-License-Identifier: MIT
// AScMenuItem: one label or menu entry of the assignment menus (see the header).
#include "AScMenuItem.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// The style of a menu text field with the given background: the menus draw
// their own colours over the window's dark style.
// The entry of the input's current function is marked: bold, with a bar at
// its left edge. A field that takes no choice is greyed, text and background:
// its colour mostly gives way to the window's dark grey. A label with the
// keyboard focus has the window's blue focus edge.
QString fieldStyle(const QColor& background, bool current, int pixelSize) {
    constexpr float kDisabledShare = 0.15F;
    const QColor grey(0x24, 0x27, 0x2c);
    const auto mix = [&](float a, float b) {
        return a * kDisabledShare + b * (1 - kDisabledShare);
    };
    const QColor dimmed = QColor::fromRgbF(mix(background.redF(), grey.redF()),
                                           mix(background.greenF(), grey.greenF()),
                                           mix(background.blueF(), grey.blueF()));
    return QStringLiteral("QLabel { background-color: %1; color: #eef1f4; padding-left: %3px; "
                          "font-size: %2px; %4} QLabel:disabled { background-color: %5; "
                          "color: #7f8791; } QLabel:focus { border: 1px solid #5fb4ff; "
                          "padding-left: 2px; }")
        .arg(background.name(QColor::HexRgb))
        .arg(pixelSize)
        .arg(current ? 1 : 3)
        .arg(current ? QStringLiteral("font-weight: bold; border-left: 2px solid #eef1f4; ")
                     : QString())
        .arg(dimmed.name(QColor::HexRgb));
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
    if (fTextField == nullptr) {
        return;
    }
    fTextField->setText(text);
    // A long function name ("Macro with On-the-Fly Sensitivity") gets a
    // smaller font rather than being cut at the field's edge.
    constexpr int kPadding = 6;
    int size = kMiniFontPixelSize;
    QFont font = fTextField->font();
    for (; size > kMinFontPixelSize; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) + kPadding <= fTextField->width()) {
            break;
        }
    }
    if (size != fPixelSize) {
        fPixelSize = size;
        const QVariant background = fTextField->property("menuBackground");
        if (background.isValid()) {
            highlight(background.value<QColor>());
        }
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
    fTextField->setStyleSheet(fieldStyle(color, fSelected, fPixelSize));
    // Only the field's rectangle is redrawn, and at once, so that the
    // highlight follows the pointer without waiting for the next paint cycle.
    fTextField->repaint();
}
