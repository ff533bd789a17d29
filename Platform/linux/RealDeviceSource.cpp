// SPDX-License-Identifier: MIT
// RealDeviceSource: udev hot-plug to driver instances.
#include "Platform/linux/RealDeviceSource.h"

#include "Platform/linux/RealSourceDevice.h"
#include "Platform/linux/UdevMouseWatcher.h"

#include <cstdio>

RealDeviceSource::RealDeviceSource() : fWatcher(std::make_unique<UdevMouseWatcher>()) {}

RealDeviceSource::~RealDeviceSource() {
    RealDeviceSource::stop();
}

sc::Status RealDeviceSource::start(DeviceSourceListener& listener) {
    fListener = &listener;
    sc::Status started = fWatcher->start([this](const UdevMouse& mouse) { take(mouse); },
                                         [this](const UdevMouse& mouse) { gone(mouse); });
    if (!started) {
        fListener = nullptr;
    }
    return started;
}

void RealDeviceSource::stop() {
    fWatcher->stop();
    fListener = nullptr;
    fTaken.clear();
}

bool RealDeviceSource::isAttached(const std::string& usbDeviceId) {
    return fWatcher->mice().count(usbDeviceId) > 0;
}

void RealDeviceSource::take(const UdevMouse& mouse) {
    if (fListener == nullptr) {
        return;
    }
    sc::Result<std::unique_ptr<RealSourceDevice>> device = RealSourceDevice::take(mouse);
    if (!device) {
        std::fprintf(stderr, "orvix-sablecoil-driver: %s\n", device.message().c_str());
        std::fflush(stderr);
        return;
    }
    std::fprintf(stderr, "orvix-sablecoil-driver: took the mouse at %s (%s)\n",
                 mouse.devnode.c_str(), mouse.syspath.c_str());
    std::fflush(stderr);
    fTaken.insert(mouse.syspath);
    fListener->deviceAttached(std::move(device.value()));
}

void RealDeviceSource::gone(const UdevMouse& mouse) {
    // A device that was refused (its one line said why) is no mouse of
    // ours: its removal is not news.
    if (fListener == nullptr || fTaken.erase(mouse.syspath) == 0) {
        return;
    }
    // The counterpart of "took the mouse": an administrator reading the
    // journal sees when and which mouse left.
    std::fprintf(stderr, "orvix-sablecoil-driver: the mouse at %s went away (%s)\n",
                 mouse.devnode.c_str(), mouse.syspath.c_str());
    std::fflush(stderr);
    fListener->deviceDetached(mouse.syspath);
}
