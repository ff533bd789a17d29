// SPDX-License-Identifier: MIT
// End-to-end tests of the application with the agent, the driver host and the
// simulator on a private bus. The application runs in this process on its
// virtual platform, driven through its widgets; the agent and the driver host
// are the real programs. Apply in the window changes what the mouse does, and
// what the user changes on the mouse shows in the open window.
#include "ADialogController.h"
#include "ApplicationParts.h"
#include "CellSlider.h"
#include "CustomWindow.h"
#include "DialogOutlets.h"
#include "KeyInputWindow.h"
#include "MainController.h"
#include "MainWindowOutlets.h"
#include "MenuController.h"
#include "Model/APrefsController.h"

#include "Shared/HidSystemUtils.h"

#include "Platform/services/PlatformFactory.h"
#include "Platform/services/PlatformServices.h"
#include "tests/support/ApplicationSuite.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <memory>

namespace {

const QString kRelease = QStringLiteral("00 00 00 00 00 00 00 00");

class SablecoilApp : public ApplicationSuite {
protected:
    void SetUp() override {
        ApplicationSuite::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The application in this process uses the simulator as its platform
        // (the fixture has pointed both of its buses at the private bus), as
        // a started program would.
        fServices = PlatformFactory::create(PlatformServices::Kind::Virtual);
        PlatformServices::setCurrent(fServices.get());
        // Qt keeps one system-bus connection per process: a second test run in
        // the same process (the whole program run by hand; CTest runs each of
        // this program's cases in a process of its own) would ask the first test's bus. Without a
        // mouse the application opens its modal start-up notice and would wait there.
        ASSERT_FALSE(FindSablecoil({}, false).empty())
            << "the application cannot see the simulator's mouse; run one test per process "
               "(--gtest_filter)";
        fParts = std::make_unique<ApplicationParts>();
        fParts->mainController().setQuitRequest([] {});
        fParts->mainController().setUrlOpener([](const QUrl&) { return true; });
        fParts->launch();
        ASSERT_TRUE(SuiteHarness::waitUntil([&] { return fParts->mainController().isStarted(); }));
    }
    void TearDown() override {
        fParts.reset();
        PlatformServices::setCurrent(nullptr);
        fServices.reset();
        ApplicationSuite::TearDown();
    }

    void press(const QString& bytes) { ASSERT_TRUE(suite.report(1, bytes)); }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // A key as the window system hands it to the window: its keycode (Linux key + 8).
    void key(QEvent::Type type, std::uint16_t linuxKey) {
        QKeyEvent event(type, 0, Qt::NoModifier, linuxKey + 8U, 0, 0);
        QApplication::sendEvent(w().mainWindow, &event);
    }
    void type(std::uint16_t linuxKey) {
        key(QEvent::KeyPress, linuxKey);
        key(QEvent::KeyRelease, linuxKey);
    }
    const MainWindowOutlets& w() const { return fParts->window(); }
    const DialogOutlets& d() const { return fParts->dialogs(); }
    // Waits until the mouse has received command word as its last one.
    bool waitForCommand(const QString& word) {
        return SuiteHarness::waitUntil(
            [&] { return !suite.commands(1).isEmpty() && suite.commands(1).last() == word; });
    }

    std::unique_ptr<PlatformServices> fServices;
    std::unique_ptr<ApplicationParts> fParts;
};

TEST_F(SablecoilApp, ApplyChangesTheMouseAndItsMotion) {
    // The factory profile: 1800 dpi, 500 reports per second, both lights.
    EXPECT_TRUE(w().dpi1800Button->isChecked());
    EXPECT_TRUE(w().pollRate500HzButton->isChecked());

    click(w().dpi3500Button);
    click(w().pollRate125HzButton);
    fParts->prefs().setSensitivity(5.0); // half speed
    click(w().applyButton);

    // Report rate 125/s, 3500 dpi, profile 1, both lights.
    EXPECT_TRUE(waitForCommand(QStringLiteral("03 01 01 03")))
        << qPrintable(suite.commands(1).join(QLatin1Char('|'))) << qPrintable(agentErrors());
    suite.delivered(1, true);
    press(QStringLiteral("00 00 00 00 64 00 00 00")); // X = 100
    EXPECT_EQ(suite.delivered(1), QStringList{QStringLiteral("00 32 00 00 32 00 00 00")});
    EXPECT_EQ(domain(kV2).get("ProfileArray").at(1).intFor("Resolution"), 3);
}

TEST_F(SablecoilApp, OnTheFlySensitivityOnTheMouseShowsInTheWindow) {
    // Factory button 3 is on-the-fly sensitivity: hold it and turn the wheel down once.
    press(QStringLiteral("04 00 00 ff 00 00 00 00"));
    press(kRelease);
    ASSERT_TRUE(SuiteHarness::waitUntil([&] {
        return qFuzzyCompare(fParts->prefs().sensitivity(), 9.8);
    })) << fParts->prefs().sensitivity()
        << qPrintable(agentErrors());
    EXPECT_DOUBLE_EQ(w().fSliderSensitivity->doubleValue(), 9.8);
}

TEST_F(SablecoilApp, AResolutionSwitchMadeInTheWindowWorksOnTheMouseAndTheWindowFollows) {
    // Button 2 becomes "next resolution" through the settings window.
    fParts->prefs().setCurrentMapping(1);
    QTimer::singleShot(0, [this] {
        ASSERT_TRUE(
            SuiteHarness::waitUntil([&] { return d().settings.settingsWindow->isRunningModal(); }));
        click(d().settings.fDPIUp);
        click(d().settings.fDPIOK);
    });
    fParts->dialogController().doOpenSettingsWindow();
    click(w().applyButton);
    ASSERT_TRUE(SuiteHarness::waitUntil([&] {
        return domain(kV2).get("ProfileArray").at(1).get("ButtonMappings").at(1).bytes().size() > 1;
    }));
    // The agent has the new profile; pressing button 2 steps 1800 -> 3500 dpi.
    ASSERT_TRUE(waitForCommand(QStringLiteral("02 02 01 03")))
        << qPrintable(suite.commands(1).join(QLatin1Char('|')));
    press(QStringLiteral("02 00 00 00 00 00 00 00"));
    press(kRelease);
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return w().dpi3500Button->isChecked(); }))
        << qPrintable(suite.commands(1).join(QLatin1Char('|')));
    EXPECT_FALSE(w().dpi1800Button->isChecked());
    EXPECT_EQ(fParts->prefs().resolution(), 3);
}

