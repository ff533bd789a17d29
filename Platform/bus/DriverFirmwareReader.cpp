// SPDX-License-Identifier: MIT
// DriverFirmwareReader: ReadFirmwareVersion on the driver host.
#include "Platform/bus/DriverFirmwareReader.h"

#include "Platform/bus/DriverBusNames.h"
#include "Platform/driver/DeviceProtocol.h"

#include <QDBusMessage>

// Takes the connection by value and moves it into fBus; every host call made by this reader goes
// over this connection.
DriverFirmwareReader::DriverFirmwareReader(QDBusConnection hostBus) : fBus(std::move(hostBus)) {}

IoStatus DriverFirmwareReader::readFirmwareVersion(const std::string& usbDeviceId,
                                                   std::uint16_t& version) {
    // Cleared first, so each failure path below leaves version at 0.
    version = 0;
    // The host's interface lives on the object manager's path, not on an instance path; the only
    // argument is the device id as a string.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(DriverBus::kService), QString::fromLatin1(DriverBus::kManagerPath),
        QString::fromLatin1(DriverBus::kHostInterface),
        QString::fromLatin1(DriverBus::kReadFirmwareVersion));
    call << QString::fromStdString(usbDeviceId);
    // Blocks the calling thread for up to kCallTimeoutMs (10 s), twice the 5 s the host's own
    // request may take.
    const QDBusMessage reply = fBus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QString name = reply.errorName();
        // Nobody owns the host's bus name, so the host is not running and cannot have taken the
        // mouse; that is reported the same way as a device held by another party.
        if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
            name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            return kIoExclusiveAccess;
        }
        // NoReply means the call's timeout ran out; any other bus error is treated as a host that
        // does not answer.
        return name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ? kIoTimeout
                                                                           : kIoNotResponding;
    }
    const QList<QVariant> arguments = reply.arguments();
    // The reply must be exactly (int status, ushort version); the types are compared exactly, so a
    // uint or int in the second place is refused as not responding.
    if (arguments.size() != 2 || arguments[0].metaType() != QMetaType::fromType<int>() ||
        arguments[1].metaType() != QMetaType::fromType<ushort>()) {
        return kIoNotResponding;
    }
    // The host's own status is passed through unchanged; the version is written only when that
    // status is success.
    const IoStatus status = arguments[0].toInt();
    if (status == kIoSuccess) {
        version = static_cast<std::uint16_t>(arguments[1].toUInt());
    }
    return status;
}

IoStatus DriverFirmwareReader::open(const UsbDevice& device) {
    std::uint16_t version = 0;
    const IoStatus status = readFirmwareVersion(device.id, version);
    // A failed open also drops any version kept from an earlier open, so deviceRequest() then
    // answers kIoNotOpen for this device.
    if (status == kIoSuccess) {
        fVersions[device.id] = version;
    } else {
        fVersions.erase(device.id);
    }
    return status;
}

IoStatus DriverFirmwareReader::deviceRequest(const UsbDevice& device, DeviceRequest& request) {
    // Only the exact read-firmware-version request with a buffer passes; every field must match.
    const bool firmware = request.bmRequestType == kReadFirmwareRequestType &&
                          request.bRequest == kReadFirmwareRequest &&
                          request.wValue == kReadFirmwareValue &&
                          request.wLength == kReadFirmwareLength && request.data != nullptr;
    if (!firmware) {
        return kIoUnsupported; // the host carries no other request
    }
    const auto known = fVersions.find(device.id);
    if (known == fVersions.end()) {
        return kIoNotOpen;
    }
    // The version goes out high byte first: 0x0142 gives data[0] = 0x01 and data[1] = 0x42.
    request.data[0] = static_cast<std::uint8_t>(known->second >> 8);
    request.data[1] = static_cast<std::uint8_t>(known->second & 0xFF);
    return kIoSuccess;
}

void DriverFirmwareReader::close(const UsbDevice& device) {
    fVersions.erase(device.id);
}
