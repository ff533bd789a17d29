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

// A seven-byte descriptor, long enough to check that create copies it whole and that rd_size and
// the written size follow its length.
const std::vector<std::uint8_t> sDescriptor{0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xC0};

// sizeOf counts the event's header, the create2 fields up to rd_data and the descriptor itself, so
// the write to /dev/uhid carries no unused tail of rd_data; uniq is left empty and the bus is USB.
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

// name is a fixed array (128 bytes in the kernel's uhid header), so 300 characters are cut to 127
// and the last byte stays zero.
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

// A descriptor of exactly HID_MAX_DESCRIPTOR_SIZE bytes fits; one byte more, a zero length or a
// null pointer gives an empty optional instead of an event.
TEST(UhidEventsTest, DescriptorMustFit) {
    const std::vector<std::uint8_t> tooLong(HID_MAX_DESCRIPTOR_SIZE + 1, 0x01);
    EXPECT_FALSE(UhidEvents::create({}, tooLong.data(), tooLong.size()).has_value());
    EXPECT_FALSE(UhidEvents::create({}, sDescriptor.data(), 0).has_value());
    EXPECT_FALSE(UhidEvents::create({}, nullptr, 4).has_value());
    const std::vector<std::uint8_t> largest(HID_MAX_DESCRIPTOR_SIZE, 0x01);
    EXPECT_TRUE(UhidEvents::create({}, largest.data(), largest.size()).has_value());
}

// As with create, sizeOf stops right after the report bytes; a report of UHID_DATA_MAX plus one
// bytes cannot fit input2's data array and is refused.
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

// A GET_REPORT other than the multiplier's, here feature report 5, gets EIO and no data, and the
// reply repeats the request's id so the kernel can pair it with its request.
TEST(UhidEventsTest, GetReportIsAnsweredWithAnErrorForItsId) {
    uhid_event request{};
    request.type = UHID_GET_REPORT;
    request.u.get_report.id = 0x1234;
    request.u.get_report.rnum = 5;
    request.u.get_report.rtype = UHID_FEATURE_REPORT;
    const auto reply = UhidEvents::answer(request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->type, UHID_GET_REPORT_REPLY);
    EXPECT_EQ(reply->u.get_report_reply.id, 0x1234u);
    EXPECT_EQ(reply->u.get_report_reply.err, EIO);
    EXPECT_EQ(reply->u.get_report_reply.size, 0);
}

// The zeroed request is feature report 0, the multiplier's number, but with four bytes instead of
// one, so it is refused with EIO under the request's id.
TEST(UhidEventsTest, SetReportIsAnsweredWithAnErrorForItsId) {
    uhid_event request{};
    request.type = UHID_SET_REPORT;
    request.u.set_report.id = 77;
    request.u.set_report.size = 4;
    const auto reply = UhidEvents::answer(request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->type, UHID_SET_REPORT_REPLY);
    EXPECT_EQ(reply->u.set_report_reply.id, 77u);
    EXPECT_EQ(reply->u.set_report_reply.err, EIO);
}

// The kernel sets the wheel's resolution multiplier (feature report 0, one
// byte) when it connects the device: accepted, whatever the value (the
// multiplier is 120 at any). A GET_REPORT of it answers its one value.
TEST(UhidEventsTest, MultiplierIsAccepted) {
    // Looping over 1 and 0 shows the reply does not depend on the byte written; err 0 and the
    // echoed id are all the kernel gets back.
    for (const std::uint8_t value : {std::uint8_t{1}, std::uint8_t{0}}) {
        uhid_event request{};
        request.type = UHID_SET_REPORT;
        request.u.set_report.id = 9;
        request.u.set_report.rnum = 0;
        request.u.set_report.rtype = UHID_FEATURE_REPORT;
        request.u.set_report.size = 1;
        request.u.set_report.data[0] = value;
        const auto reply = UhidEvents::answer(request);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->u.set_report_reply.id, 9u);
        EXPECT_EQ(reply->u.set_report_reply.err, 0);
    }
    // rnum is left at zero by the value-initialisation, so this asks for feature report 0.
    uhid_event get{};
    get.type = UHID_GET_REPORT;
    get.u.get_report.id = 10;
    get.u.get_report.rtype = UHID_FEATURE_REPORT;
    const auto got = UhidEvents::answer(get);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->u.get_report_reply.id, 10u);
    EXPECT_EQ(got->u.get_report_reply.err, 0);
    ASSERT_EQ(got->u.get_report_reply.size, 1);
    EXPECT_EQ(got->u.get_report_reply.data[0], UhidEvents::kHighResolution);
    // An output report is not the multiplier.
    uhid_event output{};
    // rnum is zero and the size one byte, as for the multiplier, so only the output type makes
    // this refused.
    output.type = UHID_SET_REPORT;
    output.u.set_report.rtype = UHID_OUTPUT_REPORT;
    output.u.set_report.size = 1;
    EXPECT_EQ(UhidEvents::answer(output)->u.set_report_reply.err, EIO);
}

// The delivered report in the device's layout: the eight bytes, and the
// wheel field in high resolution (0 for a report without one).
struct MouseInputCase {
    // delivered is the report passed to mouseInput, sent the bytes expected in input2.
    const char* name;
    std::vector<std::uint8_t> delivered;
    std::vector<std::uint8_t> sent;
};

// Lets gtest print a failing case by its name instead of dumping the two vectors.
void PrintTo(const MouseInputCase& c, std::ostream* os) {
    *os << c.name;
}

class UhidMouseInputTest : public testing::TestWithParam<MouseInputCase> {};

