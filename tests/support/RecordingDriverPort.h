// SPDX-License-Identifier: MIT
// RecordingDriverPort: a DriverPort that keeps everything the report filter
// hands it (deliveries with their report types and options, client messages,
// device requests with their data) and answers with statuses a test sets. The
// filter's unit tests and its fuzz target check what it recorded.
#pragma once

#include "Platform/driver/HidDriverBase.h"
#include "Platform/value/IoStatus.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class RecordingDriverPort : public DriverPort {
public:
    using Bytes = std::vector<std::uint8_t>;
    struct Request {
        DeviceRequest fields;
        Bytes data;
    };

    IoStatus deliverReport(const std::uint8_t* report, std::size_t length, std::uint32_t reportType,
                           std::uint32_t options) override {
        deliveries.emplace_back(report, report + length);
        reportTypes.push_back(reportType);
        optionBits.push_back(options);
        return deliverStatus;
    }
    void messageClients(std::uint32_t type) override { messages.push_back(type); }
    // Only the pointer button mode is known, and only once a test sets it.
    bool hidSystemParameter(std::string_view key, std::int64_t& value) override {
        if (key != "HIDPointerButtonMode" || !buttonMode) {
            return false;
        }
        value = *buttonMode;
        return true;
    }
    bool hasUsbInterface() const override { return usb; }
    IoStatus deviceRequest(DeviceRequest& request) override {
        requests.push_back({request, request.data == nullptr
                                         ? Bytes()
                                         : Bytes(request.data, request.data + request.wLength)});
        return requestStatus;
    }

    // The buttons byte of each delivery since the last clear.
    Bytes deliveredButtons() const {
        Bytes out;
        for (const Bytes& d : deliveries) {
            out.push_back(d.at(0));
        }
        return out;
    }
    void clear() {
        deliveries.clear();
        messages.clear();
        reportTypes.clear();
        optionBits.clear();
    }

    std::vector<Bytes> deliveries;
    std::vector<std::uint32_t> reportTypes;
    std::vector<std::uint32_t> optionBits;
    std::vector<std::uint32_t> messages;
    std::vector<Request> requests;
    IoStatus deliverStatus = kIoSuccess;
    IoStatus requestStatus = kIoSuccess;
    bool usb = true;
    std::optional<std::int64_t> buttonMode;
};
