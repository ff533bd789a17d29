// SPDX-License-Identifier: MIT
// GadgetDescriptors: what the gadget mouse tells the USB host about itself,
// as bytes: the HID report descriptor of the mouse's 8-byte input report, the
// interface's HID class descriptor, and the FunctionFS descriptor and string
// blobs (one HID interface with one interrupt-in endpoint, full and high
// speed) that sablecoil-sim writes to the function's ep0.
//
// The report descriptor declares byte 0 as eight buttons (bit 0 the first),
// bytes 1 to 3 as relative X, Y and wheel (signed 8-bit) and bytes 4 to 7 as
// constant padding: the 16-bit copies of X and Y are the mouse's own, and
// declaring them too would make the kernel count every motion twice. As
// the filter writes them, the 8-bit Y has the opposite sign of the 16-bit Y
// (the kernel's Y grows downwards).
#pragma once

#include <QByteArray>

#include <cstdint>

class GadgetDescriptors {
public:
    // Bytes of the interrupt-in endpoint's packets (one input report).
    static constexpr std::uint16_t kReportPacketSize = 8;
    // HID class descriptor types.
    static constexpr std::uint8_t kHidDescriptorType = 0x21;
    static constexpr std::uint8_t kReportDescriptorType = 0x22;

    static QByteArray reportDescriptor();
    // The 9-byte HID class descriptor that points at the report descriptor.
    static QByteArray hidDescriptor();
    // FunctionFS descriptors (format 2) for full and high speed.
    static QByteArray functionDescriptors();
    // FunctionFS strings: none (the gadget's strings live in configfs).
    static QByteArray functionStrings();
};
