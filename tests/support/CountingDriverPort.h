// SPDX-License-Identifier: MIT
// CountingDriverPort: a DriverPort that only counts deliveries and client
// messages and keeps the last delivered buttons byte (so that the delivery
// cannot be optimised away), for the allocation test and the filter's
// benchmark, where recording would cost more than the filter itself.
#pragma once

#include "Platform/driver/HidDriverBase.h"
#include "Platform/value/IoStatus.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class CountingDriverPort : public DriverPort {
public:
    IoStatus deliverReport(const std::uint8_t* report, std::size_t length, std::uint32_t,
                           std::uint32_t) override {
        lastButtons = length > 0 ? report[0] : 0;
        ++deliveries;
        return kIoSuccess;
    }
    void messageClients(std::uint32_t type) override {
        lastMessage = type;
        ++messages;
    }
    bool hidSystemParameter(std::string_view, std::int64_t& value) override {
        value = 0;
        return true;
    }
    bool hasUsbInterface() const override { return true; }
    IoStatus deviceRequest(DeviceRequest&) override { return kIoSuccess; }

    std::size_t deliveries = 0;
    std::size_t messages = 0;
    std::uint8_t lastButtons = 0;
    std::uint32_t lastMessage = 0;
};
