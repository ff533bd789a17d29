// SPDX-License-Identifier: MIT
// UdevMouseWatcher: enumeration and monitor of the suite's mice.
#include "Platform/linux/UdevMouseWatcher.h"

#include <QSocketNotifier>

#include <cstring>
#include <libudev.h>
#include <unistd.h>

namespace {

// udev's daemon is running when its control socket is there.
constexpr const char* sUdevControl = "/run/udev/control";

} // namespace

UdevMouseWatcher::UdevMouseWatcher(QObject* parent) : QObject(parent) {}

UdevMouseWatcher::~UdevMouseWatcher() {
    stop();
}

sc::Status UdevMouseWatcher::start(Added added, Removed removed) {
    stop();
    fAdded = std::move(added);
    fRemoved = std::move(removed);
    fUdev = udev_new();
    if (fUdev == nullptr) {
        return sc::Status::fail("cannot reach udev: " + std::string(std::strerror(errno)));
    }
    // The monitor first, so that no mouse plugged during the enumeration is missed;
    // one seen twice is reported once.
    // udev's events come after its rules have run (the node has its final
    // owner and mode); without the daemon (an initrd, a container, a test
    // machine) there are none, and the kernel's own events are the only ones.
    const char* events = ::access(sUdevControl, F_OK) == 0 ? "udev" : "kernel";
    fMonitor = udev_monitor_new_from_netlink(fUdev, events);
    if (fMonitor == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(fMonitor, "usb", "usb_device") < 0 ||
        udev_monitor_enable_receiving(fMonitor) < 0) {
        stop();
        return sc::Status::fail("cannot watch udev for USB devices (is /run/udev there?)");
    }
    fNotifier = new QSocketNotifier(udev_monitor_get_fd(fMonitor), QSocketNotifier::Read, this);
    connect(fNotifier, &QSocketNotifier::activated, this, &UdevMouseWatcher::onMonitorReadable);

    udev_enumerate* enumerate = udev_enumerate_new(fUdev);
    if (enumerate == nullptr) {
        stop();
        return sc::Status::fail("cannot enumerate the USB devices through udev");
    }
    (void)udev_enumerate_add_match_subsystem(enumerate, "usb");
    (void)udev_enumerate_add_match_property(enumerate, "DEVTYPE", "usb_device");
    (void)udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
        udev_device* device = udev_device_new_from_syspath(fUdev, udev_list_entry_get_name(entry));
        if (device != nullptr) {
            handle(device, false);
            udev_device_unref(device);
        }
    }
    udev_enumerate_unref(enumerate);
    return sc::Status::success();
}

void UdevMouseWatcher::stop() {
    delete fNotifier;
    fNotifier = nullptr;
    if (fMonitor != nullptr) {
        udev_monitor_unref(fMonitor);
        fMonitor = nullptr;
    }
    if (fUdev != nullptr) {
        udev_unref(fUdev);
        fUdev = nullptr;
    }
    fMice.clear();
}

void UdevMouseWatcher::onMonitorReadable() {
    // Everything queued; the socket is non-blocking.
    while (fMonitor != nullptr) {
        udev_device* device = udev_monitor_receive_device(fMonitor);
        if (device == nullptr) {
            return;
        }
        const char* action = udev_device_get_action(device);
        if (action != nullptr && std::strcmp(action, "remove") == 0) {
            handle(device, true);
        } else if (action != nullptr &&
                   (std::strcmp(action, "add") == 0 || std::strcmp(action, "bind") == 0)) {
            handle(device, false);
        }
        udev_device_unref(device);
    }
}

void UdevMouseWatcher::handle(udev_device* device, bool removed) {
    const char* syspath = udev_device_get_syspath(device);
    if (syspath == nullptr) {
        return;
    }
    if (removed) {
        const auto known = fMice.find(syspath);
        if (known == fMice.end()) {
            return;
        }
        const UdevMouse mouse = known->second;
        fMice.erase(known);
        if (fRemoved) {
            fRemoved(mouse);
        }
        return;
    }
    const std::optional<UsbMouseIdentity> identity =
        UsbMouseMatch::match(udev_device_get_subsystem(device), udev_device_get_devtype(device),
                             udev_device_get_property_value(device, "PRODUCT"));
    const char* devnode = udev_device_get_devnode(device);
    if (!identity || devnode == nullptr || fMice.count(syspath) > 0) {
        return;
    }
    // A device is announced before the kernel has chosen its configuration
    // and made its interfaces; it is taken once it is configured (its "bind").
    const char* configuration = udev_device_get_sysattr_value(device, "bConfigurationValue");
    if (configuration == nullptr || configuration[0] == '\0') {
        return;
    }
    const UdevMouse mouse{syspath, devnode, *identity};
    fMice.emplace(mouse.syspath, mouse);
    if (fAdded) {
        fAdded(mouse);
    }
}
