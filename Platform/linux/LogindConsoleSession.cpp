// SPDX-License-Identifier: MIT
// LogindConsoleSession: the console session from systemd-logind.
#include "Platform/linux/LogindConsoleSession.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>

#include "Platform/bus/DBusTypeSignatures.h"
#include <unistd.h>

namespace {

constexpr const char* sManagerPath = "/org/freedesktop/login1";
constexpr const char* sManagerInterface = "org.freedesktop.login1.Manager";
constexpr const char* sSessionInterface = "org.freedesktop.login1.Session";
constexpr const char* sProperties = "org.freedesktop.DBus.Properties";
constexpr int sCallTimeoutMs = 5000;

// "online" is a logged-in session that is not in the foreground; it counts, while "closing" and
// any other state do not.
bool isLoggedInState(const QString& state) {
    // "closing" is a session on its way out; it no longer counts as a login.
    return state == QLatin1String("active") || state == QLatin1String("online");
}

} // namespace

// The system bus and the process's real user id.
LogindConsoleSession::LogindConsoleSession()
    : LogindConsoleSession(QDBusConnection::systemBus(), getuid()) {}

LogindConsoleSession::LogindConsoleSession(const QDBusConnection& connection, uid_t userId)
    : fConnection(connection), fUserId(userId) {
    DBusTypeSignatures::settle();
}

// Disconnected only when connect succeeded, with the same match arguments it was made with.
LogindConsoleSession::~LogindConsoleSession() {
    if (fSubscribed) {
        fConnection.disconnect(kService, QString(), sProperties, "PropertiesChanged", this,
                               SLOT(onPropertiesChanged(QDBusMessage)));
    }
}

// The reply must be exactly one a(susso) argument; anything else gives nullopt, so callers tell an
// unreachable logind from an empty list. The fields are read in the order id, user id, user name,
// seat, object path.
std::optional<std::vector<LogindConsoleSession::SessionEntry>>
LogindConsoleSession::listSessions() {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, sManagerPath, sManagerInterface, "ListSessions");
    const QDBusMessage reply = fConnection.call(call, QDBus::Block, sCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage ||
        reply.signature() != QLatin1String("a(susso)") || reply.arguments().size() != 1) {
        return std::nullopt;
    }
    std::vector<SessionEntry> sessions;
    const QDBusArgument argument = reply.arguments().at(0).value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        SessionEntry entry;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> entry.id >> entry.userId >> entry.userName >> entry.seat >> path;
        argument.endStructure();
        entry.path = path.path();
        sessions.push_back(std::move(entry));
    }
    argument.endArray();
    return sessions;
}

// Each of the user's seat0 sessions is read with GetAll; a logged-in one is taken first and is
// replaced only by an active one. Sessions A "online" and B "active" and Active give B. No
// logged-in session gives a default SessionInfo; nullopt only when the list fails.
std::optional<SessionInfo> LogindConsoleSession::copySessionInfo() {
    const auto sessions = listSessions();
    if (!sessions) {
        return std::nullopt;
    }
    // The user's sessions on seat0; the active one wins when there are several.
    std::optional<SessionInfo> chosen;
    for (const SessionEntry& entry : *sessions) {
        if (entry.userId != fUserId || entry.seat != QLatin1String(kSeat)) {
            continue;
        }
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, entry.path, sProperties, "GetAll");
        call << QString::fromLatin1(sSessionInterface);
        const QDBusMessage reply = fConnection.call(call, QDBus::Block, sCallTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage ||
            reply.signature() != QLatin1String("a{sv}")) {
            continue; // gone between the list and now
        }
        QVariantMap properties;
        reply.arguments().at(0).value<QDBusArgument>() >> properties;

        SessionInfo info;
        info.loginDone = isLoggedInState(properties.value(QStringLiteral("State")).toString());
        // A session counts as on the console only when it is both logged in and Active.
        info.onConsole = info.loginDone && properties.value(QStringLiteral("Active")).toBool();
        const QString name = properties.value(QStringLiteral("Name")).toString();
        info.userName = (name.isEmpty() ? entry.userName : name).toStdString();
        info.userId = entry.userId;
        // Recorded for every matching session, logged in or not, so a later signal can tell a
        // change from a repeat.
        fActive[entry.path] = info.onConsole;

        if (!info.loginDone) {
            continue;
        }
        if (!chosen || (info.onConsole && !chosen->onConsole)) {
            chosen = std::move(info);
        }
    }
    return chosen.value_or(SessionInfo{});
}

// Subscribes at most once; if connect fails, fSubscribed stays false and a later call tries again.
// An empty handler leaves an existing subscription in place.
void LogindConsoleSession::setBecameActiveHandler(std::function<void()> handler) {
    fBecameActive = std::move(handler);
    if (!fSubscribed && fBecameActive) {
        // Every session object's property changes; the slot keeps the user's own.
        fSubscribed = fConnection.connect(kService, QString(), sProperties, "PropertiesChanged",
                                          this, SLOT(onPropertiesChanged(QDBusMessage)));
    }
}

QVariant LogindConsoleSession::sessionProperty(const QString& path, const char* name) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, sProperties, "Get");
    call << QString::fromLatin1(sSessionInterface) << QString::fromLatin1(name);
    const QDBusMessage reply = fConnection.call(call, QDBus::Block, sCallTimeoutMs);
    // Anything but a single variant, including a timeout, gives an invalid QVariant.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("v")) {
        return {};
    }
    return reply.arguments().at(0).value<QDBusVariant>().variant();
}

// Lists the sessions again each time, so the answer is current; false when the list fails or the
// path is not there.
bool LogindConsoleSession::isOwnSeatSession(const QString& path) {
    const auto sessions = listSessions();
    if (!sessions) {
        return false;
    }
    for (const SessionEntry& entry : *sessions) {
        if (entry.path == path) {
            return entry.userId == fUserId && entry.seat == QLatin1String(kSeat);
        }
    }
    return false;
}

// Only the session interface's changes are handled; Active comes from the changed map or, when
// only invalidated, from a fresh Get. fActive is updated for every session path, other users' too.
void LogindConsoleSession::onPropertiesChanged(const QDBusMessage& message) {
    if (message.signature() != QLatin1String("sa{sv}as") || message.arguments().size() != 3 ||
        message.arguments().at(0).toString() != QLatin1String(sSessionInterface)) {
        return;
    }
    const QString path = message.path();
    QVariantMap changed;
    message.arguments().at(1).value<QDBusArgument>() >> changed;

    QVariant active = changed.value(QStringLiteral("Active"));
    if (!active.isValid()) {
        // A property that is only invalidated has to be read.
        if (!message.arguments().at(2).toStringList().contains(QStringLiteral("Active"))) {
            return;
        }
        active = sessionProperty(path, "Active");
        if (!active.isValid()) {
            return;
        }
    }
    const bool isActive = active.toBool();
    const auto previous = fActive.find(path);
    // A path never seen before counts as inactive before, so its first signal reporting Active
    // true is a change.
    const bool wasActive = previous != fActive.end() && previous->second;
    fActive[path] = isActive;

    // Only a change from inactive to active calls the handler; the ownership check comes last, so
    // the ListSessions call is made only on such a change.
    if (isActive && !wasActive && fBecameActive && isOwnSeatSession(path)) {
        fBecameActive();
    }
}
