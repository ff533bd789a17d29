// SPDX-License-Identifier: MIT
// SimulatorTest: sablecoil-sim's command line against its running service,
// and the driver host following the simulator's mice.
#include "Platform/virtual/SimChannel.h"
#include "Platform/virtual/SimulatorBus.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/SuiteHarness.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QSocketNotifier>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Same splitting as in the session tests: on single spaces, with empty parts dropped.
QStringList split(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Each test gets a private bus and a fresh simulator. The driver host runs only in tests that
// start it.
class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(suite.startBus()) << qPrintable(suite.error());
        ASSERT_TRUE(suite.startSimulator()) << qPrintable(suite.error());
    }

    SuiteHarness suite;
};

// A command that fails: its exit status and a line on standard error.
struct ErrorCase {
    const char* name;
    const char* command;
    int exitCode;
    const char* message; // part of the error line
};

class SimulatorErrorTest : public SimulatorTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SimulatorErrorTest, FailsClearly) {
    // Each case first plugs a mouse, which gets id 1, so the unknown-id cases ask for 7 while
    // mouse 1 exists, and the report cases address a real mouse.
    ASSERT_EQ(suite.sim(split("plug --generation 1")).out, QStringLiteral("1\n"));
    const ErrorCase& c = GetParam();
    const auto result = suite.sim(split(c.command));
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("sablecoil-sim: "))) << qPrintable(result.err);
    EXPECT_TRUE(result.err.contains(QString::fromLatin1(c.message))) << qPrintable(result.err);
    // A failing command writes nothing on standard output.
    EXPECT_EQ(result.out, QString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatorErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownId", "report 7 00 00 00 00 00 00 00 00", 1, "no virtual mouse 7"},
        ErrorCase{"UnknownIdUnplug", "unplug 7", 1, "no virtual mouse 7"},
        ErrorCase{"UnknownIdDelivered", "delivered 7", 1, "no virtual mouse 7"},
        ErrorCase{"BadHex", "report 1 00 00 0g 00 00 00 00 00", 2, "\"0g\" is not a hex byte"},
        ErrorCase{"ShortReport", "report 1 00 00 00", 2, "a report has 8 bytes, not 3"},
        ErrorCase{"UnknownParameter", "param set HIDSpeed 3", 1, "unknown HID system parameter"},
        ErrorCase{"ParameterNotANumber", "param set HIDClickTime soon", 2, "is not a number"},
        ErrorCase{"ParameterWrongType", "param set HIDPointerButtonMode 1.5", 1,
                  "takes an integer"},
        ErrorCase{"UnknownShape", "plug --generation 2 --shape round", 1,
                  "no gadget shape \"round\""},
        ErrorCase{"ShapeWithoutGadget", "plug --generation 2 --shape long-reports", 1,
                  "serve --gadget"},
        ErrorCase{"ShapeWithBusy", "plug --generation 2 --shape long-reports --busy 1", 2,
                  "--shape takes no --busy"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatorTest, NoServiceRunning) {
    // Stopping the service first makes the tool find nobody on the bus.
    ASSERT_EQ(suite.stopProgram(QStringLiteral("sablecoil-sim")), 0);
    const auto result = suite.sim(split("plug --generation 1"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("the simulator is not running")))
        << qPrintable(result.err);
}

TEST_F(SimulatorTest, BusyMouseOpensAfterItsCount) {
    // With --busy 2, the first two opens fail with status 1, the second naming exclusive access,
    // and the third prints opened. The firmware given at plug time is reported back unchanged.
    ASSERT_TRUE(suite.sim(split("plug --generation 2 --busy 2 --firmware 0x0203")).ok());
    EXPECT_EQ(suite.sim(split("open 1")).exitCode, 1);
    const auto second = suite.sim(split("open 1"));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.err.contains(QStringLiteral("exclusive access"))) << qPrintable(second.err);
    EXPECT_EQ(suite.sim(split("open 1")).out, QStringLiteral("opened\n"));
    EXPECT_EQ(suite.sim(split("firmware 1")).out, QStringLiteral("0x0203\n"));
    EXPECT_EQ(suite.sim(split("list")).lines(),
              QStringList{QStringLiteral("1 generation 2 usb 2f1a:5302 firmware 0x0203 unbound")});
}

