// SPDX-License-Identifier: MIT
// SimChannelTest: the report channel's datagrams.
#include "Platform/virtual/SimChannel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// The expected 13 bytes are one kind byte, a four-byte sequence and the eight report bytes, the
// same layout the malformed cases below cut short; decode hands the report back as bytes and
// length.
TEST(SimChannel, InputReportRoundTrip) {
    const std::array<std::uint8_t, 8> report = {0x08, 0, 0, 0xff, 0x06, 0, 0x04, 0};
    std::uint8_t buffer[SimChannel::kMaxDatagram];
    const std::size_t size = SimChannel::encodeInputReport(0x01020304, report.data(), report.size(),
                                                           buffer, sizeof buffer);
    ASSERT_EQ(size, 13u);
    SimChannel::Datagram datagram;
    ASSERT_TRUE(SimChannel::decode(buffer, size, datagram));
    EXPECT_EQ(datagram.kind, SimChannel::kInputReport);
    EXPECT_EQ(datagram.seq, 0x01020304u);
    EXPECT_EQ(std::vector<std::uint8_t>(datagram.bytes, datagram.bytes + datagram.length),
              std::vector<std::uint8_t>(report.begin(), report.end()));
}

// -5000000000 lies outside a 32-bit int, so equality here shows the value crosses the channel as a
// signed 64-bit number with its sign intact.
TEST(SimChannel, ParameterRoundTripKeepsNegativeValues) {
    std::uint8_t buffer[SimChannel::kMaxDatagram];
    const std::size_t size =
        SimChannel::encodeParameter("HIDClickTime", -5000000000, buffer, sizeof buffer);
    SimChannel::Datagram datagram;
    ASSERT_TRUE(SimChannel::decode(buffer, size, datagram));
    EXPECT_EQ(datagram.kind, SimChannel::kParameter);
    EXPECT_EQ(datagram.key, "HIDClickTime");
    EXPECT_EQ(datagram.value, -5000000000);
}

// One buffer and one Datagram serve both encodings, so the second decode must overwrite every
// field the test then reads; Handled carries only a sequence number.
TEST(SimChannel, DeliveredAndHandledRoundTrip) {
    const std::uint8_t report[3] = {1, 2, 3};
    std::uint8_t buffer[SimChannel::kMaxDatagram];
    SimChannel::Datagram datagram;
    std::size_t size = SimChannel::encodeDelivered(report, 3, buffer, sizeof buffer);
    ASSERT_TRUE(SimChannel::decode(buffer, size, datagram));
    EXPECT_EQ(datagram.kind, SimChannel::kDelivered);
    EXPECT_EQ(datagram.length, 3u);
    size = SimChannel::encodeHandled(77, buffer, sizeof buffer);
    ASSERT_TRUE(SimChannel::decode(buffer, size, datagram));
    EXPECT_EQ(datagram.kind, SimChannel::kHandled);
    EXPECT_EQ(datagram.seq, 77u);
}

// Each encoder signals refusal by returning 0 rather than a short length: a report one byte over
// kMaxReport, an empty report, an eight-byte report into an eight-byte buffer that the header
// bytes overflow, an empty key, and a Handled datagram into four bytes.
TEST(SimChannel, EncodingRefusesWhatDoesNotFit) {
    std::uint8_t report[SimChannel::kMaxReport + 1] = {};
    std::uint8_t small[8];
    std::uint8_t buffer[SimChannel::kMaxDatagram];
    EXPECT_EQ(SimChannel::encodeInputReport(1, report, sizeof report, buffer, sizeof buffer), 0u);
    EXPECT_EQ(SimChannel::encodeInputReport(1, report, 0, buffer, sizeof buffer), 0u);
    EXPECT_EQ(SimChannel::encodeInputReport(1, report, 8, small, sizeof small), 0u);
    EXPECT_EQ(SimChannel::encodeParameter("", 1, buffer, sizeof buffer), 0u);
    EXPECT_EQ(SimChannel::encodeHandled(1, small, 4), 0u);
}

struct MalformedCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

class SimChannelMalformed : public ::testing::TestWithParam<MalformedCase> {};

// An empty case passes a null pointer with size 0, so decode must refuse that pair without
// reading.
TEST_P(SimChannelMalformed, IsRefused) {
    SimChannel::Datagram datagram;
    const auto& bytes = GetParam().bytes;
    EXPECT_FALSE(
        SimChannel::decode(bytes.empty() ? nullptr : bytes.data(), bytes.size(), datagram));
}

// The two Handled cases, six bytes and two, show decode refusing a Handled datagram with bytes
// past its sequence as well as one cut short; the lambda names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimChannelMalformed,
    ::testing::Values(MalformedCase{"Empty", {}}, MalformedCase{"UnknownKind", {0x7f, 1, 2}},
                      MalformedCase{"ReportWithoutBytes", {0x01, 1, 0, 0, 0}},
                      MalformedCase{"ShortSequence", {0x01, 1, 0}},
                      MalformedCase{"ParameterWithoutKey", {0x02, 0, 0, 0, 0, 0, 0, 0, 0}},
                      MalformedCase{"HandledTooLong", {0x82, 1, 0, 0, 0, 0}},
                      MalformedCase{"HandledTooShort", {0x82, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
