// SPDX-License-Identifier: MIT
// HidSystem: the desktop's pointer parameters, as the HID system's parameter
// dictionary: "HIDClickTime" (int64 nanoseconds), "HIDPointerButtonMode"
// (1 = right button primary, 2 = normal) and "HIDMouseAcceleration" (real).
// Virtual backend: the simulator's parameters. Real backend: the desktop's
// own settings, chosen by Platform/linux/DesktopHidSystemChooser
// (docs/decisions.md has the mappings).
#pragma once

#include "Platform/value/IoStatus.h"
#include "Platform/value/PlistValue.h"
#include "Platform/value/Result.h"

#include <string>

class HidSystem {
public:
    virtual ~HidSystem() = default;

    // Whether the HID system can be reached at all.
    virtual bool isAvailable() = 0;
    // The whole parameter dictionary.
    virtual sc::Result<PlistValue> copyParameters() = 0;
    // Merges the entries of a dictionary into the parameters.
    virtual IoStatus setParameters(const PlistValue& parameters) = 0;
    // Where the parameters are kept, for the agent's log ("GNOME (GSettings
    // org.gnome.desktop.peripherals.mouse)"); empty where that says nothing.
    virtual std::string backendName() const { return {}; }
};
