// SPDX-License-Identifier: MIT
// GadgetDescriptors: the gadget mouse's descriptors as bytes.
#include "GadgetDescriptors.h"

#include <linux/usb/functionfs.h>

#include <initializer_list>

namespace {

void appendLe16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xFFU));
    out.append(static_cast<char>(value >> 8));
}

void appendLe32(QByteArray& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((value >> shift) & 0xFFU));
    }
}

void appendBytes(QByteArray& out, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes) {
        out.append(static_cast<char>(byte));
    }
}

using Shape = GadgetDescriptors::Shape;

// One speed's descriptors: the interface, its HID descriptor, the endpoint.
// bInterval: 1 frame at full speed is 1 ms; at high speed 2^(4-1) microframes.
QByteArray speedDescriptors(Shape shape, bool highSpeed) {
    QByteArray out;
    // Interface 0: one endpoint, class HID, no boot subclass, no protocol.
    appendBytes(out, {9, 0x04, 0, 0, 1, 0x03, 0, 0, 0});
    out.append(GadgetDescriptors::hidDescriptor(shape));
    if (shape == Shape::BulkEndpoint) {
        // Endpoint 1 IN, bulk, the packet size bulk endpoints must have.
        appendBytes(out, {7, 0x05, 0x81, 0x02});
        appendLe16(out, highSpeed ? 512 : 64);
        out.append(static_cast<char>(0));
        return out;
    }
    // Endpoint 1 IN, interrupt, one report a packet.
    appendBytes(out, {7, 0x05, 0x81, 0x03});
    appendLe16(out, GadgetDescriptors::reportPacketSize(shape));
    out.append(static_cast<char>(highSpeed ? 4 : 1));
    return out;
}

constexpr std::uint32_t sDescriptorsPerSpeed = 3;

struct ShapeEntry {
    Shape shape;
    const char* name;
};
constexpr ShapeEntry sShapes[] = {
    {Shape::Mouse, "mouse"},
    {Shape::BulkEndpoint, "bulk-endpoint"},
    {Shape::NoReportDescriptor, "no-report-descriptor"},
    {Shape::LongReportDescriptor, "long-report-descriptor"},
    {Shape::LongReports, "long-reports"},
};

} // namespace

QString GadgetDescriptors::shapeName(Shape shape) {
    for (const ShapeEntry& entry : sShapes) {
        if (entry.shape == shape) {
            return QString::fromLatin1(entry.name);
        }
    }
    return {};
}

std::optional<GadgetDescriptors::Shape> GadgetDescriptors::shapeNamed(const QString& name) {
    for (const ShapeEntry& entry : sShapes) {
        if (name == QLatin1String(entry.name)) {
            return entry.shape;
        }
    }
    return std::nullopt;
}

QStringList GadgetDescriptors::shapeNames() {
    QStringList names;
    for (const ShapeEntry& entry : sShapes) {
        names.append(QString::fromLatin1(entry.name));
    }
    return names;
}

std::uint16_t GadgetDescriptors::reportPacketSize(Shape shape) {
    return shape == Shape::LongReports ? kLongReportPacketSize : kReportPacketSize;
}

QByteArray GadgetDescriptors::reportDescriptor(Shape shape) {
    if (shape == Shape::NoReportDescriptor) {
        return {};
    }
    QByteArray out;
    appendBytes(out, {
                         0x05, 0x01, // Usage Page (Generic Desktop)
                         0x09, 0x02, // Usage (Mouse)
                         0xA1, 0x01, // Collection (Application)
                         0x09, 0x01, //   Usage (Pointer)
                         0xA1, 0x00, //   Collection (Physical)
                         0x05, 0x09, //     Usage Page (Button)
                         0x19, 0x01, //     Usage Minimum (1)
                         0x29, 0x08, //     Usage Maximum (8)
                         0x15, 0x00, //     Logical Minimum (0)
                         0x25, 0x01, //     Logical Maximum (1)
                         0x95, 0x08, //     Report Count (8)
                         0x75, 0x01, //     Report Size (1)
                         0x81, 0x02, //     Input (Data, Variable, Absolute)
                         0x05, 0x01, //     Usage Page (Generic Desktop)
                         0x09, 0x30, //     Usage (X)
                         0x09, 0x31, //     Usage (Y)
                         0x09, 0x38, //     Usage (Wheel)
                         0x15, 0x81, //     Logical Minimum (-127)
                         0x25, 0x7F, //     Logical Maximum (127)
                         0x75, 0x08, //     Report Size (8)
                         0x95, 0x03, //     Report Count (3)
                         0x81, 0x06, //     Input (Data, Variable, Relative)
                         0x75, 0x10, //     Report Size (16)
                         0x95, 0x02, //     Report Count (2)
                         0x81, 0x01, //     Input (Constant): the 16-bit X and Y
                         0xC0,       //   End Collection
                         0xC0,       // End Collection
                     });
    if (shape == Shape::LongReportDescriptor) {
        // Filled up with Usage (Pointer) items: local items without a main
        // item, which a parser reads and drops.
        while (out.size() < kLongReportDescriptorSize) {
            appendBytes(out, {0x09, 0x01});
        }
        out.truncate(kLongReportDescriptorSize);
    }
    return out;
}

QByteArray GadgetDescriptors::hidDescriptor(Shape shape) {
    QByteArray out;
    appendBytes(out, {9, kHidDescriptorType});
    appendLe16(out, 0x0111); // HID 1.11
    appendBytes(out, {0, 1, kReportDescriptorType});
    appendLe16(out, static_cast<std::uint16_t>(reportDescriptor(shape).size()));
    return out;
}

QByteArray GadgetDescriptors::functionDescriptors(Shape shape) {
    const QByteArray fullSpeed = speedDescriptors(shape, false);
    const QByteArray highSpeed = speedDescriptors(shape, true);
    QByteArray out;
    appendLe32(out, FUNCTIONFS_DESCRIPTORS_MAGIC_V2);
    appendLe32(out, static_cast<std::uint32_t>(20 + fullSpeed.size() + highSpeed.size()));
    appendLe32(out, FUNCTIONFS_HAS_FS_DESC | FUNCTIONFS_HAS_HS_DESC);
    appendLe32(out, sDescriptorsPerSpeed);
    appendLe32(out, sDescriptorsPerSpeed);
    out.append(fullSpeed);
    out.append(highSpeed);
    return out;
}

QByteArray GadgetDescriptors::functionStrings() {
    QByteArray out;
    appendLe32(out, FUNCTIONFS_STRINGS_MAGIC);
    appendLe32(out, 16);
    appendLe32(out, 0); // strings
    appendLe32(out, 0); // languages
    return out;
}
