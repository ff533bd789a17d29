// SPDX-License-Identifier: MIT
// DriverBusNames: the names under which the driver host serves on the system
// bus, written once for the host, the registry that talks to it, and the
// tests (docs/dbus.md describes the interface).
#pragma once

namespace DriverBus {

// The host's well-known bus name.
inline constexpr const char* kService = "com.orvix.driver.OrvixSablecoilDriver";
// The interface of each driver instance (data/dbus/com.orvix.driver.OrvixSablecoilDriver.xml).
inline constexpr const char* kInterface = "com.orvix.driver.OrvixSablecoilDriver";
// The org.freedesktop.DBus.ObjectManager that lists the instances.
inline constexpr const char* kManagerPath = "/com/orvix/driver";
// Instance N is exported at this prefix followed by N.
inline constexpr const char* kInstancePathPrefix = "/com/orvix/driver/OrvixSablecoilDriver/";

// The host's own interface, on the object manager's object: the firmware read
// (data/dbus/com.orvix.driver.OrvixSablecoilDriver.Host.xml).
inline constexpr const char* kHostInterface = "com.orvix.driver.OrvixSablecoilDriver.Host";
inline constexpr const char* kReadFirmwareVersion = "ReadFirmwareVersion";

} // namespace DriverBus
