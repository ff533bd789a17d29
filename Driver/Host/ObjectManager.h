// SPDX-License-Identifier: MIT
// ObjectManager: the org.freedesktop.DBus.ObjectManager at /com/orvix/driver.
// Lists the driver instances in the order they were attached and announces
// each one coming and going. The D-Bus side is the adaptor generated from
// data/dbus/org.freedesktop.DBus.ObjectManager.xml; this is its parent object.
// The same object carries the host's own interface
// (data/dbus/com.orvix.driver.OrvixSablecoilDriver.Host.xml), whose calls it
// hands to the host with the call message, so that the host answers later.
#pragma once

#include "ManagedObjectList.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

#include <functional>
#include <string>

class ObjectManager : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    // Answers one ReadFirmwareVersion call (the call message is for its reply).
    using FirmwareHandler =
        std::function<void(const std::string& device, const QDBusMessage& call)>;

    explicit ObjectManager(QObject* parent = nullptr);

    void setFirmwareHandler(FirmwareHandler handler) { fFirmwareHandler = std::move(handler); }

    // Adds an object at the end of the list and emits InterfacesAdded.
    void add(const QString& path, const InterfaceProperties& interfaces);
    // Removes an object and emits InterfacesRemoved with its interface names.
    void remove(const QString& path);

public slots:
    ManagedObjectList GetManagedObjects() const;
    // From D-Bus only: the reply is delayed and sent by the handler.
    int ReadFirmwareVersion(const QString& device, ushort& version);

signals:
    void InterfacesAdded(const QDBusObjectPath& object, const InterfaceProperties& interfaces);
    void InterfacesRemoved(const QDBusObjectPath& object, const QStringList& interfaces);

private:
    ManagedObjectList fObjects;
    FirmwareHandler fFirmwareHandler;
};
