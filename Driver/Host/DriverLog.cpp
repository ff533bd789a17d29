// SPDX-License-Identifier: MIT
// DriverLog: the driver host's logging category.
#include "DriverLog.h"

Q_LOGGING_CATEGORY(lcDriver, "sablecoil.driver")
