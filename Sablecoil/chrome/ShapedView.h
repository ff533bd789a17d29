// SPDX-License-Identifier: MIT
// ShapedView: a view that draws a picture with transparent parts. The window
// it lies in asks it what it draws, in its own coordinates, to build the
// window's input mask.
#pragma once

#include <QRegion>

class ShapedView {
public:
    virtual ~ShapedView() = default;
    virtual QRegion drawnRegion() const = 0;

protected:
    ShapedView() = default;
    ShapedView(const ShapedView&) = default;
    ShapedView& operator=(const ShapedView&) = default;
};
