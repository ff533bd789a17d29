// SPDX-License-Identifier: MIT
// VirtualCallerAuthority: who may configure the mice on the virtual platform.
// The host's bus daemon names the caller's user (GetConnectionUnixUser of its
// unique name), and the simulator says whether that user is allowed
// (IsUserAuthorized; "sablecoil-sim authorize" changes it). Every user is
// allowed until the simulator is told otherwise, as the active session's
// user is on a real desktop. Both questions are asynchronous; no simulator,
// or a caller that has left, is a refusal with the reason.
#pragma once

#include "Platform/services/CallerAuthority.h"

#include <QDBusConnection>
#include <QObject>

#include <cstdint>
#include <memory>

class SimulatorProxy;

class VirtualCallerAuthority : public QObject, public CallerAuthority {
    Q_OBJECT
public:
    // hostBus: a connection to the bus the driver host serves on (callers are
    // looked up there by their unique names); simulatorBus: the simulator's.
    VirtualCallerAuthority(const QDBusConnection& hostBus, const QDBusConnection& simulatorBus);
    ~VirtualCallerAuthority() override;

    void checkCaller(const std::string& uniqueName, DecisionHandler done) override;

private:
    void askSimulator(std::uint32_t uid, DecisionHandler done);

    QDBusConnection fHostBus;
    std::unique_ptr<SimulatorProxy> fSimulator;
};
