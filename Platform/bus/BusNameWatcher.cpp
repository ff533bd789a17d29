// SPDX-License-Identifier: MIT
// BusNameWatcher: NameOwnerChanged for one name, from the bus daemon only.
#include "Platform/bus/BusNameWatcher.h"

#include <QDBusMessage>
#include <QStringList>

namespace {

constexpr const char* sDaemonName = "org.freedesktop.DBus";
constexpr const char* sDaemonPath = "/org/freedesktop/DBus";
constexpr const char* sDaemonInterface = "org.freedesktop.DBus";
constexpr const char* sSignal = "NameOwnerChanged";

} // namespace

BusNameWatcher::BusNameWatcher(const QDBusConnection& connection, const QString& name,
                               QObject* parent)
    : QObject(parent), fConnection(connection), fName(name) {
    // No service: Qt would track the sender's owner, the bookkeeping whose
    // teardown is the fault this class avoids. arg0 is the name.
    fWatching = fConnection.connect(QString(), QString::fromLatin1(sDaemonPath),
                                    QString::fromLatin1(sDaemonInterface),
                                    QString::fromLatin1(sSignal), QStringList{fName}, QString(),
                                    this, SLOT(onNameOwnerChanged(QDBusMessage)));
}

BusNameWatcher::~BusNameWatcher() {
    if (fWatching) {
        fConnection.disconnect(QString(), QString::fromLatin1(sDaemonPath),
                               QString::fromLatin1(sDaemonInterface), QString::fromLatin1(sSignal),
                               QStringList{fName}, QString(), this,
                               SLOT(onNameOwnerChanged(QDBusMessage)));
    }
}

void BusNameWatcher::onNameOwnerChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (message.service() != QLatin1String(sDaemonName) ||
        message.signature() != QLatin1String("sss") || arguments.size() != 3) {
        return; // not the bus daemon's signal
    }
    const QString name = arguments.at(0).toString();
    if (name != fName) {
        return;
    }
    emit ownerChanged(name, arguments.at(1).toString(), arguments.at(2).toString());
}
