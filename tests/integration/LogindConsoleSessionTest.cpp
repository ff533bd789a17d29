// SPDX-License-Identifier: MIT
// LogindConsoleSessionTest: the console session against dbusmock's logind
// template on a private bus: logged out, logged in on seat0, switched out and
// back (the became-active event).
#include "Platform/linux/LogindConsoleSession.h"
#include "tests/support/PrivateDBus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The uid every session object in this suite is built for; sessions added with it on seat0 are the
// ones that count as ours.
constexpr uid_t sUser = 4242;
// The owner of sessions that must never be reported as ours, even when they are active on seat0.
constexpr uid_t sOtherUser = 4343;
// The control interface dbusmock adds to its mocked objects; Reset, AddSession and
// UpdateProperties are called on it.
constexpr const char* sMockInterface = "org.freedesktop.DBus.Mock";
constexpr const char* sManagerPath = "/org/freedesktop/login1";

class LogindConsoleSessionTest : public testing::Test {
protected:
    // All tests share one private bus, one connection named "agent" and one mock process. The mock
    // sees the private bus as its system bus through DBUS_SYSTEM_BUS_ADDRESS.
    static void SetUpTestSuite() {
        sBus = new PrivateDBus;
        ASSERT_TRUE(sBus->start()) << sBus->error().toStdString();
        sConnection = new QDBusConnection(sBus->connect("agent"));
        ASSERT_TRUE(sConnection->isConnected());

        // The Debian interpreter: it has the dbusmock and GObject modules.
        sMock = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), sBus->address());
        sMock->setProcessEnvironment(env);
        // The mock's output goes straight to the test's own output, so its start-up errors show in
        // the test log.
        sMock->setProcessChannelMode(QProcess::ForwardedChannels);
        sMock->start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                      QStringLiteral("--template"), QStringLiteral("logind")});
        ASSERT_TRUE(sMock->waitForStarted(10000)) << sMock->errorString().toStdString();
        // The wait fails if the process exits early, or if the login service name is not owned
        // within 30 s.
        ASSERT_TRUE(PrivateDBus::waitUntil(
            [] {
                return sMock->state() == QProcess::Running &&
                       sConnection->interface()->isServiceRegistered(
                           LogindConsoleSession::kService);
            },
            30000))
            << "dbusmock's logind did not come up (python3-dbusmock installed?)";
    }

    // The mock is asked to terminate first and killed only if it has not finished after 10 s. The
    // connection is deleted before the bus it was made on.
    static void TearDownTestSuite() {
        if (sMock != nullptr) {
            sMock->terminate();
            if (!sMock->waitForFinished(10000)) {
                sMock->kill();
                sMock->waitForFinished(10000);
            }
        }
        delete sMock;
        sMock = nullptr;
        delete sConnection;
        sConnection = nullptr;
        delete sBus;
        sBus = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(sMock, nullptr);
        // Reset drops the sessions earlier tests added, so each test starts with nobody logged in.
        // The session object is built only after that.
        ASSERT_TRUE(mockCall(sManagerPath, "Reset", {}));
        fSession = std::make_unique<LogindConsoleSession>(*sConnection, sUser);
    }

    // This is a blocking call on the shared connection. A reply other than a normal one is
    // recorded as a non-fatal failure with its error text, and it also returns false so callers
    // can ASSERT on it.
    static bool mockCall(const QString& path, const char* method, const QList<QVariant>& args) {
        QDBusMessage call = QDBusMessage::createMethodCall(LogindConsoleSession::kService, path,
                                                           sMockInterface, method);
        call.setArguments(args);
        const QDBusMessage reply = sConnection->call(call);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    static QString addSession(const QString& id, const QString& seat, uid_t uid,
                              const QString& name, bool active) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            LogindConsoleSession::kService, sManagerPath, sMockInterface, "AddSession");
        // The arguments are the session id, the seat, the uid sent as a D-Bus uint, the user name
        // and whether the session is active.
        call << id << seat << static_cast<uint>(uid) << name << active;
        const QDBusMessage reply = sConnection->call(call);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // This is the new session's object path from the first reply argument. If the call failed,
        // the argument list is empty and this yields an empty string.
        return reply.arguments().value(0).toString();
    }

    // What logind does on a user switch: Active and State change together.
    static void setActive(const QString& sessionPath, bool active) {
        // Each call sends one PropertiesChanged signal. The settle counts in
        // BecomingActiveAgainCallsTheHandlerOnce count one signal per setActive.
        mockCall(sessionPath, "UpdateProperties",
                 {QStringLiteral("org.freedesktop.login1.Session"),
                  QVariantMap{{QStringLiteral("Active"), active},
                              {QStringLiteral("State"),
                               active ? QStringLiteral("active") : QStringLiteral("online")}}});
    }

    SessionInfo info() {
        // An empty optional is a failure here, because logind is always present in this fixture.
        // The default SessionInfo lets the test still check its fields.
        const auto current = fSession->copySessionInfo();
        EXPECT_TRUE(current.has_value());
        return current.value_or(SessionInfo{});
    }

    static PrivateDBus* sBus;
    static QDBusConnection* sConnection;
    static QProcess* sMock;
    // This is built anew in each SetUp, after the mock's Reset.
    std::unique_ptr<LogindConsoleSession> fSession;
};

