// SPDX-License-Identifier: MIT
// UnavailableHidSystem: the HID system of a session whose desktop keeps its
// pointer parameters nowhere this suite can write. It reports itself
// unavailable with the reason, so that the agent says once at start which
// parameters it cannot set and runs on, and the application leaves them be.
#pragma once

#include "Platform/services/HidSystem.h"

#include <string>

class UnavailableHidSystem : public HidSystem {
public:
    // reason: why, as the agent's log gives it ("the desktop KDE has ...").
    explicit UnavailableHidSystem(std::string reason);

    bool isAvailable() override;
    sc::Result<PlistValue> copyParameters() override;
    IoStatus setParameters(const PlistValue& parameters) override;

private:
    std::string fReason;
};
