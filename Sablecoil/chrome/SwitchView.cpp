// SPDX-License-Identifier: MIT
// SwitchView: the switch window (the target of a profile switch)'s picture.
#include "SwitchView.h"

SwitchView::SwitchView(QWidget* parent)
    : DialogView(QStringLiteral("SablecoilSwitch.tiff"), parent) {}
