// SPDX-License-Identifier: MIT
// End-to-end tests of the mouse's special inputs through the agent: keys and
// key repeat, macros, commands, the profile button, on-the-fly sensitivity,
// resolution switching, and no key left down.
#include "tests/support/AgentSuite.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kRelease = QStringLiteral("00 00 00 00 00 00 00 00");
// The word of a second-generation profile with report rate 500/s and both
// lights, by resolution step.
const QString kCommand900 = QStringLiteral("02 03 00 03");
const QString kCommand1800 = QStringLiteral("02 02 00 03");
const QString kCommand3500 = QStringLiteral("02 01 00 03");

std::string Record(char type, const char* text) {
    return std::string(1, type) + text;
}

class AgentEvents : public AgentSuite {
protected:
    void press(const char* bytes) { ASSERT_TRUE(suite.report(1, QString::fromLatin1(bytes))); }
    // Clicks button 4 (factory: the dashboard command, Super+V on Linux,
    // docs/commands.md) and checks what the desktop received.
    void clickFactoryButtonFour() {
        press("10 00 00 00 00 00 00 00");
        press(qPrintable(kRelease));
        EXPECT_EQ(settled(5),
                  (QStringList{QStringLiteral("flags 0x100000"),
                               QStringLiteral("keydown 0x9 repeat=0"), QStringLiteral("keyup 0x9"),
                               QStringLiteral("flags 0x0"), QStringLiteral("flags 0x0")}));
    }
    // Waits until the log has n lines, then gives a stray further event time
    // to arrive (it would show as a line too many).
    QStringList settled(int n) {
        EXPECT_TRUE(waitForEvents(n)) << qPrintable(events().join(QLatin1Char('|')));
        EXPECT_TRUE(SuiteHarness::staysQuiet([&] { return events().size() > n; }, 150))
            << qPrintable(events().join(QLatin1Char('|')));
        return events(true);
    }
};

// Factory button 4 is the dashboard command: Super+V on Linux (docs/commands.md).
TEST_F(AgentEvents, FactoryButtonFourPostsSuperV) {
    startRunningAgent();
    clickFactoryButtonFour();
}

// Factory button 5 is "Show all windows" (0x2B00), posted as the session's
// desktop binds it (docs/commands.md): the virtual platform follows the family
// XDG_CURRENT_DESKTOP names (GNOME's Super+S is the other tests' default).
// Where the family binds nothing, nothing is posted and the agent says so
// once, not at every press.
struct DesktopCase {
    const char* name;
    const char* desktop;
    QStringList events;
};

class AgentEventsOnDesktop : public AgentEvents, public testing::WithParamInterface<DesktopCase> {};

TEST_P(AgentEventsOnDesktop, FactoryButtonFiveFollowsTheSessionsDesktop) {
    const DesktopCase& c = GetParam();
    suite.setDesktop(QString::fromLatin1(c.desktop));
    startRunningAgent();
    events(true);
    for (int press = 0; press < 2; ++press) {
        this->press("08 00 00 00 00 00 00 00");
        this->press(qPrintable(kRelease));
        EXPECT_EQ(settled(static_cast<int>(c.events.size())), c.events);
    }
    if (c.events.size() == 1) {
        EXPECT_EQ(agentOutput().count(QStringLiteral("Xfce binds no shortcut")), 1)
            << qPrintable(agentOutput());
    }
}

const QString kNoFlags = QStringLiteral("flags 0x0");

INSTANTIATE_TEST_SUITE_P(
    Desktops, AgentEventsOnDesktop,
    testing::Values(
        DesktopCase{"Kde",
                    "KDE",
                    {QStringLiteral("flags 0x100000"), QStringLiteral("keydown 0xd repeat=0"),
                     QStringLiteral("keyup 0xd"), kNoFlags, kNoFlags}},
        DesktopCase{"Cinnamon",
                    "X-Cinnamon",
                    {QStringLiteral("flags 0x40000"), QStringLiteral("flags 0xc0000"),
                     QStringLiteral("keydown 0x7d repeat=0"), QStringLiteral("keyup 0x7d"),
                     QStringLiteral("flags 0x40000"), kNoFlags, kNoFlags}},
        DesktopCase{"Xfce", "XFCE", {kNoFlags}}),
    [](const auto& info) { return std::string(info.param.name); });

