// SPDX-License-Identifier: MIT
// InputEventReaderTest: the line format of the kernel's input events, and
// the bounded waits for a device that is not there.
#include "InputEventReader.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace {

// One event's fields, with the exact line formatEvent must produce.
struct FormatCase {
    const char* name;
    long seconds;
    long microseconds;
    unsigned type;
    unsigned code;
    int value;
    const char* line;
};

class InputEventFormat : public ::testing::TestWithParam<FormatCase> {};

// Microseconds are zero-padded to six digits (7 prints as 000007). Type and code print by their
// kernel names, a code without a name prints in decimal (0x0E as 14), and a negative value keeps
// its sign.
TEST_P(InputEventFormat, NamesTypeAndCodeWithMicroseconds) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(InputEventReader::formatEvent(c.seconds, c.microseconds, c.type, c.code, c.value),
              c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputEventFormat,
    ::testing::Values(
        FormatCase{"ButtonPress", 12, 345678, EV_KEY, BTN_LEFT, 1, "12.345678 EV_KEY BTN_LEFT 1"},
        FormatCase{"NegativeMotion", 3, 7, EV_REL, REL_Y, -5, "3.000007 EV_REL REL_Y -5"},
        FormatCase{"FrameEnd", 0, 0, EV_SYN, SYN_REPORT, 0, "0.000000 EV_SYN SYN_REPORT 0"},
        FormatCase{"KeyOfAKeyboard", 1, 999999, EV_KEY, KEY_A, 2, "1.999999 EV_KEY KEY_A 2"},
        FormatCase{"UnnamedCode", 1, 0, EV_REL, 0x0E, 1, "1.000000 EV_REL 14 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// find waits at most the given 30 ms for the name, then fails with a message naming that wait.
TEST(InputEventReader, FindFailsAfterItsTimeoutForAMissingName) {
    const sc::Result<std::string> found =
        InputEventReader::find("no such device of the sablecoil tests", 30);
    ASSERT_FALSE(found);
    EXPECT_NE(found.message().find("appeared within 30 ms"), std::string::npos);
}

// A name that never appears is reported as gone within the 30 ms wait.
TEST(InputEventReader, MissingNameCountsAsGone) {
    EXPECT_TRUE(InputEventReader::waitGone("no such device of the sablecoil tests", 30));
}

// A node that cannot be opened fails at once, with a message naming the path.
TEST(InputEventReader, WatchOfAMissingNodeSaysWhy) {
    const sc::Status watched = InputEventReader::watch("/dev/input/no-such-event", 1, 30, stdout);
    ASSERT_FALSE(watched);
    EXPECT_NE(watched.message().find("cannot open /dev/input/no-such-event"), std::string::npos);
}

} // namespace
