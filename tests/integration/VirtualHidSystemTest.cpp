// SPDX-License-Identifier: MIT
// VirtualHidSystemTest: the HID system parameters backend against the real
// simulator on a private bus; values keep their types both ways.
#include "Platform/virtual/VirtualHidSystem.h"
#include "tests/support/SuiteHarness.h"

#include <gtest/gtest.h>

namespace {

// Splits a command on spaces, e.g. "param get HIDClickTime" into three arguments.
QStringList split(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// SetUp starts only the bus. Tests that need the simulator start it, and
// WithoutTheSimulatorNothingIsThere relies on there being none.
class VirtualHidSystemTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(suite.startBus()) << qPrintable(suite.error()); }

    SuiteHarness suite;
};

TEST_F(VirtualHidSystemTest, CopiesTheSimulatorsParametersWithTheirTypes) {
    ASSERT_TRUE(suite.startSimulator()) << qPrintable(suite.error());
    // 6000000000 is above the 32-bit unsigned maximum of 4294967295, so it fits only as a 64-bit
    // integer and must come back with width Bits64.
    ASSERT_TRUE(suite.sim(split("param set HIDClickTime 6000000000")).ok());
    VirtualHidSystem hid(suite.connection());
    ASSERT_TRUE(hid.isAvailable());

    const sc::Result<PlistValue> parameters = hid.copyParameters();
    ASSERT_TRUE(parameters.ok()) << parameters.message();
    // The two keys not set here keep the simulator's values: acceleration 1.0 and button mode 2.
    EXPECT_EQ(parameters.value(),
              PlistValue::dictionary({{"HIDClickTime", PlistValue::int64(6000000000)},
                                      {"HIDMouseAcceleration", PlistValue::real(1.0)},
                                      {"HIDPointerButtonMode", PlistValue::int32(2)}}));
    const PlistValue& clickTime = parameters.value().get("HIDClickTime");
    // The widths are checked on their own: click time stays 64-bit and button mode 32-bit.
    EXPECT_EQ(clickTime.integerWidth(), PlistValue::Width::Bits64);
    EXPECT_EQ(parameters.value().get("HIDPointerButtonMode").integerWidth(),
              PlistValue::Width::Bits32);
}

TEST_F(VirtualHidSystemTest, SetParametersRoundTripThroughTheSimulator) {
    ASSERT_TRUE(suite.startSimulator()) << qPrintable(suite.error());
    VirtualHidSystem hid(suite.connection());
    const PlistValue set =
        PlistValue::dictionary({{"HIDClickTime", PlistValue::int64(250000000)},
                                {"HIDPointerButtonMode", PlistValue::int32(1)},
                                {"HIDMouseAcceleration", PlistValue::real(0.6875)}});
    ASSERT_EQ(hid.setParameters(set), kIoSuccess);

    // "param get" lists every key in name order with its value. 0.6875 is 11/16, exact in binary,
    // so it prints without rounding.
    EXPECT_EQ(suite.sim(split("param get")).lines(),
              (QStringList{QStringLiteral("HIDClickTime 250000000"),
                           QStringLiteral("HIDMouseAcceleration 0.6875"),
                           QStringLiteral("HIDPointerButtonMode 1")}));
    const sc::Result<PlistValue> copied = hid.copyParameters();
    ASSERT_TRUE(copied.ok()) << copied.message();
    // Reading back gives the same dictionary that was set.
    EXPECT_EQ(copied.value(), set);

    // A partial dictionary changes only its own keys.
    ASSERT_EQ(
        hid.setParameters(PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(2)}})),
        kIoSuccess);
    // out is the raw command output, trailing newline included. The untouched click time keeps
    // 250000000.
    EXPECT_EQ(suite.sim(split("param get HIDPointerButtonMode")).out, QStringLiteral("2\n"));
    EXPECT_EQ(suite.sim(split("param get HIDClickTime")).out, QStringLiteral("250000000\n"));
}

// A dictionary the simulator refuses.
struct RefusedCase {
    const char* name;
    // The argument passed to setParameters, a dictionary or not.
    PlistValue parameters;
};

// Inherits the bus-starting SetUp from VirtualHidSystemTest.
class VirtualHidSystemRefusedTest : public VirtualHidSystemTest,
                                    public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(VirtualHidSystemRefusedTest, IsABadArgumentAndKeepsTheValues) {
    ASSERT_TRUE(suite.startSimulator()) << qPrintable(suite.error());
    VirtualHidSystem hid(suite.connection());
    // A refused dictionary gives kIoBadArgument and leaves all three values at the simulator's
    // starting ones: 500000000, 1.0 and 2.
    EXPECT_EQ(hid.setParameters(GetParam().parameters), kIoBadArgument);
    EXPECT_EQ(suite.sim(split("param get")).lines(),
              (QStringList{QStringLiteral("HIDClickTime 500000000"),
                           QStringLiteral("HIDMouseAcceleration 1.0"),
                           QStringLiteral("HIDPointerButtonMode 2")}));
}

// Refused: a non-dictionary, an unknown key, a real where an integer is expected, and a string
// where an integer is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualHidSystemRefusedTest,
    ::testing::Values(
        RefusedCase{"NotADictionary", PlistValue::int32(1)},
        RefusedCase{"UnknownKey", PlistValue::dictionary({{"HIDSpeed", PlistValue::int32(3)}})},
        RefusedCase{"RealButtonMode",
                    PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::real(1.5)}})},
        RefusedCase{"StringClickTime",
                    PlistValue::dictionary({{"HIDClickTime", PlistValue::string("soon")}})}),
    [](const auto& info) { return std::string(info.param.name); });

// With no simulator the backend reports unavailable, copying fails, and setting gives kIoNotFound
// (the poster reports kIoNotOpen in the same situation).
TEST_F(VirtualHidSystemTest, WithoutTheSimulatorNothingIsThere) {
    VirtualHidSystem hid(suite.connection());
    EXPECT_FALSE(hid.isAvailable());
    EXPECT_FALSE(hid.copyParameters().ok());
    EXPECT_EQ(
        hid.setParameters(PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(1)}})),
        kIoNotFound);
}

} // namespace
