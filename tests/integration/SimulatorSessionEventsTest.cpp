// SPDX-License-Identifier: MIT
// SimulatorSessionEventsTest: sablecoil-sim's console session and its log of
// posted input events, through the command line and the D-Bus methods that
// the virtual backends call.
#include "Platform/virtual/SimulatorBus.h"
#include "tests/support/SuiteHarness.h"

#include <QDBusPendingReply>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Splits on single spaces and drops empty parts, so no argument made this way can hold a space.
// The test of bad names builds its argument lists directly for that reason.
QStringList split(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Each test gets its own private bus and a fresh simulator. The proxy lets tests call the
// service's D-Bus methods as well as its command line.
class SimulatorSessionEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(suite.startBus()) << qPrintable(suite.error());
        ASSERT_TRUE(suite.startSimulator()) << qPrintable(suite.error());
        sim = SimulatorBus::proxy(suite.connection());
    }

    // Trimmed so the expected states can be written without the trailing newline the command
    // prints.
    QString session() { return suite.sim(split("session")).out.trimmed(); }

    // Waits for a call of the simulator's methods from the test's connection.
    template <typename... Types>
    static QDBusPendingReply<Types...> finished(QDBusPendingReply<Types...> reply) {
        // Blocks until the call has its reply and returns it, so the caller can read its value or
        // error right away.
        reply.waitForFinished();
        return reply;
    }

    SuiteHarness suite;
    std::unique_ptr<SimulatorProxy> sim;
};

// The sequence shows that a repeated switch-out or logout is accepted and changes nothing. A login
// while someone is logged in replaces the user and puts the session on the console. User ids 0 and
// 4294967295 are both accepted.
TEST_F(SimulatorSessionEventsTest, SessionGoesThroughLoginSwitchAndLogout) {
    EXPECT_EQ(session(), QStringLiteral("logged-out"));
    // Show prints the same state as plain session, with its newline.
    EXPECT_EQ(suite.sim(split("session show")).out, QStringLiteral("logged-out\n"));

    // One step per row: the command, then what "session" prints.
    const struct {
        const char* command;
        const char* state;
    } steps[] = {
        {"session login alice 1000", "logged-in alice 1000 on-console"},
        {"session switch-out", "logged-in alice 1000 off-console"},
        {"session switch-out", "logged-in alice 1000 off-console"},
        {"session switch-in", "logged-in alice 1000 on-console"},
        {"session switch-out", "logged-in alice 1000 off-console"},
        {"session login bob 4294967295", "logged-in bob 4294967295 on-console"},
        {"session logout", "logged-out"},
        {"session logout", "logged-out"},
        {"session login carol 0", "logged-in carol 0 on-console"},
    };
    // Every step must succeed with empty output; the state is read by a separate session call
    // after each one.
    for (const auto& step : steps) {
        const auto result = suite.sim(split(step.command));
        EXPECT_TRUE(result.ok()) << step.command << ": " << qPrintable(result.err);
        EXPECT_EQ(result.out, QString()) << step.command;
        EXPECT_EQ(session(), QString::fromLatin1(step.state)) << "after " << step.command;
    }
}

// SessionInfo must answer through the Qt proxy, and busctl then shows the dictionary's entries
// with their D-Bus types: booleans for the two flags, a string name and an unsigned 32-bit id.
TEST_F(SimulatorSessionEventsTest, SessionInfoCarriesTheDictionary) {
    ASSERT_TRUE(suite.sim(split("session login alice 1000")).ok());
    ASSERT_TRUE(suite.sim(split("session switch-out")).ok());
    const auto reply = finished(sim->SessionInfo());
    ASSERT_FALSE(reply.isError()) << qPrintable(reply.error().message());

    // The entries with their D-Bus types, as busctl sees them.
    const auto busctl =
        suite.busctl({QStringLiteral("call"), QString::fromLatin1(SimulatorBus::kService),
                      QString::fromLatin1(SimulatorBus::kPath),
                      SimulatorProxy::staticInterfaceName(), QStringLiteral("SessionInfo")});
    ASSERT_TRUE(busctl.ok()) << qPrintable(busctl.err);
    for (const char* entry : {"\"LoginDone\" b true", "\"OnConsole\" b false",
                              "\"UserName\" s \"alice\"", "\"UserId\" u 1000"}) {
        EXPECT_TRUE(busctl.out.contains(QString::fromLatin1(entry))) << qPrintable(busctl.out);
    }
}

