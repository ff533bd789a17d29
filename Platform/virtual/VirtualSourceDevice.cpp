// SPDX-License-Identifier: MIT
// VirtualSourceDevice: report channel, parameter cache and class requests of
// one simulated mouse.
#include "Platform/virtual/VirtualSourceDevice.h"

#include "Platform/virtual/SimChannel.h"
#include "Platform/virtual/SimulatorBus.h"

#include <QByteArray>
#include <QDBusPendingReply>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Class requests never block the host's main loop longer than this.
constexpr std::uint32_t sMaxRequestTimeoutMs = 5000;

} // namespace

// The keys of the two cached parameters are fixed here, and storeParameter keeps only datagrams
// for these keys. The device owns channelFd and closes it when destroyed.
VirtualSourceDevice::VirtualSourceDevice(std::uint32_t mouseId, std::uint16_t vendorId,
                                         std::uint16_t productId, int channelFd,
                                         const QDBusConnection& simulatorBus)
    : fMouseId(mouseId), fVendorId(vendorId), fProductId(productId), fKey(keyFor(mouseId)),
      fFd(channelFd), fSimulator(SimulatorBus::proxy(simulatorBus)) {
    fParameters[0].key = "HIDPointerButtonMode";
    fParameters[1].key = "HIDClickTime";
}

VirtualSourceDevice::~VirtualSourceDevice() {
    if (fFd >= 0) {
        ::close(fFd);
    }
}

std::string VirtualSourceDevice::keyFor(std::uint32_t mouseId) {
    return "virtual:" + std::to_string(mouseId);
}

SourceDevice::Read VirtualSourceDevice::readReport(std::uint8_t* buffer, std::size_t capacity) {
    // kMaxDatagram bytes hold any datagram either side sends, so one recv reads a whole
    // SOCK_SEQPACKET message.
    std::uint8_t datagram[SimChannel::kMaxDatagram];
    for (;;) {
        // Blocks until the simulator sends something, the peer closes the channel, or shutdown()
        // is called.
        const ssize_t received = ::recv(fFd, datagram, sizeof datagram, 0);
        if (received < 0 && errno == EINTR) {
            continue;
        }
        // A return of 0 means an orderly close or shutdown(); any error other than EINTR also ends
        // reading.
        if (received <= 0) {
            return Read{true, 0, 0}; // closed by the simulator, or shut down
        }
        SimChannel::Datagram decoded;
        if (!SimChannel::decode(datagram, static_cast<std::size_t>(received), decoded)) {
            continue; // not ours to understand; the channel stays usable
        }
        // Parameter datagrams update the cache and never reach the caller; reading goes on until
        // an input report arrives.
        if (decoded.kind == SimChannel::kParameter) {
            storeParameter(decoded.key, decoded.value);
            continue;
        }
        if (decoded.kind != SimChannel::kInputReport) {
            continue;
        }
        // A report longer than capacity is cut to fit: a 64-byte report read into a 16-byte buffer
        // returns length 16. The seq travels in the Read, so the caller can hand it back as
        // reportHandled's token.
        const std::size_t length = std::min(decoded.length, capacity);
        std::memcpy(buffer, decoded.bytes, length);
        return Read{false, length, decoded.seq};
    }
}

IoStatus VirtualSourceDevice::deliverReport(const std::uint8_t* report, std::size_t length) {
    std::uint8_t datagram[SimChannel::kMaxDatagram];
    // encodeDelivered returns 0 when the report does not fit in a datagram; that is reported as a
    // bad argument before anything is sent.
    const std::size_t size = SimChannel::encodeDelivered(report, length, datagram, sizeof datagram);
    if (size == 0) {
        return kIoBadArgument;
    }
    for (;;) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE. A short or
        // failed send becomes kIoNoDevice.
        const ssize_t sent = ::send(fFd, datagram, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        return sent == static_cast<ssize_t>(size) ? kIoSuccess : kIoNoDevice;
    }
}

