// SPDX-License-Identifier: MIT
// End-to-end tests of the agent with the session's own desktop services on
// the virtual platform (SABLECOIL_SESSION_DESKTOP=1), once per desktop family:
// the mouse, the kernel, the console session and the posted events stay the
// simulator's, the pointer parameters and the command bindings are the
// desktop's. Each family's store is real or a stand-in of it, private to the
// test: GSettings with its keyfile backend in the temporary XDG_CONFIG_HOME
// (GNOME, Cinnamon, MATE), the real xfconfd on the private bus (Xfce), KWin's
// input devices and a KGlobalAccel component as stand-ins with the files by
// the real kwriteconfig5 (KDE). The settings change as in the window, through
// sablecoilctl (the window's settings model, its file and broadcast); what
// the desktop got is read from outside the agent, with the desktop's own
// tools where it has them.
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/linux/KGlobalAccelBindingSource.h"
#include "Platform/linux/KWinHidSystem.h"
#include "tests/support/AgentSuite.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/KGlobalAccelComponentStandIn.h"
#include "tests/support/KWinDeviceManagerStandIn.h"
#include "tests/support/KWinInputDeviceStandIn.h"
#include "tests/support/XfconfDaemon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

enum class Store { GSettings, Xfconf, Kde };

// One place where the desktop keeps a parameter, read from outside the agent:
// a program's output (gsettings, xfconf-query, kreadconfig5), or, without a
// program, the property args[0] of the KWin stand-in's device of ours.
struct Place {
    const char* program;
    QStringList args;
    QString expected;
};

struct SessionDesktopCase {
    const char* name;
    const char* desktop; // XDG_CURRENT_DESKTOP
    Store store;
    // How the agent's log names the pointer parameters' backend.
    const char* backend;
    // The agent's start: the factory double-click time (1.7 s) and no acceleration.
    std::vector<Place> atStart;
    // After acceleration 2.0, the left hand and double-click speed 7 (0.8 s).
    std::vector<Place> changed;
    // Programs run before the agent starts: the user binds "Show desktop" to
    // Super+J. (KDE: the KGlobalAccel stand-in knows the action instead.)
    std::vector<std::pair<const char*, QStringList>> binding;
    // A press of button 5 set to "Show desktop", as posted.
    QStringList events;
    // KDE: the action invoked by name.
    const char* invoked;
};

const QString sOurs = QStringLiteral("Orvix Sablecoil (second generation)");
const QString sOurXfconfDevice = QStringLiteral("/Orvix_Sablecoil_second_generation");
const QString sRelease = QStringLiteral("00 00 00 00 00 00 00 00");

Place Gs(const char* schema, const char* key, const char* expected) {
    return {"gsettings",
            {QStringLiteral("get"), QString::fromLatin1(schema), QString::fromLatin1(key)},
            QString::fromLatin1(expected)};
}

Place Xf(const char* channel, const QString& property, const char* expected) {
    return {"xfconf-query",
            {QStringLiteral("-c"), QString::fromLatin1(channel), QStringLiteral("-p"), property},
            QString::fromLatin1(expected)};
}

// A key of our device's group in kcminputrc, or of kdeglobals' [KDE].
Place KInput(const char* key, const char* expected) {
    return {"kreadconfig5",
            {QStringLiteral("--file"), QStringLiteral("kcminputrc"), QStringLiteral("--group"),
             QStringLiteral("Libinput"), QStringLiteral("--group"),
             QString::number(kSablecoilVendorId), QStringLiteral("--group"),
             QString::number(kSablecoilV2ProductId), QStringLiteral("--group"), sOurs,
             QStringLiteral("--key"), QString::fromLatin1(key)},
            QString::fromLatin1(expected)};
}

Place KGlobals(const char* key, const char* expected) {
    return {"kreadconfig5",
            {QStringLiteral("--file"), QStringLiteral("kdeglobals"), QStringLiteral("--group"),
             QStringLiteral("KDE"), QStringLiteral("--key"), QString::fromLatin1(key)},
            QString::fromLatin1(expected)};
}

Place KWin(const char* property, const char* expected) {
    return {nullptr, {QString::fromLatin1(property)}, QString::fromLatin1(expected)};
}

