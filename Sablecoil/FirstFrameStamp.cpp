// SPDX-License-Identifier: MIT
// FirstFrameStamp: prints when the main window's first frame reached the display.
#include "FirstFrameStamp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

void FirstFrameStamp::watch(QWidget* window) {
    if (!qEnvironmentVariableIsSet("SABLECOIL_FIRST_FRAME_STAMP")) {
        return;
    }
    QCoreApplication::instance()->installEventFilter(new FirstFrameStamp(window));
}

FirstFrameStamp::FirstFrameStamp(QWidget* window)
    : QObject(QCoreApplication::instance()), fWindow(window) {}

bool FirstFrameStamp::eventFilter(QObject* watched, QEvent* event) {
    if (fPainted || event->type() != QEvent::Paint) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != fWindow) {
        return false;
    }
    fPainted = true;
    // The window is painted and flushed in one pass of the event loop; the
    // stamp is taken right after that pass, when the frame is on the display.
    QTimer::singleShot(0, this, [this] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        std::fprintf(stderr, "first-frame %lld\n", ns);
        std::fflush(stderr);
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    });
    return false;
}
