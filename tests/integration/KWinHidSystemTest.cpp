// SPDX-License-Identifier: MIT
// KWinHidSystemTest: the HID system parameters on KDE Plasma. KWin's input
// devices are stand-ins on a private session bus with the shape KWin exports
// (its libinput device class, interface org.kde.KWin.InputDevice, and the
// device manager org.kde.KWin.InputDeviceManager at /org/kde/KWin/InputDevice:
// the properties this backend uses, with KWin's names and types); the
// configuration files are written by the real kwriteconfig5 in a temporary
// XDG_CONFIG_HOME and checked as text. The stand-ins answer from a thread of
// their own, as KWin does from its own process: the backend waits for each
// answer.
#include "Platform/linux/KWinHidSystem.h"
#include "Platform/driver/DeviceProtocol.h"
#include "tests/support/KWinDeviceManagerStandIn.h"
#include "tests/support/KWinInputDeviceStandIn.h"
#include "tests/support/PrivateDBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Both our device and the lookalike report this name, so matching must not rest on it.
const QString sOurs = QStringLiteral("Orvix Sablecoil (second generation)");

// The groups of a KDE configuration file as text: "[a][b]" -> key -> value.
QMap<QString, QMap<QString, QString>> groupsOf(const QString& path) {
    // Reads the file as plain text, not through KConfig. A header line is kept whole as the group
    // key, keys before any header go under the empty group, lines without '=' or starting with it
    // are skipped, and an absent file gives an empty map.
    QMap<QString, QMap<QString, QString>> groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return groups;
    }
    QString group;
    // After a trailing newline, split leaves an empty last piece; it has no '=' and is skipped.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1Char('['))) {
            // Keys collect under this header until the next one; a repeated header merges into the
            // same group.
            group = line;
        } else if (const qsizetype at = line.indexOf(QLatin1Char('=')); at > 0) {
            groups[group][line.left(at)] = line.mid(at + 1);
        }
    }
    return groups;
}

QString deviceHeader(std::uint16_t product, const QString& name) {
    // QString::arg writes the ids in decimal, giving headers of the form
    // [Libinput][vendor][product][name].
    return QStringLiteral("[Libinput][%1][%2][%3]").arg(kSablecoilVendorId).arg(product).arg(name);
}

class KWinHidSystemTest : public testing::Test {
protected:
    // Stops the thread answering for the manager and devices before members are destroyed.
    void TearDown() override {
        fServer.quit();
        fServer.wait();
    }

    void SetUp() override {
        ASSERT_TRUE(fConfig.isValid());
        // The backend's kwriteconfig5 and kreadconfig5 calls go to this temporary folder, so every
        // test starts with no files.
        setenv("XDG_CONFIG_HOME", fConfig.path().toUtf8().constData(), 1);
        ASSERT_TRUE(fBus.start()) << fBus.error().toStdString();
        fKWin = std::make_unique<QDBusConnection>(fBus.connect(QStringLiteral("kwin")));
        fAgent = std::make_unique<QDBusConnection>(fBus.connect(QStringLiteral("agent")));

        fOurs.fName = sOurs;
        fOurs.fSysName = QStringLiteral("event12");
        fOurs.fVendor = kSablecoilVendorId;
        fOurs.fProduct = kSablecoilV2ProductId;
        fOther.fName = QStringLiteral("Some Other Mouse");
        fOther.fSysName = QStringLiteral("event4");
        fOther.fVendor = 0x046d;
        fOther.fProduct = 0xc077;
        // Another vendor's device with our product id is not ours either.
        fLookalike.fName = sOurs;
        fLookalike.fSysName = QStringLiteral("event5");
        fLookalike.fVendor = 0x1234;
        fLookalike.fProduct = kSablecoilV2ProductId;
        // Ours is listed second, between the others, so the backend must look at each device
        // rather than take the first.
        fManager.fSysNames = {fOther.fSysName, fOurs.fSysName, fLookalike.fSysName};

        // The thread is started and the objects moved onto it before export, so they can answer
        // while the test thread waits in a blocking call from fAgent.
        fServer.start();
        fManager.moveToThread(&fServer);
        for (KWinInputDeviceStandIn* device : {&fOurs, &fOther, &fLookalike}) {
            device->moveToThread(&fServer);
        }
        // Only properties are exported, since the backend reads and writes device settings as
        // D-Bus properties.
        const auto exported = QDBusConnection::ExportAllProperties;
        ASSERT_TRUE(fKWin->registerObject(QStringLiteral("/org/kde/KWin/InputDevice"), &fManager,
                                          exported));
        for (KWinInputDeviceStandIn* device : {&fOurs, &fOther, &fLookalike}) {
            ASSERT_TRUE(fKWin->registerObject(
                QStringLiteral("/org/kde/KWin/InputDevice/") + device->fSysName, device, exported));
        }
        // The well-known name is claimed last, after the manager and every device are registered.
        ASSERT_TRUE(fKWin->registerService(QString::fromLatin1(KWinHidSystem::kService)));
        fHid = std::make_unique<KWinHidSystem>(*fAgent);
        // isAvailable needs the KDE config tools; the message names the package when they are
        // missing.
        ASSERT_TRUE(fHid->isAvailable()) << "kwriteconfig5/kreadconfig5 (libkf5config-bin)";
    }

