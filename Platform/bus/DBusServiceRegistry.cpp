// SPDX-License-Identifier: MIT
// DBusServiceRegistry: the driver host's instances over D-Bus.
#include "Platform/bus/DBusServiceRegistry.h"

#include "Platform/bus/BusNameWatcher.h"

#include "Platform/bus/DBusPlist.h"
#include "Platform/bus/DriverBusNames.h"
#include "Platform/bus/PlistToDBus.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>
#include <QStringList>

#include "Platform/bus/DBusTypeSignatures.h"
#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr const char* kService = DriverBus::kService;
constexpr const char* kInterface = DriverBus::kInterface;
constexpr const char* kManagerPath = DriverBus::kManagerPath;
constexpr const char* sObjectManager = "org.freedesktop.DBus.ObjectManager";
constexpr const char* sProperties = "org.freedesktop.DBus.Properties";
constexpr const char* sMessageSignal = "Message";

// The instance number at the end of an object path, when it is one.
std::optional<unsigned long long> instanceNumber(const QString& path) {
    const QByteArray tail = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toLatin1();
    unsigned long long number = 0;
    const char* end = tail.constData() + tail.size();
    auto [ptr, ec] = std::from_chars(tail.constData(), end, number);
    if (tail.isEmpty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return number;
}

// Attach order: numbered paths by number, anything else after them by name.
bool attachedBefore(const QString& a, const QString& b) {
    const auto na = instanceNumber(a);
    const auto nb = instanceNumber(b);
    if (na && nb) {
        return *na != *nb ? *na < *nb : a < b;
    }
    if (na || nb) {
        return na.has_value();
    }
    return a < b;
}

// The host is not on the bus (no driver host running, or it has gone).
bool isHostAbsent(const QDBusMessage& reply) {
    return QDBusError(reply).type() == QDBusError::ServiceUnknown ||
           reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

std::string describe(const QDBusMessage& reply) {
    return (reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString();
}

} // namespace

DBusServiceRegistry::DBusServiceRegistry() : DBusServiceRegistry(QDBusConnection::systemBus()) {}

DBusServiceRegistry::DBusServiceRegistry(const QDBusConnection& connection)
    : fConnection(connection) {
    DBusTypeSignatures::settle();
}

DBusServiceRegistry::~DBusServiceRegistry() {
    if (fHostHandler) {
        fConnection.disconnect(kService, kManagerPath, sObjectManager, "InterfacesAdded", this,
                               SLOT(onInterfacesAdded(QDBusMessage)));
    }
    for (const auto& [path, handlers] : fInterest) {
        fConnection.disconnect(kService, path, kInterface, sMessageSignal, this,
                               SLOT(onMessage(QDBusMessage)));
    }
    if (fWatchingRemovals) {
        fConnection.disconnect(kService, kManagerPath, sObjectManager, "InterfacesRemoved", this,
                               SLOT(onInterfacesRemoved(QDBusMessage)));
    }
}

sc::Result<std::vector<ServiceHandle>>
DBusServiceRegistry::matchingServices(std::string_view className) {
    using R = sc::Result<std::vector<ServiceHandle>>;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kManagerPath, sObjectManager, "GetManagedObjects");
    const QDBusMessage reply = fConnection.call(call, QDBus::Block, fCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (isHostAbsent(reply)) {
            return std::vector<ServiceHandle>{}; // no driver host running: no instances
        }
        return R::fail("cannot list the driver instances: " + describe(reply));
    }
    if (reply.signature() != QLatin1String("a{oa{sa{sv}}}") || reply.arguments().size() != 1) {
        return R::fail("cannot list the driver instances: unexpected reply signature '" +
                       reply.signature().toStdString() + "'");
    }

    QMap<QDBusObjectPath, QMap<QString, QVariantMap>> objects;
    reply.arguments().at(0).value<QDBusArgument>() >> objects;

    const QString wanted =
        QString::fromUtf8(className.data(), static_cast<qsizetype>(className.size()));
    QStringList paths;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto iface = it.value().constFind(QString::fromLatin1(kInterface));
        if (iface == it.value().cend()) {
            continue;
        }
        const QVariant name = iface.value().value(QStringLiteral("ClassName"));
        if (name.metaType() == QMetaType::fromType<QString>() && name.toString() == wanted) {
            paths.append(it.key().path());
        }
    }
    std::sort(paths.begin(), paths.end(), attachedBefore);

    std::vector<ServiceHandle> services;
    services.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        services.push_back(path.toStdString());
    }
    return services;
}

