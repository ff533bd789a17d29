// SPDX-License-Identifier: MIT
// GSettingsBindingSourceTest: the desktop commands as GNOME, Cinnamon and
// MATE bind them, on GSettings' memory backend with the installed schemas
// (gsettings-desktop-schemas, cinnamon-desktop-data, marco-common,
// mate-settings-daemon-common): the schema's default, the user's rebinding,
// an emptied binding (nothing, said once) and a schema that is not installed
// (the family's default); and MATE's column of defaults against its schemas'.
#include "Platform/keys/Accelerator.h"
#include "Platform/keys/KeyboardLayout.h"
#include "Platform/linux/SessionCommandBindings.h"

#include <gio/gio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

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
             {"org.gnome.desktop.wm.keybindings", "org.cinnamon.desktop.keybindings.wm",
              kMarcoGlobal, kMarcoWindow}) {
            ASSERT_TRUE(installed(schema)) << schema << " not installed";
        }
        fWm = g_settings_new("org.gnome.desktop.wm.keybindings");
        fCinnamon = g_settings_new("org.cinnamon.desktop.keybindings.wm");
        fMarcoGlobal = g_settings_new(kMarcoGlobal);
        fMarcoWindow = g_settings_new(kMarcoWindow);
        for (GSettings* settings : {fWm, fCinnamon}) {
            for (const char* key : {"minimize", "show-desktop", "close"}) {
                g_settings_reset(settings, key);
            }
        }
        for (const char* key : {"show-desktop", "panel-main-menu"}) {
            g_settings_reset(fMarcoGlobal, key);
        }
        g_settings_reset(fMarcoWindow, "minimize");
    }
    void TearDown() override {
        for (GSettings* settings : {fWm, fCinnamon, fMarcoGlobal, fMarcoWindow}) {
            if (settings != nullptr) {
                g_object_unref(settings);
            }
        }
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

    static constexpr const char* kMarcoGlobal = "org.mate.Marco.global-keybindings";
    static constexpr const char* kMarcoWindow = "org.mate.Marco.window-keybindings";

    GSettings* fWm = nullptr;
    GSettings* fCinnamon = nullptr;
    GSettings* fMarcoGlobal = nullptr;
    GSettings* fMarcoWindow = nullptr;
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

// MATE keeps one shortcut per key, in its window manager's schemas.
TEST_F(GSettingsBindingSourceTest, MatesOwnSchemas) {
    auto bindings = SessionCommandBindings::create("MATE");
    EXPECT_EQ(bindings->family(), DesktopFamily::Mate);
    auto shown = bindings->perform(0x2D00);
    ASSERT_TRUE(shown.keys) << shown.notice;
    EXPECT_EQ(*shown.keys, (KeyCombination{{kCtrl, kAlt}, 0x02})); // Marco's <Control><Alt>d
    ASSERT_TRUE(g_settings_set_string(fMarcoGlobal, "show-desktop", "<Super><Shift>d"));
    shown = bindings->perform(0x2D00);
    ASSERT_TRUE(shown.keys) << shown.notice;
    EXPECT_EQ(*shown.keys, (KeyCombination{{kSuper, kShift}, 0x02}));
    // GNOME's and Cinnamon's settings are not MATE's.
    bind(fWm, "show-desktop", {"<Super>F12"});
    bind(fCinnamon, "show-desktop", {"<Super>F12"});
    EXPECT_EQ(*bindings->perform(0x2D00).keys, (KeyCombination{{kSuper, kShift}, 0x02}));

    // Unbound as Marco spells it: nothing, said once.
    ASSERT_TRUE(g_settings_set_string(fMarcoWindow, "minimize", "disabled"));
    const auto first = bindings->perform(0x2400);
    EXPECT_TRUE(first.known);
    EXPECT_FALSE(first.keys);
    EXPECT_NE(first.notice.find("org.mate.Marco.window-keybindings minimize"), std::string::npos)
        << first.notice;
    const auto second = bindings->perform(0x2400);
    EXPECT_FALSE(second.keys);
    EXPECT_TRUE(second.notice.empty()) << second.notice;

    // Its search is the panel's main menu, as Super opens the menu on
    // Cinnamon and KDE; the user's key for it counts.
    ASSERT_TRUE(g_settings_set_string(fMarcoGlobal, "panel-main-menu", "<Super>m"));
    const auto search = bindings->perform(0x2700);
    ASSERT_TRUE(search.keys) << search.notice;
    EXPECT_EQ(*search.keys, (KeyCombination{{kSuper}, 0x2E}));

    // An action MATE has no binding for.
    const auto overview = bindings->perform(0x2B00);
    EXPECT_FALSE(overview.keys);
    EXPECT_NE(overview.notice.find("MATE binds no shortcut"), std::string::npos) << overview.notice;
}

// A key's shortcut: the first of a list, or the one string.
std::string shortcutOf(GVariant* value) {
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
        return g_variant_get_string(value, nullptr);
    }
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY) &&
        g_variant_n_children(value) > 0) {
        const gchar* first = nullptr;
        g_variant_get_child(value, 0, "&s", &first);
        return first;
    }
    return {};
}

