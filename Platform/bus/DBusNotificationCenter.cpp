// SPDX-License-Identifier: MIT
// DBusNotificationCenter: broadcast notifications as a session-bus signal.
#include "Platform/bus/DBusNotificationCenter.h"

#include "Platform/bus/DBusPlist.h"
#include "Platform/bus/PlistToDBus.h"

#include <QDBusArgument>
#include <QDBusMessage>

#include <vector>

namespace {

constexpr const char* sSignature = "ssa{sv}";

} // namespace

DBusNotificationCenter::DBusNotificationCenter()
    : DBusNotificationCenter(QDBusConnection::sessionBus()) {}

DBusNotificationCenter::DBusNotificationCenter(const QDBusConnection& connection)
    : fConnection(connection) {}

// The destructor drops the bus subscription so that the connection stops delivering signals to
// this object; unsubscribe does nothing when no subscription was ever made.
DBusNotificationCenter::~DBusNotificationCenter() {
    unsubscribe();
}

sc::Status DBusNotificationCenter::post(const std::string& name, const std::string& object,
                                        const PlistValue& userInfo) {
    if (!fConnection.isConnected()) {
        return sc::Status::fail("cannot post notification " + name + "/" + object +
                                ": not connected to the session bus");
    }
    // An empty value is accepted as well as a dictionary. Any other kind, such as an array or a
    // string, is refused before a message is built, so the signal's third argument is always sent
    // as a{sv}.
    if (!userInfo.isNone() && !userInfo.isDictionary()) {
        return sc::Status::fail("cannot post notification " + name + "/" + object +
                                ": the user information is not a dictionary");
    }
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, kSignal);
    signal << QString::fromStdString(name) << QString::fromStdString(object)
           << PlistToDBus::toVariantMap(userInfo);
    // A failed send reports the connection's last error. A successful one only means the signal
    // was queued; no reply is ever expected.
    if (!fConnection.send(signal)) {
        return sc::Status::fail("cannot post notification " + name + "/" + object + ": " +
                                fConnection.lastError().message().toStdString());
    }
    return sc::Status::success();
}

int DBusNotificationCenter::addObserver(const std::string& name, const std::string& object,
                                        Handler handler) {
    // The subscription is made lazily, on the first observer. If connect fails, fSubscribed stays
    // false and the next addObserver tries again, but this observer is stored and gets its token
    // either way.
    if (!fSubscribed) {
        fSubscribed = subscribe();
    }
    // Tokens start at 1 and only increase, so a removed token is never handed out again.
    const int token = fNextToken++;
    fObservers.emplace(token, Observer{name, object, std::move(handler)});
    return token;
}

void DBusNotificationCenter::removeObserver(int token) {
    fObservers.erase(token);
    // Erasing an unknown token is harmless. If the map is empty afterwards, the bus subscription
    // is still dropped.
    if (fObservers.empty()) {
        unsubscribe();
    }
}

bool DBusNotificationCenter::subscribe() {
    // Any sender, any signature: the slot checks the signature itself so that
    // a malformed signal is dropped instead of half-decoded.
    return fConnection.connect(QString(), kPath, kInterface, kSignal, this,
                               SLOT(onNotification(QDBusMessage)));
}

void DBusNotificationCenter::unsubscribe() {
    if (fSubscribed) {
        fConnection.disconnect(QString(), kPath, kInterface, kSignal, this,
                               SLOT(onNotification(QDBusMessage)));
        fSubscribed = false;
    }
}

void DBusNotificationCenter::onNotification(const QDBusMessage& message) {
    // The signature is checked before any argument is read, so a signal that merely shares the
    // path, interface and member but carries other types is ignored.
    if (message.signature() != QLatin1String(sSignature) || message.arguments().size() != 3) {
        return;
    }
    const QList<QVariant> arguments = message.arguments();
    const std::string name = arguments.at(0).toString().toStdString();
    const std::string object = arguments.at(1).toString().toStdString();

    // The a{sv} arrives as a QDBusArgument; read it as a map of variants.
    QVariantMap map;
    // Depending on how Qt delivered it, the dictionary is either a still-encoded QDBusArgument
    // that must be streamed out, or an already decoded map.
    if (arguments.at(2).metaType() == QMetaType::fromType<QDBusArgument>()) {
        arguments.at(2).value<QDBusArgument>() >> map;
    } else {
        map = arguments.at(2).toMap();
    }
    const PlistValue userInfo = DBusPlist::fromVariantMap(map);

    // A handler may add or remove observers; walk a snapshot of the tokens and
    // skip any removed meanwhile.
    std::vector<int> tokens;
    for (const auto& [token, observer] : fObservers) {
        if (observer.name == name && observer.object == object) {
            tokens.push_back(token);
        }
    }
    for (int token : tokens) {
        auto it = fObservers.find(token);
        if (it != fObservers.end()) {
            // The handler is copied before the call, because a handler that removes its own
            // observer would otherwise destroy the std::function while it runs.
            Handler handler = it->second.handler;
            handler(name, object, userInfo);
        }
    }
}
