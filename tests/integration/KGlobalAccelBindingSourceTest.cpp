// SPDX-License-Identifier: MIT
// KGlobalAccelBindingSourceTest: the desktop commands on KDE Plasma. A
// stand-in of KDE's global shortcut daemon (org.kde.kglobalaccel, a component
// object with shortcutNames and invokeShortcut, as KGlobalAccel exports them)
// on a private session bus, answering from a thread of its own, records which
// actions are invoked; kglobalshortcutsrc in a temporary XDG_CONFIG_HOME is
// read by the real kreadconfig5 (libkf5config-bin).
#include "Platform/linux/KGlobalAccelBindingSource.h"
#include "Platform/services/DesktopCommandBindings.h"
#include "tests/support/KGlobalAccelComponentStandIn.h"
#include "tests/support/PrivateDBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint8_t kSuper = 0x37;
constexpr std::uint8_t kAlt = 0x3A;

class KGlobalAccelBindingSourceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fConfig.isValid());
        // XDG_CONFIG_HOME points kreadconfig5 at the temporary folder, so the only
        // kglobalshortcutsrc it reads is the one writeShortcuts puts there.
        setenv("XDG_CONFIG_HOME", fConfig.path().toUtf8().constData(), 1);
        // A fixed layout keeps the key codes made from shortcut text the same on any host.
        setenv("XKB_DEFAULT_LAYOUT", "us", 1);
        ASSERT_TRUE(fBus.start()) << fBus.error().toStdString();
        // There are two connections: fDaemon, which claims the daemon's name, and fAgent, the
        // client the binding source calls through.
        fDaemon = std::make_unique<QDBusConnection>(fBus.connect(QStringLiteral("kglobalaccel")));
        fAgent = std::make_unique<QDBusConnection>(fBus.connect(QStringLiteral("agent")));
        fKWin.fNames = {QStringLiteral("Window Minimize"), QStringLiteral("Show Desktop"),
                        QStringLiteral("Window Close")};
        // The thread is started and fKWin moved onto it before export, so fKWin can answer calls
        // that the test thread makes and then waits on.
        fServer.start();
        fKWin.moveToThread(&fServer);
        // The object is exported here, but the service name is claimed only in registerDaemon, so
        // a test can leave the daemon off the bus.
        ASSERT_TRUE(fDaemon->registerObject(QStringLiteral("/component/kwin"), &fKWin,
                                            QDBusConnection::ExportAllSlots));
        auto source = std::make_unique<KGlobalAccelBindingSource>(*fAgent);
        fBindings = std::make_unique<DesktopCommandBindings>(DesktopFamily::Kde, std::move(source));
    }
    // Stops the thread that answers for fKWin before the fixture's members are destroyed.
    void TearDown() override {
        fServer.quit();
        fServer.wait();
    }

    // Kept out of SetUp so a test can set fKWin's refusal first, or never claim the name.
    void registerDaemon() {
        ASSERT_TRUE(
            fDaemon->registerService(QString::fromLatin1(KGlobalAccelBindingSource::kService)));
    }
    // Truncate replaces any earlier text, and the file closes when QFile goes out of scope, before
    // perform reads it.
    void writeShortcuts(const char* text) {
        QFile file(fConfig.filePath(QStringLiteral("kglobalshortcutsrc")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QTemporaryDir fConfig;
    PrivateDBus fBus;
    std::unique_ptr<QDBusConnection> fDaemon;
    std::unique_ptr<QDBusConnection> fAgent;
    KGlobalAccelComponentStandIn fKWin;
    QThread fServer;
    std::unique_ptr<DesktopCommandBindings> fBindings;
};

TEST_F(KGlobalAccelBindingSourceTest, AnActionTheDaemonKnowsIsInvokedByName) {
    registerDaemon();
    const struct {
        std::uint16_t command;
        const char* action;
    } cases[] = {
        {0x2000, "Window Minimize"},
        {0x2400, "Window Minimize"},
        {0x2D00, "Show Desktop"},
        {0x2200, "Window Close"},
    };
    // Names are collected in call order. Both 0x2000 and 0x2400 name Window Minimize, so invoked()
    // must record each call, including the repeat.
    QStringList expected;
    for (const auto& c : cases) {
        const auto outcome = fBindings->perform(c.command);
        EXPECT_TRUE(outcome.known);
        // No keys means the action was invoked by name, not posted as keys.
        EXPECT_FALSE(outcome.keys) << c.action;
        EXPECT_TRUE(outcome.notice.empty()) << outcome.notice;
        expected.append(QString::fromLatin1(c.action));
    }
    EXPECT_EQ(fKWin.invoked(), expected);
}

TEST_F(KGlobalAccelBindingSourceTest, AnActionItDoesNotKnowPostsTheUsersKeys) {
    registerDaemon();
    // "ExposeClass" is not among the component's names: its keys, as rebound.
    writeShortcuts("[kwin]\n"
                   "ExposeClass=Meta+F7,Ctrl+F7,Toggle Present Windows (Window class)\n");
    // ExposeClass is missing from shortcutNames, so the source falls back to the file. It posts
    // the first current shortcut, Meta+F7, not the default Ctrl+F7 in the second field, and
    // invokes nothing.
    const auto outcome = fBindings->perform(0x2C00);
    ASSERT_TRUE(outcome.keys) << outcome.notice;
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kSuper}, 0x62}));
    EXPECT_TRUE(fKWin.invoked().isEmpty());
}

