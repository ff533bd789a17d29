// SPDX-License-Identifier: MIT
// DriverFirmwareReader: the agent's firmware read, through the driver host.
// The host owns each mouse's interface, so the agent does not open the USB
// device itself: open() asks the host's ReadFirmwareVersion for the device
// (which answers the exclusive-access status until the host has taken the
// mouse, as opening a device held by another party does) and keeps the
// version it got; deviceRequest() answers the read-firmware-version request
// from it and refuses every other request. Both USB access backends use it,
// so the agent reads the firmware the same way on both platforms.
#pragma once

#include "Platform/services/UsbAccess.h"

#include <QDBusConnection>

#include <cstdint>
#include <map>
#include <string>

class DriverFirmwareReader {
public:
    // How long the host may take: its request waits at most 5 s.
    static constexpr int kCallTimeoutMs = 10000;

    explicit DriverFirmwareReader(QDBusConnection hostBus);

    IoStatus open(const UsbDevice& device);
    IoStatus deviceRequest(const UsbDevice& device, DeviceRequest& request);
    void close(const UsbDevice& device);

    // One call of the host's method; a host that is not there (not started
    // yet, or restarting) has not taken the mouse: kIoExclusiveAccess.
    IoStatus readFirmwareVersion(const std::string& usbDeviceId, std::uint16_t& version);

private:
    QDBusConnection fBus;
    std::map<std::string, std::uint16_t> fVersions; // by open device
};
