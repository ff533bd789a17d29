// VirtualUsbAccess: plug and unplug signals, open and class requests of the
// simulator's mice.
#include "Platform/virtual/VirtualUsbAccess.h"

#include "Platform/virtual/SimulatorBus.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <charconv>
#include <cstring>
#include <string>

namespace {

// The status a finished call of the simulator answered, or what its error means.
IoStatus StatusOf(const QDBusPendingCall& call, int answered) {
    if (!call.isError()) {
        return answered;
    }
    const QString name = call.error().name();
    if (name == QLatin1String(SimulatorBus::kErrorUnknownMouse)) {
        return kIoNoDevice;
    }
    if (name == QLatin1String(SimulatorBus::kErrorInvalidArgs)) {
        return kIoBadArgument;
    }
    return kIoNotResponding;
}

} // namespace

VirtualUsbAccess::VirtualUsbAccess() : VirtualUsbAccess(QDBusConnection::sessionBus()) {}

VirtualUsbAccess::VirtualUsbAccess(const QDBusConnection& connection)
    : fConnection(connection), fSimulator(SimulatorBus::proxy(connection)) {}

VirtualUsbAccess::~VirtualUsbAccess() = default;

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

UsbDevice VirtualUsbAccess::deviceFor(std::uint32_t id, std::uint16_t idVendor,
                                      std::uint16_t idProduct) {
    return UsbDevice{"sim-" + std::to_string(id), idVendor, idProduct, 0x0100};
}

bool VirtualUsbAccess::idOf(const UsbDevice& device, std::uint32_t& id) {
    if (device.id.rfind("sim-", 0) != 0) {
        return false;
    }
    const char* first = device.id.data() + 4;
    const char* last = device.id.data() + device.id.size();
    const auto [end, error] = std::from_chars(first, last, id);
    return error == std::errc() && end == last && first != last;
}

sc::Result<std::vector<UsbDevice>>
VirtualUsbAccess::addMatchingNotification(std::uint16_t idVendor, std::uint16_t idProduct,
                                          DevicesHandler added) {
    if (sc::Status connected = connectSignals(); !connected) {
        return sc::Result<std::vector<UsbDevice>>::fail(connected.message());
    }
    fMatching.push_back({idVendor, idProduct, std::move(added)});

    // The mice already there.
    std::vector<UsbDevice> present;
    QDBusPendingReply<QList<uint>> ids = fSimulator->ListMice();
    ids.waitForFinished();
    if (ids.isError()) {
        return present; // no simulator yet: its mice arrive as signals
    }
    for (uint id : ids.value()) {
        QDBusPendingReply<QVariantMap> info = fSimulator->MouseInfo(id);
        info.waitForFinished();
        if (info.isError()) {
            continue;
        }
        const QVariantMap map = info.value();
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
    fKnown[id] = device;
    // A real device is busy until the driver host has bound it; here the
    // device is announced once the host has taken it, so that the agent
    // finds its driver instance. Without a host it is announced all the same.
    fSimulator->setTimeout(kBindWaitMs + 1000);
    auto* watcher = new QDBusPendingCallWatcher(
        fSimulator->WaitBound(id, static_cast<uint>(kBindWaitMs)), this);
    fSimulator->setTimeout(-1);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, id, device](auto* w) {
        w->deleteLater();
        if (fKnown.count(id)) {
            announce(device);
        }
    });
}

void VirtualUsbAccess::announce(const UsbDevice& device) {
    for (const Registration& r : fMatching) {
        if (r.idVendor == device.idVendor && r.idProduct == device.idProduct) {
            r.handler({device});
        }
    }
}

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
    std::uint32_t id = 0;
    if (!idOf(device, id)) {
        return kIoNoDevice;
    }
    QDBusPendingReply<int> reply = fSimulator->OpenDevice(id);
    reply.waitForFinished();
    return StatusOf(reply, reply.isError() ? 0 : reply.value());
}

IoStatus VirtualUsbAccess::deviceRequest(const UsbDevice& device, DeviceRequest& request) {
    std::uint32_t id = 0;
    if (!idOf(device, id)) {
        return kIoNoDevice;
    }
    const bool in = (request.bmRequestType & 0x80) != 0;
    QByteArray out;
    if (!in && request.data && request.wLength > 0) {
        out = QByteArray(reinterpret_cast<const char*>(request.data), request.wLength);
    }
    fSimulator->setTimeout(request.noDataTimeoutMs > 0 ? static_cast<int>(request.noDataTimeoutMs)
                                                       : -1);
    QDBusPendingReply<int, QByteArray> reply =
        fSimulator->ControlRequest(id, request.bmRequestType, request.bRequest, request.wValue,
                                   request.wIndex, request.wLength, out);
    reply.waitForFinished();
    fSimulator->setTimeout(-1);
    const IoStatus status = StatusOf(reply, reply.isError() ? 0 : reply.argumentAt<0>());
    if (status == kIoSuccess && in && request.data) {
        const QByteArray data = reply.argumentAt<1>();
        const auto n = std::min<qsizetype>(data.size(), request.wLength);
        std::memcpy(request.data, data.constData(), static_cast<std::size_t>(n));
    }
    return status;
}

void VirtualUsbAccess::close(const UsbDevice& device) {
    (void)device; // the simulator keeps no open state beyond the busy count
}
