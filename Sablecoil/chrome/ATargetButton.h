// SPDX-License-Identifier: MIT
// ATargetButton: one choice of a dialog's target group (a resolution or a
// profile to switch to). It is a radio button that its controller keeps
// exclusive itself, so that the group can also show no choice at all; a click
// on the chosen button keeps it on. Assistive technology sees a radio button.
#pragma once

#include <QRadioButton>

class ATargetButton : public QRadioButton {
    Q_OBJECT

public:
    explicit ATargetButton(const QString& text, QWidget* parent = nullptr);

    // Gives the class its accessible interface (a radio button); once.
    static void installAccessibility();

protected:
    void nextCheckState() override;
};
