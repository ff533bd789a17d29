// SPDX-License-Identifier: MIT
// ConfigView: the configuration window's picture.
#include "ConfigView.h"

ConfigView::ConfigView(QWidget* parent) : DialogView(QStringLiteral("SablecoilConfig"), parent) {}