sc::Result<PlistValue> DBusServiceRegistry::copyProperties(const ServiceHandle& service) {
    using R = sc::Result<PlistValue>;
    if (!isValidPath(service)) {
        return R::fail("cannot read the properties of '" + service + "': not an object path");
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QString::fromStdString(service),
                                                       sProperties, "GetAll");
    call << QString::fromLatin1(kInterface);
    const QDBusMessage reply = fConnection.call(call, QDBus::Block, fCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return R::fail("cannot read the properties of " + service + ": " + describe(reply));
    }
    if (reply.signature() != QLatin1String("a{sv}") || reply.arguments().size() != 1) {
        return R::fail("cannot read the properties of " + service +
                       ": unexpected reply signature '" + reply.signature().toStdString() + "'");
    }
    QVariantMap map;
    reply.arguments().at(0).value<QDBusArgument>() >> map;
    const PlistValue all = DBusPlist::fromVariantMap(map);

    // The registry's view: the class name and the USB identity, the ids as
    // signed 64-bit numbers whatever width the host sent. A property of the
    // wrong kind is left out, as if it were missing.
    PlistValue properties = PlistValue::dictionary();
    if (const PlistValue* name = all.find("ClassName"); name && name->isString()) {
        properties.set("ClassName", *name);
    }
    for (const char* key : {"idVendor", "idProduct"}) {
        if (const PlistValue* id = all.find(key); id && id->isInteger()) {
            properties.set(key, PlistValue::int64(id->toInt64()));
        }
    }
    return properties;
}

IoStatus DBusServiceRegistry::setProperties(const ServiceHandle& service,
                                            const PlistValue& properties) {
    if (!isValidPath(service) || !properties.isDictionary()) {
        return kIoBadArgument;
    }
    // A plain call rather than Qt's generated interface: that object tracks
    // the host's name with a service watcher of its own, whose teardown after
    // every call sends the bus a RemoveMatch it refuses (BusNameWatcher.h).
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QString::fromStdString(service),
                                                       kInterface, "SetProperties");
    call << PlistToDBus::toVariantMap(properties);
    const QDBusMessage reply = fConnection.call(call, QDBus::Block, fSetPropertiesTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return statusForError(reply);
    }
    // A reply that is not a status: no success, but no bad argument of ours either.
    if (reply.signature() != QLatin1String("i") || reply.arguments().size() != 1) {
        return kIoError;
    }
    return reply.arguments().at(0).toInt();
}

IoStatus DBusServiceRegistry::addInterestNotification(const ServiceHandle& service,
                                                      MessageHandler handler) {
    if (!isValidPath(service) || !handler) {
        return kIoBadArgument;
    }
    const QString path = QString::fromStdString(service);

    // The match rules go to the bus first, the instance's check after them:
    // the bus reads this connection's messages in order, so once the host
    // has answered the check, every message it sends after is routed here.
    // (Subscribing after the check left a window in which a message sent
    // right after the registration returned did not arrive.)
    // A registration ends with its instance: when the host removes the
    // object, or when the host leaves the bus.
    if (!fWatchingRemovals) {
        fWatchingRemovals =
            fConnection.connect(kService, kManagerPath, sObjectManager, "InterfacesRemoved", this,
                                SLOT(onInterfacesRemoved(QDBusMessage)));
        if (!fWatchingRemovals) {
            return kIoError;
        }
        fWatcher = new BusNameWatcher(fConnection, kService, this);
        connect(fWatcher, &BusNameWatcher::ownerChanged, this,
                [this](const QString&, const QString&, const QString& newOwner) {
                    if (newOwner.isEmpty()) {
                        onHostGone();
                    }
                });
    }
    const bool subscribed = fInterest.find(path) != fInterest.end();
    if (!subscribed && !fConnection.connect(kService, path, kInterface, sMessageSignal, this,
                                            SLOT(onMessage(QDBusMessage)))) {
        return kIoError;
    }

    // Only a living instance can be watched.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, sProperties, "Get");
    call << QString::fromLatin1(kInterface) << QStringLiteral("ClassName");
    // (A blocking call runs no slot, so the registrations cannot change meanwhile.)
    const QDBusMessage reply = fConnection.call(call, QDBus::Block, fCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (!subscribed) {
            fConnection.disconnect(kService, path, kInterface, sMessageSignal, this,
                                   SLOT(onMessage(QDBusMessage)));
        }
        return statusForError(reply);
    }
    fInterest[path].push_back(std::move(handler));
    return kIoSuccess;
}

