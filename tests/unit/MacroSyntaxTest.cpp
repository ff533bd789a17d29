// SPDX-License-Identifier: MIT
// Tests of the command-line tool's key and macro syntax: the action strings
// it makes are the editor's (press + 0x200, release + 0x100, pause 2048 and
// the ms), bad steps are refused, and the readable form reads back to the
// same action string.
#include "MacroSyntax.h"

#include "Model/APrefsController.h"

#include <gtest/gtest.h>

namespace {

struct MacroCase {
    const char* text;
    const char* fields;
};

class MacroParseTest : public testing::TestWithParam<MacroCase> {};

TEST_P(MacroParseTest, MakesTheEditorsActionString) {
    const sc::Result<std::string> fields =
        MacroSyntax::parseMacro(QString::fromUtf8(GetParam().text));
    ASSERT_TRUE(fields) << fields.message();
    EXPECT_EQ(*fields, GetParam().fields);
}

// A = 0x00, B = 0x0B, Shift = 0x38, Ctrl = 0x3B, F12 = 0x6F, Tab = 0x30.
INSTANTIATE_TEST_SUITE_P(
    Cases, MacroParseTest,
    testing::Values(MacroCase{"A", "512,256"}, MacroCase{"a", "512,256"},
                    MacroCase{"Shift+A 100ms B", "568,512,256,312,2048,100,523,267"},
                    MacroCase{"Ctrl+Shift+F12", "571,568,623,367,312,315"},
                    MacroCase{"down:Tab up:Tab", "560,304"},
                    MacroCase{"  A   1ms  ", "512,256,2048,1"},
                    MacroCase{"Alt+Tab", "570,560,304,314"}, MacroCase{"99999ms", "2048,99999"}));

class MacroRefusalTest : public testing::TestWithParam<const char*> {};

TEST_P(MacroRefusalTest, RefusesWithAMessage) {
    const sc::Result<std::string> fields = MacroSyntax::parseMacro(QString::fromUtf8(GetParam()));
    ASSERT_FALSE(fields);
    EXPECT_FALSE(fields.message().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MacroRefusalTest,
                         testing::Values("", "   ", "0ms", "-5ms", "100000ms", "tenms", "Nope",
                                         "Shift+", "+A", "down:", "up:Nope", "A+Nope",
                                         // 17 keys are 34 fields: more than the editor holds
                                         "A A A A A A A A A A A A A A A A A"));

TEST(MacroSyntaxTest, HoldsAsManyFieldsAsTheEditor) {
    QStringList keys;
    for (int i = 0; i < APrefsController::kMaxKeyFields / 2; ++i) {
        keys << QStringLiteral("A");
    }
    EXPECT_TRUE(MacroSyntax::parseMacro(keys.join(QLatin1Char(' '))));
}

TEST(MacroSyntaxTest, ReadableFormReadsBackTheSameFields) {
    for (const char* text :
         {"Shift+A 100ms B", "down:Tab 5ms up:Tab", "Ctrl+Shift+F12", "1 2 3", "SPACE MINUS",
          // pauses beyond 16 bits, as long as the agent plays them
          "A 68342ms", "99999ms B"}) {
        const auto fields = MacroSyntax::parseMacro(QString::fromUtf8(text));
        ASSERT_TRUE(fields) << text;
        const QString readable = MacroSyntax::formatMacro(*fields);
        const auto again = MacroSyntax::parseMacro(readable);
        ASSERT_TRUE(again) << qPrintable(readable);
        EXPECT_EQ(*again, *fields) << text << " read as " << qPrintable(readable);
    }
}

TEST(MacroSyntaxTest, ShowsTheEditorsShortPauseAndUnknownFields) {
    EXPECT_EQ(MacroSyntax::formatMacro("1024,512,256"), QStringLiteral("50ms A"));
    EXPECT_EQ(MacroSyntax::formatMacro("4096"), QStringLiteral("#4096"));
}

// A stored string is read as the agent plays it (Shared/ActionString): a
// field's digits up to its first other character, blanks and a sign allowed.
TEST(MacroSyntaxTest, ReadsAStoredStringAsTheAgentPlaysIt) {
    EXPECT_EQ(MacroSyntax::formatMacro(" 512junk , +256"), QStringLiteral("A"));
    EXPECT_EQ(MacroSyntax::formatMacro("568,512,256,312,2048,100x"),
              QStringLiteral("down:Shift A up:Shift 100ms"));
}

TEST(MacroSyntaxTest, NamesKeysAsTheEditorDoesAndReadsThemBack) {
    EXPECT_EQ(MacroSyntax::keyName(0x6F), QStringLiteral("F12"));
    EXPECT_EQ(MacroSyntax::keyName(0x30), QStringLiteral("Tab"));
    EXPECT_EQ(MacroSyntax::keyName(0x00), QStringLiteral("A"));
    for (int code = 0; code < 0x80; ++code) {
        const QString name = MacroSyntax::keyName(static_cast<std::uint8_t>(code));
        if (name.startsWith(QLatin1String("0x"))) {
            continue; // no key has this code
        }
        const auto back = MacroSyntax::keyCode(name);
        ASSERT_TRUE(back.has_value()) << qPrintable(name);
        // Keys sharing a name (left and right Shift) read back as the left one.
        EXPECT_EQ(MacroSyntax::keyName(*back), name);
    }
}

TEST(MacroSyntaxTest, SingleKeyIsOnePress) {
    const auto f12 = MacroSyntax::parseKey(QStringLiteral("F12"));
    ASSERT_TRUE(f12);
    EXPECT_EQ(*f12, "623");
    EXPECT_FALSE(MacroSyntax::parseKey(QStringLiteral("NotAKey")));
    EXPECT_FALSE(MacroSyntax::parseKey(QString()));
}

} // namespace