KeyCombination sorted(KeyCombination keys) {
    std::sort(keys.modifiers.begin(), keys.modifiers.end());
    return keys;
}

// MATE's column is what its window manager and settings daemon bind by
// default: the same keys as each schema's default (modifiers in any order);
// nothing where the schema binds nothing, or binds a key the agent's keyboard
// lacks. A command MATE keeps no key for has a
// default only when it is an application's shortcut, the same on every desktop.
TEST(MateDefaults, AreTheInstalledSchemasOwn) {
    auto layout = KeyboardLayout::fromNames("us");
    ASSERT_TRUE(layout.ok()) << layout.message();
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    ASSERT_NE(source, nullptr);
    for (const DesktopCommand& command : DesktopCommands::all()) {
        const DesktopCommand::SettingsKey& where = command.mateKey;
        if (where.schema == nullptr) {
            if (command.mate != nullptr) {
                for (const char* other :
                     {command.gnome, command.cinnamon, command.kde, command.xfce, command.other}) {
                    EXPECT_TRUE(other != nullptr && std::strcmp(other, command.mate) == 0)
                        << command.name << ": MATE keeps no key for it";
                }
            }
            continue;
        }
        GSettingsSchema* schema = g_settings_schema_source_lookup(source, where.schema, TRUE);
        ASSERT_NE(schema, nullptr) << where.schema << " not installed";
        ASSERT_TRUE(g_settings_schema_has_key(schema, where.key))
            << where.schema << " " << where.key;
        GSettingsSchemaKey* key = g_settings_schema_get_key(schema, where.key);
        GVariant* value = g_settings_schema_key_get_default_value(key);
        const std::string shortcut = shortcutOf(value);
        g_variant_unref(value);
        g_settings_schema_key_unref(key);
        g_settings_schema_unref(schema);

        const std::string what = std::string(command.name) + ": " + where.schema + " " + where.key +
                                 " '" + shortcut + "'";
        const auto own = Accelerator::isUnbound(shortcut)
                             ? sc::Result<KeyCombination>::fail("unbound")
                             : Accelerator::parse(shortcut, Accelerator::Syntax::Gtk, **layout);
        if (!own.ok()) {
            EXPECT_EQ(command.mate, nullptr) << what << " (" << own.message() << ")";
            continue;
        }
        ASSERT_NE(command.mate, nullptr) << what;
        const auto ours = Accelerator::parse(command.mate, Accelerator::Syntax::Gtk, **layout);
        ASSERT_TRUE(ours.ok()) << what << ": " << ours.message();
        EXPECT_EQ(sorted(*ours), sorted(*own)) << what << ", the column has " << command.mate;
    }
}

} // namespace
