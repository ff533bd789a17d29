// SPDX-License-Identifier: MIT
// ApplicationSuite: the fixture of the application's end-to-end tests. The
// agent's suite started the way the application meets it on a desktop: the
// private bus, the simulator, the driver host, a logged-in user with a
// second-generation mouse and the running agent that has configured it; and
// this process's environment pointing at the private bus (as both buses) and
// the virtual platform, so that an application made in this process, or
// started from it, sees the same suite.
#pragma once

#include "tests/support/AgentSuite.h"

class ApplicationSuite : public AgentSuite {
protected:
    void SetUp() override;
};
