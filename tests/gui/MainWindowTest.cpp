// SPDX-License-Identifier: MIT
// GUI tests of the application's window and dialogs, driven through their
// real widgets under Qt's offscreen platform: the radio groups, the hand and
// the lights, Apply, OK and Cancel, the broadcasts of the agent, the start-up
// wait, configuration files (loaded, saved, refused), the resets with their
// confirmation, the resolution and profile target windows and the click warning.
#include "ADialogController.h"
#include "ADrawerView.h"
#include "AImageView.h"
#include "ApplicationParts.h"
#include "CellSlider.h"
#include "CustomMovieView.h"
#include "CustomWindow.h"
#include "DialogOutlets.h"
#include "DrawerStack.h"
#include "HelpWindow.h"
#include "KeyInputWindow.h"
#include "MainController.h"
#include "MainWindowOutlets.h"
#include "MenuController.h"
#include "Model/APrefsController.h"
#include "Model/ButtonMapping.h"
#include "Shared/HidSystemUtils.h"
#include "Strings/LocalizedStrings.h"

#include "Platform/driver/DeviceProtocol.h"
#include "Platform/settings/SettingsDomain.h"
#include "Platform/value/PlistCodec.h"
#include "tests/gui/AppWindowTest.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/FakePlatform.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using EventLoopWait::kWaitMs;
using EventLoopWait::waitUntil;

// Builds one profile dictionary from a resolution index and a sensitivity. Every other key is
// fixed: polling rate 1, wheel light on, logo light off and double-click speed 6.0. Tests below
// rely on these values.
PlistValue Profile(int resolution, double sensitivity) {
    return PlistValue::dictionary({{"Resolution", PlistValue::int32(resolution)},
                                   {"PollingRate", PlistValue::int32(1)},
                                   {"Sensitivity", PlistValue::real(sensitivity)},
                                   {"ScrollLightOn", PlistValue::int32(1)},
                                   {"GlowLogoOn", PlistValue::int32(0)},
                                   {"DblClickSpeed", PlistValue::real(6.0)}});
}

// Builds the settings the agent would store. ProfileArray entry 0 is Profile(2, 5.0). Entry n, for
// n from 1 to 5, has resolution n % 4 and sensitivity n, so profiles 1 to 5 hold resolutions 1, 2,
// 3, 0, 1. storedProfile(n) reads entry n, so the array index is the profile number.
PlistValue Settings(int profileNumber, int firmware = 0x0201) {
    PlistValue profiles = PlistValue::array();
    profiles.append(Profile(2, 5.0));
    for (int n = 1; n <= 5; ++n) {
        // Example: n = 4 gives 4 % 4 = 0, the 450 dpi index, with sensitivity 4.0.
        profiles.append(Profile(n % 4, n));
    }
    return PlistValue::dictionary({{"PrefIsActive", PlistValue::int16(1)},
                                   {"ProfileNumber", PlistValue::int32(profileNumber)},
                                   {"ProfileArray", profiles},
                                   {"FirmwareVersion", PlistValue::int32(firmware)}});
}

// The shared window fixture, with each test's own settings (or none) and the
// seams the window's and the dialogs' actions reach: quitting, opening a
// page, choosing a file, showing a problem.
class MainWindowTest : public AppWindow::AppWindowTest {
protected:
    // With false the fixture stores nothing by itself. Each test either calls store() before
    // launch() or starts with no settings at all, as the start-up wait tests need.
    bool storesDefaultSettings() const override { return false; }

    // Replaces the side effects the controllers reach with recorders. A test can then count quits,
    // list opened pages and problems, and decide through fChosenFile which path a file chooser
    // returns.
    void hookParts() override {
        main().setQuitRequest([this] { ++fQuitRequests; });
        main().setUrlOpener([this](const QUrl& url) {
            fOpened.push_back(url);
            return true;
        });
        ADialogController& dialogs = fParts->dialogController();
        // The mode is kept so a test can tell an open from a save. The returned path is whatever
        // the test put into fChosenFile beforehand.
        dialogs.setFileChooser([this](QWidget*, ADialogController::FileMode mode) {
            fChooserModes.push_back(mode);
            return fChosenFile;
        });
        dialogs.setProblemShower([this](const QString& title, const QString& text) {
            // Title and text are joined with a bar, so tests check a title with
            // startsWith("Title|") and a file name with contains().
            fProblems.push_back(title + QLatin1Char('|') + text);
        });
    }

    // Reads the whole second-generation domain afresh on each call, so checks after Apply or OK
    // see what was written rather than the window's working copy.
    static PlistValue stored() {
        SettingsDomain domain(SettingsDomain::kSecondGeneration);
        return domain.copyAll();
    }
    static PlistValue storedProfile(int n) {
        return stored().get("ProfileArray").at(static_cast<std::size_t>(n));
    }

    // Builds the application and runs its start-up to the end.
    void launch(bool waitForStart = true) { start(waitForStart); }

    // ASSERT_NE works here because the helper returns void; a null button fails the test instead
    // of crashing in the click.
    void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A check box is clicked on its box (its middle may lie beyond its text).
    static void clickBox(QAbstractButton* box) {
        // x = 8 lands on the indicator at the left edge, and y is half the widget's height.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    // The broadcasts the application posted, oldest first, so back() is the newest.
    std::vector<FakeNotifications::Posted>& posted() { return fPlatform.fNotifications.posted; }
    // Delivers a broadcast of the agent to every observer of the application.
    void broadcast(const PlistValue& userInfo) {
        for (auto& observer : fPlatform.fNotifications.observers) {
            // The empty name reaches every observer the application registered, so the profile and
            // resolution observers both see the same user information.
            observer("OrvixSablecoil", "", userInfo);
        }
    }

    // Counters and records filled by the hooks in hookParts. Each test gets a new fixture, so they
    // start empty or zero.
    int fQuitRequests = 0;
    std::vector<QUrl> fOpened;
    std::vector<ADialogController::FileMode> fChooserModes;
    QString fChosenFile;
    std::vector<QString> fProblems;
    // Counts how often a chooser installed by a test was asked; stays zero in tests that install
    // none.
    int fQuestions = 0;
};

// ---- Radio groups -------------------------------------------------------------------

struct RadioCase {
    // Becomes the suffix of the generated test name.
    const char* name;
    // Position of the button in the test's array, and the value the preference must take when that
    // button is clicked.
    int index;
};

class ReportRateTest : public MainWindowTest, public testing::WithParamInterface<RadioCase> {};

TEST_P(ReportRateTest, ButtonSetsTheRateShowsOnlyItselfAndApplyWritesAndBroadcasts) {
    PlistValue settings = Settings(2);
    // Another rate is stored, so that the button changes it.
    settings.find("ProfileArray")
        ->items()[2]
        .set("PollingRate", PlistValue::int32((GetParam().index + 1) % 3));
    // Example: index 0 stores rate 1, index 1 stores 2 and index 2 stores 0. The click therefore
    // always moves profile 2's rate, and Apply has something to write.
    store(settings);
    launch();
    QRadioButton* buttons[] = {w().pollRate125HzButton, w().pollRate500HzButton,
                               w().pollRate1000HzButton};
    // Clicking one radio button must leave only that button checked among the three.
    click(buttons[GetParam().index]);
    EXPECT_EQ(prefs().pollingRate(), GetParam().index);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->isChecked(), i == GetParam().index) << i;
    }
    click(w().applyButton);
    // Apply writes to the current profile, profile 2, and posts "PrefsChange" with the new rate in
    // its user information.
    EXPECT_EQ(storedProfile(2).intFor("PollingRate"), GetParam().index);
    ASSERT_FALSE(posted().empty());
    EXPECT_EQ(posted().back().object, "PrefsChange");
    EXPECT_EQ(posted().back().userInfo.intFor("PollingRate"), GetParam().index);
}

