// SPDX-License-Identifier: MIT
// RealDeviceSource: the mice on the machine's USB bus. A UdevMouseWatcher
// reports each mouse of the two generations, present at start or plugged
// later; the source takes it (RealSourceDevice: libusb claims its HID
// interface, a uhid device carries its filtered reports) and hands it to the
// listener. A mouse that cannot be taken (no permission on its device node,
// its interface held by another program, no /dev/uhid) costs one line on
// standard error and the host goes on with the others. A udev remove
// detaches the mouse; only a mouse that was taken is said to go away.
#pragma once

#include "Platform/driver/DeviceSource.h"

#include <memory>
#include <set>
#include <string>

class UdevMouseWatcher;
struct UdevMouse;

class RealDeviceSource : public DeviceSource {
public:
    RealDeviceSource();
    ~RealDeviceSource() override;

    sc::Status start(DeviceSourceListener& listener) override;
    void stop() override;
    bool isAttached(const std::string& usbDeviceId) override;

private:
    void take(const UdevMouse& mouse);
    void gone(const UdevMouse& mouse);

    std::unique_ptr<UdevMouseWatcher> fWatcher;
    DeviceSourceListener* fListener = nullptr;
    std::set<std::string> fTaken; // syspaths of the mice handed to the listener
};
