// SPDX-License-Identifier: MIT
// DisplayFallback: the offscreen platform for an agent started without a
// display.
#include "DisplayFallback.h"

#include <QtGlobal>

bool DisplayFallback::Needed(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay,
                             const QByteArray& x11Display) {
    // Only all three empty gives true: a platform chosen by hand, or either display, leaves Qt's
    // own choice in place.
    return qpaPlatform.isEmpty() && waylandDisplay.isEmpty() && x11Display.isEmpty();
}

bool DisplayFallback::Apply() {
    // A second call finds QT_QPA_PLATFORM set by the first and returns false.
    if (!Needed(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"))) {
        return false;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

const char* DisplayFallback::Notice() {
    // Carries its own trailing newline, so it is printed as it stands.
    return "sablecoil-agent: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the "
           "on-screen display is not shown, everything else works.\n";
}
