// SPDX-License-Identifier: MIT
// GadgetDescriptorsTest: the gadget mouse's descriptors are well formed and
// describe the mouse's 8-byte report on one interrupt-in endpoint; each
// hostile shape is read by the driver host's own parser as it should be.
#include "GadgetDescriptors.h"
#include "Platform/linux/HidInterfaceLayout.h"

#include <gtest/gtest.h>
#include <linux/usb/functionfs.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks the byte blobs GadgetDescriptors builds for a FunctionFS gadget mouse: the report
// descriptor, the HID class descriptor, the v2 descriptors blob with full- and high-speed sets,
// and the empty strings blob. Small helpers read little-endian fields and add up the Input bits a
// report descriptor declares. A parameterized suite wraps each Shape's full-speed descriptors in a
// configuration descriptor and passes it to HidInterfaceLayout::parse. It expects either a refusal
// message or the shape's packet size and report descriptor length.
std::uint32_t le32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// Reads a little-endian 16-bit field at the given offset: the low byte first, then the high byte
// shifted up by 8.
std::uint16_t le16(const QByteArray& bytes, qsizetype at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// Bits of input data a report descriptor declares: the sum of Report Size x
// Report Count over its Input items (short items only, as the mouse's are).
int inputBits(const QByteArray& descriptor) {
    // Report Size and Report Count are global items, so each Input item adds the size and count
    // most recently set.
    int size = 0;
    int count = 0;
    int bits = 0;
    for (qsizetype at = 0; at < descriptor.size();) {
        const auto prefix = static_cast<std::uint8_t>(descriptor[at]);
        // The prefix's low two bits give the data length, where 3 means 4 bytes. For example, 0x75
        // 0x08 has length 1 and tag 0x74, so it sets Report Size to 8.
        const int length = (prefix & 0x03) == 3 ? 4 : prefix & 0x03;
        int data = 0;
        // Item data is little-endian, so the bytes are read from the last one down.
        for (int i = length - 1; i >= 0; --i) {
            data = data << 8 | static_cast<std::uint8_t>(descriptor[at + 1 + i]);
        }
        switch (prefix & 0xFC) {
        case 0x74:
            size = data;
            break; // Report Size
        case 0x94:
            count = data;
            break; // Report Count
        case 0x80:
            bits += size * count;
            break; // Input
        default:
            break;
        }
        at += 1 + length;
    }
    return bits;
}

TEST(GadgetDescriptors, ReportDescriptorDeclaresTheEightByteReport) {
    const QByteArray descriptor = GadgetDescriptors::reportDescriptor();
    // An 8-byte report needs 64 Input bits.
    EXPECT_EQ(inputBits(descriptor), 8 * GadgetDescriptors::kReportPacketSize);
    // Collections are closed.
    EXPECT_EQ(descriptor.count('\xA1'), descriptor.count('\xC0'));
}

TEST(GadgetDescriptors, HidDescriptorPointsAtTheReportDescriptor) {
    const QByteArray hid = GadgetDescriptors::hidDescriptor();
    // The 9-byte HID descriptor holds bLength 9 and its type at 1, the report descriptor's type at
    // 6 and its little-endian length at 7.
    ASSERT_EQ(hid.size(), 9);
    EXPECT_EQ(hid[0], 9);
    EXPECT_EQ(static_cast<std::uint8_t>(hid[1]), GadgetDescriptors::kHidDescriptorType);
    EXPECT_EQ(static_cast<std::uint8_t>(hid[6]), GadgetDescriptors::kReportDescriptorType);
    EXPECT_EQ(le16(hid, 7), GadgetDescriptors::reportDescriptor().size());
}

TEST(GadgetDescriptors, FunctionDescriptorsAreOneHidInterfaceWithOneInterruptInPerSpeed) {
    const QByteArray blob = GadgetDescriptors::functionDescriptors();
    ASSERT_GE(blob.size(), 20);
    // The header holds the magic, total length and flags. The full-speed and high-speed descriptor
    // counts follow at 12 and 16, so the descriptors start at byte 20.
    EXPECT_EQ(le32(blob, 0), static_cast<std::uint32_t>(FUNCTIONFS_DESCRIPTORS_MAGIC_V2));
    EXPECT_EQ(le32(blob, 4), static_cast<std::uint32_t>(blob.size()));
    EXPECT_EQ(le32(blob, 8),
              static_cast<std::uint32_t>(FUNCTIONFS_HAS_FS_DESC | FUNCTIONFS_HAS_HS_DESC));
    const std::uint32_t perSpeed[2] = {le32(blob, 12), le32(blob, 16)};

    // Walk the descriptors: their lengths must add up to the blob exactly.
    std::vector<QByteArray> descriptors;
    for (qsizetype at = 20; at < blob.size();) {
        const auto length = static_cast<std::uint8_t>(blob[at]);
        // A length under 2 cannot be a descriptor, and a length of 0 would never advance the walk.
        ASSERT_GE(length, 2) << "at " << at;
        ASSERT_LE(at + length, blob.size());
        descriptors.push_back(blob.mid(at, length));
        at += length;
    }
    ASSERT_EQ(descriptors.size(), perSpeed[0] + perSpeed[1]);
    for (std::size_t speed = 0; speed < 2; ++speed) {
        // The high-speed set starts right after the full-speed set. Each set is ordered interface,
        // HID, then endpoint, as the offsets 0, 1 and 2 assume.
        const std::size_t first = speed * perSpeed[0];
        const QByteArray& interface = descriptors[first];
        // Interface descriptor type 4, with bNumEndpoints at 4 and bInterfaceClass at 5.
        EXPECT_EQ(interface[1], 0x04);
        EXPECT_EQ(interface[4], 1) << "one endpoint";
        EXPECT_EQ(interface[5], 0x03) << "class HID";
        EXPECT_EQ(descriptors[first + 1], GadgetDescriptors::hidDescriptor());
        const QByteArray& endpoint = descriptors[first + 2];
        // Endpoint descriptor type 5, address at 2, attributes at 3, wMaxPacketSize at 4 and
        // bInterval at 6.
        EXPECT_EQ(endpoint[1], 0x05);
        EXPECT_EQ(static_cast<std::uint8_t>(endpoint[2]), 0x81) << "endpoint 1 in";
        EXPECT_EQ(endpoint[3], 0x03) << "interrupt";
        EXPECT_EQ(le16(endpoint, 4), GadgetDescriptors::kReportPacketSize);
        EXPECT_GT(endpoint[6], 0) << "a polling interval";
    }
}

TEST(GadgetDescriptors, StringsBlobIsEmptyAndWellFormed) {
    const QByteArray blob = GadgetDescriptors::functionStrings();
    // The 16 bytes are the magic, the length, a string count of 0 and a language count of 0.
    ASSERT_EQ(blob.size(), 16);
    EXPECT_EQ(le32(blob, 0), static_cast<std::uint32_t>(FUNCTIONFS_STRINGS_MAGIC));
    EXPECT_EQ(le32(blob, 4), 16u);
    EXPECT_EQ(le32(blob, 8), 0u);
    EXPECT_EQ(le32(blob, 12), 0u);
}

// What the driver host's parser makes of each shape, as the USB host sees it
// at full speed: a configuration descriptor whose body is the shape's
// full-speed descriptors.
struct ShapeCase {
    const char* name;
    GadgetDescriptors::Shape shape;
    // An empty refusal means parse must succeed; otherwise its error message must contain this
    // text.
    const char* refusal; // empty: taken
    std::uint16_t packetSize;
    std::uint16_t reportDescriptorLength;
};

class GadgetShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(GadgetShapes, HostParserReadsTheShapeAsExpected) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(GadgetDescriptors::shapeNamed(QString::fromLatin1(c.name)), c.shape);
    EXPECT_EQ(GadgetDescriptors::shapeName(c.shape), QLatin1String(c.name));
    EXPECT_EQ(GadgetDescriptors::reportDescriptor(c.shape).size(), c.reportDescriptorLength);

    const QByteArray blob = GadgetDescriptors::functionDescriptors(c.shape);
    const std::uint32_t fullSpeedCount = le32(blob, 12);
    qsizetype end = 20;
    // Adds up the first fullSpeedCount descriptor lengths from byte 20 to find where the
    // full-speed set ends.
    for (std::uint32_t i = 0; i < fullSpeedCount; ++i) {
        end += static_cast<std::uint8_t>(blob[end]);
    }
    QByteArray configuration;
    configuration.append(char(9)).append(char(0x02));
    // wTotalLength covers the 9-byte configuration header plus the full-speed body.
    const auto total = static_cast<std::uint16_t>(9 + end - 20);
    configuration.append(static_cast<char>(total & 0xFF)).append(static_cast<char>(total >> 8));
    configuration.append(QByteArray::fromHex("010100a032"));
    configuration.append(blob.mid(20, end - 20));

    const sc::Result<HidInterfaceLayout> layout =
        HidInterfaceLayout::parse(reinterpret_cast<const std::uint8_t*>(configuration.constData()),
                                  static_cast<std::size_t>(configuration.size()));
    if (*c.refusal != '\0') {
        ASSERT_FALSE(layout);
        EXPECT_NE(layout.message().find(c.refusal), std::string::npos) << layout.message();
        return;
    }
    ASSERT_TRUE(layout) << layout.message();
    EXPECT_EQ(layout.value().maxPacketSize, c.packetSize);
    EXPECT_EQ(layout.value().reportDescriptorLength, c.reportDescriptorLength);
    // The gadget's own packet size must agree with what the host parser read from the endpoint.
    EXPECT_EQ(GadgetDescriptors::reportPacketSize(c.shape), c.packetSize);
}

