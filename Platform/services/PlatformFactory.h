// PlatformFactory: builds the service set of one kind. Real: the driver
// host's instances on the system bus, GSettings, logind, broadcasts on the
// session bus and a uinput keyboard. Virtual: the same registry and
// broadcasts, and the simulator for pointer parameters, USB devices, the
// console session and posted events. The driver host's device source comes
// from here too: real, the mice on the USB bus; virtual, the simulator's.
// This is the one file that names the backends.
#pragma once

#include "Platform/services/PlatformServices.h"

#include <memory>

class DeviceSource;

class PlatformFactory {
public:
    static std::unique_ptr<PlatformServices> create(PlatformServices::Kind kind);
    // The driver host's source of mice for the kind.
    static std::unique_ptr<DeviceSource> createDeviceSource(PlatformServices::Kind kind);
};
