// SPDX-License-Identifier: MIT
// XfconfDaemon: Xfce's real settings daemon (xfconfd) for a test, on a
// private session bus, with its files in a configuration folder of the
// test's own; started, waited for with a bound, and stopped.
#pragma once

#include "Platform/linux/XfconfHidSystem.h"
#include "tests/support/PrivateDBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>
#include <string>

class XfconfDaemon {
public:
    ~XfconfDaemon() { stop(); }

    // Starts PROGRAM on the bus at BUS_ADDRESS with its files under
    // CONFIG_HOME (and no system-wide defaults), and waits until it owns
    // its name, seen through WATCH; false with the reason in error().
    bool start(const QString& program, const QString& busAddress, const QString& configHome,
               const QDBusConnection& watch) {
        stop();
        fProcess = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), configHome + QStringLiteral("/none"));
        fProcess->setProcessEnvironment(env);
        fProcess->setProcessChannelMode(QProcess::ForwardedChannels);
        fProcess->start(program, {});
        if (!fProcess->waitForStarted(10000)) {
            fError = program.toStdString() + ": " + fProcess->errorString().toStdString() +
                     " (Debian package xfconf)";
            return false;
        }
        QDBusConnectionInterface* bus = watch.interface();
        const bool up = PrivateDBus::waitUntil(
            [&] {
                return fProcess->state() == QProcess::Running && bus != nullptr &&
                       bus->isServiceRegistered(QString::fromLatin1(XfconfHidSystem::kBusName));
            },
            30000);
        if (!up) {
            fError = "xfconfd did not come up";
        }
        return up;
    }

    void stop() {
        if (fProcess == nullptr) {
            return;
        }
        fProcess->terminate();
        if (!fProcess->waitForFinished(10000)) {
            fProcess->kill();
            fProcess->waitForFinished(10000);
        }
        fProcess.reset();
    }

    bool isRunning() const { return fProcess != nullptr && fProcess->state() == QProcess::Running; }
    const std::string& error() const { return fError; }

private:
    std::unique_ptr<QProcess> fProcess;
    std::string fError;
};
