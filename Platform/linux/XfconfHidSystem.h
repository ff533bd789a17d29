// SPDX-License-Identifier: MIT
// XfconfHidSystem: the HID system parameters on Xfce's settings daemon
// (xfconf, through libxfconf):
//   "HIDClickTime"          <-> xsettings /Net/DoubleClickTime (int ms)
//   "HIDPointerButtonMode"  <-> pointers /<device>/RightHanded (bool; 1 = false)
//   "HIDMouseAcceleration"  <-> pointers /<device>/Properties/libinput_Accel_Speed
//                               (-1..1, the mapping of GSettingsHidSystem) and
//                               /<device>/Properties/libinput_Accel_Profile_Enabled
//                               ([adaptive, flat, custom]: none is the flat profile)
// The pointer properties are written for our own input devices only (both
// generations' names, UhidDeviceNames.h): Xfce keeps them per device name.
#pragma once

#include "Platform/services/HidSystem.h"

#include <string>
#include <string_view>

typedef struct _XfconfChannel XfconfChannel;
typedef struct _GMainContext GMainContext;

class XfconfHidSystem : public HidSystem {
public:
    static constexpr const char* kBusName = "org.xfce.Xfconf";
    static constexpr const char* kPointersChannel = "pointers";
    static constexpr const char* kXsettingsChannel = "xsettings";
    static constexpr const char* kDoubleClickProperty = "/Net/DoubleClickTime";
    static constexpr const char* kRightHanded = "/RightHanded";
    static constexpr const char* kAccelSpeed = "/Properties/libinput_Accel_Speed";
    static constexpr const char* kAccelProfile = "/Properties/libinput_Accel_Profile_Enabled";
    // Xfce's own double-click default, for a session that never set it.
    static constexpr int kDefaultDoubleClickMs = 400;

    XfconfHidSystem();
    ~XfconfHidSystem() override;
    XfconfHidSystem(const XfconfHidSystem&) = delete;
    XfconfHidSystem& operator=(const XfconfHidSystem&) = delete;

    bool isAvailable() override;
    sc::Result<PlistValue> copyParameters() override;
    IoStatus setParameters(const PlistValue& parameters) override;
    std::string backendName() const override;

    // The property path of a device in the pointers channel: ASCII letters,
    // digits, '-' and '_' kept, spaces made underscores, anything else
    // dropped ("Orvix Sablecoil (second generation)" ->
    // "/Orvix_Sablecoil_second_generation").
    static std::string devicePath(std::string_view deviceName);

private:
    bool open();
    // Waits until the daemon has answered every write sent so far, and runs
    // libxfconf's handlers of those answers (which warn of a refused write).
    void finishWrites();

    // The writes' answers come to this context of our own, so that waiting
    // for them runs nothing of the program's event loop.
    GMainContext* fWriteContext = nullptr;

    XfconfChannel* fPointers = nullptr;
    XfconfChannel* fXsettings = nullptr;
    bool fTried = false;
    bool fInitialised = false;
    std::string fError;
};
