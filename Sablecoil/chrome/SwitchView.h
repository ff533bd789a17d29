// SPDX-License-Identifier: MIT
// SwitchView: the background of the switch window (the target of a profile switch), drawn from
// "SablecoilSwitch.tiff".
#pragma once

#include "DialogView.h"

class SwitchView : public DialogView {
    Q_OBJECT

public:
    explicit SwitchView(QWidget* parent = nullptr);
};
