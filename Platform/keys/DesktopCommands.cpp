// SPDX-License-Identifier: MIT
// DesktopCommands: the desktop actions' default shortcuts per desktop family
// and where each desktop keeps the user's binding.
#include "Platform/keys/DesktopCommands.h"
#include "Platform/keys/DesktopNames.h"

#include "Shared/CommandCodes.h"

#include <algorithm>
#include <cctype>

namespace {

// GSettings schema ids used by the table's SettingsKey fields: the GNOME ones (wm, shell, media
// keys, mutter) fill gnomeKeys, the Cinnamon ones cinnamonKey, and Marco's mateKey.
constexpr const char* kWm = "org.gnome.desktop.wm.keybindings";
constexpr const char* kShell = "org.gnome.shell.keybindings";
// Full screenshot lists kShell's key before this schema's key in gnomeKeys, so this one is
// consulted only where the shell schema is not installed.
constexpr const char* kMediaKeys = "org.gnome.settings-daemon.plugins.media-keys";
constexpr const char* kMutter = "org.gnome.mutter";
constexpr const char* kCinnamonWm = "org.cinnamon.desktop.keybindings.wm";
constexpr const char* kCinnamonKeys = "org.cinnamon.desktop.keybindings";
constexpr const char* kCinnamonMedia = "org.cinnamon.desktop.keybindings.media-keys";
// Marco splits its keys: window actions (minimize, close) sit in the window schema, and the others
// (switch-group, show-desktop, panel-main-menu, the screenshot command) sit in the global one.
constexpr const char* kMarcoGlobal = "org.mate.Marco.global-keybindings";
constexpr const char* kMarcoWindow = "org.mate.Marco.window-keybindings";

using Key = DesktopCommand::SettingsKey;

// An application's shortcut (GTK's and Qt's): the same on every desktop,
// kept by no desktop.
constexpr DesktopCommand edit(std::uint16_t code, const char* name, const char* keys) {
    // Brace order follows DesktopCommand's fields: code, name, the same text for all six family
    // defaults, three empty SettingsKeys, null KDE component, action and object, null Xfce action,
    // and xfceIsCommand false. The row therefore has a default on every desktop but no place where
    // a user's binding could be read.
    return {code, name, keys, keys,    keys,    keys,    keys,    keys,
            {},   {},   {},   nullptr, nullptr, nullptr, nullptr, false};
}

// docs/commands.md gives the reason for each row.
constexpr DesktopCommand sCommands[] = {
    edit(kCommandCut, "Cut", "<Control>x"),
    edit(kCommandCopy, "Copy", "<Control>c"),
    edit(kCommandPaste, "Paste", "<Control>v"),
    edit(kCommandUndo, "Undo", "<Control>z"),
    edit(kCommandSelectAll, "Select All", "<Control>a"),
    edit(kCommandNew, "New", "<Control>n"),
    edit(kCommandSave, "Save", "<Control>s"),
    edit(kCommandSaveAs, "Save As", "<Control><Shift>s"),
    edit(kCommandPrint, "Print", "<Control>p"),
    edit(kCommandFind, "Find", "<Control>f"),
    {kCommandHideWindow,
     "Hide window",
     "<Super>h",
     nullptr,
     "<Super>Page_Down",
     "<Alt>F9",
     "<Alt>F9",
     "<Super>h",
     {Key{kWm, "minimize"}},
     Key{kCinnamonWm, "minimize"},
     Key{kMarcoWindow, "minimize"},
     "kwin",
     "Window Minimize",
     "kwin",
     "hide_window_key",
     false},
    {kCommandCycleWindows,
     "Cycle windows",
     "<Super>Above_Tab",
     "<Alt>Above_Tab",
     "<Alt>grave",
     "<Super>Tab",
     "<Alt>grave",
     "<Alt>grave",
     {Key{kWm, "switch-group"}},
     Key{kCinnamonWm, "switch-group"},
     Key{kMarcoGlobal, "switch-group"},
     "kwin",
     "Walk Through Windows of Current Application",
     "kwin",
     "switch_window_key",
     false},
    {kCommandCloseWindow,
     "Close window",
     "<Alt>F4",
     "<Alt>F4",
     "<Alt>F4",
     "<Alt>F4",
     "<Alt>F4",
     "<Alt>F4",
     {Key{kWm, "close"}},
     Key{kCinnamonWm, "close"},
     Key{kMarcoWindow, "close"},
     "kwin",
     "Window Close",
     "kwin",
     "close_window_key",
     false},
    {kCommandCloseAllWindows,
     "Close all windows",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     {},
     {},
     {},
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     false},
    {kCommandMinimizeWindow,
     "Minimise window",
     "<Super>h",
     nullptr,
     "<Super>Page_Down",
     "<Alt>F9",
     "<Alt>F9",
     "<Super>h",
     {Key{kWm, "minimize"}},
     Key{kCinnamonWm, "minimize"},
     Key{kMarcoWindow, "minimize"},
     "kwin",
     "Window Minimize",
     "kwin",
     "hide_window_key",
     false},
    {kCommandZoomIn,
     "Zoom in",
     "<Alt><Super>equal",
     "<Alt><Super>equal",
     "<Super>equal",
     nullptr,
     nullptr,
     "<Alt><Super>equal",
     {Key{kMediaKeys, "magnifier-zoom-in"}},
     Key{kCinnamonKeys, "magnifier-zoom-in"},
     {},
     "kwin",
     "view_zoom_in",
     "kwin",
     nullptr,
     false},
    {kCommandZoomOut,
     "Zoom out",
     "<Alt><Super>minus",
     "<Alt><Super>minus",
     "<Super>minus",
     nullptr,
     nullptr,
     "<Alt><Super>minus",
     {Key{kMediaKeys, "magnifier-zoom-out"}},
     Key{kCinnamonKeys, "magnifier-zoom-out"},
     {},
     "kwin",
     "view_zoom_out",
     "kwin",
     nullptr,
     false},
    {kCommandSearch,
     "Search",
     "Super_L",
     "Super_L",
     "Super_L",
     "<Alt>F3",
     "<Alt>F1",
     "Super_L",
     {Key{kMutter, "overlay-key"}},
     {},
     Key{kMarcoGlobal, "panel-main-menu"},
     nullptr,
     nullptr,
     nullptr,
     "xfce4-appfinder",
     true},
    edit(kCommandAppHelp, "Application help", "F1"),
    {kCommandFullScreenshot,
     "Full screenshot",
     "<Shift>Print",
     "Print",
     "<Shift>Print",
     "Print",
     "Print",
     "Print",
     {Key{kShell, "screenshot"}, Key{kMediaKeys, "screenshot"}},
     Key{kCinnamonMedia, "screenshot"},
     Key{kMarcoGlobal, "run-command-screenshot"},
     "org.kde.spectacle.desktop",
     "FullScreenScreenShot",
     "org_kde_spectacle_desktop",
     "xfce4-screenshooter -f",
     true},
    {kCommandInvertColours,
     "Invert colours",
     nullptr,
     nullptr,
     "<Control><Super>i",
     nullptr,
     nullptr,
     "<Control><Super>i",
     {},
     {},
     {},
     "kwin",
     "Invert",
     "kwin",
     nullptr,
     false},
    {kCommandShowAllWindows,
     "Show all windows",
     "<Super>s",
     "<Control><Alt>Down",
     "<Super>w",
     nullptr,
     nullptr,
     "<Super>s",
     {Key{kShell, "toggle-overview"}},
     Key{kCinnamonWm, "switch-to-workspace-down"},
     {},
     "kwin",
     "Overview",
     "kwin",
     nullptr,
     false},
    {kCommandShowAppWindows,
     "Show the application's windows",
     nullptr,
     nullptr,
     "<Control>F7",
     nullptr,
     nullptr,
     "<Control>F7",
     {},
     {},
     {},
     "kwin",
     "ExposeClass",
     "kwin",
     nullptr,
     false},
    {kCommandShowDesktop,
     "Show desktop",
     nullptr,
     "<Super>d",
     "<Super>d",
     "<Control><Alt>d",
     "<Control><Alt>d",
     "<Super>d",
     {Key{kWm, "show-desktop"}},
     Key{kCinnamonWm, "show-desktop"},
     Key{kMarcoGlobal, "show-desktop"},
     "kwin",
     "Show Desktop",
     "kwin",
     "show_desktop_key",
     false},
    {kCommandDashboard,
     "Dashboard",
     "<Super>v",
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     "<Super>v",
     {Key{kShell, "toggle-message-tray"}},
     {},
     {},
     nullptr,
     nullptr,
     nullptr,
     nullptr,
     false},
};

// One spelling of a desktop name and the family it belongs to; several spellings may share a
// family (GNOME, GNOME-Flashback, GNOME-Classic and Budgie all give Gnome).
struct FamilyName {
    const char* name; // as XDG_CURRENT_DESKTOP spells it, compared without case
    DesktopFamily family;
};

// Table order does not decide a match: familyOf tries each session entry against all rows before
// moving to the next entry, so only the order of XDG_CURRENT_DESKTOP's entries counts. A name must
// match a row's whole text, so "GNOME-Classic" needs its own row and cannot match "GNOME".
constexpr FamilyName sFamilies[] = {
    {"GNOME", DesktopFamily::Gnome},
    {"GNOME-Flashback", DesktopFamily::Gnome},
    {"GNOME-Classic", DesktopFamily::Gnome},
    {"Budgie", DesktopFamily::Gnome},
    {"X-Cinnamon", DesktopFamily::Cinnamon},
    {"Cinnamon", DesktopFamily::Cinnamon},
    {"KDE", DesktopFamily::Kde},
    {"XFCE", DesktopFamily::Xfce},
    {"MATE", DesktopFamily::Mate},
};

} // namespace

