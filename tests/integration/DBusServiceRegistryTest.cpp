// SPDX-License-Identifier: MIT
// DBusServiceRegistryTest: the driver registry against a fake driver host on a
// private bus. The fake host runs on its own thread with its own connection,
// as the real host is another process: the registry's calls block.
#include "Platform/bus/DBusServiceRegistry.h"
#include "Platform/bus/DriverBusNames.h"
#include "tests/support/PrivateDBus.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using InterfaceMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceMap>;
// These declarations let the two map types travel in a QVariant. The qDBusRegisterMetaType calls
// in SetUpTestSuite then marshal them as a{sa{sv}} and a{oa{sa{sv}}}.
Q_DECLARE_METATYPE(InterfaceMap)
Q_DECLARE_METATYPE(ManagedObjects)

namespace {

// The class name the fake instances report; matchingServices selects instances by it.
constexpr const char* sClass = "com_orvix_driver_OrvixSablecoilDriver";
// Each instance path is this prefix followed by a number (see path()).
constexpr const char* sInstancePrefix = DriverBus::kInstancePathPrefix;

// How a fake instance answers SetProperties.
// Late: the status comes after the longest device request the host makes and
// a second more, as with a slow mouse.
enum class Answer { Status, NotAStatus, Never, Late, AccessDenied };
// The Late reply arrives one second after kSetSettingsTimeoutMs, so a registry call that waited
// only that long would give up first.
constexpr int kLateReplyMs = static_cast<int>(kSetSettingsTimeoutMs) + 1000;

// One driver instance as the host exports it.
class FakeInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.orvix.driver.OrvixSablecoilDriver")
    Q_PROPERTY(QString ClassName READ className)
    Q_PROPERTY(qlonglong idVendor READ idVendor)
    Q_PROPERTY(qlonglong idProduct READ idProduct)

public:
    // The three values are exported as D-Bus properties; qlonglong makes the ids travel as x
    // (int64).
    FakeInstance(QString className, qlonglong vendor, qlonglong product)
        : fClassName(std::move(className)), fVendor(vendor), fProduct(product) {}

    QString className() const { return fClassName; }
    qlonglong idVendor() const { return fVendor; }
    qlonglong idProduct() const { return fProduct; }

    // Sets how later SetProperties calls reply. It is locked because the test thread changes it
    // while the slot runs on the host's thread.
    void answer(Answer answer, int status) {
        QMutexLocker lock(&fMutex);
        fAnswer = answer;
        fStatus = status;
    }
    // The signature of the last SetProperties call and its argument.
    QString lastSignature() {
        // Read under the lock because the slot writes this from the host thread.
        QMutexLocker lock(&fMutex);
        return fLastSignature;
    }
    QVariantMap lastProperties() {
        QMutexLocker lock(&fMutex);
        return fLastProperties;
    }
    // Returns the same three values as a map, used both for the object manager's listing and for
    // InterfacesAdded. There is no lock: the values are fixed in the constructor.
    QVariantMap properties() const {
        return {{QStringLiteral("ClassName"), fClassName},
                {QStringLiteral("idVendor"), fVendor},
                {QStringLiteral("idProduct"), fProduct}};
    }

public slots:
    // Records the call's signature and argument first. For every Answer except Status,
    // setDelayedReply makes Qt ignore the returned int, and the reply is whatever is sent by hand:
    // a string (the wrong type), an AccessDenied error, nothing at all (Never), or the status
    // after kLateReplyMs. With Status, the returned fStatus is the reply.
    int SetProperties(const QVariantMap& properties, const QDBusMessage& message) {
        QMutexLocker lock(&fMutex);
        fLastSignature = message.signature();
        fLastProperties = properties;
        if (fAnswer == Answer::NotAStatus) {
            message.setDelayedReply(true);
            fConnectionForReplies.send(message.createReply(QStringLiteral("fine, thanks")));
        } else if (fAnswer == Answer::AccessDenied) {
            message.setDelayedReply(true);
            fConnectionForReplies.send(message.createErrorReply(
                QDBusError::AccessDenied, QStringLiteral("Not authorized to configure the mouse")));
        } else if (fAnswer == Answer::Never) {
            message.setDelayedReply(true);
        } else if (fAnswer == Answer::Late) {
            message.setDelayedReply(true);
            // The reply is built now and captured by value, because the timer fires after this
            // call has returned.
            const QDBusMessage reply = message.createReply(fStatus);
            // The timer is given this as its context, so it runs on the host thread the instance
            // was moved to.
            QTimer::singleShot(kLateReplyMs, this,
                               [this, reply] { fConnectionForReplies.send(reply); });
        }
        return fStatus;
    }

public:
    // FakeDriverHost::attach assigns the host's connection here before the instance is exported,
    // so replies sent by hand go out on the same connection as the call.
    QDBusConnection fConnectionForReplies{QString()};

private:
    QString fClassName;
    qlonglong fVendor;
    qlonglong fProduct;
    QMutex fMutex;
    Answer fAnswer = Answer::Status;
    int fStatus = 0;
    QString fLastSignature;
    QVariantMap fLastProperties;
};

