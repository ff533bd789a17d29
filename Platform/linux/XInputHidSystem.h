// SPDX-License-Identifier: MIT
// XInputHidSystem: the HID system parameters of an X11 session whose desktop
// keeps no pointer settings this suite knows: the X server's input device
// properties (XInput2, libXi) of our own input devices only (the driver
// host's uhid devices, by name: UhidDeviceNames.h), as the X server's libinput
// driver offers them:
//   "HIDPointerButtonMode"  <-> "libinput Left Handed Enabled" (8 bit; 1 = on)
//   "HIDMouseAcceleration"  <-> "libinput Accel Speed" (float -1..1, the
//                               mapping of GSettingsHidSystem) and
//                               "libinput Accel Profile Enabled" ([adaptive,
//                               flat(, custom)]: none is the flat profile)
//   "HIDClickTime"          <-  the XSETTINGS manager's Net/DoubleClickTime
//                               where one runs (400 ms otherwise); read only:
//                               XSETTINGS belongs to its manager, which each
//                               desktop configures in its own way.
// What cannot be done (no device of ours, no such property, the double-click
// time) is said once on standard error and answered with a failure status.
// The properties last as long as the X server and the device; nothing
// persists them, so the agent sets them again at each start. The X server is
// connected to for each operation, not held: one that stops or restarts
// while the agent runs is answered as not reached, never a lost agent.
#pragma once

#include "Platform/services/HidSystem.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

class XInputHidSystem : public HidSystem {
public:
    static constexpr const char* kAccelSpeed = "libinput Accel Speed";
    static constexpr const char* kAccelProfile = "libinput Accel Profile Enabled";
    static constexpr const char* kLeftHanded = "libinput Left Handed Enabled";
    static constexpr int kDefaultDoubleClickMs = 400;

    // displayName empty: DISPLAY.
    explicit XInputHidSystem(std::string displayName = {});
    ~XInputHidSystem() override;
    XInputHidSystem(const XInputHidSystem&) = delete;
    XInputHidSystem& operator=(const XInputHidSystem&) = delete;

    // The X server answers and has XInput 2.
    bool isAvailable() override;
    sc::Result<PlistValue> copyParameters() override;
    IoStatus setParameters(const PlistValue& parameters) override;
    std::string backendName() const override;

    // What was said so far, once each.
    const std::vector<std::string>& notices() const { return fNotices; }

    // Net/DoubleClickTime in an XSETTINGS property's bytes (the manager's
    // _XSETTINGS_SETTINGS); nothing where it is not there or the bytes are
    // not well formed.
    static std::optional<int> doubleClickFromXsettings(const unsigned char* data, std::size_t size);

private:
    // Ends the operation's connection when the operation ends.
    struct Connection {
        explicit Connection(XInputHidSystem& owner) : fOwner(owner) {}
        ~Connection() { fOwner.disconnect(); }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        XInputHidSystem& fOwner;
    };

    // Opens the X server for one operation (checking it has XInput 2); false
    // with the reason in fError.
    bool connect();
    void disconnect();
    // Our pointer devices' XInput ids.
    std::vector<int> ourDevices();
    std::optional<int> xsettingsDoubleClick();
    void tellOnce(const std::string& text);

    std::string fDisplayName;
    Display* fDisplay = nullptr; // during an operation only
    std::string fError;
    std::vector<std::string> fNotices;
    std::set<std::string> fTold;
};
