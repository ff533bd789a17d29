// SPDX-License-Identifier: MIT
// AgentLog: the agent's logging category and the handler that writes its
// lines unchanged.
#include "Shared/AgentLog.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstring>

Q_LOGGING_CATEGORY(lcAgent, "sablecoil.agent")

namespace {

QtMessageHandler sPreviousHandler = nullptr;

// The agent's lines are written as they are; other categories go on to the
// handler that was there before.
void WriteMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && std::strcmp(context.category, lcAgent().categoryName()) == 0) {
        FILE* stream = type == QtInfoMsg || type == QtDebugMsg ? stdout : stderr;
        const QByteArray bytes = message.toUtf8();
        // A line the agent cannot write has nowhere else to go.
        (void)std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
        std::fflush(stream);
        return;
    }
    if (sPreviousHandler) {
        sPreviousHandler(type, context, message);
        return;
    }
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

// Installed at the first line, once per process.
void InstallHandler() {
    static const bool sInstalled = [] {
        sPreviousHandler = qInstallMessageHandler(WriteMessage);
        return true;
    }();
    (void)sInstalled;
}

} // namespace

void AgentLog::Info(const std::string& line) {
    InstallHandler();
    qCInfo(lcAgent, "%s", line.c_str());
}

void AgentLog::Error(const std::string& line) {
    InstallHandler();
    qCWarning(lcAgent, "%s", line.c_str());
}

void AgentLog::IoError(IoStatus status, const char* message) {
    if (status == kIoSuccess) {
        return;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%x,%d)\n", static_cast<unsigned>(status),
                  static_cast<int>(status & 0xFFFFFF));
    Error(std::string(message) + " - " + ioStatusText(status) + buffer);
}

void AgentLog::ErrorCode(int expr, const char* message) {
    if (expr == 0) {
        return;
    }
    Error("error:" + std::to_string(expr) + ", " + message + "\n");
}