// The host's object manager; lists what the host holds.
class FakeObjectManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.ObjectManager")

public:
    explicit FakeObjectManager(QDBusConnection connection) : fConnection(std::move(connection)) {}

    // Stores the instance's properties under the driver interface at its path, which is the shape
    // GetManagedObjects lists.
    void set(const QString& path, const QVariantMap& properties) {
        QMutexLocker lock(&fMutex);
        fObjects[QDBusObjectPath(path)] = {
            {QString::fromLatin1(DriverBus::kInterface), properties}};
    }
    void remove(const QString& path) {
        QMutexLocker lock(&fMutex);
        fObjects.remove(QDBusObjectPath(path));
    }
    void setMalformed(bool malformed) {
        QMutexLocker lock(&fMutex);
        fMalformed = malformed;
    }

public slots:
    // Replies with everything set as a{oa{sa{sv}}}, or with a plain string when malformed, so that
    // the registry has to check the reply's signature.
    void GetManagedObjects(const QDBusMessage& message) {
        QMutexLocker lock(&fMutex);
        message.setDelayedReply(true);
        fConnection.send(fMalformed ? message.createReply(QStringLiteral("not a map"))
                                    : message.createReply(QVariant::fromValue(fObjects)));
    }

private:
    QDBusConnection fConnection;
    QMutex fMutex;
    ManagedObjects fObjects;
    bool fMalformed = false;
};

// A driver host: its own connection, thread and objects.
class FakeDriverHost {
public:
    // The thread starts first, and the manager is moved onto it so its slot runs there. The object
    // is registered before the service name is taken, so any client that sees the name can already
    // list objects.
    explicit FakeDriverHost(PrivateDBus& bus) : fBus(bus), fConnection(bus.connect("host")) {
        fThread.start();
        fManager = std::make_unique<FakeObjectManager>(fConnection);
        fManager->moveToThread(&fThread);
        fConnection.registerObject(DriverBus::kManagerPath, fManager.get(),
                                   QDBusConnection::ExportAllSlots);
        fConnection.registerService(DriverBus::kService);
    }
    // Leaves the bus before stopping the thread. The manager and instances are destroyed only
    // after the destructor body ends, when the thread has finished.
    ~FakeDriverHost() {
        leaveBus();
        fThread.quit();
        fThread.wait();
    }

