// SPDX-License-Identifier: MIT
// MenuPlacement: where an assignment menu opens (see the header).
#include "MenuPlacement.h"

#include "AMenuView.h"
#include "MenuController.h"

#include <QLabel>

#include <algorithm>

namespace {

using C = MenuController;

} // namespace

MenuPlacement::MenuPlacement(const QRectF& labelFrame, int holderHeight, int headTop,
                             int entryCount, const std::function<bool(int width)>& namesFit)
    : fCount(entryCount), fWidth(qRound(labelFrame.width())), fRows(entryCount) {
    const int x = qRound(labelFrame.x());
    const int labelBottom = qRound(labelFrame.y() + labelFrame.height());
    // Room below the label, counted from the holder's bottom edge.
    fLabelRise = holderHeight - labelBottom;
    const auto fitsBelow = [&] {
        return fLabelRise - (C::kEntryHeight * fRows + 1) - C::kMenuGap >= 0;
    };
    const auto upwardTop = [&] { return headTop - C::kMenuGap - (C::kEntryHeight * fRows + 2); };
    if (!fitsBelow() && upwardTop() < 0 && fCount > 1 && namesFit && namesFit(fWidth / 2)) {
        fRows = (fCount + 1) / 2;
    }
    fColumnWidth = fRows < fCount ? fWidth / 2 : fWidth;
    fMenuHeight = C::kEntryHeight * fRows + 1;
    fViewHeight = fMenuHeight + C::kMenuExtraHeight;
    fFits = fitsBelow();
    const int upTop = upwardTop();
    fOpensUp = !fFits && upTop >= 0;
    fViewRect = QRect(x, fFits ? labelBottom - C::kEntryHeight : holderHeight - fViewHeight,
                      fWidth + 2, fViewHeight);
    fBounds = QRect(0, AMenuView::kLabelRoom, fWidth + 2, fViewHeight - AMenuView::kLabelRoom);
    fEntriesTop = C::kMenuExtraHeight;
    if (fOpensUp) {
        // The view reaches down to the label, so that the pointer stays in
        // the menu's area on its way from the label up to the entries.
        fViewRect = QRect(x, upTop, fWidth + 2, labelBottom - upTop);
        fBounds = QRect(0, 0, fWidth + 2, fMenuHeight + 1);
        fEntriesTop = 1;
    }
}

QRectF MenuPlacement::entryFrame(int index) const {
    // Entry 0 on top, the last one just above the view's bottom edge; the
    // last column takes what the others leave of the width.
    const int column = index / fRows;
    const int row = index % fRows;
    const int columns = (fCount + fRows - 1) / fRows;
    return QRectF(1 + column * fColumnWidth, fEntriesTop + C::kEntryHeight * row,
                  column + 1 < columns ? fColumnWidth : fWidth - column * fColumnWidth,
                  C::kEntryHeight);
}

QRect MenuPlacement::menuArea() const {
    if (fOpensUp) {
        return QRect(0, 0, fWidth, fViewRect.height());
    }
    const int areaHeight =
        fFits ? fMenuHeight + C::kMenuAreaGrowth
              : std::max(fLabelRise + C::kPinnedAreaReach, fMenuHeight) - C::kPinnedAreaTrim;
    return QRect(0, fViewHeight - areaHeight, fWidth, areaHeight);
}

bool MenuPlacement::namesFit(const AScMenuItemList& entries, int width) {
    for (const AScMenuItem* entry : entries) {
        const QLabel* field = entry->textField();
        if (field == nullptr) {
            return false;
        }
        constexpr int kPadding = 6; // as the items measure a name
        if (field->fontMetrics().horizontalAdvance(field->text()) + kPadding > width) {
            return false;
        }
    }
    return true;
}

QLabel* MenuPlacement::captionOf(const QLabel* field) {
    if (field == nullptr || field->parentWidget() == nullptr) {
        return nullptr;
    }
    for (QLabel* l : field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->buddy() == field) {
            return l;
        }
    }
    return nullptr;
}
