// SPDX-License-Identifier: MIT
// DriverLog: the driver host's one logging category, "sablecoil.driver".
// Everything the host prints goes through it, so that QT_LOGGING_RULES can
// filter it (e.g. "sablecoil.driver.warning=false") and, under systemd, it
// reaches the journal with its priority. The host prints each line's text
// alone (main() sets the message pattern), prefixed with the program name.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDriver)