    // Attaches an instance under /<number>.
    FakeInstance& attach(int number, const QString& className, qlonglong vendor,
                         qlonglong product) {
        // The instance is exported, then added to the manager, then announced with InterfacesAdded
        // on the same connection. The returned reference stays valid because the vector holds
        // unique_ptrs.
        const QString path = sInstancePrefix + QString::number(number);
        auto instance = std::make_unique<FakeInstance>(className, vendor, product);
        instance->fConnectionForReplies = fConnection;
        // Running on the host thread lets SetProperties (and the Late timer) proceed while the
        // test thread is blocked inside a registry call.
        instance->moveToThread(&fThread);
        fConnection.registerObject(path, instance.get(),
                                   QDBusConnection::ExportAllSlots |
                                       QDBusConnection::ExportAllProperties);
        fManager->set(path, instance->properties());
        QDBusMessage added = QDBusMessage::createSignal(
            DriverBus::kManagerPath, "org.freedesktop.DBus.ObjectManager", "InterfacesAdded");
        added << QVariant::fromValue(QDBusObjectPath(path))
              << QVariant::fromValue(InterfaceMap{
                     {QString::fromLatin1(DriverBus::kInterface), instance->properties()}});
        fConnection.send(added);
        fInstances.push_back(std::move(instance));
        return *fInstances.back();
    }

    // Removes an instance the way the host does: object gone, InterfacesRemoved.
    void detach(int number) {
        // The FakeInstance object itself stays in fInstances until the host is destroyed; only its
        // export and listing go away.
        const QString path = sInstancePrefix + QString::number(number);
        fConnection.unregisterObject(path);
        fManager->remove(path);
        QDBusMessage signal = QDBusMessage::createSignal(
            DriverBus::kManagerPath, "org.freedesktop.DBus.ObjectManager", "InterfacesRemoved");
        signal << QVariant::fromValue(QDBusObjectPath(path))
               << QStringList{QString::fromLatin1(DriverBus::kInterface)};
        fConnection.send(signal);
    }

    // Emits the instance's "Message" signal with a single uint32 type argument, which is what
    // interest-notification handlers receive.
    void message(int number, uint type) {
        QDBusMessage signal = QDBusMessage::createSignal(sInstancePrefix + QString::number(number),
                                                         DriverBus::kInterface, "Message");
        signal << type;
        fConnection.send(signal);
    }

    // The isConnected guard lets a test call this and the destructor call it again.
    void leaveBus() {
        if (fConnection.isConnected()) {
            // Released by a call, so the name is gone when this returns.
            fConnection.unregisterService(DriverBus::kService);
            fBus.disconnect(fConnection);
        }
    }

    FakeObjectManager& manager() { return *fManager; }

private:
    PrivateDBus& fBus;
    QDBusConnection fConnection;
    QThread fThread;
    std::unique_ptr<FakeObjectManager> fManager;
    std::vector<std::unique_ptr<FakeInstance>> fInstances;
};

// For example, path(3) is the prefix plus "3"; handle gives the same path as a std::string, which
// is the ServiceHandle form the registry takes.
QString path(int number) {
    return sInstancePrefix + QString::number(number);
}
ServiceHandle handle(int number) {
    return path(number).toStdString();
}

// One handler call, tagged with the number given to recordAs so a test can tell which registration
// fired.
struct Delivery {
    int registration;
    ServiceHandle service;
    std::uint32_t type;
};

class DBusServiceRegistryTest : public testing::Test {
protected:
    // The map metatypes are registered before any connection has to marshal the object manager's
    // reply.
    static void SetUpTestSuite() {
        qDBusRegisterMetaType<InterfaceMap>();
        qDBusRegisterMetaType<ManagedObjects>();
        sBus = new PrivateDBus;
        ASSERT_TRUE(sBus->start()) << sBus->error().toStdString();
    }
    static void TearDownTestSuite() {
        delete sBus;
        sBus = nullptr;
    }

    // The host takes the service name before the client connection and registry exist, so the
    // registry starts with the host already on the bus.
    void SetUp() override {
        ASSERT_NE(sBus, nullptr);
        fHost = std::make_unique<FakeDriverHost>(*sBus);
        fClientConnection = std::make_unique<QDBusConnection>(sBus->connect("agent"));
        ASSERT_TRUE(fClientConnection->isConnected());
        fRegistry = std::make_unique<DBusServiceRegistry>(*fClientConnection);
    }

