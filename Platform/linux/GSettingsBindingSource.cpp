// SPDX-License-Identifier: MIT
// GSettingsBindingSource: GNOME's, Cinnamon's and MATE's shortcuts in GSettings.
#include "Platform/linux/GSettingsBindingSource.h"

#include <gio/gio.h>

#include <string>

namespace {

using Binding = CommandBindingSource::Binding;

// The key's binding, or nothing (Absent) when its schema or key is missing.
Binding readKey(const DesktopCommand::SettingsKey& where) {
    // Default-constructed, this is the Absent result returned by every early exit below.
    Binding binding;
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    // Passing TRUE makes the lookup also search the parent sources of the default source.
    GSettingsSchema* schema =
        source != nullptr ? g_settings_schema_source_lookup(source, where.schema, TRUE) : nullptr;
    if (schema == nullptr) {
        return binding;
    }
    // The key is checked before it is read, so g_settings_get_value only ever sees keys the schema
    // has.
    if (g_settings_schema_has_key(schema, where.key) == FALSE) {
        g_settings_schema_unref(schema);
        return binding;
    }
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    g_settings_schema_unref(schema);
    GVariant* value = g_settings_get_value(settings, where.key);
    std::string shortcut;
    bool known = true;
    // A list-typed key counts only its first shortcut. An empty list leaves shortcut empty, and
    // isUnbound then decides what that means.
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
        if (g_variant_n_children(value) > 0) {
            const gchar* first = nullptr;
            // "&s" borrows the string from the variant, so it is copied into shortcut before value
            // is released below.
            g_variant_get_child(value, 0, "&s", &first);
            shortcut = first != nullptr ? first : "";
        }
    } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
        shortcut = g_variant_get_string(value, nullptr);
    } else {
        known = false; // a key of another shape is not a shortcut
    }
    g_variant_unref(value);
    g_object_unref(settings);
    // A key of any other type gives Absent, the same as a missing key, after the settings objects
    // are released.
    if (!known) {
        return binding;
    }
    // Records the schema and key the binding came from, for messages.
    binding.where = std::string("GSettings ") + where.schema + " " + where.key;
    if (Accelerator::isUnbound(shortcut)) {
        binding.kind = Binding::Kind::Unbound;
    } else {
        binding.kind = Binding::Kind::Bound;
        binding.shortcut = shortcut;
        binding.syntax = Accelerator::Syntax::Gtk;
    }
    return binding;
}

} // namespace

GSettingsBindingSource::GSettingsBindingSource(DesktopFamily family) : fFamily(family) {}

CommandBindingSource::Binding GSettingsBindingSource::lookUp(const DesktopCommand& command) {
    // Cinnamon and MATE have one key per command. A command whose key has a null schema gives
    // Absent without any read.
    if (fFamily == DesktopFamily::Cinnamon || fFamily == DesktopFamily::Mate) {
        const DesktopCommand::SettingsKey& key =
            fFamily == DesktopFamily::Cinnamon ? command.cinnamonKey : command.mateKey;
        return key.schema != nullptr ? readKey(key) : Binding();
    }
    // GNOME's keys are tried in order, and the first result that is not Absent wins. An Unbound
    // earlier key therefore hides a later Bound one, while a missing schema or key falls through
    // to the next.
    for (const DesktopCommand::SettingsKey& key : command.gnomeKeys) {
        if (key.schema == nullptr) {
            continue;
        }
        Binding binding = readKey(key);
        if (binding.kind != Binding::Kind::Absent) {
            return binding;
        }
    }
    return {};
}

std::string GSettingsBindingSource::name() const {
    return std::string(DesktopCommands::familyName(fFamily)) + "'s shortcuts in GSettings";
}
