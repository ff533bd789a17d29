// SPDX-License-Identifier: MIT
// FirstFrameStamp: a measuring seam for the start-up time. When the
// environment variable SABLECOIL_FIRST_FRAME_STAMP is set, the program prints
// one line "first-frame <nanoseconds>" on standard error, the CLOCK_MONOTONIC
// time at which the main window's first painted frame has been handed to the
// display. bench/AppFiguresBench compares it with the time it started the
// program. Without the variable nothing is watched and nothing printed.
#pragma once

#include <QObject>

class QWidget;

class FirstFrameStamp : public QObject {
public:
    // Watches window's first paint when the variable is set.
    static void watch(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FirstFrameStamp(QWidget* window);

    QWidget* fWindow;
    bool fPainted = false;
};