// Without --firmware, generation 1 reports 0x0100 and generation 2 reports 0x0200, each under its
// own USB product id. List prints the mice in plugging order.
TEST_F(SimulatorTest, AMousePluggedWithoutAVersionAnswersItsGenerations) {
    ASSERT_TRUE(suite.sim(split("plug --generation 1")).ok());
    ASSERT_TRUE(suite.sim(split("plug --generation 2")).ok());
    const QStringList mice = suite.sim(split("list")).lines();
    ASSERT_EQ(mice.size(), 2);
    EXPECT_TRUE(mice[0].contains(QStringLiteral("generation 1 usb 2f1a:5301 firmware 0x0100")))
        << qPrintable(mice[0]);
    EXPECT_TRUE(mice[1].contains(QStringLiteral("generation 2 usb 2f1a:5302 firmware 0x0200")))
        << qPrintable(mice[1]);
}

TEST_F(SimulatorTest, ParametersPrintStably) {
    ASSERT_TRUE(suite.sim(split("param set HIDMouseAcceleration 0.5")).ok());
    ASSERT_TRUE(suite.sim(split("param set HIDClickTime 150000000")).ok());
    EXPECT_EQ(suite.sim(split("param get HIDMouseAcceleration")).out, QStringLiteral("0.5\n"));
    // A get without a name prints every parameter in name order. HIDPointerButtonMode is never set
    // here, so 2 is its starting value.
    EXPECT_EQ(suite.sim(split("param get")).lines(),
              (QStringList{QStringLiteral("HIDClickTime 150000000"),
                           QStringLiteral("HIDMouseAcceleration 0.5"),
                           QStringLiteral("HIDPointerButtonMode 2")}));
}

// With no driver host to take it, the report fails with status 1.
TEST_F(SimulatorTest, ReportWithoutHostTimesOut) {
    ASSERT_TRUE(suite.sim(split("plug --generation 1")).ok());
    const auto result = suite.sim(split("report 1 01 00 00 00 00 00 00 00"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("no driver host took the report")))
        << qPrintable(result.err);
}

TEST_F(SimulatorTest, ReportBeforeTheHostWaitsForIt) {
    ASSERT_TRUE(suite.sim(split("plug --generation 1")).ok());
    QProcess report;
    // The suite's environment points the process at the private bus.
    report.setProcessEnvironment(suite.environment());
    // Started before the driver host exists, so the report must wait for the host rather than fail
    // as in the previous test.
    report.start(BuildPaths::simulator(), split("report 1 01 00 00 00 00 00 00 00"));
    ASSERT_TRUE(report.waitForStarted());
    ASSERT_TRUE(suite.startDriverHost()) << qPrintable(suite.error());
    ASSERT_TRUE(report.waitForFinished(SuiteHarness::kWaitMs));
    EXPECT_EQ(report.exitCode(), 0) << report.readAllStandardError().constData();
    EXPECT_EQ(suite.delivered(1), QStringList{QStringLiteral("01 00 00 00 00 00 00 00")});
}

// The test plays the driver host: it takes the mouse's report channel and
// answers every report the way the host does.
class ChannelHost {
public:
    explicit ChannelHost(int fd) : fFd(fd), fNotifier(fd, QSocketNotifier::Read) {
        QObject::connect(&fNotifier, &QSocketNotifier::activated, [this] { read(); });
    }
    ~ChannelHost() { ::close(fFd); }
    ChannelHost(const ChannelHost&) = delete;
    ChannelHost& operator=(const ChannelHost&) = delete;

    // Turning the notifier off leaves datagrams unread, so the test can let the channel fill up.
    void setReading(bool reading) { fNotifier.setEnabled(reading); }
    const QList<QByteArray>& received() const { return fReceived; }

private:
    // Drains the channel without blocking until recv returns nothing or a datagram fails to
    // decode. Datagrams of other kinds are skipped. Each input report is recorded, then answered
    // with a delivered message carrying its bytes and a handled message carrying its sequence
    // number. MSG_NOSIGNAL turns a closed peer into a send error instead of SIGPIPE, and a failed
    // ASSERT returns from read.
    void read() {
        std::uint8_t buffer[SimChannel::kMaxDatagram];
        for (;;) {
            const ssize_t n = ::recv(fFd, buffer, sizeof buffer, MSG_DONTWAIT);
            SimChannel::Datagram datagram;
            if (n <= 0 || !SimChannel::decode(buffer, static_cast<std::size_t>(n), datagram)) {
                return;
            }
            if (datagram.kind != SimChannel::kInputReport) {
                continue;
            }
            fReceived.append(QByteArray(reinterpret_cast<const char*>(datagram.bytes),
                                        static_cast<qsizetype>(datagram.length)));
            std::uint8_t answer[SimChannel::kMaxDatagram];
            const std::size_t delivered =
                SimChannel::encodeDelivered(datagram.bytes, datagram.length, answer, sizeof answer);
            ASSERT_EQ(::send(fFd, answer, delivered, MSG_NOSIGNAL),
                      static_cast<ssize_t>(delivered));
            const std::size_t handled =
                SimChannel::encodeHandled(datagram.seq, answer, sizeof answer);
            ASSERT_EQ(::send(fFd, answer, handled, MSG_NOSIGNAL), static_cast<ssize_t>(handled));
        }
    }

