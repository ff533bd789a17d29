// SPDX-License-Identifier: MIT
// UhidEventsTest: the events the driver host writes to /dev/uhid (the
// mouse's identity and descriptor, one report per input event, how much of
// each event is written), its answers to the kernel's requests, and the
// device's own report layout with the high-resolution wheel.
#include "Platform/linux/UhidEvents.h"

#include <linux/input.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::vector<std::uint8_t> sDescriptor{0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xC0};

TEST(UhidEventsTest, CreateCarriesTheMouse) {
    UhidEvents::Identity identity;
    identity.name = "Orvix Sablecoil";
    identity.phys = "/sys/devices/pci0000:00/usb1/1-1";
    identity.idVendor = 0x2f1a;
    identity.idProduct = 0x5302;
    identity.bcdDevice = 0x0201;
    const auto event = UhidEvents::create(identity, sDescriptor.data(), sDescriptor.size());
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->type, UHID_CREATE2);
    const uhid_create2_req& c = event->u.create2;
    EXPECT_STREQ(reinterpret_cast<const char*>(c.name), "Orvix Sablecoil");
    EXPECT_STREQ(reinterpret_cast<const char*>(c.phys), "/sys/devices/pci0000:00/usb1/1-1");
    EXPECT_EQ(c.uniq[0], 0);
    EXPECT_EQ(c.bus, BUS_USB);
    EXPECT_EQ(c.vendor, 0x2f1au);
    EXPECT_EQ(c.product, 0x5302u);
    EXPECT_EQ(c.version, 0x0201u);
    ASSERT_EQ(c.rd_size, sDescriptor.size());
    EXPECT_EQ(std::memcmp(c.rd_data, sDescriptor.data(), sDescriptor.size()), 0);
    EXPECT_EQ(UhidEvents::sizeOf(*event),
              offsetof(uhid_event, u) + offsetof(uhid_create2_req, rd_data) + sDescriptor.size());
}

TEST(UhidEventsTest, LongNameIsCutAndTerminated) {
    const std::string longName(300, 'x');
    UhidEvents::Identity identity;
    identity.name = longName;
    const auto event = UhidEvents::create(identity, sDescriptor.data(), sDescriptor.size());
    ASSERT_TRUE(event.has_value());
    const auto& name = event->u.create2.name;
    EXPECT_EQ(name[sizeof name - 1], 0);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(name)), sizeof name - 1);
}

TEST(UhidEventsTest, DescriptorMustFit) {
    const std::vector<std::uint8_t> tooLong(HID_MAX_DESCRIPTOR_SIZE + 1, 0x01);
    EXPECT_FALSE(UhidEvents::create({}, tooLong.data(), tooLong.size()).has_value());
    EXPECT_FALSE(UhidEvents::create({}, sDescriptor.data(), 0).has_value());
    EXPECT_FALSE(UhidEvents::create({}, nullptr, 4).has_value());
    const std::vector<std::uint8_t> largest(HID_MAX_DESCRIPTOR_SIZE, 0x01);
    EXPECT_TRUE(UhidEvents::create({}, largest.data(), largest.size()).has_value());
}

TEST(UhidEventsTest, InputCarriesTheReportAndNoMore) {
    const std::uint8_t report[8] = {0x01, 0xFE, 0x02, 0x01, 0xFE, 0xFF, 0x02, 0x00};
    const auto event = UhidEvents::input(report, sizeof report);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->type, UHID_INPUT2);
    ASSERT_EQ(event->u.input2.size, sizeof report);
    EXPECT_EQ(std::memcmp(event->u.input2.data, report, sizeof report), 0);
    EXPECT_EQ(UhidEvents::sizeOf(*event),
              offsetof(uhid_event, u) + offsetof(uhid_input2_req, data) + sizeof report);

    const std::vector<std::uint8_t> tooLong(UHID_DATA_MAX + 1, 0);
    EXPECT_FALSE(UhidEvents::input(tooLong.data(), tooLong.size()).has_value());
}

