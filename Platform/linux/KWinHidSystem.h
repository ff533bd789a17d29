// SPDX-License-Identifier: MIT
// KWinHidSystem: the HID system parameters on KDE Plasma (Wayland):
//   "HIDMouseAcceleration", "HIDPointerButtonMode" <-> KWin's input devices on
//       D-Bus (org.kde.KWin, /org/kde/KWin/InputDevice/<sysName>, interface
//       org.kde.KWin.InputDevice: pointerAcceleration -1..1,
//       pointerAccelerationProfileFlat/Adaptive, leftHanded), for our own
//       devices only (found by their vendor and product ids), and kept in
//       kcminputrc [Libinput][<vendor>][<product>][<name>] (PointerAcceleration,
//       PointerAccelerationProfile 1 flat / 2 adaptive, LeftHanded), where KWin
//       reads them when the device comes;
//   "HIDClickTime" <-> kdeglobals [KDE] DoubleClickInterval (ms), with
//       KConfig's change notification.
// The files are written with KDE's own tools (KConfigTool).
#pragma once

#include "Platform/linux/KConfigTool.h"
#include "Platform/services/HidSystem.h"

#include <QDBusConnection>

#include <cstdint>

class KWinHidSystem : public HidSystem {
public:
    static constexpr const char* kService = "org.kde.KWin";
    static constexpr const char* kManagerPath = "/org/kde/KWin/InputDevice";
    static constexpr const char* kManagerInterface = "org.kde.KWin.InputDeviceManager";
    static constexpr const char* kDeviceInterface = "org.kde.KWin.InputDevice";
    // KDE's own double-click default, for a session that never set it.
    static constexpr int kDefaultDoubleClickMs = 400;

    // bus: the session bus KWin serves on (tests give a private one).
    explicit KWinHidSystem(QDBusConnection bus);

    bool isAvailable() override;
    sc::Result<PlistValue> copyParameters() override;
    IoStatus setParameters(const PlistValue& parameters) override;
    std::string backendName() const override;

    // The kcminputrc groups of a device.
    static QStringList deviceGroups(std::uint16_t vendor, std::uint16_t product,
                                    const QString& name);

private:
    // The object paths of KWin's devices that are ours.
    QStringList ourDevices();
    bool setDeviceProperty(const QString& path, const char* name, const QVariant& value);

    QDBusConnection fBus;
    KConfigTool fTool;
};
