// SPDX-License-Identifier: MIT
// UhidEvents: the events the driver host writes to /dev/uhid and its answers
// to the kernel's requests. A mouse's uhid device is created on bus USB with
// its vendor and product id, so the input stack sees an ordinary USB mouse,
// and with a report descriptor of ours (mouseDescriptor): the mouse's buttons
// and 8-bit motion as it sends them, and a 16-bit wheel with a resolution
// multiplier of 120, so that the kernel (5.0 and later) reports
// REL_WHEEL_HI_RES in 1/120 of a detent and counts REL_WHEEL from it. Each
// filtered report is one UHID_INPUT2 in that layout (mouseInput).
//
// The multiplier is a feature report the kernel sets when it connects the
// device (SET_REPORT); the answer accepts it, and a GET_REPORT of it answers
// its one value. Every other request is answered at once with an error, and
// the kernel never waits for them.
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

    // Bytes of the uhid device's input report: the filter's eight bytes and
    // the 16-bit wheel field (byte 3, the filter's whole detents, is padding
    // to the kernel).
    static constexpr std::size_t kMouseReportLength = 10;
    static constexpr std::size_t kWheelFieldOffset = 8;
    // The multiplier's value as the kernel sets it (its logical maximum; 120
    // counts a detent at any value).
    static constexpr std::uint8_t kHighResolution = 1;

    // The report descriptor of a mouse's uhid device.
    static const std::uint8_t* mouseDescriptor();
    static std::size_t mouseDescriptorLength();

    // UHID_CREATE2; nothing when the descriptor is empty or too long.
    static std::optional<uhid_event> create(const Identity& identity,
                                            const std::uint8_t* descriptor, std::size_t length);
    // UHID_INPUT2; nothing when the report is too long.
    static std::optional<uhid_event> input(const std::uint8_t* report, std::size_t length);
    // UHID_INPUT2 of one delivered report in mouseDescriptor()'s layout: its
    // first eight bytes (zeros for what a short report lacks), and in the
    // wheel field the high-resolution wheel of a delivered report that has
    // one (else 0: the wheel did not scroll).
    static uhid_event mouseInput(const std::uint8_t* delivered, std::size_t length);
    static uhid_event destroy();
    // The answer to one event read from the device, when it needs one. A
    // SET_REPORT of the multiplier (feature report 0, one byte) is accepted;
    // a GET_REPORT of it answers kHighResolution.
    static std::optional<uhid_event> answer(const uhid_event& received);
    // Bytes to write for an event: the type and the part of the union it uses.
    static std::size_t sizeOf(const uhid_event& event);
};
