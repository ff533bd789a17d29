// SPDX-License-Identifier: MIT
// SimCommandLineTest: parsing and printing of the simulator's command line.
// The commands themselves run against a real service in the integration tests.
#include "SimCommandLine.h"

#include <gtest/gtest.h>

namespace {

// Splits on single spaces and drops empty parts, so a test string becomes the argument list that
// run and the parsers take, and doubled spaces add no empty arguments.
QStringList split(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// formatted is compared only when accepted is true; refused cases leave it empty.
struct ReportCase {
    const char* name;
    const char* bytes;
    bool accepted;
    const char* formatted;
};

class SimCommandLineReport : public ::testing::TestWithParam<ReportCase> {};

// Accepted input is formatted back as lowercase two-digit groups, so MixedForms shows 8 becoming
// 08, 0xA becoming 0a and FE becoming fe.
TEST_P(SimCommandLineReport, ParsesEightHexBytes) {
    const ReportCase& c = GetParam();
    const sc::Result<QByteArray> report = SimCommandLine::parseReport(split(c.bytes));
    // On a mismatch the parser's own error message goes into the failure output.
    ASSERT_EQ(report.ok(), c.accepted) << (report.ok() ? "" : report.message());
    if (c.accepted) {
        EXPECT_EQ(SimCommandLine::formatBytes(report.value()), QString::fromLatin1(c.formatted));
    }
}

// The refused cases cover a wrong count either way, a non-hex token, a value past one byte (100
// hex is 256), a sign, and a 0x prefix with no digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimCommandLineReport,
    ::testing::Values(
        ReportCase{"Plain", "00 02 00 00 02 00 00 00", true, "00 02 00 00 02 00 00 00"},
        ReportCase{"MixedForms", "8 0xA ff FE 0 0 0 0", true, "08 0a ff fe 00 00 00 00"},
        ReportCase{"Seven", "00 00 00 00 00 00 00", false, ""},
        ReportCase{"Nine", "00 00 00 00 00 00 00 00 00", false, ""},
        ReportCase{"NotHex", "00 00 00 zz 00 00 00 00", false, ""},
        ReportCase{"ThreeDigits", "100 00 00 00 00 00 00 00", false, ""},
        ReportCase{"Negative", "-1 00 00 00 00 00 00 00", false, ""},
        ReportCase{"EmptyPrefix", "0x 00 00 00 00 00 00 00", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Ids start at 1 while counts may be 0; firmware takes hex with 0x or decimal, 258 being 0x0102,
// and refuses 0x10000, one past 16 bits.
TEST(SimCommandLine, ParsesIdsCountsAndFirmware) {
    EXPECT_EQ(SimCommandLine::parseId(QStringLiteral("3")).value(), 3u);
    EXPECT_FALSE(SimCommandLine::parseId(QStringLiteral("0")).ok());
    EXPECT_FALSE(SimCommandLine::parseId(QStringLiteral("x")).ok());
    EXPECT_EQ(SimCommandLine::parseCount(QStringLiteral("0"), "--busy").value(), 0u);
    EXPECT_FALSE(SimCommandLine::parseCount(QStringLiteral("-2"), "--busy").ok());
    EXPECT_EQ(SimCommandLine::parseFirmware(QStringLiteral("0x0203")).value(), 0x0203);
    EXPECT_EQ(SimCommandLine::parseFirmware(QStringLiteral("258")).value(), 0x0102);
    EXPECT_FALSE(SimCommandLine::parseFirmware(QStringLiteral("0x10000")).ok());
}

// authorize's user: a decimal id, or a name this system knows.
TEST(SimCommandLine, ParsesUsers) {
    EXPECT_EQ(SimCommandLine::parseUser(QStringLiteral("1000")).value(), 1000u);
    // Names are looked up in this system's user database, so these two expect the usual ids for
    // root and nobody.
    EXPECT_EQ(SimCommandLine::parseUser(QStringLiteral("root")).value(), 0u);
    EXPECT_EQ(SimCommandLine::parseUser(QStringLiteral("nobody")).value(), 65534u);
    // 4294967296 is 2^32, one past the largest 32-bit id; signs, trailing text and empty input are
    // refused as well as unknown names.
    for (const char* bad : {"", "-1", "+5", "12x", "4294967296", "no-such-user-zq"}) {
        EXPECT_FALSE(SimCommandLine::parseUser(QString::fromLatin1(bad)).ok()) << bad;
    }
}

// run returns kExitUsage for no command, an unknown command, missing or unparsable arguments, and
// a report of one byte instead of eight.
TEST(SimCommandLine, UsageErrorsExitWithTwo) {
    SimCommandLine cli;
    EXPECT_EQ(cli.run({}), SimCommandLine::kExitUsage);
    EXPECT_EQ(cli.run({QStringLiteral("frobnicate")}), SimCommandLine::kExitUsage);
    EXPECT_EQ(cli.run(split("plug --generation 3")), SimCommandLine::kExitUsage);
    EXPECT_EQ(cli.run(split("plug")), SimCommandLine::kExitUsage);
    EXPECT_EQ(cli.run(split("report 1 00")), SimCommandLine::kExitUsage);
    EXPECT_EQ(cli.run(split("unplug x")), SimCommandLine::kExitUsage);
    EXPECT_EQ(cli.run(split("authorize refuse no-such-user-zq")), SimCommandLine::kExitUsage);
    EXPECT_EQ(cli.run(split("authorize grant 0")), SimCommandLine::kExitUsage);
}

} // namespace
