// SPDX-License-Identifier: MIT
// ClickWarnView: the click warning's picture.
#include "ClickWarnView.h"

ClickWarnView::ClickWarnView(QWidget* parent)
    : DialogView(QStringLiteral("SablecoilClickWarning.tiff"), parent) {}
