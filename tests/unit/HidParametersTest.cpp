// SPDX-License-Identifier: MIT
// HidParametersTest: the simulator's pointer parameters.
#include "HidParameters.h"

#include <gtest/gtest.h>

namespace {

// The button mode's default compares equal to a plain int 2, and the click time's to a qlonglong
// of 500000000 nanoseconds. The acceleration default formats as "1.0" because format keeps a
// decimal point on reals. integerValues gives exactly two entries for the defaults.
TEST(HidParameters, DefaultsAreTypedAndReadable) {
    const HidParameters parameters;
    EXPECT_EQ(parameters.value(QStringLiteral("HIDPointerButtonMode")).value(), QVariant(2));
    EXPECT_EQ(parameters.value(QStringLiteral("HIDClickTime")).value(),
              QVariant::fromValue<qlonglong>(500000000));
    EXPECT_EQ(
        HidParameters::format(parameters.value(QStringLiteral("HIDMouseAcceleration")).value()),
        QStringLiteral("1.0"));
    const auto integers = parameters.integerValues();
    ASSERT_EQ(integers.size(), 2u);
}

// stored is compared after HidParameters::format, so it shows both the value and whether it is
// kept as an integer or a real.
struct SetCase {
    const char* name;
    const char* key;
    QVariant value;
    bool accepted;
    const char* stored; // formatted, when accepted
};

class HidParametersSet : public ::testing::TestWithParam<SetCase> {};

// setValue reports acceptance by its status. An accepted value is read back and formatted to see
// how it was stored.
TEST_P(HidParametersSet, ChecksTypeAndRange) {
    const SetCase& c = GetParam();
    HidParameters parameters;
    const sc::Status set = parameters.setValue(QString::fromLatin1(c.key), c.value);
    EXPECT_EQ(set.ok(), c.accepted) << set.message();
    if (c.accepted) {
        EXPECT_EQ(HidParameters::format(parameters.value(QString::fromLatin1(c.key)).value()),
                  QString::fromLatin1(c.stored));
    }
}

// The button mode takes 1 but refuses 1<<40 and the real 1.5. The click time takes 5000000000,
// which is beyond 32 bits, but refuses the string "1". The acceleration takes the integer 2 and
// stores it as the real "2.0". An unknown key is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, HidParametersSet,
    ::testing::Values(
        SetCase{"ButtonModeLeft", "HIDPointerButtonMode", QVariant::fromValue<qlonglong>(1), true,
                "1"},
        SetCase{"ButtonModeTooWide", "HIDPointerButtonMode",
                QVariant::fromValue<qlonglong>(1LL << 40), false, ""},
        SetCase{"ButtonModeReal", "HIDPointerButtonMode", QVariant(1.5), false, ""},
        SetCase{"ClickTimeLarge", "HIDClickTime", QVariant::fromValue<qlonglong>(5000000000), true,
                "5000000000"},
        SetCase{"ClickTimeString", "HIDClickTime", QVariant(QStringLiteral("1")), false, ""},
        SetCase{"AccelerationReal", "HIDMouseAcceleration", QVariant(0.5), true, "0.5"},
        SetCase{"AccelerationInteger", "HIDMouseAcceleration", QVariant::fromValue<qlonglong>(2),
                true, "2.0"},
        SetCase{"UnknownKey", "HIDSomethingElse", QVariant(1), false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// "0x" selects hex, while a leading zero stays decimal, so "010" is 10. Text with a decimal point
// becomes a double. Words, including "inf", are refused.
TEST(HidParameters, ParsesCommandLineValues) {
    EXPECT_EQ(HidParameters::parse(QStringLiteral("42")).value(),
              QVariant::fromValue<qlonglong>(42));
    EXPECT_EQ(HidParameters::parse(QStringLiteral("0x10")).value(),
              QVariant::fromValue<qlonglong>(16));
    EXPECT_EQ(HidParameters::parse(QStringLiteral("010")).value(),
              QVariant::fromValue<qlonglong>(10));
    EXPECT_EQ(HidParameters::parse(QStringLiteral("0.25")).value(), QVariant(0.25));
    EXPECT_FALSE(HidParameters::parse(QStringLiteral("fast")).ok());
    EXPECT_FALSE(HidParameters::parse(QStringLiteral("inf")).ok());
}

} // namespace