TEST_F(KGlobalAccelBindingSourceTest, WithoutTheDaemonTheRebindingInTheFileCounts) {
    // No daemon on the bus: kglobalshortcutsrc as the real kreadconfig5 reads it.
    writeShortcuts("[kwin]\n"
                   "Window Minimize=Meta+M\\tMeta+PgDown,Meta+PgDown,Minimize Window\n"
                   "Show Desktop=none,Meta+D,Peek at Desktop\n"
                   "Walk Through Windows of Current Application=Alt+`,Alt+`,Walk Through\n");
    // The backslash-t in the C string is the file's escape for a tab. The current list is Meta+M
    // then Meta+PgDown, and the first, Meta+M, is posted.
    auto outcome = fBindings->perform(0x2000);
    ASSERT_TRUE(outcome.keys) << outcome.notice;
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kSuper}, 0x2E}));

    // A current shortcut of "none" gives no keys, and a notice names the file, group and key.
    outcome = fBindings->perform(0x2D00);
    EXPECT_FALSE(outcome.keys);
    EXPECT_NE(outcome.notice.find("kglobalshortcutsrc [kwin] Show Desktop"), std::string::npos)
        << outcome.notice;
    // The notice comes once; a repeat of the same command carries none.
    EXPECT_TRUE(fBindings->perform(0x2D00).notice.empty());

    // Comes from the Walk Through entry's current shortcut, Alt+`.
    outcome = fBindings->perform(0x2100);
    ASSERT_TRUE(outcome.keys) << outcome.notice;
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kAlt}, 0x32}));

    // Not in the file: KDE's default, Alt+F4.
    outcome = fBindings->perform(0x2200);
    ASSERT_TRUE(outcome.keys) << outcome.notice;
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kAlt}, 0x76}));
}

TEST_F(KGlobalAccelBindingSourceTest, ARefusedInvocationPostsTheKeysAndSaysSoOnce) {
    // Set before the name is claimed, so the very first invocation is refused.
    fKWin.fRefuse = true;
    registerDaemon();
    // The refusal falls back to posting keys, and the notice carries the daemon's "not now"
    // reason; the repeated call gets no notice.
    const auto first = fBindings->perform(0x2D00);
    ASSERT_TRUE(first.keys) << first.notice;
    EXPECT_EQ(*first.keys, (KeyCombination{{kSuper}, 0x02}));
    EXPECT_NE(first.notice.find("not now"), std::string::npos) << first.notice;
    EXPECT_TRUE(fBindings->perform(0x2D00).notice.empty());
}

TEST(KGlobalAccelEntries, TheFirstCurrentShortcut) {
    const struct {
        const char* entry;
        const char* current;
    } cases[] = {
        {"Meta+PgDown,Meta+PgDown,Minimize Window", "Meta+PgDown"},
        {"Meta+M\tMeta+PgDown,Meta+PgDown,Minimize Window", "Meta+M"},
        {"none,Meta+D,Peek at Desktop", "none"},
        {",Meta+D,Peek at Desktop", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // currentShortcut takes the text before the first comma and, within that, the text before
        // the first tab. "none" comes back as it stands, and an empty field or entry gives an
        // empty string.
        EXPECT_EQ(KGlobalAccelBindingSource::currentShortcut(QString::fromUtf8(c.entry)),
                  QString::fromUtf8(c.current))
            << c.entry;
    }
}

} // namespace
