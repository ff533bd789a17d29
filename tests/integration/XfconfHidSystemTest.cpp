// SPDX-License-Identifier: MIT
// XfconfHidSystemTest: the HID system parameters on Xfce's settings daemon,
// the real xfconfd on a private session bus with its files in a temporary
// configuration folder, checked through xfconf's own D-Bus interface and the
// channel files it writes.
#include "Platform/linux/XfconfHidSystem.h"
#include "tests/support/PrivateDBus.h"
#include "tests/support/XfconfDaemon.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr const char* sPath = "/org/xfce/Xfconf";
constexpr const char* sInterface = "org.xfce.Xfconf";
// The paths devicePath gives for the two device names in the table below; each test expects
// properties under both.
const QString sFirst = QStringLiteral("/Orvix_Sablecoil");
const QString sSecond = QStringLiteral("/Orvix_Sablecoil_second_generation");

class XfconfHidSystemTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        sBus = new PrivateDBus;
        ASSERT_TRUE(sBus->start()) << sBus->error().toStdString();
        sConfig = new QTemporaryDir;
        ASSERT_TRUE(sConfig->isValid());
        // libxfconf finds the daemon on the session bus, GIO's own connection.
        setenv("DBUS_SESSION_BUS_ADDRESS", sBus->address().toUtf8().constData(), 1);
        sConnection = new QDBusConnection(sBus->connect(QStringLiteral("test")));
        startDaemon();
    }

    // Kept apart from SetUpTestSuite so that the test which stops the daemon can start a new one
    // on the same configuration folder.
    static void startDaemon() {
        sDaemon = new XfconfDaemon;
        ASSERT_TRUE(sDaemon->start(QStringLiteral(SABLECOIL_XFCONFD), sBus->address(),
                                   sConfig->path(), *sConnection))
            << sDaemon->error();
    }

    // Nulling the pointer lets SetUp's assertion catch a daemon that was not restarted.
    static void stopDaemon() {
        delete sDaemon;
        sDaemon = nullptr;
    }

    // Order is the reverse of start-up: the daemon before the connection it was started over, then
    // the bus, then the folder.
    static void TearDownTestSuite() {
        stopDaemon();
        delete sConnection;
        sConnection = nullptr;
        delete sBus;
        sBus = nullptr;
        delete sConfig;
        sConfig = nullptr;
    }

    // Both channels the HID system writes are cleared recursively from the root, so each test
    // starts from Xfce's defaults.
    void SetUp() override {
        ASSERT_NE(sDaemon, nullptr);
        for (const char* channel :
             {XfconfHidSystem::kPointersChannel, XfconfHidSystem::kXsettingsChannel}) {
            call(QStringLiteral("ResetProperty"),
                 {QString::fromLatin1(channel), QStringLiteral("/"), true});
        }
    }

    static QDBusMessage call(const QString& method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QString::fromLatin1(XfconfHidSystem::kBusName), QString::fromLatin1(sPath),
            QString::fromLatin1(sInterface), method);
        message.setArguments(arguments);
        return sConnection->call(message);
    }
    // The daemon's value of a property; invalid when it has none.
    static QVariant property(const char* channel, const QString& name) {
        const QDBusMessage reply =
            call(QStringLiteral("GetProperty"), {QString::fromLatin1(channel), name});
        // An error reply or an empty one gives an invalid QVariant, which compares unequal to any
        // expected value instead of failing on first().
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return {};
        }
        return reply.arguments().first().value<QDBusVariant>().variant();
    }
    // True only for a normal reply; an error reply from the daemon gives false.
    static bool setProperty(const char* channel, const QString& name, const QVariant& value) {
        return call(QStringLiteral("SetProperty"),
                    {QString::fromLatin1(channel), name, QVariant::fromValue(QDBusVariant(value))})
                   .type() == QDBusMessage::ReplyMessage;
    }
    // An array property's integers (xfconf sends arrays as "av").
    static QList<int> profileOf(const QVariant& value) {
        QList<int> result;
        // A missing or non-array value gives an empty list, which never equals a profile.
        if (!value.canConvert<QDBusArgument>()) {
            return result;
        }
        const auto argument = value.value<QDBusArgument>();
        argument.beginArray();
        // Each element arrives as a variant; for example the flat profile reads back as [0, 1, 0].
        while (!argument.atEnd()) {
            QDBusVariant item;
            argument >> item;
            result.append(item.variant().toInt());
        }
        argument.endArray();
        return result;
    }
    // Waits (bounded) until the daemon has the value: libxfconf sends its
    // writes without waiting for them.
    static bool daemonHas(const char* channel, const QString& name, const QVariant& expected) {
        // QVariant equality, so the stored type must match as well: 650 compares with an int, 0.5
        // with a double.
        return PrivateDBus::waitUntil([&] { return property(channel, name) == expected; });
    }

    static PrivateDBus* sBus;
    static QTemporaryDir* sConfig;
    static QDBusConnection* sConnection;
    static XfconfDaemon* sDaemon;
};

