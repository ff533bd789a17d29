// SPDX-License-Identifier: MIT
// The application driven from outside, as assistive technology drives it: a
// virtual X display (Xvfb), the accessibility bus (at-spi2-core) on the
// suite's private bus, the agent, the driver host and the simulator, and the
// real `sablecoil` program with Qt's AT-SPI bridge forced on. A Python client
// (pyatspi, drive_window_atspi.py) finds the window's controls by role and
// name and presses them through their action interface, and chooses entries
// of the assignment menus as a screen reader's user does; the test checks what
// the client read and what the presses did to the settings file and the mouse.
#include "tests/support/ApplicationSuite.h"
#include "tests/support/BuildPaths.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

const QString kXvfb = QStringLiteral("xvfb");
const QString kWeston = QStringLiteral("weston");
const QString kA11yBus = QStringLiteral("a11y-bus");
const QString kApp = QStringLiteral("app");
const QString kBusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString kPython = QStringLiteral("/usr/bin/python3");
constexpr int kScriptTimeoutS = 90; // every wait of the client, on a loaded machine under asan

// What the client printed, by kind.
struct ClientLines {
    // role and checked state by name, as the client read them before the steps.
    std::map<QString, std::pair<QString, bool>> controls;
    QStringList pressed;
    // "label=description" in the order read.
    QStringList described;
    // "role/name" of each menu opened; the role and the name of each entry it showed.
    QStringList menus;
    QStringList entryRoles;
    QStringList entryNames;
    // "label=entry" of each choice.
    QStringList chosen;
    QStringList dialogs;
    QStringList closed;
    // "name=yes|no" of each --showing, in order.
    QStringList showing;
    // "name=count/role" of each --named, and "name=caption" of its labels.
    QStringList named;
    QStringList labelled;
};

ClientLines parseLines(const QStringList& lines) {
    ClientLines c;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char('\t'));
        const QString& kind = f[0];
        if (f.size() == 4 && kind == QLatin1String("control")) {
            c.controls.emplace(f[2], std::make_pair(f[1], f[3] == QLatin1String("checked")));
        } else if (f.size() == 2 && kind == QLatin1String("pressed")) {
            c.pressed << f[1];
        } else if (f.size() == 3 && kind == QLatin1String("described")) {
            c.described << f[1] + QLatin1Char('=') + f[2];
        } else if (f.size() == 3 && kind == QLatin1String("menu")) {
            c.menus << f[1] + QLatin1Char('/') + f[2];
        } else if (f.size() == 3 && kind == QLatin1String("entry")) {
            c.entryRoles << f[1];
            c.entryNames << f[2];
        } else if (f.size() == 3 && kind == QLatin1String("chosen")) {
            c.chosen << f[1] + QLatin1Char('=') + f[2];
        } else if (f.size() == 2 && kind == QLatin1String("dialog")) {
            c.dialogs << f[1];
        } else if (f.size() == 2 && kind == QLatin1String("closed")) {
            c.closed << f[1];
        } else if (f.size() == 3 && kind == QLatin1String("showing")) {
            c.showing << f[1] + QLatin1Char('=') + f[2];
        } else if (f.size() == 4 && kind == QLatin1String("named")) {
            c.named << f[1] + QLatin1Char('=') + f[2] + QLatin1Char('/') + f[3];
        } else if (f.size() == 3 && kind == QLatin1String("labelled")) {
            c.labelled << f[1] + QLatin1Char('=') + f[2];
        }
    }
    return c;
}

QString joined(const QStringList& list) {
    return list.join(QLatin1Char('|'));
}

class SablecoilAtspi : public ApplicationSuite {
protected:
    // The display the window opens on: Xvfb (X11), or a headless Wayland
    // compositor (weston).
    enum class Display { kX11, kWayland };
    explicit SablecoilAtspi(Display display = Display::kX11) : fDisplay(display) {}

