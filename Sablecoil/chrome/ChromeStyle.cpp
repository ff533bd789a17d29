// SPDX-License-Identifier: MIT
// ChromeStyle: the shared style sheet and the accessible interfaces of the picture
// views, the panes, the radio buttons and the check boxes.
#include "ChromeStyle.h"
#include "CaptionAccessible.h"
#include "CheckableButtonAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

namespace {

// Qt calls this with an object's class name; returning null for anything not matched leaves that
// object to Qt's default interfaces.
QAccessibleInterface* chromeAccessibleFactory(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // The picture views, the movie view and the drawer and dialog views get a plain widget
    // interface with a fitting role.
    if (key == QLatin1String("AImageView")) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (key == QLatin1String("CustomMovieView")) {
        return new QAccessibleWidget(widget, QAccessible::Animation);
    }
    if (key == QLatin1String("ADrawerView") || key == QLatin1String("CustomView") ||
        key == QLatin1String("DialogView")) {
        return new QAccessibleWidget(widget, QAccessible::Pane);
    }
    // The key guarantees the object is of this class, so the cast holds.
    if (key == QLatin1String("QRadioButton")) {
        return new CheckableButtonAccessible(qobject_cast<QRadioButton*>(widget),
                                             QAccessible::RadioButton);
    }
    if (key == QLatin1String("QCheckBox")) {
        return new CheckableButtonAccessible(qobject_cast<QCheckBox*>(widget),
                                             QAccessible::CheckBox);
    }
    // A push button is pressed (and a checkable one, the drawers' "Pointer"
    // and "Advanced" and their handles, also toggled) by a click, so that its
    // drawer follows. Asked for as the button is built, before it is made
    // checkable, the interface looks at the button each time.
    if (auto* push = qobject_cast<QPushButton*>(widget);
        key == QLatin1String("QPushButton") && push != nullptr) {
        return new CheckableButtonAccessible(push, QAccessible::Button);
    }
    // Only labels whose caption property is true become captions; every other label keeps Qt's
    // default interface.
    if (auto* caption = qobject_cast<QLabel*>(widget);
        key == QLatin1String("QLabel") && caption != nullptr &&
        caption->property(CaptionAccessible::kCaptionProperty).toBool()) {
        return new CaptionAccessible(caption);
    }
    return nullptr;
}

// The role property picks a control's variant (section, title, pill, tile, icon, lip, default),
// and fit, set by fitTexts, narrows the padding or lowers the font; a change to either selector
// takes effect only after the widget is polished again.
const char* const sStyleSheet = R"(
* {
    color: #d9dde3;
    font-size: 9pt;
}
QLabel { background: transparent; }
QLabel[role="section"] {
    color: #8a919c;
    font-size: 7pt;
    font-weight: bold;
}
QLabel[role="title"] {
    color: #eef1f4;
    font-size: 11pt;
    font-weight: bold;
}
QLabel[role="small"] { color: #8a919c; font-size: 7pt; }
QLabel[role="body"] { color: #c5cad1; }

QPushButton, QToolButton {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a3f47, stop:1 #25282e);
    border: 1px solid #0b0c0e;
    border-top-color: #4a505a;
    border-radius: 5px;
    padding: 3px 10px;
    color: #d9dde3;
}
QPushButton:hover, QToolButton:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #454b54, stop:1 #2b2f36);
}
QPushButton:pressed, QToolButton:pressed {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1d2025, stop:1 #2a2e34);
    border-top-color: #0b0c0e;
}
QPushButton:checked {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a2a20, stop:1 #2a1f19);
    border: 1px solid #ff6a1a;
    color: #ffb38a;
}
QPushButton:disabled, QToolButton:disabled { color: #5b616a; border-top-color: #30343a; }
/* The keyboard focus is blue, apart from the orange of what is chosen. */
QPushButton:focus, QToolButton:focus { border-color: #5fb4ff; }
QPushButton[role="default"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ff8236, stop:1 #d9500c);
    border: 1px solid #7a2a05;
    border-top-color: #ffae7a;
    color: #1a0d05;
    font-weight: bold;
}
QPushButton[role="default"]:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ff965a, stop:1 #e35d16);
}
QPushButton[role="default"]:pressed { background: #c0470b; }
QPushButton[fit="narrow"], QPushButton[fit="8"], QPushButton[fit="7"] {
    padding-left: 3px;
    padding-right: 3px;
}
QPushButton[fit="8"], QCheckBox[fit="8"], QRadioButton[fit="8"] { font-size: 8pt; }
QPushButton[fit="7"], QCheckBox[fit="7"], QRadioButton[fit="7"] { font-size: 7pt; }
QPushButton[role="lip"] {
    padding: 0px;
    border-radius: 4px;
}
QToolButton::menu-indicator { subcontrol-position: right center; right: 6px; }

QRadioButton[role="pill"], QCheckBox[role="tile"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #30343b, stop:1 #202328);
    border: 1px solid #0b0c0e;
    border-top-color: #444a53;
    border-radius: 5px;
    padding: 0px 0px 0px 9px;
    spacing: 0px;
    color: #aeb4bd;
    font-weight: bold;
}
QRadioButton[role="pill"]:hover, QCheckBox[role="tile"]:hover { color: #eef1f4; }
QRadioButton[role="pill"]:checked, QCheckBox[role="tile"]:checked {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ff8236, stop:1 #c9470a);
    border: 1px solid #6a2504;
    border-top-color: #ffb07d;
    color: #170b04;
}
QRadioButton[role="pill"]:focus, QCheckBox[role="tile"]:focus { border-color: #5fb4ff; }
QRadioButton[role="pill"]::indicator, QCheckBox[role="tile"]::indicator {
    width: 0px; height: 0px; margin: 0px; border: none; background: none; image: none;
}
QRadioButton[role="icon"], QCheckBox[role="icon"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #30343b, stop:1 #202328);
    border: 1px solid #0b0c0e;
    border-top-color: #444a53;
    border-radius: 7px;
    padding-left: 13px;
}
QRadioButton[role="icon"]:checked, QCheckBox[role="icon"]:checked {
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.75, fx:0.5, fy:0.5,
                                stop:0 #4a2a18, stop:1 #221a16);
    border: 1px solid #ff6a1a;
}
QRadioButton[role="icon"]:focus, QCheckBox[role="icon"]:focus { border-color: #5fb4ff; }
QRadioButton[role="icon"]::indicator, QCheckBox[role="icon"]::indicator {
    width: 0px; height: 0px; margin: 0px; border: none; background: none; image: none;
}

QCheckBox, QRadioButton { spacing: 7px; background: transparent; }
QCheckBox::indicator, QRadioButton::indicator {
    width: 13px; height: 13px;
    border: 1px solid #0b0c0e;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #17191c, stop:1 #2a2d33);
}
QCheckBox::indicator { border-radius: 3px; }
QRadioButton::indicator { border-radius: 7px; }
QCheckBox::indicator:checked {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ff8236, stop:1 #c9470a);
    border-color: #6a2504;
    image: url(:/artwork/CheckMark.svg);
}
QRadioButton::indicator:checked {
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
                                stop:0 #ffb07d, stop:0.45 #ff6a1a, stop:0.55 #1b1d21, stop:1 #1b1d21);
}
QCheckBox:disabled, QRadioButton:disabled { color: #5b616a; }

QLineEdit, QPlainTextEdit, QComboBox {
    background: #111316;
    border: 1px solid #050607;
    border-bottom-color: #3a3f47;
    border-radius: 4px;
    padding: 2px 5px;
    color: #e6e9ed;
    selection-background-color: #ff6a1a;
    selection-color: #160a03;
}
QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border-color: #5fb4ff; }
QComboBox::drop-down { border: none; width: 16px; }
QComboBox::down-arrow { image: url(:/artwork/ArrowDown.svg); width: 9px; height: 9px; }
QComboBox QAbstractItemView {
    background: #1b1d21;
    border: 1px solid #050607;
    selection-background-color: #ff6a1a;
    selection-color: #160a03;
}
QMenu {
    background: #1d2024;
    border: 1px solid #050607;
    padding: 4px;
}
QMenu::item { padding: 4px 18px; border-radius: 3px; }
QMenu::item:selected { background: #ff6a1a; color: #160a03; }
/* Plain scroll bars only: an SCScroller keeps its own parts and pictures. */
.QScrollBar:vertical {
    background: transparent; width: 8px; margin: 2px;
}
.QScrollBar::handle:vertical { background: #3a3f47; border-radius: 3px; min-height: 20px; }
.QScrollBar::handle:vertical:hover { background: #ff6a1a; }
.QScrollBar::add-line, .QScrollBar::sub-line { height: 0px; }
.QScrollBar::add-page, .QScrollBar::sub-page { background: transparent; }
)";

} // namespace

namespace ChromeStyle {

QString styleSheet() {
    return QString::fromUtf8(sStyleSheet);
}

// The accessibility factory is installed before the sheet is set, so interfaces asked for while
// the window is styled already come from it.
void apply(QWidget* window) {
    installAccessibility();
    // The pictures are rendered once per size and pixel ratio and kept: the
    // body and the drawers alone take some 12 MB at a ratio of 2, and a
    // drawer animation draws them twenty times.
    constexpr int kPictureCacheKb = 64 * 1024;
    if (QPixmapCache::cacheLimit() < kPictureCacheKb) {
        QPixmapCache::setCacheLimit(kPictureCacheKb);
    }
    // The font is set on the window before the style sheet, so the sheet's point sizes apply on
    // top of this family.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9.0);
    window->setFont(font);
    window->setStyleSheet(styleSheet());
}

void fitTexts(QWidget* window) {
    // A push button centres its text inside its padding and cuts what lies
    // beyond; one whose text does not fit gets a narrow padding first, then
    // a smaller font.
    constexpr int kButtonFrame = 2 + 2 * 10; // border and padding
    constexpr int kNarrowButtonFrame = 2 + 2 * 3;
    // A pill's text starts after its left padding and keeps a few pixels
    // clear of its right edge; one whose text comes closer gets a smaller font.
    constexpr int kPillFrame = 2 + 9 + 4;
    // The first pass handles only pills, which keep their padding and can only shrink their font.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->property("role").toString() != QLatin1String("pill") || b->text().isEmpty()) {
            continue;
        }
        // Polishing first makes the font reflect the style sheet before the text is measured.
        b->ensurePolished();
        // For example, a pill 80 wide whose text is 70 at 9pt needs 85, so it gets fit 8; if the
        // text then measures 62, 77 fits and the loop stops. A pill still too wide after fit 7
        // stays at 7, because there is no later check.
        for (const char* step : {"8", "7"}) {
            if (QFontMetricsF(b->font()).horizontalAdvance(b->text()) + kPillFrame <= b->width()) {
                break;
            }
            b->setProperty("fit", QLatin1String(step));
            // Unpolishing and polishing again makes the style re-read the fit property, so its
            // font size takes effect before the next measurement.
            b->style()->unpolish(b);
            b->style()->polish(b);
        }
    }
    // The second pass handles push buttons and plain check boxes, the ones with no role property
    // at all.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        auto* push = qobject_cast<QPushButton*>(b);
        const bool plainCheckBox =
            qobject_cast<QCheckBox*>(b) != nullptr && !b->property("role").isValid();
        if ((push == nullptr && !plainCheckBox) || b->text().isEmpty() ||
            b->property("role").toString() == QLatin1String("lip")) {
            continue; // pills, tiles and pictures keep their look
        }
        // An icon adds its width plus 4 pixels of spacing to what the text needs.
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        // A push button is judged by its measured text plus icon and frame; a check box by its
        // size hint, which already counts its indicator and spacing, so the frame is ignored for
        // it.
        const auto fits = [&](int frame) {
            return push != nullptr
                       ? QFontMetricsF(b->font()).horizontalAdvance(b->text()) + icon + frame <=
                             b->width()
                       : b->sizeHint().width() <= b->width();
        };
        b->ensurePolished();
        // The first check uses the full padding, so a button that fits keeps its normal look.
        if (fits(kButtonFrame)) {
            continue;
        }
        // Each step narrows further: narrow padding, then 8pt, then 7pt, all with the narrow
        // padding. The loop stops at the first step that fits; otherwise the button ends at 7pt.
        for (const char* step : {"narrow", "8", "7"}) {
            b->setProperty("fit", QLatin1String(step));
            b->style()->unpolish(b);
            b->style()->polish(b);
            if (fits(kNarrowButtonFrame)) {
                break;
            }
        }
    }
}

void installAccessibility() {
    // The static flag ensures the factory is installed once per process, however many windows call
    // apply.
    static bool sInstalled = false;
    if (!sInstalled) {
        QAccessible::installFactory(chromeAccessibleFactory);
        sInstalled = true;
    }
}

} // namespace ChromeStyle
