// SPDX-License-Identifier: MIT
// HidInterfaceLayout: where the mouse's HID interface is in its configuration
// descriptor. The driver host reads the raw configuration descriptor and
// looks here for the first HID interface (class 3) with an interrupt-in
// endpoint: its number and alternate setting, the length of its report
// descriptor (from the interface's HID descriptor) and the endpoint's address
// and packet size. A malformed descriptor (a length that runs past the end,
// a zero length) is refused instead of read past.
#pragma once

#include "Platform/value/Result.h"

#include <cstddef>
#include <cstdint>

struct HidInterfaceLayout {
    std::uint8_t interfaceNumber = 0;
    std::uint8_t alternateSetting = 0;
    std::uint16_t reportDescriptorLength = 0;
    std::uint8_t interruptInEndpoint = 0; // address, direction bit set
    std::uint16_t maxPacketSize = 0;

    static sc::Result<HidInterfaceLayout> parse(const std::uint8_t* configuration,
                                                std::size_t length);
};
