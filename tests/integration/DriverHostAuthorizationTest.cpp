// SPDX-License-Identifier: MIT
// DriverHostAuthorizationTest: who may configure the mice, on the virtual
// platform. The driver host asks the simulator about each SetProperties
// caller's user ("sablecoil-sim authorize"); the test process and busctl run
// as the test's own user.
#include "tests/support/SuiteHarness.h"

#include <gtest/gtest.h>

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>

#include <algorithm>
#include <vector>

#include <unistd.h>

namespace {

// The test process's real uid as decimal text. busctl and the harness connection both run as this
// user, so refusing this id is what makes the host deny the calls below. The simulator's list and
// the denial message show the user in this same form.
const QString sOurUid = QString::number(::getuid());

// SetProperties with Resolution (the rest of the device keys fixed).
QDBusMessage setResolution(const QString& path, int resolution) {
    // Builds the call without sending it; callers pass it to callNow or asyncCall.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(SuiteHarness::kDriverService), path,
        QString::fromLatin1(SuiteHarness::kDriverInterface), QStringLiteral("SetProperties"));
    // All five device keys go in, so that only Resolution varies between calls. ProfileNumber is
    // marshalled as unsigned while the rest are int, the same types the busctl dictionaries in
    // DriverHostTest use. On this first-generation mouse, resolution 2 is expected to reach the
    // mouse as "02 01 01 03" and resolution 1 as "02 02 01 03".
    call << QVariantMap{{QStringLiteral("Resolution"), resolution},
                        {QStringLiteral("PollingRate"), 1},
                        {QStringLiteral("GlowLogoOn"), 1},
                        {QStringLiteral("ScrollLightOn"), 1},
                        {QStringLiteral("ProfileNumber"), 1u}};
    return call;
}

// Each test gets a fresh harness with one first-generation mouse plugged in. fPath is that mouse's
// instance object path on the driver service.
class DriverHostAuthorizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp stops gtest from running the test body, so tests can rely on a
        // running suite.
        ASSERT_TRUE(suite.start()) << qPrintable(suite.error());
        fPath = suite.plug(1);
        // An empty path means plug failed; the harness error text says why.
        ASSERT_FALSE(fPath.isEmpty()) << qPrintable(suite.error());
    }

    // Sends synchronously and blocks for up to kWaitMs. A D-Bus error or a timeout comes back as
    // an error message rather than a reply, so callers check type() or errorName().
    QDBusMessage callNow(const QDBusMessage& call) {
        return suite.connection().call(call, QDBus::Block, SuiteHarness::kWaitMs);
    }
    // Runs the simulator's "authorize <what> <user>". Here what is "refuse" or "allow", and user
    // is a numeric uid or an account name.
    SuiteHarness::CommandResult authorize(const QString& what, const QString& user) {
        return suite.sim({QStringLiteral("authorize"), what, user});
    }

    SuiteHarness suite;
    QString fPath;
};

