// SPDX-License-Identifier: MIT
// LibusbStatus: what a libusb error means to the suite. The driver's requests
// expect the platform's status codes (a stalled request is the mouse
// rejecting it, a vanished device is "no such device"), and a user who meets
// an error on opening or claiming the mouse gets one line that says what to
// do about it.
#pragma once

#include "Platform/value/IoStatus.h"

#include <string>

class LibusbStatus {
public:
    // The platform status for a libusb return code or transfer status
    // (LIBUSB_SUCCESS and non-negative counts are kIoSuccess).
    static IoStatus ioStatus(int libusbError);
    // The platform status for the status of a finished asynchronous transfer
    // (LIBUSB_TRANSFER_*).
    static IoStatus transferStatus(int transferStatus);
    // One line for the user about a failed step ("opening", "claiming the HID
    // interface of"...) on the device at devnode, with what to do about it.
    static std::string line(int libusbError, const std::string& step, const std::string& devnode);
};
