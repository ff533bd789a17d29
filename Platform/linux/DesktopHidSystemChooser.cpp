// SPDX-License-Identifier: MIT
// DesktopHidSystemChooser: the pointer parameters' backend of the session.
#include "Platform/linux/DesktopHidSystemChooser.h"
#include "Platform/keys/DesktopNames.h"

#include "Platform/linux/GSettingsHidSystem.h"
#include "Platform/linux/KWinHidSystem.h"
#include "Platform/linux/UnavailableHidSystem.h"
#include "Platform/linux/XInputHidSystem.h"
#include "Platform/linux/XfconfHidSystem.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

using Backend = DesktopHidSystemChooser::Backend;

struct Desktop {
    const char* name; // as XDG_CURRENT_DESKTOP spells it, compared without case
    Backend backend;
};

// The desktops with a backend. GNOME's flavours and Budgie read GNOME's schema.
constexpr Desktop sDesktops[] = {
    {"GNOME", Backend::Gnome},
    {"GNOME-Flashback", Backend::Gnome},
    {"GNOME-Classic", Backend::Gnome},
    {"Budgie", Backend::Gnome},
    {"X-Cinnamon", Backend::Cinnamon},
    {"Cinnamon", Backend::Cinnamon},
    {"MATE", Backend::Mate},
    {"XFCE", Backend::Xfce},
    {"KDE", Backend::Kde},
};

// Picks the key table for a GSettings backend. Cinnamon and Mate get their own tables, and every
// other value, Gnome included, falls to GNOME's. create reaches this only with Gnome, Cinnamon or
// Mate, because the other backends return before it.
const GSettingsHidSystem::Keys& keysOf(Backend backend) {
    switch (backend) {
    case Backend::Cinnamon:
        return GSettingsHidSystem::kCinnamonKeys;
    case Backend::Mate:
        return GSettingsHidSystem::kMateKeys;
    default:
        return GSettingsHidSystem::kGnomeKeys;
    }
}

// The common tail of every reason choose builds for Backend::None, naming the three parameters
// that stay unsettable.
constexpr const char* sParameters =
    "the double-click time, the primary button and the acceleration cannot be set";

} // namespace

DesktopHidSystemChooser::Choice DesktopHidSystemChooser::choose(std::string_view currentDesktop,
                                                                const Probe& probe) {
    // The session's desktops, in the order CurrentDesktopEntries gives them; an empty list means
    // the session names no desktop.
    const std::vector<std::string_view> named = CurrentDesktopEntries(currentDesktop);
    if (named.empty()) {
        // A session that does not say: GNOME's settings, where installed.
        if (probe.hasSchema(GSettingsHidSystem::kMouseSchema)) {
            return {Backend::Gnome, {}};
        }
        // A Probe may leave isX11Session empty, and then it counts as no. hasSchema and hasBusName
        // are called without such a check, so every Probe must set both.
        if (probe.isX11Session && probe.isX11Session()) {
            return {Backend::XInput, {}};
        }
        return {Backend::None, "the session names no desktop (XDG_CURRENT_DESKTOP) and " +
                                   std::string(GSettingsHidSystem::kMouseSchema) +
                                   " is not installed: " + sParameters};
    }
    // Collects a comma-separated account of why each matched desktop's backend did not answer, for
    // the final reason.
    std::string missing;
    // The outer loop runs over the session's entries, so the earliest entry whose backend answers
    // wins. With entries {"ubuntu", "GNOME"}, "ubuntu" matches no row, and GNOME is returned if
    // its schema is installed.
    for (std::string_view entry : named) {
        for (const Desktop& desktop : sDesktops) {
            if (!SameDesktopName(entry, desktop.name)) {
                continue;
            }
            std::string absent;
            // Xfce and KDE keep their settings behind a D-Bus service, so they are probed by bus
            // name; the GSettings desktops are probed by schema.
            if (desktop.backend == Backend::Xfce || desktop.backend == Backend::Kde) {
                const char* service = desktop.backend == Backend::Xfce ? XfconfHidSystem::kBusName
                                                                       : KWinHidSystem::kService;
                if (probe.hasBusName(service)) {
                    return {desktop.backend, {}};
                }
                absent = std::string(service) + " not on the session bus";
            } else {
                const char* schema = keysOf(desktop.backend).schemaId;
                if (probe.hasSchema(schema)) {
                    return {desktop.backend, {}};
                }
                absent = std::string(schema) + " not installed";
            }
            // Two matched desktops that both fail give "A not installed, B not on the session bus"
            // in the final reason.
            missing += (missing.empty() ? "" : ", ") + absent;
        }
    }
    // Reached when no entry matched a row or no matched backend answered. An X11 session then
    // still gets the X server's input properties.
    if (probe.isX11Session && probe.isX11Session()) {
        return {Backend::XInput, {}};
    }
    // For "XFCE" with its service absent outside X11, this gives: no pointer settings ... "XFCE"
    // (<service> not on the session bus): the double-click time, ...
    std::string reason = "no pointer settings this suite can write for the desktop \"" +
                         std::string(currentDesktop) + "\"";
    if (!missing.empty()) {
        reason += " (" + missing + ")";
    }
    return {Backend::None, reason + ": " + sParameters};
}

