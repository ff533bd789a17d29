// SPDX-License-Identifier: MIT
// EventLoopWait: a bounded wait for the GUI tests, which have no bus of their
// own: runs the event loop until a condition holds, at most kWaitMs.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <functional>

namespace EventLoopWait {

constexpr int kWaitMs = 10000;

inline bool waitUntil(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(kWaitMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace EventLoopWait
