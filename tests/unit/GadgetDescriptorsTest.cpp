// SPDX-License-Identifier: MIT
// GadgetDescriptorsTest: the gadget mouse's descriptors are well formed and
// describe the mouse's 8-byte report on one interrupt-in endpoint.
#include "GadgetDescriptors.h"

#include <gtest/gtest.h>
#include <linux/usb/functionfs.h>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t le32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

std::uint16_t le16(const QByteArray& bytes, qsizetype at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// Bits of input data a report descriptor declares: the sum of Report Size x
// Report Count over its Input items (short items only, as the mouse's are).
int inputBits(const QByteArray& descriptor) {
    int size = 0;
    int count = 0;
    int bits = 0;
    for (qsizetype at = 0; at < descriptor.size();) {
        const auto prefix = static_cast<std::uint8_t>(descriptor[at]);
        const int length = (prefix & 0x03) == 3 ? 4 : prefix & 0x03;
        int data = 0;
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
    EXPECT_EQ(inputBits(descriptor), 8 * GadgetDescriptors::kReportPacketSize);
    // Collections are closed.
    EXPECT_EQ(descriptor.count('\xA1'), descriptor.count('\xC0'));
}

TEST(GadgetDescriptors, HidDescriptorPointsAtTheReportDescriptor) {
    const QByteArray hid = GadgetDescriptors::hidDescriptor();
    ASSERT_EQ(hid.size(), 9);
    EXPECT_EQ(hid[0], 9);
    EXPECT_EQ(static_cast<std::uint8_t>(hid[1]), GadgetDescriptors::kHidDescriptorType);
    EXPECT_EQ(static_cast<std::uint8_t>(hid[6]), GadgetDescriptors::kReportDescriptorType);
    EXPECT_EQ(le16(hid, 7), GadgetDescriptors::reportDescriptor().size());
}

TEST(GadgetDescriptors, FunctionDescriptorsAreOneHidInterfaceWithOneInterruptInPerSpeed) {
    const QByteArray blob = GadgetDescriptors::functionDescriptors();
    ASSERT_GE(blob.size(), 20);
    EXPECT_EQ(le32(blob, 0), static_cast<std::uint32_t>(FUNCTIONFS_DESCRIPTORS_MAGIC_V2));
    EXPECT_EQ(le32(blob, 4), static_cast<std::uint32_t>(blob.size()));
    EXPECT_EQ(le32(blob, 8),
              static_cast<std::uint32_t>(FUNCTIONFS_HAS_FS_DESC | FUNCTIONFS_HAS_HS_DESC));
    const std::uint32_t perSpeed[2] = {le32(blob, 12), le32(blob, 16)};

    // Walk the descriptors: their lengths must add up to the blob exactly.
    std::vector<QByteArray> descriptors;
    for (qsizetype at = 20; at < blob.size();) {
        const auto length = static_cast<std::uint8_t>(blob[at]);
        ASSERT_GE(length, 2) << "at " << at;
        ASSERT_LE(at + length, blob.size());
        descriptors.push_back(blob.mid(at, length));
        at += length;
    }
    ASSERT_EQ(descriptors.size(), perSpeed[0] + perSpeed[1]);
    for (std::size_t speed = 0; speed < 2; ++speed) {
        const std::size_t first = speed * perSpeed[0];
        const QByteArray& interface = descriptors[first];
        EXPECT_EQ(interface[1], 0x04);
        EXPECT_EQ(interface[4], 1) << "one endpoint";
        EXPECT_EQ(interface[5], 0x03) << "class HID";
        EXPECT_EQ(descriptors[first + 1], GadgetDescriptors::hidDescriptor());
        const QByteArray& endpoint = descriptors[first + 2];
        EXPECT_EQ(endpoint[1], 0x05);
        EXPECT_EQ(static_cast<std::uint8_t>(endpoint[2]), 0x81) << "endpoint 1 in";
        EXPECT_EQ(endpoint[3], 0x03) << "interrupt";
        EXPECT_EQ(le16(endpoint, 4), GadgetDescriptors::kReportPacketSize);
        EXPECT_GT(endpoint[6], 0) << "a polling interval";
    }
}

TEST(GadgetDescriptors, StringsBlobIsEmptyAndWellFormed) {
    const QByteArray blob = GadgetDescriptors::functionStrings();
    ASSERT_EQ(blob.size(), 16);
    EXPECT_EQ(le32(blob, 0), static_cast<std::uint32_t>(FUNCTIONFS_STRINGS_MAGIC));
    EXPECT_EQ(le32(blob, 4), 16u);
    EXPECT_EQ(le32(blob, 8), 0u);
    EXPECT_EQ(le32(blob, 12), 0u);
}

} // namespace
