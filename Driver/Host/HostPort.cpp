// SPDX-License-Identifier: MIT
// HostPort: the driver port of one instance.
#include "HostPort.h"

#include "DriverInstance.h"
#include "Platform/driver/DeviceSource.h"

// The report type and options are not passed on: the source device takes only the bytes and their
// length, and its status is returned unchanged.
IoStatus HostPort::deliverReport(const std::uint8_t* report, std::size_t length,
                                 std::uint32_t reportType, std::uint32_t options) {
    (void)reportType;
    (void)options;
    return fDevice.deliverReport(report, length);
}

void HostPort::messageClients(std::uint32_t type) {
    // Goes through the instance's ring rather than emitting anything here, so the Message signal
    // is sent later on the main loop.
    fInstance.postMessage(type);
}

bool HostPort::hidSystemParameter(std::string_view key, std::int64_t& value) {
    return fDevice.hidSystemParameter(key, value);
}

bool HostPort::hasUsbInterface() const {
    // A control pipe on the source device is what deviceRequest needs, so it stands for a USB
    // interface here.
    return fDevice.hasControlPipe();
}

IoStatus HostPort::deviceRequest(DeviceRequest& request) {
    return fDevice.controlRequest(request);
}
