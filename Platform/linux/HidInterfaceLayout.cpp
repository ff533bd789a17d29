// SPDX-License-Identifier: MIT
// HidInterfaceLayout: the walk over a raw configuration descriptor.
#include "Platform/linux/HidInterfaceLayout.h"

#include <string>

namespace {

// Descriptor type codes as the USB and HID specifications number them.
constexpr std::uint8_t sDescriptorConfiguration = 0x02;
constexpr std::uint8_t sDescriptorInterface = 0x04;
constexpr std::uint8_t sDescriptorEndpoint = 0x05;
constexpr std::uint8_t sDescriptorHid = 0x21;
constexpr std::uint8_t sDescriptorReport = 0x22;
constexpr std::uint8_t sClassHid = 0x03;
// The direction bit of bEndpointAddress; the two constants after it mask bmAttributes down to its
// transfer type.
constexpr std::uint8_t sEndpointIn = 0x80;
constexpr std::uint8_t sTransferTypeMask = 0x03;
constexpr std::uint8_t sTransferInterrupt = 0x03;

// A little-endian 16-bit field: the bytes 0x22 0x00 give 34.
std::uint16_t le16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

} // namespace

sc::Result<HidInterfaceLayout> HidInterfaceLayout::parse(const std::uint8_t* configuration,
                                                         std::size_t length) {
    using R = sc::Result<HidInterfaceLayout>;
    // Byte 1 is bDescriptorType. Nine bytes is the size of a configuration descriptor, so anything
    // shorter cannot hold wTotalLength.
    if (configuration == nullptr || length < 9 || configuration[1] != sDescriptorConfiguration) {
        return R::fail("not a configuration descriptor");
    }
    // wTotalLength covers the configuration descriptor and everything after it. Bytes past it in
    // the buffer are ignored; a total larger than the buffer is refused.
    const std::size_t total = le16(configuration + 2);
    if (total < 9 || total > length) {
        return R::fail("configuration descriptor of " + std::to_string(length) +
                       " bytes says it has " + std::to_string(total));
    }

    // The walk starts after the configuration descriptor's own bLength: one
    // shorter than its nine bytes would have its fields read as descriptors.
    if (configuration[0] < 9) {
        return R::fail("configuration descriptor says it is " + std::to_string(configuration[0]) +
                       " bytes long, shorter than its 9");
    }

    HidInterfaceLayout layout;
    bool inHid = false; // inside a HID interface's descriptors
    // Each descriptor starts with its own length byte, then its type byte.
    for (std::size_t at = configuration[0]; at < total;) {
        const std::uint8_t size = configuration[at];
        // A length below 2 would stall the walk or have no type byte, and one running past total
        // would read outside the descriptor set.
        if (size < 2 || at + size > total) {
            return R::fail("descriptor at offset " + std::to_string(at) + " has a bad length");
        }
        const std::uint8_t* d = configuration + at;
        switch (d[1]) {
        case sDescriptorInterface:
            if (size < 9) {
                return R::fail("short interface descriptor");
            }
            // bInterfaceClass is at offset 5. Every interface descriptor, HID or not, and each
            // alternate setting resets layout, so a HID descriptor or endpoint counts only under
            // the interface it follows.
            inHid = d[5] == sClassHid;
            layout = HidInterfaceLayout();
            layout.interfaceNumber = d[2];
            layout.alternateSetting = d[3];
            break;
        case sDescriptorHid:
            if (inHid && size >= 9) {
                // Class descriptors follow as (type, length) pairs.
                for (std::size_t c = 6; c + 3 <= size; c += 3) {
                    if (d[c] == sDescriptorReport) {
                        layout.reportDescriptorLength = le16(d + c + 1);
                        break;
                    }
                }
            }
            break;
        case sDescriptorEndpoint:
            if (size < 7) {
                return R::fail("short endpoint descriptor");
            }
            // The high bit of bEndpointAddress marks IN, and bmAttributes' low two bits equal to 3
            // mark an interrupt transfer.
            if (inHid && (d[2] & sEndpointIn) != 0 &&
                (d[3] & sTransferTypeMask) == sTransferInterrupt) {
                layout.interruptInEndpoint = d[2];
                // Only the low 11 bits are the packet size; bits 11 and 12 count extra
                // transactions per microframe, so 0x1008 gives 8.
                layout.maxPacketSize = le16(d + 4) & 0x07FF;
                // The first matching endpoint ends the walk either way: a HID interface without a
                // report length fails here instead of falling through to a later interface.
                if (layout.reportDescriptorLength == 0) {
                    return R::fail("the HID interface " + std::to_string(layout.interfaceNumber) +
                                   " has no report descriptor");
                }
                return layout;
            }
            break;
        default:
            break;
        }
        at += size;
    }
    return R::fail("no HID interface with an interrupt-in endpoint");
}
