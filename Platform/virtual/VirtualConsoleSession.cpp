// SPDX-License-Identifier: MIT
// VirtualConsoleSession: the simulator's console session over D-Bus.
#include "Platform/virtual/VirtualConsoleSession.h"

#include "Platform/virtual/SimulatorBus.h"

#include <QDBusPendingReply>
#include <QMetaType>
#include <QVariantMap>

namespace {

// The entry of the session dictionary if it has the D-Bus type expected.
bool entryOf(const QVariantMap& map, const char* key, int type, QVariant& value) {
    // A missing key yields an invalid QVariant, whose type id matches none of the types passed
    // here, so absence and a wrong type both fail.
    value = map.value(QString::fromLatin1(key));
    return value.metaType().id() == type;
}

} // namespace

VirtualConsoleSession::VirtualConsoleSession()
    : VirtualConsoleSession(QDBusConnection::sessionBus()) {}

// Every call on this proxy gives up after kCallTimeoutMs (5 s) instead of waiting for the QtDBus
// default.
VirtualConsoleSession::VirtualConsoleSession(const QDBusConnection& connection)
    : fSimulator(SimulatorBus::proxy(connection)) {
    fSimulator->setTimeout(kCallTimeoutMs);
}

VirtualConsoleSession::~VirtualConsoleSession() = default;

std::optional<SessionInfo> VirtualConsoleSession::copySessionInfo() {
    QDBusPendingReply<QVariantMap> reply = fSimulator->SessionInfo();
    // Blocks the calling thread until the reply arrives or the timeout expires.
    reply.waitForFinished();
    // An answer with other than one argument is handled like an error, so value() is only read
    // from a reply shaped like the simulator's.
    if (reply.isError() || reply.reply().arguments().size() != 1) {
        return std::nullopt; // not the simulator's answer
    }
    const QVariantMap map = reply.value();

    QVariant loginDone;
    QVariant onConsole;
    QVariant userName;
    QVariant userId;
    // All four entries must be present with their exact types. For example, a UserId sent as a
    // signed int fails the UInt check, and the whole answer is dropped.
    if (!entryOf(map, "LoginDone", QMetaType::Bool, loginDone) ||
        !entryOf(map, "OnConsole", QMetaType::Bool, onConsole) ||
        !entryOf(map, "UserName", QMetaType::QString, userName) ||
        !entryOf(map, "UserId", QMetaType::UInt, userId)) {
        return std::nullopt;
    }
    SessionInfo info;
    info.loginDone = loginDone.toBool();
    info.onConsole = onConsole.toBool();
    info.userName = userName.toString().toStdString();
    info.userId = userId.toUInt();
    return info;
}

void VirtualConsoleSession::setBecameActiveHandler(std::function<void()> handler) {
    fBecameActive = std::move(handler);
    // The signal is connected at most once, on the first non-empty handler. Later calls only
    // replace fBecameActive; clearing it leaves the connection in place, and onSessionBecameActive
    // then does nothing.
    if (!fSubscribed && fBecameActive) {
        connect(fSimulator.get(), &SimulatorProxy::SessionBecameActive, this,
                &VirtualConsoleSession::onSessionBecameActive);
        fSubscribed = true;
    }
}

void VirtualConsoleSession::onSessionBecameActive() {
    if (fBecameActive) {
        fBecameActive();
    }
}
