// SPDX-License-Identifier: MIT
// ApplicationSuite: start-up of the suite for the application's tests.
#include "tests/support/ApplicationSuite.h"

void ApplicationSuite::SetUp() {
    AgentSuite::SetUp();
    if (HasFatalFailure()) {
        return;
    }
    startRunningAgent();
    if (HasFatalFailure()) {
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", suite.busAddress().toUtf8());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", suite.busAddress().toUtf8());
    qputenv("SABLECOIL_PLATFORM", "virtual");
}