// Super+J, as the simulator logs it.
const QStringList sSuperJ{QStringLiteral("flags 0x100000"), QStringLiteral("keydown 0x26 repeat=0"),
                          QStringLiteral("keyup 0x26"), QStringLiteral("flags 0x0"),
                          QStringLiteral("flags 0x0")};

std::vector<Place> GsChanged(const char* schema, const char* speedKey, const char* speed) {
    return {Gs(schema, "double-click", "800"), Gs(schema, "left-handed", "true"),
            Gs(schema, speedKey, speed), Gs(schema, "accel-profile", "'default'")};
}

std::vector<Place> GsAtStart(const char* schema) {
    return {Gs(schema, "double-click", "1700"), Gs(schema, "left-handed", "false"),
            Gs(schema, "accel-profile", "'flat'")};
}

// The user binds "Show desktop" to Super+J: a list of shortcuts (GNOME,
// Cinnamon) or one (MATE's window manager).
std::pair<const char*, QStringList> GsBind(const char* schema, const char* value = "['<Super>j']") {
    return {"gsettings",
            {QStringLiteral("set"), QString::fromLatin1(schema), QStringLiteral("show-desktop"),
             QString::fromLatin1(value)}};
}

std::vector<SessionDesktopCase> Cases() {
    const char* gnome = "org.gnome.desktop.peripherals.mouse";
    const char* cinnamon = "org.cinnamon.desktop.peripherals.mouse";
    const char* mate = "org.mate.peripherals-mouse";
    const QString profile = sOurXfconfDevice + QStringLiteral("/Properties/");
    return {
        {"Gnome",
         "GNOME",
         Store::GSettings,
         "GNOME (GSettings org.gnome.desktop.peripherals.mouse)",
         GsAtStart(gnome),
         GsChanged(gnome, "speed", "0.5"),
         {GsBind("org.gnome.desktop.wm.keybindings")},
         sSuperJ,
         nullptr},
        {"Cinnamon",
         "X-Cinnamon",
         Store::GSettings,
         "Cinnamon (GSettings org.cinnamon.desktop.peripherals.mouse)",
         GsAtStart(cinnamon),
         GsChanged(cinnamon, "speed", "0.5"),
         {GsBind("org.cinnamon.desktop.keybindings.wm")},
         sSuperJ,
         nullptr},
        // MATE's speed is its motion multiplier (1 + 1.5 × 4.5); its
        // shortcuts are its window manager's.
        {"Mate",
         "MATE",
         Store::GSettings,
         "MATE (GSettings org.mate.peripherals-mouse)",
         GsAtStart(mate),
         GsChanged(mate, "motion-acceleration", "7.75"),
         {GsBind("org.mate.Marco.global-keybindings", "'<Super>j'")},
         sSuperJ,
         nullptr},
        {"Xfce",
         "XFCE",
         Store::Xfconf,
         "Xfce (xfconf channels pointers and xsettings",
         {Xf("xsettings", QStringLiteral("/Net/DoubleClickTime"), "1700"),
          Xf("pointers", sOurXfconfDevice + QStringLiteral("/RightHanded"), "true"),
          Xf("pointers", profile + QStringLiteral("libinput_Accel_Profile_Enabled"),
             "Value is an array with 3 items:\n\n0\n1\n0")},
         {Xf("xsettings", QStringLiteral("/Net/DoubleClickTime"), "800"),
          Xf("pointers", sOurXfconfDevice + QStringLiteral("/RightHanded"), "false"),
          Xf("pointers", profile + QStringLiteral("libinput_Accel_Speed"), "0.500000"),
          Xf("pointers", profile + QStringLiteral("libinput_Accel_Profile_Enabled"),
             "Value is an array with 3 items:\n\n1\n0\n0")},
         {{"xfconf-query",
           {QStringLiteral("-c"), QStringLiteral("xfce4-keyboard-shortcuts"), QStringLiteral("-p"),
            QStringLiteral("/xfwm4/custom/<Super>j"), QStringLiteral("-n"), QStringLiteral("-t"),
            QStringLiteral("string"), QStringLiteral("-s"), QStringLiteral("show_desktop_key")}}},
         sSuperJ,
         nullptr},
        {"Kde",
         "KDE",
         Store::Kde,
         "KDE Plasma (KWin's input devices on D-Bus",
         {KGlobals("DoubleClickInterval", "1700"), KWin("leftHanded", "false"),
          KWin("pointerAccelerationProfileFlat", "true"),
          KInput("PointerAccelerationProfile", "1")},
         {KGlobals("DoubleClickInterval", "800"), KWin("leftHanded", "true"),
          KWin("pointerAcceleration", "0.5"), KWin("pointerAccelerationProfileAdaptive", "true"),
          KInput("LeftHanded", "true"), KInput("PointerAcceleration", "0.500"),
          KInput("PointerAccelerationProfile", "2")},
         {},
         // Invoked by name: no keys, only the modifiers' state said again.
         {QStringLiteral("flags 0x0")},
         "Show Desktop"},
    };
}

