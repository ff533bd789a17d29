// SPDX-License-Identifier: MIT
// ChromeStyle: the look the application's controls share (dark graphite with
// one accent colour), as a style sheet set on each of its windows, and the
// accessible roles of its own picture views.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace ChromeStyle {

// The accent colour and the text colours the artwork uses too.
inline const QColor kAccent{0xff, 0x6a, 0x1a};
inline const QColor kText{0xd9, 0xdd, 0xe3};
inline const QColor kDimText{0x8a, 0x91, 0x9c};

// The style sheet of every window of the application.
QString styleSheet();

// Sets the style sheet and the font on window; installs the accessibility
// roles of the picture views once.
void apply(QWidget* window);

// The controls have fixed sizes made for the English texts. A push button or
// plain check box whose text (in the language the window speaks) would not
// fit gets a smaller font, one or two points down, so that it is not cut;
// call it once the window's controls are made.
void fitTexts(QWidget* window);

// Gives AImageView the role of a picture, CustomMovieView that of an
// animation and the drawers and picture views that of a pane.
void installAccessibility();

} // namespace ChromeStyle
