// SPDX-License-Identifier: MIT
// KGlobalAccelComponentStandIn: a stand-in of one component of KDE's global
// shortcut daemon for tests (org.kde.kglobalaccel.Component, with
// shortcutNames and invokeShortcut as KGlobalAccel exports them). It records
// the actions invoked, or refuses them; it may answer from a thread of its own.
#pragma once

#include <QDBusContext>
#include <QDBusError>
#include <QMutex>
#include <QObject>
#include <QStringList>

class KGlobalAccelComponentStandIn : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kglobalaccel.Component")

public:
    QStringList fNames;
    bool fRefuse = false;

    QStringList invoked() {
        QMutexLocker lock(&fMutex);
        return fInvoked;
    }

public Q_SLOTS:
    QStringList shortcutNames() { return fNames; }
    void invokeShortcut(const QString& name) {
        if (fRefuse) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("not now"));
            return;
        }
        QMutexLocker lock(&fMutex);
        fInvoked.append(name);
    }

private:
    QMutex fMutex;
    QStringList fInvoked;
};
