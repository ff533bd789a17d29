// SPDX-License-Identifier: MIT
// StartupView: the start-up notice (no device found)'s picture.
#include "StartupView.h"

StartupView::StartupView(QWidget* parent)
    : DialogView(QStringLiteral("SablecoilStartup"), parent) {}
