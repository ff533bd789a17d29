// SPDX-License-Identifier: MIT
// PointerParameters: checking and building the HID system's parameter dictionary.
#include "Platform/linux/PointerParameters.h"

#include <cmath>
#include <limits>

namespace {

// The three keys parse reads and dictionary writes; any other key in a call's dictionary is
// ignored.
constexpr const char* sClickTimeKey = "HIDClickTime";
constexpr const char* sButtonModeKey = "HIDPointerButtonMode";
constexpr const char* sAccelerationKey = "HIDMouseAcceleration";

// HIDClickTime is in nanoseconds while doubleClickMs is in milliseconds, so values are scaled by
// this factor both ways.
constexpr std::int64_t sNanosecondsPerMillisecond = 1000000;
// parse accepts only these two button modes, and leftHanded is true only for mode 1.
constexpr std::int32_t sRightButtonPrimary = 1;
constexpr std::int32_t sNormalButtons = 2;

// Converts a click time from nanoseconds to milliseconds, rounding halves up. For example,
// 1,499,999 ns gives 1 ms and 1,500,000 ns gives 2 ms. It returns nullopt for a negative value, a
// non-number, or a value too large for int32 milliseconds.
std::optional<std::int32_t> clickTimeMs(const PlistValue& value) {
    if (value.isInteger()) {
        // An unsigned integer above INT64_MAX cannot be held in int64, so it is refused before the
        // signed conversion.
        if (!value.integerIsSigned() &&
            value.toUInt64() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        const std::int64_t ns = value.toInt64();
        if (ns < 0) {
            return std::nullopt;
        }
        // Rounded to the nearest millisecond without overflowing near the top.
        const std::int64_t ms =
            ns / sNanosecondsPerMillisecond +
            (ns % sNanosecondsPerMillisecond >= sNanosecondsPerMillisecond / 2 ? 1 : 0);
        // Anything above INT32_MAX ms (about 24.8 days) cannot fit doubleClickMs.
        if (ms > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(ms);
    }
    if (value.isReal()) {
        // A real value is rounded with std::round, so 2.5e6 ns gives 3 ms. NaN and infinity fail
        // the isfinite check.
        const double ms = std::round(value.toReal() / 1e6);
        if (!std::isfinite(ms) || ms < 0 || ms > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(ms);
    }
    return std::nullopt;
}

} // namespace

// Builds every change in a local first and copies it to out only when each present entry is valid,
// so a bad entry leaves out untouched. Absent keys stay nullopt.
IoStatus PointerParameters::parse(const PlistValue& parameters, PointerParameters& out) {
    if (!parameters.isDictionary()) {
        return kIoBadArgument;
    }
    PointerParameters changes;
    if (const PlistValue* value = parameters.find(sClickTimeKey)) {
        changes.doubleClickMs = clickTimeMs(*value);
        if (!changes.doubleClickMs) {
            return kIoBadArgument;
        }
    }
    if (const PlistValue* value = parameters.find(sButtonModeKey)) {
        // Only a number equal to 1 or 2 as int64 passes; anything else refuses the whole
        // dictionary.
        if (!value->isNumber() ||
            (value->toInt64(0) != sRightButtonPrimary && value->toInt64(0) != sNormalButtons)) {
            return kIoBadArgument;
        }
        changes.leftHanded = value->toInt64() == sRightButtonPrimary;
    }
    if (const PlistValue* value = parameters.find(sAccelerationKey)) {
        // NaN or infinity is refused; any finite value is kept as is, with no clamping to a range
        // here.
        if (!value->isNumber() || !std::isfinite(value->toReal())) {
            return kIoBadArgument;
        }
        changes.acceleration = value->toReal();
    }
    out = changes;
    return kIoSuccess;
}

// The inverse of parse: milliseconds are widened to int64 before multiplying, so INT32_MAX ms
// cannot overflow. For example, 500 ms is written as 500,000,000 ns.
PlistValue PointerParameters::dictionary(std::int32_t doubleClickMs, bool leftHanded,
                                         double acceleration) {
    return PlistValue::dictionary({
        {sClickTimeKey,
         PlistValue::int64(static_cast<std::int64_t>(doubleClickMs) * sNanosecondsPerMillisecond)},
        {sButtonModeKey, PlistValue::int32(leftHanded ? sRightButtonPrimary : sNormalButtons)},
        {sAccelerationKey, PlistValue::real(acceleration)},
    });
}
