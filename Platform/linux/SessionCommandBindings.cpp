// SPDX-License-Identifier: MIT
// SessionCommandBindings: the session desktop's command bindings.
#include "Platform/linux/SessionCommandBindings.h"

#include "Platform/linux/GSettingsBindingSource.h"
#include "Platform/linux/KGlobalAccelBindingSource.h"
#include "Platform/linux/XfconfBindingSource.h"

#include <QDBusConnection>

#include <cstdlib>

// Picks the shortcut source for the family. Other leaves the source null, and the bindings are
// still built with that family.
std::unique_ptr<DesktopCommandBindings>
SessionCommandBindings::create(std::string_view currentDesktop) {
    const DesktopFamily family = DesktopCommands::familyOf(currentDesktop);
    std::unique_ptr<CommandBindingSource> source;
    switch (family) {
    case DesktopFamily::Gnome:
    case DesktopFamily::Cinnamon:
    case DesktopFamily::Mate:
        // The three GSettings desktops share one source type, which is told apart by the family.
        source = std::make_unique<GSettingsBindingSource>(family);
        break;
    case DesktopFamily::Kde:
        // KDE's shortcuts are read over the session bus.
        source = std::make_unique<KGlobalAccelBindingSource>(QDBusConnection::sessionBus());
        break;
    case DesktopFamily::Xfce:
        source = std::make_unique<XfconfBindingSource>();
        break;
    case DesktopFamily::Other:
        break;
    }
    return std::make_unique<DesktopCommandBindings>(family, std::move(source));
}

std::unique_ptr<DesktopCommandBindings> SessionCommandBindings::createForSession() {
    // An unset XDG_CURRENT_DESKTOP is passed on as an empty name.
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    return create(desktop != nullptr ? desktop : "");
}
