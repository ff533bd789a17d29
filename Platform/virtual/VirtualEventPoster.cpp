// SPDX-License-Identifier: MIT
// VirtualEventPoster: synthetic input events as calls to the simulator.
#include "Platform/virtual/VirtualEventPoster.h"

#include "Platform/virtual/SimulatorBus.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingReply>
#include <QDBusReply>

namespace {

// The simulator's status, or what the failed call means.
IoStatus statusOf(QDBusPendingReply<int> reply) {
    // The reply is waited on here, so every post blocks for at most kCallTimeoutMs.
    reply.waitForFinished();
    if (!reply.isError()) {
        // The simulator's int reply is used directly as the IoStatus.
        return static_cast<IoStatus>(reply.value());
    }
    // Errors are told apart by their D-Bus name: no simulator, bad arguments and a wrong reply
    // signature each get their own status. Anything else, such as a timeout or one of the
    // simulator's own errors, counts as not responding.
    const QString error = reply.error().name();
    if (SimulatorBus::isNoSimulator(error)) {
        return kIoNotOpen; // the simulator is gone: the next open() tells when it is back
    }
    if (error == QLatin1String(SimulatorBus::kErrorInvalidArgs)) {
        return kIoBadArgument;
    }
    if (error == QLatin1String("org.freedesktop.DBus.Error.InvalidSignature")) {
        return kIoError; // not the simulator's answer
    }
    return kIoNotResponding;
}

} // namespace

VirtualEventPoster::VirtualEventPoster() : VirtualEventPoster(QDBusConnection::sessionBus()) {}

VirtualEventPoster::VirtualEventPoster(const QDBusConnection& connection)
    : fConnection(connection), fSimulator(SimulatorBus::proxy(connection)) {
    // Bounds every post, so a simulator that hangs costs at most 5 s per event.
    fSimulator->setTimeout(kCallTimeoutMs);
}

VirtualEventPoster::~VirtualEventPoster() = default;

IoStatus VirtualEventPoster::open() {
    // interface() is null when the connection has no bus daemon to ask.
    QDBusConnectionInterface* bus = fConnection.interface();
    if (bus == nullptr) {
        return kIoNotOpen;
    }
    const QDBusReply<bool> registered =
        bus->isServiceRegistered(QString::fromLatin1(SimulatorBus::kService));
    // A failed isServiceRegistered call counts as not open, the same as a missing service.
    return registered.isValid() && registered.value() ? kIoSuccess : kIoNotOpen;
}

IoStatus VirtualEventPoster::postKey(std::uint8_t keyCode, bool down, bool repeat) {
    return statusOf(fSimulator->PostKey(keyCode, down, repeat));
}

IoStatus VirtualEventPoster::postFlagsChanged(std::uint32_t flags) {
    return statusOf(fSimulator->PostFlags(flags));
}

IoStatus VirtualEventPoster::postKeyboardEvent(std::uint8_t keyCode, bool down) {
    return statusOf(fSimulator->PostKeyboard(keyCode, down));
}

IoStatus VirtualEventPoster::postAuxKey(std::uint8_t auxKeyCode) {
    return statusOf(fSimulator->PostAux(auxKeyCode));
}

IoStatus VirtualEventPoster::postSystemDefined(std::uint8_t subtype) {
    return statusOf(fSimulator->PostSystemDefined(subtype));
}
