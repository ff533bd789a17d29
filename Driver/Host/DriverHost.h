// SPDX-License-Identifier: MIT
// DriverHost: the driver host's main object. Owns the well-known name
// com.orvix.driver.OrvixSablecoilDriver on its bus, the ObjectManager at
// /com/orvix/driver and one DriverInstance per attached mouse of either
// generation, exported at /com/orvix/driver/OrvixSablecoilDriver/N. N counts
// up for the life of the host, so a removed instance's path is never reused.
// The caller authority decides, for every instance, who may set properties.
#pragma once

#include "Platform/bus/DriverBusNames.h"
#include "Platform/driver/DeviceSource.h"
#include "Platform/value/Result.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <vector>

class CallerAuthority;
class DriverInstance;
class ObjectManager;

class DriverHost : public QObject, public DeviceSourceListener {
    Q_OBJECT
public:
    static constexpr const char* kServiceName = DriverBus::kService;
    static constexpr const char* kManagerPath = DriverBus::kManagerPath;
    static constexpr const char* kInstancePathPrefix = DriverBus::kInstancePathPrefix;

    DriverHost(QDBusConnection bus, DeviceSource& source, CallerAuthority& authority,
               QObject* parent = nullptr);
    ~DriverHost() override;

    // Exports the ObjectManager, takes the well-known name and starts the source.
    sc::Status start();
    // Stops the source and removes every instance. Idempotent.
    void stop();

    void deviceAttached(std::unique_ptr<SourceDevice> device) override;
    void deviceDetached(const std::string& key) override;

private:
    // ReadFirmwareVersion of the host's interface: the instance of that USB
    // device reads it; no request of any other kind is ever passed on.
    void readFirmwareVersion(const std::string& device, const QDBusMessage& call);
    void removeInstance(DriverInstance* instance);

    QDBusConnection fBus;
    DeviceSource& fSource;
    CallerAuthority& fAuthority;
    ObjectManager* fObjectManager = nullptr;
    std::vector<DriverInstance*> fInstances; // in attach order; children of this
    unsigned fNextNumber = 1;
    bool fRunning = false;
};
