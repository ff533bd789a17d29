// SPDX-License-Identifier: MIT
// Fuzz target for what the driver host does with the interrupt endpoint's
// reports: each read is up to the host's 64-byte buffer long, whatever the
// device's packet size, and goes through the report filter into the uhid
// input event of the mouse. The input is a few configuration bytes (button
// map types, wheel speed, hand) and then reports, each a length byte and its
// bytes. Every report is passed in a buffer of exactly its length, so that a
// read past it is a read past the buffer; every delivered report becomes one
// uhid event of the mouse's fixed layout, whose written size never goes past
// the event.
#include "OrvixSablecoilDriver.h"

#include "Platform/linux/UhidEvents.h"
#include "Platform/value/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

using Driver = com_orvix_driver_OrvixSablecoilDriver;
using Bytes = std::vector<std::uint8_t>;

// The host's report buffer (DriverInstance's sReportBufferSize).
constexpr std::size_t sHostBufferSize = 64;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : fData(data), fSize(size) {}
    bool done() const { return fPos >= fSize; }
    std::uint8_t byte() { return fPos < fSize ? fData[fPos++] : 0; }

private:
    const std::uint8_t* fData;
    std::size_t fSize;
    std::size_t fPos = 0;
};

class UhidPort : public DriverPort {
public:
    IoStatus deliverReport(const std::uint8_t* report, std::size_t length, std::uint32_t,
                           std::uint32_t) override {
        const uhid_event event = UhidEvents::mouseInput(report, length);
        if (event.type != UHID_INPUT2 || event.u.input2.size != UhidEvents::kMouseReportLength ||
            UhidEvents::sizeOf(event) > sizeof event) {
            std::abort();
        }
        // The buttons and motion bytes as delivered; zeros for what a short report lacks.
        for (std::size_t i = 0; i < 8; ++i) {
            if (event.u.input2.data[i] != (i < length ? report[i] : 0)) {
                std::abort();
            }
        }
        // The raw form too: a report longer than the event's data is refused, not cut.
        const auto raw = UhidEvents::input(report, length);
        if (raw.has_value() != (length <= sizeof event.u.input2.data) ||
            (raw && (raw->u.input2.size != length || UhidEvents::sizeOf(*raw) > sizeof event))) {
            std::abort();
        }
        ++deliveries;
        return kIoSuccess;
    }
    void messageClients(std::uint32_t) override {}
    bool hidSystemParameter(std::string_view, std::int64_t&) override { return false; }
    bool hasUsbInterface() const override { return false; }
    IoStatus deviceRequest(DeviceRequest&) override { return kIoUnsupported; }

    std::size_t deliveries = 0;
};

// Seven map types (mostly the known ones), a wheel speed and the hand.
PlistValue configuration(Reader& in) {
    PlistValue mappings = PlistValue::array();
    for (int i = 0; i < 7; ++i) {
        mappings.append(PlistValue::data(Bytes{static_cast<std::uint8_t>(in.byte() % 16)}));
    }
    return PlistValue::dictionary({
        {"ButtonMappings", mappings},
        {"ScrollWheelSpeed", PlistValue::integer(in.byte(), PlistValue::Width::Bits32)},
        {"HIDPointerButtonMode",
         PlistValue::integer(in.byte() & 1 ? 1 : 2, PlistValue::Width::Bits32)},
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    UhidPort port;
    Driver driver;
    driver.attachPort(&port);
    (void)driver.setProperties(configuration(in));

    while (!in.done()) {
        const std::size_t length = in.byte() % (sHostBufferSize + 1);
        Bytes report(length);
        for (std::uint8_t& b : report) {
            b = in.byte();
        }
        port.deliveries = 0;
        (void)driver.handleReport(report.empty() ? nullptr : report.data(), report.size(), 0, 0);
        // One delivery, or press, release, press for a double click.
        if (port.deliveries != 1 && port.deliveries != 3) {
            std::abort();
        }
    }
    return 0;
}