// The lambda names each instance after its case, so the Hz1000 case runs as
// Cases/ReportRateTest.…/Hz1000.
INSTANTIATE_TEST_SUITE_P(Cases, ReportRateTest,
                         testing::Values(RadioCase{"Hz125", 0}, RadioCase{"Hz500", 1},
                                         RadioCase{"Hz1000", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

class ResolutionTest : public MainWindowTest, public testing::WithParamInterface<RadioCase> {};

// Profile 1 starts at resolution 1, so the Dpi900 case clicks the button already checked; the
// stored value then simply stays 1.
TEST_P(ResolutionTest, ButtonSetsTheResolutionAndShowsOnlyItself) {
    store(Settings(1));
    launch();
    QRadioButton* buttons[] = {w().dpi450Button, w().dpi900Button, w().dpi1800Button,
                               w().dpi3500Button};
    click(buttons[GetParam().index]);
    EXPECT_EQ(prefs().resolution(), GetParam().index);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->isChecked(), i == GetParam().index) << i;
    }
    click(w().applyButton);
    EXPECT_EQ(storedProfile(1).intFor("Resolution"), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResolutionTest,
                         testing::Values(RadioCase{"Dpi450", 0}, RadioCase{"Dpi900", 1},
                                         RadioCase{"Dpi1800", 2}, RadioCase{"Dpi3500", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Apply must compare against the values the window loaded, not against the file. Profile 1 shows
// 500 Hz and 900 dpi, so pressing those again leaves nothing to write.
TEST_F(MainWindowTest, ApplyWithNothingChangedWritesNothing) {
    store(Settings(1));
    launch();

    // Another program changes the file without telling anyone; the window's
    // own values are pressed again and applied: they must not be written back.
    PlistValue changed = Settings(1);
    changed.find("ProfileArray")->items()[1].set("Resolution", PlistValue::int32(3));
    store(changed);
    click(w().pollRate500HzButton); // already shown
    click(w().dpi900Button);        // already shown
    click(w().applyButton);
    EXPECT_TRUE(fProblems.empty());
    // The other program's resolution of 3 survives, which shows Apply did not overwrite profile 1.
    EXPECT_EQ(storedProfile(1).intFor("Resolution"), 3);
    EXPECT_TRUE(posted().empty());
    // An edit and its undoing end where they began: nothing either.
    click(w().dpi450Button);
    click(w().dpi900Button);
    click(w().applyButton);
    EXPECT_EQ(storedProfile(1).intFor("Resolution"), 3);
    EXPECT_TRUE(posted().empty());
}

// Switching profiles reloads the shown values from the working settings. Profile 3 holds
// resolution 3 (3500 dpi) and profile 1 holds resolution 1 (900 dpi), so the 450 dpi click made on
// profile 1 is gone when profile 1 is shown again.
TEST_F(MainWindowTest, ProfileButtonShowsTheProfileAndDropsUnappliedEdits) {
    store(Settings(1)); // profile n has resolution n % 4
    launch();
    EXPECT_TRUE(w().profile1Button->isChecked());
    EXPECT_TRUE(w().dpi900Button->isChecked());
    click(w().dpi450Button);
    click(w().profile3Button);
    EXPECT_EQ(prefs().currentProfile(), 3);
    EXPECT_TRUE(w().profile3Button->isChecked());
    EXPECT_FALSE(w().profile1Button->isChecked());
    EXPECT_TRUE(w().dpi3500Button->isChecked());
    click(w().profile1Button);
    EXPECT_EQ(prefs().resolution(), 1); // the edit to 450 dpi was never applied
    EXPECT_TRUE(w().dpi900Button->isChecked());
}

// ---- The agent's broadcasts -------------------------------------------------------------

TEST_F(MainWindowTest, ProfileAndResolutionBroadcastsMoveTheWindow) {
    // Profile 1 is shown first. A broadcast of ProfileNumber 4 selects profile 4, and a Resolution
    // of 3 checks the 3500 dpi button.
    store(Settings(1));
    launch();
    broadcast(PlistValue::dictionary({{"ProfileNumber", PlistValue::int32(4)}}));
    EXPECT_TRUE(w().profile4Button->isChecked());
    EXPECT_EQ(prefs().currentProfile(), 4);
    broadcast(PlistValue::dictionary({{"Resolution", PlistValue::int32(3)}}));
    EXPECT_TRUE(w().dpi3500Button->isChecked());
    EXPECT_EQ(prefs().resolution(), 3);
    // Values that name no profile or resolution change nothing.
    broadcast(PlistValue::dictionary(
        {{"Resolution", PlistValue::int32(4)}, {"ProfileNumber", PlistValue::int32(0)}}));
    // Resolution 4 lies past the last index, 3, and profile 0 lies below profile 1, so both values
    // are ignored and the earlier state stays.
    EXPECT_TRUE(w().dpi3500Button->isChecked());
    EXPECT_TRUE(w().profile4Button->isChecked());
    EXPECT_EQ(prefs().currentProfile(), 4);
}

// Unlike broadcast(), this posts under the name "OtfsChange" with only a sensitivity. The working
// copy must take 7.4 at once, without Apply.
TEST_F(MainWindowTest, OnTheFlySensitivityReachesTheWorkingCopy) {
    store(Settings(2));
    launch();
    for (auto& observer : fPlatform.fNotifications.observers) {
        observer("OrvixSablecoil", "OtfsChange",
                 PlistValue::dictionary({{"Sensitivity", PlistValue::real(7.4)}}));
    }
    EXPECT_DOUBLE_EQ(prefs().sensitivity(), 7.4);
}

// ---- Hand and lights ---------------------------------------------------------------------

TEST_F(MainWindowTest, HandButtonsSetTheHandAndTurnThePicture) {
    store(Settings(1));
    launch();
    // The hand also picks the picture: "LeftMouse" for left-handed, "RightMouse" otherwise.
    click(w().leftHandedButton);
    EXPECT_EQ(prefs().leftHanded(), 1);
    EXPECT_EQ(w().mouseImage->imageName(), "LeftMouse");
    EXPECT_TRUE(w().leftHandedButton->isChecked());
    EXPECT_FALSE(w().rightHandedButton->isChecked());
    click(w().rightHandedButton);
    EXPECT_EQ(prefs().leftHanded(), 0);
    EXPECT_EQ(w().mouseImage->imageName(), "RightMouse");
    EXPECT_TRUE(w().rightHandedButton->isChecked());
}

TEST_F(MainWindowTest, AFirstGenerationMouseAlwaysShowsTheRightHand) {
    // With firmware 0x0125 stored, the left-hand click must be refused: the picture stays
    // right-handed and the version field reads "1.37".
    store(Settings(1, 0x0125));
    launch();
    click(w().leftHandedButton);
    EXPECT_EQ(prefs().leftHanded(), 0);
    EXPECT_EQ(w().mouseImage->imageName(), "RightMouse");
    EXPECT_TRUE(w().rightHandedButton->isChecked());
    EXPECT_EQ(w().firmwareVersionField->text(), "1.37");
}

TEST_F(MainWindowTest, LightBoxesAndTheirPropertiesFollowEachOther) {
    store(Settings(1)); // wheel light on, logo light off
    launch();
    EXPECT_TRUE(w().scrollButtonButton->isChecked());
    EXPECT_FALSE(w().glowLogoButton->isChecked());
    // A user's change calls the setter.
    click(w().glowLogoButton);
    EXPECT_EQ(prefs().glowLogo(), 1);
    click(w().scrollButtonButton);
    EXPECT_EQ(prefs().scrollButton(), 0);
    // A property set by code reaches its box.
    prefs().setScrollButton(1);
    EXPECT_TRUE(w().scrollButtonButton->isChecked());
    prefs().setGlowLogo(0);
    EXPECT_FALSE(w().glowLogoButton->isChecked());
}

// ---- Assistive technology ----------------------------------------------------------------

// Both actions of a radio button or check box click it, so the controller acts
// on the choice as on the pointer's.
TEST_F(MainWindowTest, AccessibleActionsOfChoicesReachTheController) {
    store(Settings(1)); // profile 1: 900 dpi, wheel light on, logo light off
    launch();
    // Looks up the button's accessible interface and checks that the action is offered, then runs
    // it. Finally it checks that the reported checked state matches the widget's own.
    const auto act = [](QAbstractButton* button, const QString& action) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        EXPECT_TRUE(iface->actionInterface()->actionNames().contains(action));
        iface->actionInterface()->doAction(action);
        EXPECT_TRUE(iface->state().checkable);
        EXPECT_EQ(iface->state().checked, button->isChecked());
    };
    // Radio buttons and check boxes are driven with both action names across the calls below.
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    // Toggling profile 3 switches profiles, so the shown resolution becomes profile 3's 3500 dpi
    // before 450 dpi is pressed.
    act(w().profile3Button, toggle);
    EXPECT_EQ(prefs().currentProfile(), 3);
    EXPECT_TRUE(w().dpi3500Button->isChecked()); // profile 3 shown
    act(w().dpi450Button, press);
    EXPECT_EQ(prefs().resolution(), 0);
    act(w().pollRate1000HzButton, toggle);
    EXPECT_EQ(prefs().pollingRate(), 2);
    act(w().leftHandedButton, toggle);
    EXPECT_EQ(prefs().leftHanded(), 1);
    act(w().glowLogoButton, toggle);
    EXPECT_EQ(prefs().glowLogo(), 1);
    act(w().scrollButtonButton, press);
    EXPECT_EQ(prefs().scrollButton(), 0);
}

TEST_F(MainWindowTest, AccessibleToggleOrPressOfAPaneButtonOpensItsDrawer) {
    store(Settings(1));
    launch();
    // Each action is used twice. The first call opens the pane's drawer and checks the button; the
    // second closes both drawers and unchecks it. The loop therefore ends closed, and the next
    // action starts from the same state.
    DrawerStack* drawers = w().drawers;
    for (const QString& action :
         {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
        QAccessibleInterface* pointer =
            QAccessible::queryAccessibleInterface(w().sensitivityPaneButton);
        ASSERT_NE(pointer->actionInterface(), nullptr);
        ASSERT_TRUE(pointer->actionInterface()->actionNames().contains(action));
        pointer->actionInterface()->doAction(action);
        EXPECT_EQ(drawers->leftState(), DrawerStack::kControlPaneOpen) << qPrintable(action);
        EXPECT_TRUE(pointer->state().checked);
        pointer->actionInterface()->doAction(action);
        EXPECT_EQ(drawers->leftState(), DrawerStack::kBothClosed) << qPrintable(action);
        EXPECT_FALSE(pointer->state().checked);
    }
}

TEST_F(MainWindowTest, ClosedDrawersKeepTheirControlsOutOfTheFocusChainAndHidden) {
    store(Settings(1));
    launch();
    // Walks the focus chain from the main window back round to it. It collects the drawer's
    // descendants a Tab could land on: visible, enabled and with Tab focus in their policy.
    const auto reachable = [this](QWidget* drawer) {
        std::vector<QWidget*> found;
        QWidget* start = w().mainWindow;
        for (QWidget* next = start->nextInFocusChain(); next != start;
             next = next->nextInFocusChain()) {
            if (drawer->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
                (next->focusPolicy() & Qt::TabFocus) != 0) {
                found.push_back(next);
            }
        }
        return found;
    };
    EXPECT_TRUE(reachable(w().leftDrawer).empty());
    EXPECT_TRUE(reachable(w().leftleftDrawer).empty());
    EXPECT_FALSE(w().fScrollSpeed->isVisible());
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(w().fScrollSpeed);
    // The wheel-speed slider lies in a closed drawer, so assistive technology must also report it
    // invisible.
    EXPECT_TRUE(slider->state().invisible);
    // Opening the sensitivity pane exposes the left drawer's controls, while the outer drawer
    // stays closed.
    click(w().sensitivityPaneButton);
    EXPECT_TRUE(w().fScrollSpeed->isVisible());
    EXPECT_FALSE(reachable(w().leftDrawer).empty());
    EXPECT_TRUE(reachable(w().leftleftDrawer).empty());
    click(w().sensitivityPaneButton);
    EXPECT_TRUE(reachable(w().leftDrawer).empty());
    EXPECT_FALSE(w().fScrollSpeed->isVisible());
    // No handle is left on the closed edge.
    EXPECT_FALSE(w().extraSettingsPaneButton->isVisible());
    EXPECT_FALSE(w().extraSensitivityPaneButton->isVisible());
}

TEST_F(MainWindowTest, APaneButtonPressedFromTheKeyboardKeepsTheFocusOnItsPane) {
    store(Settings(1));
    launch();
    QApplication::setActiveWindow(w().mainWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w().mainWindow));
    // Focus is given with the Tab reason, so the space key acts as a keyboard press on the pane
    // button.
    w().advSettingsPaneButton->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w().advSettingsPaneButton);
    QTest::keyClick(w().advSettingsPaneButton, Qt::Key_Space);
    ASSERT_EQ(w().drawers->leftState(), DrawerStack::kAdvSettingsPaneOpen);
    // After the drawer opens, focus moves to the button on the open pane, keeping a keyboard user
    // inside it.
    EXPECT_EQ(QApplication::focusWidget(), w().extraSettingsPaneButton);
}

TEST_F(MainWindowTest, CaptionsLabelTheirControlsWhichAloneBearTheName) {
    store(Settings(1));
    launch();
    // Each control paired with the accessible name that it alone must carry.
    const struct {
        QWidget* control;
        const char* name;
    } cases[] = {{w().fW1Text, "Wheel up"},
                 {w().fW2Text, "Wheel down"},
                 {w().fSKText, "Special keys"},
                 {w().fAF1Text, "Basic commands"},
                 {w().fScrollSpeed, "Wheel speed"}};
    for (const auto& c : cases) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromLatin1(c.name));
        // Each control has exactly one Label relation. Its caption carries no name of its own and
        // points back through Labelled to this control, so the name is read once.
        const auto labels = control->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << c.name;
        QAccessibleInterface* caption = labels.front().first;
        EXPECT_TRUE(caption->text(QAccessible::Name).isEmpty()) << c.name;
        const auto labelled = caption->relations(QAccessible::Labelled);
        ASSERT_EQ(labelled.size(), 1) << c.name;
        EXPECT_EQ(labelled.front().first->object(), c.control) << c.name;
        // No other node of the window bears the name.
        int bearing = 0;
        // Counts every widget in the window whose accessible name matches; only the control itself
        // may count.
        for (QWidget* widget : w().mainWindow->findChildren<QWidget*>()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            if (iface != nullptr && iface->text(QAccessible::Name) == QLatin1String(c.name)) {
                ++bearing;
            }
        }
        EXPECT_EQ(bearing, 1) << c.name;
    }
}

// ---- OK, Cancel, quit -------------------------------------------------------------------

TEST_F(MainWindowTest, CancelDropsTheEditsAndQuitsRestoringTheDoubleClickSpeed) {
    store(Settings(1));
    launch();
    prefs().setDblClickSpeed(9.0); // tried at once: stored speed 1
    click(w().dpi450Button);
    // Cancel only requests the quit through the hook. The quit's work runs in
    // applicationWillTerminate, which the next line calls by hand.
    click(w().cancelButton);
    EXPECT_EQ(fQuitRequests, 1);
    main().applicationWillTerminate();                   // what the quit runs
    EXPECT_EQ(storedProfile(1).intFor("Resolution"), 1); // nothing written
    EXPECT_TRUE(posted().empty());
    // The click time returns to clickSpeeds[6]; 6 is also the DblClickSpeed that Profile stores.
    // The 9.0 tried above had set clickSpeeds[1].
    EXPECT_EQ(fPlatform.fHid.parameters.intFor("HIDClickTime"),
              static_cast<std::int64_t>(clickSpeeds[6]));
}

TEST_F(MainWindowTest, OkWritesTheEditsAndQuits) {
    store(Settings(1));
    launch();
    click(w().dpi450Button);
    click(w().okButton);
    EXPECT_EQ(fQuitRequests, 1);
    EXPECT_EQ(storedProfile(1).intFor("Resolution"), 0);
    ASSERT_FALSE(posted().empty());
    EXPECT_EQ(posted().back().object, "PrefsChange");
    // The count before terminating; the quit must add no broadcast, since OK already wrote and
    // posted.
    const std::size_t broadcasts = posted().size();
    main().applicationWillTerminate(); // nothing left to write
    EXPECT_EQ(posted().size(), broadcasts);
}

TEST_F(MainWindowTest, OkThatCannotWriteSaysSoAndKeepsTheWindow) {
    store(Settings(1));
    launch();
    // Replacing the settings folder with a plain file makes every later write fail.
    const QString folder = fConfig.path() + "/sablecoil";
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile(folder).open(QIODevice::WriteOnly));
    click(w().dpi450Button);
    click(w().okButton);
    // A failed write keeps the window open with exactly one problem shown, and the edit stays
    // marked as changed.
    EXPECT_EQ(fQuitRequests, 0);
    ASSERT_EQ(fProblems.size(), 1U);
    EXPECT_TRUE(prefs().areControlsChanged());
    EXPECT_EQ(prefs().resolution(), 0);
}

