// SPDX-License-Identifier: MIT
// host-flood: the client side of bench/host-flood, the driver host under a
// flood. "flood" opens many connections to the bus, sends one SetProperties
// with a large value under a key the filter does not read on each, and
// queues many firmware reads on one more connection, all at once; it prints
// how the calls were answered. "probe" sends one ordinary SetProperties and
// prints how long its answer took. Not a test: a measuring tool.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QMap>
#include <QTextStream>
#include <QTimer>
#include <QVariantMap>

#include <cstdio>
#include <vector>

namespace {

// The bus name and interface the driver host answers on; SetProperties goes to the object path
// given on the command line, while firmware reads go to the fixed manager path below.
constexpr const char* sService = "com.orvix.driver.OrvixSablecoilDriver";
constexpr const char* sInterface = "com.orvix.driver.OrvixSablecoilDriver";
constexpr const char* sManagerPath = "/com/orvix/driver";
constexpr const char* sHostInterface = "com.orvix.driver.OrvixSablecoilDriver.Host";
// Two minutes per call, so a call slowed by the flood is counted by how the host answered rather
// than cut off early by the client's own timeout.
constexpr int sCallTimeoutMs = 120000;

// Only builds the call: the map travels as its single argument, and the caller chooses the
// connection and whether to wait.
QDBusMessage setProperties(const QString& path, const QVariantMap& properties) {
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(sService), path,
                                                       QString::fromLatin1(sInterface),
                                                       QStringLiteral("SetProperties"));
    call << properties;
    return call;
}

// Exit status 2 for wrong arguments; callers return it unchanged.
int usage() {
    std::fprintf(stderr, "usage: host-flood flood ADDRESS PATH DEVICE CONNECTIONS BYTES READS\n"
                         "       host-flood probe ADDRESS PATH\n");
    return 2;
}

// Counts the answers by error name ("ok" for a reply) and quits once all are in.
class Tally : public QObject {
public:
    explicit Tally(int expected) : fExpected(expected) {}
    // Each watcher is a child of the tally and deletes itself once finished. If some calls never
    // finish, fDone stays below fExpected and the backstop timer in flood ends the loop instead.
    void watch(const QDBusPendingCall& call) {
        auto* watcher = new QDBusPendingCallWatcher(call, this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* done) {
                    const QString name =
                        done->isError() ? done->error().name() : QStringLiteral("ok");
                    ++fCounts[name];
                    done->deleteLater();
                    // The equality test quits exactly once, on the last expected answer.
                    if (++fDone == fExpected) {
                        QCoreApplication::quit();
                    }
                });
    }
    // elapsedMs is measured from before the first connection opened, so connecting counts in the
    // time.
    void print(qint64 elapsedMs) const {
        QTextStream out(stdout);
        out << "host-flood: " << fDone << " of " << fExpected << " answered in " << elapsedMs
            << " ms\n";
        for (auto it = fCounts.cbegin(); it != fCounts.cend(); ++it) {
            out << "  " << it.key() << ": " << it.value() << "\n";
        }
    }

private:
    int fExpected;
    int fDone = 0;
    // QMap keeps the error names sorted, so the printed lines come out in a stable order.
    QMap<QString, int> fCounts;
};

int flood(const QStringList& args) {
    // Program name, mode, then the six values in the order shown by usage.
    if (args.size() != 8) {
        return usage();
    }
    const QString& address = args[2];
    const QString& path = args[3];
    const QString& device = args[4];
    // toInt yields 0 for text that is not a number, so such a count sends no calls of that kind.
    const int connections = args[5].toInt();
    const int bytes = args[6].toInt();
    const int reads = args[7].toInt();

    Tally tally(connections + reads);
    QElapsedTimer elapsed;
    elapsed.start();
    const QString large(bytes, QLatin1Char('x'));
    for (int i = 0; i < connections; ++i) {
        QDBusConnection connection =
            QDBusConnection::connectToBus(address, QStringLiteral("flood-%1").arg(i));
        if (!connection.isConnected()) {
            std::fprintf(stderr, "host-flood: cannot connect to %s\n", qPrintable(address));
            return 1;
        }
        tally.watch(connection.asyncCall(
            setProperties(path, {{QStringLiteral("NoSuchKey"), large}}), sCallTimeoutMs));
    }
    // All firmware reads go out on this one connection, while each large SetProperties has a
    // connection of its own.
    QDBusConnection reader = QDBusConnection::connectToBus(address, QStringLiteral("reads"));
    for (int i = 0; i < reads; ++i) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(sService), QString::fromLatin1(sManagerPath),
            QString::fromLatin1(sHostInterface), QStringLiteral("ReadFirmwareVersion"));
        call << device;
        tally.watch(reader.asyncCall(call, sCallTimeoutMs));
    }
    // Ends the run 5 s after the longest call timeout even if not every answer arrived; print then
    // shows how many did.
    QTimer::singleShot(sCallTimeoutMs + 5000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    tally.print(elapsed.elapsed());
    return 0;
}

int probe(const QStringList& args) {
    if (args.size() != 4) {
        return usage();
    }
    QDBusConnection connection = QDBusConnection::connectToBus(args[2], QStringLiteral("probe"));
    const QVariantMap properties{{QStringLiteral("Resolution"), 2},
                                 {QStringLiteral("PollingRate"), 1},
                                 {QStringLiteral("Sensitivity"), 0x50000},
                                 {QStringLiteral("ProfileNumber"), 1u}};
    QElapsedTimer elapsed;
    elapsed.start();
    const QDBusMessage reply =
        connection.call(setProperties(args[3], properties), QDBus::Block, sCallTimeoutMs);
    const qint64 ms = elapsed.elapsed();
    if (reply.type() != QDBusMessage::ReplyMessage) {
        std::printf("probe: %lld ms %s\n", static_cast<long long>(ms),
                    qPrintable(reply.errorName()));
        return 1;
    }
    std::printf("probe: %lld ms status %d\n", static_cast<long long>(ms),
                reply.arguments().value(0).toInt());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        return usage();
    }
    // The mode word picks the subcommand; each checks its own argument count.
    if (args[1] == QLatin1String("flood")) {
        return flood(args);
    }
    if (args[1] == QLatin1String("probe")) {
        return probe(args);
    }
    return usage();
}
