// SPDX-License-Identifier: MIT
// Fuzz target for HidInterfaceLayout::parse, the driver host's walk over the
// configuration descriptor of a device that presents the mouse's ids: any
// bytes give a layout or a refusal, never a read past them. What is accepted
// is a HID interface with an interrupt-in endpoint and a report descriptor,
// found within the descriptor's own total length: the same layout comes from
// exactly those bytes, and trailing bytes past the total change nothing.
#include "Platform/linux/HidInterfaceLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool same(const HidInterfaceLayout& a, const HidInterfaceLayout& b) {
    return a.interfaceNumber == b.interfaceNumber && a.alternateSetting == b.alternateSetting &&
           a.reportDescriptorLength == b.reportDescriptorLength &&
           a.interruptInEndpoint == b.interruptInEndpoint && a.maxPacketSize == b.maxPacketSize;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sc::Result<HidInterfaceLayout> layout = HidInterfaceLayout::parse(data, size);
    if (!layout) {
        if (layout.message().empty()) {
            std::abort(); // every refusal says why
        }
        return 0;
    }
    const HidInterfaceLayout& found = layout.value();
    if ((found.interruptInEndpoint & 0x80) == 0 || found.reportDescriptorLength == 0 ||
        found.maxPacketSize > 0x07FF) {
        std::abort();
    }
    // Accepted bytes hold at least the head, whose total length fits them.
    const std::size_t total = static_cast<std::size_t>(data[2] | data[3] << 8);
    if (size < 9 || total > size) {
        std::abort();
    }
    // The bytes up to the total alone, in a buffer of exactly that size.
    const std::vector<std::uint8_t> exact(data, data + total);
    const sc::Result<HidInterfaceLayout> again = HidInterfaceLayout::parse(exact.data(), total);
    if (!again || !same(again.value(), found)) {
        std::abort();
    }
    return 0;
}
