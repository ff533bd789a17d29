// SPDX-License-Identifier: MIT
// DesktopHidSystemChooserTest: the session's desktop and the installed
// schemas choose where the pointer parameters go; without a backend the
// HID system says why and takes nothing.
#include "Platform/linux/DesktopHidSystemChooser.h"

#include "Platform/linux/GSettingsHidSystem.h"
#include "Platform/linux/KWinHidSystem.h"
#include "Platform/linux/XfconfHidSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

using Backend = DesktopHidSystemChooser::Backend;

// Schemas and bus names in one set: what answers.
DesktopHidSystemChooser::Probe withSchemas(const std::set<std::string>& installed) {
    DesktopHidSystemChooser::Probe probe;
    probe.hasSchema = [installed](const char* id) { return installed.count(id) != 0; };
    probe.hasBusName = [installed](const char* name) { return installed.count(name) != 0; };
    return probe;
}

const std::set<std::string> sAll = {
    GSettingsHidSystem::kMouseSchema, GSettingsHidSystem::kCinnamonMouseSchema,
    GSettingsHidSystem::kMateMouseSchema, XfconfHidSystem::kBusName, KWinHidSystem::kService};
const std::set<std::string> sGnomeOnly = {GSettingsHidSystem::kMouseSchema};
const std::set<std::string> sNone = {};

TEST(DesktopHidSystemChooserTest, DesktopAndInstalledSchemasChooseTheBackend) {
    struct Case {
        const char* desktop;
        const std::set<std::string>* installed;
        Backend expected;
    };
    const Case cases[] = {
        {"GNOME", &sAll, Backend::Gnome},
        {"ubuntu:GNOME", &sAll, Backend::Gnome}, // an unknown entry first is passed over
        {"gnome", &sAll, Backend::Gnome},        // names compare without case
        {"GNOME-Flashback:GNOME", &sAll, Backend::Gnome},
        {"GNOME-Classic:GNOME", &sAll, Backend::Gnome},
        {"Budgie:GNOME", &sAll, Backend::Gnome},
        {"X-Cinnamon", &sAll, Backend::Cinnamon},
        {"Cinnamon", &sAll, Backend::Cinnamon},
        {"MATE", &sAll, Backend::Mate},
        {"XFCE", &sAll, Backend::Xfce},
        {"xfce", &sAll, Backend::Xfce},
        {"", &sAll, Backend::Gnome}, // a session that names none: as before
        {"::", &sAll, Backend::Gnome},
        // The desktop's schema is not installed: nothing else is written instead.
        {"X-Cinnamon", &sGnomeOnly, Backend::None},
        {"MATE", &sGnomeOnly, Backend::None},
        {"GNOME", &sNone, Backend::None},
        {"", &sNone, Backend::None},
        // No backend for these desktops: GNOME's settings would change nothing there.
        {"KDE", &sAll, Backend::Kde},
        {"KDE", &sGnomeOnly, Backend::None},  // no KWin on the bus
        {"XFCE", &sGnomeOnly, Backend::None}, // xfconfd neither running nor activatable
        {"sway", &sAll, Backend::None},
        {"Hyprland", &sAll, Backend::None},
        // The first entry that answers wins; one whose schema is missing is passed over.
        {"MATE:GNOME", &sGnomeOnly, Backend::Gnome},
        {"X-Cinnamon:MATE", &sAll, Backend::Cinnamon},
        {"GNOMEish", &sAll, Backend::None}, // whole entries only
    };
    for (const Case& c : cases) {
        const auto choice = DesktopHidSystemChooser::choose(c.desktop, withSchemas(*c.installed));
        EXPECT_EQ(choice.backend, c.expected) << '"' << c.desktop << '"';
        EXPECT_EQ(choice.reason.empty(), c.expected != Backend::None) << c.desktop;
    }
}

TEST(DesktopHidSystemChooserTest, WithoutBackendTheReasonNamesDesktopAndParameters) {
    struct Case {
        const char* desktop;
        const std::set<std::string>* installed;
        const char* named; // in the reason
    };
    const Case cases[] = {
        {"KDE", &sGnomeOnly, "org.kde.KWin not on the session bus"},
        {"sway", &sAll, "\"sway\""},
        {"XFCE", &sGnomeOnly, "org.xfce.Xfconf not on the session bus"},
        {"X-Cinnamon", &sGnomeOnly, GSettingsHidSystem::kCinnamonMouseSchema},
        {"", &sNone, "XDG_CURRENT_DESKTOP"},
    };
    for (const Case& c : cases) {
        const auto choice = DesktopHidSystemChooser::choose(c.desktop, withSchemas(*c.installed));
        ASSERT_EQ(choice.backend, Backend::None) << c.desktop;
        EXPECT_NE(choice.reason.find(c.named), std::string::npos) << choice.reason;
        EXPECT_NE(choice.reason.find("double-click time, the primary button and the "
                                     "acceleration cannot be set"),
                  std::string::npos)
            << choice.reason;

        auto hid = DesktopHidSystemChooser::create(choice);
        EXPECT_FALSE(hid->isAvailable());
        const auto parameters = hid->copyParameters();
        ASSERT_FALSE(parameters.ok());
        EXPECT_EQ(parameters.message(), choice.reason);
        EXPECT_EQ(hid->setParameters(
                      PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(1)}})),
                  kIoNoDevice);
    }
}

TEST(DesktopHidSystemChooserTest, SessionChoiceUsesTheInstalledSchemas) {
    // The real probe and the real schemas (gsettings-desktop-schemas,
    // cinnamon-desktop-data, mate-settings-daemon-common), memory backend.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    struct Case {
        const char* desktop;
        const char* backendName;
    };
    const Case cases[] = {
        {"GNOME", "GNOME (GSettings org.gnome.desktop.peripherals.mouse)"},
        {"X-Cinnamon", "Cinnamon (GSettings org.cinnamon.desktop.peripherals.mouse)"},
        {"MATE", "MATE (GSettings org.mate.peripherals-mouse)"},
    };
    for (const Case& c : cases) {
        setenv("XDG_CURRENT_DESKTOP", c.desktop, 1);
        auto hid = DesktopHidSystemChooser::createForSession();
        EXPECT_TRUE(hid->isAvailable()) << c.desktop << ": schema not installed?";
        EXPECT_EQ(hid->backendName(), c.backendName);
    }
    setenv("XDG_CURRENT_DESKTOP", "sway", 1);
    EXPECT_FALSE(DesktopHidSystemChooser::createForSession()->isAvailable());
}

} // namespace