// Turns a Choice into its object; the reason is used only for Backend::None.
std::unique_ptr<HidSystem> DesktopHidSystemChooser::create(const Choice& choice) {
    if (choice.backend == Backend::None) {
        return std::make_unique<UnavailableHidSystem>(choice.reason);
    }
    if (choice.backend == Backend::Xfce) {
        return std::make_unique<XfconfHidSystem>();
    }
    if (choice.backend == Backend::Kde) {
        return std::make_unique<KWinHidSystem>(QDBusConnection::sessionBus());
    }
    if (choice.backend == Backend::XInput) {
        return std::make_unique<XInputHidSystem>();
    }
    // Only Gnome, Cinnamon and Mate reach this line, each with its own key table from keysOf.
    return std::make_unique<GSettingsHidSystem>(keysOf(choice.backend));
}

std::unique_ptr<HidSystem> DesktopHidSystemChooser::createForSession() {
    // An unset XDG_CURRENT_DESKTOP is passed as an empty string, the same as one set to empty.
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    return create(choose(desktop != nullptr ? desktop : "", systemProbe()));
}

DesktopHidSystemChooser::Probe DesktopHidSystemChooser::systemProbe() {
    Probe probe;
    probe.hasSchema = [](const char* schemaId) {
        return GSettingsHidSystem::schemaInstalled(schemaId);
    };
    // A name counts when it is owned now or when the bus daemon could start it on demand, so an
    // activatable service that is not yet running is still accepted.
    probe.hasBusName = [](const char* busName) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Without a connected session bus no service can answer, so every name is reported absent.
        QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
        if (daemon == nullptr) {
            return false;
        }
        const QString name = QString::fromLatin1(busName);
        if (daemon->isServiceRegistered(name).value()) {
            return true;
        }
        // An invalid reply from the daemon counts as not activatable.
        const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
        return activatable.isValid() && activatable.value().contains(name);
    };
    // XDG_SESSION_TYPE decides whenever it is set and non-empty: "wayland" gives false even when
    // DISPLAY is also set for XWayland.
    probe.isX11Session = [] {
        const char* type = std::getenv("XDG_SESSION_TYPE");
        if (type != nullptr && *type != '\0') {
            return std::string_view(type) == "x11";
        }
        // With no session type, the session counts as X11 only when DISPLAY is non-empty and
        // WAYLAND_DISPLAY is unset or empty.
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        return display != nullptr && *display != '\0' && (wayland == nullptr || *wayland == '\0');
    };
    return probe;
}
