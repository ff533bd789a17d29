// SPDX-License-Identifier: MIT
// DeviceSource: where the driver host gets its mice from. A source reports
// each attached mouse of the two product generations (vendor and product id)
// and its going away, on the main loop. Each attached mouse is a
// SourceDevice: a report channel that the host's report thread reads and
// writes, and a default control pipe for class requests.
//
// Two backends: the virtual one (the simulator's mice, over the session bus)
// and the real one (libudev, libusb and uhid).
// PlatformFactory::createDeviceSource() picks one by the program's platform choice.
#pragma once

#include "Platform/driver/HidDriverBase.h"
#include "Platform/value/IoStatus.h"
#include "Platform/value/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class SourceDevice {
public:
    virtual ~SourceDevice() = default;

    // Stable while the device is attached; unique among the source's devices.
    virtual const std::string& key() const = 0;
    virtual std::uint16_t vendorId() const = 0;
    virtual std::uint16_t productId() const = 0;

    // --- report thread ---
    struct Read {
        bool closed = false;     // the channel is gone: no more reports
        std::size_t length = 0;  // bytes of the report in the buffer
        std::uint32_t token = 0; // passed back to reportHandled()
    };
    // Blocks until the next input report arrives or the channel closes.
    virtual Read readReport(std::uint8_t* buffer, std::size_t capacity) = 0;
    // Hands one filtered report to the system's input stack.
    virtual IoStatus deliverReport(const std::uint8_t* report, std::size_t length) = 0;
    // Integer HID system parameters, kept current by the source; safe on any thread.
    virtual bool hidSystemParameter(std::string_view key, std::int64_t& value) const = 0;

    // --- any thread ---
    // Makes a blocked or later readReport() return closed.
    virtual void shutdown() = 0;

    // --- main thread ---
    // Whether the source wants to hear when a report was completely handled.
    virtual bool wantsReportHandled() const = 0;
    // The report with this token was delivered and its messages were sent.
    virtual void reportHandled(std::uint32_t token) = 0;

    // --- the instance's property thread ---
    // Whether the device's interface can carry control requests.
    virtual bool hasControlPipe() const = 0;
    // Issues one class request synchronously (blocks the calling thread at
    // most the request's timeout, and never more than 5 s).
    virtual IoStatus controlRequest(DeviceRequest& request) = 0;
    // Reads the mouse's firmware version with the read-firmware-version
    // request; the one request the host makes on a client's behalf.
    virtual IoStatus readFirmwareVersion(std::uint16_t& version) {
        version = 0;
        return kIoUnsupported;
    }

    // --- main thread ---
    // Whether this is the device that the agent's USB access names usbDeviceId.
    virtual bool isUsbDevice(const std::string& usbDeviceId) const { return usbDeviceId == key(); }
};

class DeviceSourceListener {
public:
    virtual ~DeviceSourceListener() = default;
    // A mouse of one of the two generations came; the listener owns it now.
    virtual void deviceAttached(std::unique_ptr<SourceDevice> device) = 0;
    // The mouse with this key went away.
    virtual void deviceDetached(const std::string& key) = 0;
};

class DeviceSource {
public:
    virtual ~DeviceSource() = default;

    // Reports the mice already there and those that come later to listener
    // (not owned; it outlives the source). Fails when the backend cannot run.
    virtual sc::Status start(DeviceSourceListener& listener) = 0;
    // Stops reporting; devices already handed over stay with the listener.
    virtual void stop() = 0;
    // Whether a mouse that the agent's USB access names usbDeviceId is
    // attached (taken by the host or not).
    virtual bool isAttached(const std::string& usbDeviceId) = 0;
};