    void SetUp() override {
        // Missing packages fail the test with the reason; scripts/bootstrap installs them.
        if (fDisplay == Display::kX11) {
            ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
                << "Xvfb is missing (package xvfb; run scripts/bootstrap)";
        }
        ASSERT_TRUE(QFileInfo(kBusLauncher).isExecutable())
            << qPrintable(kBusLauncher)
            << " is missing (package at-spi2-core; run scripts/bootstrap)";
        ASSERT_TRUE(QFileInfo(kPython).isExecutable()) << "/usr/bin/python3 is missing";
        ApplicationSuite::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // On Wayland the accessibility bus comes first: it makes the runtime
        // folder the compositor puts its socket in.
        if (fDisplay == Display::kWayland) {
            startAccessibilityBus();
            if (HasFatalFailure()) {
                return;
            }
            startWeston();
        } else {
            startDisplay();
            if (HasFatalFailure()) {
                return;
            }
            startAccessibilityBus();
        }
        if (HasFatalFailure()) {
            return;
        }
        setEnvironment("QT_QPA_PLATFORM", fDisplay == Display::kWayland ? "wayland" : "xcb");
        // The program says when its window's first frame reached the display.
        setEnvironment("SABLECOIL_FIRST_FRAME_STAMP", "1");
        setEnvironment("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        ASSERT_TRUE(suite.startCapturedProgram(kApp, BuildPaths::application()))
            << qPrintable(suite.error());
    }

    void TearDown() override {
        // The application first, while its buses and its display are there.
        if (suite.isRunning(kApp)) {
            suite.stopProgram(kApp);
        }
        ApplicationSuite::TearDown();
        // The next test of this process starts its agent without this
        // test's display and runtime folder, which are gone.
        for (const auto& [name, value] : fSavedEnvironment) {
            if (value) {
                qputenv(name.constData(), *value);
            } else {
                qunsetenv(name.constData());
            }
        }
        fSavedEnvironment.clear();
    }

    // Sets a variable of this process (and so of the programs it starts
    // after) until the end of the test.
    void setEnvironment(const char* name, const QByteArray& value) {
        if (fSavedEnvironment.count(name) == 0) {
            fSavedEnvironment.emplace(name, qEnvironmentVariableIsSet(name)
                                                ? std::optional<QByteArray>(qgetenv(name))
                                                : std::nullopt);
        }
        qputenv(name, value);
    }

    // Xvfb picks a free display number itself and writes it on -displayfd
    // once it accepts clients. -noreset: by default the server resets when
    // its last client leaves (the accessibility bus launcher connects and
    // leaves at its start), and a client connecting during that reset is
    // turned away ("could not connect to display").
    void startDisplay() {
        ASSERT_TRUE(suite.startCapturedProgram(
            kXvfb, QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
             QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
             QStringLiteral("0"), QStringLiteral("1600x1000x24")}))
            << qPrintable(suite.error());
        QString display;
        ASSERT_TRUE(SuiteHarness::waitUntil([&] {
            const QString out = suite.output(kXvfb);
            if (out.endsWith(QLatin1Char('\n'))) {
                display = out.trimmed();
            }
            return !display.isEmpty() || !suite.isRunning(kXvfb);
        }));
        ASSERT_FALSE(display.isEmpty())
            << "Xvfb did not start: " << qPrintable(suite.errors(kXvfb));
        setEnvironment("DISPLAY", (QLatin1Char(':') + display).toUtf8());
    }

    // weston with its headless backend: a Wayland desktop without a screen.
    // Its socket appears in the runtime folder once it accepts clients.
    void startWeston() {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString socket = QStringLiteral("wayland-sablecoil");
        ASSERT_TRUE(suite.startCapturedProgram(
            kWeston, QStandardPaths::findExecutable(QStringLiteral("weston")),
            {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
             QStringLiteral("--width=1400"), QStringLiteral("--height=900"),
             QStringLiteral("--idle-time=0"), QStringLiteral("--socket=") + socket}))
            << qPrintable(suite.error());
        ASSERT_TRUE(SuiteHarness::waitUntil([&] {
            return QFileInfo::exists(QDir(runtime).filePath(socket)) || !suite.isRunning(kWeston);
        }));
        ASSERT_TRUE(suite.isRunning(kWeston))
            << "weston did not start: " << qPrintable(suite.errors(kWeston));
        setEnvironment("WAYLAND_DISPLAY", socket.toUtf8());
        fSavedEnvironment.emplace("DISPLAY", qEnvironmentVariableIsSet("DISPLAY")
                                                 ? std::optional<QByteArray>(qgetenv("DISPLAY"))
                                                 : std::nullopt);
        qunsetenv("DISPLAY"); // the window finds no X server to fall back to
    }

