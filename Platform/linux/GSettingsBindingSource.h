// SPDX-License-Identifier: MIT
// GSettingsBindingSource: the desktop commands' shortcuts where GNOME,
// Cinnamon and MATE keep them, in GSettings (org.gnome.desktop.wm.keybindings,
// org.gnome.shell.keybindings, org.gnome.settings-daemon.plugins.media-keys,
// org.gnome.mutter; org.cinnamon.desktop.keybindings.wm and its siblings;
// MATE's window manager's org.mate.Marco.global-keybindings and
// .window-keybindings, its settings daemon's media keys; DesktopCommands
// names the key of each command). A key holds a list of
// shortcuts (the first counts; an empty list is no shortcut) or one shortcut
// ("" or "disabled" is none). A schema that is not installed has nothing.
#pragma once

#include "Platform/keys/DesktopCommands.h"
#include "Platform/services/CommandBindingSource.h"

class GSettingsBindingSource : public CommandBindingSource {
public:
    // Gnome, Cinnamon or Mate.
    explicit GSettingsBindingSource(DesktopFamily family);

    Binding lookUp(const DesktopCommand& command) override;
    std::string name() const override;

private:
    DesktopFamily fFamily;
};