// The driver host restarts under a running agent: the agent registers with
// the new host at once and sends it the settings, and the mouse's special
// inputs work again without a device event.
TEST_F(AgentEvents, InputsWorkAgainAfterTheDriverHostRestarts) {
    startRunningAgent();
    const qsizetype published = suite.addedPaths().size();
    EXPECT_EQ(suite.stopProgram(QStringLiteral("orvix-sablecoil-driver")), 0);
    ASSERT_TRUE(suite.startDriverHost()) << qPrintable(suite.error());
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return suite.addedPaths().size() > published; }));
    // The new host has the settings again: the mouse got its command anew.
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return suite.commands(1).size() == 2; }))
        << qPrintable(suite.commands(1).join(QLatin1Char('|'))) << qPrintable(agentErrors());
    EXPECT_EQ(suite.commands(1).last(), suite.commands(1).first());

    events(true);
    clickFactoryButtonFour();
}

TEST_F(AgentEvents, HeldKeyRepeatsAndStopsOnRelease) {
    startRunningAgent();
    pushProfile(MappingProfile({{0, Record(3, "512")}}, 1), kCommand900);
    press("01 00 00 00 00 00 00 00");
    // First repeat after 0.5 s, then every 0.08 s.
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return events().size() >= 4; }));
    press(qPrintable(kRelease));
    // How many repeats come before the release depends on the machine's
    // load: wait for the release itself, not for a number of lines.
    const QStringList tail{QStringLiteral("keyup 0x0"), QStringLiteral("flags 0x0")};
    ASSERT_TRUE(SuiteHarness::waitUntil([&] {
        const QStringList now = events();
        return now.size() >= 2 && now.mid(now.size() - 2) == tail;
    })) << qPrintable(events().join(QLatin1Char('|')));
    const QStringList log = events(true);
    ASSERT_GE(log.size(), 6);
    EXPECT_EQ(log.mid(0, 2),
              (QStringList{QStringLiteral("keydown 0x0 repeat=0"), QStringLiteral("flags 0x0")}));
    for (const QString& line : log.mid(2, log.size() - 4)) {
        EXPECT_EQ(line, QStringLiteral("keydown 0x0 repeat=1"));
    }
    EXPECT_EQ(log.mid(log.size() - 2),
              (QStringList{QStringLiteral("keyup 0x0"), QStringLiteral("flags 0x0")}));
    // The repeat is over: no further key-down follows within several intervals.
    EXPECT_TRUE(SuiteHarness::staysQuiet([&] { return !events().isEmpty(); }, 300))
        << qPrintable(events().join(QLatin1Char('|')));
}

TEST_F(AgentEvents, KilledAgentLeavesNoKeyDown) {
    startRunningAgent();
    pushProfile(MappingProfile({{0, Record(3, "512")}}, 1), kCommand900);
    press("01 00 00 00 00 00 00 00");
    ASSERT_TRUE(SuiteHarness::waitUntil(
        [&] { return events().contains(QStringLiteral("keydown 0x0 repeat=0")); }));
    // Killed with the key down: its connection goes, and with it the key,
    // as the kernel releases the keys of a uinput device that goes away.
    ASSERT_TRUE(suite.killProgram(kAgent));
    ASSERT_TRUE(SuiteHarness::waitUntil([&] {
        return events().contains(QStringLiteral("keyup 0x0"));
    })) << qPrintable(events().join(QLatin1Char('|')));
    const QStringList log = events();
    EXPECT_EQ(log.last(), QStringLiteral("keyup 0x0")) << qPrintable(log.join(QLatin1Char('|')));
    EXPECT_EQ(log.count(QStringLiteral("keyup 0x0")), 1);
}

