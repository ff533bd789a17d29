// SPDX-License-Identifier: MIT
// LibusbStatus: libusb errors as platform statuses and user lines.
#include "Platform/linux/LibusbStatus.h"

#include <libusb.h>

// Any non-negative value, such as a transfer count of 8, is success; negative codes not listed,
// such as LIBUSB_ERROR_ACCESS, become kIoError.
IoStatus LibusbStatus::ioStatus(int libusbError) {
    if (libusbError >= 0) {
        return kIoSuccess;
    }
    switch (libusbError) {
    case LIBUSB_ERROR_PIPE:
        return kIoPipeStall; // the mouse stalled the request: it rejected it
    case LIBUSB_ERROR_NO_DEVICE:
        return kIoNoDevice;
    case LIBUSB_ERROR_NOT_FOUND:
        return kIoNotFound;
    case LIBUSB_ERROR_TIMEOUT:
        return kIoTimeout;
    case LIBUSB_ERROR_BUSY:
        return kIoExclusiveAccess; // another program holds the interface
    case LIBUSB_ERROR_INVALID_PARAM:
    case LIBUSB_ERROR_OVERFLOW:
        return kIoBadArgument;
    case LIBUSB_ERROR_NO_MEM:
        return kIoNoMemory;
    case LIBUSB_ERROR_NOT_SUPPORTED:
        return kIoUnsupported;
    // A failed USB transfer is reported as the mouse not responding.
    case LIBUSB_ERROR_IO:
        return kIoNotResponding;
    default:
        return kIoError;
    }
}

// Unlike ioStatus, it takes a LIBUSB_TRANSFER_* value, not a return code; a cancelled transfer
// maps to kIoNotOpen, and LIBUSB_TRANSFER_ERROR falls to kIoError.
IoStatus LibusbStatus::transferStatus(int transferStatus) {
    switch (transferStatus) {
    case LIBUSB_TRANSFER_COMPLETED:
        return kIoSuccess;
    case LIBUSB_TRANSFER_STALL:
        return kIoPipeStall;
    case LIBUSB_TRANSFER_NO_DEVICE:
        return kIoNoDevice;
    case LIBUSB_TRANSFER_TIMED_OUT:
        return kIoTimeout;
    case LIBUSB_TRANSFER_OVERFLOW:
        return kIoBadArgument;
    case LIBUSB_TRANSFER_CANCELLED:
        return kIoNotOpen;
    default:
        return kIoError;
    }
}

// Step "opening" with a stalled request gives "opening <devnode>: the mouse stalled the request".
std::string LibusbStatus::line(int libusbError, const std::string& step,
                               const std::string& devnode) {
    const std::string what = step + " " + devnode + ": ";
    switch (libusbError) {
    case LIBUSB_ERROR_ACCESS:
        return what + "permission denied; the driver host must run as root or the udev rule must "
                      "give it the device node";
    case LIBUSB_ERROR_BUSY:
        return what + "the mouse's interface is held by another program; close it and plug the "
                      "mouse in again";
    case LIBUSB_ERROR_NO_DEVICE:
        return what + "the mouse went away";
    case LIBUSB_ERROR_PIPE:
        return what + "the mouse stalled the request";
    case LIBUSB_ERROR_TIMEOUT:
        return what + "the mouse did not answer in time";
    // Codes without advice of their own get libusb's description text.
    default:
        return what + libusb_strerror(libusbError);
    }
}
