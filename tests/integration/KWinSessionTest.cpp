// SPDX-License-Identifier: MIT
// KWinSessionTest: the KDE Plasma paths against the real KWin (kwin_wayland
// --virtual, tests/support/KWinCompositor) on a private session bus: the
// KWin actions the command table names are the ones KWin offers, the KDE
// defaults of the table are the shortcuts KWin itself binds (as it writes
// them to kglobalshortcutsrc), a command KWin offers is carried out by KWin,
// one it does not offer posts its keys, and the pointer parameters are kept
// in Plasma's files while a headless KWin has no input device of ours.
#include "Platform/keys/Accelerator.h"
#include "Platform/keys/DesktopCommands.h"
#include "Platform/keys/KeyboardLayout.h"
#include "Platform/linux/KConfigTool.h"
#include "Platform/linux/KGlobalAccelBindingSource.h"
#include "Platform/linux/KWinHidSystem.h"
#include "Platform/services/DesktopCommandBindings.h"
#include "Shared/CommandCodes.h"
#include "tests/support/KWinCompositor.h"
#include "tests/support/PrivateDBus.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

constexpr std::uint8_t kSuper = 0x37;
constexpr std::uint8_t kControl = 0x3B;
constexpr std::uint8_t kKeyI = 0x22;

// The same shortcut: the same key with the same modifiers, in any order (a
// desktop matches the keys held, not the order they went down in).
bool SameShortcut(KeyCombination a, KeyCombination b) {
    std::sort(a.modifiers.begin(), a.modifiers.end());
    std::sort(b.modifiers.begin(), b.modifiers.end());
    return a == b;
}

bool IsKWinAction(const DesktopCommand& command) {
    return command.kdeObject != nullptr && std::string_view(command.kdeObject) == "kwin";
}

class KWinSessionTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fFolder.isValid());
        ASSERT_TRUE(fBus.start()) << fBus.error().toStdString();
        fAgent = std::make_unique<QDBusConnection>(fBus.connect(QStringLiteral("agent")));
        // The agent reads KWin's files where KWin writes them.
        setenv("XDG_CONFIG_HOME", configPath().toUtf8().constData(), 1);
        setenv("XKB_DEFAULT_LAYOUT", "us", 1);
    }
    void TearDown() override { fKWin.stop(); }

    QString configPath() const { return fFolder.filePath(QStringLiteral("config")); }

    // Starts KWin, with the invert effect on when asked (it is off by default,
    // and only an effect that is on offers its action).
    void startKWin(bool invertEffect) {
        if (invertEffect) {
            ASSERT_TRUE(QDir().mkpath(configPath()));
            QFile rc(configPath() + QStringLiteral("/kwinrc"));
            ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
            rc.write("[Plugins]\ninvertEnabled=true\n");
        }
        ASSERT_TRUE(fKWin.start(fBus.address(), fFolder.path(), *fAgent)) << fKWin.error();
    }

    QStringList kwinActions() {
        const QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.kglobalaccel"), QStringLiteral("/component/kwin"),
            QStringLiteral("org.kde.kglobalaccel.Component"), QStringLiteral("shortcutNames"));
        const QDBusReply<QStringList> reply = fAgent->call(call, QDBus::Block, 5000);
        return reply.isValid() ? reply.value() : QStringList();
    }

    QVariant kwinProperty(const char* name) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.KWin"), QStringLiteral("/KWin"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        call << QStringLiteral("org.kde.KWin") << QString::fromLatin1(name);
        const QDBusReply<QDBusVariant> reply = fAgent->call(call, QDBus::Block, 5000);
        return reply.isValid() ? reply.value().variant() : QVariant();
    }

    std::unique_ptr<DesktopCommandBindings> bindings() {
        return std::make_unique<DesktopCommandBindings>(
            DesktopFamily::Kde, std::make_unique<KGlobalAccelBindingSource>(*fAgent));
    }

    QTemporaryDir fFolder;
    PrivateDBus fBus;
    std::unique_ptr<QDBusConnection> fAgent;
    KWinCompositor fKWin;
};

TEST_F(KWinSessionTest, EveryKWinActionOfTheTableIsOneKWinOffers) {
    startKWin(true);
    // Effects register their actions as they load, a little after KWin's name.
    QStringList missing;
    PrivateDBus::waitUntil(
        [&] {
            const QStringList offered = kwinActions();
            missing.clear();
            for (const DesktopCommand& command : DesktopCommands::all()) {
                if (IsKWinAction(command) &&
                    !offered.contains(QString::fromLatin1(command.kdeAction))) {
                    missing.append(QString::fromLatin1(command.kdeAction));
                }
            }
            return missing.isEmpty();
        },
        30000);
    EXPECT_TRUE(missing.isEmpty())
        << "not offered by KWin: " << missing.join(QStringLiteral(", ")).toStdString();
}

