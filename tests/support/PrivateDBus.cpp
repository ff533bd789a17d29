// SPDX-License-Identifier: MIT
// PrivateDBus: a throw-away dbus-daemon for tests.
#include "tests/support/PrivateDBus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace {

// A bus that lets every test connection own names, call anything and hear
// every signal; nothing is activated on demand.
constexpr const char* sConfig =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <!-- as on a desktop's session bus: a client may wait for many replies at once -->
  <limit name="max_replies_per_connection">50000</limit>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
)";

} // namespace

// Drops every connection made through connect(), then asks the daemon to terminate and kills it if
// it is still running after five seconds. fDir, destroyed after this body runs, removes the folder
// that holds the socket and the configuration.
PrivateDBus::~PrivateDBus() {
    for (const QString& name : fConnections) {
        QDBusConnection::disconnectFromBus(name);
    }
    if (fDaemon) {
        fDaemon->terminate();
        if (!fDaemon->waitForFinished(5000)) {
            fDaemon->kill();
            fDaemon->waitForFinished(5000);
        }
    }
}

bool PrivateDBus::start() {
    // One fresh temporary directory holds both the configuration file and the daemon's socket,
    // which the configuration's unix:dir points at.
    fDir = std::make_unique<QTemporaryDir>();
    if (!fDir->isValid()) {
        fError = QStringLiteral("cannot make a temporary directory");
        return false;
    }
    const QString configPath = fDir->filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(QString::fromLatin1(sConfig).arg(fDir->path()).toUtf8()) < 0) {
        fError = QStringLiteral("cannot write ") + configPath;
        return false;
    }
    config.close();

    fDaemon = std::make_unique<QProcess>();
    // The daemon's standard error goes straight to the test's output, while its standard output is
    // kept for reading the address.
    fDaemon->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fDaemon->start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
    if (!fDaemon->waitForStarted(10000)) {
        fError = QStringLiteral("cannot start dbus-daemon: ") + fDaemon->errorString();
        return false;
    }
    // --print-address=1 makes the daemon print its address as one line on standard output. The
    // loop waits for a whole line, allowing up to ten seconds per read.
    while (!fDaemon->canReadLine()) {
        if (!fDaemon->waitForReadyRead(10000)) {
            fError = QStringLiteral("dbus-daemon printed no address");
            return false;
        }
    }
    fAddress = QString::fromUtf8(fDaemon->readLine()).trimmed();
    // An empty address counts as failure.
    return !fAddress.isEmpty();
}

QDBusConnection PrivateDBus::connect(const QString& label) {
    // Names take the form private-<label>-<n>, with n counting up from 0 on each bus, so label
    // agent gives private-agent-0 and then private-agent-1. A repeated label therefore still gets
    // a new connection rather than Qt's existing one of that name.
    const QString name = QStringLiteral("private-%1-%2").arg(label).arg(fNextConnection++);
    fConnections.append(name);
    return QDBusConnection::connectToBus(fAddress, name);
}

void PrivateDBus::disconnect(const QDBusConnection& connection) {
    const QString name = connection.name();
    // Removed from the list so the destructor does not disconnect it a second time.
    fConnections.removeAll(name);
    QDBusConnection::disconnectFromBus(name);
}

bool PrivateDBus::waitUntil(const std::function<bool()>& condition, int limitMs) {
    QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            // After the deadline, the condition is checked once more, so one that became true
            // during the last pass still counts.
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The one-millisecond sleep keeps the loop from spinning when no events are pending.
        QThread::msleep(1);
    }
    return true;
}

bool PrivateDBus::staysQuiet(const std::function<bool()>& happened, int windowMs) {
    QDeadlineTimer deadline(windowMs);
    // Returns false as soon as happened turns true. The final check also catches an event that
    // arrived during the last pass of the event loop.
    while (!deadline.hasExpired()) {
        if (happened()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return !happened();
}

SignalRecorder::SignalRecorder(QDBusConnection connection, const QString& path,
                               const QString& interface, const QString& name)
    : fConnection(std::move(connection)), fPath(path), fInterface(interface), fName(name) {
    // The empty service matches the signal from any sender. fListening records whether Qt accepted
    // the match, and the destructor removes only a match that was added.
    fListening =
        fConnection.connect(QString(), fPath, fInterface, fName, this, SLOT(record(QDBusMessage)));
}

SignalRecorder::~SignalRecorder() {
    if (fListening) {
        fConnection.disconnect(QString(), fPath, fInterface, fName, this,
                               SLOT(record(QDBusMessage)));
    }
}

void SignalRecorder::record(const QDBusMessage& message) {
    // Messages are kept in the order they arrive and are never cleared.
    fMessages.append(message);
}