// A session command that fails: its exit status and a part of the error line.
struct SessionErrorCase {
    const char* name;
    const char* command;
    int exitCode;
    const char* message;
};

// The same fixture, run once for each SessionErrorCase below.
class SimulatorSessionErrorTest : public SimulatorSessionEventsTest,
                                  public ::testing::WithParamInterface<SessionErrorCase> {};

// The session is logged out when each case runs and must still be logged out afterwards. In the
// table, status 1 goes with a switch while nobody is logged in, and 2 with arguments that are
// missing, extra or out of range.
TEST_P(SimulatorSessionErrorTest, FailsClearlyAndChangesNothing) {
    const SessionErrorCase& c = GetParam();
    const auto result = suite.sim(split(c.command));
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("sablecoil-sim: "))) << qPrintable(result.err);
    EXPECT_TRUE(result.err.contains(QString::fromLatin1(c.message))) << qPrintable(result.err);
    EXPECT_EQ(result.out, QString());
    EXPECT_EQ(session(), QStringLiteral("logged-out"));
}

// The last argument names each instance after its name field, so failures read as
// Cases/...FailsClearlyAndChangesNothing/NegativeId.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatorSessionErrorTest,
    ::testing::Values(
        SessionErrorCase{"SwitchOutLoggedOut", "session switch-out", 1, "nobody is logged in"},
        SessionErrorCase{"SwitchInLoggedOut", "session switch-in", 1, "nobody is logged in"},
        SessionErrorCase{"LoginWithoutId", "session login alice", 2,
                         "session login takes a user name and a user id"},
        SessionErrorCase{"NegativeId", "session login alice -1", 2, "\"-1\" is not a user id"},
        SessionErrorCase{"IdTooLarge", "session login alice 4294967296", 2,
                         "\"4294967296\" is not a user id"},
        SessionErrorCase{"UnknownSubcommand", "session suspend", 2, "session login NAME UID"},
        SessionErrorCase{"LogoutWithArgument", "session logout now", 2,
                         "session logout takes no arguments"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty name, and names holding a space, a tab or a newline, are refused with status 1 and
// leave nobody logged in.
TEST_F(SimulatorSessionEventsTest, LoginRefusesNamesThatBreakTheFormat) {
    // Passed as one argument each; the service refuses them, not only the command line.
    for (const QString& name : {QString(), QStringLiteral("bob smith"), QStringLiteral("tab\tname"),
                                QStringLiteral("line\nbreak")}) {
        const auto result = suite.sim(
            {QStringLiteral("session"), QStringLiteral("login"), name, QStringLiteral("1000")});
        EXPECT_EQ(result.exitCode, 1) << qPrintable(name);
        EXPECT_TRUE(result.err.contains(QStringLiteral("is not a user name")))
            << qPrintable(result.err);
    }
    // Calling the service directly bypasses the command line and must fail with the standard
    // InvalidArgs error. The id is passed as an unsigned value.
    const auto reply = finished(sim->SessionLogin(QStringLiteral("a b"), 7u));
    EXPECT_EQ(reply.error().name(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    EXPECT_EQ(session(), QStringLiteral("logged-out"));
}

// Records every SessionBecameActive signal seen on the test's connection from the simulator's
// object path.
TEST_F(SimulatorSessionEventsTest, SwitchInSendsBecameActiveOnly) {
    SignalRecorder became(suite.connection(), QString::fromLatin1(SimulatorBus::kPath),
                          SimulatorProxy::staticInterfaceName(),
                          QStringLiteral("SessionBecameActive"));
    ASSERT_TRUE(became.isListening());
    // The second login happens while the first user is off the console and brings the session back
    // on, yet it must not send the signal.
    for (const char* command : {"session login alice 1000", "session switch-out",
                                "session login bob 1001", "session logout"}) {
        ASSERT_TRUE(suite.sim(split(command)).ok()) << command;
    }
    // A round trip through the simulator: its signals sent so far have arrived.
    ASSERT_FALSE(finished(sim->SessionInfo()).isError());
    suite.barrier();
    EXPECT_EQ(became.messages().size(), 0);

    ASSERT_TRUE(suite.sim(split("session login alice 1000")).ok());
    ASSERT_TRUE(suite.sim(split("session switch-out")).ok());
    ASSERT_TRUE(suite.sim(split("session switch-in")).ok());
    ASSERT_FALSE(finished(sim->SessionInfo()).isError());
    suite.barrier();
    // Only the switch-in of the second phase sends the signal, exactly once.
    ASSERT_EQ(became.messages().size(), 1);
    // An empty signature means the signal carries no arguments.
    EXPECT_EQ(became.messages().first().signature(), QString());
}

// One posted event and the line the log shows for it.
struct EventCase {
    // Posts one event through the proxy and returns the pending status reply.
    std::function<QDBusPendingReply<int>(SimulatorProxy&)> post;
    const char* line;
};

TEST_F(SimulatorSessionEventsTest, EventsPrintEveryKindInPostingOrder) {
    // The cases include edge values: key 0 and 0xff, flags 0 and all 32 bits set. The log writes
    // values in lowercase hex without padding, except system-defined events, which are written in
    // decimal.
    const EventCase cases[] = {
        {[](SimulatorProxy& s) { return s.PostKey(0x00, true, false); }, "keydown 0x0 repeat=0"},
        {[](SimulatorProxy& s) { return s.PostKey(0x7e, true, true); }, "keydown 0x7e repeat=1"},
        {[](SimulatorProxy& s) { return s.PostKey(0xff, false, false); }, "keyup 0xff"},
        {[](SimulatorProxy& s) { return s.PostFlags(0x20000); }, "flags 0x20000"},
        {[](SimulatorProxy& s) { return s.PostFlags(0); }, "flags 0x0"},
        {[](SimulatorProxy& s) { return s.PostFlags(0xffffffffu); }, "flags 0xffffffff"},
        {[](SimulatorProxy& s) { return s.PostKeyboard(0x38, true); }, "keyboard 0x38 down"},
        {[](SimulatorProxy& s) { return s.PostKeyboard(0x3b, false); }, "keyboard 0x3b up"},
        {[](SimulatorProxy& s) { return s.PostAux(7); }, "aux 0x7"},
        {[](SimulatorProxy& s) { return s.PostAux(0); }, "aux 0x0"},
        {[](SimulatorProxy& s) { return s.PostSystemDefined(10); }, "sysdefined 10"},
        {[](SimulatorProxy& s) { return s.PostSystemDefined(255); }, "sysdefined 255"},
    };
    // The log starts empty on a fresh simulator.
    EXPECT_EQ(suite.sim(split("events")).out, QString());
    QStringList expected;
    for (const EventCase& c : cases) {
        // A reply of another type than the status would be an error here.
        const auto reply = finished(c.post(*sim));
        ASSERT_FALSE(reply.isError()) << c.line << ": " << qPrintable(reply.error().message());
        // Each post must answer with status 0.
        EXPECT_EQ(reply.value(), 0) << c.line;
        expected.append(QString::fromLatin1(c.line));
    }
    // The log keeps one line per event in posting order.
    EXPECT_EQ(suite.sim(split("events")).lines(), expected);
    // --clear prints the log once more, then empties it.
    EXPECT_EQ(suite.sim(split("events --clear")).lines(), expected);
    EXPECT_EQ(suite.sim(split("events")).out, QString());

    ASSERT_FALSE(finished(sim->PostAux(1)).isError());
    // Passing true over D-Bus also returns the log and then empties it, like the --clear option.
    const auto events = finished(sim->Events(true));
    ASSERT_FALSE(events.isError()) << qPrintable(events.error().message());
    EXPECT_EQ(events.value(), QStringList{QStringLiteral("aux 0x1")});
    EXPECT_EQ(suite.sim(split("events")).out, QString());
}

TEST_F(SimulatorSessionEventsTest, EventsRefusesOtherArguments) {
    // Any argument other than --clear is a usage error with status 2.
    const auto result = suite.sim(split("events --all"));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral("events takes only an optional --clear")))
        << qPrintable(result.err);
}

} // namespace
