// SPDX-License-Identifier: MIT
// VirtualHidSystem: the HID system's parameters kept by the simulator
// (sablecoil-sim) on the session bus: GetParameters and SetParameter.
#pragma once

#include "Platform/services/HidSystem.h"

#include <QDBusConnection>

#include <memory>

class SimulatorProxy;

class VirtualHidSystem : public HidSystem {
public:
    // On the session bus.
    VirtualHidSystem();
    explicit VirtualHidSystem(const QDBusConnection& connection);
    ~VirtualHidSystem() override;
    VirtualHidSystem(const VirtualHidSystem&) = delete;
    VirtualHidSystem& operator=(const VirtualHidSystem&) = delete;

    bool isAvailable() override;
    sc::Result<PlistValue> copyParameters() override;
    IoStatus setParameters(const PlistValue& parameters) override;

private:
    QDBusConnection fConnection;
    std::unique_ptr<SimulatorProxy> fSimulator;
};
