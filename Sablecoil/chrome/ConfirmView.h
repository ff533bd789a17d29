// SPDX-License-Identifier: MIT
// ConfirmView: the background of the confirmation window, drawn from "SablecoilConfirm".
#pragma once

#include "DialogView.h"

class ConfirmView : public DialogView {
    Q_OBJECT

public:
    explicit ConfirmView(QWidget* parent = nullptr);
};
