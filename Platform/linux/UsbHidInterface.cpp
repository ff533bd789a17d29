// SPDX-License-Identifier: MIT
// UsbHidInterface: the mouse's HID interface through libusb.
#include "Platform/linux/UsbHidInterface.h"

#include "Platform/linux/LibusbStatus.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libusb.h>
#include <mutex>
#include <unistd.h>

namespace {

constexpr unsigned sDescriptorTimeoutMs = 1000;
constexpr std::uint8_t sDescriptorReport = 0x22;
// GET_DESCRIPTOR addressed to an interface: device to host, standard, interface.
constexpr std::uint8_t sGetInterfaceDescriptor = 0x81;
// Consecutive failed transfers (not an unplug) after which the mouse is given up.
constexpr int sMaxTransferErrors = 8;

// libusb_handle_events waits this long at most: a day, so that a still mouse
// costs no wake-ups; cancel() interrupts the wait.
constexpr timeval sEventWait{86400, 0};

std::once_flag sNoDiscoveryOnce;

} // namespace

// Builds the instance one resource at a time and returns at the first failure. Each field that was
// not acquired is left or reset to its empty value (fd -1, null pointers, fClaimed false), so the
// destructor of the discarded unique_ptr undoes exactly what was acquired so far.
sc::Result<std::unique_ptr<UsbHidInterface>> UsbHidInterface::open(const std::string& devnode) {
    using R = sc::Result<std::unique_ptr<UsbHidInterface>>;
    std::unique_ptr<UsbHidInterface> usb(new UsbHidInterface());
    usb->fDevnode = devnode;
    // The node is opened here rather than by libusb, so EACCES or EPERM can be reported as
    // libusb's access error for this node; O_CLOEXEC keeps the descriptor out of child processes.
    usb->fFd = ::open(devnode.c_str(), O_RDWR | O_CLOEXEC);
    if (usb->fFd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            // Any other errno is reported with its system text.
            return R::fail(LibusbStatus::line(LIBUSB_ERROR_ACCESS, "opening", devnode));
        }
        return R::fail("opening " + devnode + ": " + std::strerror(error));
    }
    // The host opens each mouse itself: libusb needs no scan of the bus.
    std::call_once(sNoDiscoveryOnce,
                   [] { (void)libusb_set_option(nullptr, LIBUSB_OPTION_NO_DEVICE_DISCOVERY); });
    if (int error = libusb_init(&usb->fContext); error < 0) {
        // Reset so that the destructor does not call libusb_exit on a context that was never
        // started.
        usb->fContext = nullptr;
        return R::fail(LibusbStatus::line(error, "starting libusb for", devnode));
    }
    // The handle uses fFd but does not take it over: the destructor closes fFd itself, after
    // libusb_exit.
    if (int error = libusb_wrap_sys_device(usb->fContext, usb->fFd, &usb->fHandle); error < 0) {
        usb->fHandle = nullptr;
        return R::fail(LibusbStatus::line(error, "opening", devnode));
    }

    // The configuration descriptor: its head for the total length, then all of it.
    std::uint8_t head[9] = {};
    int got = libusb_get_descriptor(usb->fHandle, LIBUSB_DT_CONFIG, 0, head, sizeof head);
    // A read shorter than the 9-byte header leaves no total length, so a short positive count is
    // turned into LIBUSB_ERROR_IO.
    if (got < static_cast<int>(sizeof head)) {
        return R::fail(LibusbStatus::line(got < 0 ? got : LIBUSB_ERROR_IO,
                                          "reading the configuration of", devnode));
    }
    // wTotalLength is little-endian in bytes 2 and 3 (shift binds tighter than |): head[2]=0x22,
    // head[3]=0x00 gives a 34-byte buffer.
    std::vector<std::uint8_t> configuration(static_cast<std::size_t>(head[2] | head[3] << 8));
    got = libusb_get_descriptor(usb->fHandle, LIBUSB_DT_CONFIG, 0, configuration.data(),
                                static_cast<int>(configuration.size()));
    if (got < 0) {
        return R::fail(LibusbStatus::line(got, "reading the configuration of", devnode));
    }
    sc::Result<HidInterfaceLayout> layout =
        HidInterfaceLayout::parse(configuration.data(), static_cast<std::size_t>(got));
    if (!layout) {
        return R::fail(devnode + ": " + layout.message());
    }
    usb->fLayout = layout.value();
    // The interface number is reused for the claim, the alternate setting and the report
    // descriptor request below.
    const int interface = usb->fLayout.interfaceNumber;

    // usbhid lets go of the interface on claim and takes it back on release.
    (void)libusb_set_auto_detach_kernel_driver(usb->fHandle, 1);
    if (int error = libusb_claim_interface(usb->fHandle, interface); error < 0) {
        return R::fail(LibusbStatus::line(error, "claiming the HID interface of", devnode));
    }
    usb->fClaimed = true;
    // Setting 0 is what a claim starts with, so only another setting needs a request.
    if (usb->fLayout.alternateSetting != 0) {
        if (int error = libusb_set_interface_alt_setting(usb->fHandle, interface,
                                                         usb->fLayout.alternateSetting);
            error < 0) {
            return R::fail(LibusbStatus::line(error, "selecting the HID interface of", devnode));
        }
    }

    usb->fReportDescriptor.resize(usb->fLayout.reportDescriptorLength);
    // Standard GET_DESCRIPTOR sent to the interface: wValue carries the descriptor type in its
    // high byte and index 0 in its low byte, and wIndex is the interface number.
    got = libusb_control_transfer(
        usb->fHandle, sGetInterfaceDescriptor, LIBUSB_REQUEST_GET_DESCRIPTOR,
        static_cast<std::uint16_t>(sDescriptorReport << 8), static_cast<std::uint16_t>(interface),
        usb->fReportDescriptor.data(), static_cast<std::uint16_t>(usb->fReportDescriptor.size()),
        sDescriptorTimeoutMs);
    // An empty answer counts as an I/O error, just as a negative libusb code does.
    if (got <= 0) {
        return R::fail(LibusbStatus::line(got < 0 ? got : LIBUSB_ERROR_IO,
                                          "reading the report descriptor of", devnode));
    }
    // Trimmed to the length received, which can be less than the layout announced.
    usb->fReportDescriptor.resize(static_cast<std::size_t>(got));

    // The interrupt buffer is never smaller than 8 bytes: a maxPacketSize of 0 or 4 still gives 8.
    usb->fBuffer.resize(std::max<std::size_t>(usb->fLayout.maxPacketSize, 8));
    // One transfer with no isochronous packets, reused by every readReport().
    usb->fTransfer = libusb_alloc_transfer(0);
    if (usb->fTransfer == nullptr) {
        return R::fail("opening " + devnode + ": out of memory");
    }
    return usb;
}