// The acquire load of present pairs with the release store in storeParameter, so once present
// reads true, the value stored before it is visible. A key never received, or one that is not
// cached, returns false.
bool VirtualSourceDevice::hidSystemParameter(std::string_view key, std::int64_t& value) const {
    for (const CachedParameter& parameter : fParameters) {
        if (parameter.key == key) {
            if (!parameter.present.load(std::memory_order_acquire)) {
                return false;
            }
            value = parameter.value.load(std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}

// Runs on the thread that calls readReport. The value is stored before present is released.
void VirtualSourceDevice::storeParameter(std::string_view key, std::int64_t value) {
    for (CachedParameter& parameter : fParameters) {
        if (parameter.key == key) {
            parameter.value.store(value, std::memory_order_relaxed);
            parameter.present.store(true, std::memory_order_release);
        }
    }
}

void VirtualSourceDevice::shutdown() {
    ::shutdown(fFd, SHUT_RDWR);
}

void VirtualSourceDevice::reportHandled(std::uint32_t token) {
    // A Handled datagram is the kind byte plus a 4-byte seq, so 8 bytes are enough.
    std::uint8_t datagram[8];
    const std::size_t size = SimChannel::encodeHandled(token, datagram, sizeof datagram);
    // The send is retried only on EINTR; any other failure ends the call with nothing reported.
    while (::send(fFd, datagram, size, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
}

IoStatus VirtualSourceDevice::controlRequest(DeviceRequest& request) {
    // Bit 7 of bmRequestType is the USB direction bit. When set (device-to-host), data is read
    // back into request.data; when clear (host-to-device), data is sent.
    const bool in = (request.bmRequestType & 0x80) != 0;
    if (request.wLength > 0 && request.data == nullptr) {
        return kIoBadArgument;
    }
    QByteArray out;
    if (!in && request.wLength > 0) {
        out = QByteArray(reinterpret_cast<const char*>(request.data), request.wLength);
    }
    // A timeout of 0, or one above 5000 ms, becomes 5000. For example, 200 stays 200, while 0 and
    // 10000 both become 5000.
    std::uint32_t timeout = request.noDataTimeoutMs;
    if (timeout == 0 || timeout > sMaxRequestTimeoutMs) {
        timeout = sMaxRequestTimeoutMs;
    }
    // The proxy's timeout is shared with readFirmwareVersion, which sets its own value before each
    // use.
    fSimulator->setTimeout(static_cast<int>(timeout));
    QDBusPendingReply<int, QByteArray> reply =
        fSimulator->ControlRequest(fMouseId, request.bmRequestType, request.bRequest,
                                   request.wValue, request.wIndex, request.wLength, out);
    reply.waitForFinished();
    if (reply.isError()) {
        // NoReply is the error QtDBus gives on a timeout; any other call failure counts as the
        // device being gone.
        return reply.error().type() == QDBusError::NoReply ? kIoTimeout : kIoNoDevice;
    }
    const auto status = static_cast<IoStatus>(reply.argumentAt<0>());
    if (status == kIoSuccess && in && request.wLength > 0) {
        const QByteArray data = reply.argumentAt<1>();
        // An IN request must come back with exactly wLength bytes; otherwise nothing is copied and
        // kIoError is returned.
        if (data.size() != request.wLength) {
            return kIoError;
        }
        std::memcpy(request.data, data.constData(), request.wLength);
    }
    return status;
}

bool VirtualSourceDevice::mouseIdOf(const std::string& usbDeviceId, std::uint32_t& mouseId) {
    // "sim-" must be a prefix, and the rest must be a non-empty decimal that fits in 32 bits, with
    // nothing after it. "sim-7" gives 7, while "sim-", "sim-7x" and "sim-99999999999" fail.
    if (usbDeviceId.rfind("sim-", 0) != 0) {
        return false;
    }
    const char* first = usbDeviceId.data() + 4;
    const char* last = usbDeviceId.data() + usbDeviceId.size();
    const auto [end, error] = std::from_chars(first, last, mouseId);
    return error == std::errc() && end == last && first != last;
}

bool VirtualSourceDevice::isUsbDevice(const std::string& usbDeviceId) const {
    std::uint32_t id = 0;
    return mouseIdOf(usbDeviceId, id) && id == fMouseId;
}

IoStatus VirtualSourceDevice::readFirmwareVersion(std::uint16_t& version) {
    version = 0;
    fSimulator->setTimeout(static_cast<int>(sMaxRequestTimeoutMs));
    // The device is opened first; a status other than success from OpenDevice is returned without
    // reading the firmware.
    QDBusPendingReply<int> opened = fSimulator->OpenDevice(fMouseId);
    opened.waitForFinished();
    if (opened.isError()) {
        return opened.error().type() == QDBusError::NoReply ? kIoTimeout : kIoNoDevice;
    }
    if (opened.value() != kIoSuccess) {
        return opened.value();
    }
    QDBusPendingReply<int, ushort> read = fSimulator->ReadFirmware(fMouseId);
    read.waitForFinished();
    if (read.isError()) {
        return read.error().type() == QDBusError::NoReply ? kIoTimeout : kIoNoDevice;
    }
    const IoStatus status = read.argumentAt<0>();
    if (status == kIoSuccess) {
        // version stays 0 on any failure.
        version = read.argumentAt<1>();
    }
    return status;
}