sc::Status DBusServiceRegistry::setHostHandler(HostHandler handler) {
    const bool watching = static_cast<bool>(fHostHandler);
    fHostHandler = std::move(handler);
    if (watching || !fHostHandler) {
        return sc::Status::success();
    }
    // A new owner of the host's name is a host that (re)started; its
    // instances follow with InterfacesAdded.
    fHostWatcher = new BusNameWatcher(fConnection, QString::fromLatin1(kService), this);
    connect(fHostWatcher, &BusNameWatcher::ownerChanged, this,
            &DBusServiceRegistry::onHostOwnerChanged);
    if (!fConnection.connect(kService, kManagerPath, sObjectManager, "InterfacesAdded", this,
                             SLOT(onInterfacesAdded(QDBusMessage)))) {
        fHostHandler = nullptr;
        delete fHostWatcher;
        fHostWatcher = nullptr;
        return sc::Status::fail("cannot watch the driver host's instances: " +
                                fConnection.lastError().message().toStdString());
    }
    return sc::Status::success();
}

void DBusServiceRegistry::onHostOwnerChanged(const QString&, const QString& oldOwner,
                                             const QString& newOwner) {
    // The registrations of an old owner ended when it left (onHostGone); a
    // host replaced without a moment of no owner ends them here.
    if (!oldOwner.isEmpty()) {
        onHostGone();
        if (newOwner.isEmpty() && fHostHandler) {
            fHostHandler(HostEvent::Stopped);
        }
    }
    if (!newOwner.isEmpty() && fHostHandler) {
        fHostHandler(HostEvent::Started);
    }
}

void DBusServiceRegistry::onInterfacesAdded(const QDBusMessage& message) {
    if (message.arguments().size() != 2 || !fHostHandler) {
        return;
    }
    if (message.signature() != QLatin1String("oa{sa{sv}}")) {
        return;
    }
    QMap<QString, QVariantMap> added;
    message.arguments().at(1).value<QDBusArgument>() >> added;
    if (added.contains(QString::fromLatin1(kInterface))) {
        fHostHandler(HostEvent::InstanceAdded);
    }
}

void DBusServiceRegistry::onMessage(const QDBusMessage& message) {
    if (message.signature() != QLatin1String("u") || message.arguments().size() != 1) {
        return;
    }
    const auto it = fInterest.find(message.path());
    if (it == fInterest.end()) {
        return;
    }
    const std::uint32_t type = message.arguments().at(0).toUInt();
    const ServiceHandle service = message.path().toStdString();
    // A handler may add registrations; this message goes to those that existed.
    const std::vector<MessageHandler> handlers = it->second;
    for (const MessageHandler& handler : handlers) {
        handler(service, type);
    }
}

void DBusServiceRegistry::onInterfacesRemoved(const QDBusMessage& message) {
    if (message.signature() != QLatin1String("oas") || message.arguments().size() != 2) {
        return;
    }
    const QString path = message.arguments().at(0).value<QDBusObjectPath>().path();
    if (message.arguments().at(1).toStringList().contains(QString::fromLatin1(kInterface))) {
        endRegistrations(path);
    }
}

void DBusServiceRegistry::onHostGone() {
    while (!fInterest.empty()) {
        endRegistrations(fInterest.begin()->first);
    }
}

void DBusServiceRegistry::endRegistrations(const QString& path) {
    if (fInterest.erase(path) > 0) {
        fConnection.disconnect(kService, path, kInterface, sMessageSignal, this,
                               SLOT(onMessage(QDBusMessage)));
    }
}

IoStatus DBusServiceRegistry::statusForError(const QDBusMessage& reply) {
    if (isHostAbsent(reply)) {
        return kIoNoDevice;
    }
    switch (QDBusError(reply).type()) {
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
        return kIoNoDevice;
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return kIoNotResponding;
    case QDBusError::InvalidArgs:
    case QDBusError::InvalidSignature:
        return kIoBadArgument;
    case QDBusError::AccessDenied:
        return kIoNotPrivileged; // the host refused this caller
    default:
        return kIoError;
    }
}

bool DBusServiceRegistry::isValidPath(const ServiceHandle& service) {
    // D-Bus object path: "/" or "/"-separated non-empty elements of [A-Za-z0-9_].
    if (service.empty() || service.front() != '/') {
        return false;
    }
    if (service.size() == 1) {
        return true;
    }
    if (service.back() == '/') {
        return false;
    }
    char previous = '\0';
    for (char c : service) {
        const bool element =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!element && c != '/') {
            return false;
        }
        if (c == '/' && previous == '/') {
            return false;
        }
        previous = c;
    }
    return true;
}