    // Tears down in order: the registry first, then the host (which leaves the bus and stops its
    // thread), then the client connection.
    void TearDown() override {
        fRegistry.reset();
        fHost.reset();
        if (sBus != nullptr) {
            sBus->disconnect(*fClientConnection);
        }
    }

    // Returns a handler that appends each call, tagged with registration, to fDeliveries; it
    // captures this.
    ServiceRegistry::MessageHandler recordAs(int registration) {
        return [this, registration](const ServiceHandle& service, std::uint32_t type) {
            fDeliveries.push_back({registration, service, type});
        };
    }

    // Waits until a message of this type has arrived; one sender's signals
    // arrive in order, so everything sent before it has arrived too.
    bool waitForType(std::uint32_t type) {
        // Scans every delivery each time the loop polls; any delivery of the given type ends the
        // wait.
        return PrivateDBus::waitUntil([&] {
            for (const Delivery& d : fDeliveries) {
                if (d.type == type) {
                    return true;
                }
            }
            return false;
        });
    }

    static PrivateDBus* sBus;
    std::unique_ptr<FakeDriverHost> fHost;
    std::unique_ptr<QDBusConnection> fClientConnection;
    std::unique_ptr<DBusServiceRegistry> fRegistry;
    std::vector<Delivery> fDeliveries;
};

PrivateDBus* DBusServiceRegistryTest::sBus = nullptr;

TEST_F(DBusServiceRegistryTest, MatchingServicesInAttachOrderByClass) {
    // Attached out of map order: /10 sorts before /2 as text.
    fHost->attach(2, sClass, 0x1234, 0x0001);
    // /10 is attached second, so attach order puts it after /2, while text order would put it
    // before.
    fHost->attach(10, sClass, 0x1234, 0x0002);
    fHost->attach(3, "SomeOtherDriver", 0x1234, 0x0003);

    // /3 reports another class, so it is filtered out, leaving 2 then 10.
    const auto services = fRegistry->matchingServices(sClass);
    ASSERT_TRUE(services.ok()) << services.message();
    EXPECT_EQ(services.value(), (std::vector<ServiceHandle>{handle(2), handle(10)}));

    const auto none = fRegistry->matchingServices("NoSuchClass");
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().empty());
}

TEST_F(DBusServiceRegistryTest, NoHostMeansNoInstances) {
    // With no host on the bus, the registry reports an empty success rather than an error.
    fHost->leaveBus();
    const auto services = fRegistry->matchingServices(sClass);
    ASSERT_TRUE(services.ok()) << services.message();
    EXPECT_TRUE(services.value().empty());
}

TEST_F(DBusServiceRegistryTest, MalformedListIsAnErrorNotACrash) {
    fHost->attach(1, sClass, 0x1234, 0x0001);
    fHost->manager().setMalformed(true);
    const auto services = fRegistry->matchingServices(sClass);
    ASSERT_FALSE(services.ok());
    // The registry's error message must mention the reply's signature, since the host answered a
    // string where a map was expected.
    EXPECT_NE(services.message().find("signature"), std::string::npos) << services.message();
}

TEST_F(DBusServiceRegistryTest, CopyPropertiesGivesClassAndIdsAsInt64) {
    fHost->attach(1, sClass, 0x1234, 0xABCD);
    const auto properties = fRegistry->copyProperties(handle(1));
    ASSERT_TRUE(properties.ok()) << properties.message();
    EXPECT_EQ(properties->stringFor("ClassName"), sClass);
    ASSERT_TRUE(properties->get("idVendor").isInteger());
    // idVendor and idProduct are sent as x and must come back as 64-bit integers; for example,
    // 0xABCD reads back as 43981.
    EXPECT_EQ(properties->get("idVendor").integerWidth(), PlistValue::Width::Bits64);
    EXPECT_EQ(properties->intFor("idVendor"), 0x1234);
    EXPECT_EQ(properties->intFor("idProduct"), 0xABCD);

    // Handle 7 was never attached, and "not a path" is not a valid object path; both fail.
    EXPECT_FALSE(fRegistry->copyProperties(handle(7)).ok());
    EXPECT_FALSE(fRegistry->copyProperties("not a path").ok());
}