// Refused: AccessDenied, and the mouse gets nothing (no set-settings request,
// the remapped button still clicks). The read-only side stays open. Allowed
// again: the same call applies.
TEST_F(DriverHostAuthorizationTest, RefusedUserChangesNothingUntilAllowedAgain) {
    // Refused before any configuration call, so every SetProperties below from this process is
    // checked against the refusal.
    ASSERT_TRUE(authorize(QStringLiteral("refuse"), sOurUid).ok());
    // "authorize list" prints one "refused <uid>" line per refused user; exactly one is expected
    // here.
    EXPECT_EQ(suite.sim({QStringLiteral("authorize"), QStringLiteral("list")}).lines(),
              QStringList{QStringLiteral("refused ") + sOurUid});

    // A busctl dictionary of two entries: Resolution as i 2, and ButtonMappings as seven one-byte
    // arrays 1,0,0,0,0,10,11. That is the mapping DriverHostTest's RemappedPress uses, which would
    // turn a button-1 press into "02 …" if it were applied.
    const auto refused = suite.setProperties(fPath, {QStringLiteral("2"),
                                                     QStringLiteral("Resolution"),
                                                     QStringLiteral("i"),
                                                     QStringLiteral("2"),
                                                     QStringLiteral("ButtonMappings"),
                                                     QStringLiteral("aay"),
                                                     QStringLiteral("7"),
                                                     QStringLiteral("1"),
                                                     QStringLiteral("1"),
                                                     QStringLiteral("1"),
                                                     QStringLiteral("0"),
                                                     QStringLiteral("1"),
                                                     QStringLiteral("0"),
                                                     QStringLiteral("1"),
                                                     QStringLiteral("0"),
                                                     QStringLiteral("1"),
                                                     QStringLiteral("0"),
                                                     QStringLiteral("1"),
                                                     QStringLiteral("10"),
                                                     QStringLiteral("1"),
                                                     QStringLiteral("11")});
    EXPECT_FALSE(refused.ok());
    // busctl reports the D-Bus error on stderr, so the check is made against err rather than out.
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Access denied"))) << qPrintable(refused.err);
    // The same refusal seen through Qt, so the error name and the message text can be checked
    // exactly.
    const QDBusMessage denied = callNow(setResolution(fPath, 2));
    EXPECT_EQ(denied.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    EXPECT_TRUE(denied.errorMessage().startsWith(
        QStringLiteral("Not authorized to configure the mouse: ")));
    // The message names the refused uid as decimal text, matching sOurUid.
    EXPECT_TRUE(denied.errorMessage().contains(sOurUid)) << qPrintable(denied.errorMessage());
    // A button-1 press. Because the remap was refused, it must come through as the unchanged "01
    // …" report.
    ASSERT_TRUE(suite.report(suite.lastMouseId(), QStringLiteral("01 00 00 00 00 00 00 00")));
    EXPECT_EQ(suite.delivered(suite.lastMouseId(), true),
              QStringList{QStringLiteral("01 00 00 00 00 00 00 00")});
    // An empty command list shows that the refused calls sent no set-settings request to the
    // mouse.
    EXPECT_TRUE(suite.commands(suite.lastMouseId()).isEmpty());

    // What every local user may still do.
    const auto className =
        suite.busctl({QStringLiteral("get-property"), SuiteHarness::kDriverService, fPath,
                      SuiteHarness::kDriverInterface, QStringLiteral("ClassName")});
    // Reading a property is not gated by the refusal.
    EXPECT_TRUE(className.ok()) << qPrintable(className.err);
    // The instance stays published for the refused user.
    EXPECT_EQ(suite.managedPaths(), QStringList{fPath});
    const auto firmware = suite.busctl(
        {QStringLiteral("call"), SuiteHarness::kDriverService, SuiteHarness::kManagerPath,
         QStringLiteral("com.orvix.driver.OrvixSablecoilDriver.Host"),
         QStringLiteral("ReadFirmwareVersion"), QStringLiteral("s"),
         QStringLiteral("sim-%1").arg(suite.lastMouseId())});
    // busctl prints the reply as signature "iq", then the status, then the version in decimal. 256
    // is 0x0100, the firmware a mouse has when plugged without --firmware (the simulator's list in
    // DriverHostTest shows the same).
    EXPECT_EQ(firmware.out.trimmed(), QStringLiteral("iq 0 256")) << qPrintable(firmware.err);

    // Allowing the uid removes it from the refused set.
    ASSERT_TRUE(authorize(QStringLiteral("allow"), sOurUid).ok());
    // Bare "authorize" prints nothing once no user is refused.
    EXPECT_TRUE(suite.sim({QStringLiteral("authorize")}).lines().isEmpty());
    const QDBusMessage applied = callNow(setResolution(fPath, 2));
    ASSERT_EQ(applied.type(), QDBusMessage::ReplyMessage) << qPrintable(applied.errorMessage());
    // The first reply argument is the status; 0 is what busctl prints as "i 0" on success.
    EXPECT_EQ(applied.arguments().value(0).toInt(), 0);
    // Exactly one request: the earlier refused calls left nothing queued that would be sent now.
    EXPECT_EQ(suite.commands(suite.lastMouseId()), QStringList{QStringLiteral("02 01 01 03")});
}

// Refusing another user leaves this one allowed; a user can be named.
TEST_F(DriverHostAuthorizationTest, RefusalIsPerUser) {
    // The test refuses "nobody" below, which the list expects as uid 65534; running as that user
    // would make the test refuse itself.
    ASSERT_NE(::getuid(), 65534U) << "the test runs as nobody";
    // A uid with no account behind it can still be refused by number.
    ASSERT_TRUE(authorize(QStringLiteral("refuse"), QStringLiteral("4000000")).ok());
    // A name is resolved to its uid before it is stored.
    ASSERT_TRUE(authorize(QStringLiteral("refuse"), QStringLiteral("nobody")).ok());
    // The listed order is neither insertion order nor text order; it matches ascending numeric uid
    // (65534 before 4000000).
    EXPECT_EQ(suite.sim({QStringLiteral("authorize"), QStringLiteral("list")}).lines(),
              (QStringList{QStringLiteral("refused 65534"), QStringLiteral("refused 4000000")}));
    // Our own uid is in neither refusal, so the call is applied.
    const QDBusMessage applied = callNow(setResolution(fPath, 2));
    EXPECT_EQ(applied.type(), QDBusMessage::ReplyMessage) << qPrintable(applied.errorMessage());
}

// Two calls sent one after the other, without waiting for the first answer,
// reach the mouse in the order they were sent.
TEST_F(DriverHostAuthorizationTest, TwoCallsApplyInTheOrderSent) {
    // asyncCall returns at once, so both calls are on the wire before either answer is read.
    QDBusPendingCall first = suite.connection().asyncCall(setResolution(fPath, 2));
    QDBusPendingCall second = suite.connection().asyncCall(setResolution(fPath, 1));
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return first.isFinished() && second.isFinished(); }));
    EXPECT_FALSE(first.isError()) << qPrintable(first.error().message());
    EXPECT_FALSE(second.isError()) << qPrintable(second.error().message());
    // Send order is resolution 2 then 1, so the two requests must appear as "02 01 01 03" followed
    // by "02 02 01 03".
    EXPECT_EQ(suite.commands(suite.lastMouseId()),
              (QStringList{QStringLiteral("02 01 01 03"), QStringLiteral("02 02 01 03")}));
}

