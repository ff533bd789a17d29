// SPDX-License-Identifier: MIT
// UhidEvents: building the uhid events of one mouse.
#include "Platform/linux/UhidEvents.h"

#include <linux/input.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Copies text into a fixed, zero-terminated field, cutting what does not fit.
template <std::size_t N>
void copyText(std::uint8_t (&field)[N], std::string_view text) {
    const std::size_t n = std::min(text.size(), N - 1);
    if (n > 0) { // an empty view may have no data at all
        std::memcpy(field, text.data(), n);
    }
    field[n] = 0;
}

// Byte 0: eight buttons; bytes 1 and 2: X and Y, 8-bit relative (the
// filter's 8-bit Y already has the kernel's sign); bytes 3 to 7: padding
// (the filter's whole detents and the mouse's 16-bit X and Y, which would
// count every motion twice); bytes 8 and 9: the wheel, 16-bit relative, in
// a logical collection with its resolution multiplier, as the kernel applies
// a multiplier only within the logical collection that holds it. The
// multiplier's physical range is 120 to 120: it is 120 counts a detent
// whatever its value, from the moment the kernel parses the descriptor, so
// the wheel does not depend on the kernel's SET_REPORT being answered in
// time (it asks while it connects the device, and waits at most 5 s).
constexpr std::uint8_t sMouseDescriptor[] = {
    0x05, 0x01,       // Usage Page (Generic Desktop)
    0x09, 0x02,       // Usage (Mouse)
    0xA1, 0x01,       // Collection (Application)
    0x09, 0x01,       //   Usage (Pointer)
    0xA1, 0x00,       //   Collection (Physical)
    0x05, 0x09,       //     Usage Page (Button)
    0x19, 0x01,       //     Usage Minimum (1)
    0x29, 0x08,       //     Usage Maximum (8)
    0x15, 0x00,       //     Logical Minimum (0)
    0x25, 0x01,       //     Logical Maximum (1)
    0x95, 0x08,       //     Report Count (8)
    0x75, 0x01,       //     Report Size (1)
    0x81, 0x02,       //     Input (Data, Variable, Absolute)
    0x05, 0x01,       //     Usage Page (Generic Desktop)
    0x09, 0x30,       //     Usage (X)
    0x09, 0x31,       //     Usage (Y)
    0x15, 0x81,       //     Logical Minimum (-127)
    0x25, 0x7F,       //     Logical Maximum (127)
    0x75, 0x08,       //     Report Size (8)
    0x95, 0x02,       //     Report Count (2)
    0x81, 0x06,       //     Input (Data, Variable, Relative)
    0x75, 0x08,       //     Report Size (8)
    0x95, 0x05,       //     Report Count (5)
    0x81, 0x01,       //     Input (Constant): whole detents, 16-bit X and Y
    0xA1, 0x02,       //     Collection (Logical)
    0x09, 0x48,       //       Usage (Resolution Multiplier)
    0x15, 0x00,       //       Logical Minimum (0)
    0x25, 0x01,       //       Logical Maximum (1)
    0x35, 0x78,       //       Physical Minimum (120)
    0x45, 0x78,       //       Physical Maximum (120)
    0x75, 0x02,       //       Report Size (2)
    0x95, 0x01,       //       Report Count (1)
    0xB1, 0x02,       //       Feature (Data, Variable, Absolute)
    0x75, 0x06,       //       Report Size (6)
    0xB1, 0x01,       //       Feature (Constant)
    0x35, 0x00,       //       Physical Minimum (0)
    0x45, 0x00,       //       Physical Maximum (0)
    0x09, 0x38,       //       Usage (Wheel)
    0x16, 0x01, 0x80, //       Logical Minimum (-32767)
    0x26, 0xFF, 0x7F, //       Logical Maximum (32767)
    0x75, 0x10,       //       Report Size (16)
    0x95, 0x01,       //       Report Count (1)
    0x81, 0x06,       //       Input (Data, Variable, Relative)
    0xC0,             //     End Collection
    0xC0,             //   End Collection
    0xC0,             // End Collection
};

} // namespace

const std::uint8_t* UhidEvents::mouseDescriptor() {
    return sMouseDescriptor;
}

std::size_t UhidEvents::mouseDescriptorLength() {
    return sizeof sMouseDescriptor;
}

