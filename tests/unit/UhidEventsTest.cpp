// SPDX-License-Identifier: MIT
// UhidEventsTest: the events the driver host writes to /dev/uhid (the
// mouse's identity and descriptor, one report per input event, how much of
// each event is written) and its answers to the kernel's requests.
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
    const auto reply = UhidEvents::answer(request);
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
    const auto reply = UhidEvents::answer(request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->type, UHID_SET_REPORT_REPLY);
    EXPECT_EQ(reply->u.set_report_reply.id, 77u);
    EXPECT_EQ(reply->u.set_report_reply.err, EIO);
}

class UhidEventsNoAnswerTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(UhidEventsNoAnswerTest, NeedsNoAnswer) {
    uhid_event event{};
    event.type = GetParam();
    EXPECT_FALSE(UhidEvents::answer(event).has_value());
}

INSTANTIATE_TEST_SUITE_P(Events, UhidEventsNoAnswerTest,
                         testing::Values(UHID_START, UHID_STOP, UHID_OPEN, UHID_CLOSE,
                                         UHID_OUTPUT));

} // namespace