TEST(UhidEventsTest, GetReportIsAnsweredWithAnErrorForItsId) {
    uhid_event request{};
    request.type = UHID_GET_REPORT;
    request.u.get_report.id = 0x1234;
    request.u.get_report.rnum = 5;
    request.u.get_report.rtype = UHID_FEATURE_REPORT;
    bool highResolution = false;
    const auto reply = UhidEvents::answer(request, highResolution);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->type, UHID_GET_REPORT_REPLY);
    EXPECT_EQ(reply->u.get_report_reply.id, 0x1234u);
    EXPECT_EQ(reply->u.get_report_reply.err, EIO);
    EXPECT_EQ(reply->u.get_report_reply.size, 0);
}

TEST(UhidEventsTest, SetReportIsAnsweredWithAnErrorForItsId) {
    uhid_event request{};
    request.type = UHID_SET_REPORT;
    request.u.set_report.id = 77;
    request.u.set_report.size = 4;
    bool highResolution = false;
    const auto reply = UhidEvents::answer(request, highResolution);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->type, UHID_SET_REPORT_REPLY);
    EXPECT_EQ(reply->u.set_report_reply.id, 77u);
    EXPECT_EQ(reply->u.set_report_reply.err, EIO);
    EXPECT_FALSE(highResolution);
}

// The kernel sets the wheel's resolution multiplier (feature report 0, one
// byte) when it connects the device: accepted, and it switches the wheel
// field between whole detents (0) and 1/120 of a detent (1). A GET_REPORT
// of it tells the value in force.
TEST(UhidEventsTest, MultiplierIsAcceptedAndSwitchesTheResolution) {
    bool highResolution = false;
    for (const std::uint8_t value : {std::uint8_t{1}, std::uint8_t{0}, std::uint8_t{0xFD}}) {
        uhid_event request{};
        request.type = UHID_SET_REPORT;
        request.u.set_report.id = 9;
        request.u.set_report.rnum = 0;
        request.u.set_report.rtype = UHID_FEATURE_REPORT;
        request.u.set_report.size = 1;
        request.u.set_report.data[0] = value;
        const auto reply = UhidEvents::answer(request, highResolution);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->u.set_report_reply.id, 9u);
        EXPECT_EQ(reply->u.set_report_reply.err, 0);
        EXPECT_EQ(highResolution, (value & 0x03) == 1) << int{value};

        uhid_event get{};
        get.type = UHID_GET_REPORT;
        get.u.get_report.id = 10;
        get.u.get_report.rtype = UHID_FEATURE_REPORT;
        const auto got = UhidEvents::answer(get, highResolution);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->u.get_report_reply.err, 0);
        ASSERT_EQ(got->u.get_report_reply.size, 1);
        EXPECT_EQ(got->u.get_report_reply.data[0], highResolution ? 1 : 0);
    }
    // An output report, or a feature report of another length, is not the multiplier.
    uhid_event output{};
    output.type = UHID_SET_REPORT;
    output.u.set_report.rtype = UHID_OUTPUT_REPORT;
    output.u.set_report.size = 1;
    output.u.set_report.data[0] = 1;
    highResolution = false;
    EXPECT_EQ(UhidEvents::answer(output, highResolution)->u.set_report_reply.err, EIO);
    EXPECT_FALSE(highResolution);
}

// The delivered report in the device's layout: the eight bytes, and the
// wheel field in high resolution, or in whole detents while the kernel has
// not set the multiplier.
struct MouseInputCase {
    const char* name;
    std::vector<std::uint8_t> delivered;
    bool highResolution;
    std::vector<std::uint8_t> sent;
};

void PrintTo(const MouseInputCase& c, std::ostream* os) {
    *os << c.name;
}

class UhidMouseInputTest : public testing::TestWithParam<MouseInputCase> {};

TEST_P(UhidMouseInputTest, LaysOutTheWheel) {
    const MouseInputCase& c = GetParam();
    const uhid_event event =
        UhidEvents::mouseInput(c.delivered.data(), c.delivered.size(), c.highResolution);
    EXPECT_EQ(event.type, UHID_INPUT2);
    ASSERT_EQ(event.u.input2.size, UhidEvents::kMouseReportLength);
    EXPECT_EQ(
        std::vector<std::uint8_t>(event.u.input2.data, event.u.input2.data + event.u.input2.size),
        c.sent);
}

