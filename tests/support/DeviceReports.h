// SPDX-License-Identifier: MIT
// DeviceReports: the mouse's raw 8-byte input report built from its fields,
// for the filter's tests, benchmark and fuzz targets: the buttons byte, the
// 8-bit copies of X and Y, the wheel, and the 16-bit X and Y (little endian).
#pragma once

#include <array>
#include <cstdint>

namespace DeviceReports {

using Report = std::array<std::uint8_t, 8>;

inline Report deviceReport(std::uint8_t buttons, std::int16_t x = 0, std::int16_t y = 0,
                           std::int8_t wheel = 0) {
    const auto ux = static_cast<std::uint16_t>(x);
    const auto uy = static_cast<std::uint16_t>(y);
    return {buttons,
            static_cast<std::uint8_t>(x),
            static_cast<std::uint8_t>(y),
            static_cast<std::uint8_t>(wheel),
            static_cast<std::uint8_t>(ux),
            static_cast<std::uint8_t>(ux >> 8),
            static_cast<std::uint8_t>(uy),
            static_cast<std::uint8_t>(uy >> 8)};
}

} // namespace DeviceReports
