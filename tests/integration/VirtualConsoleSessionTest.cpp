// SPDX-License-Identifier: MIT
// VirtualConsoleSessionTest: the console session backend against the real
// simulator on a private bus, and against malformed answers.
#include "Platform/virtual/VirtualConsoleSession.h"
#include "Platform/virtual/SimulatorBus.h"
#include "tests/support/SuiteHarness.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Splits a command on spaces and drops empty pieces, so "session login alice 1000" becomes the
// four arguments passed to suite.sim.
QStringList split(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Each case gets a fresh private bus and a running simulator from SetUp. A fatal failure there
// stops the case before its body runs.
class VirtualConsoleSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(suite.startBus()) << qPrintable(suite.error());
        ASSERT_TRUE(suite.startSimulator()) << qPrintable(suite.error());
    }

    // ASSERT_TRUE in a void helper returns only from the helper. After a failed command the
    // calling test runs on, and its later expectations report what followed from the failure.
    void sim(const char* command) {
        const auto result = suite.sim(split(command));
        ASSERT_TRUE(result.ok()) << command << ": " << qPrintable(result.err);
    }

    // Every signal the simulator sent before this call has been handled here:
    // the simulator answers only after it sent them.
    void settle(VirtualConsoleSession& session) {
        ASSERT_TRUE(session.copySessionInfo().has_value());
        // The reply to the blocking call above comes after the signals, so they are already queued
        // on this thread. processEvents dispatches them to the session's handlers. Without this, a
        // count checked right after settle could miss a late call.
        QCoreApplication::processEvents();
    }

    // The harness that owns the bus and simulator a case uses. suite.connection() is the
    // connection each session here is built on, except in the answer tests.
    SuiteHarness suite;
};

// Each copySessionInfo call follows its command directly, without settle, because the call itself
// asks the simulator for its current state.
TEST_F(VirtualConsoleSessionTest, FollowsLoginSwitchAndLogout) {
    VirtualConsoleSession session(suite.connection());

    // Before any login the simulator still answers, with both flags false. A value means the
    // simulator answered, and no value means it did not (see NoSimulatorGivesNoSession).
    std::optional<SessionInfo> info = session.copySessionInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->loginDone);
    EXPECT_FALSE(info->onConsole);

    sim("session login alice 1000");
    info = session.copySessionInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->loginDone);
    EXPECT_TRUE(info->onConsole);
    EXPECT_EQ(info->userName, "alice");
    EXPECT_EQ(info->userId, 1000u);

    // switch-out keeps the login and the user name and clears only onConsole.
    sim("session switch-out");
    info = session.copySessionInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->loginDone);
    EXPECT_FALSE(info->onConsole);
    EXPECT_EQ(info->userName, "alice");

    // 4294967295 is the largest 32-bit unsigned value, so this checks that the user id arrives
    // without sign or truncation. This login comes while alice is still logged in and replaces
    // her.
    sim("session login bob 4294967295");
    info = session.copySessionInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->onConsole);
    EXPECT_EQ(info->userName, "bob");
    EXPECT_EQ(info->userId, 4294967295u);

    // After logout both flags are false. The user name and id are not checked.
    sim("session logout");
    info = session.copySessionInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->loginDone);
    EXPECT_FALSE(info->onConsole);
}

// Only switch-in calls the handler. Login, switch-out and replacing the user do not call it.
TEST_F(VirtualConsoleSessionTest, HandlerRunsOnceForEachSwitchBack) {
    VirtualConsoleSession session(suite.connection());
    int calls = 0;
    session.setBecameActiveHandler([&calls] { ++calls; });

    sim("session login alice 1000");
    sim("session switch-out");
    // Settling before checking for zero calls makes sure any signal from login or switch-out would
    // already have reached the handler.
    settle(session);
    EXPECT_EQ(calls, 0) << "login and switch-out are no switch back";

    sim("session switch-in");
    // waitUntil returns once the handler has run at least once. The settle after it catches any
    // second call, so the count of 1 shows exactly one call.
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return calls >= 1; }));
    settle(session);
    EXPECT_EQ(calls, 1);

    sim("session login bob 1001"); // replacing the user sends nothing
    // A second switch-out and switch-in pair must raise the count by exactly one, to 2.
    sim("session switch-out");
    sim("session switch-in");
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return calls >= 2; }));
    settle(session);
    EXPECT_EQ(calls, 2);
}

// The session is built while nothing owns the simulator's name, so it has no session info yet. Its
// handler still fires once a simulator starts later and switches in.
TEST_F(VirtualConsoleSessionTest, HandlerFollowsASimulatorStartedLater) {
    // Stops the simulator that SetUp started, so the session below is constructed with no
    // simulator on the bus.
    ASSERT_EQ(suite.stopProgram(QStringLiteral("sablecoil-sim")), 0);
    VirtualConsoleSession session(suite.connection());
    EXPECT_FALSE(session.copySessionInfo().has_value());
    int calls = 0;
    session.setBecameActiveHandler([&calls] { ++calls; });

    ASSERT_TRUE(suite.startSimulator()) << qPrintable(suite.error());
    sim("session login alice 1000");
    // Here switch-in follows the login directly, with no switch-out between them, and the handler
    // is still called once.
    sim("session switch-in");
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return calls >= 1; }));
    settle(session);
    EXPECT_EQ(calls, 1);
}

// With no simulator, copySessionInfo gives no value rather than a default SessionInfo.
TEST_F(VirtualConsoleSessionTest, NoSimulatorGivesNoSession) {
    ASSERT_EQ(suite.stopProgram(QStringLiteral("sablecoil-sim")), 0);
    VirtualConsoleSession session(suite.connection());
    EXPECT_FALSE(session.copySessionInfo().has_value());
}

