// SPDX-License-Identifier: MIT
// SettingsView: the background of the settings window (the target of a resolution switch), drawn
// from "SablecoilSettings.tiff".
#pragma once

#include "DialogView.h"

class SettingsView : public DialogView {
    Q_OBJECT

public:
    explicit SettingsView(QWidget* parent = nullptr);
};