    // The accessibility bus launcher takes org.a11y.Bus on the session bus
    // (here the suite's private bus), where Qt and pyatspi look for it; its
    // own bus daemon starts the registry on demand.
    void startAccessibilityBus() {
        const QString runtime = suite.tempPath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QFile::setPermissions(
            runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        setEnvironment("XDG_RUNTIME_DIR", runtime.toUtf8());
        ASSERT_TRUE(suite.startCapturedProgram(kA11yBus, kBusLauncher,
                                               {QStringLiteral("--launch-immediately")}))
            << qPrintable(suite.error());
        QDBusConnectionInterface* bus = suite.connection().interface();
        ASSERT_TRUE(SuiteHarness::waitUntil([&] {
            return bus->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value() ||
                   !suite.isRunning(kA11yBus);
        }));
        ASSERT_TRUE(suite.isRunning(kA11yBus)) << qPrintable(suite.errors(kA11yBus));
    }

    // Runs the client with its steps ("--press", "Apply", "--choose",
    // "Button 2=Double Click", ...) once the window shows profile 1.
    SuiteHarness::CommandResult drive(const QStringList& steps) {
        QStringList args{BuildPaths::atspiScript(), QStringLiteral("--timeout"),
                         QString::number(kScriptTimeoutS), QStringLiteral("--ready"),
                         QStringLiteral("Profile 1")};
        args << steps;
        return suite.run(kPython, args, (kScriptTimeoutS + 30) * 1000);
    }

    // Presses mouse button 2 until the mouse delivers what it should for it
    // now (the agent hands a new profile to the driver host after the
    // settings file has been written).
    bool waitForButton2Delivering(const QStringList& expected) {
        return SuiteHarness::waitUntil(
            [&] {
                suite.delivered(1, true);
                return suite.report(1, QStringLiteral("02 00 00 00 00 00 00 00")) &&
                       suite.report(1, QStringLiteral("00 00 00 00 00 00 00 00")) &&
                       suite.delivered(1) == expected;
            },
            15000);
    }

    // The variables this test set, with their values before it (none: unset).
    std::map<QByteArray, std::optional<QByteArray>> fSavedEnvironment;
    Display fDisplay;

    QString appLog() const {
        return QStringLiteral("\napplication's errors:\n") + suite.errors(kApp) +
               QStringLiteral("\nagent's errors:\n") + agentErrors();
    }
};

TEST_F(SablecoilAtspi, ControlsAreReadByRoleAndNameAndDriveTheMouse) {
    const SuiteHarness::CommandResult result =
        drive({QStringLiteral("--press"), QStringLiteral("Profile 3"), QStringLiteral("--press"),
               QStringLiteral("3500 dpi"), QStringLiteral("--press"), QStringLiteral("Apply")});
    ASSERT_TRUE(result.ok()) << "client status " << result.exitCode << ": "
                             << qPrintable(result.err) << qPrintable(appLog());
    const ClientLines lines = parseLines(result.lines());
    const auto& controls = lines.controls;
    // The fixed names and their roles; the factory profile chooses 1800 dpi,
    // 500 Hz, profile 1, the right hand and both lights.
    const std::set<QString> checked{QStringLiteral("Profile 1"),   QStringLiteral("1800 dpi"),
                                    QStringLiteral("500 Hz"),      QStringLiteral("Right-handed"),
                                    QStringLiteral("Wheel light"), QStringLiteral("Logo light")};
    const std::map<QString, QString> contract{
        {QStringLiteral("Profile 1"), QStringLiteral("radio button")},
        {QStringLiteral("Profile 3"), QStringLiteral("radio button")},
        {QStringLiteral("Profile 5"), QStringLiteral("radio button")},
        {QStringLiteral("450 dpi"), QStringLiteral("radio button")},
        {QStringLiteral("1800 dpi"), QStringLiteral("radio button")},
        {QStringLiteral("3500 dpi"), QStringLiteral("radio button")},
        {QStringLiteral("125 Hz"), QStringLiteral("radio button")},
        {QStringLiteral("500 Hz"), QStringLiteral("radio button")},
        {QStringLiteral("1000 Hz"), QStringLiteral("radio button")},
        {QStringLiteral("Left-handed"), QStringLiteral("radio button")},
        {QStringLiteral("Right-handed"), QStringLiteral("radio button")},
        {QStringLiteral("Wheel light"), QStringLiteral("check box")},
        {QStringLiteral("Logo light"), QStringLiteral("check box")},
        {QStringLiteral("OK"), QStringLiteral("push button")},
        {QStringLiteral("Cancel"), QStringLiteral("push button")},
        {QStringLiteral("Apply"), QStringLiteral("push button")},
    };
    for (const auto& [name, role] : contract) {
        const auto it = controls.find(name);
        ASSERT_NE(it, controls.end()) << "no control named " << qPrintable(name) << "\n"
                                      << qPrintable(result.out);
        EXPECT_EQ(it->second.first, role) << qPrintable(name);
        EXPECT_EQ(it->second.second, checked.count(name) == 1) << qPrintable(name);
    }
    EXPECT_EQ(lines.pressed, QStringList({QStringLiteral("Profile 3"), QStringLiteral("3500 dpi"),
                                          QStringLiteral("Apply")}));

    // Apply wrote profile 3 with 3500 dpi and made it current, and the mouse
    // received 500 reports per second, 3500 dpi, profile 3, both lights.
    ASSERT_TRUE(SuiteHarness::waitUntil(
        [&] {
            const PlistValue stored = domain(kV2);
            return stored.intFor("ProfileNumber") == 3 &&
                   stored.get("ProfileArray").at(3).intFor("Resolution") == 3;
        },
        15000))
        << qPrintable(QString::fromStdString(domain(kV2).debugString())) << qPrintable(appLog());
    EXPECT_EQ(domain(kV2).get("ProfileArray").at(1).intFor("Resolution"), 2);
    EXPECT_TRUE(SuiteHarness::waitUntil([&] {
        return !suite.commands(1).isEmpty() &&
               suite.commands(1).last() == QLatin1String("02 01 03 03");
    })) << qPrintable(suite.commands(1).join(QLatin1Char('|')))
        << qPrintable(appLog());
}

TEST_F(SablecoilAtspi, AnInputsMenuIsReadAsMenuItemsAndAChosenEntryReachesTheMouse) {
    const SuiteHarness::CommandResult result =
        drive({QStringLiteral("--describe"), QStringLiteral("Button 2"), QStringLiteral("--choose"),
               QStringLiteral("Button 2=Double Click"), QStringLiteral("--describe"),
               QStringLiteral("Button 2"), QStringLiteral("--press"), QStringLiteral("Apply")});
    ASSERT_TRUE(result.ok()) << "client status " << result.exitCode << ": "
                             << qPrintable(result.err) << qPrintable(result.out)
                             << qPrintable(appLog());
    const ClientLines lines = parseLines(result.lines());

    // The factory function of button 2 is the menu (secondary) click; its
    // label opens the pop-up menu named after it, with the entries of a
    // button's menu as menu items, top to bottom.
    EXPECT_EQ(lines.described, QStringList({QStringLiteral("Button 2=Menu"),
                                            QStringLiteral("Button 2=Double Click")}))
        << qPrintable(joined(lines.described));
    EXPECT_EQ(lines.menus, QStringList{QStringLiteral("popup menu/Button 2")})
        << qPrintable(joined(lines.menus));
    EXPECT_EQ(lines.entryNames,
              QStringList({QStringLiteral("Click"), QStringLiteral("Menu"),
                           QStringLiteral("Pass Through"), QStringLiteral("Double Click"),
                           QStringLiteral("Advanced Function…"),
                           QStringLiteral("Resolution Switch"), QStringLiteral("Profile Switch"),
                           QStringLiteral("On-the-Fly Sensitivity"), QStringLiteral("Button Off")}))
        << qPrintable(joined(lines.entryNames));
    EXPECT_EQ(lines.entryRoles, QStringList(9, QStringLiteral("menu item")))
        << qPrintable(joined(lines.entryRoles));
    EXPECT_EQ(lines.chosen, QStringList{QStringLiteral("Button 2=Double Click")});
    EXPECT_EQ(lines.pressed, QStringList{QStringLiteral("Apply")});
    EXPECT_TRUE(lines.dialogs.isEmpty()) << qPrintable(joined(lines.dialogs));

    // Apply stored a double click (map type 2) for input 1 of profile 1 and
    // left button 1 a click.
    const auto mapping = [&](std::size_t input) {
        return domain(kV2).get("ProfileArray").at(1).get("ButtonMappings").at(input).bytes();
    };
    ASSERT_TRUE(
        SuiteHarness::waitUntil([&] { return mapping(1) == PlistValue::Data{0x02}; }, 15000))
        << qPrintable(QString::fromStdString(domain(kV2).debugString())) << qPrintable(appLog());
    EXPECT_EQ(mapping(0), PlistValue::Data{0x00});

    // The mouse: one press of button 2 is a complete double click of the
    // primary button.
    const QString zero = QStringLiteral("00 00 00 00 00 00 00 00");
    const QString primary = QStringLiteral("01 00 00 00 00 00 00 00");
    EXPECT_TRUE(waitForButton2Delivering({primary, zero, primary, zero}))
        << qPrintable(suite.delivered(1).join(QLatin1Char('|'))) << qPrintable(appLog());
}

TEST_F(SablecoilAtspi, TakingTheLastClickAwayShowsTheWarningWhoseOKIsPressedThroughAtspi) {
    // Button 1 is the only input that clicks: making it the menu click is
    // refused with the warning, whose OK closes it and keeps the click.
    const SuiteHarness::CommandResult result =
        drive({QStringLiteral("--describe"), QStringLiteral("Button 1"), QStringLiteral("--choose"),
               QStringLiteral("Button 1=Menu"), QStringLiteral("--dialog"),
               QStringLiteral("One button must click=OK"), QStringLiteral("--describe"),
               QStringLiteral("Button 1")});
    ASSERT_TRUE(result.ok()) << "client status " << result.exitCode << ": "
                             << qPrintable(result.err) << qPrintable(result.out)
                             << qPrintable(appLog());
    const ClientLines lines = parseLines(result.lines());
    EXPECT_EQ(lines.chosen, QStringList{QStringLiteral("Button 1=Menu")});
    EXPECT_EQ(lines.dialogs, QStringList{QStringLiteral("One button must click")});
    EXPECT_EQ(lines.closed, QStringList{QStringLiteral("One button must click")});
    EXPECT_EQ(lines.described,
              QStringList({QStringLiteral("Button 1=Click"), QStringLiteral("Button 1=Click")}))
        << qPrintable(joined(lines.described));
}

TEST_F(SablecoilAtspi, DrawersOpenByNameTheirHiddenControlsAreNotShowingAndCaptionsLabel) {
    const SuiteHarness::CommandResult result =
        drive({QStringLiteral("--showing"),  QStringLiteral("Wheel speed"),
               QStringLiteral("--showing"),  QStringLiteral("Separate X, Y"),
               QStringLiteral("--press"),    QStringLiteral("Pointer"),
               QStringLiteral("--showing"),  QStringLiteral("Wheel speed"),
               QStringLiteral("--press"),    QStringLiteral("Advanced"),
               QStringLiteral("--showing"),  QStringLiteral("Separate X, Y"),
               QStringLiteral("--named"),    QStringLiteral("Wheel up"),
               QStringLiteral("--named"),    QStringLiteral("Wheel speed"),
               QStringLiteral("--choose"),   QStringLiteral("Wheel up=Double Click"),
               QStringLiteral("--describe"), QStringLiteral("Wheel up"),
               QStringLiteral("--press"),    QStringLiteral("Apply")});
    ASSERT_TRUE(result.ok()) << "client status " << result.exitCode << ": "
                             << qPrintable(result.err) << qPrintable(result.out)
                             << qPrintable(appLog());
    const ClientLines lines = parseLines(result.lines());
    // Closed drawers hide their controls; "Pointer" and "Advanced" open them.
    EXPECT_EQ(
        lines.showing,
        QStringList({QStringLiteral("Wheel speed=no"), QStringLiteral("Separate X, Y=no"),
                     QStringLiteral("Wheel speed=yes"), QStringLiteral("Separate X, Y=yes")}));
    EXPECT_EQ(lines.pressed, QStringList({QStringLiteral("Pointer"), QStringLiteral("Advanced"),
                                          QStringLiteral("Apply")}));
    // Only the control bears its name; its caption labels it.
    ASSERT_EQ(lines.named.size(), 2) << qPrintable(result.out);
    EXPECT_TRUE(lines.named[0].startsWith(QStringLiteral("Wheel up=1/"))) << qPrintable(result.out);
    EXPECT_EQ(lines.named[1], QStringLiteral("Wheel speed=1/slider")) << qPrintable(result.out);
    EXPECT_EQ(lines.labelled, QStringList({QStringLiteral("Wheel up=Wheel up"),
                                           QStringLiteral("Wheel speed=Wheel speed")}));
    EXPECT_EQ(lines.chosen, QStringList{QStringLiteral("Wheel up=Double Click")});
    EXPECT_EQ(lines.described, QStringList{QStringLiteral("Wheel up=Double Click")});
    ASSERT_TRUE(SuiteHarness::waitUntil(
        [&] {
            const PlistValue records = domain(kV2).get("ProfileArray").at(1).get("ButtonMappings");
            return records.size() == 7 && records.at(5).bytes() == PlistValue::Data{0x02};
        },
        15000))
        << qPrintable(QString::fromStdString(domain(kV2).debugString())) << qPrintable(appLog());
}

// ---- Wayland -------------------------------------------------------------------------

// The window on a Wayland desktop: weston's headless backend, Qt's Wayland
// platform, nothing of X11 in reach.
class SablecoilOnWayland : public SablecoilAtspi {
protected:
    SablecoilOnWayland() : SablecoilAtspi(Display::kWayland) {}

    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty()) {
            GTEST_SKIP() << "weston is not installed (package weston; run scripts/bootstrap)";
        }
        // Under the sanitizers: what Qt's Wayland plugin leaves in the Wayland
        // client library at exit is not the program's.
        QByteArray lsan = qgetenv("LSAN_OPTIONS");
        lsan += QByteArray(lsan.isEmpty() ? "" : ":") +
                "suppressions=" + BuildPaths::waylandLsanSuppressions().toUtf8();
        setEnvironment("LSAN_OPTIONS", lsan);
        // The window draws into shared memory, as a widget window does on any
        // compositor. Qt's default EGL client buffer integration would load
        // Mesa's software driver here (no GPU), which the EGL library unloads
        // at exit with an allocation of its own still held: LeakSanitizer then
        // reports it from an unknown module that no suppression can name.
        setEnvironment("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
        SablecoilAtspi::SetUp();
    }
};

