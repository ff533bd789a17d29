// SPDX-License-Identifier: MIT
// UsbHidInterface: the mouse's HID interface, taken through libusb as a USB
// HID driver would. open() opens the device node (so that a missing
// permission is named as such), wraps it in its own libusb context (no device
// discovery, no hot-plug thread), reads the configuration descriptor for the
// HID interface and its interrupt-in endpoint, detaches the kernel's usbhid
// from the interface, claims it and reads its report descriptor. The
// destructor releases the interface, and libusb gives it back to usbhid, so
// the mouse works without the host again.
//
// readReport() runs on the instance's report thread: one asynchronous
// interrupt transfer at a time, waited for in libusb's event handling with
// no timeout that matters (no wake-up while the mouse is still); cancel()
// makes it return from any thread. controlRequest() runs on the property
// thread; libusb's event handling serves both threads.
#pragma once

#include "Platform/driver/HidDriverBase.h"
#include "Platform/linux/HidInterfaceLayout.h"
#include "Platform/value/IoStatus.h"
#include "Platform/value/Result.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct libusb_context;
struct libusb_device_handle;
struct libusb_transfer;

class UsbHidInterface {
public:
    // The requests' longest wait.
    static constexpr unsigned kMaxRequestTimeoutMs = 5000;

    static sc::Result<std::unique_ptr<UsbHidInterface>> open(const std::string& devnode);
    ~UsbHidInterface();
    UsbHidInterface(const UsbHidInterface&) = delete;
    UsbHidInterface& operator=(const UsbHidInterface&) = delete;

    const HidInterfaceLayout& layout() const { return fLayout; }
    const std::vector<std::uint8_t>& reportDescriptor() const { return fReportDescriptor; }

    struct Read {
        IoStatus status = kIoSuccess; // kIoNoDevice: unplugged; kIoNotOpen: cancelled
        std::size_t length = 0;
    };
    // Report thread: waits for the next interrupt-in report.
    Read readReport(std::uint8_t* buffer, std::size_t capacity);
    // Any thread: makes a waiting or later readReport() return kIoNotOpen.
    void cancel();
    // Property thread: one control request on the default pipe, at most kMaxRequestTimeoutMs.
    IoStatus controlRequest(DeviceRequest& request);

private:
    UsbHidInterface() = default;
    static void onTransferDone(libusb_transfer* transfer);
    void waitForTransfer();

    int fFd = -1;
    std::string fDevnode;
    libusb_context* fContext = nullptr;
    libusb_device_handle* fHandle = nullptr;
    bool fClaimed = false;
    HidInterfaceLayout fLayout;
    std::vector<std::uint8_t> fReportDescriptor;

    libusb_transfer* fTransfer = nullptr;
    std::vector<std::uint8_t> fBuffer;
    std::atomic<bool> fCancelled{false};
    // Set by the completion callback (inside libusb's event handling), read by
    // the report thread's wait: libusb's completed flag.
    int fCompleted = 1;
    bool fInFlight = false;
};
