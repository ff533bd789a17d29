// SPDX-License-Identifier: MIT
// UhidDevice: the uhid device of one mouse.
#include "Platform/linux/UhidDevice.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Turns an errno from opening the uhid file into a message with a remedy: ENOENT, ENODEV and ENXIO
// point to loading the module, EACCES and EPERM to running as root, and any other error gives
// strerror's text.
std::string openFailure(const char* path, int error) {
    const std::string what = std::string("cannot open ") + path + ": ";
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return what + "the uhid module is not loaded; load it with `modprobe uhid`";
    case EACCES:
    case EPERM:
        return what + "permission denied; the driver host must run as root";
    default:
        return what + std::strerror(error);
    }
}

} // namespace

sc::Result<std::unique_ptr<UhidDevice>> UhidDevice::create(const UhidEvents::Identity& identity,
                                                           const char* path) {
    using R = sc::Result<std::unique_ptr<UhidDevice>>;
    // The UHID_CREATE2 event is built before the file is opened, so a descriptor that does not fit
    // fails without touching the device.
    const std::optional<uhid_event> event = UhidEvents::create(
        identity, UhidEvents::mouseDescriptor(), UhidEvents::mouseDescriptorLength());
    if (!event) {
        return R::fail("the uhid device's report descriptor does not fit");
    }
    // Non-blocking, so that onReadable's loop ends on EAGAIN instead of stalling the main loop.
    const int fd = ::open(path, O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return R::fail(openFailure(path, errno));
    }
    // The descriptor is owned from here on: if the create write fails, destroying the
    // returned-away device closes it.
    std::unique_ptr<UhidDevice> device(new UhidDevice(fd));
    if (!device->write(*event)) {
        return R::fail(std::string("cannot create the uhid device: ") + std::strerror(errno));
    }
    return device;
}

UhidDevice::UhidDevice(int fd) : fFd(fd) {
    fNotifier = new QSocketNotifier(fFd, QSocketNotifier::Read, this);
    connect(fNotifier, &QSocketNotifier::activated, this, &UhidDevice::onReadable);
}

UhidDevice::~UhidDevice() {
    // The notifier goes first, so no read is dispatched while the device is being destroyed.
    delete fNotifier;
    (void)write(UhidEvents::destroy()); // closing destroys it as well
    ::close(fFd);
}

// Any length is accepted: mouseInput pads or cuts the report to the device's ten bytes.
IoStatus UhidDevice::input(const std::uint8_t* report, std::size_t length) {
    const uhid_event event = UhidEvents::mouseInput(report, length);
    return write(event) ? kIoSuccess : kIoNotResponding;
}

// Retries only on EINTR; a short write or any other error, EAGAIN included, gives false with errno
// left for the caller's message.
bool UhidDevice::write(const uhid_event& event) {
    const std::size_t size = UhidEvents::sizeOf(event);
    for (;;) {
        const ssize_t written = ::write(fFd, &event, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        return written == static_cast<ssize_t>(size);
    }
}

void UhidDevice::onReadable() {
    for (;;) {
        uhid_event event{};
        const ssize_t got = ::read(fFd, &event, sizeof event);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return; // EAGAIN: all read
        }
        if (const std::optional<uhid_event> reply = UhidEvents::answer(event)) {
            (void)write(*reply); // a failed answer only leaves the kernel's own timeout
        }
    }
}
