// SPDX-License-Identifier: MIT
// XfconfBindingSource: Xfce's shortcuts in xfconf.
#include "Platform/linux/XfconfBindingSource.h"

#include <xfconf/xfconf.h>

#include <string>

namespace {

struct Found {
    bool anyShortcut = false; // the set has shortcuts at all
    bool found = false;
    // Set when at least one string entry sits under the set's prefix; lookUp treats such a set as
    // present even when the action itself is not in it.
    std::string shortcut;
};

// The shortcut of action in one set (base "/xfwm4/custom").
Found findIn(XfconfChannel* channel, const std::string& base, const char* action) {
    Found result;
    // The caller owns the returned table and destroys it below; when there is nothing under base
    // the call gives null and the empty result stands.
    GHashTable* properties = xfconf_channel_get_properties(channel, base.c_str());
    if (properties == nullptr) {
        return result;
    }
    const std::string prefix = base + "/";
    GHashTableIter iter;
    gpointer key = nullptr;
    gpointer value = nullptr;
    g_hash_table_iter_init(&iter, properties);
    while (g_hash_table_iter_next(&iter, &key, &value)) {
        const auto* entry = static_cast<const GValue*>(value);
        const std::string name = static_cast<const char*>(key);
        // Only shortcuts: a string entry right under the set ("override" is a flag).
        if (entry == nullptr || !G_VALUE_HOLDS_STRING(entry) || name.size() <= prefix.size() ||
            name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        result.anyShortcut = true;
        const char* text = g_value_get_string(entry);
        // Only the first matching entry is kept; since GHashTable's iteration order is
        // unspecified, which of two shortcuts for the same action wins is arbitrary.
        if (!result.found && text != nullptr && std::string(text) == action) {
            result.found = true;
            // The key past the prefix is the shortcut: "/xfwm4/custom/<Alt>F9" under base
            // "/xfwm4/custom" gives "<Alt>F9".
            result.shortcut = name.substr(prefix.size());
        }
    }
    g_hash_table_destroy(properties);
    return result;
}

} // namespace

XfconfBindingSource::XfconfBindingSource() = default;

// The channel is released before xfconf_shutdown, while the library is still initialised.
XfconfBindingSource::~XfconfBindingSource() {
    if (fChannel != nullptr) {
        g_object_unref(fChannel);
    }
    if (fInitialised) {
        xfconf_shutdown();
    }
}

// Only the first call tries to connect, so a failed xfconf_init is not retried on every lookup;
// its error is dropped, and a missing channel means every lookUp returns Absent.
bool XfconfBindingSource::open() {
    if (!fTried) {
        fTried = true;
        GError* error = nullptr;
        fInitialised = xfconf_init(&error) != FALSE;
        g_clear_error(&error);
        if (fInitialised) {
            fChannel = xfconf_channel_new(kChannel);
        }
    }
    return fChannel != nullptr;
}

// The custom set is read before the default one, and the first set with any shortcut decides. An
// action missing from a non-empty custom set is Unbound and does not fall back to the default set.
// With neither set present, a null action or no channel, the binding stays Absent.
CommandBindingSource::Binding XfconfBindingSource::lookUp(const DesktopCommand& command) {
    Binding binding;
    if (command.xfceAction == nullptr || !open()) {
        return binding;
    }
    const std::string section = command.xfceIsCommand ? "/commands" : "/xfwm4";
    for (const char* set : {"/custom", "/default"}) {
        const Found found = findIn(fChannel, section + set, command.xfceAction);
        if (!found.anyShortcut) {
            continue; // no such set: the next one
        }
        binding.where = std::string("xfconf ") + kChannel + " " + section + set + " \"" +
                        command.xfceAction + "\"";
        // A shortcut that Accelerator::isUnbound rejects counts as unbound too.
        if (!found.found || Accelerator::isUnbound(found.shortcut)) {
            binding.kind = Binding::Kind::Unbound;
        } else {
            binding.kind = Binding::Kind::Bound;
            binding.shortcut = found.shortcut;
            binding.syntax = Accelerator::Syntax::Gtk;
        }
        return binding;
    }
    return binding;
}

std::string XfconfBindingSource::name() const {
    return std::string("Xfce's shortcuts (xfconf channel ") + kChannel + ")";
}