using Shape = GadgetDescriptors::Shape;
INSTANTIATE_TEST_SUITE_P(
    AllShapes, GadgetShapes,
    ::testing::Values(ShapeCase{"mouse", Shape::Mouse, "", 8, 52},
                      ShapeCase{"bulk-endpoint", Shape::BulkEndpoint,
                                "no HID interface with an interrupt-in endpoint", 0, 52},
                      ShapeCase{"no-report-descriptor", Shape::NoReportDescriptor,
                                "has no report descriptor", 0, 0},
                      ShapeCase{"long-report-descriptor", Shape::LongReportDescriptor, "", 8, 4096},
                      ShapeCase{"long-reports", Shape::LongReports, "", 64, 52}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
        std::string name = info.param.name;
        // gtest parameter names allow only letters, digits and underscores, so each hyphen becomes
        // an underscore.
        for (char& ch : name) {
            ch = ch == '-' ? '_' : ch;
        }
        return name;
    });

TEST(GadgetShapeNames, UnknownNameIsNoShape) {
    // Names are case-sensitive: "mouse" names a shape but "Mouse" does not, and an empty name
    // gives no shape.
    EXPECT_FALSE(GadgetDescriptors::shapeNamed(QStringLiteral("Mouse")));
    EXPECT_FALSE(GadgetDescriptors::shapeNamed(QString()));
}

} // namespace
