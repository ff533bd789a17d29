// SPDX-License-Identifier: MIT
// PlatformFactory: the real and the virtual service sets and device sources.
#include "Platform/services/PlatformFactory.h"

#include "Platform/bus/DBusNotificationCenter.h"
#include "Platform/bus/DBusServiceRegistry.h"
#include "Platform/keys/DesktopCommands.h"
#include "Platform/linux/DesktopHidSystemChooser.h"
#include "Platform/linux/LogindConsoleSession.h"
#include "Platform/linux/PolkitCallerAuthority.h"
#include "Platform/linux/RealDeviceSource.h"
#include "Platform/linux/RealUsbAccess.h"
#include "Platform/linux/SessionCommandBindings.h"
#include "Platform/linux/UinputEventPoster.h"
#include "Platform/services/DesktopCommandBindings.h"
#include "Platform/virtual/VirtualCallerAuthority.h"
#include "Platform/virtual/VirtualConsoleSession.h"
#include "Platform/virtual/VirtualDeviceSource.h"
#include "Platform/virtual/VirtualEventPoster.h"
#include "Platform/virtual/VirtualHidSystem.h"
#include "Platform/virtual/VirtualUsbAccess.h"

#include <QDBusConnection>

#include <cstdlib>

namespace {

// A service set that owns its backends.
class OwnedServices : public PlatformServices {
public:
    ServiceRegistry& registry() override { return *fRegistry; }
    HidSystem& hidSystem() override { return *fHidSystem; }
    UsbAccess& usb() override { return *fUsb; }
    ConsoleSession& session() override { return *fSession; }
    NotificationCenter& notifications() override { return *fNotifications; }
    EventPoster& events() override { return *fEvents; }
    CommandBindings& commandBindings() override { return *fCommandBindings; }

    std::unique_ptr<ServiceRegistry> fRegistry;
    std::unique_ptr<HidSystem> fHidSystem;
    std::unique_ptr<UsbAccess> fUsb;
    std::unique_ptr<ConsoleSession> fSession;
    std::unique_ptr<NotificationCenter> fNotifications;
    std::unique_ptr<EventPoster> fEvents;
    std::unique_ptr<CommandBindings> fCommandBindings;
};

} // namespace

std::unique_ptr<PlatformServices> PlatformFactory::create(PlatformServices::Kind kind) {
    auto services = std::make_unique<OwnedServices>();
    services->fRegistry = std::make_unique<DBusServiceRegistry>();
    services->fNotifications = std::make_unique<DBusNotificationCenter>();
    if (kind == PlatformServices::Kind::Virtual) {
        services->fUsb = std::make_unique<VirtualUsbAccess>();
        services->fSession = std::make_unique<VirtualConsoleSession>();
        services->fEvents = std::make_unique<VirtualEventPoster>();
        if (PlatformServices::sessionDesktopSelected()) {
            // The desktop is the session's own: its pointer settings and its
            // shortcuts, chosen as on the real platform.
            services->fHidSystem = DesktopHidSystemChooser::createForSession();
            services->fCommandBindings = SessionCommandBindings::createForSession();
        } else {
            // The simulator stands in for the desktop: its parameters, and
            // the defaults of the family the session names.
            services->fHidSystem = std::make_unique<VirtualHidSystem>();
            const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
            services->fCommandBindings = std::make_unique<DesktopCommandBindings>(
                DesktopCommands::familyOf(desktop != nullptr ? desktop : ""), nullptr);
        }
    } else {
        services->fHidSystem = DesktopHidSystemChooser::createForSession();
        services->fUsb = std::make_unique<RealUsbAccess>();
        services->fSession = std::make_unique<LogindConsoleSession>();
        services->fEvents = std::make_unique<UinputEventPoster>();
        services->fCommandBindings = SessionCommandBindings::createForSession();
    }
    return services;
}

std::unique_ptr<DeviceSource> PlatformFactory::createDeviceSource(PlatformServices::Kind kind) {
    if (kind == PlatformServices::Kind::Virtual) {
        return std::make_unique<VirtualDeviceSource>(QDBusConnection::sessionBus());
    }
    return std::make_unique<RealDeviceSource>();
}

std::unique_ptr<CallerAuthority>
PlatformFactory::createCallerAuthority(PlatformServices::Kind kind,
                                       const QDBusConnection& hostBus) {
    if (kind == PlatformServices::Kind::Virtual) {
        // Callers' users are asked for on a connection of the host's own to
        // the same bus: an answer on the connection the callers write to would
        // wait behind everything they queued there (a flood included), where
        // polkit's answers on the real platform come on a connection of their
        // own. The host serves on the system bus; without a second
        // connection the host's one still works, only slower under a flood.
        QDBusConnection lookup = QDBusConnection::connectToBus(
            QDBusConnection::SystemBus, QStringLiteral("sablecoil-caller-lookup"));
        if (!lookup.isConnected()) {
            lookup = hostBus;
        }
        return std::make_unique<VirtualCallerAuthority>(lookup, QDBusConnection::sessionBus());
    }
    return std::make_unique<PolkitCallerAuthority>();
}
