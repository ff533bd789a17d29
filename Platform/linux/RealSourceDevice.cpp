// SPDX-License-Identifier: MIT
// RealSourceDevice: a mouse taken through libusb and handed on through uhid.
#include "Platform/linux/RealSourceDevice.h"

#include "Platform/driver/DeviceProtocol.h"
#include "Platform/linux/UhidDevice.h"
#include "Platform/linux/UhidDeviceNames.h"
#include "Platform/linux/UsbHidInterface.h"

#include <cstdio>

namespace {

// Writes one prefixed line to standard error and flushes it, so it appears at once.
void warn(const std::string& text) {
    std::fprintf(stderr, "orvix-sablecoil-driver: %s\n", text.c_str());
    std::fflush(stderr);
}

} // namespace

// The interface is opened and claimed before the uhid device is created, so a mouse that cannot be
// claimed never gets a uhid device. Each failure becomes a single message.
sc::Result<std::unique_ptr<RealSourceDevice>> RealSourceDevice::take(const UdevMouse& mouse) {
    using R = sc::Result<std::unique_ptr<RealSourceDevice>>;
    sc::Result<std::unique_ptr<UsbHidInterface>> usb = UsbHidInterface::open(mouse.devnode);
    if (!usb) {
        return R::fail(usb.message());
    }
    // The first-generation product id picks the first-generation uhid name; any other product id
    // gets the second-generation name.
    const std::string name = mouse.identity.idProduct == kSablecoilV1ProductId
                                 ? kUhidNameFirstGeneration
                                 : kUhidNameSecondGeneration;
    UhidEvents::Identity identity;
    identity.name = name;
    // phys is set to the syspath, the same value that key() returns.
    identity.phys = mouse.syspath;
    identity.idVendor = mouse.identity.idVendor;
    identity.idProduct = mouse.identity.idProduct;
    identity.bcdDevice = mouse.identity.bcdDevice;
    // The uhid device has our own report descriptor, not the mouse's: the
    // filtered reports carry the wheel in high resolution (UhidEvents).
    sc::Result<std::unique_ptr<UhidDevice>> uhid = UhidDevice::create(identity);
    if (!uhid) {
        // The interface is released (and usbhid takes the mouse back) with usb.
        return R::fail(mouse.devnode + ": " + uhid.message());
    }
    // Built with new because the constructor is private, which make_unique cannot reach.
    return std::unique_ptr<RealSourceDevice>(
        new RealSourceDevice(mouse, std::move(usb.value()), std::move(uhid.value())));
}

RealSourceDevice::RealSourceDevice(UdevMouse mouse, std::unique_ptr<UsbHidInterface> usb,
                                   std::unique_ptr<UhidDevice> uhid)
    : fMouse(std::move(mouse)), fUsb(std::move(usb)), fUhid(std::move(uhid)) {}

// The uhid device goes first, then the interface is given back to usbhid.
RealSourceDevice::~RealSourceDevice() {
    fUhid.reset();
    fUsb.reset();
}

// Success passes on the length read. Any other status returns a Read with its first field set and
// no length. Removal (kIoNoDevice) and closing (kIoNotOpen) are silent; other errors log one line.
SourceDevice::Read RealSourceDevice::readReport(std::uint8_t* buffer, std::size_t capacity) {
    const UsbHidInterface::Read read = fUsb->readReport(buffer, capacity);
    if (read.status == kIoSuccess) {
        return Read{false, read.length, 0};
    }
    if (read.status != kIoNoDevice && read.status != kIoNotOpen) {
        warn(fMouse.devnode + ": the mouse's reports fail (" + ioStatusText(read.status) +
             "); giving it up");
    }
    return Read{true, 0, 0};
}

IoStatus RealSourceDevice::deliverReport(const std::uint8_t* report, std::size_t length) {
    return fUhid->input(report, length);
}

// Always false, whatever the key, and value is left as it was.
bool RealSourceDevice::hidSystemParameter(std::string_view key, std::int64_t& value) const {
    (void)key;
    (void)value;
    return false;
}

// Only the USB interface is cancelled; the uhid device stays until the destructor.
void RealSourceDevice::shutdown() {
    fUsb->cancel();
}

// Forwards the request to the interface and returns its status unchanged. A stall or a timeout
// also logs one line with the device node.
IoStatus RealSourceDevice::controlRequest(DeviceRequest& request) {
    const IoStatus status = fUsb->controlRequest(request);
    if (status == kIoPipeStall) {
        char what[64];
        // Prints type and request as two hex digits and value as four, which fits the 64-byte
        // buffer.
        std::snprintf(what, sizeof what, "request 0x%02x/0x%02x value 0x%04x",
                      request.bmRequestType, request.bRequest, request.wValue);
        warn(fMouse.devnode + ": the mouse stalled " + what + " (it rejected it)");
    } else if (status == kIoTimeout) {
        warn(fMouse.devnode + ": the mouse did not answer a request in time");
    }
    return status;
}

IoStatus RealSourceDevice::readFirmwareVersion(std::uint16_t& version) {
    std::uint8_t data[kReadFirmwareLength] = {};
    DeviceRequest request;
    request.bmRequestType = kReadFirmwareRequestType;
    request.bRequest = kReadFirmwareRequest;
    request.wValue = kReadFirmwareValue;
    // wIndex addresses the interface this device claimed.
    request.wIndex = fUsb->layout().interfaceNumber;
    request.wLength = kReadFirmwareLength;
    request.data = data;
    // Uses the longest timeout the interface allows, so a slow answer is not cut short.
    request.noDataTimeoutMs = UsbHidInterface::kMaxRequestTimeoutMs;
    const IoStatus status = controlRequest(request);
    // The first two bytes are read big-endian, so 0x01 then 0x23 gives 0x0123. On any failure
    // version is set to 0.
    version = status == kIoSuccess ? static_cast<std::uint16_t>(data[0] << 8 | data[1]) : 0;
    return status;
}
