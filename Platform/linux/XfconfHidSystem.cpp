// SPDX-License-Identifier: MIT
// XfconfHidSystem: HID system parameters on Xfce's xfconf channels.
#include "Platform/linux/XfconfHidSystem.h"

#include "Platform/linux/GSettingsHidSystem.h"
#include "Platform/linux/PointerParameters.h"
#include "Platform/linux/UhidDeviceNames.h"

#include <xfconf/xfconf.h>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 2> sDevices = {kUhidNameFirstGeneration,
                                                 kUhidNameSecondGeneration};
// libinput's profiles as the pointers channel lists them: adaptive, flat, custom.
constexpr int sProfileCount = 3;
constexpr guint sFlatIndex = 1;

bool setProfile(XfconfChannel* channel, const std::string& property, bool flat) {
    const std::array<int, sProfileCount> enabled = {flat ? 0 : 1, flat ? 1 : 0, 0};
    GPtrArray* values = g_ptr_array_new_full(sProfileCount, nullptr);
    for (const int on : enabled) {
        GValue* value = g_new0(GValue, 1);
        g_value_init(value, G_TYPE_INT);
        g_value_set_int(value, on);
        g_ptr_array_add(values, value);
    }
    const bool written = xfconf_channel_set_arrayv(channel, property.c_str(), values) != FALSE;
    xfconf_array_free(values);
    return written;
}

bool profileIsFlat(XfconfChannel* channel, const std::string& property) {
    GPtrArray* values = xfconf_channel_get_arrayv(channel, property.c_str());
    if (values == nullptr) {
        return false;
    }
    bool flat = false;
    if (values->len > sFlatIndex) {
        auto* value = static_cast<GValue*>(g_ptr_array_index(values, sFlatIndex));
        flat = G_VALUE_HOLDS_INT(value) && g_value_get_int(value) != 0;
        auto* adaptive = static_cast<GValue*>(g_ptr_array_index(values, 0));
        flat = flat && !(G_VALUE_HOLDS_INT(adaptive) && g_value_get_int(adaptive) != 0);
    }
    xfconf_array_free(values);
    return flat;
}

} // namespace

XfconfHidSystem::XfconfHidSystem() = default;

XfconfHidSystem::~XfconfHidSystem() {
    // A channel dropped with writes unanswered cancels them: the daemon may
    // still apply them, but nothing would know, and libxfconf leaks them.
    if (fInitialised) {
        finishWrites();
    }
    if (fPointers != nullptr) {
        g_object_unref(fPointers);
    }
    if (fXsettings != nullptr) {
        g_object_unref(fXsettings);
    }
    if (fInitialised) {
        xfconf_shutdown();
    }
    if (fWriteContext != nullptr) {
        g_main_context_unref(fWriteContext);
    }
}

void XfconfHidSystem::finishWrites() {
    // The daemon answers a connection's calls in order: once a call of our
    // own is answered, every earlier write's answer has arrived and waits as
    // a source of the write context.
    gchar** channels = xfconf_list_channels();
    g_strfreev(channels);
    while (g_main_context_iteration(fWriteContext, FALSE) != FALSE) {
    }
}

bool XfconfHidSystem::open() {
    if (fTried) {
        return fInitialised;
    }
    fTried = true;
    GError* error = nullptr;
    if (xfconf_init(&error) == FALSE) {
        fError = std::string("Xfce's settings (xfconf) cannot be reached: ") +
                 (error != nullptr ? error->message : "no session bus");
        g_clear_error(&error);
        return false;
    }
    fInitialised = true;
    fWriteContext = g_main_context_new();
    fPointers = xfconf_channel_new(kPointersChannel);
    fXsettings = xfconf_channel_new(kXsettingsChannel);
    return true;
}

bool XfconfHidSystem::isAvailable() {
    return open();
}

sc::Result<PlistValue> XfconfHidSystem::copyParameters() {
    if (!open()) {
        return sc::Result<PlistValue>::fail(fError);
    }
    const int clickMs =
        xfconf_channel_get_int(fXsettings, kDoubleClickProperty, kDefaultDoubleClickMs);
    // The second generation's entries first; both are written alike.
    const std::string device = devicePath(sDevices[1]);
    const bool rightHanded =
        xfconf_channel_get_bool(fPointers, (device + kRightHanded).c_str(), TRUE) != FALSE;
    const double acceleration =
        profileIsFlat(fPointers, device + kAccelProfile)
            ? 0.0
            : GSettingsHidSystem::accelerationForSpeed(
                  xfconf_channel_get_double(fPointers, (device + kAccelSpeed).c_str(), 0.0));
    return PointerParameters::dictionary(std::max(clickMs, 0), !rightHanded, acceleration);
}

IoStatus XfconfHidSystem::setParameters(const PlistValue& parameters) {
    if (!open()) {
        return kIoNoDevice;
    }
    PointerParameters changes;
    if (const IoStatus checked = PointerParameters::parse(parameters, changes);
        checked != kIoSuccess) {
        return checked;
    }
    bool written = true;
    g_main_context_push_thread_default(fWriteContext);
    if (changes.doubleClickMs) {
        written =
            xfconf_channel_set_int(fXsettings, kDoubleClickProperty, *changes.doubleClickMs) &&
            written;
    }
    for (const char* name : sDevices) {
        const std::string device = devicePath(name);
        if (changes.leftHanded) {
            written = xfconf_channel_set_bool(fPointers, (device + kRightHanded).c_str(),
                                              *changes.leftHanded ? FALSE : TRUE) &&
                      written;
        }
        if (changes.acceleration) {
            // As on GNOME: none is the flat profile, and the speed stays.
            const bool flat = *changes.acceleration <= 0.0;
            written = setProfile(fPointers, device + kAccelProfile, flat) && written;
            if (!flat) {
                written = xfconf_channel_set_double(
                              fPointers, (device + kAccelSpeed).c_str(),
                              GSettingsHidSystem::speedForAcceleration(*changes.acceleration)) &&
                          written;
            }
        }
    }
    g_main_context_pop_thread_default(fWriteContext);
    // Applied when this returns, as GSettings' writes are: a restore at the
    // session's end is not cut off by the agent's exit.
    finishWrites();
    return written ? kIoSuccess : kIoError;
}

std::string XfconfHidSystem::backendName() const {
    return std::string("Xfce (xfconf channels ") + kPointersChannel + " and " + kXsettingsChannel +
           ")";
}

std::string XfconfHidSystem::devicePath(std::string_view deviceName) {
    std::string path = "/";
    for (const char c : deviceName) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_') {
            path += c;
        } else if (c == ' ') {
            path += '_';
        }
    }
    return path;
}
