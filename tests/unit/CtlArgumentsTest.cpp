// SPDX-License-Identifier: MIT
// Tests of sablecoilctl's command line: the commands and options it reads,
// the settings and functions of `set` with their values, and the refusals of
// malformed words, as tables of cases.
#include "CtlArguments.h"

#include "Model/InputFunctions.h"

#include "Platform/driver/DeviceProtocol.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using C = CtlArguments::Command;
using S = CtlArguments::Setting;

// Splits on single spaces and drops empty parts, so runs of spaces count as one gap and the empty
// line gives an empty list, which the first command case expects to read as Help.
QStringList words(const char* line) {
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// One command line and what parse must make of it: topic is the help topic expected, empty when
// none, and json says whether --json was read.
struct CommandCase {
    const char* line;
    C command;
    bool json;
    const char* topic;
};

class CtlCommandTest : public testing::TestWithParam<CommandCase> {};

// Every case must parse; on failure the parser's message is printed. The cases show that --json
// may stand before or after the command word, and that `show --help` becomes Help with "show" as
// its topic.
TEST_P(CtlCommandTest, ReadsCommandAndOptions) {
    const CommandCase& c = GetParam();
    const sc::Result<CtlArguments> args = CtlArguments::parse(words(c.line));
    ASSERT_TRUE(args) << args.message();
    EXPECT_EQ(args->command(), c.command);
    EXPECT_EQ(args->json(), c.json);
    EXPECT_EQ(args->helpTopic(), QString::fromUtf8(c.topic));
}

INSTANTIATE_TEST_SUITE_P(Lines, CtlCommandTest,
                         testing::Values(CommandCase{"", C::Help, false, ""},
                                         CommandCase{"--help", C::Help, false, ""},
                                         CommandCase{"help set", C::Help, false, "set"},
                                         CommandCase{"show --help", C::Help, false, "show"},
                                         CommandCase{"--version", C::Version, false, ""},
                                         CommandCase{"list", C::List, false, ""},
                                         CommandCase{"--json list", C::List, true, ""},
                                         CommandCase{"show --json", C::Show, true, ""},
                                         CommandCase{"reset", C::Reset, false, ""}));

// --profile takes its number either as the next word or joined by '='; without the option
// profile() holds no value at all, not a default number.
TEST(CtlArgumentsTest, ReadsFilesAndProfiles) {
    auto exported = CtlArguments::parse(words("export /tmp/a.plist"));
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->command(), C::Export);
    EXPECT_EQ(exported->file(), QStringLiteral("/tmp/a.plist"));

    auto reset = CtlArguments::parse(words("reset --profile 3"));
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->profile(), 3);
    auto whole = CtlArguments::parse(words("reset"));
    ASSERT_TRUE(whole);
    EXPECT_FALSE(whole->profile().has_value());
    auto joined = CtlArguments::parse(words("reset --profile=5"));
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->profile(), 5);
}

// intValue is expected for settings read as whole numbers or as words (on gives 1, off 0; hand
// left gives 1, right 0), realValue for fractional ones; the value a setting does not use is
// expected to stay 0.
struct SettingCase {
    const char* line;
    S setting;
    int intValue;
    double realValue;
};

class CtlSettingTest : public testing::TestWithParam<SettingCase> {};

// Both values are compared in every case, so parse must leave the kind of value a setting does not
// use at zero.
TEST_P(CtlSettingTest, ReadsSettingAndValue) {
    const SettingCase& c = GetParam();
    const sc::Result<CtlArguments> args = CtlArguments::parse(words(c.line));
    ASSERT_TRUE(args) << args.message();
    EXPECT_EQ(args->command(), C::Set);
    EXPECT_EQ(args->setting(), c.setting);
    EXPECT_EQ(args->intValue(), c.intValue);
    EXPECT_DOUBLE_EQ(args->realValue(), c.realValue);
}

// The word acceleration leads to two settings: off gives AccelerationOn with 0, while a number
// such as 1.5 gives Acceleration.
INSTANTIATE_TEST_SUITE_P(
    Lines, CtlSettingTest,
    testing::Values(SettingCase{"set profile 3", S::Profile, 3, 0.0},
                    SettingCase{"set resolution 1800", S::Resolution, 1800, 0.0},
                    SettingCase{"set report-rate 500", S::ReportRate, 500, 0.0},
                    SettingCase{"set lights off", S::Lights, 0, 0.0},
                    SettingCase{"set wheel-light on", S::WheelLight, 1, 0.0},
                    SettingCase{"set otf-display on", S::OnTheFlyDisplay, 1, 0.0},
                    SettingCase{"set otf-sensitivity off", S::OnTheFlySensitivity, 0, 0.0},
                    SettingCase{"set hand left", S::Hand, 1, 0.0},
                    SettingCase{"set hand right", S::Hand, 0, 0.0},
                    SettingCase{"set tracking 7.5", S::Tracking, 0, 7.5},
                    SettingCase{"set master-sensitivity on", S::MasterSensitivity, 1, 0.0},
                    SettingCase{"set master-x 2", S::MasterX, 0, 2.0},
                    SettingCase{"set acceleration off", S::AccelerationOn, 0, 0.0},
                    SettingCase{"set acceleration 1.5", S::Acceleration, 0, 1.5},
                    SettingCase{"set scroll-speed 12", S::ScrollSpeed, 0, 12.0},
                    SettingCase{"set double-click-speed 4", S::DoubleClickSpeed, 0, 4.0}));

