// SPDX-License-Identifier: MIT
// VirtualDeviceSource: attach and detach of the simulator's mice.
#include "Platform/virtual/VirtualDeviceSource.h"

#include "Platform/virtual/SimulatorBus.h"
#include "Platform/virtual/VirtualSourceDevice.h"

#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusUnixFileDescriptor>
#include <QList>

#include <cstdio>
#include <unistd.h>

namespace {

void warn(const QString& text) {
    // Writes straight to stderr with the driver's prefix and flushes, so the line is not held in a
    // buffer.
    std::fprintf(stderr, "orvix-sablecoil-driver: %s\n", qPrintable(text));
    std::fflush(stderr);
}

} // namespace

VirtualDeviceSource::VirtualDeviceSource(QDBusConnection simulatorBus, QObject* parent)
    : QObject(parent), fBus(std::move(simulatorBus)) {}

// stop() returns at once if start() never succeeded or stop() already ran.
VirtualDeviceSource::~VirtualDeviceSource() {
    // This class's own stop(): a subclass is already gone here.
    VirtualDeviceSource::stop();
}

// Fails only when the bus is not connected. Otherwise the proxy's signals and a watcher on the
// service name are connected before attachPresentMice, so a mouse plugged, or a simulator
// registering, after the first listing still reaches this object.
sc::Status VirtualDeviceSource::start(DeviceSourceListener& listener) {
    if (!fBus.isConnected()) {
        return sc::Status::fail("cannot reach the simulator: no session bus (" +
                                fBus.lastError().message().toStdString() + ")");
    }
    // fListener doubles as the started flag: stop(), attachMouse, onMouseUnplugged and detachAll
    // test it.
    fListener = &listener;
    fSimulator = SimulatorBus::proxy(fBus);
    connect(fSimulator.get(), &SimulatorProxy::MousePlugged, this,
            &VirtualDeviceSource::onMousePlugged);
    connect(fSimulator.get(), &SimulatorProxy::MouseUnplugged, this,
            &VirtualDeviceSource::onMouseUnplugged);
    // The watcher is a child of this, but stop() deletes it explicitly, so a later start() does
    // not leave an old watcher connected.
    fWatcher = new QDBusServiceWatcher(QString::fromLatin1(SimulatorBus::kService), fBus,
                                       QDBusServiceWatcher::WatchForRegistration |
                                           QDBusServiceWatcher::WatchForUnregistration,
                                       this);
    connect(fWatcher, &QDBusServiceWatcher::serviceRegistered, this,
            &VirtualDeviceSource::onSimulatorRegistered);
    connect(fWatcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &VirtualDeviceSource::onSimulatorUnregistered);
    // When no simulator is running yet this does nothing, and onSimulatorRegistered lists the mice
    // later.
    attachPresentMice();
    return sc::Status::success();
}

// Drops the proxy and the watcher and forgets the attached ids without calling deviceDetached for
// them; a second call does nothing.
void VirtualDeviceSource::stop() {
    if (fListener == nullptr) {
        return;
    }
    fSimulator.reset(); // and its signal connections
    delete fWatcher;
    fWatcher = nullptr;
    fAttached.clear();
    fListener = nullptr;
}

// Only ids of the form "sim-<decimal>" are looked up. The simulator has the mouse when MouseInfo
// answers without an error; the call blocks until that reply.
bool VirtualDeviceSource::isAttached(const std::string& usbDeviceId) {
    std::uint32_t id = 0;
    if (fSimulator == nullptr || !VirtualSourceDevice::mouseIdOf(usbDeviceId, id)) {
        return false;
    }
    QDBusPendingReply<QVariantMap> info = fSimulator->MouseInfo(id);
    info.waitForFinished();
    return !info.isError();
}

void VirtualDeviceSource::onMousePlugged(uint id, ushort idVendor, ushort idProduct) {
    attachMouse(id, idVendor, idProduct);
}

void VirtualDeviceSource::onMouseUnplugged(uint id) {
    // erase returns 0 for an id that was never attached here or was already detached, so an
    // unknown or repeated unplug tells the listener nothing.
    if (fListener != nullptr && fAttached.erase(id) > 0) {
        fListener->deviceDetached(VirtualSourceDevice::keyFor(id));
    }
}

void VirtualDeviceSource::onSimulatorRegistered() {
    attachPresentMice();
}

// When the simulator leaves, every report channel is gone, so each attached mouse is reported
// detached; a new registration attaches the present mice again.
void VirtualDeviceSource::onSimulatorUnregistered() {
    detachAll();
}

// The calls run one after another and each blocks: ListMice, then MouseInfo for each id, then
// AttachHost inside attachMouse.
void VirtualDeviceSource::attachPresentMice() {
    QDBusPendingReply<QList<uint>> ids = fSimulator->ListMice();
    ids.waitForFinished();
    if (ids.isError()) {
        return; // no simulator yet; its registration brings the mice
    }
    for (uint id : ids.value()) {
        QDBusPendingReply<QVariantMap> info = fSimulator->MouseInfo(id);
        info.waitForFinished();
        if (info.isError()) {
            continue; // unplugged meanwhile
        }
        const QVariantMap identity = info.value();
        // A missing idVendor or idProduct entry becomes 0, and the cast keeps only the low 16 bits
        // of the value.
        attachMouse(
            id, static_cast<std::uint16_t>(identity.value(QStringLiteral("idVendor")).toUInt()),
            static_cast<std::uint16_t>(identity.value(QStringLiteral("idProduct")).toUInt()));
    }
}

void VirtualDeviceSource::attachMouse(std::uint32_t id, std::uint16_t idVendor,
                                      std::uint16_t idProduct) {
    // The duplicate check matters because attachPresentMice and MousePlugged can both report the
    // same mouse, for example around a re-registration.
    if (fListener == nullptr || fAttached.count(id) > 0) {
        return;
    }
    QDBusPendingReply<QDBusUnixFileDescriptor> reply = fSimulator->AttachHost(id);
    reply.waitForFinished();
    if (reply.isError()) {
        warn(QStringLiteral("cannot take over virtual mouse %1: %2")
                 .arg(id)
                 .arg(reply.error().message()));
        return;
    }
    const QDBusUnixFileDescriptor channel = reply.value();
    if (!channel.isValid()) {
        warn(QStringLiteral("virtual mouse %1 came without a report channel").arg(id));
        return;
    }
    // channel owns its descriptor and closes it when it goes out of scope, so the device is given
    // its own duplicate.
    const int fd = ::dup(channel.fileDescriptor());
    if (fd < 0) {
        warn(QStringLiteral("cannot keep the report channel of virtual mouse %1").arg(id));
        return;
    }
    // The id is recorded only after every step has succeeded, so a failed attach can be tried
    // again on the next MousePlugged or registration.
    fAttached.insert(id);
    fListener->deviceAttached(
        std::make_unique<VirtualSourceDevice>(id, idVendor, idProduct, fd, fBus));
    // Not waited for: the simulator answers WaitBound callers once it has it.
    (void)fSimulator->HostReady(id);
}

void VirtualDeviceSource::detachAll() {
    // The move leaves fAttached valid but unspecified, hence the clear(). It is emptied before the
    // listener runs, so an unplug that arrives during the loop finds nothing to erase.
    const std::set<std::uint32_t> attached = std::move(fAttached);
    fAttached.clear();
    for (std::uint32_t id : attached) {
        if (fListener != nullptr) {
            fListener->deviceDetached(VirtualSourceDevice::keyFor(id));
        }
    }
}