    int fFd;
    QSocketNotifier fNotifier;
    QList<QByteArray> fReceived;
};

TEST_F(SimulatorTest, BurstOfReportsArrivesWholeAndInOrder) {
    // Each report carries its index in its first two bytes, low byte first; for example 300 gives
    // 2c 01. Since 20000 is below 65536, every report is distinct, and the order check can catch a
    // swap.
    constexpr int kReports = 20000;
    ASSERT_EQ(suite.sim(split("plug --generation 2")).out, QStringLiteral("1\n"));
    const auto sim = SimulatorBus::proxy(suite.connection());
    // AttachHost hands the test the report channel of mouse 1, in place of a driver host.
    QDBusPendingReply<QDBusUnixFileDescriptor> channel = sim->AttachHost(1);
    channel.waitForFinished();
    ASSERT_FALSE(channel.isError()) << qPrintable(channel.error().message());
    // The descriptor is duplicated so the ChannelHost owns its own copy, apart from the one the
    // D-Bus wrapper holds.
    ChannelHost host(::dup(channel.value().fileDescriptor()));
    host.setReading(false);

    // All reports at once; the channel fills up long before the last one.
    QList<QByteArray> sent;
    int answered = 0;
    QStringList errors;
    // Parent of every watcher, so all of them are deleted when the test ends.
    QObject calls;
    // The replies to Report come only after the host has read the reports, so the timeout is
    // raised to ten minutes.
    sim->setTimeout(600000);
    for (int i = 0; i < kReports; ++i) {
        QByteArray report(8, '\0');
        report[0] = static_cast<char>(i & 0xFF);
        report[1] = static_cast<char>(i >> 8);
        sent.append(report);
        auto* watcher = new QDBusPendingCallWatcher(sim->Report(1, report), &calls);
        // Counts the answers and keeps the error message of any call that failed.
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [&](auto* w) {
            ++answered;
            if (w->isError()) {
                errors.append(w->error().message());
            }
        });
    }
    // Answered after the reports: the simulator has queued every one of them.
    QDBusPendingReply<QList<uint>> after = sim->ListMice();
    after.waitForFinished();
    ASSERT_FALSE(after.isError()) << qPrintable(after.error().message());
    // Reading starts only now, so the simulator has to hold the whole backlog.
    host.setReading(true);
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return answered == kReports; }, 600000))
        << answered << " of " << kReports << " answered";
    EXPECT_EQ(errors.size(), 0) << qPrintable(errors.value(0));
    // The received reports must match the sent ones byte for byte and in the same order.
    EXPECT_TRUE(host.received() == sent) << host.received().size() << " of " << kReports;
    EXPECT_EQ(suite.delivered(1).size(), kReports);
}

TEST_F(SimulatorTest, SimulatorGoingAwayRemovesTheInstances) {
    // A running driver host takes the two mice, and the test then stops the simulator under it.
    ASSERT_TRUE(suite.startDriverHost()) << qPrintable(suite.error());
    const QString first = suite.plug(1);
    const QString second = suite.plug(2);
    ASSERT_FALSE(second.isEmpty()) << qPrintable(suite.error());
    ASSERT_EQ(suite.stopProgram(QStringLiteral("sablecoil-sim")), 0);
    // The host must remove both instances and keep running.
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return suite.removedPaths().size() == 2; }));
    EXPECT_EQ(suite.managedPaths(), QStringList{});
    EXPECT_TRUE(suite.isRunning(QStringLiteral("orvix-sablecoil-driver")));

    // A new simulator: the host takes its mice again, under new paths.
    ASSERT_TRUE(suite.startSimulator()) << qPrintable(suite.error());
    // The instance path is numbered 3: the host does not reuse the numbers of the two removed
    // instances.
    const QString again = suite.plug(1);
    EXPECT_EQ(again, QStringLiteral("/com/orvix/driver/OrvixSablecoilDriver/3"));
}

} // namespace
