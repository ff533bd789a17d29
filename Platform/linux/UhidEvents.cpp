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

} // namespace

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

uhid_event UhidEvents::destroy() {
    uhid_event event{};
    event.type = UHID_DESTROY;
    return event;
}

std::optional<uhid_event> UhidEvents::answer(const uhid_event& received) {
    uhid_event reply{};
    switch (received.type) {
    case UHID_GET_REPORT:
        reply.type = UHID_GET_REPORT_REPLY;
        reply.u.get_report_reply.id = received.u.get_report.id;
        reply.u.get_report_reply.err = EIO;
        reply.u.get_report_reply.size = 0;
        return reply;
    case UHID_SET_REPORT:
        reply.type = UHID_SET_REPORT_REPLY;
        reply.u.set_report_reply.id = received.u.set_report.id;
        reply.u.set_report_reply.err = EIO;
        return reply;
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
