// SPDX-License-Identifier: MIT
// KWinCompositor: KDE Plasma's real compositor (kwin_wayland, Debian package
// kwin-wayland) for a test, headless (--virtual, rendering with Mesa's
// software driver) on a private session bus, with every folder it writes in
// one of the test's own. KWin hosts KDE's global shortcut daemon
// (org.kde.kglobalaccel) in its own process, so the test meets both.
//
// Debian gives kwin_wayland a file capability (cap_sys_resource, to raise
// its file limit). Where the capability is outside the bounding set, as in
// an unprivileged container, the kernel refuses to run such a file at all;
// a copy of the program carries no capability and runs as any program does.
// KWin only takes its own Qt platform plugin when its program's name ends in
// "kwin_wayland", so the copy keeps the name.
#pragma once

#include "tests/support/PrivateDBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>
#include <string>

class KWinCompositor {
public:
    static constexpr const char* kProgram = "/usr/bin/kwin_wayland";

    ~KWinCompositor() { stop(); }

    // Starts KWin on the bus at busAddress with its files under folder (its
    // configuration in folder/config, which the caller may fill first), and
    // waits until it owns org.kde.KWin and org.kde.kglobalaccel, seen through
    // watch; false with the reason in error().
    bool start(const QString& busAddress, const QString& folder, const QDBusConnection& watch) {
        stop();
        const QDir root(folder);
        for (const char* sub : {"bin", "config", "data", "cache", "run"}) {
            if (!root.mkpath(QString::fromLatin1(sub))) {
                fError = "cannot make " + folder.toStdString() + "/" + sub;
                return false;
            }
        }
        QFile::setPermissions(root.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString program = root.filePath(QStringLiteral("bin/kwin_wayland"));
        if (!QFile::exists(program) && !QFile::copy(QString::fromLatin1(kProgram), program)) {
            fError = std::string(kProgram) + " cannot be copied (Debian package kwin-wayland)";
            return false;
        }
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        fLog = root.filePath(QStringLiteral("kwin.log"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"}) {
            env.remove(QString::fromLatin1(name));
        }
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), root.filePath(QStringLiteral("none")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("HOME"), folder);
        // Mesa's software renderer: the effects that register actions (the
        // overview, the present windows and the invert effects) need OpenGL.
        env.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));

        fProcess = std::make_unique<QProcess>();
        fProcess->setProcessEnvironment(env);
        fProcess->setStandardOutputFile(fLog);
        fProcess->setStandardErrorFile(fLog, QIODevice::Append);
        fProcess->start(program,
                        {QStringLiteral("--virtual"), QStringLiteral("--socket"),
                         QStringLiteral("sablecoil-test"), QStringLiteral("--no-lockscreen")});
        if (!fProcess->waitForStarted(10000)) {
            fError = program.toStdString() + ": " + fProcess->errorString().toStdString();
            return false;
        }
        QDBusConnectionInterface* bus = watch.interface();
        const bool up = PrivateDBus::waitUntil(
            [&] {
                return fProcess->state() == QProcess::Running && bus != nullptr &&
                       bus->isServiceRegistered(QStringLiteral("org.kde.KWin")) &&
                       bus->isServiceRegistered(QStringLiteral("org.kde.kglobalaccel"));
            },
            60000);
        if (!up) {
            fError = "kwin_wayland did not come up; its output: " + log().toStdString();
        }
        return up;
    }

    // Stops KWin and waits until it is gone (it writes its shortcut file on
    // the way out).
    void stop() {
        if (fProcess == nullptr) {
            return;
        }
        fProcess->terminate();
        if (!fProcess->waitForFinished(20000)) {
            fProcess->kill();
            fProcess->waitForFinished(10000);
        }
        fProcess.reset();
    }

    const std::string& error() const { return fError; }
    QString log() const {
        QFile file(fLog);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(4000))
                                              : QString();
    }

private:
    std::unique_ptr<QProcess> fProcess;
    QString fLog;
    std::string fError;
};
