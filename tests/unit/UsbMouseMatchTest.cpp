// SPDX-License-Identifier: MIT
// UsbMouseMatchTest: which udev USB devices are taken for a mouse: the
// subsystem, the device type (the device, not one of its interfaces) and the
// PRODUCT property with the build's vendor and its two product ids.
#include "Platform/linux/UsbMouseMatch.h"

#include "Platform/driver/DeviceProtocol.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Builds a PRODUCT value as lowercase hex without leading zeros in the form vendor/product/bcd.
// For example, (0x46d, 0xc077, 0x7200) gives "46d/c077/7200". Three 8-digit fields, two slashes
// and the terminator fit in 32 bytes.
std::string productText(unsigned vendor, unsigned product, unsigned bcd) {
    char text[32];
    std::snprintf(text, sizeof text, "%x/%x/%x", vendor, product, bcd);
    return text;
}

// devtype may be nullptr to stand for a device without the property.
struct MatchCase {
    const char* name;
    const char* subsystem;
    const char* devtype;
    std::string product;
    bool matches;
};

class UsbMouseMatchRuleTest : public testing::TestWithParam<MatchCase> {};

TEST_P(UsbMouseMatchRuleTest, DecidesTheDevice) {
    const MatchCase& c = GetParam();
    // Only whether a match is found is checked here. The parsed numbers are covered by the parse
    // cases below.
    const auto identity = UsbMouseMatch::match(c.subsystem, c.devtype, c.product.c_str());
    ASSERT_EQ(identity.has_value(), c.matches);
}

// A match needs subsystem "usb", devtype "usb_device" and a PRODUCT that parses with the build's
// vendor and one of its two product ids. XOR with 0x0101 changes a bit in each byte, so the "other
// vendor" id always differs from the real one.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsbMouseMatchRuleTest,
    testing::Values(
        MatchCase{"FirstGeneration", "usb", "usb_device",
                  productText(kSablecoilVendorId, kSablecoilV1ProductId, 0x100), true},
        MatchCase{"SecondGeneration", "usb", "usb_device",
                  productText(kSablecoilVendorId, kSablecoilV2ProductId, 0x201), true},
        MatchCase{"OtherProductOfTheVendor", "usb", "usb_device",
                  productText(kSablecoilVendorId, 0x0001, 0x100), false},
        MatchCase{"SameProductOtherVendor", "usb", "usb_device",
                  productText(kSablecoilVendorId ^ 0x0101, kSablecoilV1ProductId, 0x100), false},
        MatchCase{"ItsInterface", "usb", "usb_interface",
                  productText(kSablecoilVendorId, kSablecoilV1ProductId, 0x100), false},
        MatchCase{"ItsHidDevice", "hid", "usb_device",
                  productText(kSablecoilVendorId, kSablecoilV1ProductId, 0x100), false},
        MatchCase{"NoDevtype", "usb", nullptr,
                  productText(kSablecoilVendorId, kSablecoilV1ProductId, 0x100), false},
        MatchCase{"ProductWithoutBcd", "usb", "usb_device",
                  productText(kSablecoilVendorId, kSablecoilV1ProductId, 0x100).substr(0, 9),
                  false},
        MatchCase{"EmptyProduct", "usb", "usb_device", "", false}),
    [](const testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

// A null PRODUCT gives no identity.
TEST(UsbMouseMatchTest, NullProductDoesNotMatch) {
    EXPECT_FALSE(UsbMouseMatch::match("usb", "usb_device", nullptr).has_value());
}

// For the cases that must fail, identity is left as {} and never read.
struct ParseCase {
    const char* name;
    const char* text;
    bool parses;
    UsbMouseIdentity identity;
};

class UsbMouseMatchParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(UsbMouseMatchParseTest, ReadsTheProductProperty) {
    const ParseCase& c = GetParam();
    const auto identity = UsbMouseMatch::parseProduct(c.text);
    ASSERT_EQ(identity.has_value(), c.parses) << c.text;
    if (identity) {
        EXPECT_EQ(identity->idVendor, c.identity.idVendor);
        EXPECT_EQ(identity->idProduct, c.identity.idProduct);
        EXPECT_EQ(identity->bcdDevice, c.identity.bcdDevice);
    }
}

// Each field is one to four hex digits in either case, and there must be exactly three non-empty
// fields. For example, "2F1A/5301/1" reads as 0x2f1a, 0x5301 and 0x0001. A five-digit field, a
// sign, a missing, empty or extra field, or a trailing slash is rejected.
INSTANTIATE_TEST_SUITE_P(
    Texts, UsbMouseMatchParseTest,
    testing::Values(ParseCase{"NoLeadingZeros", "46d/c077/7200", true, {0x046d, 0xc077, 0x7200}},
                    ParseCase{"LeadingZeros", "046d/0001/0100", true, {0x046d, 0x0001, 0x0100}},
                    ParseCase{"UpperCase", "2F1A/5301/1", true, {0x2f1a, 0x5301, 0x0001}},
                    ParseCase{"FieldTooLong", "12345/1/1", false, {}},
                    ParseCase{"NotHex", "46d/zz/1", false, {}},
                    ParseCase{"SignedField", "46d/-1/1", false, {}},
                    ParseCase{"TwoFields", "46d/c077", false, {}},
                    ParseCase{"FourFields", "46d/c077/1/2", false, {}},
                    ParseCase{"EmptyField", "46d//1", false, {}},
                    ParseCase{"TrailingSlash", "46d/c077/1/", false, {}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

} // namespace
