// SPDX-License-Identifier: MIT
// DBusServiceRegistry: the driver instances as the driver host publishes them
// on the system bus. The host (well-known name com.orvix.driver.OrvixSablecoilDriver)
// lists its instances through an org.freedesktop.DBus.ObjectManager at
// /com/orvix/driver, one object per instance at
// /com/orvix/driver/OrvixSablecoilDriver/<n>, numbered in attach order. Each
// has the read-only properties ClassName, idVendor and idProduct, the method
// SetProperties(a{sv}) -> (i status) and the signal Message(u type). The
// client of that interface is generated from its XML
// (data/dbus/com.orvix.driver.OrvixSablecoilDriver.xml); the names are in
// Platform/bus/DriverBusNames.h.
#pragma once

#include "Platform/driver/DeviceProtocol.h"
#include "Platform/services/ServiceRegistry.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <map>
#include <vector>

class QDBusMessage;
class BusNameWatcher;

class DBusServiceRegistry : public QObject, public ServiceRegistry {
    Q_OBJECT

public:
    // How long a call waits for the host before it counts as not responding.
    static constexpr int kDefaultCallTimeoutMs = 5000;
    // SetProperties may wait for the mouse's set-settings request, which the
    // host gives kSetSettingsTimeoutMs; the call has room over that for the
    // host's own work (its authorization check) and the bus, so that a slow
    // mouse is not taken for a host that does not answer.
    static constexpr int kReplyMarginMs = 5000;
    static constexpr int kSetPropertiesTimeoutMs =
        static_cast<int>(kSetSettingsTimeoutMs) + kReplyMarginMs;

    // On the system bus.
    DBusServiceRegistry();
    explicit DBusServiceRegistry(const QDBusConnection& connection);
    ~DBusServiceRegistry() override;

    sc::Result<std::vector<ServiceHandle>> matchingServices(std::string_view className) override;
    sc::Result<PlistValue> copyProperties(const ServiceHandle& service) override;
    IoStatus setProperties(const ServiceHandle& service, const PlistValue& properties) override;
    IoStatus addInterestNotification(const ServiceHandle& service, MessageHandler handler) override;
    sc::Status setHostHandler(HostHandler handler) override;

    // How long every call, SetProperties included, waits for the host (tests).
    void setCallTimeout(int milliseconds) {
        fCallTimeoutMs = milliseconds;
        fSetPropertiesTimeoutMs = milliseconds;
    }

private slots:
    void onMessage(const QDBusMessage& message);
    void onInterfacesRemoved(const QDBusMessage& message);
    void onHostGone();
    void onHostOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void onInterfacesAdded(const QDBusMessage& message);

private:
    // The status a failed call stands for.
    static IoStatus statusForError(const QDBusMessage& reply);
    static bool isValidPath(const ServiceHandle& service);
    void endRegistrations(const QString& path);

    QDBusConnection fConnection;
    BusNameWatcher* fWatcher = nullptr;
    int fCallTimeoutMs = kDefaultCallTimeoutMs;
    int fSetPropertiesTimeoutMs = kSetPropertiesTimeoutMs;
    HostHandler fHostHandler;
    BusNameWatcher* fHostWatcher = nullptr;
    // The interest registrations by object path; one entry per call.
    std::map<QString, std::vector<MessageHandler>> fInterest;
    bool fWatchingRemovals = false;
};
