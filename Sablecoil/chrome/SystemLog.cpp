// SPDX-License-Identifier: MIT
// SystemLog: routes Qt logging categories to syslog(3) (see the header).
#include "SystemLog.h"

#include <QMessageLogContext>
#include <QString>

#include <syslog.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

// Routes Qt messages of chosen categories to syslog(3), or to a replaceable sink, through one
// process-wide Router guarded by a mutex. route adds a category and, on its first call only,
// installs handleMessage and keeps the handler it replaced. handleMessage sends a routed line to
// the sink or to syslog, and passes any other message to that kept handler, or to stderr when
// there was none. Categories are stored as std::string, so they match by name, not by pointer.
struct Router {
    std::mutex lock;
    std::set<std::string> categories;
    SystemLog::Sink sink;
    QtMessageHandler previous = nullptr;
    bool installed = false;
};

// A function-local static is built on first use.
Router& router() {
    static Router sRouter;
    return sRouter;
}

int priorityOf(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return LOG_DEBUG;
    case QtInfoMsg:
        return LOG_INFO;
    case QtWarningMsg:
        return LOG_WARNING;
    case QtCriticalMsg:
        return LOG_ERR;
    case QtFatalMsg:
        return LOG_CRIT;
    }
    // Any type outside the switch is logged as LOG_INFO.
    return LOG_INFO;
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    Router& r = router();
    QtMessageHandler previous = nullptr;
    {
        std::lock_guard<std::mutex> guard(r.lock);
        if (context.category != nullptr && r.categories.count(context.category) != 0) {
            const QByteArray line = message.toUtf8();
            if (r.sink) {
                r.sink(priorityOf(type), line);
            } else {
                syslog(priorityOf(type), "%s", line.constData());
            }
            return;
        }
        // The kept handler is copied under the lock but called after the lock is released, so a
        // handler that logs again does not block on this non-recursive mutex.
        previous = r.previous;
    }
    if (previous != nullptr) {
        previous(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

} // namespace

namespace SystemLog {

void route(const char* category) {
    Router& r = router();
    bool install = false;
    {
        std::lock_guard<std::mutex> guard(r.lock);
        r.categories.insert(category);
        // The flag is tested and set under the lock, so only the first caller installs the
        // handler.
        install = !r.installed;
        r.installed = true;
    }
    if (install) {
        QtMessageHandler previous = qInstallMessageHandler(handleMessage);
        std::lock_guard<std::mutex> guard(r.lock);
        r.previous = previous;
    }
}

bool isRouted(const char* category) {
    Router& r = router();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.categories.count(category) != 0;
}

void setSink(Sink sink) {
    Router& r = router();
    std::lock_guard<std::mutex> guard(r.lock);
    r.sink = std::move(sink);
}

} // namespace SystemLog
