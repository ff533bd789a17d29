// SPDX-License-Identifier: MIT
// GSettingsBindingSourceTest: the desktop commands as GNOME and Cinnamon bind
// them, on GSettings' memory backend with the installed schemas
// (gsettings-desktop-schemas, cinnamon-desktop-data): the schema's default,
// the user's rebinding, an emptied binding (nothing, said once) and a schema
// that is not installed (the family's default).
#include "Platform/linux/SessionCommandBindings.h"

#include <gio/gio.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr std::uint8_t kSuper = 0x37;
constexpr std::uint8_t kShift = 0x38;
constexpr std::uint8_t kAlt = 0x3A;
constexpr std::uint8_t kCtrl = 0x3B;

bool installed(const char* schema) {
    GSettingsSchema* found =
        g_settings_schema_source_lookup(g_settings_schema_source_get_default(), schema, TRUE);
    if (found != nullptr) {
        g_settings_schema_unref(found);
    }
    return found != nullptr;
}

class GSettingsBindingSourceTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Never the user's real settings; the same keys for every run.
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("XKB_DEFAULT_LAYOUT", "us", 1);
    }

    void SetUp() override {
        for (const char* schema :
             {"org.gnome.desktop.wm.keybindings", "org.cinnamon.desktop.keybindings.wm"}) {
            ASSERT_TRUE(installed(schema)) << schema << " not installed";
        }
        fWm = g_settings_new("org.gnome.desktop.wm.keybindings");
        fCinnamon = g_settings_new("org.cinnamon.desktop.keybindings.wm");
        for (GSettings* settings : {fWm, fCinnamon}) {
            for (const char* key : {"minimize", "show-desktop", "close"}) {
                g_settings_reset(settings, key);
            }
        }
    }
    void TearDown() override {
        g_object_unref(fWm);
        g_object_unref(fCinnamon);
    }

    static void bind(GSettings* settings, const char* key,
                     std::initializer_list<const char*> shortcuts) {
        GVariantBuilder builder;
        g_variant_builder_init(&builder, G_VARIANT_TYPE_STRING_ARRAY);
        for (const char* shortcut : shortcuts) {
            g_variant_builder_add(&builder, "s", shortcut);
        }
        ASSERT_TRUE(g_settings_set_value(settings, key, g_variant_builder_end(&builder)));
    }

    GSettings* fWm = nullptr;
    GSettings* fCinnamon = nullptr;
};

TEST_F(GSettingsBindingSourceTest, GnomesSchemaDefaultAndTheUsersRebinding) {
    auto bindings = SessionCommandBindings::create("ubuntu:GNOME");
    EXPECT_EQ(bindings->family(), DesktopFamily::Gnome);
    auto outcome = bindings->perform(0x2000);
    ASSERT_TRUE(outcome.keys) << outcome.notice;
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kSuper}, 0x04})); // the schema's <Super>h

    bind(fWm, "minimize", {"<Super><Shift>m", "<Super>h"});
    outcome = bindings->perform(0x2400);
    ASSERT_TRUE(outcome.keys) << outcome.notice;
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kSuper, kShift}, 0x2E}));
}

TEST_F(GSettingsBindingSourceTest, AnEmptiedBindingPostsNothingAndSaysSoOnce) {
    auto bindings = SessionCommandBindings::create("GNOME");
    bind(fWm, "close", {});
    const auto first = bindings->perform(0x2200);
    EXPECT_TRUE(first.known);
    EXPECT_FALSE(first.keys);
    EXPECT_NE(first.notice.find("org.gnome.desktop.wm.keybindings close"), std::string::npos)
        << first.notice;
    const auto second = bindings->perform(0x2200);
    EXPECT_FALSE(second.keys);
    EXPECT_TRUE(second.notice.empty()) << second.notice;

    // GNOME ships show-desktop unbound; a user who binds it gets it.
    EXPECT_FALSE(bindings->perform(0x2D00).keys);
    bind(fWm, "show-desktop", {"<Super>d"});
    const auto shown = bindings->perform(0x2D00);
    ASSERT_TRUE(shown.keys) << shown.notice;
    EXPECT_EQ(*shown.keys, (KeyCombination{{kSuper}, 0x02}));
}

TEST_F(GSettingsBindingSourceTest, AMissingSchemaGivesTheFamilysDefault) {
    if (installed("org.gnome.shell.keybindings")) {
        GTEST_SKIP() << "GNOME Shell's schema is installed here";
    }
    auto bindings = SessionCommandBindings::create("GNOME");
    const auto outcome = bindings->perform(0x2900);
    ASSERT_TRUE(outcome.keys) << outcome.notice;
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kShift}, 0x80}));
    EXPECT_TRUE(outcome.notice.empty());
}

TEST_F(GSettingsBindingSourceTest, CinnamonsOwnSchema) {
    auto bindings = SessionCommandBindings::create("X-Cinnamon");
    EXPECT_EQ(bindings->family(), DesktopFamily::Cinnamon);
    auto shown = bindings->perform(0x2D00);
    ASSERT_TRUE(shown.keys) << shown.notice;
    EXPECT_EQ(*shown.keys, (KeyCombination{{kSuper}, 0x02})); // Cinnamon's <Super>d
    // Cinnamon ships minimize unbound.
    const auto minimise = bindings->perform(0x2400);
    EXPECT_FALSE(minimise.keys);
    EXPECT_NE(minimise.notice.find("org.cinnamon.desktop.keybindings.wm minimize"),
              std::string::npos)
        << minimise.notice;
    bind(fCinnamon, "show-desktop", {"<Primary><Alt>d"});
    shown = bindings->perform(0x2D00);
    ASSERT_TRUE(shown.keys) << shown.notice;
    EXPECT_EQ(*shown.keys, (KeyCombination{{kCtrl, kAlt}, 0x02}));
    // GNOME's settings are not Cinnamon's.
    bind(fWm, "show-desktop", {"<Super>F12"});
    EXPECT_EQ(*bindings->perform(0x2D00).keys, (KeyCombination{{kCtrl, kAlt}, 0x02}));
}

} // namespace
