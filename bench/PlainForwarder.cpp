// SPDX-License-Identifier: MIT
// plain-forwarder: the reference the driver host's per-report cost is
// measured against (tests/vm/scenarios/bench). It takes a mouse's HID
// interface the way the host does (the device node handed to libusb, usbhid
// detached, the interface claimed, its report descriptor read), makes one
// uhid device with that descriptor and writes every interrupt-in report to
// it unchanged: one asynchronous transfer in flight, the report written from
// its completion, the transfer submitted again. No filter, no D-Bus, no Qt.
//
// Usage: plain-forwarder /dev/bus/usb/BBB/DDD
// Runs until it is killed (the kernel then ends the claim and the uhid
// device) or the mouse goes away.
#include <fcntl.h>
#include <libusb.h>
#include <linux/uhid.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned kControlTimeoutMs = 5000;
// GET_DESCRIPTOR addressed to an interface, device to host.
constexpr std::uint8_t kGetInterfaceDescriptor = 0x81;

struct Forwarder {
    libusb_device_handle* handle = nullptr;
    int uhid = -1;
    bool running = true;
    unsigned char buffer[64] = {};
};

bool writeEvent(int fd, const uhid_event& event, std::size_t size) {
    const ssize_t written = write(fd, &event, size);
    return written == static_cast<ssize_t>(size);
}

void LIBUSB_CALL onReport(libusb_transfer* transfer) {
    auto* forwarder = static_cast<Forwarder*>(transfer->user_data);
    if (transfer->status == LIBUSB_TRANSFER_COMPLETED) {
        uhid_event event{};
        event.type = UHID_INPUT2;
        const auto length = static_cast<std::uint16_t>(transfer->actual_length);
        event.u.input2.size = length;
        std::memcpy(event.u.input2.data, transfer->buffer, length);
        if (!writeEvent(forwarder->uhid, event,
                        sizeof event.type + sizeof event.u.input2.size + length)) {
            std::perror("plain-forwarder: writing to /dev/uhid");
        }
    } else if (transfer->status != LIBUSB_TRANSFER_TIMED_OUT) {
        std::fprintf(stderr, "plain-forwarder: the interrupt transfer ended (%d)\n",
                     static_cast<int>(transfer->status));
        forwarder->running = false;
        return;
    }
    if (libusb_submit_transfer(transfer) != 0) {
        forwarder->running = false;
    }
}

// The first interface with an interrupt-in endpoint: its number, the
// endpoint's address and packet size.
bool findInterruptIn(libusb_device* device, int& interface, unsigned char& endpoint,
                     int& packetSize) {
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) != 0) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < config->bNumInterfaces && !found; ++i) {
        const libusb_interface_descriptor& alt = config->interface[i].altsetting[0];
        for (int e = 0; e < alt.bNumEndpoints && !found; ++e) {
            const libusb_endpoint_descriptor& ep = alt.endpoint[e];
            if ((ep.bmAttributes & 0x03) == LIBUSB_TRANSFER_TYPE_INTERRUPT &&
                (ep.bEndpointAddress & LIBUSB_ENDPOINT_IN)) {
                interface = alt.bInterfaceNumber;
                endpoint = ep.bEndpointAddress;
                packetSize = ep.wMaxPacketSize;
                found = true;
            }
        }
    }
    libusb_free_config_descriptor(config);
    return found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plain-forwarder /dev/bus/usb/BBB/DDD\n");
        return 2;
    }
    const int fd = open(argv[1], O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        std::perror("plain-forwarder: opening the device node");
        return 1;
    }
    (void)libusb_set_option(nullptr, LIBUSB_OPTION_NO_DEVICE_DISCOVERY);
    libusb_context* context = nullptr;
    Forwarder forwarder;
    if (libusb_init(&context) != 0 || libusb_wrap_sys_device(context, fd, &forwarder.handle) != 0) {
        std::fprintf(stderr, "plain-forwarder: libusb cannot take %s\n", argv[1]);
        return 1;
    }
    int interface = 0;
    unsigned char endpoint = 0;
    int packetSize = 0;
    libusb_device* device = libusb_get_device(forwarder.handle);
    if (!findInterruptIn(device, interface, endpoint, packetSize) ||
        packetSize > static_cast<int>(sizeof forwarder.buffer)) {
        std::fprintf(stderr, "plain-forwarder: no usable interrupt-in endpoint\n");
        return 1;
    }
    (void)libusb_detach_kernel_driver(forwarder.handle, interface);
    if (libusb_claim_interface(forwarder.handle, interface) != 0) {
        std::fprintf(stderr, "plain-forwarder: cannot claim interface %d\n", interface);
        return 1;
    }
    uhid_event create{};
    create.type = UHID_CREATE2;
    const int length = libusb_control_transfer(
        forwarder.handle, kGetInterfaceDescriptor, LIBUSB_REQUEST_GET_DESCRIPTOR, 0x2200,
        static_cast<std::uint16_t>(interface), create.u.create2.rd_data,
        sizeof create.u.create2.rd_data, kControlTimeoutMs);
    if (length <= 0) {
        std::fprintf(stderr, "plain-forwarder: cannot read the report descriptor\n");
        return 1;
    }
    libusb_device_descriptor descriptor{};
    (void)libusb_get_device_descriptor(device, &descriptor);
    std::snprintf(reinterpret_cast<char*>(create.u.create2.name), sizeof create.u.create2.name,
                  "plain forwarder");
    create.u.create2.rd_size = static_cast<std::uint16_t>(length);
    create.u.create2.bus = 0x03; // BUS_USB
    create.u.create2.vendor = descriptor.idVendor;
    create.u.create2.product = descriptor.idProduct;
    create.u.create2.version = descriptor.bcdDevice;
    forwarder.uhid = open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (forwarder.uhid < 0 || !writeEvent(forwarder.uhid, create, sizeof create)) {
        std::perror("plain-forwarder: creating the uhid device");
        return 1;
    }
    libusb_transfer* transfer = libusb_alloc_transfer(0);
    libusb_fill_interrupt_transfer(transfer, forwarder.handle, endpoint, forwarder.buffer,
                                   packetSize, onReport, &forwarder, 0);
    if (libusb_submit_transfer(transfer) != 0) {
        std::fprintf(stderr, "plain-forwarder: cannot submit the interrupt transfer\n");
        return 1;
    }
    std::printf("forwarding\n");
    std::fflush(stdout);
    while (forwarder.running) {
        if (libusb_handle_events(context) != 0) {
            break;
        }
    }
    return 0;
}
