// SPDX-License-Identifier: MIT
// DesktopHidSystemChooser: which backend keeps the pointer parameters in this
// session, from the desktop the session names (XDG_CURRENT_DESKTOP, a
// colon-separated list, most specific first) and what is actually there (the
// desktop's GSettings schema installed, Xfce's settings daemon or KWin on the
// session bus). The first entry with a backend that answers wins; a session that
// names no desktop gets GNOME's settings where their schema is installed, as
// it always has. Any other X11 session gets the X server's properties of our
// own input device (XInputHidSystem). Anything else gets no backend and an
// UnavailableHidSystem that says why.
#pragma once

#include "Platform/services/HidSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class DesktopHidSystemChooser {
public:
    enum class Backend { Gnome, Cinnamon, Mate, Xfce, Kde, XInput, None };

    struct Choice {
        Backend backend = Backend::None;
        // Without a backend: why, naming the desktop.
        std::string reason;
    };

    // What answers in the session; the real probe asks GSettings' default
    // schema source and the session bus (a name owned or activatable).
    struct Probe {
        std::function<bool(const char* schemaId)> hasSchema;
        std::function<bool(const char* busName)> hasBusName;
        // Whether the session runs on an X server (XDG_SESSION_TYPE "x11",
        // or DISPLAY without WAYLAND_DISPLAY); unset counts as no.
        std::function<bool()> isX11Session;
    };

    static Choice choose(std::string_view currentDesktop, const Probe& probe);
    // The backend of a choice.
    static std::unique_ptr<HidSystem> create(const Choice& choice);
    // The backend of this process's session.
    static std::unique_ptr<HidSystem> createForSession();

    static Probe systemProbe();
};
