// SPDX-License-Identifier: MIT
// SimLog: the simulator's logging category, "sablecoil.sim". Everything the
// simulator says besides its commands' answers on standard output goes
// through it: the service's notices and the client's errors. The handler
// that sablecoil-sim installs prints each message of the category as
// "sablecoil-sim: <text>" on standard error, the client's documented error
// format; QT_LOGGING_RULES can silence the category like any other.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSim)

class SimLog {
public:
    // Installs the message handler; messages of other categories go on to
    // the handler that was there before.
    static void install();
};
