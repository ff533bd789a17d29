// SPDX-License-Identifier: MIT
// HidInterfaceLayoutTest: finding the HID interface and its interrupt-in
// endpoint in raw configuration descriptors as devices send them, and
// refusing malformed ones without reading past their end.
#include "Platform/linux/HidInterfaceLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes interfaceDescriptor(std::uint8_t number, std::uint8_t alternate, std::uint8_t cls,
                          std::uint8_t endpoints) {
    return {9, 0x04, number, alternate, endpoints, cls, 0x01, 0x02, 0};
}

Bytes hidDescriptor(std::uint16_t reportLength) {
    return {9,
            0x21,
            0x11,
            0x01,
            0,
            1,
            0x22,
            static_cast<std::uint8_t>(reportLength & 0xFF),
            static_cast<std::uint8_t>(reportLength >> 8)};
}

Bytes endpointDescriptor(std::uint8_t address, std::uint8_t attributes, std::uint16_t packet) {
    return {7,
            0x05,
            address,
            attributes,
            static_cast<std::uint8_t>(packet & 0xFF),
            static_cast<std::uint8_t>(packet >> 8),
            1};
}

// A configuration descriptor with the parts after its head; the total length is filled in.
Bytes configuration(std::initializer_list<Bytes> parts) {
    Bytes all{9, 0x02, 0, 0, 1, 1, 0, 0xA0, 50};
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    all[2] = static_cast<std::uint8_t>(all.size() & 0xFF);
    all[3] = static_cast<std::uint8_t>(all.size() >> 8);
    return all;
}

TEST(HidInterfaceLayoutTest, FindsTheMouseInterface) {
    const Bytes mouse = configuration(
        {interfaceDescriptor(0, 0, 3, 1), hidDescriptor(52), endpointDescriptor(0x81, 0x03, 8)});
    const auto layout = HidInterfaceLayout::parse(mouse.data(), mouse.size());
    ASSERT_TRUE(layout.ok()) << layout.message();
    EXPECT_EQ(layout->interfaceNumber, 0);
    EXPECT_EQ(layout->alternateSetting, 0);
    EXPECT_EQ(layout->reportDescriptorLength, 52);
    EXPECT_EQ(layout->interruptInEndpoint, 0x81);
    EXPECT_EQ(layout->maxPacketSize, 8);
}

TEST(HidInterfaceLayoutTest, SkipsOtherInterfacesAndEndpoints) {
    // A vendor interface with its own interrupt-in endpoint first; then the HID
    // interface with a bulk and an interrupt-out endpoint before its interrupt-in.
    const Bytes device = configuration(
        {interfaceDescriptor(0, 0, 0xFF, 1), endpointDescriptor(0x83, 0x03, 64),
         interfaceDescriptor(1, 0, 3, 3), hidDescriptor(0x0123), endpointDescriptor(0x84, 0x02, 64),
         endpointDescriptor(0x02, 0x03, 16), endpointDescriptor(0x85, 0x03, 0x1010)});
    const auto layout = HidInterfaceLayout::parse(device.data(), device.size());
    ASSERT_TRUE(layout.ok()) << layout.message();
    EXPECT_EQ(layout->interfaceNumber, 1);
    EXPECT_EQ(layout->reportDescriptorLength, 0x0123);
    EXPECT_EQ(layout->interruptInEndpoint, 0x85);
    EXPECT_EQ(layout->maxPacketSize, 0x10) << "the transactions-per-frame bits are not the size";
}

struct BadCase {
    const char* name;
    Bytes bytes;
    std::size_t cut; // bytes left off the end of what is passed
};

class HidInterfaceLayoutBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(HidInterfaceLayoutBadTest, IsRefused) {
    const BadCase& c = GetParam();
    ASSERT_LE(c.cut, c.bytes.size());
    // A copy of exactly the bytes passed, so that a read past them is seen by the sanitizers.
    const Bytes passed(c.bytes.begin(), c.bytes.end() - static_cast<std::ptrdiff_t>(c.cut));
    const auto layout = HidInterfaceLayout::parse(passed.data(), passed.size());
    EXPECT_FALSE(layout.ok());
    if (!layout.ok()) {
        EXPECT_FALSE(layout.message().empty());
    }
}

Bytes withZeroLengthDescriptor() {
    Bytes bytes = configuration(
        {interfaceDescriptor(0, 0, 3, 1), hidDescriptor(52), endpointDescriptor(0x81, 0x03, 8)});
    bytes[9 + 9] = 0; // the HID descriptor's length
    return bytes;
}

// The head says it is 4 bytes long, and its last five bytes are shaped as a
// (class-specific) descriptor the walk would skip, landing on a good interface.
Bytes withShortConfigurationHead() {
    Bytes bytes = configuration(
        {interfaceDescriptor(0, 0, 3, 1), hidDescriptor(52), endpointDescriptor(0x81, 0x03, 8)});
    bytes[0] = 4;
    bytes[4] = 5;
    bytes[5] = 0x24;
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HidInterfaceLayoutBadTest,
    testing::Values(
        BadCase{"Empty", {}, 0}, BadCase{"NotAConfiguration", {9, 0x01, 0x10, 0, 0, 0, 0, 8, 0}, 0},
        BadCase{"TotalPastTheEnd",
                configuration({interfaceDescriptor(0, 0, 3, 1), hidDescriptor(52),
                               endpointDescriptor(0x81, 0x03, 8)}),
                1},
        BadCase{"ZeroLengthDescriptor", withZeroLengthDescriptor(), 0},
        BadCase{"ShortConfigurationHead", withShortConfigurationHead(), 0},
        BadCase{
            "NoHidInterface",
            configuration({interfaceDescriptor(0, 0, 0xFF, 1), endpointDescriptor(0x81, 0x03, 8)}),
            0},
        BadCase{"HidWithoutInterruptIn",
                configuration({interfaceDescriptor(0, 0, 3, 1), hidDescriptor(52),
                               endpointDescriptor(0x01, 0x03, 8)}),
                0},
        BadCase{"HidWithoutReportDescriptor",
                configuration({interfaceDescriptor(0, 0, 3, 1), endpointDescriptor(0x81, 0x03, 8)}),
                0}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

} // namespace
