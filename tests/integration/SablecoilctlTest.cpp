// SPDX-License-Identifier: MIT
// End-to-end tests of sablecoilctl with the agent, the driver host and the
// simulator on a private bus: a `set` changes what the mouse does (the
// command word it receives, the key the agent plays for a button), `show
// --json` reads back what was set, values the settings' rules refuse and
// files that are no configuration change nothing, and export, import and
// reset work on the whole configuration or one profile.
#include "tests/support/AgentSuite.h"
#include "tests/support/BuildPaths.h"

#include "Platform/value/PlistValue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// All-zero report sent after each press in the button-4 test, so every press the agent sees is
// followed by a release.
const QString kRelease = QStringLiteral("00 00 00 00 00 00 00 00");
// The command words of a second-generation profile with report rate 500/s
// and both lights: the factory's as the agent first sends it, and profile 1
// as written (with its number) at 1800 dpi and at 900 dpi.
const QString kFactoryCommand = QStringLiteral("02 02 00 03");
// Differs from the factory word only in the third word, which carries the profile number, so a
// match shows that profile 1 was written.
const QString kCommand1800 = QStringLiteral("02 02 01 03");
// Differs from kCommand1800 only in the second word; tests compare whole strings, so any other
// change in the word also fails the wait.
const QString kCommand900 = QStringLiteral("02 03 01 03");

// Fixture over AgentSuite whose helpers run the command-line tool and read back the stored
// settings. Every test but the first starts the running agent before calling them.
class Sablecoilctl : public AgentSuite {
protected:
    // Runs the built tool through the suite harness and returns its result, whose exit code,
    // standard output and standard error the tests check.
    SuiteHarness::CommandResult ctl(const QStringList& args) {
        return suite.run(BuildPaths::ctl(), args);
    }
    // Uses EXPECT rather than ASSERT so a failing show does not end the test. If the output is not
    // a JSON object, QJsonDocument gives an empty object, lookups come back undefined, and the
    // caller's comparison fails instead of crashing.
    QJsonObject showJson() {
        const auto shown = ctl({QStringLiteral("show"), QStringLiteral("--json")});
        EXPECT_TRUE(shown.ok()) << qPrintable(shown.err);
        return QJsonDocument::fromJson(shown.out.toUtf8()).object();
    }
    // Returns the raw bytes of the kV2 settings file, or an empty array if it cannot be opened.
    // Comparing two reads therefore catches any rewrite, even one that keeps the same values.
    QByteArray settingsFile() const {
        QFile file(domainPath(kV2));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Counts the broadcasts whose object is PrefsChange. Tests take the count before and after a
    // step to see whether the step sent a change notice.
    qsizetype prefsChanges() const {
        qsizetype n = 0;
        for (const Broadcast& b : broadcasts()) {
            n += b.object == QLatin1String("PrefsChange") ? 1 : 0;
        }
        return n;
    }
    // Entry n of ProfileArray. The tests use index 0 as the factory profile and indexes 1 to 3 for
    // the numbered profiles, so profile(1) is profile 1.
    const PlistValue profile(int n) const {
        return domain(kV2).get("ProfileArray").at(static_cast<std::size_t>(n));
    }
};

// The agent is never started here, so no settings exist. Show must then exit with status 2, write
// its reason to standard error and print nothing on standard output.
TEST_F(Sablecoilctl, WithoutSettingsShowFailsWithStatusTwo) {
    const auto shown = ctl({QStringLiteral("show")});
    EXPECT_EQ(shown.exitCode, 2);
    EXPECT_FALSE(shown.err.isEmpty());
    EXPECT_TRUE(shown.out.isEmpty());
}

TEST_F(Sablecoilctl, ListNamesTheMouseItsGenerationAndFirmware) {
    startRunningAgent();
    const auto listed = ctl({QStringLiteral("list"), QStringLiteral("--json")});
    ASSERT_TRUE(listed.ok()) << qPrintable(listed.err);
    const QJsonArray mice = QJsonDocument::fromJson(listed.out.toUtf8()).array();
    // Exactly one mouse is expected, and its path must be the first path the driver host manages.
    ASSERT_EQ(mice.size(), 1) << qPrintable(listed.out);
    const QJsonObject mouse = mice.at(0).toObject();
    EXPECT_EQ(mouse[QStringLiteral("path")].toString(), suite.managedPaths().value(0));
    EXPECT_EQ(mouse[QStringLiteral("generation")].toInt(), 2);
    EXPECT_EQ(mouse[QStringLiteral("firmware")].toString(), QStringLiteral("1.01"));
}

TEST_F(Sablecoilctl, SetResolutionReachesTheMouseAndShowReadsItBack) {
    startRunningAgent();
    // Checking the factory word first proves that the later 900 dpi word comes from this set.
    ASSERT_EQ(suite.commands(1).last(), kFactoryCommand);
    const auto set =
        ctl({QStringLiteral("set"), QStringLiteral("resolution"), QStringLiteral("900")});
    ASSERT_TRUE(set.ok()) << qPrintable(set.err);
    // Polled, because set returns before the agent has sent the new word to the mouse.
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return suite.commands(1).last() == kCommand900; }))
        << qPrintable(suite.commands(1).join(QLatin1Char('|'))) << qPrintable(agentErrors());
    // The store keeps 1 for 900 dpi while show reports 900, so show converts the stored value. The
    // reset test also relies on 450 dpi being stored as 0.
    EXPECT_EQ(profile(1).intFor("Resolution"), 1);
    EXPECT_EQ(showJson()[QStringLiteral("resolution")].toInt(), 900);
}