TEST_F(MainWindowTest, QuitWithoutOkWritesNothingAndRestoresTheDoubleClickSpeed) {
    store(Settings(1));
    launch();
    prefs().setDblClickSpeed(9.0); // tried at once: stored speed 1
    // A double-click speed change reaches the HID parameters at once; 9.0 shows as clickSpeeds[1].
    EXPECT_EQ(fPlatform.fHid.parameters.intFor("HIDClickTime"),
              static_cast<std::int64_t>(clickSpeeds[1]));
    click(w().dpi450Button);
    main().applicationWillTerminate();
    // The 450 dpi edit was never applied, so profile 1 still holds resolution 1.
    EXPECT_EQ(storedProfile(1).intFor("Resolution"), 1);
    EXPECT_EQ(fPlatform.fHid.parameters.intFor("HIDClickTime"),
              static_cast<std::int64_t>(clickSpeeds[6]));
}

TEST_F(MainWindowTest, OkWithoutAMouseShowsTheNoticeThenWritesAndQuits) {
    store(Settings(1));
    launch();
    // With the mouse unplugged, OK first shows the start-up notice. Its answer is queued by
    // answerModal before the click that opens it.
    plugMouse(false);
    click(w().dpi450Button);
    answerModal(d().startup.startupWindow, d().startup.fStartupOK);
    click(w().okButton);
    // Zero means every queued answer found its dialog running.
    EXPECT_EQ(fUnansweredModals, 0);
    EXPECT_FALSE(d().startup.startupWindow->isVisible());
    EXPECT_EQ(storedProfile(1).intFor("Resolution"), 0);
    EXPECT_EQ(fQuitRequests, 1);
}