// mouseInput returns the event itself rather than an optional; every case here expects
// kMouseReportLength bytes, which the cases make ten.
TEST_P(UhidMouseInputTest, LaysOutTheWheel) {
    const MouseInputCase& c = GetParam();
    const uhid_event event = UhidEvents::mouseInput(c.delivered.data(), c.delivered.size());
    EXPECT_EQ(event.type, UHID_INPUT2);
    ASSERT_EQ(event.u.input2.size, UhidEvents::kMouseReportLength);
    EXPECT_EQ(
        std::vector<std::uint8_t>(event.u.input2.data, event.u.input2.data + event.u.input2.size),
        c.sent);
}

// An eight-byte report gains two zero wheel bytes; ten-byte reports already carry the wheel in
// bytes 8 and 9 and pass through unchanged; a two-byte report is zero-filled to full length.
INSTANTIATE_TEST_SUITE_P(Events, UhidMouseInputTest,
                         testing::Values(MouseInputCase{"NoScroll",
                                                        {0x01, 0x05, 0xFD, 0, 5, 0, 3, 0},
                                                        {0x01, 0x05, 0xFD, 0, 5, 0, 3, 0, 0, 0}},
                                         MouseInputCase{"HighResolution",
                                                        {0, 0, 0, 0, 0, 0, 0, 0, 0x3C, 0},
                                                        {0, 0, 0, 0, 0, 0, 0, 0, 0x3C, 0}},
                                         MouseInputCase{"HighResolutionDown",
                                                        {0, 0, 0, 0xFF, 0, 0, 0, 0, 0x88, 0xFF},
                                                        {0, 0, 0, 0xFF, 0, 0, 0, 0, 0x88, 0xFF}},
                                         MouseInputCase{"ShortReportPadded",
                                                        {0x02, 0x01},
                                                        {0x02, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}}),
                         [](const testing::TestParamInfo<MouseInputCase>& info) {
                             return std::string(info.param.name);
                         });

// The descriptor declares one input report of kMouseReportLength bytes: the
// sizes of its input items add up to it (the kernel reads the fields at
// these offsets), and the resolution multiplier and the wheel share a
// logical collection.
TEST(UhidEventsTest, MouseDescriptorMatchesTheLayout) {
    // The loop walks the descriptor's short items: the low two bits of each prefix give 0, 1, 2 or
    // (for 3) 4 data bytes, read little-endian into value, and the prefix with those bits masked
    // off selects the item.
    const std::uint8_t* d = UhidEvents::mouseDescriptor();
    const std::size_t n = UhidEvents::mouseDescriptorLength();
    std::size_t bits = 0;
    std::size_t size = 0;
    std::size_t count = 0;
    int logicalDepth = 0;
    int depth = 0;
    bool multiplierInLogical = false;
    std::uint32_t physicalMin = 0;
    std::uint32_t physicalMax = 0;
    std::uint32_t multiplierRange = 0;
    std::uint32_t lastUsage = 0;
    bool wheelInLogical = false;
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t prefix = d[i];
        const std::size_t dataBytes = (prefix & 0x03) == 3 ? 4 : (prefix & 0x03);
        // Stops the test if an item's data would run past the descriptor's end, before any of it
        // is read.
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
            // Only Input items add to the report length, each by the Report Size and Report Count
            // in force, so 8-bit fields counted twice add 16 bits; Feature items add nothing.
            bits += size * count;
            break; // Input
        case 0xA0:
            ++depth;
            // Collection data 0x02 is a logical collection; its depth is kept so usages found at
            // that depth can be tied to it.
            if (value == 0x02) {
                logicalDepth = depth;
            }
            break;
        case 0xC0:
            --depth;
            break;
        case 0x34:
            physicalMin = value;
            break;
        case 0x44:
            physicalMax = value;
            break;
        case 0xB0: // Feature: the multiplier's, with the ranges in force
            if (lastUsage == 0x48) {
                // Physical Minimum and Maximum are global items that persist until changed, so the
                // last values seen are the ones in force here; both are packed into one number for
                // the check below.
                multiplierRange = physicalMin << 8 | physicalMax;
            }
            // Cleared after each Feature item so a later Feature is credited only with a usage
            // declared after this one.
            lastUsage = 0;
            break;
        case 0x08:
            lastUsage = value;
            // 0x48 is the Resolution Multiplier usage and 0x38 the Wheel; each flag stays true
            // once set.
            multiplierInLogical = multiplierInLogical || (value == 0x48 && depth == logicalDepth);
            wheelInLogical = wheelInLogical || (value == 0x38 && depth == logicalDepth);
            break;
        default:
            break;
        }
        i += 1 + dataBytes;
    }
    // Zero means every collection opened was closed.
    EXPECT_EQ(depth, 0);
    // The ten-byte report needs 80 bits of Input items.
    EXPECT_EQ(bits, UhidEvents::kMouseReportLength * 8);
    EXPECT_TRUE(multiplierInLogical);
    // 120 counts a detent at any value of the multiplier.
    EXPECT_EQ(multiplierRange, 120u << 8 | 120u);
    EXPECT_TRUE(wheelInLogical);
}

// Parameterised over event types that the driver host leaves unanswered.
class UhidEventsNoAnswerTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(UhidEventsNoAnswerTest, NeedsNoAnswer) {
    uhid_event event{};
    event.type = GetParam();
    // An empty optional means nothing is written back for that type.
    EXPECT_FALSE(UhidEvents::answer(event).has_value());
}

INSTANTIATE_TEST_SUITE_P(Events, UhidEventsNoAnswerTest,
                         testing::Values(UHID_START, UHID_STOP, UHID_OPEN, UHID_CLOSE,
                                         UHID_OUTPUT));

} // namespace
