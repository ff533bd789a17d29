// SPDX-License-Identifier: MIT
// ClickWarnView: the background of the click warning, drawn from "SablecoilClickWarning.tiff".
#pragma once

#include "DialogView.h"

class ClickWarnView : public DialogView {
    Q_OBJECT

public:
    explicit ClickWarnView(QWidget* parent = nullptr);
};