TEST_F(DBusServiceRegistryTest, SetPropertiesSendsTypedDictionaryAndReturnsHostStatus) {
    FakeInstance& instance = fHost->attach(1, sClass, 0x1234, 0x0001);
    const PlistValue mappings =
        PlistValue::array({PlistValue::data({0x00}), PlistValue::data({0x01}),
                           PlistValue::data({0x03, '5', '6', '1'})});
    const PlistValue profile = PlistValue::dictionary({
        {"Sensitivity", PlistValue::int32(0xA0000)},
        {"MasterSensitivityOn", PlistValue::int32(0)},
        {"HIDPointerAcceleration", PlistValue::int32(0x8000)},
        {"Resolution", PlistValue::int32(2)},
        {"ButtonMappings", mappings},
        {"DeviceVersion", PlistValue::int32(2)},
    });

    EXPECT_EQ(fRegistry->setProperties(handle(1), profile), kIoSuccess);
    // The whole profile must arrive as a single a{sv} argument.
    EXPECT_EQ(instance.lastSignature(), QStringLiteral("a{sv}"));
    const QVariantMap got = instance.lastProperties();
    EXPECT_EQ(got.size(), 6);
    for (const char* key : {"Sensitivity", "MasterSensitivityOn", "HIDPointerAcceleration",
                            "Resolution", "DeviceVersion"}) {
        // Each of the five int32 values must arrive as i, not widened.
        EXPECT_EQ(got.value(key).metaType(), QMetaType::fromType<int>()) << key; // i
    }
    EXPECT_EQ(got.value("Sensitivity").toInt(), 0xA0000);
    const QVariant buttons = got.value("ButtonMappings");
    // An array of byte records stays wrapped in a QDBusArgument, so its signature can be checked
    // as aay.
    ASSERT_EQ(buttons.metaType(), QMetaType::fromType<QDBusArgument>());
    const QDBusArgument array = buttons.value<QDBusArgument>();
    EXPECT_EQ(array.currentSignature(), QStringLiteral("aay"));
    QList<QByteArray> records;
    array >> records;
    // Explicit lengths keep the NUL bytes. The split "\x03" "561" stops the hex escape from
    // absorbing the '5', which would otherwise turn it into \x35.
    EXPECT_EQ(records, (QList<QByteArray>{QByteArray("\x00", 1), QByteArray("\x01", 1),
                                          QByteArray("\x03"
                                                     "561",
                                                     4)}));

    // With Status, the host's int is passed through unchanged as the result.
    instance.answer(Answer::Status, static_cast<int>(kIoExclusiveAccess));
    EXPECT_EQ(fRegistry->setProperties(handle(1), profile), kIoExclusiveAccess);
}

TEST_F(DBusServiceRegistryTest, SetPropertiesFailuresHaveClearStatuses) {
    FakeInstance& instance = fHost->attach(1, sClass, 0x1234, 0x0001);
    const PlistValue dict = PlistValue::dictionary({{"Resolution", PlistValue::int32(1)}});

    // Handle 9 was never attached (NoDevice); then a non-dictionary and an empty handle are each
    // BadArgument.
    EXPECT_EQ(fRegistry->setProperties(handle(9), dict), kIoNoDevice);
    EXPECT_EQ(fRegistry->setProperties(handle(1), PlistValue::int32(1)), kIoBadArgument);
    EXPECT_EQ(fRegistry->setProperties("", dict), kIoBadArgument);

    instance.answer(Answer::NotAStatus, 0);
    // A reply of the wrong type becomes kIoError; an AccessDenied error becomes kIoNotPrivileged.
    EXPECT_EQ(fRegistry->setProperties(handle(1), dict), kIoError);

    instance.answer(Answer::AccessDenied, 0);
    EXPECT_EQ(fRegistry->setProperties(handle(1), dict), kIoNotPrivileged);

    instance.answer(Answer::Never, 0);
    // A 200 ms timeout makes the Never case end quickly as NotResponding.
    fRegistry->setCallTimeout(200);
    EXPECT_EQ(fRegistry->setProperties(handle(1), dict), kIoNotResponding);

    fHost->leaveBus();
    // Once the host is gone, the instance is reported as NoDevice.
    EXPECT_EQ(fRegistry->setProperties(handle(1), dict), kIoNoDevice);
}

