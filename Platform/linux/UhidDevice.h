// SPDX-License-Identifier: MIT
// UhidDevice: one mouse's device in the kernel's HID stack through /dev/uhid.
// Created with the mouse's identity and our report descriptor (UhidEvents:
// buttons, motion and a high-resolution wheel); the report thread hands each
// filtered report to input(). The kernel's own requests to the device
// (GET_REPORT, SET_REPORT) are read on the main loop through a
// QSocketNotifier and answered at once: the wheel's resolution multiplier is
// accepted, every other request fails. Closing the file destroys the device, also when the host
// dies.
#pragma once

#include "Platform/linux/UhidEvents.h"
#include "Platform/value/IoStatus.h"
#include "Platform/value/Result.h"

#include <QObject>

#include <memory>
#include <string>

class QSocketNotifier;

class UhidDevice : public QObject {
    Q_OBJECT
public:
    // The path of the uhid character device.
    static constexpr const char* kPath = "/dev/uhid";

    // Opens path and creates the device; a failure says what to do about it.
    static sc::Result<std::unique_ptr<UhidDevice>> create(const UhidEvents::Identity& identity,
                                                          const char* path = kPath);
    ~UhidDevice() override;
    UhidDevice(const UhidDevice&) = delete;
    UhidDevice& operator=(const UhidDevice&) = delete;

    // Any thread: one filtered report, in the device's layout.
    IoStatus input(const std::uint8_t* report, std::size_t length);

private:
    explicit UhidDevice(int fd);
    void onReadable();
    bool write(const uhid_event& event);

    const int fFd;
    QSocketNotifier* fNotifier = nullptr;
};
