// SPDX-License-Identifier: MIT
// DisplayFallback: the agent without a display. Its keys, macros, commands
// and the mouse's configuration need no window; only the on-the-fly
// sensitivity display does. When neither an X11 nor a Wayland display is
// given (and no Qt platform is chosen), the agent runs on Qt's offscreen
// platform instead of aborting in Qt's start-up: on a text console, over ssh
// or in a headless test, everything but the on-screen display still works.
#pragma once

#include <QByteArray>

class DisplayFallback {
public:
    // Whether the offscreen platform is needed, from the values of
    // QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY (empty: unset).
    static bool Needed(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay,
                       const QByteArray& x11Display);

    // Reads the environment and, when needed, sets QT_QPA_PLATFORM=offscreen.
    // Call before the QApplication is made. Returns true when it did.
    static bool Apply();

    // The line the agent prints when it runs without a display.
    static const char* Notice();
};