// Tears down in the reverse order of open(): pending transfer, transfer, claim, handle, context,
// and the fd last because the handle wraps it.
UsbHidInterface::~UsbHidInterface() {
    if (fInFlight) {
        // The report thread has stopped; the transfer must end before it is freed.
        (void)libusb_cancel_transfer(fTransfer);
        waitForTransfer();
    }
    if (fTransfer != nullptr) {
        libusb_free_transfer(fTransfer);
    }
    if (fClaimed) {
        (void)libusb_release_interface(fHandle, fLayout.interfaceNumber);
    }
    if (fHandle != nullptr) {
        libusb_close(fHandle);
    }
    if (fContext != nullptr) {
        libusb_exit(fContext);
    }
    if (fFd >= 0) {
        ::close(fFd);
    }
}

// Runs inside libusb's event handling on whichever thread is handling events. It only raises the
// flag that libusb_handle_events_timeout_completed checks.
void UsbHidInterface::onTransferDone(libusb_transfer* transfer) {
    auto* self = static_cast<UsbHidInterface*>(transfer->user_data);
    self->fCompleted = 1;
}

// At most 5 rounds of 1 s, so about 5 s in all. fInFlight stays true only if the transfer still
// has not completed after that.
void UsbHidInterface::waitForTransfer() {
    // Bounded here: only the destructor waits without a report thread, and an
    // unplugged device's transfers end at once.
    for (int round = 0; round < 5 && fCompleted == 0; ++round) {
        timeval wait{1, 0};
        (void)libusb_handle_events_timeout_completed(fContext, &wait, &fCompleted);
    }
    fInFlight = fCompleted == 0;
}

