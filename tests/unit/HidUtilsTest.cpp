// SPDX-License-Identifier: MIT
// Tests of HidUtils: choosing the driver instance, the double-click time
// table and the primary button.
#include "Platform/driver/DeviceProtocol.h"
#include "Shared/HidSystemUtils.h"
#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>

namespace {

// Short names for the vendor and the two product ids the cases register.
constexpr std::int64_t kVendor = kSablecoilVendorId;
constexpr std::int64_t kV1 = kSablecoilV1ProductId;
constexpr std::int64_t kV2 = kSablecoilV2ProductId;

// services are registered in list order under the Sablecoil vendor, each with its own product.
// expected is the handle FindSablecoil must return, or empty when none is accepted.
struct FindCase {
    const char* name;
    std::vector<std::pair<std::string, std::int64_t>> services; // handle, product
    std::string current;
    bool useCurrentIfFound;
    std::string expected;
};

class FindSablecoilTest : public testing::TestWithParam<FindCase> {};

// The FakePlatform built in each test supplies the registry that FindSablecoil walks.
TEST_P(FindSablecoilTest, ChoosesTheInstance) {
    FakePlatform platform;
    for (const auto& [handle, product] : GetParam().services) {
        platform.fRegistry.add(handle, kVendor, product);
    }
    EXPECT_EQ(FindSablecoil(GetParam().current, GetParam().useCurrentIfFound), GetParam().expected);
}

// With no current handle, the last accepted instance wins. Without useCurrentIfFound, another
// accepted instance is preferred over the current one wherever it sits, and the current one is
// kept only when it is alone. With useCurrentIfFound, the current one is kept while present; once
// it is gone, the last accepted instance wins, here the V1 "C". Product 0x1234 is never accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindSablecoilTest,
    testing::Values(
        FindCase{"NoneCurrentTakesTheLast", {{"A", kV1}, {"B", kV2}}, "", false, "B"},
        FindCase{"OnlyCurrentIsKept", {{"A", kV2}}, "A", false, "A"},
        FindCase{"OtherAfterCurrentPreferred", {{"A", kV2}, {"B", kV2}}, "A", false, "B"},
        FindCase{"OtherBeforeCurrentPreferred", {{"B", kV2}, {"A", kV2}}, "A", false, "B"},
        FindCase{"CurrentKeptAfterSwitch", {{"A", kV2}, {"B", kV2}}, "A", true, "A"},
        FindCase{"CurrentGoneTakesTheLast", {{"B", kV2}, {"C", kV1}}, "A", true, "C"},
        FindCase{"ForeignProductNeverTaken", {{"A", kV2}, {"X", 0x1234}}, "", false, "A"},
        FindCase{"NothingAccepted", {{"X", 0x1234}}, "", false, ""}),
    [](const auto& info) { return info.param.name; });

// SablecoilIsV1 follows the product of the instance FindSablecoil last accepted: V1 for "A", not
// V1 after "B" replaces it.
TEST(HidUtils, GenerationFollowsTheAcceptedInstance) {
    FakePlatform platform;
    platform.fRegistry.add("A", kVendor, kV1);
    EXPECT_EQ(FindSablecoil("", false), "A");
    EXPECT_TRUE(SablecoilIsV1());
    platform.fRegistry.services.clear();
    platform.fRegistry.add("B", kVendor, kV2);
    EXPECT_EQ(FindSablecoil("", false), "B");
    EXPECT_FALSE(SablecoilIsV1());
    // A walk that accepts nothing leaves the generation as it was.
    platform.fRegistry.services.clear();
    EXPECT_EQ(FindSablecoil("", false), "");
    EXPECT_FALSE(SablecoilIsV1());
}

// When the registry lookup fails, FindSablecoil returns an empty handle and prints one error line
// to stderr, with the code and a message.
TEST(HidUtils, FailedLookupIsReported) {
    FakePlatform platform;
    platform.fRegistry.failLookup = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(FindSablecoil("", false), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "error:-536870160, No matching HID class devices found.\n"),
              std::string::npos);
}

// Each speed selects a click time from a table, stored as a 64-bit integer. Negative and
// just-below-1 speeds give 150000000 ns, and 10 and 10.9 both give 5000000000 ns. GetDblClickSpeed
// returns the stored nanoseconds as a double, not the speed that was set.
TEST(HidUtils, DoubleClickSpeedIndexesTheTable) {
    FakePlatform platform;
    const std::pair<double, std::int64_t> cases[] = {
        {-3, 150000000},   {0.99, 150000000}, {4.99, 1100000000},
        {6.0, 1700000000}, {10, 5000000000},  {10.9, 5000000000},
    };
    for (const auto& [speed, nanoseconds] : cases) {
        SetDblClickSpeed(speed);
        const PlistValue& time = platform.fHid.parameters.get("HIDClickTime");
        EXPECT_EQ(time.toInt64(), nanoseconds) << speed;
        EXPECT_EQ(time.integerWidth(), PlistValue::Width::Bits64);
        EXPECT_DOUBLE_EQ(GetDblClickSpeed(), static_cast<double>(nanoseconds));
    }
}

// An absent HIDPointerButtonMode reads as left-primary. Setting right-primary stores mode 1, and
// clearing it stores mode 2.
TEST(HidUtils, PrimaryButton) {
    FakePlatform platform;
    EXPECT_FALSE(IsRightButtonPrimary()); // absent counts as normal
    SetIsRightButtonPrimary(true);
    EXPECT_EQ(platform.fHid.parameters.get("HIDPointerButtonMode").toInt64(), 1);
    EXPECT_TRUE(IsRightButtonPrimary());
    SetIsRightButtonPrimary(false);
    EXPECT_EQ(platform.fHid.parameters.get("HIDPointerButtonMode").toInt64(), 2);
    EXPECT_FALSE(IsRightButtonPrimary());
}

// Without the desktop's pointer parameters the calls fail quietly: the agent
// says so once when it starts, not again for every parameter.
TEST(HidUtils, MissingHidSystem) {
    // With the parameters unavailable, the getter returns 0.0, a set returns kIoNoDevice, nothing
    // is printed, and SetDblClickSpeed creates no HIDClickTime.
    FakePlatform platform;
    platform.fHid.available = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetDblClickSpeed(), 0.0);
    EXPECT_EQ(SetHidSystemParamValue(PlistValue::int32(1), "HIDPointerButtonMode"), kIoNoDevice);
    SetDblClickSpeed(4.0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(platform.fHid.parameters.contains("HIDClickTime"));
}

} // namespace
