// SPDX-License-Identifier: MIT
// ServiceRegistry: the agent's and the application's view of the driver
// instances. Finds the instances of a driver class in the order they were
// registered, reads their properties, sets a property dictionary on one and
// delivers its client messages. The backend speaks the driver host's D-Bus
// contract (docs/dbus.md) on the system bus.
#pragma once

#include "Platform/value/IoStatus.h"
#include "Platform/value/PlistValue.h"
#include "Platform/value/Result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A driver instance: its object path. Empty means none.
using ServiceHandle = std::string;

class ServiceRegistry {
public:
    using MessageHandler = std::function<void(const ServiceHandle& service, std::uint32_t type)>;

    // What happened to the driver host.
    enum class HostEvent {
        // A new owner took the host's bus name: the host started or restarted.
        // Every interest registration of the host before it has ended, and
        // instance paths may be numbered anew.
        Started,
        // The host published an instance.
        InstanceAdded,
        // The host left the bus (stopped, crashed, its package removed):
        // every interest registration has ended and its instances are gone.
        Stopped,
    };
    using HostHandler = std::function<void(HostEvent event)>;

    virtual ~ServiceRegistry() = default;

    // Every registered instance of the class, in registration order.
    virtual sc::Result<std::vector<ServiceHandle>> matchingServices(std::string_view className) = 0;
    // The instance's properties ("ClassName", "idVendor", "idProduct") as a dictionary.
    virtual sc::Result<PlistValue> copyProperties(const ServiceHandle& service) = 0;
    // Sets a property dictionary on the instance; its status.
    virtual IoStatus setProperties(const ServiceHandle& service, const PlistValue& properties) = 0;
    // A general-interest registration: handler gets every message of the
    // instance on the main loop until the instance goes away. Each call adds one.
    virtual IoStatus addInterestNotification(const ServiceHandle& service,
                                             MessageHandler handler) = 0;
    // Calls handler on the main loop whenever the driver host starts (or
    // restarts) and whenever it publishes an instance; replaces an earlier one.
    virtual sc::Status setHostHandler(HostHandler handler) = 0;
};