PrivateDBus* LogindConsoleSessionTest::sBus = nullptr;
QDBusConnection* LogindConsoleSessionTest::sConnection = nullptr;
QProcess* LogindConsoleSessionTest::sMock = nullptr;

TEST_F(LogindConsoleSessionTest, NobodyLoggedInMeansNoLogin) {
    const SessionInfo current = info();
    // After Reset there are no sessions at all.
    EXPECT_FALSE(current.loginDone);
    EXPECT_FALSE(current.onConsole);
}

TEST_F(LogindConsoleSessionTest, OwnActiveSessionOnSeat0IsLoggedInOnConsole) {
    addSession(QStringLiteral("c1"), QStringLiteral("seat0"), sUser, QStringLiteral("alice"), true);
    const SessionInfo current = info();
    EXPECT_TRUE(current.loginDone);
    EXPECT_TRUE(current.onConsole);
    EXPECT_EQ(current.userName, "alice");
    EXPECT_EQ(current.userId, sUser);
}

TEST_F(LogindConsoleSessionTest, OtherUsersAndOtherSeatsDoNotCount) {
    // One session is another uid on seat0, and the other is our uid on seat1. Neither makes us
    // logged in.
    addSession(QStringLiteral("c2"), QStringLiteral("seat0"), sOtherUser, QStringLiteral("bob"),
               true);
    addSession(QStringLiteral("c3"), QStringLiteral("seat1"), sUser, QStringLiteral("alice"), true);
    EXPECT_FALSE(info().loginDone);
}

TEST_F(LogindConsoleSessionTest, SwitchedOutSessionIsLoggedInButNotOnConsole) {
    const QString own = addSession(QStringLiteral("c1"), QStringLiteral("seat0"), sUser,
                                   QStringLiteral("alice"), true);
    // This makes our only session inactive. It still counts as a login, but not as being on the
    // console.
    setActive(own, false);
    const SessionInfo current = info();
    EXPECT_TRUE(current.loginDone);
    EXPECT_FALSE(current.onConsole);
    EXPECT_EQ(current.userName, "alice");
}

TEST_F(LogindConsoleSessionTest, BecomingActiveAgainCallsTheHandlerOnce) {
    const QString own = addSession(QStringLiteral("c1"), QStringLiteral("seat0"), sUser,
                                   QStringLiteral("alice"), true);
    const QString other = addSession(QStringLiteral("c2"), QStringLiteral("seat0"), sOtherUser,
                                     QStringLiteral("bob"), false);
    int calls = 0;
    // The handler only counts its calls; the settle steps decide when the count is read.
    fSession->setBecameActiveHandler([&calls] { ++calls; });
    ASSERT_TRUE(info().onConsole);
    // Sees the same signals on the same connection: once it has them all, the
    // session object has had them too.
    SignalRecorder changes(*sConnection, QString(),
                           QStringLiteral("org.freedesktop.DBus.Properties"),
                           QStringLiteral("PropertiesChanged"));
    ASSERT_TRUE(changes.isListening());
    // The recorder's count is cumulative since it was made, and each setActive adds one. That is
    // why the targets are 2, 4, 5 and 7. processEvents then runs the session object's handlers for
    // the same signals.
    const auto settle = [&](int count) {
        EXPECT_TRUE(PrivateDBus::waitUntil([&] { return changes.messages().size() >= count; }));
        QCoreApplication::processEvents();
    };

    // Switch to the other user (whose session becoming active is not ours) and back.
    setActive(own, false);
    setActive(other, true);
    // Ours went inactive and bob's went active, and only an inactive-to-active change of our own
    // session counts, so there are no calls.
    settle(2);
    EXPECT_EQ(calls, 0);
    setActive(other, false);
    setActive(own, true);
    // Our session went from inactive to active, which is the first call.
    settle(4);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(info().onConsole);

    // A repeated "still active" is no new event; the next switch back is.
    setActive(own, true);
    // Active is set to true while already true. This makes a fifth signal but no state change, so
    // there is no call.
    settle(5);
    EXPECT_EQ(calls, 1);
    setActive(own, false);
    setActive(own, true);
    settle(7);
    EXPECT_EQ(calls, 2);
}

// A fresh bus of its own with no logind on it. copySessionInfo gives an empty optional rather than
// a default SessionInfo.
TEST(LogindConsoleSessionAbsent, NoLogindMeansNoSessionDictionary) {
    PrivateDBus bus;
    ASSERT_TRUE(bus.start()) << bus.error().toStdString();
    LogindConsoleSession session(bus.connect("lonely"), sUser);
    EXPECT_FALSE(session.copySessionInfo().has_value());
}

} // namespace
