// SPDX-License-Identifier: MIT
// XfconfBindingSource: the desktop commands' shortcuts where Xfce keeps them,
// xfconf's xfce4-keyboard-shortcuts channel (through libxfconf). Each shortcut
// is an entry named by its keys, whose value is the action:
// /xfwm4/custom/<Alt>F9 = "hide_window_key" for the window manager,
// /commands/custom/Print = "xfce4-screenshooter -f" for a command line. The
// user's set (custom) counts where it has entries, as Xfce's own settings
// daemon does; an action missing from it has no shortcut. Without a custom
// set the channel's default set is read.
#pragma once

#include "Platform/services/CommandBindingSource.h"

typedef struct _XfconfChannel XfconfChannel;

class XfconfBindingSource : public CommandBindingSource {
public:
    static constexpr const char* kChannel = "xfce4-keyboard-shortcuts";

    XfconfBindingSource();
    ~XfconfBindingSource() override;
    XfconfBindingSource(const XfconfBindingSource&) = delete;
    XfconfBindingSource& operator=(const XfconfBindingSource&) = delete;

    Binding lookUp(const DesktopCommand& command) override;
    std::string name() const override;

private:
    bool open();

    XfconfChannel* fChannel = nullptr;
    bool fTried = false;
    bool fInitialised = false;
};
