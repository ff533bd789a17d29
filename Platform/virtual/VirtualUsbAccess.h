// SPDX-License-Identifier: MIT
// VirtualUsbAccess: the simulator's mice as USB devices. A mouse counts as
// matched once a driver host has taken it (so the agent finds its driver
// instance), or after kBindWaitMs without a host; it terminates when it is
// unplugged. Opening and the firmware request go through the driver host, as
// on the real platform (DriverFirmwareReader); the host asks the simulator,
// whose busy count applies there.
#pragma once

#include "Platform/bus/DriverFirmwareReader.h"
#include "Platform/services/UsbAccess.h"

#include <QDBusConnection>
#include <QObject>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class SimulatorProxy;

class VirtualUsbAccess : public QObject, public UsbAccess {
    Q_OBJECT
public:
    static constexpr int kBindWaitMs = 5000;

    // The simulator on the session bus, the driver host on the system bus.
    VirtualUsbAccess();
    // Both on one bus.
    explicit VirtualUsbAccess(const QDBusConnection& connection);
    VirtualUsbAccess(const QDBusConnection& simulatorBus, const QDBusConnection& hostBus);
    ~VirtualUsbAccess() override;

    sc::Result<std::vector<UsbDevice>> addMatchingNotification(std::uint16_t idVendor,
                                                               std::uint16_t idProduct,
                                                               DevicesHandler added) override;
    sc::Status addTerminationNotification(std::uint16_t idVendor, std::uint16_t idProduct,
                                          DevicesHandler removed) override;
    IoStatus open(const UsbDevice& device) override;
    IoStatus deviceRequest(const UsbDevice& device, DeviceRequest& request) override;
    void close(const UsbDevice& device) override;

private slots:
    void onMousePlugged(uint id, ushort idVendor, ushort idProduct);
    void onMouseUnplugged(uint id);

private:
    struct Registration {
        std::uint16_t idVendor;
        std::uint16_t idProduct;
        DevicesHandler handler;
    };

    sc::Status connectSignals();
    static UsbDevice deviceFor(std::uint32_t id, std::uint16_t idVendor, std::uint16_t idProduct);
    void announce(const UsbDevice& device);

    QDBusConnection fConnection;
    std::unique_ptr<SimulatorProxy> fSimulator;
    bool fConnected = false;
    std::vector<Registration> fMatching;
    std::vector<Registration> fTermination;
    // The mice seen, by id, for the termination of a mouse whose unplug
    // signal no longer names its product.
    std::map<std::uint32_t, UsbDevice> fKnown;
    DriverFirmwareReader fFirmware;
};