// A stand-in for the simulator that answers SessionInfo with given arguments.
class FakeSimulator : public QDBusVirtualObject {
public:
    // Keeps the argument list that is sent back unchanged as the reply to every SessionInfo call.
    explicit FakeSimulator(QVariantList reply) : fReply(std::move(reply)) {}

    // Returns no introspection data; only handleMessage decides the answers.
    QString introspect(const QString&) const override { return {}; }
    // Replies to SessionInfo with fReply as the arguments, whatever their count or types, so
    // malformed answers reach the session. Returning false for any other member leaves that
    // message unhandled by this object.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("SessionInfo")) {
            return false;
        }
        // The count goes up before the reply is sent. Once the session's call has returned, the
        // test thread therefore reads 1.
        ++fCalls;
        connection.send(message.createReply(fReply));
        return true;
    }
    int calls() const { return fCalls; }

private:
    QVariantList fReply;
    std::atomic<int> fCalls{0};
};

// One answer of the stand-in and whether it is a session dictionary.
struct AnswerCase {
    // Also used as the suffix of the parameterized test's name.
    const char* name;
    // The reply's arguments; a well-formed reply is a single map.
    QVariantList reply;
    // Whether copySessionInfo is expected to give a value for this reply.
    bool readable;
};

// UserId is built explicitly as uint. A plain 1000 would be a signed int, which the SignedUserId
// case shows is refused.
QVariantMap validEntries() {
    return {{QStringLiteral("LoginDone"), true},
            {QStringLiteral("OnConsole"), false},
            {QStringLiteral("UserName"), QStringLiteral("alice")},
            {QStringLiteral("UserId"), QVariant::fromValue<uint>(1000)}};
}

// The valid entries with one of them replaced, or removed for an invalid value.
QVariantMap with(const char* key, const QVariant& value) {
    QVariantMap map = validEntries();
    // An invalid QVariant means remove, so with("UserId", QVariant()) gives the valid map without
    // UserId, and with("Seat", ...) adds a fourth-plus key.
    if (value.isValid()) {
        map.insert(QString::fromLatin1(key), value);
    } else {
        map.remove(QString::fromLatin1(key));
    }
    return map;
}

class VirtualConsoleSessionAnswerTest : public ::testing::TestWithParam<AnswerCase> {
protected:
    SuiteHarness suite;
};

TEST_P(VirtualConsoleSessionAnswerTest, ReadsOnlyAWellFormedDictionary) {
    ASSERT_TRUE(suite.startBus()) << qPrintable(suite.error());
    // The stand-in answers on a thread of its own while the session's call blocks this one.
    QThread thread;
    thread.start();
    FakeSimulator simulator(GetParam().reply);
    simulator.moveToThread(&thread);
    QDBusConnection fake = suite.connection();
    ASSERT_TRUE(fake.registerVirtualObject(QString::fromLatin1(SimulatorBus::kPath), &simulator));
    ASSERT_TRUE(fake.registerService(QString::fromLatin1(SimulatorBus::kService)));

    const QString name = QStringLiteral("answer-test");
    {
        QDBusConnection own = QDBusConnection::connectToBus(suite.busAddress(), name);
        ASSERT_TRUE(own.isConnected());
        // The session and its connection live in this block and are destroyed before
        // disconnectFromBus removes the named connection.
        VirtualConsoleSession session(own);
        const std::optional<SessionInfo> info = session.copySessionInfo();
        EXPECT_EQ(info.has_value(), GetParam().readable);
        // The fields are checked only when a value came and one was expected. An unexpected value
        // is reported by the has_value check alone.
        if (info && GetParam().readable) {
            EXPECT_TRUE(info->loginDone);
            EXPECT_FALSE(info->onConsole);
            EXPECT_EQ(info->userName, "alice");
            EXPECT_EQ(info->userId, 1000u);
        }
        EXPECT_EQ(simulator.calls(), 1) << "the stand-in answered";
    }
    QDBusConnection::disconnectFromBus(name);
    fake.unregisterObject(QString::fromLatin1(SimulatorBus::kPath));
    // Quitting and waiting ends the thread's event loop before simulator, which is declared after
    // the thread, is destroyed at the end of the scope.
    thread.quit();
    thread.wait();
}

// A reply is readable only as a single dictionary with the expected keys at their expected types,
// and an extra key is tolerated. A non-dictionary, no arguments, two arguments, a missing key, or
// a wrong type is unreadable: a signed int for UserId, a uint for UserName, a string or an int for
// the flags.
INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualConsoleSessionAnswerTest,
    ::testing::Values(
        AnswerCase{"WellFormed", {validEntries()}, true},
        AnswerCase{"ExtraEntry", {with("Seat", QStringLiteral("seat0"))}, true},
        AnswerCase{"NotADictionary", {QStringLiteral("logged-in")}, false},
        AnswerCase{"NoArguments", {}, false},
        AnswerCase{"TwoArguments", {validEntries(), QStringLiteral("extra")}, false},
        AnswerCase{"MissingUserId", {with("UserId", QVariant())}, false},
        AnswerCase{"MissingLoginDone", {with("LoginDone", QVariant())}, false},
        AnswerCase{"SignedUserId", {with("UserId", QVariant(1000))}, false},
        AnswerCase{"NumericUserName", {with("UserName", QVariant::fromValue<uint>(7))}, false},
        AnswerCase{"StringLoginDone", {with("LoginDone", QStringLiteral("true"))}, false},
        AnswerCase{"IntegerOnConsole", {with("OnConsole", QVariant(1))}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