    // A stand-in device's property as KWin would answer it.
    QVariant kwin(const KWinInputDeviceStandIn& device, const char* name) {
        // Gets the property from the fAgent side through org.freedesktop.DBus.Properties.Get, as
        // the backend sees it.
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(KWinHidSystem::kService),
            QStringLiteral("/org/kde/KWin/InputDevice/") + device.fSysName,
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        call << QString::fromLatin1(KWinHidSystem::kDeviceInterface) << QString::fromLatin1(name);
        const QDBusMessage reply = fAgent->call(call);
        // An error reply has no arguments and yields an invalid QVariant, which equals no expected
        // value, so a missing property fails the check.
        return reply.arguments().isEmpty()
                   ? QVariant()
                   : reply.arguments().first().value<QDBusVariant>().variant();
    }

    QString configFile(const char* name) const { return fConfig.filePath(QLatin1String(name)); }

    QTemporaryDir fConfig;
    PrivateDBus fBus;
    QThread fServer;
    std::unique_ptr<QDBusConnection> fKWin;
    std::unique_ptr<QDBusConnection> fAgent;
    KWinDeviceManagerStandIn fManager;
    KWinInputDeviceStandIn fOurs;
    KWinInputDeviceStandIn fOther;
    KWinInputDeviceStandIn fLookalike;
    std::unique_ptr<KWinHidSystem> fHid;
};

TEST_F(KWinHidSystemTest, ParametersReachOurDeviceOnlyAndAreKeptWherePlasmaReadsThem) {
    // The recorder subscribes before setParameters, so the notification cannot be missed.
    SignalRecorder notified(*fKWin, QStringLiteral("/kdeglobals"),
                            QStringLiteral("org.kde.kconfig.notify"),
                            QStringLiteral("ConfigChanged"));
    ASSERT_TRUE(notified.isListening());

    // Values traced below: HIDClickTime 650000000 becomes DoubleClickInterval 650 (divided by
    // 1,000,000). Button mode 1 becomes leftHanded, and acceleration 2.0 becomes
    // pointerAcceleration 0.5 with the adaptive profile.
    ASSERT_EQ(fHid->setParameters(PlistValue::dictionary({
                  {"HIDClickTime", PlistValue::int64(650000000)},
                  {"HIDPointerButtonMode", PlistValue::int32(1)},
                  {"HIDMouseAcceleration", PlistValue::real(2.0)},
              })),
              kIoSuccess);

    // Our device now, through KWin; the others as they were.
    EXPECT_EQ(kwin(fOurs, "leftHanded"), QVariant(true));
    EXPECT_EQ(kwin(fOurs, "pointerAcceleration"), QVariant(0.5));
    EXPECT_EQ(kwin(fOurs, "pointerAccelerationProfileFlat"), QVariant(false));
    EXPECT_EQ(kwin(fOurs, "pointerAccelerationProfileAdaptive"), QVariant(true));
    // fOther differs in vendor and product, fLookalike only in vendor; both keep the false and 0.0
    // they start with.
    for (const KWinInputDeviceStandIn* other : {&fOther, &fLookalike}) {
        EXPECT_EQ(kwin(*other, "leftHanded"), QVariant(false)) << other->fSysName.toStdString();
        EXPECT_EQ(kwin(*other, "pointerAcceleration"), QVariant(0.0));
    }

    // Kept for both generations where KWin reads a device's settings.
    const auto input = groupsOf(configFile("kcminputrc"));
    // Both generations get a group, although only the second is on the bus; the first's header
    // uses the plain name.
    for (const auto& [product, name] :
         {std::pair{kSablecoilV1ProductId, QStringLiteral("Orvix Sablecoil")},
          std::pair{kSablecoilV2ProductId, sOurs}}) {
        const auto group = input.value(deviceHeader(product, name));
        EXPECT_EQ(group.value(QStringLiteral("LeftHanded")), QStringLiteral("true"))
            << deviceHeader(product, name).toStdString();
        // Three decimals as written. Profile 2 goes with adaptive here, and the next test pins 1
        // to flat.
        EXPECT_EQ(group.value(QStringLiteral("PointerAcceleration")), QStringLiteral("0.500"));
        EXPECT_EQ(group.value(QStringLiteral("PointerAccelerationProfile")), QStringLiteral("2"));
    }
    // Exactly two groups, with nothing for fOther or fLookalike.
    EXPECT_EQ(input.size(), 2);

    // The double-click interval for every KDE program, and the notification.
    EXPECT_EQ(groupsOf(configFile("kdeglobals"))
                  .value(QStringLiteral("[KDE]"))
                  .value(QStringLiteral("DoubleClickInterval")),
              QStringLiteral("650"));
    // The signal arrives asynchronously, so it is polled for.
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return !notified.messages().isEmpty(); }));
    const QDBusMessage signal = notified.messages().first();
    // a{saay} maps each group name to its changed key names as byte arrays.
    ASSERT_EQ(signal.signature(), QStringLiteral("a{saay}"));
    QMap<QString, QByteArrayList> changed;
    signal.arguments().first().value<QDBusArgument>() >> changed;
    EXPECT_EQ(changed.value(QStringLiteral("KDE")), QByteArrayList{"DoubleClickInterval"});

    // Reading back gives the parameters as they were set, in the units setParameters takes.
    const auto back = fHid->copyParameters();
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(back->intFor("HIDClickTime"), 650000000);
    EXPECT_EQ(back->intFor("HIDPointerButtonMode"), 1);
    EXPECT_DOUBLE_EQ(back->realFor("HIDMouseAcceleration", -9), 2.0);
}