PrivateDBus* XfconfHidSystemTest::sBus = nullptr;
QTemporaryDir* XfconfHidSystemTest::sConfig = nullptr;
QDBusConnection* XfconfHidSystemTest::sConnection = nullptr;
XfconfDaemon* XfconfHidSystemTest::sDaemon = nullptr;

TEST(XfconfDevicePath, KeepsLettersDigitsDashUnderscoreAndMakesSpacesUnderscores) {
    struct Case {
        const char* name;
        const char* path;
    };
    // "a-b_c.d/e" becomes "/a-b_cde": dash and underscore stay, dot and slash are dropped;
    // parentheses go too, and a leading slash is added.
    const Case cases[] = {
        {"Orvix Sablecoil", "/Orvix_Sablecoil"},
        {"Orvix Sablecoil (second generation)", "/Orvix_Sablecoil_second_generation"},
        {"a-b_c.d/e", "/a-b_cde"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XfconfHidSystem::devicePath(c.name), c.path);
    }
}

// Worked example: a click time of 650000000 is expected as a double-click time of 650, button mode
// 1 as RightHanded false, and acceleration 2.0 as speed 0.5.
TEST_F(XfconfHidSystemTest, ParametersLandWhereXfceReadsThemForOurDevicesOnly) {
    XfconfHidSystem hid;
    ASSERT_TRUE(hid.isAvailable());
    ASSERT_EQ(hid.setParameters(PlistValue::dictionary({
                  {"HIDClickTime", PlistValue::int64(650000000)},
                  {"HIDPointerButtonMode", PlistValue::int32(1)},
                  {"HIDMouseAcceleration", PlistValue::real(2.0)},
              })),
              kIoSuccess);

    EXPECT_TRUE(daemonHas(XfconfHidSystem::kXsettingsChannel,
                          QString::fromLatin1(XfconfHidSystem::kDoubleClickProperty), 650));
    // Both device paths receive hand and speed, whatever mouse is plugged.
    for (const QString& device : {sFirst, sSecond}) {
        EXPECT_TRUE(daemonHas(XfconfHidSystem::kPointersChannel,
                              device + QString::fromLatin1(XfconfHidSystem::kRightHanded), false))
            << device.toStdString();
        EXPECT_TRUE(daemonHas(XfconfHidSystem::kPointersChannel,
                              device + QString::fromLatin1(XfconfHidSystem::kAccelSpeed), 0.5))
            << device.toStdString();
    }
    // Hand, speed and profile of each generation, and nothing else.
    QVariantMap properties;
    // Polled until at least six properties exist, since libxfconf's writes arrive later; the exact
    // count is checked afterwards.
    EXPECT_TRUE(PrivateDBus::waitUntil([&] {
        const QDBusMessage all =
            call(QStringLiteral("GetAllProperties"),
                 {QString::fromLatin1(XfconfHidSystem::kPointersChannel), QStringLiteral("/")});
        properties = qdbus_cast<QVariantMap>(all.arguments().value(0));
        return properties.size() >= 6;
    }));
    // Three per device (hand, speed, profile) for two devices; any further property fails here.
    EXPECT_EQ(properties.size(), 6);
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        EXPECT_TRUE(it.key().startsWith(sFirst + QLatin1Char('/')) ||
                    it.key().startsWith(sSecond + QLatin1Char('/')))
            << it.key().toStdString();
    }

    // Reading back through the daemon gives the same three parameters that were written.
    const auto back = hid.copyParameters();
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(back->intFor("HIDClickTime"), 650000000);
    EXPECT_EQ(back->intFor("HIDPointerButtonMode"), 1);
    EXPECT_DOUBLE_EQ(back->realFor("HIDMouseAcceleration", -9), 2.0);
}

