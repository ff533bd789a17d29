// SPDX-License-Identifier: MIT
// SimulatorBus: where sablecoil-sim serves on the session bus, the error
// names of its methods, and the client proxy of its interface (generated from
// data/dbus/com.orvix.SablecoilSim.xml, which also gives the interface name).
// Shared by the simulator and by the virtual backends that talk to it
// (docs/simulator.md describes the interface).
#pragma once

#include "simulatorproxy.h"

#include <QByteArrayList>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QList>
#include <QString>

#include "Platform/bus/DBusTypeSignatures.h"
#include <memory>

namespace SimulatorBus {

inline constexpr const char* kService = "com.orvix.SablecoilSim";
inline constexpr const char* kPath = "/com/orvix/SablecoilSim";

// Errors of the simulator's methods.
inline constexpr const char* kErrorUnknownMouse = "com.orvix.SablecoilSim.Error.UnknownMouse";
inline constexpr const char* kErrorInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";
inline constexpr const char* kErrorTimeout = "com.orvix.SablecoilSim.Error.Timeout";
inline constexpr const char* kErrorHostGone = "com.orvix.SablecoilSim.Error.HostGone";
inline constexpr const char* kErrorUnknownParameter =
    "com.orvix.SablecoilSim.Error.UnknownParameter";
inline constexpr const char* kErrorNotLoggedIn = "com.orvix.SablecoilSim.Error.NotLoggedIn";

// Names QtDBus gives a call that reached no simulator.
inline bool isNoSimulator(const QString& errorName) {
    return errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.Disconnected");
}

// The simulator's methods and signals on connection.
inline std::unique_ptr<SimulatorProxy> proxy(const QDBusConnection& connection,
                                             QObject* parent = nullptr) {
    // The container types of its replies.
    qDBusRegisterMetaType<QList<uint>>();
    qDBusRegisterMetaType<QList<bool>>();
    qDBusRegisterMetaType<QByteArrayList>();
    DBusTypeSignatures::settle({QMetaType::fromType<QList<uint>>(),
                                QMetaType::fromType<QList<bool>>(),
                                QMetaType::fromType<QByteArrayList>()});
    return std::make_unique<SimulatorProxy>(QString::fromLatin1(kService),
                                            QString::fromLatin1(kPath), connection, parent);
}

} // namespace SimulatorBus
