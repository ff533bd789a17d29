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
//
// Besides the mouse, a gadget can take a hostile shape: a device that
// presents the mouse's ids but descriptors a driver must not trust (no
// interrupt endpoint, no report descriptor, a report descriptor of 4 KiB,
// 64-byte reports). FunctionFS checks the descriptors' own lengths, so the
// shapes are those a device on a real bus can present through it; the
// malformed configuration descriptors are the fuzzers' and unit tests'.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class GadgetDescriptors {
public:
    enum class Shape {
        Mouse,                // the mouse as it is
        BulkEndpoint,         // its only endpoint bulk-in: no interrupt endpoint
        NoReportDescriptor,   // the HID descriptor names a report descriptor of 0 bytes
        LongReportDescriptor, // a report descriptor of 4 KiB
        LongReports,          // 64-byte packets on the interrupt endpoint
    };
    // "mouse", "bulk-endpoint", "no-report-descriptor",
    // "long-report-descriptor", "long-reports".
    static QString shapeName(Shape shape);
    static std::optional<Shape> shapeNamed(const QString& name);
    static QStringList shapeNames();

    // Bytes of the interrupt-in endpoint's packets (one input report).
    static constexpr std::uint16_t kReportPacketSize = 8;
    static constexpr std::uint16_t kLongReportPacketSize = 64;
    static constexpr int kLongReportDescriptorSize = 4096;
    // The packet size of a shape's input reports.
    static std::uint16_t reportPacketSize(Shape shape);
    // HID class descriptor types.
    static constexpr std::uint8_t kHidDescriptorType = 0x21;
    static constexpr std::uint8_t kReportDescriptorType = 0x22;

    static QByteArray reportDescriptor(Shape shape = Shape::Mouse);
    // The 9-byte HID class descriptor that points at the report descriptor.
    static QByteArray hidDescriptor(Shape shape = Shape::Mouse);
    // FunctionFS descriptors (format 2) for full and high speed.
    static QByteArray functionDescriptors(Shape shape = Shape::Mouse);
    // FunctionFS strings: none (the gadget's strings live in configfs).
    static QByteArray functionStrings();
};