TEST_F(Sablecoilctl, ButtonFourSetToF12MakesTheAgentPlayF12) {
    startRunningAgent();
    const auto set = ctl({QStringLiteral("set"), QStringLiteral("button"), QStringLiteral("4"),
                          QStringLiteral("key"), QStringLiteral("F12")});
    ASSERT_TRUE(set.ok()) << qPrintable(set.err);
    // Once the agent has the new settings, a press of button 4 plays F12 on
    // the virtual keyboard (virtual key 0x6f); until then it plays the
    // factory command, so the press is repeated until F12 shows.
    events(true);
    // Each poll sends a press and then a release. If the simulator refuses either report, the poll
    // counts as a miss and is tried again. The poll succeeds only once both a keydown and a keyup
    // of F12 appear in the event log.
    EXPECT_TRUE(SuiteHarness::waitUntil([&] {
        if (!suite.report(1, QStringLiteral("10 00 00 00 00 00 00 00")) ||
            !suite.report(1, kRelease)) {
            return false;
        }
        const QStringList log = events();
        return log.contains(QStringLiteral("keydown 0x6f repeat=0")) &&
               log.contains(QStringLiteral("keyup 0x6f"));
    })) << qPrintable(events().join(QLatin1Char('|')))
        << qPrintable(agentErrors());

    // Inputs are zero-based, so index 3 is button 4. Show gives the type, the key name and a
    // function text that wraps the key in angle brackets.
    const QJsonObject button4 = showJson()[QStringLiteral("inputs")].toArray().at(3).toObject();
    EXPECT_EQ(button4[QStringLiteral("type")].toString(), QStringLiteral("key"));
    EXPECT_EQ(button4[QStringLiteral("key")].toString(), QStringLiteral("F12"));
    EXPECT_EQ(button4[QStringLiteral("function")].toString(), QStringLiteral("<F12>"));
}

