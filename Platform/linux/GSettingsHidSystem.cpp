// SPDX-License-Identifier: MIT
// GSettingsHidSystem: HID system parameters on the desktop's GSettings.
#include "Platform/linux/GSettingsHidSystem.h"

#include "Platform/linux/PointerParameters.h"

#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The accel-profile enum's nicks. GSettings reads and writes an enum key through its nick as a
// string.
constexpr const char* sFlatProfile = "flat";
constexpr const char* sDefaultProfile = "default";

// MATE's motion-acceleration: 1..10 spans the whole speed range, and the
// values below 1 (the schema's default is -1) leave the system's default.
constexpr double sMinMotion = 1.0;
// Together with sMinMotion, the two ends that motionForSpeed and speedForMotion map onto speeds -1
// and 1.
constexpr double sMaxMotion = 10.0;

// True only when the key exists and its value type equals type, for example "i" for a 32-bit
// integer. The key is fetched only after has_key succeeds.
bool keyHasType(GSettingsSchema* schema, const char* name, const char* type) {
    if (!g_settings_schema_has_key(schema, name)) {
        return false;
    }
    GSettingsSchemaKey* key = g_settings_schema_get_key(schema, name);
    const bool matches =
        g_variant_type_equal(g_settings_schema_key_get_value_type(key), G_VARIANT_TYPE(type));
    g_settings_schema_key_unref(key);
    return matches;
}

// Checks whether an enum key takes the given nick. The caller must already know the key exists,
// because it is fetched unchecked. The floating string is sunk, so the single unref frees it.
bool keyAccepts(GSettingsSchema* schema, const char* name, const char* nick) {
    GSettingsSchemaKey* key = g_settings_schema_get_key(schema, name);
    GVariant* value = g_variant_ref_sink(g_variant_new_string(nick));
    const bool accepted = g_settings_schema_key_range_check(key, value);
    g_variant_unref(value);
    g_settings_schema_key_unref(key);
    return accepted;
}

// The keys this backend needs, with their GVariant types (an enum reads as a
// string) and the two profiles it writes.
bool schemaHasKeys(GSettingsSchema* schema, const GSettingsHidSystem::Keys& keys) {
    // && short-circuits, so keyAccepts runs only after accelProfile is known to exist as a string
    // key. The speed key must be "d" on both scales, MATE's motion-acceleration included.
    return keyHasType(schema, keys.doubleClick, "i") && keyHasType(schema, keys.leftHanded, "b") &&
           keyHasType(schema, keys.speed, "d") && keyHasType(schema, keys.accelProfile, "s") &&
           keyAccepts(schema, keys.accelProfile, sFlatProfile) &&
           keyAccepts(schema, keys.accelProfile, sDefaultProfile);
}

} // namespace

const GSettingsHidSystem::Keys GSettingsHidSystem::kGnomeKeys = {
    kMouseSchema,         "GNOME",        "double-click", "left-handed", "speed",
    SpeedScale::Libinput, "accel-profile"};
const GSettingsHidSystem::Keys GSettingsHidSystem::kCinnamonKeys = {
    kCinnamonMouseSchema, "Cinnamon",     "double-click", "left-handed", "speed",
    SpeedScale::Libinput, "accel-profile"};
const GSettingsHidSystem::Keys GSettingsHidSystem::kMateKeys = {
    kMateMouseSchema,   "MATE",         "double-click", "left-handed", "motion-acceleration",
    SpeedScale::Motion, "accel-profile"};

GSettingsHidSystem::GSettingsHidSystem() : GSettingsHidSystem(kGnomeKeys) {}

// GNOME's key names in another schema: fKeys.schemaId stays GNOME's, but fSchemaId is what
// settings() opens and backendName reports.
GSettingsHidSystem::GSettingsHidSystem(std::string schemaId)
    : fKeys(kGnomeKeys), fSchemaId(std::move(schemaId)) {}

GSettingsHidSystem::GSettingsHidSystem(const Keys& keys) : fKeys(keys), fSchemaId(keys.schemaId) {}

// Flushes pending writes before the settings object is released; nothing is done when no settings
// were ever opened.
GSettingsHidSystem::~GSettingsHidSystem() {
    if (fSettings != nullptr) {
        g_settings_sync();
        g_object_unref(fSettings);
    }
}

// The lookup runs once. fLookedUp is set before any early return, so a missing schema gives null
// on every later call without another lookup.
GSettings* GSettingsHidSystem::settings() {
    if (fLookedUp) {
        return fSettings;
    }
    fLookedUp = true;
    // g_settings_new() aborts the process on a missing schema; look it up first.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) {
        return nullptr;
    }
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, fSchemaId.c_str(), TRUE);
    if (schema == nullptr) {
        return nullptr;
    }
    // A schema that lacks a key, or has one of another type or without both nicks, leaves
    // fSettings null, the same as an uninstalled schema.
    if (schemaHasKeys(schema, fKeys)) {
        fSettings = g_settings_new_full(schema, nullptr, nullptr);
    }
    g_settings_schema_unref(schema);
    return fSettings;
}

// The same lookup as settings() without the key checks; systemProbe's hasSchema calls this.
bool GSettingsHidSystem::schemaInstalled(const char* schemaId) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) {
        return false;
    }
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
    if (schema == nullptr) {
        return false;
    }
    g_settings_schema_unref(schema);
    return true;
}

bool GSettingsHidSystem::isAvailable() {
    return settings() != nullptr;
}

