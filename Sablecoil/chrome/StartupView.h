// SPDX-License-Identifier: MIT
// StartupView: the background of the start-up notice (no device found), drawn from
// "SablecoilStartup".
#pragma once

#include "DialogView.h"

class StartupView : public DialogView {
    Q_OBJECT

public:
    explicit StartupView(QWidget* parent = nullptr);
};
