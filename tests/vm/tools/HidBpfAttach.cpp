// SPDX-License-Identifier: MIT
// hid-bpf-attach: the HID-BPF scenario's tool (tests/vm/scenarios/bpf). Finds
// the mouse's HID device by its USB ids, attaches the report filter's kernel
// program to it with a configuration set through the C++ filter's
// setProperties (buttons 1 and 2 swapped, a sensitivity), prints
// "attached HID_ID" and then each driver message word as "message 0xWORD"
// until SIGTERM or SIGINT, when it detaches.
//
// Usage: hid-bpf-attach VENDOR PRODUCT [SWAP SENSITIVITY]   (hex; SWAP 0 or 1)
// Exit status: 0 detached after a signal; 3 the kernel has no HID-BPF (the
// host's fallback case); 4 no such HID device; 1 any other failure.
#include "FilterConfiguration.h"
#include "HidBpfFilter.h"
#include "OrvixSablecoilDriver.h"

#include "Platform/value/PlistValue.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <poll.h>

namespace {

volatile std::sig_atomic_t sStop = 0;

void onSignal(int) {
    sStop = 1;
}

bool parseHex(const char* text, std::uint32_t& value) {
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(text, &end, 16);
    if (end == text || *end != '\0' || parsed > 0xFFFFFFFFUL) {
        return false;
    }
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::uint32_t vendor = 0;
    std::uint32_t product = 0;
    std::uint32_t swap = 0;
    std::uint32_t sensitivity = com_orvix_driver_OrvixSablecoilDriver::kUnchangedSensitivity;
    if ((argc != 3 && argc != 5) || !parseHex(argv[1], vendor) || !parseHex(argv[2], product) ||
        (argc == 5 && (!parseHex(argv[3], swap) || !parseHex(argv[4], sensitivity)))) {
        std::fprintf(stderr, "usage: hid-bpf-attach VENDOR PRODUCT [SWAP SENSITIVITY] (hex)\n");
        return 1;
    }

    const sc::Result<bool> has = HidBpfFilter::kernelHasHidBpf();
    if (!has) {
        std::fprintf(stderr, "hid-bpf-attach: %s\n", has.message().c_str());
        return 1;
    }
    if (!*has) {
        std::fprintf(stderr, "hid-bpf-attach: the kernel has no HID-BPF (no struct hid_bpf_ops "
                             "in its BTF: CONFIG_HID_BPF is not set)\n");
        return 3;
    }
    const std::vector<std::uint32_t> ids =
        HidBpfFilter::findHidIds("/sys/bus/hid/devices", static_cast<std::uint16_t>(vendor),
                                 static_cast<std::uint16_t>(product));
    if (ids.empty()) {
        std::fprintf(stderr, "hid-bpf-attach: no HID device %04x:%04x\n", vendor, product);
        return 4;
    }

    // The configuration as the driver host would have it: through the
    // filter's own property intake.
    com_orvix_driver_OrvixSablecoilDriver filter;
    PlistValue properties = PlistValue::dictionary();
    properties.set("Sensitivity", PlistValue::uint32(sensitivity));
    properties.set("ScrollWheelSpeed",
                   PlistValue::uint32(com_orvix_driver_OrvixSablecoilDriver::kOneDetentWheelSpeed));
    PlistValue mappings = PlistValue::array();
    const std::uint8_t types[7] = {static_cast<std::uint8_t>(swap != 0 ? 1 : 0),
                                   static_cast<std::uint8_t>(swap != 0 ? 0 : 1),
                                   9,
                                   9,
                                   9,
                                   10,
                                   11};
    for (std::uint8_t type : types) {
        mappings.append(PlistValue::data({type}));
    }
    properties.set("ButtonMappings", mappings);
    if (filter.setProperties(properties) != kIoSuccess) {
        std::fprintf(stderr, "hid-bpf-attach: the filter refused the properties\n");
        return 1;
    }

    HidBpfFilter program;
    const sc::Status attached = program.attach(ids.front());
    if (!attached) {
        std::fprintf(stderr, "hid-bpf-attach: %s\n", attached.message().c_str());
        return 1;
    }
    const sc::Status written = program.writeConfiguration(FilterConfiguration::of(filter, 1));
    if (!written) {
        std::fprintf(stderr, "hid-bpf-attach: %s\n", written.message().c_str());
        return 1;
    }
    std::printf("attached %u\n", ids.front());
    std::fflush(stdout);

    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    while (sStop == 0) {
        pollfd fd{program.messageFd(), POLLIN, 0};
        if (poll(&fd, 1, 200) > 0) {
            const sc::Result<int> read = program.readMessages([](std::uint32_t word) {
                std::printf("message 0x%08x\n", word);
                std::fflush(stdout);
            });
            if (!read) {
                std::fprintf(stderr, "hid-bpf-attach: %s\n", read.message().c_str());
                return 1;
            }
        }
    }
    program.detach();
    return 0;
}
