// SPDX-License-Identifier: MIT
// MenuPlacement: where an assignment menu opens, in Qt's coordinates (origin
// at the top left, y downwards) of the view that holds its label and its menu
// view. A menu drops down from its label: the menu view's top edge lies one
// entry above the label's bottom edge, the entries start just below the
// label. A menu that does not fit below its label opens upwards, its entries
// ending above the caption that names the input; one too tall for either side
// whose names are short (the special keys) is laid out in two columns; one
// that fits in no way is pinned to the bottom of the holder, keeping its
// height. MenuController places its menu views and entries by it.
#pragma once

#include "AScMenuItem.h"

#include <QRect>
#include <QRectF>

#include <functional>

class QLabel;

class MenuPlacement {
public:
    // labelFrame: the label's frame in the holder; headTop: the top of the
    // label or of its caption, whichever is higher; namesFit: whether every
    // entry's name fits a column of the given width.
    MenuPlacement(const QRectF& labelFrame, int holderHeight, int headTop, int entryCount,
                  const std::function<bool(int width)>& namesFit);

    // The menu view's geometry in the holder, and the border it draws in it.
    QRect viewRect() const { return fViewRect; }
    QRect bounds() const { return fBounds; }
    // The frame of entry index in the menu view (entry 0 on top).
    QRectF entryFrame(int index) const;
    // The open menu's tracking area in the menu view: leaving it closes the menu.
    QRect menuArea() const;

    // Whether every entry's name fits a field of this width.
    static bool namesFit(const AScMenuItemList& entries, int width);
    // The caption naming the control whose label field is (its buddy), or nullptr.
    static QLabel* captionOf(const QLabel* field);

private:
    int fCount;
    int fWidth;
    int fRows;
    int fColumnWidth;
    int fMenuHeight;
    int fViewHeight;
    int fLabelRise;
    bool fFits;
    bool fOpensUp;
    int fEntriesTop;
    QRect fViewRect;
    QRect fBounds;
};
