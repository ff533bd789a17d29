// SPDX-License-Identifier: MIT
// UdevMouseWatcher: the suite's mice on the USB bus, from libudev, on the Qt
// main loop. start() opens a monitor (udev's events, after its rules have run,
// so the device node has its final owner and mode; the kernel's own events
// where no udev daemon runs), then enumerates the mice already there. Each
// mouse is reported once as added, once the kernel has configured it (on its
// "add" or its "bind" event), and once as removed.
// The monitor's socket is watched with a QSocketNotifier: no thread, no timer,
// no wake-up while nothing is plugged or unplugged.
#pragma once

#include "Platform/linux/UsbMouseMatch.h"
#include "Platform/value/Result.h"

#include <QObject>

#include <functional>
#include <map>
#include <string>

class QSocketNotifier;
struct udev;
struct udev_device;
struct udev_monitor;

struct UdevMouse {
    std::string syspath; // stable while the mouse is attached; the mouse's key
    std::string devnode; // /dev/bus/usb/BBB/DDD
    UsbMouseIdentity identity;
};

class UdevMouseWatcher : public QObject {
    Q_OBJECT
public:
    using Added = std::function<void(const UdevMouse& mouse)>;
    using Removed = std::function<void(const UdevMouse& mouse)>;

    explicit UdevMouseWatcher(QObject* parent = nullptr);
    ~UdevMouseWatcher() override;

    // Starts watching and reports the mice already there through added
    // before it returns.
    sc::Status start(Added added, Removed removed);
    void stop();

    // The mice attached now, by syspath.
    const std::map<std::string, UdevMouse>& mice() const { return fMice; }

private:
    void onMonitorReadable();
    void handle(udev_device* device, bool removed);

    udev* fUdev = nullptr;
    udev_monitor* fMonitor = nullptr;
    QSocketNotifier* fNotifier = nullptr;
    Added fAdded;
    Removed fRemoved;
    std::map<std::string, UdevMouse> fMice;
};
