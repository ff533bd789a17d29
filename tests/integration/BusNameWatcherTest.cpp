// SPDX-License-Identifier: MIT
// BusNameWatcherTest: a bus name's owner changes on a private bus, a
// look-alike signal from a client ignored, and the driver registry's watch of
// the host torn down without a RemoveMatch the bus refuses (seen by
// dbus-monitor on the same bus).
#include "Platform/bus/BusNameWatcher.h"
#include "Platform/bus/DBusServiceRegistry.h"
#include "Platform/value/IoStatus.h"
#include "Platform/value/PlistValue.h"
#include "tests/support/PrivateDBus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

constexpr const char* sName = "com.orvix.test.Watched";

class BusNameWatcherTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        sBus = new PrivateDBus;
        ASSERT_TRUE(sBus->start()) << sBus->error().toStdString();
    }
    static void TearDownTestSuite() {
        delete sBus;
        sBus = nullptr;
    }
    void SetUp() override { ASSERT_NE(sBus, nullptr); }

    static PrivateDBus* sBus;
};
PrivateDBus* BusNameWatcherTest::sBus = nullptr;

using Change = std::tuple<QString, QString, QString>;

// Qt sends a watch's AddMatch without waiting for the bus's answer, and the
// bus takes different connections' messages in no set order: another
// connection's RequestName could be handled first and its NameOwnerChanged
// never reach the watcher. A round trip on the watching connection after the
// AddMatch (the bus handles one connection's messages in order) puts the
// rule in place, as the registry's own check after its watch does.
void WaitForTheRule(QDBusConnection& watching) {
    ASSERT_TRUE(watching.interface()->isServiceRegistered(QString::fromLatin1(sName)).isValid());
}

struct Recorder {
    explicit Recorder(BusNameWatcher& watcher) {
        QObject::connect(
            &watcher, &BusNameWatcher::ownerChanged,
            [this](const QString& name, const QString& oldOwner, const QString& newOwner) {
                changes.emplace_back(name, oldOwner, newOwner);
            });
    }
    std::vector<Change> changes;
};

TEST_F(BusNameWatcherTest, TakingAndGivingUpTheNameAreReported) {
    QDBusConnection watching = sBus->connect(QStringLiteral("watching"));
    QDBusConnection owner = sBus->connect(QStringLiteral("owner"));
    BusNameWatcher watcher(watching, QString::fromLatin1(sName));
    ASSERT_TRUE(watcher.isWatching());
    WaitForTheRule(watching);
    Recorder recorder(watcher);

    ASSERT_TRUE(owner.registerService(QString::fromLatin1(sName)));
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return !recorder.changes.empty(); }));
    EXPECT_EQ(recorder.changes.front(), Change(sName, QString(), owner.baseService()));

    ASSERT_TRUE(owner.unregisterService(QString::fromLatin1(sName)));
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return recorder.changes.size() == 2; }));
    EXPECT_EQ(recorder.changes.back(), Change(sName, owner.baseService(), QString()));
    sBus->disconnect(owner);
    sBus->disconnect(watching);
}

// A client may send a signal that looks like the bus daemon's. It is sent
// before the same client takes the name, so the bus routes it first: the
// only change reported must be the real one.
TEST_F(BusNameWatcherTest, LookAlikeSignalFromAClientIsIgnored) {
    QDBusConnection watching = sBus->connect(QStringLiteral("watching"));
    QDBusConnection impostor = sBus->connect(QStringLiteral("impostor"));
    BusNameWatcher watcher(watching, QString::fromLatin1(sName));
    ASSERT_TRUE(watcher.isWatching());
    WaitForTheRule(watching);
    Recorder recorder(watcher);

    QDBusMessage fake = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/DBus"),
                                                   QStringLiteral("org.freedesktop.DBus"),
                                                   QStringLiteral("NameOwnerChanged"));
    fake << QString::fromLatin1(sName) << QString() << QStringLiteral(":1.9999");
    ASSERT_TRUE(impostor.send(fake));
    ASSERT_TRUE(impostor.registerService(QString::fromLatin1(sName)));

    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return !recorder.changes.empty(); }));
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes.front(), Change(sName, QString(), impostor.baseService()));
    ASSERT_TRUE(impostor.unregisterService(QString::fromLatin1(sName)));
    sBus->disconnect(impostor);
    sBus->disconnect(watching);
}

// dbus-monitor on the private bus, printing the errors and a marker signal.
class BusMonitor {
public:
    explicit BusMonitor(const QString& address) {
        fProcess.setProcessChannelMode(QProcess::MergedChannels);
        fProcess.start(QStringLiteral("dbus-monitor"),
                       {QStringLiteral("--address"), address, QStringLiteral("type='error'"),
                        QStringLiteral("member='TeardownMarker'")});
    }
    ~BusMonitor() {
        fProcess.terminate();
        if (!fProcess.waitForFinished(10000)) {
            fProcess.kill();
            fProcess.waitForFinished(10000);
        }
    }
    BusMonitor(const BusMonitor&) = delete;
    BusMonitor& operator=(const BusMonitor&) = delete;

    // Once the monitor has said it is one (its own name acquired).
    bool ready() { return waitFor("NameAcquired"); }
    bool waitFor(const char* text) {
        return PrivateDBus::waitUntil([&] {
            fOutput += fProcess.readAll();
            return fOutput.contains(text);
        });
    }
    const QByteArray& output() const { return fOutput; }

private:
    QProcess fProcess;
    QByteArray fOutput;
};

// Qt 6.4's QDBusServiceWatcher, torn down, removes a rule for the bus
// daemon's own name that it never added (so does Qt's generated interface
// class, which keeps one); the registry's watch of the host and its calls to
// the instances must not.
TEST_F(BusNameWatcherTest, RegistryWatchOfTheHostEndsWithoutARefusedRemoveMatch) {
    BusMonitor monitor(sBus->address());
    ASSERT_TRUE(monitor.ready()) << monitor.output().toStdString();
    QDBusConnection connection = sBus->connect(QStringLiteral("registry"));
    {
        DBusServiceRegistry registry(connection);
        ASSERT_TRUE(registry.setHostHandler([](ServiceRegistry::HostEvent) {}).ok());
        BusNameWatcher watcher(connection, QString::fromLatin1(sName));
        ASSERT_TRUE(watcher.isWatching());
        // A call to an instance (none is there: the host is not on this bus)
        // must not leave a watch behind either.
        EXPECT_NE(registry.setProperties("/com/orvix/driver/OrvixSablecoilDriver/1",
                                         PlistValue::dictionary()),
                  kIoSuccess);
    }
    // The bus handles this connection's messages in order: the marker comes
    // after every RemoveMatch of the teardown, and so does its route to the
    // monitor.
    ASSERT_TRUE(connection.send(QDBusMessage::createSignal(
        QStringLiteral("/"), QStringLiteral("com.orvix.test"), QStringLiteral("TeardownMarker"))));
    ASSERT_TRUE(monitor.waitFor("TeardownMarker")) << monitor.output().toStdString();
    EXPECT_FALSE(monitor.output().contains("MatchRuleNotFound")) << monitor.output().toStdString();
    sBus->disconnect(connection);
}

} // namespace