// A burst of large calls, one from each of a hundred connections at once: each
// is refused as it is read (the value is over the size limit; it never waits
// for a decision), and the host keeps reading the bus: an ordinary call sent
// after the burst is answered and applied. (The host used to stop reading
// its bus socket for good after such a burst.)
TEST_F(DriverHostAuthorizationTest, BurstOfLargeCallsLeavesTheHostReading) {
    // Each call goes out on its own bus connection, so the host sees 100 separate senders at once.
    constexpr int kConnections = 100;
    // 1 << 20 is 1,048,576 'x' characters, which is over the host's size limit for a value.
    const QString large(1 << 20, QLatin1Char('x'));
    // The connection names are kept so each named connection can be closed afterwards. Qt keeps a
    // named connection open until disconnectFromBus, even after the QDBusConnection object goes
    // out of scope.
    std::vector<QString> names;
    std::vector<QDBusPendingCall> pending;
    for (int i = 0; i < kConnections; ++i) {
        names.push_back(QStringLiteral("burst-%1").arg(i));
        // Every name is distinct (burst-0 … burst-99). Reusing a name would hand back the existing
        // connection instead of opening a new one.
        QDBusConnection connection =
            QDBusConnection::connectToBus(suite.busAddress(), names.back());
        ASSERT_TRUE(connection.isConnected());
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(SuiteHarness::kDriverService), fPath,
            QString::fromLatin1(SuiteHarness::kDriverInterface), QStringLiteral("SetProperties"));
        // The key is unknown as well as oversized. The expectation below is only that the call is
        // answered with InvalidArgs.
        call << QVariantMap{{QStringLiteral("NoSuchKey"), large}};
        // The generous timeout lets a slow answer still count as an answer rather than ending in
        // NoReply.
        pending.push_back(connection.asyncCall(call, 6 * SuiteHarness::kWaitMs));
    }
    ASSERT_TRUE(SuiteHarness::waitUntil(
        [&] {
            return std::all_of(pending.begin(), pending.end(),
                               [](const QDBusPendingCall& p) { return p.isFinished(); });
        },
        6 * SuiteHarness::kWaitMs));
    for (const QDBusPendingCall& p : pending) {
        // A timed-out call would carry NoReply, not InvalidArgs, so this also checks that every
        // one of the 100 calls was answered.
        EXPECT_EQ(p.error().type(), QDBusError::InvalidArgs) << qPrintable(p.error().message());
    }
    pending.clear();
    for (const QString& name : names) {
        QDBusConnection::disconnectFromBus(name);
    }

    // Sent on the harness connection after the burst; a reply shows the host is still reading its
    // bus socket.
    const QDBusMessage applied = callNow(setResolution(fPath, 2));
    ASSERT_EQ(applied.type(), QDBusMessage::ReplyMessage) << qPrintable(applied.errorMessage());
    EXPECT_EQ(applied.arguments().value(0).toInt(), 0);
    // Only this call's request reaches the mouse; none of the burst's calls configured anything.
    EXPECT_EQ(suite.commands(suite.lastMouseId()), QStringList{QStringLiteral("02 01 01 03")});
}

