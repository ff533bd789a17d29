// SPDX-License-Identifier: MIT
// ConfirmView: the confirmation window's picture.
#include "ConfirmView.h"

ConfirmView::ConfirmView(QWidget* parent)
    : DialogView(QStringLiteral("SablecoilConfirm"), parent) {}
