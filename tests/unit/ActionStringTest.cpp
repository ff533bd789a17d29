// SPDX-License-Identifier: MIT
// Tests of the action string's one reader and writer: every program reads a
// stored string through them, so a blank, a sign, a stray character or an
// absurd digit run reads the same in the window, the tool and the agent.
#include "Shared/ActionString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    std::vector<int> fields;
};

class ParseActionStringTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseActionStringTest, ReadsEveryField) {
    EXPECT_EQ(ParseActionString(GetParam().text), GetParam().fields);
    EXPECT_EQ(FirstActionField(GetParam().text), GetParam().fields.front());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseActionStringTest,
    testing::Values(ParseCase{"Macro", "568,512,256,312", {568, 512, 256, 312}},
                    ParseCase{"Command", "11776", {11776}}, ParseCase{"Empty", "", {0}},
                    ParseCase{"BlanksAndSigns", " 512 ,\t+256,-3", {512, 256, -3}},
                    ParseCase{
                        "DigitsUpToTheFirstOtherCharacter", "512abc,2048x,100", {512, 2048, 100}},
                    ParseCase{"FieldWithoutDigitsIsZero", "abc,,7,", {0, 0, 7, 0}},
                    ParseCase{"LongDigitRunSaturates", "99999999999999999999,1", {0x7FFFFFFF, 1}},
                    ParseCase{"NegativeSaturates", "-99999999999999999999", {-0x7FFFFFFF}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatActionStringTest, WritesWhatTheReaderReadsBack) {
    const std::vector<int> fields = {568, 512, 256, 312, 2048, 99999};
    const std::string text = FormatActionString(fields);
    EXPECT_EQ(text, "568,512,256,312,2048,99999");
    EXPECT_EQ(ParseActionString(text), fields);
    EXPECT_EQ(FormatActionString(std::vector<int>{}), "");
}

} // namespace
