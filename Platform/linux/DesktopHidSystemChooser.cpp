// SPDX-License-Identifier: MIT
// DesktopHidSystemChooser: the pointer parameters' backend of the session.
#include "Platform/linux/DesktopHidSystemChooser.h"

#include "Platform/linux/GSettingsHidSystem.h"
#include "Platform/linux/UnavailableHidSystem.h"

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
    {"MATE", Backend::Mate},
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
            const char* schema = keysOf(desktop.backend).schemaId;
            if (probe.hasSchema(schema)) {
                return {desktop.backend, {}};
            }
            missing += std::string(missing.empty() ? "" : ", ") + schema;
        }
    }
    std::string reason = "no pointer settings this suite can write for the desktop \"" +
                         std::string(currentDesktop) + "\"";
    if (!missing.empty()) {
        reason += " (" + missing + " not installed)";
    }
    return {Backend::None, reason + ": " + sParameters};
}

std::unique_ptr<HidSystem> DesktopHidSystemChooser::create(const Choice& choice) {
    if (choice.backend == Backend::None) {
        return std::make_unique<UnavailableHidSystem>(choice.reason);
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
    return probe;
}
