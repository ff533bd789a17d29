// SPDX-License-Identifier: MIT
// Tests of the command codes' one table: every named command has one code and
// one text key, the codes are those the action string calls commands, and
// the targets of the two switch dialogs and the gaps between the groups have
// no name.
#include "Shared/CommandCodes.h"
#include "Shared/ActionString.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(CommandCodesTest, EachNamedCommandHasOneCodeAndOneKey) {
    std::set<int> codes;
    std::set<std::string> keys;
    for (const CommandName& c : CommandNames()) {
        EXPECT_GE(c.code, kFirstCommand) << c.key;
        EXPECT_EQ(c.code & 0xFF, 0) << c.key;
        EXPECT_TRUE(codes.insert(c.code).second) << c.key;
        EXPECT_TRUE(keys.insert(c.key).second) << c.key;
        EXPECT_STREQ(CommandTextKey(c.code), c.key);
    }
    // The edit, window and media commands, kCommandCut to kCommandEject.
    EXPECT_EQ(codes.size(), 37u);
    EXPECT_EQ(*codes.begin(), kCommandCut);
    EXPECT_EQ(*codes.rbegin(), kCommandEject);
}

TEST(CommandCodesTest, TargetsAndGapsHaveNoName) {
    for (const int code : {0, kFirstCommand - 1, 0x1A00, 0x2F00, 0x3C00, kCommandDpiUp,
                           kCommandDpiStage4, kCommandProfileUp, kCommandProfile5, 0x1001}) {
        EXPECT_EQ(CommandTextKey(code), nullptr) << code;
    }
}

TEST(CommandCodesTest, NamesKeepTheStoredCodes) {
    // The factory assignments of buttons 4 and 5 are stored as these numbers.
    EXPECT_EQ(kCommandDashboard, 11776);
    EXPECT_EQ(kCommandShowAllWindows, 11008);
    EXPECT_STREQ(CommandTextKey(kCommandSearch), "MENU_OPEN_SPOT");
    EXPECT_EQ(kCommandProfile5 - kCommandProfile1, 4 * 0x100);
    EXPECT_EQ(kCommandDpiStage4 - kCommandDpiStage1, 3 * 0x100);
}

} // namespace
