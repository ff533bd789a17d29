// SPDX-License-Identifier: MIT
// RealUsbAccess: the agent's USB access on real hardware. First-match and
// termination notifications come from libudev on the main loop
// (UdevMouseWatcher; a device is named by its udev syspath, as the driver
// host names it). Opening a device and its firmware request go through the
// driver host on the system bus, which owns the mouse's interface
// (DriverFirmwareReader).
#pragma once

#include "Platform/bus/DriverFirmwareReader.h"
#include "Platform/services/UsbAccess.h"

#include <memory>
#include <vector>

class UdevMouseWatcher;
struct UdevMouse;

class RealUsbAccess : public UsbAccess {
public:
    RealUsbAccess();
    ~RealUsbAccess() override;

    sc::Result<std::vector<UsbDevice>> addMatchingNotification(std::uint16_t idVendor,
                                                               std::uint16_t idProduct,
                                                               DevicesHandler added) override;
    sc::Status addTerminationNotification(std::uint16_t idVendor, std::uint16_t idProduct,
                                          DevicesHandler removed) override;
    IoStatus open(const UsbDevice& device) override;
    IoStatus deviceRequest(const UsbDevice& device, DeviceRequest& request) override;
    void close(const UsbDevice& device) override;

private:
    struct Registration {
        std::uint16_t idVendor;
        std::uint16_t idProduct;
        DevicesHandler handler;
    };

    sc::Status startWatching();
    static UsbDevice deviceFor(const UdevMouse& mouse);
    static void announce(const std::vector<Registration>& registrations, const UdevMouse& mouse);

    std::unique_ptr<UdevMouseWatcher> fWatcher;
    bool fWatching = false;
    std::vector<Registration> fMatching;
    std::vector<Registration> fTermination;
    DriverFirmwareReader fFirmware;
};