// A view of the whole namespace-scope table in row order; it stays valid for the program's life,
// so callers may keep it.
std::span<const DesktopCommand> DesktopCommands::all() {
    return sCommands;
}

// Linear scan in row order; the first row with the code wins. The pointer refers into the static
// table, so it stays valid for the program's life.
const DesktopCommand* DesktopCommands::find(std::uint16_t code) {
    for (const DesktopCommand& command : sCommands) {
        if (command.code == code) {
            return &command;
        }
    }
    return nullptr;
}

// Entries are tried in session order, each against every row. Example: "ubuntu:GNOME" gives the
// entries "ubuntu" and "GNOME"; the first matches no row, and the second matches the GNOME row
// without regard to case, giving Gnome. An empty value, or one whose entries match nothing, gives
// Other.
DesktopFamily DesktopCommands::familyOf(std::string_view currentDesktop) {
    for (const std::string_view entry : CurrentDesktopEntries(currentDesktop)) {
        for (const FamilyName& family : sFamilies) {
            if (SameDesktopName(entry, family.name)) {
                return family.family;
            }
        }
    }
    return DesktopFamily::Other;
}

// Picks the row's field for the family. Other, and any enum value the switch does not name,
// reaches the final return and gets the row's generic default. Example: Cycle windows gives
// "<Alt>grave" for Kde and "<Alt>Above_Tab" for Cinnamon, while Hide window gives nullptr for
// Cinnamon, meaning no binding.
const char* DesktopCommands::defaultShortcut(const DesktopCommand& command, DesktopFamily family) {
    switch (family) {
    case DesktopFamily::Gnome:
        return command.gnome;
    case DesktopFamily::Cinnamon:
        return command.cinnamon;
    case DesktopFamily::Kde:
        return command.kde;
    case DesktopFamily::Xfce:
        return command.xfce;
    case DesktopFamily::Mate:
        return command.mate;
    case DesktopFamily::Other:
        break;
    }
    return command.other;
}

// Family name for messages; Other, and any value not named here, gets "this desktop", a phrase
// that reads in place of a family name.
const char* DesktopCommands::familyName(DesktopFamily family) {
    switch (family) {
    case DesktopFamily::Gnome:
        return "GNOME";
    case DesktopFamily::Cinnamon:
        return "Cinnamon";
    case DesktopFamily::Kde:
        return "KDE Plasma";
    case DesktopFamily::Xfce:
        return "Xfce";
    case DesktopFamily::Mate:
        return "MATE";
    case DesktopFamily::Other:
        break;
    }
    return "this desktop";
}