TEST_F(MainWindowTest, AFailedApplyIsShownAndKeepsTheEdits) {
    store(Settings(1));
    launch();
    // The settings file's folder is replaced by a file: the write must fail.
    const QString folder = fConfig.path() + "/sablecoil";
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile(folder).open(QIODevice::WriteOnly));
    click(w().dpi450Button);
    click(w().applyButton);
    ASSERT_EQ(fProblems.size(), 1U);
    // The title comes before the bar. Because the write failed, no broadcast was posted and the
    // edits stay marked as changed.
    EXPECT_TRUE(fProblems[0].startsWith("Settings Not Saved|")) << fProblems[0].toStdString();
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(prefs().areControlsChanged());
}

TEST_F(MainWindowTest, ASavedButUntoldApplyIsSaidAsSuchAndApplyTellsAgain) {
    store(Settings(1));
    launch();
    // Posts now fail: the file is saved, but no broadcast is recorded and posted() stays empty.
    fPlatform.fNotifications.failPosts = true;
    click(w().dpi450Button);
    click(w().applyButton);
    ASSERT_EQ(fProblems.size(), 1U);
    EXPECT_TRUE(fProblems[0].startsWith(qtTrId("SAVE_NOT_TOLD_TITLE") + "|"))
        << fProblems[0].toStdString();
    EXPECT_EQ(storedProfile(1).intFor("Resolution"), 0); // saved
    fPlatform.fNotifications.failPosts = false;
    click(w().applyButton); // nothing edited since: the broadcast is sent again
    EXPECT_EQ(fProblems.size(), 1U);
    // Only the retried broadcast appears, since the failed post was never recorded.
    ASSERT_EQ(posted().size(), 1U);
    EXPECT_EQ(posted()[0].object, "PrefsChange");
    EXPECT_EQ(posted()[0].userInfo.intFor("Resolution"), 0);
    click(w().applyButton); // told: nothing more
    EXPECT_EQ(posted().size(), 1U);
}

// ---- Settings changed by another program ---------------------------------------------------

class PrefsChangeTest : public MainWindowTest {
protected:
    // Another program writes profile 1 at 3500 dpi and profile 3 at 1000 Hz,
    // then broadcasts "PrefsChange".
    void changeElsewhere() {
        // Starts from what the application stored, so its other values stay as they are. Only
        // profile 1's resolution and profile 3's rate change.
        PlistValue changed = stored();
        changed.find("ProfileArray")->items()[1].set("Resolution", PlistValue::int32(3));
        changed.find("ProfileArray")->items()[3].set("PollingRate", PlistValue::int32(2));
        store(changed);
        // The fake hands every broadcast to every observer: an empty user
        // information keeps the resolution and profile observers out of it.
        for (auto& observer : fPlatform.fNotifications.observers) {
            observer("OrvixSablecoil", "PrefsChange", PlistValue::dictionary());
        }
    }
};

TEST_F(PrefsChangeTest, WithoutEditsTheWindowShowsTheNewSettings) {
    store(Settings(1));
    launch();
    // The chooser asks whether to keep the window's edits; here it counts each question and
    // answers true.
    fParts->dialogController().setChooser([this](auto&&...) {
        ++fQuestions;
        return true;
    });
    changeElsewhere();
    // No edits were pending, so the new settings are taken without asking.
    EXPECT_EQ(fQuestions, 0);
    EXPECT_TRUE(w().dpi3500Button->isChecked());
    EXPECT_EQ(prefs().resolution(), 3);
    click(w().applyButton); // nothing edited: nothing written back
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(storedProfile(1).intFor("Resolution"), 3);
    // The window's own broadcast comes back and changes nothing.
    click(w().dpi450Button);
    click(w().applyButton);
    ASSERT_EQ(posted().size(), 1U);
    // Simulates the echo of the window's own broadcast. The file already matches what was applied,
    // so no question is asked and 450 dpi stays shown.
    for (auto& observer : fPlatform.fNotifications.observers) {
        observer("OrvixSablecoil", "PrefsChange", PlistValue::dictionary());
    }
    EXPECT_EQ(fQuestions, 0);
    EXPECT_TRUE(w().dpi450Button->isChecked());
}

TEST_F(PrefsChangeTest, TheWindowFollowsAMousePluggedAfterItOpened) {
    // Firmware 0 is stored, so the version field shows the MENU_NA text when the window opens.
    store(Settings(1, 0)); // no mouse when the window opened
    launch();
    EXPECT_EQ(w().firmwareVersionField->text(), qtTrId("MENU_NA"));
    click(w().dpi450Button); // an edit: still no question about the agent's own key
    fParts->dialogController().setChooser([this](auto&&...) {
        ++fQuestions;
        return true;
    });
    // The agent writes the version of the mouse plugged, without a broadcast.
    SettingsDomain domain(SettingsDomain::kSecondGeneration);
    // The version is written as an unsigned 16-bit value and no observer is called, so the window
    // must notice the change by itself.
    ASSERT_TRUE(domain
                    .setValue("FirmwareVersion",
                              PlistValue::unsignedInteger(0x0203, PlistValue::Width::Bits16))
                    .ok());
    // waitUntil spins the event loop until the field reads "2.03" or kWaitMs runs out; the message
    // prints what was shown instead.
    EXPECT_TRUE(waitUntil([this] { return w().firmwareVersionField->text() == "2.03"; }))
        << w().firmwareVersionField->text().toStdString();
    // A firmware change alone must neither ask the chooser nor drop the pending 450 dpi edit.
    EXPECT_EQ(fQuestions, 0);
    EXPECT_EQ(prefs().resolution(), 0);
}

