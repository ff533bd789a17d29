// SPDX-License-Identifier: MIT
// SimLog: the sablecoil.sim category and its message handler.
#include "SimLog.h"

#include <cstdio>
#include <cstring>

Q_LOGGING_CATEGORY(lcSim, "sablecoil.sim")

namespace {

// The handler that was in place before install() ran. Messages of other categories go on to it,
// and they are dropped while it is null.
QtMessageHandler sPrevious = nullptr;

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Matching is by category name, so only lcSim messages get the prefix. Flushing at once keeps
    // each line whole and in order.
    if (context.category != nullptr && std::strcmp(context.category, lcSim().categoryName()) == 0) {
        std::fprintf(stderr, "sablecoil-sim: %s\n", qPrintable(message));
        std::fflush(stderr);
        return;
    }
    if (sPrevious != nullptr) {
        sPrevious(type, context, message);
    }
}

} // namespace

void SimLog::install() {
    QtMessageHandler previous = qInstallMessageHandler(handleMessage);
    // A second install() gets handleMessage back; storing it would make every foreign message loop
    // into itself.
    if (previous != handleMessage) {
        sPrevious = previous;
    }
}
