// SPDX-License-Identifier: MIT
// GSettingsHidSystem: the HID system parameters on a desktop's pointer
// settings in GSettings, one key table per desktop (GNOME and Budgie:
// org.gnome.desktop.peripherals.mouse; Cinnamon: its copy of that schema;
// MATE: org.mate.peripherals-mouse):
//   "HIDClickTime" (int64 ns)        <-> double-click (int ms, rounded to the nearest ms)
//   "HIDPointerButtonMode" (1 or 2)  <-> left-handed (1 = true, 2 = false)
//   "HIDMouseAcceleration" (real)    <-> speed (-1..1, or MATE's motion-acceleration
//                                        1..10) and accel-profile
// The acceleration mapping is in docs/decisions.md ("Desktop pointer settings").
#pragma once

#include "Platform/services/HidSystem.h"

#include <string>

typedef struct _GSettings GSettings;

class GSettingsHidSystem : public HidSystem {
public:
    static constexpr const char* kMouseSchema = "org.gnome.desktop.peripherals.mouse";
    static constexpr const char* kCinnamonMouseSchema = "org.cinnamon.desktop.peripherals.mouse";
    static constexpr const char* kMateMouseSchema = "org.mate.peripherals-mouse";

    // How a schema's speed key counts.
    enum class SpeedScale {
        Libinput, // -1..1, 0 the desktop's default (GNOME, Cinnamon)
        Motion,   // MATE's multiplier 1..10, -1 (any value below 1) the default
    };

    // Where a desktop keeps each parameter: a double-click time in ms ("i"),
    // a left-handed flag ("b"), a speed ("d") and an acceleration profile
    // (an enum with the nicks 'default' and 'flat').
    struct Keys {
        const char* schemaId;
        const char* name; // the desktop, as the agent's log names the backend
        const char* doubleClick;
        const char* leftHanded;
        const char* speed;
        SpeedScale speedScale;
        const char* accelProfile;
    };
    static const Keys kGnomeKeys;
    static const Keys kCinnamonKeys;
    static const Keys kMateKeys;

    // The acceleration range the suite uses; larger values are taken as the maximum.
    static constexpr double kMaxAcceleration = 3.0;

    GSettingsHidSystem();
    // Another schema with GNOME's keys (tests use this to name a missing one).
    explicit GSettingsHidSystem(std::string schemaId);
    // A desktop's own schema and keys.
    explicit GSettingsHidSystem(const Keys& keys);
    ~GSettingsHidSystem() override;
    GSettingsHidSystem(const GSettingsHidSystem&) = delete;
    GSettingsHidSystem& operator=(const GSettingsHidSystem&) = delete;

    bool isAvailable() override;
    sc::Result<PlistValue> copyParameters() override;
    IoStatus setParameters(const PlistValue& parameters) override;
    std::string backendName() const override;

    // Whether GSettings' default schema source has the schema.
    static bool schemaInstalled(const char* schemaId);

    // The acceleration mapping, both ways (acceleration 0 is the flat profile
    // and leaves speed as it is).
    static double speedForAcceleration(double acceleration);
    static double accelerationForSpeed(double speed);
    // MATE's motion-acceleration (1..10, below 1 the default) and the -1..1
    // speed of the other desktops, both ways.
    static double motionForSpeed(double speed);
    static double speedForMotion(double motion);

private:
    // Opens the settings when the schema is installed with the keys used here.
    GSettings* settings();

    double readSpeed(GSettings* s) const;

    Keys fKeys;
    std::string fSchemaId;
    GSettings* fSettings = nullptr;
    bool fLookedUp = false;
};
