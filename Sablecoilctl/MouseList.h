// SPDX-License-Identifier: MIT
// MouseList: the attached mice as the application and the agent find them:
// the driver instances the driver host publishes (its object manager on the
// system bus, or the virtual platform's), each with its generation (from its
// USB product id), the firmware version the agent stored for that generation
// and the instance's D-Bus object path.
#pragma once

#include "Platform/value/Result.h"

#include <QString>

#include <vector>

class MouseList {
public:
    struct Mouse {
        QString path;     // the driver instance's object path
        int generation;   // 1 or 2
        QString firmware; // "major.minor"; empty when the agent has not read it
    };

    // The mice in the order the host registered them; a failure when the
    // driver host cannot be asked.
    static sc::Result<std::vector<Mouse>> attached();
};
