// SPDX-License-Identifier: MIT
// DriverHost: instances coming and going, and the host's D-Bus names.
#include "DriverHost.h"

#include "DriverInstance.h"
#include "DriverLog.h"
#include "ObjectManager.h"
#include "Platform/driver/DeviceProtocol.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include <dbus/dbus.h>

#include <algorithm>
#include <cstdio>

namespace {

// Bytes of received messages the connection may hold before libdbus stops
// reading the socket. Its default (63 MiB) is a trap with Qt: libdbus
// resumes reading from whichever thread releases the message that brings the
// total back under the limit, and Qt ignores a resume that does not come from
// the connection's own thread (QSocketNotifier "cannot be enabled or disabled
// from another thread"), so one burst of large calls left the host deaf for
// good. The host reads each call as it comes and keeps nothing large of it
// (PropertyIntake, the caps on waiting calls), so the limit is set where it
// never trips.
constexpr long sMaxReceivedBytes = 1L << 30;

void warn(const std::string& text) {
    qCWarning(lcDriver, "orvix-sablecoil-driver: %s", text.c_str());
}

bool isSablecoil(std::uint16_t vendorId, std::uint16_t productId) {
    return vendorId == kSablecoilVendorId &&
           (productId == kSablecoilV1ProductId || productId == kSablecoilV2ProductId);
}

} // namespace

DriverHost::DriverHost(QDBusConnection bus, DeviceSource& source, CallerAuthority& authority,
                       QObject* parent)
    : QObject(parent), fBus(std::move(bus)), fSource(source), fAuthority(authority) {
    ManagedObjectList::registerTypes();
    fObjectManager = new ObjectManager(this);
    fObjectManager->setFirmwareHandler([this](const std::string& device, const QDBusMessage& call) {
        readFirmwareVersion(device, call);
    });
}

void DriverHost::readFirmwareVersion(const std::string& device, const QDBusMessage& call) {
    const auto it = std::find_if(fInstances.begin(), fInstances.end(),
                                 [&device](DriverInstance* i) { return i->isUsbDevice(device); });
    if (it != fInstances.end()) {
        (*it)->readFirmwareVersion(call);
        return;
    }
    // A mouse that is there but not taken yet is busy, as a device another
    // party holds; the agent tries again.
    const IoStatus status = fRunning && !device.empty() && fSource.isAttached(device)
                                ? kIoExclusiveAccess
                                : kIoNoDevice;
    fBus.send(call.createReply(
        QList<QVariant>{QVariant(static_cast<int>(status)), QVariant::fromValue<ushort>(0)}));
}

DriverHost::~DriverHost() {
    stop();
}

sc::Status DriverHost::start() {
    if (!fBus.isConnected()) {
        return sc::Status::fail("not connected to the bus: " +
                                fBus.lastError().message().toStdString());
    }
    if (auto* connection = static_cast<DBusConnection*>(fBus.internalPointer());
        connection != nullptr) {
        dbus_connection_set_max_received_size(connection, sMaxReceivedBytes);
    }
    if (!fBus.registerObject(QString::fromLatin1(kManagerPath), fObjectManager,
                             QDBusConnection::ExportAdaptors)) {
        return sc::Status::fail(std::string("cannot export ") + kManagerPath + ": " +
                                fBus.lastError().message().toStdString());
    }
    if (!fBus.registerService(QString::fromLatin1(kServiceName))) {
        fBus.unregisterObject(QString::fromLatin1(kManagerPath));
        return sc::Status::fail(std::string("cannot own the name ") + kServiceName + " (" +
                                fBus.lastError().message().toStdString() +
                                "); is another driver host running?");
    }
    fRunning = true;
    sc::Status started = fSource.start(*this);
    if (!started) {
        stop();
        return started;
    }
    return sc::Status::success();
}

void DriverHost::stop() {
    if (!fRunning) {
        return;
    }
    fRunning = false;
    fSource.stop();
    while (!fInstances.empty()) {
        removeInstance(fInstances.back());
    }
    fBus.unregisterService(QString::fromLatin1(kServiceName));
    fBus.unregisterObject(QString::fromLatin1(kManagerPath));
}

void DriverHost::deviceAttached(std::unique_ptr<SourceDevice> device) {
    if (!fRunning) {
        return;
    }
    if (!isSablecoil(device->vendorId(), device->productId())) {
        char ids[32];
        std::snprintf(ids, sizeof ids, "%04x:%04x", device->vendorId(), device->productId());
        warn("ignoring " + device->key() + ": " + ids + " is not a Sablecoil");
        return;
    }
    const QString path = QString::fromLatin1(kInstancePathPrefix) + QString::number(fNextNumber++);
    auto* instance = new DriverInstance(std::move(device), fBus, path, &fAuthority, this);
    const sc::Status started = instance->start();
    if (!started) {
        warn(started.message());
        delete instance;
        return;
    }
    fInstances.push_back(instance);
    connect(instance, &DriverInstance::channelClosed, this,
            [this, instance] { removeInstance(instance); });
    fObjectManager->add(path, instance->interfaceProperties());
}

void DriverHost::deviceDetached(const std::string& key) {
    const auto it = std::find_if(fInstances.begin(), fInstances.end(),
                                 [&key](DriverInstance* i) { return i->deviceKey() == key; });
    if (it != fInstances.end()) {
        removeInstance(*it);
    }
}

void DriverHost::removeInstance(DriverInstance* instance) {
    const auto it = std::find(fInstances.begin(), fInstances.end(), instance);
    if (it == fInstances.end()) {
        return;
    }
    fInstances.erase(it);
    instance->stop();
    fObjectManager->remove(instance->path());
    // Later: this may run inside one of the instance's own signals.
    instance->deleteLater();
}
