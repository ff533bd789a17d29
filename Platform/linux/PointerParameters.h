// SPDX-License-Identifier: MIT
// PointerParameters: the three HID system parameters in the desktops' own
// units, shared by the desktop backends: a call's dictionary checked whole
// before anything is written (a bad entry changes nothing), and the
// dictionary a backend reads back.
#pragma once

#include "Platform/value/IoStatus.h"
#include "Platform/value/PlistValue.h"

#include <cstdint>
#include <optional>

class PointerParameters {
public:
    std::optional<std::int32_t> doubleClickMs;
    std::optional<bool> leftHanded;
    // The suite's acceleration (0..3; 0 or below is none).
    std::optional<double> acceleration;

    // The entries of a call's dictionary: "HIDClickTime" (ns, rounded to the
    // nearest ms), "HIDPointerButtonMode" (1 or 2), "HIDMouseAcceleration";
    // other keys are ignored. kIoBadArgument for a bad value or a non-dictionary.
    static IoStatus parse(const PlistValue& parameters, PointerParameters& out);
    // The dictionary of the desktop's values.
    static PlistValue dictionary(std::int32_t doubleClickMs, bool leftHanded, double acceleration);
};