std::optional<uhid_event> UhidEvents::create(const Identity& identity,
                                             const std::uint8_t* descriptor, std::size_t length) {
    uhid_event event{};
    if (descriptor == nullptr || length == 0 || length > sizeof event.u.create2.rd_data) {
        return std::nullopt;
    }
    event.type = UHID_CREATE2;
    uhid_create2_req& create = event.u.create2;
    copyText(create.name, identity.name);
    copyText(create.phys, identity.phys);
    copyText(create.uniq, identity.uniq);
    create.rd_size = static_cast<std::uint16_t>(length);
    create.bus = BUS_USB;
    create.vendor = identity.idVendor;
    create.product = identity.idProduct;
    create.version = identity.bcdDevice;
    create.country = 0;
    std::memcpy(create.rd_data, descriptor, length);
    return event;
}

std::optional<uhid_event> UhidEvents::input(const std::uint8_t* report, std::size_t length) {
    uhid_event event{};
    if (length > sizeof event.u.input2.data || (report == nullptr && length > 0)) {
        return std::nullopt;
    }
    event.type = UHID_INPUT2;
    event.u.input2.size = static_cast<std::uint16_t>(length);
    if (length > 0) {
        std::memcpy(event.u.input2.data, report, length);
    }
    return event;
}

uhid_event UhidEvents::mouseInput(const std::uint8_t* delivered, std::size_t length) {
    constexpr std::size_t filtered = 8; // the filter's report, without its high-resolution wheel
    uhid_event event{};
    event.type = UHID_INPUT2;
    event.u.input2.size = kMouseReportLength;
    std::uint8_t* data = event.u.input2.data;
    const std::size_t copied = delivered == nullptr ? 0 : std::min(length, filtered);
    if (copied > 0) {
        std::memcpy(data, delivered, copied);
    }
    if (delivered != nullptr && length >= kMouseReportLength) {
        data[kWheelFieldOffset] = delivered[kWheelFieldOffset];
        data[kWheelFieldOffset + 1] = delivered[kWheelFieldOffset + 1];
    }
    return event;
}

uhid_event UhidEvents::destroy() {
    uhid_event event{};
    event.type = UHID_DESTROY;
    return event;
}

std::optional<uhid_event> UhidEvents::answer(const uhid_event& received) {
    uhid_event reply{};
    switch (received.type) {
    case UHID_GET_REPORT: {
        const uhid_get_report_req& get = received.u.get_report;
        reply.type = UHID_GET_REPORT_REPLY;
        reply.u.get_report_reply.id = get.id;
        if (get.rnum == 0 && get.rtype == UHID_FEATURE_REPORT) {
            reply.u.get_report_reply.err = 0;
            reply.u.get_report_reply.size = 1;
            reply.u.get_report_reply.data[0] = kHighResolution;
        } else {
            reply.u.get_report_reply.err = EIO;
            reply.u.get_report_reply.size = 0;
        }
        return reply;
    }
    case UHID_SET_REPORT: {
        const uhid_set_report_req& set = received.u.set_report;
        reply.type = UHID_SET_REPORT_REPLY;
        reply.u.set_report_reply.id = set.id;
        if (set.rnum == 0 && set.rtype == UHID_FEATURE_REPORT && set.size == 1) {
            // The multiplier: 120 a detent whatever the kernel sets.
            reply.u.set_report_reply.err = 0;
        } else {
            reply.u.set_report_reply.err = EIO;
        }
        return reply;
    }
    default:
        return std::nullopt; // START, STOP, OPEN, CLOSE, OUTPUT: nothing to answer
    }
}

std::size_t UhidEvents::sizeOf(const uhid_event& event) {
    constexpr std::size_t head = offsetof(uhid_event, u);
    switch (event.type) {
    case UHID_CREATE2:
        return head + offsetof(uhid_create2_req, rd_data) + event.u.create2.rd_size;
    case UHID_INPUT2:
        return head + offsetof(uhid_input2_req, data) + event.u.input2.size;
    case UHID_GET_REPORT_REPLY:
        return head + offsetof(uhid_get_report_reply_req, data) + event.u.get_report_reply.size;
    case UHID_SET_REPORT_REPLY:
        return head + sizeof(uhid_set_report_reply_req);
    default:
        return head;
    }
}
