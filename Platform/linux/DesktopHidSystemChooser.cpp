// SPDX-License-Identifier: MIT
// DesktopHidSystemChooser: the pointer parameters' backend of the session.
#include "Platform/linux/DesktopHidSystemChooser.h"

#include "Platform/linux/GSettingsHidSystem.h"
#include "Platform/linux/UnavailableHidSystem.h"
#include "Platform/linux/XfconfHidSystem.h"

#include <gio/gio.h>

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
    {"GNOME", Backend::Gnome},         {"GNOME-Flashback", Backend::Gnome},
    {"GNOME-Classic", Backend::Gnome}, {"Budgie", Backend::Gnome},
    {"X-Cinnamon", Backend::Cinnamon}, {"Cinnamon", Backend::Cinnamon},
    {"MATE", Backend::Mate},           {"XFCE", Backend::Xfce},
};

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

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<std::string_view> entries(std::string_view list) {
    std::vector<std::string_view> result;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (!entry.empty()) {
            result.push_back(entry);
        }
        if (colon == std::string_view::npos) {
            break;
        }
        list.remove_prefix(colon + 1);
    }
    return result;
}

// A bus that does not answer this soon is taken as one without the name.
constexpr int sBusTimeoutMs = 2000;

constexpr const char* sParameters =
    "the double-click time, the primary button and the acceleration cannot be set";

} // namespace

DesktopHidSystemChooser::Choice DesktopHidSystemChooser::choose(std::string_view currentDesktop,
                                                                const Probe& probe) {
    const std::vector<std::string_view> named = entries(currentDesktop);
    if (named.empty()) {
        // A session that does not say: GNOME's settings, where installed.
        if (probe.hasSchema(GSettingsHidSystem::kMouseSchema)) {
            return {Backend::Gnome, {}};
        }
        return {Backend::None, "the session names no desktop (XDG_CURRENT_DESKTOP) and " +
                                   std::string(GSettingsHidSystem::kMouseSchema) +
                                   " is not installed: " + sParameters};
    }
    std::string missing;
    for (std::string_view entry : named) {
        for (const Desktop& desktop : sDesktops) {
            if (!sameName(entry, desktop.name)) {
                continue;
            }
            std::string absent;
            if (desktop.backend == Backend::Xfce) {
                if (probe.hasBusName(XfconfHidSystem::kBusName)) {
                    return {desktop.backend, {}};
                }
                absent = std::string(XfconfHidSystem::kBusName) + " not on the session bus";
            } else {
                const char* schema = keysOf(desktop.backend).schemaId;
                if (probe.hasSchema(schema)) {
                    return {desktop.backend, {}};
                }
                absent = std::string(schema) + " not installed";
            }
            missing += (missing.empty() ? "" : ", ") + absent;
        }
    }
    std::string reason = "no pointer settings this suite can write for the desktop \"" +
                         std::string(currentDesktop) + "\"";
    if (!missing.empty()) {
        reason += " (" + missing + ")";
    }
    return {Backend::None, reason + ": " + sParameters};
}

std::unique_ptr<HidSystem> DesktopHidSystemChooser::create(const Choice& choice) {
    if (choice.backend == Backend::None) {
        return std::make_unique<UnavailableHidSystem>(choice.reason);
    }
    if (choice.backend == Backend::Xfce) {
        return std::make_unique<XfconfHidSystem>();
    }
    return std::make_unique<GSettingsHidSystem>(keysOf(choice.backend));
}

std::unique_ptr<HidSystem> DesktopHidSystemChooser::createForSession() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    return create(choose(desktop != nullptr ? desktop : "", systemProbe()));
}

DesktopHidSystemChooser::Probe DesktopHidSystemChooser::systemProbe() {
    Probe probe;
    probe.hasSchema = [](const char* schemaId) {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        if (source == nullptr) {
            return false;
        }
        GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
        if (schema == nullptr) {
            return false;
        }
        g_settings_schema_unref(schema);
        return true;
    };
    probe.hasBusName = [](const char* busName) {
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (bus == nullptr) {
            return false;
        }
        bool found = false;
        for (const char* method : {"NameHasOwner", "ListActivatableNames"}) {
            const bool owner = g_strcmp0(method, "NameHasOwner") == 0;
            GVariant* reply = g_dbus_connection_call_sync(
                bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                method, owner ? g_variant_new("(s)", busName) : nullptr,
                G_VARIANT_TYPE(owner ? "(b)" : "(as)"), G_DBUS_CALL_FLAGS_NONE, sBusTimeoutMs,
                nullptr, nullptr);
            if (reply == nullptr) {
                continue;
            }
            if (owner) {
                gboolean has = FALSE;
                g_variant_get(reply, "(b)", &has);
                found = has != FALSE;
            } else {
                const gchar** names = nullptr;
                g_variant_get(reply, "(^a&s)", &names);
                found = names != nullptr && g_strv_contains(names, busName);
                g_free(names);
            }
            g_variant_unref(reply);
            if (found) {
                break;
            }
        }
        g_object_unref(bus);
        return found;
    };
    return probe;
}
