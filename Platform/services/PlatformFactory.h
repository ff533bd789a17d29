// SPDX-License-Identifier: MIT
// PlatformFactory: builds the service set of one kind. Real: the driver
// host's instances on the system bus, GSettings, logind, broadcasts on the
// session bus and a uinput keyboard. Virtual: the same registry and
// broadcasts, and the simulator for pointer parameters, USB devices, the
// console session and posted events; the desktop commands' bindings: real,
// where the session's desktop keeps them; virtual, the defaults of the
// desktop family the session names. The virtual set with the session's
// desktop (PlatformServices::sessionDesktopSelected) takes the real set's
// pointer parameters and bindings and keeps the rest virtual. The driver
// host's device source comes from here too: real, the mice on the USB bus;
// virtual, the simulator's; and its caller authority: real, polkit; virtual,
// the simulator's list. This is the one file that names the backends.
#pragma once

#include "Platform/services/PlatformServices.h"

#include <memory>

class CallerAuthority;
class DeviceSource;
class QDBusConnection;

class PlatformFactory {
public:
    static std::unique_ptr<PlatformServices> create(PlatformServices::Kind kind);
    // The driver host's source of mice for the kind.
    static std::unique_ptr<DeviceSource> createDeviceSource(PlatformServices::Kind kind);
    // Who may configure the driver host's mice; hostBus is the bus the host
    // serves on (its callers' names are names on that bus).
    static std::unique_ptr<CallerAuthority> createCallerAuthority(PlatformServices::Kind kind,
                                                                  const QDBusConnection& hostBus);
};
