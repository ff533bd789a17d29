// SPDX-License-Identifier: MIT
// UhidEvents: the events the driver host writes to /dev/uhid and its answers
// to the kernel's requests. A mouse's uhid device is created with the mouse's
// own report descriptor on bus USB with its vendor and product id, so the
// input stack sees an ordinary USB mouse; each filtered report is one
// UHID_INPUT2. The kernel may ask the device for a report (GET_REPORT) or
// send it one (SET_REPORT); the mouse's reports belong to the host, so both
// are answered at once with an error, and the kernel never waits for them.
#pragma once

#include <linux/uhid.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class UhidEvents {
public:
    struct Identity {
        std::string_view name; // cut to fit the event's field
        std::string_view phys;
        std::string_view uniq;
        std::uint16_t idVendor = 0;
        std::uint16_t idProduct = 0;
        std::uint16_t bcdDevice = 0;
    };

    // UHID_CREATE2; nothing when the descriptor is empty or too long.
    static std::optional<uhid_event> create(const Identity& identity,
                                            const std::uint8_t* descriptor, std::size_t length);
    // UHID_INPUT2; nothing when the report is too long.
    static std::optional<uhid_event> input(const std::uint8_t* report, std::size_t length);
    static uhid_event destroy();
    // The answer to one event read from the device, when it needs one.
    static std::optional<uhid_event> answer(const uhid_event& received);
    // Bytes to write for an event: the type and the part of the union it uses.
    static std::size_t sizeOf(const uhid_event& event);
};