// input is zero-based, so `button 2` expects 1, while the wheel uses its named inputs; text is the
// record text expected, or no value for functions that carry none.
struct FunctionCase {
    const char* line;
    int input;
    int mapType;
    std::optional<std::string> text;
};

class CtlFunctionTest : public testing::TestWithParam<FunctionCase> {};

// Every case must be read as a Set of the Input setting, whatever the function.
TEST_P(CtlFunctionTest, ReadsInputFunctionAndRecordText) {
    const FunctionCase& c = GetParam();
    const sc::Result<CtlArguments> args = CtlArguments::parse(words(c.line));
    ASSERT_TRUE(args) << args.message();
    EXPECT_EQ(args->setting(), S::Input);
    EXPECT_EQ(args->input(), c.input);
    EXPECT_EQ(args->mapType(), c.mapType);
    EXPECT_EQ(args->text(), c.text);
}

// F12 is virtual key 0x6F, so its press is 0x26F = 623; A is 0x00, Shift 0x38.
INSTANTIATE_TEST_SUITE_P(
    Lines, CtlFunctionTest,
    testing::Values(
        FunctionCase{"set button 2 double-click", 1, kMapDoubleClick, std::nullopt},
        FunctionCase{"set button 1 left", 0, kMapClick, std::nullopt},
        FunctionCase{"set button 3 right", 2, kMapMenu, std::nullopt},
        FunctionCase{"set button 5 none", 4, kMapButtonOff, std::nullopt},
        FunctionCase{"set wheel up scroll-down", kInputWheelUp, kMapScrollDown, std::nullopt},
        FunctionCase{"set button 4 key F12", 3, kMapKey, "623"},
        FunctionCase{"set button 4 key f12", 3, kMapKey, "623"},
        FunctionCase{"set button 4 command copy", 3, kMapKey, "4352"},
        FunctionCase{"set wheel down command play-pause", kInputWheelDown, kMapKey, "12288"},
        FunctionCase{"set button 5 macro Shift+A 100ms", 4, kMapMacro, "568,512,256,312,2048,100"},
        FunctionCase{"set button 5 otf-macro A", 4, kMapMacroOtfs, "512,256"}));

// Each line given must be refused, and the refusal must carry a message that is not empty.
class CtlRefusalTest : public testing::TestWithParam<const char*> {};

TEST_P(CtlRefusalTest, RefusesWithAMessage) {
    const sc::Result<CtlArguments> args = CtlArguments::parse(words(GetParam()));
    ASSERT_FALSE(args);
    EXPECT_FALSE(args.message().empty());
}

// The refusals cover unknown words, missing and extra arguments, a profile of 6 or x, buttons 0
// and 6, a wheel direction other than up or down, delays of 0ms and 100000ms, key names that do
// not exist, and a macro step with nothing after its colon.
INSTANTIATE_TEST_SUITE_P(
    Lines, CtlRefusalTest,
    testing::Values("frobnicate", "--bogus", "list extra", "show --profile 2", "export",
                    "import a b", "reset --profile 6", "reset --profile x", "set", "set resolution",
                    "set resolution fast", "set resolution 1800 2", "set lights maybe",
                    "set hand up", "set tracking many", "set colour red", "set button 6 click",
                    "set button 0 click", "set wheel left click", "set button 2 fly",
                    "set button 2 key", "set button 2 key NoSuchKey", "set button 2 key A B",
                    "set button 2 click now", "set button 2 command launch-rockets",
                    "set button 5 macro 0ms", "set button 5 macro 100000ms",
                    "set button 5 macro Shift+Nope",
                    "set button 5 macro down:", "help frobnicate"));

// ASSERT stops at the first command that has no word, so a single unnamed command does not flood
// the output; a code outside the list, 0x0042, must give an empty word.
TEST(CtlArgumentsTest, NamesEveryCommandOnce) {
    QStringList seen;
    for (const InputFunctions::Command& c : InputFunctions::commands()) {
        const QString word = CtlArguments::commandWord(c.code);
        ASSERT_FALSE(word.isEmpty()) << c.key;
        EXPECT_FALSE(seen.contains(word)) << qPrintable(word);
        seen << word;
    }
    EXPECT_TRUE(CtlArguments::commandWord(0x0042).isEmpty());
}

} // namespace