// A slow mouse makes the host wait for its set-settings request; the call
// waits longer than that, so the host's answer is what counts.
TEST_F(DBusServiceRegistryTest, SetPropertiesOutwaitsTheHostsDeviceRequest) {
    FakeInstance& instance = fHost->attach(1, sClass, 0x1234, 0x0001);
    instance.answer(Answer::Late, kIoExclusiveAccess);
    // Late replies after the host's own device timeout; the registry must still wait for it and
    // return the host's status.
    EXPECT_EQ(fRegistry->setProperties(
                  handle(1), PlistValue::dictionary({{"Resolution", PlistValue::int32(1)}})),
              kIoExclusiveAccess);
}

// The host going is told as a stop, its coming back as a start, its
// instances as they come.
TEST_F(DBusServiceRegistryTest, HostHandlerHearsTheHostStopStartAndItsInstances) {
    std::vector<ServiceRegistry::HostEvent> events;
    ASSERT_TRUE(fRegistry->setHostHandler(
        [&events](ServiceRegistry::HostEvent event) { events.push_back(event); }));
    fHost->attach(1, sClass, 0x1234, 0x0001);
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(events[0], ServiceRegistry::HostEvent::InstanceAdded);

    ASSERT_EQ(fRegistry->addInterestNotification(handle(1), recordAs(1)), kIoSuccess);
    // Destroying the host releases its name, which is reported as Stopped; the new host's
    // constructor takes the name again, which is reported as Started.
    fHost.reset();
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[1], ServiceRegistry::HostEvent::Stopped);
    fHost = std::make_unique<FakeDriverHost>(*sBus);
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events[2], ServiceRegistry::HostEvent::Started);
    fHost->attach(1, sClass, 0x1234, 0x0001);
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return events.size() == 4; }));
    EXPECT_EQ(events[3], ServiceRegistry::HostEvent::InstanceAdded);

    // The old host's registration is over: a message of the new one reaches
    // only a registration made with it.
    ASSERT_EQ(fRegistry->addInterestNotification(handle(1), recordAs(2)), kIoSuccess);
    // Registration 1 was made with the old host, so only registration 2 may receive this message.
    fHost->message(1, 5);
    ASSERT_TRUE(waitForType(5));
    ASSERT_EQ(fDeliveries.size(), 1u);
    EXPECT_EQ(fDeliveries[0].registration, 2);
}

TEST_F(DBusServiceRegistryTest, MessagesReachEachRegistrationOfTheirInstance) {
    fHost->attach(1, sClass, 0x1234, 0x0001);
    fHost->attach(2, sClass, 0x1234, 0x0002);
    ASSERT_EQ(fRegistry->addInterestNotification(handle(1), recordAs(1)), kIoSuccess);
    ASSERT_EQ(fRegistry->addInterestNotification(handle(2), recordAs(2)), kIoSuccess);

    // The type value is passed through unchanged to the handler along with the instance's handle.
    fHost->message(1, 0x00010501u);
    ASSERT_TRUE(waitForType(0x00010501u));
    ASSERT_EQ(fDeliveries.size(), 1u);
    EXPECT_EQ(fDeliveries[0].registration, 1);
    EXPECT_EQ(fDeliveries[0].service, handle(1));

    // A second registration on the same instance: two calls per message.
    ASSERT_EQ(fRegistry->addInterestNotification(handle(1), recordAs(3)), kIoSuccess);
    // Cleared so that the indices below count from message 7.
    fDeliveries.clear();
    fHost->message(1, 7);
    fHost->message(2, 8);
    ASSERT_TRUE(waitForType(8));
    // Message 7 reaches registrations 1 then 3 in the order they were added, and message 8 then
    // reaches 2.
    ASSERT_EQ(fDeliveries.size(), 3u);
    EXPECT_EQ(fDeliveries[0].registration, 1);
    EXPECT_EQ(fDeliveries[1].registration, 3);
    EXPECT_EQ(fDeliveries[1].type, 7u);
    EXPECT_EQ(fDeliveries[2].registration, 2);
}