TEST_F(SablecoilOnWayland, TheWindowShowsAndCancelQuitsWithStatusZero) {
    ASSERT_TRUE(SuiteHarness::waitUntil(
        [&] {
            return suite.errors(kApp).contains(QStringLiteral("first-frame ")) ||
                   !suite.isRunning(kApp);
        },
        30000))
        << qPrintable(appLog()) << qPrintable(suite.errors(kWeston));
    ASSERT_TRUE(suite.isRunning(kApp)) << qPrintable(appLog());

    const SuiteHarness::CommandResult result =
        drive({QStringLiteral("--press"), QStringLiteral("Cancel")});
    ASSERT_TRUE(result.ok()) << "client status " << result.exitCode << ": "
                             << qPrintable(result.err) << qPrintable(appLog());
    EXPECT_EQ(parseLines(result.lines()).pressed, QStringList{QStringLiteral("Cancel")});
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return !suite.isRunning(kApp); }))
        << qPrintable(appLog());
    EXPECT_EQ(suite.stopProgram(kApp), 0) << qPrintable(appLog());
    // Nothing of the platform went wrong on the way.
    EXPECT_FALSE(suite.errors(kApp).contains(QStringLiteral("Could not load the Qt platform")))
        << qPrintable(appLog());
}

} // namespace