TEST_F(Sablecoilctl, MacroAndCommandReadBackInWords) {
    startRunningAgent();
    // Each macro step is a separate argument. Shift+A is read back as Shift held down around A,
    // and the 100ms pause and B stay in place.
    ASSERT_TRUE(ctl({QStringLiteral("set"), QStringLiteral("button"), QStringLiteral("5"),
                     QStringLiteral("macro"), QStringLiteral("Shift+A"), QStringLiteral("100ms"),
                     QStringLiteral("B")})
                    .ok());
    ASSERT_TRUE(ctl({QStringLiteral("set"), QStringLiteral("wheel"), QStringLiteral("up"),
                     QStringLiteral("command"), QStringLiteral("copy")})
                    .ok());
    const QJsonArray inputs = showJson()[QStringLiteral("inputs")].toArray();
    // Index 4 is button 5. The wheel-up input follows the five buttons at index 5.
    const QJsonObject button5 = inputs.at(4).toObject();
    EXPECT_EQ(button5[QStringLiteral("function")].toString(), QStringLiteral("Macro"));
    EXPECT_EQ(button5[QStringLiteral("macro")].toString(),
              QStringLiteral("down:Shift A up:Shift 100ms B"));
    const QJsonObject wheelUp = inputs.at(5).toObject();
    EXPECT_EQ(wheelUp[QStringLiteral("type")].toString(), QStringLiteral("command"));
    EXPECT_EQ(wheelUp[QStringLiteral("function")].toString(), QStringLiteral("Copy"));
}

TEST_F(Sablecoilctl, RefusedValuesChangeNothing) {
    startRunningAgent();
    // The factory profile has one clicking input: taking it away is refused.
    int clicks = 0;
    int clicking = -1;
    const QJsonArray inputs = showJson()[QStringLiteral("inputs")].toArray();
    for (int i = 0; i < inputs.size(); ++i) {
        if (inputs.at(i).toObject()[QStringLiteral("type")].toString() == QLatin1String("click")) {
            ++clicks;
            clicking = i;
        }
    }
    ASSERT_EQ(clicks, 1);
    // An index below 5 means the click is on a button, which the command line addresses by its
    // index plus one.
    ASSERT_LT(clicking, 5);
    // Both the file bytes and the broadcast count are taken before any refused command, so nothing
    // a refusal writes or announces can go unseen.
    const QByteArray before = settingsFile();
    const qsizetype broadcastsBefore = prefsChanges();
    const QStringList refused[] = {
        {QStringLiteral("set"), QStringLiteral("resolution"), QStringLiteral("3600")},
        {QStringLiteral("set"), QStringLiteral("report-rate"), QStringLiteral("250")},
        {QStringLiteral("set"), QStringLiteral("tracking"), QStringLiteral("11")},
        {QStringLiteral("set"), QStringLiteral("button"), QString::number(clicking + 1),
         QStringLiteral("menu")},
        {QStringLiteral("set"), QStringLiteral("wheel"), QStringLiteral("up"),
         QStringLiteral("otf-sensitivity")},
        {QStringLiteral("set"), QStringLiteral("wheel"), QStringLiteral("down"),
         QStringLiteral("otf-macro"), QStringLiteral("A")},
        {QStringLiteral("set"), QStringLiteral("lights"), QStringLiteral("bright")},
    };
    for (const QStringList& args : refused) {
        const auto result = ctl(args);
        // Every refusal must exit with status 1 and explain itself on standard error. The argument
        // list is printed so a failure names the case.
        EXPECT_EQ(result.exitCode, 1) << qPrintable(args.join(QLatin1Char(' ')));
        EXPECT_FALSE(result.err.isEmpty()) << qPrintable(args.join(QLatin1Char(' ')));
    }
    EXPECT_EQ(settingsFile(), before);
    // The count is taken only after the suite barrier, so a change notice still on its way from a
    // refused command would be counted.
    suite.barrier();
    EXPECT_EQ(prefsChanges(), broadcastsBefore);
}

TEST_F(Sablecoilctl, ImportOfABadFileChangesNothing) {
    startRunningAgent();
    // Three imports must fail: a plist cut off mid-key, a complete plist that holds only a
    // ProfileNumber, and a path that does not exist.
    const QString garbage = suite.tempPath(QStringLiteral("garbage.plist"));
    const QString notConfig = suite.tempPath(QStringLiteral("other.plist"));
    {
        QFile g(garbage);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("<?xml version=\"1.0\"?><plist><dict><key>Pro");
        QFile o(notConfig);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>ProfileNumber</key>"
                "<integer>9</integer></dict></plist>");
    }
    const QByteArray before = settingsFile();
    const qsizetype broadcastsBefore = prefsChanges();
    for (const QString& file : {garbage, notConfig, suite.tempPath(QStringLiteral("missing"))}) {
        const auto imported = ctl({QStringLiteral("import"), file});
        EXPECT_NE(imported.exitCode, 0) << qPrintable(file);
        // The error message must name the file that could not be imported.
        EXPECT_TRUE(imported.err.contains(file)) << qPrintable(imported.err);
    }
    EXPECT_EQ(settingsFile(), before);
    suite.barrier();
    EXPECT_EQ(prefsChanges(), broadcastsBefore);
}