// Acceleration 3.0 is expected as speed 1.0 with the adaptive profile; 0.0 then switches to the
// flat profile and leaves that speed as it was.
TEST_F(XfconfHidSystemTest, NoAccelerationIsTheFlatProfileAndKeepsSpeed) {
    XfconfHidSystem hid;
    ASSERT_EQ(hid.setParameters(
                  PlistValue::dictionary({{"HIDMouseAcceleration", PlistValue::real(3.0)}})),
              kIoSuccess);
    const QString speed = sSecond + QString::fromLatin1(XfconfHidSystem::kAccelSpeed);
    ASSERT_TRUE(daemonHas(XfconfHidSystem::kPointersChannel, speed, 1.0));
    const QString profile = sSecond + QString::fromLatin1(XfconfHidSystem::kAccelProfile);
    const QList<int> adaptive = {1, 0, 0};
    EXPECT_TRUE(PrivateDBus::waitUntil([&] {
        return profileOf(property(XfconfHidSystem::kPointersChannel, profile)) == adaptive;
    }));

    ASSERT_EQ(hid.setParameters(
                  PlistValue::dictionary({{"HIDMouseAcceleration", PlistValue::real(0.0)}})),
              kIoSuccess);
    // [adaptive, flat, custom], as Xfce lists libinput's profiles.
    const QList<int> flat = {0, 1, 0};
    EXPECT_TRUE(PrivateDBus::waitUntil([&] {
        return profileOf(property(XfconfHidSystem::kPointersChannel, profile)) == flat;
    })) << "no flat profile written";
    // Read once, with no wait: by the time the flat profile has arrived, the speed must still be
    // 1.0.
    EXPECT_EQ(property(XfconfHidSystem::kPointersChannel, speed), QVariant(1.0));
    const auto back = hid.copyParameters();
    ASSERT_TRUE(back.ok());
    // The flat profile reads back as acceleration 0.0, even though the stored speed is still 1.0.
    EXPECT_DOUBLE_EQ(back->realFor("HIDMouseAcceleration", -9), 0.0);
}

TEST_F(XfconfHidSystemTest, ValuesSetInXfceReadAsParameters) {
    XfconfHidSystem hid;
    ASSERT_TRUE(hid.isAvailable());
    // Xfce's defaults: nothing set reads as right-handed, 400 ms, speed 0.
    auto back = hid.copyParameters();
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->intFor("HIDClickTime"), 400000000);
    EXPECT_EQ(back->intFor("HIDPointerButtonMode"), 2);
    EXPECT_DOUBLE_EQ(back->realFor("HIDMouseAcceleration", -9), 1.0);

    // As Xfce's own settings dialog would store them.
    ASSERT_TRUE(setProperty(XfconfHidSystem::kXsettingsChannel,
                            QString::fromLatin1(XfconfHidSystem::kDoubleClickProperty), 300));
    // Written under the second device only; copyParameters is expected to report it all the same.
    ASSERT_TRUE(setProperty(XfconfHidSystem::kPointersChannel,
                            sSecond + QString::fromLatin1(XfconfHidSystem::kRightHanded), false));
    ASSERT_TRUE(setProperty(XfconfHidSystem::kPointersChannel,
                            sSecond + QString::fromLatin1(XfconfHidSystem::kAccelSpeed), -0.5));
    // Polled until all three values match; 300 is expected back as 300000000, RightHanded false as
    // mode 1, and speed -0.5 as acceleration 0.5; on failure the last reading is printed.
    EXPECT_TRUE(PrivateDBus::waitUntil([&] {
        back = hid.copyParameters();
        return back.ok() && back->intFor("HIDClickTime") == 300000000 &&
               back->intFor("HIDPointerButtonMode") == 1 &&
               back->realFor("HIDMouseAcceleration", -9) == 0.5;
    })) << (back.ok() ? back->debugString() : back.message());
}

