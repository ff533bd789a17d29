// SPDX-License-Identifier: MIT
// VirtualUsbAccess: plug and unplug signals of the simulator's mice; their
// firmware read through the driver host.
#include "Platform/virtual/VirtualUsbAccess.h"

#include "Platform/virtual/SimulatorBus.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <string>

VirtualUsbAccess::VirtualUsbAccess()
    : VirtualUsbAccess(QDBusConnection::sessionBus(), QDBusConnection::systemBus()) {}

VirtualUsbAccess::VirtualUsbAccess(const QDBusConnection& connection)
    : VirtualUsbAccess(connection, connection) {}

// fConnection is the simulator's bus: connectSignals checks it before following the mouse signals.
// fFirmware talks to the driver host on hostBus, so open, deviceRequest and close never touch the
// simulator's connection directly.
VirtualUsbAccess::VirtualUsbAccess(const QDBusConnection& simulatorBus,
                                   const QDBusConnection& hostBus)
    : fConnection(simulatorBus), fSimulator(SimulatorBus::proxy(simulatorBus)), fFirmware(hostBus) {
}

VirtualUsbAccess::~VirtualUsbAccess() = default;

// Stays idempotent through fConnected, because each further Qt connect would deliver every plug or
// unplug signal once more. When the bus is down, fConnected stays false, so a later registration
// tries again.
sc::Status VirtualUsbAccess::connectSignals() {
    if (fConnected) {
        return sc::Status::success();
    }
    if (!fConnection.isConnected()) {
        return sc::Status::fail("cannot follow the simulator's mice: " +
                                fConnection.lastError().message().toStdString());
    }
    connect(fSimulator.get(), &SimulatorProxy::MousePlugged, this,
            &VirtualUsbAccess::onMousePlugged);
    connect(fSimulator.get(), &SimulatorProxy::MouseUnplugged, this,
            &VirtualUsbAccess::onMouseUnplugged);
    fConnected = true;
    return sc::Status::success();
}

// Builds the agent's name of mouse N, for example id 7 becomes "sim-7". This is the form
// VirtualSourceDevice::mouseIdOf reads back.
UsbDevice VirtualUsbAccess::deviceFor(std::uint32_t id, std::uint16_t idVendor,
                                      std::uint16_t idProduct) {
    return UsbDevice{"sim-" + std::to_string(id), idVendor, idProduct, 0x0100};
}

sc::Result<std::vector<UsbDevice>>
VirtualUsbAccess::addMatchingNotification(std::uint16_t idVendor, std::uint16_t idProduct,
                                          DevicesHandler added) {
    if (sc::Status connected = connectSignals(); !connected) {
        return sc::Result<std::vector<UsbDevice>>::fail(connected.message());
    }
    // The registration is stored before the simulator is asked, so it receives later plug signals
    // even when the listing below fails.
    fMatching.push_back({idVendor, idProduct, std::move(added)});

    // The mice already there.
    std::vector<UsbDevice> present;
    // Blocks on the reply. A failed call is not an error of the registration: an empty list is
    // answered with success.
    QDBusPendingReply<QList<uint>> ids = fSimulator->ListMice();
    ids.waitForFinished();
    if (ids.isError()) {
        return present; // no simulator yet: its mice arrive as signals
    }
    // Every listed mouse goes into fKnown, whether or not it matches. A termination registered for
    // another vendor and product can then still find it on unplug.
    for (uint id : ids.value()) {
        QDBusPendingReply<QVariantMap> info = fSimulator->MouseInfo(id);
        info.waitForFinished();
        // A mouse whose info cannot be read is neither recorded nor reported, so its later unplug
        // signal is ignored.
        if (info.isError()) {
            continue;
        }
        const QVariantMap map = info.value();
        // A missing key gives an invalid QVariant, whose toUInt is 0. The cast keeps only the low
        // 16 bits.
        const auto vendor =
            static_cast<std::uint16_t>(map.value(QStringLiteral("idVendor")).toUInt());
        const auto product =
            static_cast<std::uint16_t>(map.value(QStringLiteral("idProduct")).toUInt());
        const UsbDevice device = deviceFor(id, vendor, product);
        fKnown[id] = device;
        if (vendor == idVendor && product == idProduct) {
            present.push_back(device);
        }
    }
    return present;
}

sc::Status VirtualUsbAccess::addTerminationNotification(std::uint16_t idVendor,
                                                        std::uint16_t idProduct,
                                                        DevicesHandler removed) {
    if (sc::Status connected = connectSignals(); !connected) {
        return connected;
    }
    fTermination.push_back({idVendor, idProduct, std::move(removed)});
    return sc::Status::success();
}

void VirtualUsbAccess::onMousePlugged(uint id, ushort idVendor, ushort idProduct) {
    const UsbDevice device = deviceFor(id, idVendor, idProduct);
    // Recorded before the wait, so an unplug during the wait removes the mouse and the check in
    // the callback drops the announcement.
    fKnown[id] = device;
    // A real device is busy until the driver host has bound it; here the
    // device is announced once the host has taken it, so that the agent
    // finds its driver instance. Without a host it is announced all the same.
    fSimulator->setTimeout(kBindWaitMs + 1000);
    auto* watcher = new QDBusPendingCallWatcher(
        fSimulator->WaitBound(id, static_cast<uint>(kBindWaitMs)), this);
    fSimulator->setTimeout(-1);
    // finished fires on a reply, an error or a timeout alike. The device is announced in each case
    // as long as it is still known.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, id, device](auto* w) {
        w->deleteLater();
        if (fKnown.count(id)) {
            announce(device);
        }
    });
}

void VirtualUsbAccess::announce(const UsbDevice& device) {
    // Each registration whose vendor and product both match gets a one-element list.
    for (const Registration& r : fMatching) {
        if (r.idVendor == device.idVendor && r.idProduct == device.idProduct) {
            r.handler({device});
        }
    }
}

// The product is taken from fKnown, because the signal carries only the id. The entry is erased
// before the handlers run.
void VirtualUsbAccess::onMouseUnplugged(uint id) {
    auto known = fKnown.find(id);
    if (known == fKnown.end()) {
        return;
    }
    const UsbDevice device = known->second;
    fKnown.erase(known);
    for (const Registration& r : fTermination) {
        if (r.idVendor == device.idVendor && r.idProduct == device.idProduct) {
            r.handler({device});
        }
    }
}

IoStatus VirtualUsbAccess::open(const UsbDevice& device) {
    return fFirmware.open(device);
}

IoStatus VirtualUsbAccess::deviceRequest(const UsbDevice& device, DeviceRequest& request) {
    return fFirmware.deviceRequest(device, request);
}

void VirtualUsbAccess::close(const UsbDevice& device) {
    fFirmware.close(device);
}