TEST_F(DBusServiceRegistryTest, RegistrationEndsWhenTheInstanceGoesAway) {
    fHost->attach(1, sClass, 0x1234, 0x0001);
    fHost->attach(2, sClass, 0x1234, 0x0002);
    ASSERT_EQ(fRegistry->addInterestNotification(handle(1), recordAs(1)), kIoSuccess);
    ASSERT_EQ(fRegistry->addInterestNotification(handle(2), recordAs(2)), kIoSuccess);

    fHost->detach(1);
    // After InterfacesRemoved and the removal from the manager's listing, only /2 is still listed.
    const auto services = fRegistry->matchingServices(sClass);
    ASSERT_TRUE(services.ok());
    EXPECT_EQ(services.value(), std::vector<ServiceHandle>{handle(2)});

    // A host that attaches a new instance at the same path: the old
    // registration does not carry over.
    fHost->attach(1, sClass, 0x1234, 0x0001);
    // Message 5 from the new /1 must reach no one. Message 6 on /2 comes from the same sender
    // afterwards, so its arrival proves 5 was already handled.
    fHost->message(1, 5);
    fHost->message(2, 6);
    ASSERT_TRUE(waitForType(6));
    ASSERT_EQ(fDeliveries.size(), 1u);
    EXPECT_EQ(fDeliveries[0].registration, 2);
}

TEST_F(DBusServiceRegistryTest, RegistrationsEndWhenTheHostLeaves) {
    fHost->attach(1, sClass, 0x1234, 0x0001);
    ASSERT_EQ(fRegistry->addInterestNotification(handle(1), recordAs(1)), kIoSuccess);
    // The registry hears of the owner changes on the same connection and in
    // the same order as this watcher.
    int unregistered = 0;
    QDBusServiceWatcher watcher(DriverBus::kService, *fClientConnection,
                                QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered,
                     [&unregistered] { ++unregistered; });
    fHost.reset();
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return unregistered == 1; }));

    // A new host on the bus with the same instance path.
    fHost = std::make_unique<FakeDriverHost>(*sBus);
    // A registration made after the old host left belongs to the new host's instance; registration
    // 1 must receive nothing.
    fHost->attach(1, sClass, 0x1234, 0x0001);
    ASSERT_EQ(fRegistry->addInterestNotification(handle(1), recordAs(2)), kIoSuccess);
    fHost->message(1, 9);
    ASSERT_TRUE(waitForType(9));
    ASSERT_EQ(fDeliveries.size(), 1u);
    EXPECT_EQ(fDeliveries[0].registration, 2);
}

TEST_F(DBusServiceRegistryTest, InterestInAMissingInstanceFails) {
    // Handle 4 is not attached yet (NoDevice), and "/bad//path" has an empty element
    // (BadArgument).
    EXPECT_EQ(fRegistry->addInterestNotification(handle(4), recordAs(1)), kIoNoDevice);
    EXPECT_EQ(fRegistry->addInterestNotification("/bad//path", recordAs(1)), kIoBadArgument);
    fHost->attach(4, sClass, 0x1234, 0x0001);
    // A null handler is refused even once the instance exists.
    EXPECT_EQ(fRegistry->addInterestNotification(handle(4), nullptr), kIoBadArgument);
}

} // namespace

#include "DBusServiceRegistryTest.moc"