// The command line refuses what it cannot name, before asking the simulator.
struct AuthorizeUsageCase {
    // Used as the test's name suffix.
    const char* name;
    // The arguments that follow "authorize".
    QStringList args;
    // Text that stderr must contain.
    const char* says;
};

// Derives from the authorization fixture so that a simulator is running, letting each case check
// that nothing was refused.
class DriverHostAuthorizeUsageTest : public DriverHostAuthorizationTest,
                                     public ::testing::WithParamInterface<AuthorizeUsageCase> {};

TEST_P(DriverHostAuthorizeUsageTest, FailsWithUsageStatus) {
    const auto result = suite.sim(QStringList{QStringLiteral("authorize")} + GetParam().args);
    // Exit status 2 marks a usage error, as opposed to a failed request.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(GetParam().says))) << qPrintable(result.err);
    // An empty list afterwards shows that the rejected command changed nothing.
    EXPECT_TRUE(suite.sim({QStringLiteral("authorize")}).lines().isEmpty());
}

// The cases are: an account name that does not exist; a uid with trailing letters; 4294967296
// (2^32, one past the largest 32-bit value); an unknown subcommand; a subcommand with no user; and
// "list" given an argument.
INSTANTIATE_TEST_SUITE_P(
    DriverHost, DriverHostAuthorizeUsageTest,
    ::testing::Values(
        AuthorizeUsageCase{"UnknownUser",
                           {QStringLiteral("refuse"), QStringLiteral("no-such-user-zq")},
                           "no user \"no-such-user-zq\""},
        AuthorizeUsageCase{
            "BadUid", {QStringLiteral("refuse"), QStringLiteral("12x")}, "is not a user id"},
        AuthorizeUsageCase{"UidTooLarge",
                           {QStringLiteral("allow"), QStringLiteral("4294967296")},
                           "is not a user id"},
        AuthorizeUsageCase{"UnknownSubcommand",
                           {QStringLiteral("grant"), QStringLiteral("0")},
                           "authorize [list]"},
        AuthorizeUsageCase{"MissingUser", {QStringLiteral("refuse")}, "authorize [list]"},
        AuthorizeUsageCase{
            "ListTakesNothing", {QStringLiteral("list"), QStringLiteral("0")}, "authorize [list]"}),
    [](const ::testing::TestParamInfo<AuthorizeUsageCase>& info) {
        // gtest appends this to the test name, so it must be a valid identifier.
        return std::string(info.param.name);
    });

} // namespace
