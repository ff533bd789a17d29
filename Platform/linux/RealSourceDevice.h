// SPDX-License-Identifier: MIT
// RealSourceDevice: one mouse on the USB bus as the driver host sees it. Its
// reports come from the HID interface that the host has taken with libusb
// (UsbHidInterface); the filtered ones go to the kernel's input stack through
// the mouse's own uhid device (UhidDevice); class requests go to the mouse's
// default pipe. Adds no buffering: a report is handed on before the next one
// is read. The device's key is its udev syspath, which is also how the
// agent names it.
#pragma once

#include "Platform/driver/DeviceSource.h"
#include "Platform/linux/UdevMouseWatcher.h"

#include <memory>

class UhidDevice;
class UsbHidInterface;

class RealSourceDevice : public SourceDevice {
public:
    // Takes the mouse: opens and claims its interface and creates its uhid
    // device. A failure is one line for the user.
    static sc::Result<std::unique_ptr<RealSourceDevice>> take(const UdevMouse& mouse);
    ~RealSourceDevice() override;
    RealSourceDevice(const RealSourceDevice&) = delete;
    RealSourceDevice& operator=(const RealSourceDevice&) = delete;

    const std::string& key() const override { return fMouse.syspath; }
    std::uint16_t vendorId() const override { return fMouse.identity.idVendor; }
    std::uint16_t productId() const override { return fMouse.identity.idProduct; }

    Read readReport(std::uint8_t* buffer, std::size_t capacity) override;
    IoStatus deliverReport(const std::uint8_t* report, std::size_t length) override;
    // The desktop's pointer parameters belong to the user's session, which a
    // system service does not read: none here, and the filter keeps its defaults.
    bool hidSystemParameter(std::string_view key, std::int64_t& value) const override;
    void shutdown() override;
    bool wantsReportHandled() const override { return false; }
    void reportHandled(std::uint32_t token) override { (void)token; }
    bool hasControlPipe() const override { return true; }
    IoStatus controlRequest(DeviceRequest& request) override;
    IoStatus readFirmwareVersion(std::uint16_t& version) override;

private:
    RealSourceDevice(UdevMouse mouse, std::unique_ptr<UsbHidInterface> usb,
                     std::unique_ptr<UhidDevice> uhid);

    const UdevMouse fMouse;
    std::unique_ptr<UsbHidInterface> fUsb;
    std::unique_ptr<UhidDevice> fUhid;
};