UsbHidInterface::Read UsbHidInterface::readReport(std::uint8_t* buffer, std::size_t capacity) {
    // Counts consecutive failures within this call only; a successful read returns, so every call
    // starts again from zero.
    int errors = 0;
    for (;;) {
        // Checked before each submit, so a cancel() that came before the call or between retries
        // returns without submitting again.
        if (fCancelled.load(std::memory_order_acquire)) {
            return Read{kIoNotOpen, 0};
        }
        // Timeout 0 means the transfer itself never times out; the data lands in fBuffer and is
        // copied out only on success.
        libusb_fill_interrupt_transfer(fTransfer, fHandle, fLayout.interruptInEndpoint,
                                       fBuffer.data(), static_cast<int>(fBuffer.size()),
                                       &UsbHidInterface::onTransferDone, this, 0);
        fCompleted = 0;
        if (int error = libusb_submit_transfer(fTransfer); error < 0) {
            // Nothing was submitted, so the flag is put back to "no transfer pending".
            fCompleted = 1;
            return Read{LibusbStatus::ioStatus(error), 0};
        }
        fInFlight = true;
        // Handles events until the callback fires. A cancellation, or an event-handling error
        // other than an interruption, cancels the transfer, and the loop ends when the cancelled
        // transfer completes.
        while (fCompleted == 0) {
            if (fCancelled.load(std::memory_order_acquire)) {
                (void)libusb_cancel_transfer(fTransfer);
            }
            // A fresh copy of the one-day wait is made for each round.
            timeval wait = sEventWait;
            const int error = libusb_handle_events_timeout_completed(fContext, &wait, &fCompleted);
            if (error < 0 && error != LIBUSB_ERROR_INTERRUPTED) {
                (void)libusb_cancel_transfer(fTransfer);
            }
        }
        fInFlight = false;
        const IoStatus status = LibusbStatus::transferStatus(fTransfer->status);
        if (status == kIoSuccess) {
            // Anything beyond the caller's capacity is dropped: 8 bytes received with a capacity
            // of 4 copies 4.
            const std::size_t length =
                std::min(static_cast<std::size_t>(fTransfer->actual_length), capacity);
            std::memcpy(buffer, fBuffer.data(), length);
            return Read{kIoSuccess, length};
        }
        // An unplugged device or a cancelled read ends the call at once, without retries.
        if (status == kIoNoDevice || status == kIoNotOpen) {
            return Read{status, 0};
        }
        if (status == kIoPipeStall) {
            (void)libusb_clear_halt(fHandle, fLayout.interruptInEndpoint);
        }
        // Any other failure is resubmitted until 8 in a row have failed; the last status is then
        // returned.
        if (++errors >= sMaxTransferErrors) {
            return Read{status, 0};
        }
    }
}

void UsbHidInterface::cancel() {
    // The release store pairs with the acquire loads in readReport().
    fCancelled.store(true, std::memory_order_release);
    // Either the wait sees the flag on its next round, or this ends it.
    (void)libusb_cancel_transfer(fTransfer);
    // Wakes a thread blocked in event handling so that it checks the flag again.
    libusb_interrupt_event_handler(fContext);
}

// A synchronous control transfer on the default pipe, with libusb handling its own events for it.
IoStatus UsbHidInterface::controlRequest(DeviceRequest& request) {
    // A request with no data stage may have a null data pointer; one with a data stage may not.
    if (request.wLength > 0 && request.data == nullptr) {
        return kIoBadArgument;
    }
    unsigned timeout = request.noDataTimeoutMs;
    // 0 and anything over the limit become the limit: 0 gives 5000, 8000 gives 5000, 200 stays
    // 200.
    if (timeout == 0 || timeout > kMaxRequestTimeoutMs) {
        timeout = kMaxRequestTimeoutMs;
    }
    const int done =
        libusb_control_transfer(fHandle, request.bmRequestType, request.bRequest, request.wValue,
                                request.wIndex, request.data, request.wLength, timeout);
    if (done < 0) {
        return LibusbStatus::ioStatus(done);
    }
    // The direction bit decides the check: only device-to-host requests must return exactly
    // wLength bytes, and the length of host-to-device requests is not checked.
    const bool in = (request.bmRequestType & LIBUSB_ENDPOINT_IN) != 0;
    if (in && done != request.wLength) {
        return kIoError; // a short answer is no answer
    }
    return kIoSuccess;
}
