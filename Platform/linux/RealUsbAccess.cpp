// SPDX-License-Identifier: MIT
// RealUsbAccess: udev notifications and the firmware read through the host.
#include "Platform/linux/RealUsbAccess.h"

#include "Platform/linux/UdevMouseWatcher.h"

// The firmware reader reaches the driver host on the system bus.
RealUsbAccess::RealUsbAccess()
    : fWatcher(std::make_unique<UdevMouseWatcher>()), fFirmware(QDBusConnection::systemBus()) {}

RealUsbAccess::~RealUsbAccess() = default;

// The syspath is the device's name, matching the key the driver host uses.
UsbDevice RealUsbAccess::deviceFor(const UdevMouse& mouse) {
    return UsbDevice{mouse.syspath, mouse.identity.idVendor, mouse.identity.idProduct,
                     mouse.identity.bcdDevice};
}

// Calls every registration with this vendor and product id, each with a one-element list.
// Duplicate registrations are each called.
void RealUsbAccess::announce(const std::vector<Registration>& registrations,
                             const UdevMouse& mouse) {
    for (const Registration& r : registrations) {
        if (r.idVendor == mouse.identity.idVendor && r.idProduct == mouse.identity.idProduct) {
            r.handler({deviceFor(mouse)});
        }
    }
}

// Starts the watcher at most once. A failed start leaves fWatching false, so the next registration
// tries again.
sc::Status RealUsbAccess::startWatching() {
    if (fWatching) {
        return sc::Status::success();
    }
    // The mice present at start are returned by addMatchingNotification, not announced.
    sc::Status started = fWatcher->start(
        [this](const UdevMouse& mouse) {
            // fWatching turns true only after start returns, so a mouse reported during start is
            // not announced.
            if (fWatching) {
                announce(fMatching, mouse);
            }
        },
        [this](const UdevMouse& mouse) { announce(fTermination, mouse); });
    fWatching = started.ok();
    return started;
}

sc::Result<std::vector<UsbDevice>> RealUsbAccess::addMatchingNotification(std::uint16_t idVendor,
                                                                          std::uint16_t idProduct,
                                                                          DevicesHandler added) {
    if (sc::Status started = startWatching(); !started) {
        return sc::Result<std::vector<UsbDevice>>::fail(started.message());
    }
    // The handler is added before the present mice are listed. Mice already present are returned
    // to the caller, not passed to added.
    fMatching.push_back({idVendor, idProduct, std::move(added)});
    std::vector<UsbDevice> present;
    // Scans the watcher's current mice; two matching mice give a two-element result.
    for (const auto& [syspath, mouse] : fWatcher->mice()) {
        if (mouse.identity.idVendor == idVendor && mouse.identity.idProduct == idProduct) {
            present.push_back(deviceFor(mouse));
        }
    }
    return present;
}

sc::Status RealUsbAccess::addTerminationNotification(std::uint16_t idVendor,
                                                     std::uint16_t idProduct,
                                                     DevicesHandler removed) {
    if (sc::Status started = startWatching(); !started) {
        return started;
    }
    fTermination.push_back({idVendor, idProduct, std::move(removed)});
    return sc::Status::success();
}

// open, deviceRequest and close go straight to the driver host through the firmware reader.
IoStatus RealUsbAccess::open(const UsbDevice& device) {
    return fFirmware.open(device);
}

IoStatus RealUsbAccess::deviceRequest(const UsbDevice& device, DeviceRequest& request) {
    return fFirmware.deviceRequest(device, request);
}

void RealUsbAccess::close(const UsbDevice& device) {
    fFirmware.close(device);
}
