// SPDX-License-Identifier: MIT
// AgentLog: every line the agent prints goes through its own Qt logging
// category, "sablecoil.agent", so that it can be filtered with
// QT_LOGGING_RULES ("sablecoil.agent.info=false" silences the informational
// lines, "sablecoil.agent.warning=false" the error lines). What passes the
// filter is written exactly as formatted, without Qt's message pattern:
// informational lines on standard output, error lines on standard error,
// each flushed at once. The printers PrintIOErrMsg, PrintErrMsg and PrintMsg
// are built on it. It lives with the shared HidUtils half (Shared/), whose
// lines it also writes, in the agent and in the application alike.
#pragma once

#include "Platform/value/IoStatus.h"

#include <QLoggingCategory>

#include <string>

Q_DECLARE_LOGGING_CATEGORY(lcAgent)

class AgentLog {
public:
    // A line (with its newline) for standard output.
    static void Info(const std::string& line);
    // A line (with its newline) for standard error.
    static void Error(const std::string& line);

    // "%s - %s(%x,%d)\n": message, the status's text, the status in
    // hexadecimal and its low 24 bits in decimal; nothing for success.
    static void IoError(IoStatus status, const char* message);
    // "error:%d, %s\n"; nothing when expr is 0.
    static void ErrorCode(int expr, const char* message);
};