INSTANTIATE_TEST_SUITE_P(Events, UhidMouseInputTest,
                         testing::Values(MouseInputCase{"NoScroll",
                                                        {0x01, 0x05, 0xFD, 0, 5, 0, 3, 0},
                                                        true,
                                                        {0x01, 0x05, 0xFD, 0, 5, 0, 3, 0, 0, 0}},
                                         MouseInputCase{"HighResolution",
                                                        {0, 0, 0, 0, 0, 0, 0, 0, 0x3C, 0},
                                                        true,
                                                        {0, 0, 0, 0, 0, 0, 0, 0, 0x3C, 0}},
                                         MouseInputCase{"HighResolutionDown",
                                                        {0, 0, 0, 0xFF, 0, 0, 0, 0, 0x88, 0xFF},
                                                        true,
                                                        {0, 0, 0, 0xFF, 0, 0, 0, 0, 0x88, 0xFF}},
                                         MouseInputCase{"WholeDetentsWithoutMultiplier",
                                                        {0, 0, 0, 0xFF, 0, 0, 0, 0, 0x88, 0xFF},
                                                        false,
                                                        {0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF}},
                                         MouseInputCase{"FractionWithoutMultiplierIsNoScroll",
                                                        {0, 0, 0, 0, 0, 0, 0, 0, 0x3C, 0},
                                                        false,
                                                        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                         MouseInputCase{"ShortReportPadded",
                                                        {0x02, 0x01},
                                                        true,
                                                        {0x02, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}}),
                         [](const testing::TestParamInfo<MouseInputCase>& info) {
                             return std::string(info.param.name);
                         });

// The descriptor declares one input report of kMouseReportLength bytes: the
// sizes of its input items add up to it (the kernel reads the fields at
// these offsets), and the resolution multiplier and the wheel share a
// logical collection.
TEST(UhidEventsTest, MouseDescriptorMatchesTheLayout) {
    const std::uint8_t* d = UhidEvents::mouseDescriptor();
    const std::size_t n = UhidEvents::mouseDescriptorLength();
    std::size_t bits = 0;
    std::size_t size = 0;
    std::size_t count = 0;
    int logicalDepth = 0;
    int depth = 0;
    bool multiplierInLogical = false;
    bool wheelInLogical = false;
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t prefix = d[i];
        const std::size_t dataBytes = (prefix & 0x03) == 3 ? 4 : (prefix & 0x03);
        ASSERT_LE(i + 1 + dataBytes, n);
        std::uint32_t value = 0;
        for (std::size_t b = 0; b < dataBytes; ++b) {
            value |= static_cast<std::uint32_t>(d[i + 1 + b]) << (8 * b);
        }
        switch (prefix & 0xFC) {
        case 0x74:
            size = value;
            break;
        case 0x94:
            count = value;
            break;
        case 0x80:
            bits += size * count;
            break; // Input
        case 0xA0:
            ++depth;
            if (value == 0x02) {
                logicalDepth = depth;
            }
            break;
        case 0xC0:
            --depth;
            break;
        case 0x08:
            multiplierInLogical = multiplierInLogical || (value == 0x48 && depth == logicalDepth);
            wheelInLogical = wheelInLogical || (value == 0x38 && depth == logicalDepth);
            break;
        default:
            break;
        }
        i += 1 + dataBytes;
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(bits, UhidEvents::kMouseReportLength * 8);
    EXPECT_TRUE(multiplierInLogical);
    EXPECT_TRUE(wheelInLogical);
}

class UhidEventsNoAnswerTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(UhidEventsNoAnswerTest, NeedsNoAnswer) {
    uhid_event event{};
    event.type = GetParam();
    bool highResolution = true;
    EXPECT_FALSE(UhidEvents::answer(event, highResolution).has_value());
    EXPECT_TRUE(highResolution);
}

INSTANTIATE_TEST_SUITE_P(Events, UhidEventsNoAnswerTest,
                         testing::Values(UHID_START, UHID_STOP, UHID_OPEN, UHID_CLOSE,
                                         UHID_OUTPUT));

} // namespace