TEST_F(AgentEvents, MacroWithPausePlaysInOrder) {
    startRunningAgent();
    // Shift down, A, Shift up, 100 ms, B.
    pushProfile(MappingProfile({{1, Record(4, "568,512,256,312,2048,100,523,267")}}, 1),
                kCommand900);
    press("02 00 00 00 00 00 00 00");
    press(qPrintable(kRelease));
    EXPECT_EQ(settled(7),
              (QStringList{QStringLiteral("flags 0x20000"), QStringLiteral("keydown 0x0 repeat=0"),
                           QStringLiteral("keyup 0x0"), QStringLiteral("flags 0x0"),
                           QStringLiteral("keydown 0xb repeat=0"), QStringLiteral("keyup 0xb"),
                           QStringLiteral("flags 0x0")}));
}

// A macro's pause does not hold the agent up: with button 5 playing "A
// down, 60 s, A up", button 4 (F12) goes down and up at once, and a quit
// during the pause ends the macro with A released and the rest unplayed.
// (The pause is far longer than any of the test's waits.)
TEST_F(AgentEvents, KeysAndQuitDoNotWaitForAMacroPause) {
    startRunningAgent();
    pushProfile(
        MappingProfile({{3, Record(3, "623")}, {4, Record(4, "512,2048,60000,256,523")}}, 1),
        kCommand900);
    press("08 00 00 00 00 00 00 00"); // button 5: the macro
    ASSERT_TRUE(waitForEvents(1)) << qPrintable(agentErrors());
    EXPECT_EQ(events(true), QStringList{QStringLiteral("keydown 0x0 repeat=0")});

    press("18 00 00 00 00 00 00 00"); // button 4 down as well: F12
    ASSERT_TRUE(SuiteHarness::waitUntil([&] {
        return events().contains(QStringLiteral("keydown 0x6f repeat=0"));
    })) << qPrintable(events().join(QLatin1Char('|')));
    press("08 00 00 00 00 00 00 00"); // button 4 up
    ASSERT_TRUE(SuiteHarness::waitUntil([&] {
        return events().contains(QStringLiteral("keyup 0x6f"));
    })) << qPrintable(events().join(QLatin1Char('|')));
    EXPECT_FALSE(events().contains(QStringLiteral("keyup 0x0")));

    press(qPrintable(kRelease));
    events(true);
    // The quit is served within the test's bounded wait, not after the pause.
    EXPECT_EQ(suite.stopProgram(kAgent), 0);
    ASSERT_TRUE(SuiteHarness::waitUntil([&] {
        return events().contains(QStringLiteral("keyup 0x0"));
    })) << qPrintable(events().join(QLatin1Char('|')));
    const QStringList log = events();
    // The macro's B never came.
    EXPECT_FALSE(log.contains(QStringLiteral("keydown 0xb repeat=0")))
        << qPrintable(log.join(QLatin1Char('|')));
}

TEST_F(AgentEvents, ProfileButtonAdvancesPushesStoresAndBroadcasts) {
    startRunningAgent();
    // Profile 2 differs from profile 1 in its resolution, so its push shows.
    PlistValue profiles = domain(kV2).get("ProfileArray");
    profiles.items()[2].set("Resolution", PlistValue::int32(3));
    ASSERT_TRUE(writeDomainKey(kV2, "ProfileArray", profiles));

    press("80 00 00 00 00 00 00 00");
    press(qPrintable(kRelease));
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return domain(kV2).intFor("ProfileNumber") == 2; }))
        << qPrintable(agentErrors());
    EXPECT_TRUE(SuiteHarness::waitUntil([&] { return suite.commands(1).last() == kCommand3500; }));
    ASSERT_TRUE(SuiteHarness::waitUntil([&] {
        for (const Broadcast& b : broadcasts()) {
            if (b.object == QLatin1String("ProfileChange")) {
                return true;
            }
        }
        return false;
    }));
    for (const Broadcast& b : broadcasts()) {
        if (b.object == QLatin1String("ProfileChange")) {
            EXPECT_EQ(b.name, QStringLiteral("OrvixSablecoil"));
            EXPECT_EQ(b.userInfo,
                      PlistValue::dictionary({{"ProfileNumber", PlistValue::int32(2)}}));
        }
    }
}

