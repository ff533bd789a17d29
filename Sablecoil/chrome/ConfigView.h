// SPDX-License-Identifier: MIT
// ConfigView: the background of the configuration window, drawn from "SablecoilConfig".
#pragma once

#include "DialogView.h"

class ConfigView : public DialogView {
    Q_OBJECT

public:
    explicit ConfigView(QWidget* parent = nullptr);
};
