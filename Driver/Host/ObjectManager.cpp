// SPDX-License-Identifier: MIT
// ObjectManager: the ordered list of driver instances and its signals.
#include "ObjectManager.h"

#include "hostadaptor.h"
#include "objectmanageradaptor.h"

#include "Platform/value/IoStatus.h"

ObjectManager::ObjectManager(QObject* parent) : QObject(parent) {
    // Both adaptors are children of this object and are deleted with it; they route their
    // interfaces' calls to the slots here.
    new ObjectManagerAdaptor(this);
    new HostAdaptor(this);
}

int ObjectManager::ReadFirmwareVersion(const QString& device, ushort& version) {
    version = 0;
    // An in-process call has no message to reply to, so it and a call with no handler get
    // kIoNotOpen at once, with version 0.
    if (!calledFromDBus() || !fFirmwareHandler) {
        return kIoNotOpen;
    }
    // Once the reply is delayed, the return value is discarded, and the handler must send the
    // answer through the call message.
    setDelayedReply(true);
    fFirmwareHandler(device.toStdString(), message());
    return kIoSuccess; // not sent: the reply is delayed
}

void ObjectManager::add(const QString& path, const InterfaceProperties& interfaces) {
    const QDBusObjectPath objectPath(path);
    fObjects.objects.append({objectPath, interfaces});
    emit InterfacesAdded(objectPath, interfaces);
}

void ObjectManager::remove(const QString& path) {
    const QDBusObjectPath objectPath(path);
    // A linear search that removes only the first entry with this path; an unknown path changes
    // nothing and emits no signal.
    for (qsizetype i = 0; i < fObjects.objects.size(); ++i) {
        if (fObjects.objects[i].first == objectPath) {
            const QStringList names = fObjects.objects[i].second.keys();
            fObjects.objects.removeAt(i);
            emit InterfacesRemoved(objectPath, names);
            return;
        }
    }
}

ManagedObjectList ObjectManager::GetManagedObjects() const {
    return fObjects;
}
