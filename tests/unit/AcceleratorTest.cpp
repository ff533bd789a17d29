// SPDX-License-Identifier: MIT
// AcceleratorTest: the desktops' shortcut texts (GTK's and Qt's spelling)
// turned into the agent's keys on a US keyboard layout compiled by
// libxkbcommon, the texts that mean "no shortcut", and every default shortcut
// of every desktop family in DesktopCommands.
#include "Platform/keys/Accelerator.h"
#include "Platform/keys/DesktopCommands.h"
#include "Platform/keys/KeyboardLayout.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::uint8_t kSuper = 0x37;
constexpr std::uint8_t kShift = 0x38;
constexpr std::uint8_t kAlt = 0x3A;
constexpr std::uint8_t kCtrl = 0x3B;

class AcceleratorTest : public testing::Test {
protected:
    void SetUp() override {
        auto layout = KeyboardLayout::fromNames("us");
        ASSERT_TRUE(layout.ok()) << layout.message() << " (xkb-data)";
        fLayout = std::move(*layout);
    }
    std::unique_ptr<KeyboardLayout> fLayout;
};

struct Case {
    const char* text;
    Accelerator::Syntax syntax;
    KeyCombination keys;
};

TEST_F(AcceleratorTest, ShortcutsBecomeKeys) {
    using S = Accelerator::Syntax;
    const Case cases[] = {
        {"<Super>h", S::Gtk, {{kSuper}, 0x04}},
        {"<Primary><Alt>d", S::Gtk, {{kCtrl, kAlt}, 0x02}},
        {"<Control><Shift>s", S::Gtk, {{kCtrl, kShift}, 0x01}},
        {"<Mod4>H", S::Gtk, {{kSuper}, 0x04}},
        {"<Alt>Above_Tab", S::Gtk, {{kAlt}, 0x32}},
        {"<Alt><Super>equal", S::Gtk, {{kAlt, kSuper}, 0x18}},
        {"<Alt>F4", S::Gtk, {{kAlt}, 0x76}},
        {"<Shift>Print", S::Gtk, {{kShift}, 0x80}},
        {"Print", S::Gtk, {{}, 0x80}},
        {"Super_L", S::Gtk, {{}, kSuper}},
        {" <Super>plus ", S::Gtk, {{kSuper, kShift}, 0x18}},
        {"<Control><Alt>Down", S::Gtk, {{kCtrl, kAlt}, 0x7D}},
        {"Meta+PgDown", S::Qt, {{kSuper}, 0x79}},
        {"Alt+`", S::Qt, {{kAlt}, 0x32}},
        {"Meta++", S::Qt, {{kSuper, kShift}, 0x18}},
        {"Meta+=", S::Qt, {{kSuper}, 0x18}},
        {"Meta+Ctrl+I", S::Qt, {{kSuper, kCtrl}, 0x22}},
        {"Ctrl+F7", S::Qt, {{kCtrl}, 0x62}},
        {"Shift+Print", S::Qt, {{kShift}, 0x80}},
        {"Meta", S::Qt, {{}, kSuper}},
        {"Alt+Del", S::Qt, {{kAlt}, 0x75}},
    };
    for (const Case& c : cases) {
        const auto keys = Accelerator::parse(c.text, c.syntax, *fLayout);
        ASSERT_TRUE(keys.ok()) << c.text << ": " << keys.message();
        EXPECT_EQ(keys->modifiers, c.keys.modifiers) << c.text;
        EXPECT_EQ(keys->key, c.keys.key) << c.text;
    }
}

TEST_F(AcceleratorTest, WhatCannotBePostedSaysWhy) {
    using S = Accelerator::Syntax;
    const struct {
        const char* text;
        Accelerator::Syntax syntax;
        const char* says;
    } cases[] = {
        {"<Hyper>x", S::Gtk, "<Hyper>"},       {"<Super>", S::Gtk, "without a key"},
        {"<Super", S::Gtk, "unclosed"},        {"<Super>NoSuchKey", S::Gtk, "names no key"},
        {"XF86AudioPlay", S::Gtk, "keyboard"}, {"Meta+A, Meta+B", S::Qt, "sequence"},
        {"Hyper+X", S::Qt, "\"Hyper\""},       {"Meta+", S::Qt, "without a key"},
    };
    for (const auto& c : cases) {
        const auto keys = Accelerator::parse(c.text, c.syntax, *fLayout);
        ASSERT_FALSE(keys.ok()) << c.text;
        EXPECT_NE(keys.message().find(c.says), std::string::npos) << keys.message();
        EXPECT_NE(keys.message().find(c.text), std::string::npos) << keys.message();
    }
}

TEST(AcceleratorUnbound, EmptyDisabledAndNoneAreNoShortcut) {
    for (const char* text : {"", "  ", "disabled", "Disabled", "none"}) {
        EXPECT_TRUE(Accelerator::isUnbound(text)) << text;
    }
    for (const char* text : {"<Super>h", "Meta+D", "n"}) {
        EXPECT_FALSE(Accelerator::isUnbound(text)) << text;
    }
}

// Every default of every family is a shortcut the agent's keyboard can post.
TEST_F(AcceleratorTest, EveryDefaultShortcutCanBePosted) {
    for (const DesktopCommand& command : DesktopCommands::all()) {
        for (DesktopFamily family :
             {DesktopFamily::Gnome, DesktopFamily::Cinnamon, DesktopFamily::Kde,
              DesktopFamily::Xfce, DesktopFamily::Mate, DesktopFamily::Other}) {
            const char* shortcut = DesktopCommands::defaultShortcut(command, family);
            if (shortcut == nullptr) {
                continue;
            }
            const auto keys = Accelerator::parse(shortcut, Accelerator::Syntax::Gtk, *fLayout);
            EXPECT_TRUE(keys.ok()) << command.name << " on " << DesktopCommands::familyName(family)
                                   << ": " << keys.message();
        }
    }
}

TEST(DesktopFamilies, FromTheSessionsDesktopList) {
    const struct {
        const char* desktop;
        DesktopFamily family;
    } cases[] = {
        {"GNOME", DesktopFamily::Gnome},
        {"ubuntu:GNOME", DesktopFamily::Gnome},
        {"Budgie:GNOME", DesktopFamily::Gnome},
        {"X-Cinnamon", DesktopFamily::Cinnamon},
        {"KDE", DesktopFamily::Kde},
        {"kde", DesktopFamily::Kde},
        {"XFCE", DesktopFamily::Xfce},
        {"MATE", DesktopFamily::Mate},
        {"mate:GNOME", DesktopFamily::Mate},
        {"sway", DesktopFamily::Other},
        {"", DesktopFamily::Other},
        {"::KDE", DesktopFamily::Kde},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopCommands::familyOf(c.desktop), c.family) << c.desktop;
    }
}

} // namespace