TEST_F(Sablecoilctl, ExportThenImportRoundTrips) {
    startRunningAgent();
    const QString file = suite.tempPath(QStringLiteral("mine.plist"));
    ASSERT_TRUE(ctl({QStringLiteral("export"), file}).ok());
    // The snapshot is taken from the stored settings rather than the exported file, so the round
    // trip is judged on what the agent keeps.
    const PlistValue exported = domain(kV2).get("ProfileArray");
    ASSERT_TRUE(
        ctl({QStringLiteral("set"), QStringLiteral("resolution"), QStringLiteral("900")}).ok());
    // Waiting for the 900 dpi word first means the later wait for the 1800 dpi word can only be
    // met by the import.
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return suite.commands(1).last() == kCommand900; }));

    const auto imported = ctl({QStringLiteral("import"), file});
    ASSERT_TRUE(imported.ok()) << qPrintable(imported.err);
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return suite.commands(1).last() == kCommand1800; }))
        << qPrintable(suite.commands(1).join(QLatin1Char('|')));
    // The whole ProfileArray must equal the snapshot, not just the resolution.
    EXPECT_EQ(domain(kV2).get("ProfileArray"), exported);
    EXPECT_EQ(showJson()[QStringLiteral("resolution")].toInt(), 1800);
}

TEST_F(Sablecoilctl, ResetOfOneProfileLeavesTheOthersAndTheCurrentOne) {
    startRunningAgent();
    // Copied before any change, to serve as the factory reference for both resets.
    const PlistValue factory = profile(0);
    // Profile 3 gets 450 dpi, then profile 1 is made current again with 900 dpi.
    for (const QStringList& args :
         {QStringList{QStringLiteral("set"), QStringLiteral("profile"), QStringLiteral("3")},
          QStringList{QStringLiteral("set"), QStringLiteral("resolution"), QStringLiteral("450")},
          QStringList{QStringLiteral("set"), QStringLiteral("profile"), QStringLiteral("1")},
          QStringList{QStringLiteral("set"), QStringLiteral("resolution"),
                      QStringLiteral("900")}}) {
        const auto result = ctl(args);
        ASSERT_TRUE(result.ok()) << qPrintable(args.join(QLatin1Char(' ')))
                                 << qPrintable(result.err);
    }
    // 450 dpi is stored as 0, so this shows the 450 really went to profile 3.
    ASSERT_EQ(profile(3).intFor("Resolution"), 0);

    const auto reset =
        ctl({QStringLiteral("reset"), QStringLiteral("--profile"), QStringLiteral("3")});
    ASSERT_TRUE(reset.ok()) << qPrintable(reset.err);
    // Resetting profile 3 leaves profile 1 current and keeps its 900 dpi.
    EXPECT_EQ(domain(kV2).intFor("ProfileNumber"), 1);
    EXPECT_EQ(profile(3).intFor("Resolution"), factory.intFor("Resolution"));
    EXPECT_EQ(profile(1).intFor("Resolution"), 1);

    // Without --profile, reset restores every profile. Profile 1 returns to the factory
    // resolution, and the mouse receives the 1800 dpi word again.
    ASSERT_TRUE(ctl({QStringLiteral("reset")}).ok());
    EXPECT_EQ(profile(1).intFor("Resolution"), factory.intFor("Resolution"));
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return suite.commands(1).last() == kCommand1800; }))
        << qPrintable(suite.commands(1).join(QLatin1Char('|')));
}

} // namespace