void PrintTo(const SessionDesktopCase& c, std::ostream* out) {
    *out << c.name;
}

class AgentOnSessionDesktop : public AgentSuite,
                              public testing::WithParamInterface<SessionDesktopCase> {
protected:
    void TearDown() override {
        AgentSuite::TearDown();
        fXfconf.stop();
        if (fKde) {
            fKde->disconnectFromBus(QStringLiteral("kde-stand-ins"));
            fKde.reset();
            fKdeThread.quit();
            fKdeThread.wait();
        }
    }

    // The family's store, private to the test, before any program uses it.
    void startDesktop(const SessionDesktopCase& c) {
        suite.setDesktop(QString::fromLatin1(c.desktop));
        suite.setVariable(QStringLiteral("SABLECOIL_SESSION_DESKTOP"), QStringLiteral("1"));
        switch (c.store) {
        case Store::GSettings:
            suite.setVariable(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
            break;
        case Store::Xfconf:
            ASSERT_TRUE(fXfconf.start(QStringLiteral(SABLECOIL_XFCONFD), suite.busAddress(),
                                      suite.tempPath(QStringLiteral("config")), suite.connection()))
                << fXfconf.error();
            break;
        case Store::Kde:
            startKdeStandIns();
            break;
        }
    }

    // KWin's device manager listing our device, and KGlobalAccel's KWin
    // component; they answer from a thread of their own, as from KDE's
    // own processes.
    void startKdeStandIns() {
        fDevice.fName = sOurs;
        fDevice.fSysName = QStringLiteral("event12");
        fDevice.fVendor = kSablecoilVendorId;
        fDevice.fProduct = kSablecoilV2ProductId;
        fManager.fSysNames = {fDevice.fSysName};
        fComponent.fNames = {QStringLiteral("Window Minimize"), QStringLiteral("Show Desktop")};
        fKdeThread.start();
        for (QObject* object : std::initializer_list<QObject*>{&fDevice, &fManager, &fComponent}) {
            object->moveToThread(&fKdeThread);
        }
        fKde = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(suite.busAddress(), QStringLiteral("kde-stand-ins")));
        ASSERT_TRUE(fKde->isConnected());
        const auto exported = QDBusConnection::ExportAllProperties;
        ASSERT_TRUE(fKde->registerObject(QString::fromLatin1(KWinHidSystem::kManagerPath),
                                         &fManager, exported));
        ASSERT_TRUE(fKde->registerObject(QString::fromLatin1(KWinHidSystem::kManagerPath) +
                                             QLatin1Char('/') + fDevice.fSysName,
                                         &fDevice, exported));
        ASSERT_TRUE(fKde->registerObject(QStringLiteral("/component/kwin"), &fComponent,
                                         QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(fKde->registerService(QString::fromLatin1(KWinHidSystem::kService)));
        ASSERT_TRUE(
            fKde->registerService(QString::fromLatin1(KGlobalAccelBindingSource::kService)));
    }

    QString read(const Place& place) {
        if (place.program != nullptr) {
            return suite.run(QString::fromLatin1(place.program), place.args).out.trimmed();
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(KWinHidSystem::kService),
            QString::fromLatin1(KWinHidSystem::kManagerPath) + QLatin1Char('/') + fDevice.fSysName,
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        call << QString::fromLatin1(KWinHidSystem::kDeviceInterface) << place.args.first();
        const QDBusMessage reply = suite.connection().call(call);
        return reply.arguments().isEmpty()
                   ? reply.errorMessage()
                   : reply.arguments().first().value<QDBusVariant>().variant().toString();
    }

    // Waits until every place holds its value, then checks each (naming the
    // ones that do not).
    void expectPlaces(const std::vector<Place>& places) {
        (void)SuiteHarness::waitUntil([&] {
            for (const Place& place : places) {
                if (read(place) != place.expected) {
                    return false;
                }
            }
            return true;
        });
        for (const Place& place : places) {
            EXPECT_EQ(read(place).toStdString(), place.expected.toStdString())
                << (place.program != nullptr ? place.program : "KWin") << " "
                << qPrintable(place.args.join(QLatin1Char(' '))) << "\n"
                << qPrintable(agentErrors());
        }
    }

    void ctl(const QStringList& args) {
        const auto result = suite.run(BuildPaths::ctl(), QStringList{QStringLiteral("set")} + args);
        ASSERT_TRUE(result.ok()) << qPrintable(args.join(QLatin1Char(' '))) << ": "
                                 << qPrintable(result.err);
    }

    XfconfDaemon fXfconf;
    QThread fKdeThread;
    std::unique_ptr<QDBusConnection> fKde;
    KWinInputDeviceStandIn fDevice;
    KWinDeviceManagerStandIn fManager;
    KGlobalAccelComponentStandIn fComponent;
};

TEST_P(AgentOnSessionDesktop, ParametersLandWhereTheDesktopReadsThemAndCommandsFollowItsBinding) {
    const SessionDesktopCase& c = GetParam();
    startDesktop(c);
    for (const auto& [program, args] : c.binding) {
        const auto bound = suite.run(QString::fromLatin1(program), args);
        ASSERT_TRUE(bound.ok()) << program << ": " << qPrintable(bound.err);
    }
    // A second-generation mouse by its firmware version too: the tool tells
    // the generation by it, and the hand is the second generation's.
    startRunningAgent(0x0203);
    // The log names the desktop's backend, once.
    const QString chosen =
        QStringLiteral("the pointer parameters are the desktop's, in ") + QLatin1String(c.backend);
    EXPECT_EQ(agentOutput().count(chosen), 1) << qPrintable(agentOutput());
    expectPlaces(c.atStart);

    // As the window changes them; the last change is the double-click speed.
    ctl({QStringLiteral("button"), QStringLiteral("5"), QStringLiteral("command"),
         QStringLiteral("expose-show-desk")});
    ctl({QStringLiteral("acceleration"), QStringLiteral("on")});
    ctl({QStringLiteral("acceleration"), QStringLiteral("2")});
    ctl({QStringLiteral("hand"), QStringLiteral("left")});
    ctl({QStringLiteral("double-click-speed"), QStringLiteral("7")});
    expectPlaces(c.changed);

    // Button 5 now shows the desktop as the user bound it. The simulator's
    // mouse still reports the physical button: left-handed swaps only 1 and 2.
    events(true);
    ASSERT_TRUE(suite.report(1, QStringLiteral("08 00 00 00 00 00 00 00")));
    ASSERT_TRUE(suite.report(1, sRelease));
    if (c.invoked != nullptr) {
        EXPECT_TRUE(SuiteHarness::waitUntil([&] { return !fComponent.invoked().isEmpty(); }))
            << qPrintable(agentOutput());
        EXPECT_EQ(fComponent.invoked().join(QLatin1Char('|')).toStdString(), c.invoked);
    }
    EXPECT_TRUE(waitForEvents(static_cast<int>(c.events.size())))
        << qPrintable(events().join(QLatin1Char('|'))) << qPrintable(agentOutput());
    // Nothing more than that comes.
    EXPECT_TRUE(SuiteHarness::staysQuiet([&] { return events().size() > c.events.size(); }, 150));
    EXPECT_EQ(events().join(QLatin1Char('|')).toStdString(),
              c.events.join(QLatin1Char('|')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Desktops, AgentOnSessionDesktop, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