sc::Result<PlistValue> GSettingsHidSystem::copyParameters() {
    GSettings* s = settings();
    if (s == nullptr) {
        return sc::Result<PlistValue>::fail("the desktop pointer settings (" + fSchemaId +
                                            ") are not installed");
    }
    const std::int32_t clickMs = g_settings_get_int(s, fKeys.doubleClick);
    const bool leftHanded = g_settings_get_boolean(s, fKeys.leftHanded);
    gchar* profile = g_settings_get_string(s, fKeys.accelProfile);
    // Only "flat" counts as no acceleration; "default" or any other profile goes through the speed
    // mapping.
    const bool flat = g_strcmp0(profile, sFlatProfile) == 0;
    g_free(profile);
    // GNOME speed 0.5 gives 1 + 0.5 × 2 = 2.0. MATE motion 5.5 first becomes speed 0 and so
    // acceleration 1.0.
    const double acceleration = flat ? 0.0 : accelerationForSpeed(readSpeed(s));
    return PointerParameters::dictionary(clickMs, leftHanded, acceleration);
}

IoStatus GSettingsHidSystem::setParameters(const PlistValue& parameters) {
    GSettings* s = settings();
    if (s == nullptr) {
        return kIoNoDevice;
    }
    // Every entry is checked first so that a bad one changes nothing. Keys
    // other than the three are merged into nothing: the desktop has no place
    // for them.
    PointerParameters changes;
    if (const IoStatus checked = PointerParameters::parse(parameters, changes);
        checked != kIoSuccess) {
        return checked;
    }

    // Each call is the left operand of &&, so every present entry is written even after an earlier
    // write failed. written reports whether all writes succeeded; successful writes are not
    // undone.
    bool written = true;
    if (changes.doubleClickMs) {
        written = g_settings_set_int(s, fKeys.doubleClick, *changes.doubleClickMs) && written;
    }
    if (changes.leftHanded) {
        written = g_settings_set_boolean(s, fKeys.leftHanded, *changes.leftHanded) && written;
    }
    if (changes.acceleration) {
        // No acceleration (0, or the negative "off" value) is the flat
        // profile; the speed the user chose on the desktop stays.
        if (*changes.acceleration <= 0.0) {
            // Only the profile changes; the speed key keeps its value.
            written = g_settings_set_string(s, fKeys.accelProfile, sFlatProfile) && written;
        } else {
            written = g_settings_set_string(s, fKeys.accelProfile, sDefaultProfile) && written;
            // Acceleration 2.0 gives speed 0.5. That 0.5 is written as is on GNOME, or as motion 1
            // + 1.5 × 9 / 2 = 7.75 on MATE.
            const double speed = speedForAcceleration(*changes.acceleration);
            written = g_settings_set_double(
                          s, fKeys.speed,
                          fKeys.speedScale == SpeedScale::Motion ? motionForSpeed(speed) : speed) &&
                      written;
        }
    }
    // Pushes the writes out before returning, so the desktop sees them without waiting for this
    // object's destructor.
    g_settings_sync();
    return written ? kIoSuccess : kIoError;
}

// For example, "MATE (GSettings org.mate.peripherals-mouse)".
std::string GSettingsHidSystem::backendName() const {
    return std::string(fKeys.name) + " (GSettings " + fSchemaId + ")";
}

double GSettingsHidSystem::readSpeed(GSettings* s) const {
    const double value = g_settings_get_double(s, fKeys.speed);
    return fKeys.speedScale == SpeedScale::Motion ? speedForMotion(value) : value;
}

double GSettingsHidSystem::motionForSpeed(double speed) {
    // Speed -1 gives 1 and speed 1 gives 10. A non-finite speed counts as 0 and lands at the
    // midpoint, 5.5.
    const double s = std::isfinite(speed) ? std::clamp(speed, -1.0, 1.0) : 0.0;
    return sMinMotion + (s + 1.0) * (sMaxMotion - sMinMotion) / 2.0;
}

double GSettingsHidSystem::speedForMotion(double motion) {
    // Every motion below 1, including the schema's -1, and every non-finite value reads as speed
    // 0. Values above 10 clamp to speed 1; motion 3.25 gives 2.25 × 2 / 9 − 1 = −0.5.
    if (!std::isfinite(motion) || motion < sMinMotion) {
        return 0.0; // the system's default
    }
    const double m = std::min(motion, sMaxMotion);
    return (m - sMinMotion) * 2.0 / (sMaxMotion - sMinMotion) - 1.0;
}

double GSettingsHidSystem::speedForAcceleration(double acceleration) {
    // Two straight pieces meeting at the desktop's default: 0..1 onto -1..0
    // and 1..3 onto 0..1, so 1.0 (the suite's fallback) is speed 0.
    const double a = std::clamp(acceleration, 0.0, kMaxAcceleration);
    // Acceleration 0.5 gives −0.5, and 0 gives −1.
    if (a <= 1.0) {
        return a - 1.0;
    }
    // Acceleration 2.0 gives 1 / 2 = 0.5; 3.0 and above give 1.
    return (a - 1.0) / (kMaxAcceleration - 1.0);
}

double GSettingsHidSystem::accelerationForSpeed(double speed) {
    const double s = std::isfinite(speed) ? std::clamp(speed, -1.0, 1.0) : 0.0;
    // The inverse of speedForAcceleration: −0.5 gives 0.5, 0.5 gives 2.0, and a non-finite speed
    // counts as 0, giving 1.0.
    if (s <= 0.0) {
        return s + 1.0;
    }
    return 1.0 + s * (kMaxAcceleration - 1.0);
}
