// SPDX-License-Identifier: MIT
// SessionCommandBindings: the command bindings of this process's session: the
// desktop family from XDG_CURRENT_DESKTOP (DesktopCommands::familyOf), and
// where that desktop keeps the user's shortcuts: GSettings for GNOME,
// Cinnamon and MATE, KGlobalAccel and kglobalshortcutsrc for KDE Plasma, xfconf for
// Xfce. Any other session gets the defaults no particular desktop chose.
#pragma once

#include "Platform/services/DesktopCommandBindings.h"

#include <memory>
#include <string_view>

class SessionCommandBindings {
public:
    // The bindings of a desktop named as XDG_CURRENT_DESKTOP names it.
    static std::unique_ptr<DesktopCommandBindings> create(std::string_view currentDesktop);
    static std::unique_ptr<DesktopCommandBindings> createForSession();
};