// KWin writes every action's shortcuts to kglobalshortcutsrc ("current
// shortcuts, tab-separated,default,description"); the table's KDE default of
// each KWin action must type one of KWin's current shortcuts.
TEST_F(KWinSessionTest, TheKdeDefaultsOfTheTableAreKWinsOwnShortcuts) {
    startKWin(true);
    ASSERT_TRUE(PrivateDBus::waitUntil(
        [&] { return kwinActions().contains(QStringLiteral("Invert")); }, 30000));
    fKWin.stop();

    const auto layout = KeyboardLayout::fromNames("us");
    ASSERT_TRUE(layout.ok()) << layout.message();
    KConfigTool tool;
    ASSERT_TRUE(tool.isAvailable());
    int compared = 0;
    for (const DesktopCommand& command : DesktopCommands::all()) {
        if (!IsKWinAction(command) || command.kde == nullptr) {
            continue;
        }
        const QString entry =
            tool.read(QString::fromLatin1(KGlobalAccelBindingSource::kShortcutsFile),
                      {QStringLiteral("kwin")}, QString::fromLatin1(command.kdeAction), QString());
        ASSERT_FALSE(entry.isEmpty()) << "KWin wrote no entry for " << command.kdeAction;
        const auto ours = Accelerator::parse(command.kde, Accelerator::Syntax::Gtk, **layout);
        ASSERT_TRUE(ours.ok()) << command.kde << ": " << ours.message();
        bool found = false;
        for (const QString& shortcut :
             entry.section(QLatin1Char(','), 0, 0).split(QLatin1Char('\t'))) {
            const auto theirs =
                Accelerator::parse(shortcut.toStdString(), Accelerator::Syntax::Qt, **layout);
            found = found || (theirs.ok() && SameShortcut(*theirs, *ours));
        }
        EXPECT_TRUE(found) << command.name << ": the table's " << command.kde << ", KWin's "
                           << entry.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

TEST_F(KWinSessionTest, ShowDesktopIsCarriedOutByKWin) {
    startKWin(false);
    ASSERT_EQ(kwinProperty("showingDesktop"), QVariant(false));
    const auto outcome = bindings()->perform(kCommandShowDesktop);
    EXPECT_TRUE(outcome.known);
    EXPECT_FALSE(outcome.keys) << "keys posted instead of KWin's own action";
    EXPECT_TRUE(outcome.notice.empty()) << outcome.notice;
    EXPECT_TRUE(PrivateDBus::waitUntil(
        [&] { return kwinProperty("showingDesktop") == QVariant(true); }, 10000))
        << qPrintable(fKWin.log());
}

// Invert is an effect's action, offered only while the effect is on: with it
// off (KWin's default) the agent posts the shortcut instead.
TEST_F(KWinSessionTest, AnActionKWinDoesNotOfferNowPostsItsKeys) {
    startKWin(false);
    ASSERT_TRUE(PrivateDBus::waitUntil(
        [&] { return kwinActions().contains(QStringLiteral("Show Desktop")); }, 30000));
    ASSERT_FALSE(kwinActions().contains(QStringLiteral("Invert")));
    const auto outcome = bindings()->perform(kCommandInvertColours);
    ASSERT_TRUE(outcome.keys) << outcome.notice;
    EXPECT_EQ(*outcome.keys, (KeyCombination{{kControl, kSuper}, kKeyI}));
}

// A headless KWin has no input devices (no libinput): the parameters are
// kept in Plasma's files for when our mouse comes, and that is a success.
TEST_F(KWinSessionTest, WithoutOurDeviceInKWinTheParametersAreKeptInPlasmasFiles) {
    startKWin(false);
    KWinHidSystem hid(*fAgent);
    ASSERT_EQ(hid.setParameters(PlistValue::dictionary({
                  {"HIDClickTime", PlistValue::int64(550000000)},
                  {"HIDPointerButtonMode", PlistValue::int32(1)},
                  {"HIDMouseAcceleration", PlistValue::real(2.0)},
              })),
              kIoSuccess);
    const auto back = hid.copyParameters();
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(back->intFor("HIDClickTime"), 550000000);
    EXPECT_EQ(back->intFor("HIDPointerButtonMode"), 1);
    EXPECT_DOUBLE_EQ(back->realFor("HIDMouseAcceleration", -9), 2.0);
}

} // namespace