TEST_F(AgentEvents, OnTheFlyChangesLaterMotionStoresAndBroadcasts) {
    startRunningAgent();
    // Factory button 3 is on-the-fly sensitivity: hold it and turn the wheel down once.
    press("04 00 00 ff 00 00 00 00");
    press(qPrintable(kRelease));
    ASSERT_TRUE(SuiteHarness::waitUntil([&] {
        return domain(kV2).get("ProfileArray").at(1).realFor("Sensitivity") < 10.0;
    })) << qPrintable(agentErrors());
    EXPECT_DOUBLE_EQ(domain(kV2).get("ProfileArray").at(1).realFor("Sensitivity"), 9.8);

    suite.delivered(1, true);
    press("00 00 00 00 64 00 00 00"); // X = 100
    EXPECT_EQ(suite.delivered(1), QStringList{QStringLiteral("00 62 00 00 62 00 00 00")});

    bool seen = false;
    for (const Broadcast& b : broadcasts()) {
        if (b.object == QLatin1String("OtfsChange")) {
            seen = true;
            EXPECT_EQ(b.userInfo, PlistValue::dictionary({{"Sensitivity", PlistValue::real(9.8)}}));
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(AgentEvents, ResolutionSwitchSendsAndBroadcasts) {
    startRunningAgent();
    // Button 2: next resolution (0x4000); the stored profile is at 1800 dpi.
    pushProfile(MappingProfile({{1, Record(6, "16384")}}, 1), kCommand900);
    press("02 00 00 00 00 00 00 00");
    press(qPrintable(kRelease));
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return suite.commands(1).last() == kCommand3500; }))
        << qPrintable(suite.commands(1).join(QLatin1Char('|')));
    EXPECT_EQ(domain(kV2).get("ProfileArray").at(1).intFor("Resolution"), 3);
    ASSERT_TRUE(SuiteHarness::waitUntil([&] {
        for (const Broadcast& b : broadcasts()) {
            if (b.object == QLatin1String("DpiChange")) {
                return b.userInfo == PlistValue::dictionary({{"Resolution", PlistValue::int32(3)}});
            }
        }
        return false;
    }));
}

struct StuckCase {
    const char* name;
    int how; // 0 unplug, 1 profile button, 2 quit
};

class StuckKey : public AgentEvents, public testing::WithParamInterface<StuckCase> {};

TEST_P(StuckKey, HeldKeyIsReleased) {
    startRunningAgent();
    // Button 1 holds A; button 2 switches to the next profile.
    pushProfile(MappingProfile({{0, Record(3, "512")}, {1, Record(7, "20480")}}, 1), kCommand900);
    press("01 00 00 00 00 00 00 00");
    ASSERT_TRUE(waitForEvents(2));
    switch (GetParam().how) {
    case 0:
        ASSERT_TRUE(suite.sim({QStringLiteral("unplug"), QStringLiteral("1")}).ok());
        break;
    case 1:
        press("03 00 00 00 00 00 00 00"); // the profile switch while the key is held
        break;
    default:
        EXPECT_EQ(suite.stopProgram(kAgent), 0);
        break;
    }
    ASSERT_TRUE(SuiteHarness::waitUntil([&] {
        return events().contains(QStringLiteral("keyup 0x0"));
    })) << qPrintable(events().join(QLatin1Char('|')));
    // And the repeat is over: nothing but modifier-flag changes follows the release.
    EXPECT_TRUE(SuiteHarness::staysQuiet(
        [&] {
            const QStringList now = events();
            const qsizetype at = now.indexOf(QStringLiteral("keyup 0x0"));
            return std::any_of(now.begin() + at + 1, now.end(), [](const QString& line) {
                return !line.startsWith(QStringLiteral("flags "));
            });
        },
        400));
    const QStringList log = events();
    const qsizetype release = log.indexOf(QStringLiteral("keyup 0x0"));
    for (const QString& line : log.mid(release + 1)) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("flags ")))
            << qPrintable(log.join(QLatin1Char('|')));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StuckKey,
                         testing::Values(StuckCase{"Unplug", 0}, StuckCase{"ProfileChange", 1},
                                         StuckCase{"Quit", 2}),
                         [](const auto& info) { return info.param.name; });

} // namespace
