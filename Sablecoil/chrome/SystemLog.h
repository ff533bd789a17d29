// SPDX-License-Identifier: MIT
// SystemLog: sends the messages of chosen Qt logging categories to the
// system log. A message handler installed once takes every Qt message; those
// of a routed category go to syslog(3) (which journald collects on a systemd
// machine), with the priority of their level, and every other message goes on
// to the handler that was there before. The lines are emitted as the code
// logs them; a category's rules (QT_LOGGING_RULES) still switch it off.
#pragma once

#include <QByteArray>

#include <functional>

namespace SystemLog {

// Where routed lines go: the syslog priority (LOG_DEBUG to LOG_CRIT) and the line.
using Sink = std::function<void(int priority, const QByteArray& line)>;

// Installs the handler (once) and routes the category to the system log.
void route(const char* category);

// Whether the category is routed.
bool isRouted(const char* category);

// Replaces the sink (a seam for tests); an empty sink restores syslog(3).
void setSink(Sink sink);

} // namespace SystemLog
