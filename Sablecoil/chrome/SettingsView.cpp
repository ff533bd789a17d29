// SPDX-License-Identifier: MIT
// SettingsView: the settings window (the target of a resolution switch)'s picture.
#include "SettingsView.h"

SettingsView::SettingsView(QWidget* parent)
    : DialogView(QStringLiteral("SablecoilSettings.tiff"), parent) {}
