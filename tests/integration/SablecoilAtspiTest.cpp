// The application driven from outside, as assistive technology drives it: a
// virtual X display (Xvfb), the accessibility bus (at-spi2-core) on the
// suite's private bus, the agent, the driver host and the simulator, and the
// real `sablecoil` program with Qt's AT-SPI bridge forced on. A Python client
// (pyatspi, drive_window_atspi.py) finds the window's controls by role and
// name and presses them through their action interface; the test checks what
// the client read and what the presses did to the settings file and the mouse.
#include "tests/support/AgentSuite.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const QString kXvfb = QStringLiteral("xvfb");
const QString kA11yBus = QStringLiteral("a11y-bus");
const QString kApp = QStringLiteral("app");
const QString kBusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString kPython = QStringLiteral("/usr/bin/python3");
constexpr int kScriptTimeoutS = 90; // every wait of the client, on a loaded machine under asan

class SablecoilAtspi : public AgentSuite {
protected:
    void SetUp() override {
        // Missing packages fail the test with the reason; scripts/bootstrap installs them.
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            << "Xvfb is missing (package xvfb; run scripts/bootstrap)";
        ASSERT_TRUE(QFileInfo(kBusLauncher).isExecutable())
            << qPrintable(kBusLauncher)
            << " is missing (package at-spi2-core; run scripts/bootstrap)";
        ASSERT_TRUE(QFileInfo(kPython).isExecutable()) << "/usr/bin/python3 is missing";
        AgentSuite::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        startRunningAgent();
        if (HasFatalFailure()) {
            return;
        }
        startDisplay();
        if (HasFatalFailure()) {
            return;
        }
        startAccessibilityBus();
        if (HasFatalFailure()) {
            return;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        ASSERT_TRUE(suite.startCapturedProgram(kApp, QStringLiteral(SABLECOIL_APP_PROGRAM)))
            << qPrintable(suite.error());
    }

    void TearDown() override {
        // The application first, while its buses and its display are there.
        if (suite.isRunning(kApp)) {
            suite.stopProgram(kApp);
        }
        AgentSuite::TearDown();
    }

    // Xvfb picks a free display number itself and writes it on -displayfd
    // once it accepts clients.
    void startDisplay() {
        ASSERT_TRUE(suite.startCapturedProgram(kXvfb, QStringLiteral("Xvfb"),
                                               {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1600x1000x24")}))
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
        qputenv("DISPLAY", (QLatin1Char(':') + display).toUtf8());
    }

    // The accessibility bus launcher takes org.a11y.Bus on the session bus
    // (here the suite's private bus), where Qt and pyatspi look for it; its
    // own bus daemon starts the registry on demand.
    void startAccessibilityBus() {
        const QString runtime = suite.tempPath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QFile::setPermissions(
            runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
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

    // Runs the client; its lines by kind ("control", "pressed", "done").
    SuiteHarness::CommandResult drive(const QStringList& presses) {
        QStringList args{QStringLiteral(SABLECOIL_ATSPI_SCRIPT), QStringLiteral("--timeout"),
                         QString::number(kScriptTimeoutS), QStringLiteral("--ready"),
                         QStringLiteral("Profile 1")};
        for (const QString& name : presses) {
            args << QStringLiteral("--press") << name;
        }
        return suite.run(kPython, args, (kScriptTimeoutS + 30) * 1000);
    }

    QString appLog() const {
        return QStringLiteral("\napplication's errors:\n") + suite.errors(kApp) +
               QStringLiteral("\nagent's errors:\n") + agentErrors();
    }
};

TEST_F(SablecoilAtspi, ControlsAreReadByRoleAndNameAndDriveTheMouse) {
    const SuiteHarness::CommandResult result =
        drive({QStringLiteral("Profile 3"), QStringLiteral("3500 dpi"), QStringLiteral("Apply")});
    ASSERT_TRUE(result.ok()) << "client status " << result.exitCode << ": "
                             << qPrintable(result.err) << qPrintable(appLog());

    // role and checked state by name, as the client read them before pressing.
    std::map<QString, std::pair<QString, bool>> controls;
    QStringList pressed;
    for (const QString& line : result.lines()) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() == 4 && f[0] == QLatin1String("control")) {
            controls.emplace(f[2], std::make_pair(f[1], f[3] == QLatin1String("checked")));
        } else if (f.size() == 2 && f[0] == QLatin1String("pressed")) {
            pressed << f[1];
        }
    }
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
    EXPECT_EQ(pressed, QStringList({QStringLiteral("Profile 3"), QStringLiteral("3500 dpi"),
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

} // namespace
