// SPDX-License-Identifier: MIT
// Artwork: the application's pictures by name. Every picture is an SVG in the
// application's resources (":/artwork/<name>.svg"); a name may carry the
// ".tiff" ending the window descriptions use, which names the same picture.
// Pictures are rendered at the device pixel ratio asked for and cached, so they
// stay sharp on every screen.
#pragma once

#include <QPixmap>
#include <QRegion>
#include <QSize>
#include <QString>

class QPainter;

namespace Artwork {

// The resource path of a picture name ("SablecoilSettings.tiff" ->
// ":/artwork/SablecoilSettings.svg").
QString resourcePath(const QString& name);

// Whether the picture exists.
bool exists(const QString& name);

// The picture's natural size in logical pixels; empty when it does not exist.
QSize size(const QString& name);

// The picture rendered at its natural size (or at size when given) for the
// device pixel ratio; a null pixmap when it does not exist.
QPixmap pixmap(const QString& name, qreal devicePixelRatio, QSize size = {});

// Draws the picture with its top-left corner at topLeft, at its natural size
// (or at size), sharp for the painter's device. Draws nothing when it does not exist.
void draw(QPainter& painter, const QString& name, QPointF topLeft, QSize size = {});

// Where the picture, drawn at its natural size at (0, 0), is not fully
// transparent (logical pixels). Empty when it does not exist.
QRegion opaqueRegion(const QString& name);

} // namespace Artwork
