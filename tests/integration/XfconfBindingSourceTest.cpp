// SPDX-License-Identifier: MIT
// XfconfBindingSourceTest: the desktop commands as Xfce binds them, read from
// the real xfconfd on a private session bus (its files in a temporary
// configuration folder): the user's set, the default set where the user has
// none, an action missing from the user's set, and a command line's shortcut.
#include "Platform/linux/XfconfBindingSource.h"
#include "Platform/linux/SessionCommandBindings.h"
#include "Platform/linux/XfconfHidSystem.h"
#include "tests/support/PrivateDBus.h"
#include "tests/support/XfconfDaemon.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Modifier codes that the expected key combinations below are built from; each test compares whole
// combinations, so the modifiers' order within a combination matters as well as their values.
constexpr std::uint8_t kSuper = 0x37;
constexpr std::uint8_t kShift = 0x38;
constexpr std::uint8_t kAlt = 0x3A;
constexpr std::uint8_t kCtrl = 0x3B;

class XfconfBindingSourceTest : public testing::Test {
protected:
    // Runs once for all tests: a private bus, a temporary folder for xfconfd's files, and the
    // daemon on that bus, each started only after the one before it succeeded.
    static void SetUpTestSuite() {
        sBus = new PrivateDBus;
        ASSERT_TRUE(sBus->start()) << sBus->error().toStdString();
        sConfig = new QTemporaryDir;
        ASSERT_TRUE(sConfig->isValid());
        // The code under test reaches xfconfd through the session bus, so this must point at the
        // private bus before any SessionCommandBindings is created.
        setenv("DBUS_SESSION_BUS_ADDRESS", sBus->address().toUtf8().constData(), 1);
        // Pins the default keyboard layout so the key names in the bindings resolve to the same
        // codes whatever the host's own layout is.
        setenv("XKB_DEFAULT_LAYOUT", "us", 1);
        sConnection = new QDBusConnection(sBus->connect(QStringLiteral("test")));
        sDaemon = new XfconfDaemon;
        ASSERT_TRUE(sDaemon->start(QStringLiteral(SABLECOIL_XFCONFD), sBus->address(),
                                   sConfig->path(), *sConnection))
            << sDaemon->error();
    }

    // The daemon goes first because it was started over sConnection.
    static void TearDownTestSuite() {
        delete sDaemon;
        sDaemon = nullptr;
        delete sConnection;
        delete sBus;
        delete sConfig;
    }

    void SetUp() override {
        // A failed bus start returns from SetUpTestSuite before the daemon exists, so each test
        // then fails here instead of calling through a null connection.
        ASSERT_NE(sDaemon, nullptr);
        // With the recursive flag set on the root path, this clears the whole channel, so no test
        // sees properties left by an earlier one.
        call(QStringLiteral("ResetProperty"), {channel(), QStringLiteral("/"), true});
    }

    static QString channel() { return QString::fromLatin1(XfconfBindingSource::kChannel); }
    static QDBusMessage call(const QString& method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QString::fromLatin1(XfconfHidSystem::kBusName), QStringLiteral("/org/xfce/Xfconf"),
            QStringLiteral("org.xfce.Xfconf"), method);
        message.setArguments(arguments);
        return sConnection->call(message);
    }
    // SetProperty takes a D-Bus variant, so the value is wrapped in QDBusVariant; any error reply
    // fails the assertion and names the property.
    static void set(const char* name, const QVariant& value) {
        ASSERT_EQ(call(QStringLiteral("SetProperty"), {channel(), QString::fromUtf8(name),
                                                       QVariant::fromValue(QDBusVariant(value))})
                      .type(),
                  QDBusMessage::ReplyMessage)
            << name;
    }

    static PrivateDBus* sBus;
    static QTemporaryDir* sConfig;
    static QDBusConnection* sConnection;
    static XfconfDaemon* sDaemon;
};

PrivateDBus* XfconfBindingSourceTest::sBus = nullptr;
QTemporaryDir* XfconfBindingSourceTest::sConfig = nullptr;
QDBusConnection* XfconfBindingSourceTest::sConnection = nullptr;
XfconfDaemon* XfconfBindingSourceTest::sDaemon = nullptr;

// The custom override flag makes the user's set the one in force, so the defaults are ignored even
// for actions the user's set lacks.
TEST_F(XfconfBindingSourceTest, TheUsersSetCounts) {
    set("/xfwm4/custom/override", true);
    set("/xfwm4/custom/<Super>m", QStringLiteral("hide_window_key"));
    set("/xfwm4/custom/<Alt>F4", QStringLiteral("close_window_key"));
    set("/xfwm4/default/<Alt>F9", QStringLiteral("hide_window_key"));
    set("/xfwm4/default/<Primary><Alt>d", QStringLiteral("show_desktop_key"));
    auto bindings = SessionCommandBindings::create("XFCE");
    auto outcome = bindings->perform(0x2000);
    ASSERT_TRUE(outcome.keys) << outcome.notice;
    // Expects the Super-only combination from the custom entry rather than the Alt one from the
    // default entry.
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kSuper}, 0x2E}));
    // Not in the user's set: Xfce has no shortcut for it, whatever the defaults say.
    outcome = bindings->perform(0x2D00);
    // No keys, and the notice names the custom set and the missing action.
    EXPECT_FALSE(outcome.keys);
    EXPECT_NE(outcome.notice.find("/xfwm4/custom \"show_desktop_key\""), std::string::npos)
        << outcome.notice;
    // Asking again for the same missing action gives an empty notice, so it is reported only once.
    EXPECT_TRUE(bindings->perform(0x2D00).notice.empty());
}

// Without the override flag the default set applies, and /commands/custom supplies command lines'
// shortcuts.
TEST_F(XfconfBindingSourceTest, TheDefaultSetWhereTheUserHasNone) {
    set("/xfwm4/default/<Alt>F9", QStringLiteral("hide_window_key"));
    set("/xfwm4/default/<Primary><Alt>d", QStringLiteral("show_desktop_key"));
    set("/commands/custom/<Shift>Print", QStringLiteral("xfce4-screenshooter -f"));
    auto bindings = SessionCommandBindings::create("XFCE");
    auto outcome = bindings->perform(0x2D00);
    ASSERT_TRUE(outcome.keys) << outcome.notice;
    // "<Primary><Alt>d" yields Ctrl then Alt, so <Primary> is read as Ctrl.
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kCtrl, kAlt}, 0x02}));
    outcome = bindings->perform(0x2900);
    ASSERT_TRUE(outcome.keys) << outcome.notice;
    // The Shift-only combination comes from the "<Shift>Print" entry under /commands/custom.
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kShift}, 0x80}));
}

// After SetUp's reset the channel holds nothing, yet the source still returns Alt+F9, the same
// binding the default set gives in the test above.
TEST_F(XfconfBindingSourceTest, AnEmptyChannelGivesXfcesDefaults) {
    auto bindings = SessionCommandBindings::create("XFCE");
    const auto outcome = bindings->perform(0x2000);
    ASSERT_TRUE(outcome.keys) << outcome.notice;
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kAlt}, 0x65})); // Alt+F9
}

} // namespace