TEST_F(KWinHidSystemTest, NoAccelerationIsTheFlatProfileAndKeepsSpeed) {
    // 3.0 comes first, so the later 0.0 must change what 3.0 set. It switches to the flat profile
    // and leaves pointerAcceleration at 1.0, yet reads back as 0.0.
    ASSERT_EQ(fHid->setParameters(
                  PlistValue::dictionary({{"HIDMouseAcceleration", PlistValue::real(3.0)}})),
              kIoSuccess);
    ASSERT_EQ(fHid->setParameters(
                  PlistValue::dictionary({{"HIDMouseAcceleration", PlistValue::real(0.0)}})),
              kIoSuccess);
    EXPECT_EQ(kwin(fOurs, "pointerAccelerationProfileFlat"), QVariant(true));
    EXPECT_EQ(kwin(fOurs, "pointerAccelerationProfileAdaptive"), QVariant(false));
    EXPECT_EQ(kwin(fOurs, "pointerAcceleration"), QVariant(1.0));
    const auto group =
        groupsOf(configFile("kcminputrc")).value(deviceHeader(kSablecoilV2ProductId, sOurs));
    EXPECT_EQ(group.value(QStringLiteral("PointerAccelerationProfile")), QStringLiteral("1"));
    EXPECT_EQ(group.value(QStringLiteral("PointerAcceleration")), QStringLiteral("1.000"));
    const auto back = fHid->copyParameters();
    ASSERT_TRUE(back.ok());
    EXPECT_DOUBLE_EQ(back->realFor("HIDMouseAcceleration", -9), 0.0);
}

TEST_F(KWinHidSystemTest, PlasmasDefaultsAndOwnValuesReadAsParameters) {
    // With no files yet, Plasma's defaults come back: click time 400000000, button mode 2 (not
    // left-handed) and acceleration 1.0.
    auto back = fHid->copyParameters();
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(back->intFor("HIDClickTime"), 400000000);
    EXPECT_EQ(back->intFor("HIDPointerButtonMode"), 2);
    EXPECT_DOUBLE_EQ(back->realFor("HIDMouseAcceleration", -9), 1.0);

    // As Plasma itself keeps them.
    QFile kdeglobals(configFile("kdeglobals"));
    ASSERT_TRUE(kdeglobals.open(QIODevice::WriteOnly));
    kdeglobals.write("[KDE]\nDoubleClickInterval=300\n");
    kdeglobals.close();
    QFile input(configFile("kcminputrc"));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write((deviceHeader(kSablecoilV2ProductId, sOurs) +
                 QStringLiteral("\nLeftHanded=true\nPointerAcceleration=-0.500\n"))
                    .toUtf8());
    input.close();
    back = fHid->copyParameters();
    ASSERT_TRUE(back.ok());
    // Traced: DoubleClickInterval 300 gives 300000000, LeftHanded=true gives mode 1, and
    // PointerAcceleration -0.500 gives acceleration 0.5.
    EXPECT_EQ(back->intFor("HIDClickTime"), 300000000);
    EXPECT_EQ(back->intFor("HIDPointerButtonMode"), 1);
    EXPECT_DOUBLE_EQ(back->realFor("HIDMouseAcceleration", -9), 0.5);
}

TEST_F(KWinHidSystemTest, WithoutKWinTheSettingsAreKeptForItsNextStart) {
    // With KWin's name gone there is no device to update, yet setParameters still succeeds and the
    // file holds the setting.
    fKWin->unregisterService(QString::fromLatin1(KWinHidSystem::kService));
    ASSERT_EQ(fHid->setParameters(
                  PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(1)}})),
              kIoSuccess);
    EXPECT_EQ(groupsOf(configFile("kcminputrc"))
                  .value(deviceHeader(kSablecoilV2ProductId, sOurs))
                  .value(QStringLiteral("LeftHanded")),
              QStringLiteral("true"));
}

TEST_F(KWinHidSystemTest, BadValuesChangeNothing) {
    // One bad value fails the whole dictionary. The valid button mode reaches neither the device
    // nor a file, so values are checked before anything changes.
    EXPECT_EQ(fHid->setParameters(
                  PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(1)},
                                          {"HIDMouseAcceleration", PlistValue::string("fast")}})),
              kIoBadArgument);
    EXPECT_EQ(kwin(fOurs, "leftHanded"), QVariant(false));
    EXPECT_FALSE(QFile::exists(configFile("kcminputrc")));
}

} // namespace