// One bad entry refuses the whole dictionary, valid button mode included, and a value that is not
// a dictionary is refused too.
TEST_F(XfconfHidSystemTest, BadValuesChangeNothing) {
    XfconfHidSystem hid;
    EXPECT_EQ(
        hid.setParameters(PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(1)},
                                                  {"HIDClickTime", PlistValue::string("fast")}})),
        kIoBadArgument);
    EXPECT_EQ(hid.setParameters(PlistValue::int32(1)), kIoBadArgument);
    // A write that did happen shows up; the refused one before it did not.
    ASSERT_EQ(
        hid.setParameters(PlistValue::dictionary({{"HIDClickTime", PlistValue::int64(500000000)}})),
        kIoSuccess);
    // Waiting for this later write means the absence check below cannot pass only because a write
    // is still on its way.
    ASSERT_TRUE(daemonHas(XfconfHidSystem::kXsettingsChannel,
                          QString::fromLatin1(XfconfHidSystem::kDoubleClickProperty), 500));
    // No RightHanded value, so the button mode from the refused call was never written.
    EXPECT_FALSE(property(XfconfHidSystem::kPointersChannel,
                          sSecond + QString::fromLatin1(XfconfHidSystem::kRightHanded))
                     .isValid());
}

TEST_F(XfconfHidSystemTest, DaemonKeepsTheValuesInItsChannelFiles) {
    {
        XfconfHidSystem hid;
        ASSERT_EQ(hid.setParameters(PlistValue::dictionary({
                      {"HIDClickTime", PlistValue::int64(700000000)},
                      {"HIDPointerButtonMode", PlistValue::int32(1)},
                  })),
                  kIoSuccess);
        ASSERT_TRUE(daemonHas(XfconfHidSystem::kXsettingsChannel,
                              QString::fromLatin1(XfconfHidSystem::kDoubleClickProperty), 700));
        ASSERT_TRUE(daemonHas(XfconfHidSystem::kPointersChannel,
                              sSecond + QString::fromLatin1(XfconfHidSystem::kRightHanded), false));
    }
    // The daemon writes its files when it ends (or after a while).
    stopDaemon();
    // The folder under the temporary configuration directory where xfconfd keeps one XML file per
    // channel.
    const QString dir = sConfig->filePath(QStringLiteral("xfce4/xfconf/xfce-perchannel-xml/"));
    QFile pointers(dir + QStringLiteral("pointers.xml"));
    ASSERT_TRUE(pointers.open(QIODevice::ReadOnly)) << dir.toStdString();
    const QByteArray text = pointers.readAll();
    EXPECT_TRUE(text.contains("Orvix_Sablecoil_second_generation")) << text.toStdString();
    EXPECT_TRUE(text.contains("name=\"RightHanded\" type=\"bool\" value=\"false\""))
        << text.toStdString();
    QFile xsettings(dir + QStringLiteral("xsettings.xml"));
    ASSERT_TRUE(xsettings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        xsettings.readAll().contains("name=\"DoubleClickTime\" type=\"int\" value=\"700\""));
    // Restarted so that the later tests' SetUp finds a daemon on the same folder.
    startDaemon();
}

} // namespace