TEST_F(SablecoilApp, MacroRecordedInTheEditorPlaysWhenItsButtonIsPressed) {
    // Button 4's menu, its advanced function entry: the editor opens.
    MenuController& menus = fParts->menuController();
    ASSERT_TRUE(menus.pressTextField(w().fB4Text));
    const QLabel* advanced = nullptr;
    for (const AScMenuItem* item : menus.currentArray()) {
        if (item->textName() == qtTrId("MENU_ADV_FUNC")) {
            advanced = item->textField();
        }
    }
    ASSERT_NE(advanced, nullptr);
    ASSERT_TRUE(menus.pressTextField(advanced));
    ASSERT_TRUE(fParts->mainController().advFuncDrawerOpen());

    // Shift down, A, Shift up, 100 ms, B.
    click(w().macroAddButton);
    key(QEvent::KeyPress, KEY_LEFTSHIFT);
    type(KEY_A);
    key(QEvent::KeyRelease, KEY_LEFTSHIFT);
    w().macroDelayField->setText(QStringLiteral("100"));
    click(w().insertDelayButton);
    type(KEY_B);
    // The new resolution shows when the mouse has the new profile: report
    // rate 500/s, 3500 dpi, profile 1, both lights.
    click(w().dpi3500Button);
    click(w().applyButton);
    EXPECT_FALSE(fParts->mainController().advFuncDrawerOpen());
    ASSERT_TRUE(waitForCommand(QStringLiteral("02 01 01 03")))
        << qPrintable(suite.commands(1).join(QLatin1Char('|'))) << qPrintable(agentErrors());
    const std::vector<std::uint8_t> stored =
        domain(kV2).get("ProfileArray").at(1).get("ButtonMappings").at(3).bytes();
    EXPECT_EQ(std::string(stored.begin(), stored.end()),
              std::string("\x04") + "568,512,256,312,2048,100,523,267");

    events(true);
    press(QStringLiteral("10 00 00 00 00 00 00 00")); // button 4
    press(kRelease);
    ASSERT_TRUE(waitForEvents(7)) << qPrintable(events().join(QLatin1Char('|')))
                                  << qPrintable(agentErrors());
    EXPECT_EQ(events().mid(0, 7),
              (QStringList{QStringLiteral("flags 0x20000"), QStringLiteral("keydown 0x0 repeat=0"),
                           QStringLiteral("keyup 0x0"), QStringLiteral("flags 0x0"),
                           QStringLiteral("keydown 0xb repeat=0"), QStringLiteral("keyup 0xb"),
                           QStringLiteral("flags 0x0")}));
}

// The application on the virtual platform with the session's desktop
// (GNOME's settings in GSettings' keyfile backend, private to the test), as
// the agent beside it.
class SablecoilAppOnSessionDesktop : public SablecoilApp {
protected:
    static constexpr const char* kMouseSchema = "org.gnome.desktop.peripherals.mouse";

    void SetUp() override {
        suite.setDesktop(QStringLiteral("GNOME"));
        suite.setVariable(QStringLiteral("SABLECOIL_SESSION_DESKTOP"), QStringLiteral("1"));
        suite.setVariable(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        qputenv("SABLECOIL_SESSION_DESKTOP", "1");
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        SablecoilApp::SetUp();
    }
    void TearDown() override {
        SablecoilApp::TearDown();
        qunsetenv("SABLECOIL_SESSION_DESKTOP");
        qunsetenv("GSETTINGS_BACKEND");
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    // The desktop's double-click time (ms), as GNOME's own tool reads it.
    QString doubleClickMs() {
        return suite
            .run(QStringLiteral("gsettings"),
                 {QStringLiteral("get"), QString::fromLatin1(kMouseSchema),
                  QStringLiteral("double-click")})
            .out.trimmed();
    }
};

// The double-click speed is tried on the desktop as the slider moves, and
// quitting without OK puts the stored speed's time back there.
TEST_F(SablecoilAppOnSessionDesktop, TheDoubleClickSpeedTriedInTheWindowIsUndoneAtQuit) {
    // The agent's, from the stored profile (speed 4 in the window: 1.7 s).
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return doubleClickMs() == QLatin1String("1700"); }))
        << qPrintable(doubleClickMs()) << qPrintable(agentErrors());
    w().fDblClickSpeed->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_DOUBLE_EQ(fParts->prefs().dblClickSpeed(), 5.0);
    EXPECT_EQ(doubleClickMs(), QStringLiteral("1400"));
    fParts->mainController().applicationWillTerminate();
    EXPECT_EQ(doubleClickMs(), QStringLiteral("1700"));
    EXPECT_DOUBLE_EQ(domain(kV2).get("ProfileArray").at(1).realFor("DblClickSpeed"), 6.0);
}

} // namespace