struct AnswerCase {
    const char* name;
    // The chooser's answer: true keeps the window's edits, false takes the stored settings.
    bool keep;
};

class PrefsChangeAnswerTest : public PrefsChangeTest,
                              public testing::WithParamInterface<AnswerCase> {};

// With keep, the edit (resolution 0) survives, and Apply writes it and posts once. With
// take-theirs, the window shows 3500 dpi, which already matches the file, so Apply writes and
// posts nothing.
TEST_P(PrefsChangeAnswerTest, OverEditsTheUserKeepsThemOrTakesTheNewSettings) {
    store(Settings(1));
    launch();
    fParts->dialogController().setChooser([this](auto&&...) {
        ++fQuestions;
        return GetParam().keep;
    });
    click(w().dpi450Button);
    changeElsewhere();
    EXPECT_EQ(fQuestions, 1);
    EXPECT_EQ(prefs().resolution(), GetParam().keep ? 0 : 3);
    EXPECT_TRUE((GetParam().keep ? w().dpi450Button : w().dpi3500Button)->isChecked());
    click(w().applyButton);
    EXPECT_EQ(storedProfile(1).intFor("Resolution"), GetParam().keep ? 0 : 3);
    EXPECT_EQ(posted().size(), GetParam().keep ? 1U : 0U);
    // The other program's change to another profile survives either way.
    EXPECT_EQ(storedProfile(3).intFor("PollingRate"), 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, PrefsChangeAnswerTest,
                         testing::Values(AnswerCase{"KeepMine", true},
                                         AnswerCase{"TakeTheirs", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Start-up ----------------------------------------------------------------------------

TEST_F(MainWindowTest, TheStartUpWaitRunsOnTheEventLoopAndTakesLateSettings) {
    // launch(false) returns before the start-up wait ends; 200 shortens the interval between looks
    // for the settings.
    launch(false); // no settings yet
    main().setSettingsWaitInterval(200);
    // The first look found nothing and the next turn is due: the event loop
    // runs meanwhile (the window is shown and answers).
    ASSERT_TRUE(waitUntil([&] { return main().settingsWaitTurns() >= 1; }));
    EXPECT_FALSE(main().isStarted());
    EXPECT_TRUE(w().mainWindow->isVisible());
    // The agent creates the settings while the application waits.
    store(Settings(3));
    ASSERT_TRUE(waitUntil([&] { return main().isStarted(); }));
    // Fewer turns than the limit show that the wait ended by finding the settings, not by running
    // out.
    EXPECT_LT(main().settingsWaitTurns(), MainController::kSettingsWaitTurns);
    EXPECT_EQ(prefs().currentProfile(), 3);
    EXPECT_TRUE(w().profile3Button->isChecked());
}

TEST_F(MainWindowTest, WithoutSettingsTheWaitEndsAfterTenTurns) {
    launch();
    // Without settings, the wait runs all kSettingsWaitTurns turns and the window falls back to
    // profile 1.
    EXPECT_EQ(main().settingsWaitTurns(), MainController::kSettingsWaitTurns);
    EXPECT_EQ(prefs().currentProfile(), 1);
    EXPECT_TRUE(w().profile1Button->isChecked());
}

TEST_F(MainWindowTest, WithoutAMouseTheNoticeComesFirst) {
    store(Settings(1));
    plugMouse(false);
    // Queued before launch so it runs inside the notice's modal loop during start-up. Cancel ends
    // the notice, and start-up still goes on to show profile 1.
    QTimer::singleShot(
        0, [this] { answerModal(d().startup.startupWindow, d().startup.fStartupCancel); });
    launch();
    EXPECT_EQ(fUnansweredModals, 0);
    EXPECT_EQ(prefs().currentProfile(), 1);
}

// ---- Help and firmware -------------------------------------------------------------------

struct HelpCase {
    const char* name;
    // Firmware version stored for the case.
    int firmware;
    // Which hand is clicked before help is opened.
    bool leftHanded;
    // File name the opened page must have.
    const char* page;
};

class HelpTest : public MainWindowTest, public testing::WithParamInterface<HelpCase> {};

TEST_P(HelpTest, OpensThePageOfTheGenerationAndHand) {
    // The hand is clicked before help because the page depends on it. With 0x0125 the left hand is
    // refused, so the left case still opens sc1.html.
    store(Settings(1, GetParam().firmware));
    launch();
    click(GetParam().leftHanded ? static_cast<QAbstractButton*>(w().leftHandedButton)
                                : static_cast<QAbstractButton*>(w().rightHandedButton));
    click(w().getHelpButton);
    ASSERT_EQ(fOpened.size(), 1U);
    // Help pages go through the URL hook as local files.
    EXPECT_TRUE(fOpened[0].isLocalFile());
    EXPECT_EQ(fOpened[0].fileName().toStdString(), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpTest,
                         testing::Values(HelpCase{"FirstGenerationLeft", 0x0125, true, "sc1.html"},
                                         HelpCase{"SecondRight", 0x0201, false, "sc2.html"},
                                         HelpCase{"SecondLeft", 0x0201, true, "sc2l.html"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, FirmwareButtonOpensTheFirmwarePage) {
    store(Settings(1));
    launch();
    click(w().updateFirmwareButton);
    ASSERT_EQ(fOpened.size(), 1U);
    EXPECT_EQ(fOpened[0].fileName(), "firmware.html");
}

TEST_F(MainWindowTest, WithoutABrowserAPageOfOursOpensInTheHelpWindow) {
    store(Settings(1));
    launch();
    // Opening now fails, as on a desktop with no handler, but each URL is still recorded.
    main().setUrlOpener([this](const QUrl& url) {
        fOpened.push_back(url);
        return false; // no URL handler on this desktop
    });
    const QString page = fConfig.path() + "/page.html";
    {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body><h1>Wheel</h1><p>One notch scrolls.</p></body></html>");
    }
    // The page is a local file, so the application shows it in its own help window. That window is
    // transient for the main window, and no problem is reported.
    main().openPage(QUrl::fromLocalFile(page));
    EXPECT_EQ(fOpened.size(), 1U);
    ASSERT_NE(main().helpWindow(), nullptr);
    EXPECT_TRUE(main().helpWindow()->isVisible());
    EXPECT_TRUE(main().helpWindow()->toPlainText().contains("One notch scrolls."));
    EXPECT_EQ(main().helpWindow()->windowHandle()->transientParent(),
              w().mainWindow->windowHandle());
    EXPECT_TRUE(fProblems.empty());
}

TEST_F(MainWindowTest, APageThatCannotBeOpenedIsShownAsAFailure) {
    store(Settings(1));
    launch();
    // Every open fails. A missing local file and a remote URL are both reported, each problem
    // naming what could not be opened, and no help window is left visible.
    main().setUrlOpener([](const QUrl&) { return false; });
    main().openPage(QUrl::fromLocalFile(fConfig.path() + "/missing.html"));
    main().openPage(QUrl(QStringLiteral("https://example.org/firmware")));
    ASSERT_EQ(fProblems.size(), 2U);
    EXPECT_TRUE(fProblems[0].contains("missing.html")) << fProblems[0].toStdString();
    EXPECT_TRUE(fProblems[1].contains("https://example.org/firmware"))
        << fProblems[1].toStdString();
    EXPECT_TRUE(main().helpWindow() == nullptr || !main().helpWindow()->isVisible());
}

// keepsWindowPosition decides by platform name alone: xcb and offscreen keep the position, while
// both Wayland names do not.
TEST_F(MainWindowTest, APositionIsKeptOnlyWhereThePlatformReportsOne) {
    const struct {
        const char* platform;
        bool kept;
    } cases[] = {{"xcb", true}, {"offscreen", true}, {"wayland", false}, {"wayland-egl", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(MainController::keepsWindowPosition(QString::fromLatin1(c.platform)), c.kept)
            << c.platform;
    }
}

struct DoubleClickCase {
    const char* name;
    double speed; // the slider's value: 10 the shortest time (150 ms), 0 the longest (5 s)
    int gapMs;    // between the two presses
    // Whether the second press must count as a double click and start the movie.
    bool plays;
};

class DoubleClickTestTest : public MainWindowTest,
                            public testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTestTest, TheMovieIsLoadedAndCountsWithTheSlidersTime) {
    store(Settings(1));
    launch();
    // The view's movie is loaded at start and rests on its last frame until a double click
    // restarts it.
    CustomMovieView* view = w().fDblClickMovie;
    ASSERT_NE(view->movie(), nullptr);
    ASSERT_TRUE(view->movie()->isValid());
    const int last = view->movie()->frameCount() - 1;
    EXPECT_EQ(view->movie()->currentFrameNumber(), last); // resting on its last frame
    prefs().setDblClickSpeed(GetParam().speed);
    const QPointF at(view->width() / 2.0, view->height() / 2.0);
    // Sends a press, then a release 20 ms later by timestamp, at the view's centre. Timestamps are
    // set by hand, so the gap does not depend on real time.
    const auto press = [&](quint64 time) {
        QMouseEvent event(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(view, &event);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        release.setTimestamp(time + 20);
        QApplication::sendEvent(view, &release);
    };
    press(100000);
    press(100000 + static_cast<quint64>(GetParam().gapMs));
    // Running, or off the last frame, counts as played. Speed 10 allows 150 ms, so a 100 ms gap
    // plays and a 300 ms gap does not; speed 0 allows 5 s, so a 1000 ms gap plays.
    EXPECT_EQ(view->movie()->state() == QMovie::Running ||
                  view->movie()->currentFrameNumber() != last,
              GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, DoubleClickTestTest,
    testing::Values(DoubleClickCase{"SlowSpeedCountsALateSecondClick", 0.0, 1000, true},
                    DoubleClickCase{"FastSpeedRefusesIt", 10.0, 300, false},
                    DoubleClickCase{"FastSpeedTakesAQuickOne", 10.0, 100, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Configuration window ------------------------------------------------------------------

class ConfigWindowTest : public MainWindowTest {
protected:
    // Opens the configuration window and presses the buttons in turn, each
    // once the window runs; the last one should end the run.
    void runConfigWindow(const std::function<void()>& whileOpen) {
        CustomWindow* window = d().config.configWindow;
        // Queued before the click because the click below blocks in the window's modal loop; the
        // timer fires inside that loop.
        QTimer::singleShot(0, [window, whileOpen, this] {
            // If the window never runs modally, the miss is counted and the check after the click
            // fails.
            if (!waitUntil([window] { return window->isRunningModal(); })) {
                ++fUnansweredModals;
                return;
            }
            whileOpen();
            // Cancel ends a run that whileOpen left open, so the click below returns.
            if (window->isRunningModal()) {
                QTest::mouseClick(d().config.fConfigCancel, Qt::LeftButton);
            }
        });
        click(w().configSettingsButton);
        EXPECT_EQ(fUnansweredModals, 0);
        EXPECT_FALSE(window->isVisible());
    }
    // EXPECT rather than ASSERT, because gtest allows ASSERT only in functions returning void.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        const QString path = fConfig.path() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

// Load reads a dictionary whose keys "1" to "5" are the profiles, all at 3500 dpi here.
// ProfileNumber 5 is written, shown and broadcast at once, without Apply.
TEST_F(ConfigWindowTest, LoadTakesTheFileWritesAtOnceAndShowsIt) {
    store(Settings(1));
    launch();
    PlistValue config = PlistValue::dictionary({{"ProfileNumber", PlistValue::int32(5)}});
    for (int n = 1; n <= 5; ++n) {
        config.set(std::to_string(n), Profile(3, 9.0));
    }
    fChosenFile = writeFile("mine.plist", QByteArray::fromStdString(*PlistCodec::writeXml(config)));
    runConfigWindow([this] { QTest::mouseClick(d().config.fConfigLoad, Qt::LeftButton); });
    ASSERT_EQ(fChooserModes.size(), 1U);
    EXPECT_EQ(fChooserModes[0], ADialogController::FileMode::Open);
    EXPECT_TRUE(fProblems.empty());
    EXPECT_EQ(stored().intFor("ProfileNumber"), 5);
    EXPECT_TRUE(w().profile5Button->isChecked());
    EXPECT_TRUE(w().dpi3500Button->isChecked());
    // The Load button must not stay pressed after its action.
    EXPECT_FALSE(d().config.fConfigLoad->isChecked());
    ASSERT_FALSE(posted().empty());
    EXPECT_EQ(posted().back().userInfo.intFor("ProfileNumber"), 5);
}

struct RefusedFileCase {
    const char* name;
    QByteArray bytes;
    const char* reason;
};

class RefusedFileTest : public ConfigWindowTest,
                        public testing::WithParamInterface<RefusedFileCase> {};

// Each broken file yields one problem naming the file and its reason. The stored settings compare
// equal to before, and profile 2 stays shown.
TEST_P(RefusedFileTest, IsRefusedInAMessageNamingTheFileAndNothingIsWritten) {
    store(Settings(2));
    launch();
    const PlistValue before = stored();
    fChosenFile = writeFile("broken.config", GetParam().bytes);
    runConfigWindow([this] { QTest::mouseClick(d().config.fConfigLoad, Qt::LeftButton); });
    ASSERT_EQ(fProblems.size(), 1U);
    EXPECT_TRUE(fProblems[0].contains("broken.config")) << fProblems[0].toStdString();
    EXPECT_TRUE(fProblems[0].contains(GetParam().reason)) << fProblems[0].toStdString();
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(w().profile2Button->isChecked());
}

// Builds a configuration in the load format: ProfileNumber plus keys "1" up to the given count. A
// count below 5 leaves profiles out.
QByteArray ConfigXml(int profileNumber, int profiles) {
    PlistValue config =
        PlistValue::dictionary({{"ProfileNumber", PlistValue::int32(profileNumber)}});
    for (int n = 1; n <= profiles; ++n) {
        config.set(std::to_string(n), Profile(0, 1.0));
    }
    return QByteArray::fromStdString(*PlistCodec::writeXml(config));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFileTest,
    testing::Values(RefusedFileCase{"NotAPropertyList", "plain text", "not a property list"},
                    RefusedFileCase{"LacksAProfile", ConfigXml(1, 4), "lacks profile 5"},
                    RefusedFileCase{"ProfileSeven", ConfigXml(7, 5), "not one of 1 to 5"},
                    RefusedFileCase{
                        "EmptyDictionary",
                        QByteArray::fromStdString(*PlistCodec::writeXml(PlistValue::dictionary())),
                        "no settings"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigWindowTest, SaveWritesTheFileAndAFailedSaveIsShown) {
    store(Settings(2));
    launch();
    fChosenFile = fConfig.path() + "/saved.config";
    runConfigWindow([this] { QTest::mouseClick(d().config.fConfigSave, Qt::LeftButton); });
    QFile file(fChosenFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reading the saved file back as a dictionary shows Save wrote the current profile number, 2.
    auto config = PlistCodec::readDictionary(file.readAll().toStdString());
    ASSERT_TRUE(config.ok());
    EXPECT_EQ(config->intFor("ProfileNumber"), 2);
    EXPECT_TRUE(fProblems.empty());

    // The folder does not exist, so the save fails and one problem names the file.
    fChosenFile = fConfig.path() + "/no-folder/saved.config";
    runConfigWindow([this] { QTest::mouseClick(d().config.fConfigSave, Qt::LeftButton); });
    ASSERT_EQ(fProblems.size(), 1U);
    EXPECT_TRUE(fProblems[0].contains("saved.config"));
}

// Each reset runs a confirm dialog inside the reset click, so its answer is queued within
// whileOpen before that click.
TEST_F(ConfigWindowTest, ResetsAskFirstAndACancelledResetChangesNothing) {
    store(Settings(3));
    launch();
    const PlistValue before = stored();
    runConfigWindow([this] {
        answerModal(d().confirm.confirmWindow, d().confirm.fConfirmCancel);
        QTest::mouseClick(d().config.fConfigResetAll, Qt::LeftButton);
    });
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(posted().empty());

    runConfigWindow([this] {
        answerModal(d().confirm.confirmWindow, d().confirm.fConfirmOK);
        QTest::mouseClick(d().config.fConfigResetPro, Qt::LeftButton);
    });
    // Reset profile touches only the current profile, 3, whose sensitivity becomes 5.0; profile 2
    // keeps its 2.0 from Settings.
    EXPECT_DOUBLE_EQ(storedProfile(3).realFor("Sensitivity"), 5.0); // the template's
    EXPECT_DOUBLE_EQ(storedProfile(2).realFor("Sensitivity"), 2.0);
    EXPECT_DOUBLE_EQ(prefs().sensitivity(), 5.0);

    runConfigWindow([this] {
        answerModal(d().confirm.confirmWindow, d().confirm.fConfirmOK);
        QTest::mouseClick(d().config.fConfigResetAll, Qt::LeftButton);
    });
    // Reset all moves back to profile 1 and also resets other profiles, such as profile 4 from 4.0
    // to 5.0.
    EXPECT_EQ(prefs().currentProfile(), 1);
    EXPECT_TRUE(w().profile1Button->isChecked());
    EXPECT_DOUBLE_EQ(storedProfile(4).realFor("Sensitivity"), 5.0);
}

TEST_F(ConfigWindowTest, AutomaticSaveIsKeptByOkAndApplyNotByCancel) {
    store(Settings(1));
    launch();
    // Cancel throws the tick away. The second run first checks that the box shows the kept value,
    // then OK keeps the new tick.
    EXPECT_FALSE(main().getAutoSaveConfig());
    runConfigWindow([this] {
        clickBox(d().config.fConfigAuto);
        QTest::mouseClick(d().config.fConfigCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(main().getAutoSaveConfig());
    runConfigWindow([this] {
        EXPECT_FALSE(d().config.fConfigAuto->isChecked());
        clickBox(d().config.fConfigAuto);
        QTest::mouseClick(d().config.fConfigOK, Qt::LeftButton);
    });
    EXPECT_TRUE(main().getAutoSaveConfig());
}

// ---- Resolution and profile targets, click warning -------------------------------------------

TEST_F(MainWindowTest, ResolutionTargetOfAClickDefaultsTo1800Dpi) {
    store(Settings(1));
    launch();
    // Mapping index 3 is the fourth button, read back through button4Mapping and at(3).
    prefs().setCurrentMapping(3);
    // OK is queued before the dialog opens, so the dialog is accepted with the target it shows by
    // default.
    answerModal(d().settings.settingsWindow, d().settings.fDPIOK);
    fParts->dialogController().doOpenSettingsWindow();
    EXPECT_EQ(fUnansweredModals, 0);
    const ButtonMapping* mapping = prefs().button4Mapping();
    EXPECT_EQ(mapping->mapType(), kMapDpiSet);
    EXPECT_EQ(mapping->auxData(), "17408");
    // The record in the working settings is one type byte followed by the characters of the aux
    // text.
    EXPECT_EQ(prefs().prefs().get("ButtonMappings").at(3).bytes(),
              (PlistValue::Data{6, '1', '7', '4', '0', '8'}));
}

TEST_F(MainWindowTest, ResolutionTargetIsShownAgainAndApplyThenCancelKeepsIt) {
    store(Settings(1));
    launch();
    // Index 4 is the fifth button, read back through button5Mapping.
    prefs().setCurrentMapping(4);
    // Choose "previous resolution", apply, then cancel.
    QTimer::singleShot(0, [this] {
        ASSERT_TRUE(waitUntil([this] { return d().settings.settingsWindow->isRunningModal(); }));
        EXPECT_TRUE(d().settings.fDPI1800->isChecked());
        QTest::mouseClick(d().settings.fDPIDown, Qt::LeftButton);
        EXPECT_TRUE(d().settings.fDPIDown->isChecked());
        EXPECT_FALSE(d().settings.fDPI1800->isChecked());
        QTest::mouseClick(d().settings.fDPIApply, Qt::LeftButton);
        QTest::mouseClick(d().settings.fDPICancel, Qt::LeftButton);
    });
    fParts->dialogController().doOpenSettingsWindow();
    EXPECT_EQ(prefs().button5Mapping()->mapType(), kMapDpiSet);
    EXPECT_EQ(prefs().button5Mapping()->auxData(), "16640");

    // Opened again, only the stored target is on.
    QTimer::singleShot(0, [this] {
        ASSERT_TRUE(waitUntil([this] { return d().settings.settingsWindow->isRunningModal(); }));
        // Counts the checked buttons among all six targets; a second one would be a leftover of
        // the default.
        int on = 0;
        for (QAbstractButton* b :
             {d().settings.fDPIUp, d().settings.fDPIDown, d().settings.fDPI450,
              d().settings.fDPI900, d().settings.fDPI1800, d().settings.fDPI3500}) {
            on += b->isChecked() ? 1 : 0;
        }
        EXPECT_EQ(on, 1);
        EXPECT_TRUE(d().settings.fDPIDown->isChecked());
        QTest::mouseClick(d().settings.fDPICancel, Qt::LeftButton);
    });
    fParts->dialogController().doOpenSettingsWindow();
    EXPECT_EQ(prefs().button5Mapping()->auxData(), "16640");
}

struct ProfileTargetCase {
    const char* name;
    int button; // index of the target button (next, previous, 1..5); -1: OK at once
    // The aux text the mapping must hold for that target.
    const char* payload;
};

class ProfileTargetTest : public MainWindowTest,
                          public testing::WithParamInterface<ProfileTargetCase> {};

TEST_P(ProfileTargetTest, StoresMapTypeSevenWithTheCode) {
    store(Settings(1));
    launch();
    // Mapping index 2 is the third button, written to entry 2 of profile 1's ButtonMappings.
    prefs().setCurrentMapping(2);
    QTimer::singleShot(0, [this] {
        ASSERT_TRUE(waitUntil([this] { return d().switcher.switchWindow->isRunningModal(); }));
        QAbstractButton* const targets[] = {
            d().switcher.fProUp, d().switcher.fProDown, d().switcher.fPro1, d().switcher.fPro2,
            d().switcher.fPro3,  d().switcher.fPro4,    d().switcher.fPro5};
        // -1 clicks no target, so OK takes the dialog's default.
        if (GetParam().button >= 0) {
            QTest::mouseClick(targets[GetParam().button], Qt::LeftButton);
        }
        QTest::mouseClick(d().switcher.fProOK, Qt::LeftButton);
    });
    fParts->dialogController().doOpenSwitchWindow();
    EXPECT_EQ(prefs().button3Mapping()->mapType(), kMapProfileSwitch);
    EXPECT_EQ(prefs().button3Mapping()->auxData(), GetParam().payload);
    click(w().applyButton);
    const PlistValue record = storedProfile(1).get("ButtonMappings").at(2);
    ASSERT_TRUE(record.isData());
    // The stored record is the byte 7 followed by the payload's characters.
    const std::string expected = std::string(1, '\x07') + GetParam().payload;
    EXPECT_EQ(std::string(record.bytes().begin(), record.bytes().end()), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileTargetTest,
                         testing::Values(ProfileTargetCase{"DefaultProfile1", -1, "20992"},
                                         ProfileTargetCase{"Next", 0, "20480"},
                                         ProfileTargetCase{"Previous", 1, "20736"},
                                         ProfileTargetCase{"Profile5", 6, "22016"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Target dialogs opened from the menus -------------------------------------------------

struct TargetMenuCase {
    const char* name;
    const char* entry; // the menu entry's text key
    bool switcher;     // the profile-switch dialog, else the resolution-switch one
};

class TargetMenuTest : public MainWindowTest, public testing::WithParamInterface<TargetMenuCase> {
protected:
    // These helpers return the case's dialog and its OK and Cancel buttons, so each test runs
    // against both dialogs.
    CustomWindow* dialog() const {
        return GetParam().switcher ? d().switcher.switchWindow : d().settings.settingsWindow;
    }
    QAbstractButton* dialogOk() const {
        return GetParam().switcher ? d().switcher.fProOK : d().settings.fDPIOK;
    }
    QAbstractButton* dialogCancel() const {
        return GetParam().switcher ? d().switcher.fProCancel : d().settings.fDPICancel;
    }
    // Chooses the case's entry in the input's menu; whileOpen runs while its
    // dialog runs, then the dialog is answered with OK unless whileOpen ended it.
    void chooseTarget(QLabel* input, const std::function<void()>& whileOpen, bool ended) {
        MenuController& menus = fParts->menuController();
        // Pressing the input's text field opens its menu. The entry is then found by comparing
        // each item's text with the translated key.
        ASSERT_TRUE(menus.pressTextField(input));
        QLabel* entry = nullptr;
        for (AScMenuItem* item : menus.currentArray()) {
            if (item->textName() == qtTrId(GetParam().entry)) {
                entry = item->textField();
            }
        }
        ASSERT_NE(entry, nullptr);
        // Queued before the entry is pressed, because that press runs the dialog modally. With
        // ended false, OK answers the dialog once whileOpen returns.
        QTimer::singleShot(0, [this, whileOpen, ended] {
            if (!waitUntil([this] { return dialog()->isRunningModal(); })) {
                ++fUnansweredModals;
                return;
            }
            whileOpen();
            if (!ended) {
                QTest::mouseClick(dialogOk(), Qt::LeftButton);
            }
        });
        ASSERT_TRUE(menus.pressTextField(entry));
        EXPECT_EQ(fUnansweredModals, 0);
    }
};

TEST_P(TargetMenuTest, CancelLeavesTheInputAsItWas) {
    store(Settings(1));
    launch();
    chooseTarget(
        w().fB3Text, [this] { QTest::mouseClick(dialogCancel(), Qt::LeftButton); }, true);
    // The third button keeps its plain click, its text stays MENU_CLICK and no edit is pending.
    EXPECT_EQ(prefs().button3Mapping()->mapType(), kMapClick);
    EXPECT_EQ(w().fB3Text->text(), qtTrId("MENU_CLICK"));
    EXPECT_FALSE(prefs().hasUnappliedEdits());
}

TEST_P(TargetMenuTest, EscapeActsAsCancel) {
    store(Settings(1));
    launch();
    chooseTarget(
        w().fB3Text, [this] { QTest::keyClick(dialog(), Qt::Key_Escape); }, true);
    EXPECT_EQ(prefs().button3Mapping()->mapType(), kMapClick);
    EXPECT_EQ(w().fB3Text->text(), qtTrId("MENU_CLICK"));
}

TEST_P(TargetMenuTest, OkStoresTheTargetOnTheInputItWasOpenedFor) {
    store(Settings(1));
    launch();
    chooseTarget(
        w().fB4Text, [] {}, false);
    // OK stores the dialog's type on the fourth button only; the first button proves the target
    // did not land elsewhere.
    const int type = GetParam().switcher ? kMapProfileSwitch : kMapDpiSet;
    EXPECT_EQ(prefs().button4Mapping()->mapType(), type);
    EXPECT_EQ(prefs().button1Mapping()->mapType(), kMapClick);
    EXPECT_EQ(w().fB4Text->text(), qtTrId(GetParam().entry));
}

TEST_P(TargetMenuTest, AProfileChangeUnderTheDialogCancelsIt) {
    store(Settings(1));
    launch();
    chooseTarget(
        w().fB4Text,
        [this] {
            // The mouse's profile button while the dialog is open; were the
            // dialog left open, OK would answer it.
            broadcast(PlistValue::dictionary({{"ProfileNumber", PlistValue::int32(2)}}));
            // isEndingModal tells whether the broadcast has already ended the dialog.
            if (!dialog()->isEndingModal()) {
                QTest::mouseClick(dialogOk(), Qt::LeftButton);
            }
        },
        true);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(prefs().currentProfile(), 2);
    // Profile writes no ButtonMappings, and every button of profile 2 must still read as a click:
    // the target was not stored on the new profile.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(prefs().mappingForButton(i)->mapType(), kMapClick) << "button " << i + 1;
    }
    EXPECT_EQ(w().fB1Text->text(), qtTrId("MENU_CLICK"));
    EXPECT_EQ(w().fB4Text->text(), qtTrId("MENU_CLICK"));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TargetMenuTest,
                         testing::Values(TargetMenuCase{"Resolution", "MENU_DPI_SET", false},
                                         TargetMenuCase{"Profile", "MENU_SWT_PROF", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, DialogsAreTransientForTheMainWindowAndCentredOnIt) {
    store(Settings(1));
    launch();
    // The main window is moved first, so the centre check tests placement rather than a default
    // position.
    w().mainWindow->move(120, 90);
    CustomWindow* dialog = d().confirm.confirmWindow;
    QWindow* parent = nullptr;
    QPoint centre;
    // Captures the transient parent and the centre while the dialog runs, then cancels.
    // doOpenConfirmWindow returns false for Cancel.
    QTimer::singleShot(0, [&] {
        if (!waitUntil([&] { return dialog->isRunningModal() && dialog->isVisible(); })) {
            ++fUnansweredModals;
            return;
        }
        parent = dialog->windowHandle()->transientParent();
        centre = dialog->geometry().center();
        QTest::mouseClick(d().confirm.fConfirmCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(fParts->dialogController().doOpenConfirmWindow());
    EXPECT_EQ(fUnansweredModals, 0);
    EXPECT_EQ(parent, w().mainWindow->windowHandle());
    // A Manhattan distance of at most 2 pixels allows for rounding in the centred position.
    EXPECT_LE((centre - w().mainWindow->geometry().center()).manhattanLength(), 2);
}

TEST_F(MainWindowTest, TheFileDialogsKeepTheDesktopsLook) {
    store(Settings(1));
    launch();
    // winId creates the configuration window's native window, so it has a window handle to serve
    // as transient parent.
    d().config.configWindow->winId();
    for (const auto mode : {ADialogController::FileMode::Open, ADialogController::FileMode::Save}) {
        // The dialog has no parent widget, only a transient window, so the window style sheet's
        // text colour must not reach its label.
        const auto dialog = ADialogController::makeFileDialog(d().config.configWindow, mode);
        dialog->setOption(QFileDialog::DontUseNativeDialog); // the Qt-drawn one, if any
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        EXPECT_EQ(dialog->windowHandle()->transientParent(),
                  d().config.configWindow->windowHandle());
        const QColor chromeText(0xd9, 0xdd, 0xe3); // the window style sheet's text colour
        QWidget* child = dialog->findChild<QLabel*>();
        ASSERT_NE(child, nullptr);
        child->ensurePolished();
        EXPECT_NE(child->palette().color(QPalette::WindowText), chromeText);
    }
}

// answerModal queues OK before the warning opens; doOpenClickWarnWindow returns true for OK and
// the window closes.
TEST_F(MainWindowTest, ClickWarningEndsWithOk) {
    store(Settings(1));
    launch();
    answerModal(d().clickWarn.clickWarnWindow, d().clickWarn.fClickWarnOK);
    EXPECT_TRUE(fParts->dialogController().doOpenClickWarnWindow());
    EXPECT_FALSE(d().clickWarn.clickWarnWindow->isVisible());
}

} // namespace
