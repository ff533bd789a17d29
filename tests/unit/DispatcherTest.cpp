// SPDX-License-Identifier: MIT
// Tests of the driver message dispatcher: action strings, key repeat,
// commands, the profile button and on-the-fly sensitivity.
#include "AgentState.h"
#include "CallBacks.h"
#include "HidUtils.h"
#include "MacroPlayer.h"
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/settings/SettingsDomain.h"
#include "Preferences.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/FakePlatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;
const ServiceHandle kInstance = "/com/orvix/driver/OrvixSablecoilDriver/1";

// Packs a driver message: w in the low byte, the input number u in the next byte and the flags
// from bit 16 up, so Word(2, 0, 0x10) is 0x100002; w and u must stay below 256 or they spill into
// the next field.
std::uint32_t Word(std::uint32_t w, std::uint32_t u, std::uint32_t flags) {
    return w | u << 8 | flags << 16;
}

// Builds an input's record as bytes: the type byte, then the text with no terminator, so Record(3,
// "512") is {3, '5', '1', '2'} and Record(8) is the type byte alone.
PlistValue Record(std::uint8_t type, std::string_view text = {}) {
    PlistValue::Data bytes{type};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return PlistValue::data(std::move(bytes));
}

// Counts shown top-level widgets; the tests read it as whether the on-the-fly sensitivity display
// is open.
int VisibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        n += w->isVisible() ? 1 : 0;
    }
    return n;
}

// Pumps the event loop for at least the given time so that timers such as the key repeat get their
// chance to fire; each pass spends at most 10 ms in processEvents.
void RunEventsFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

class DispatcherTest : public testing::Test {
protected:
    // Points XDG_CONFIG_HOME at the temporary directory so the preferences read and write there,
    // then registers the instance before FindSablecoil so the lookup finds it.
    void SetUp() override {
        ASSERT_TRUE(fConfig.isValid());
        qputenv("XDG_CONFIG_HOME", fConfig.path().toUtf8());
        fPlatform.fRegistry.add(kInstance, kSablecoilVendorId, kSablecoilV2ProductId);
        fState.SetSablecoil(FindSablecoil("", false));
        fState.fHidSystem = FindHidSystem();
        fState.fPreferences = std::make_unique<Preferences>(fState);
        fState.fPreferences->InitPrefs();
        fState.fPreferences->ReadPrefs();
        // Clears the registry writes and notifications made while loading the preferences, so each
        // test sees only what its own messages cause.
        fPlatform.fRegistry.setCalls.clear();
        fPlatform.fNotifications.posted.clear();
    }
    void TearDown() override {
        // Stops a playing macro, lets go of any held key and closes the display, so no timer or
        // window left by a test keeps running into the teardown of the state.
        fState.fMacroPlayer.Stop();
        ReleaseHeldKey(fState);
        CloseSensDrawer(fState);
    }

    // Gives input u a record, as a push of the current profile would.
    void assign(std::size_t u, PlistValue record) {
        // Replaces the record in place; the index must be inside the mapping array.
        prefs().fMappingArray.items()[u] = std::move(record);
    }
    Preferences& prefs() { return *fState.fPreferences; }
    // Delivers the word as a message from the registered instance.
    void message(std::uint32_t word) { DriverNotifProc(fState, kInstance, word); }
    // Returns the events posted since the last take and leaves the log empty.
    Log take() { return std::exchange(fPlatform.fEvents.log, {}); }

    // Declared first, so it is built before and destroyed after the platform and the state that
    // write into it.
    QTemporaryDir fConfig;
    FakePlatform fPlatform;
    AgentState fState;
};

struct PlayCase {
    const char* name;
    std::uint8_t type;
    const char* text;
    std::uint32_t flags;
    Log expected;
};

// Each case runs on a fresh fixture; the name field becomes the test's name.
class PlayTest : public DispatcherTest, public testing::WithParamInterface<PlayCase> {};

TEST_P(PlayTest, PostsTheEvents) {
    const PlayCase& c = GetParam();
    // Every case uses input 4 with a plain press, except where the flags say otherwise.
    assign(4, Record(c.type, c.text));
    message(Word(0, 4, c.flags));
    // A macro's pauses run on a timer: its end comes from the event loop.
    EXPECT_TRUE(EventLoopWait::waitUntil([this] { return !fState.fMacroPlayer.IsPlaying(); }));
    EXPECT_EQ(take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayTest,
    testing::Values(
        PlayCase{"ShiftedMacro",
                 4,
                 "568,512,256,312",
                 0,
                 {"flags 0x20000", "keydown 0x0 repeat=0", "keyup 0x0", "flags 0x0", "flags 0x0"}},
        PlayCase{
            "ShortPause", 4, "1024,512,256", 0, {"keydown 0x0 repeat=0", "keyup 0x0", "flags 0x0"}},
        PlayCase{"TimedPauseOnly", 4, "2048,300", 0, {"flags 0x0"}},
        PlayCase{"TrailingPauseMarker", 4, "512,2048", 0, {"keydown 0x0 repeat=0", "flags 0x0"}},
        PlayCase{"PressAndReleaseField",
                 4,
                 "780",
                 0,
                 {"keydown 0xc repeat=0", "keyup 0xc", "flags 0x0"}},
        PlayCase{"PressAndReleaseModifier",
                 4,
                 "824",
                 0,
                 {"keydown 0x38 repeat=0", "keyup 0x38", "flags 0x0"}},
        PlayCase{"SingleModifierKey", 3, "568", 0, {"keyboard 0x38 down", "flags 0x0"}},
        PlayCase{"EmptyKeyIsA", 3, "", 0, {"keydown 0x0 repeat=0", "flags 0x0"}},
        // Commands post the combinations of the Linux desktops (docs/commands.md).
        PlayCase{"CutIsCtrlX",
                 3,
                 "4096",
                 0,
                 {"flags 0x40000", "keydown 0x7 repeat=0", "keyup 0x7", "flags 0x0", "flags 0x0"}},
        PlayCase{"SelectAllIsCtrlA",
                 3,
                 "5120",
                 0,
                 {"flags 0x40000", "keydown 0x0 repeat=0", "keyup 0x0", "flags 0x0", "flags 0x0"}},
        PlayCase{"NoCommandOnRelease", 3, "4096", 0x10, {}},
        PlayCase{"SaveAsIsCtrlShiftS",
                 3,
                 "5888",
                 0,
                 {"flags 0x40000", "flags 0x60000", "keydown 0x1 repeat=0", "keyup 0x1",
                  "flags 0x40000", "flags 0x0", "flags 0x0"}},
        PlayCase{
            "CloseWindowIsAltF4",
            3,
            "8704",
            0,
            {"flags 0x80000", "keydown 0x76 repeat=0", "keyup 0x76", "flags 0x0", "flags 0x0"}},
        PlayCase{"CloseAllWindowsHasNoCombination", 3, "8960", 0, {"flags 0x0"}},
        PlayCase{
            "SearchIsSuperOnItsOwn", 3, "9984", 0, {"flags 0x100000", "flags 0x0", "flags 0x0"}},
        PlayCase{"HelpIsF1", 3, "10240", 0, {"keydown 0x7a repeat=0", "keyup 0x7a", "flags 0x0"}},
        PlayCase{"FullScreenshotIsPrint",
                 3,
                 "10496",
                 0,
                 {"keydown 0x80 repeat=0", "keyup 0x80", "flags 0x0"}},
        PlayCase{"InvertIsCtrlSuperI",
                 3,
                 "10752",
                 0,
                 {"flags 0x40000", "flags 0x140000", "keydown 0x22 repeat=0", "keyup 0x22",
                  "flags 0x40000", "flags 0x0", "flags 0x0"}},
        PlayCase{"DashboardIsSuperV",
                 3,
                 "11776",
                 0,
                 {"flags 0x100000", "keydown 0x9 repeat=0", "keyup 0x9", "flags 0x0", "flags 0x0"}},
        PlayCase{"VolumeUpPressOnly", 3, "14336", 0, {"aux 0x0", "flags 0x0"}},
        PlayCase{"Mute", 3, "14848", 0, {"aux 0x7", "flags 0x0"}},
        PlayCase{"Eject", 3, "15104", 0, {"sysdefined 10", "flags 0x0"}},
        PlayCase{"CodeInAGap", 3, "15360", 0, {"flags 0x0"}},
        PlayCase{"NestedMacroOnRelease",
                 5,
                 "\x04"
                 "512,256",
                 0x05,
                 {"keydown 0x0 repeat=0", "keyup 0x0", "flags 0x0"}}),
    [](const auto& info) { return info.param.name; });

// Input 7 has no record and the instance ending in 9 was never registered: neither may post an
// event, notify or change the profile.
TEST_F(DispatcherTest, IgnoredMessages) {
    assign(0, Record(3, "512"));
    message(Word(0, 7, 0)); // no such input
    DriverNotifProc(fState, "/com/orvix/driver/OrvixSablecoilDriver/9",
                    Word(0, 0, 0)); // not in use
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(fPlatform.fNotifications.posted.empty());
    EXPECT_EQ(prefs().GetProfile(), 1);
}

// The driver puts the raw wheel step into every message: none may be lost
// for it, and a larger step moves the sensitivity by 0.2 per unit.
TEST_F(DispatcherTest, NoMessageIsLostForItsWheelStep) {
    assign(0, Record(3, "512"));
    message(Word(0, 0, 0));
    take();
    // 0x100002: flags 0x10 with a wheel byte of 2; it must still count as a release, since no
    // repeat follows.
    message(Word(2, 0, 0x10)); // the release in a report that also turns the wheel by 2
    EXPECT_EQ(take(), (Log{"keyup 0x0", "flags 0x0"}));
    RunEventsFor(700); // past the first repeat
    EXPECT_TRUE(take().empty());

    // Begins a sensitivity change on input 2 with 5.0; a step of 2 adds 0.4 to give 5.4, then
    // 0xFD, a step of -3, takes 0.6 off to give 4.8.
    assign(2, Record(8));
    prefs().fSens[kSensBoth] = 5.0;
    message(Word(0, 2, 0x02));
    message(Word(2, 2, 0));
    EXPECT_DOUBLE_EQ(prefs().fSens[kSensBoth], 5.4);
    message(Word(0xFD, 2, 0)); // -3
    EXPECT_DOUBLE_EQ(prefs().fSens[kSensBoth], 4.8);
    EXPECT_EQ(VisibleWindows(), 1);
    message(Word(2, 2, 0x04)); // the end, with a wheel step of 2
    // The display closes through the event loop, so events run before it is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(VisibleWindows(), 0);

    // The profile button's flag holds with a wheel byte present: profile 1 goes to 2.
    message(Word(2, 3, 0x08));
    EXPECT_EQ(prefs().GetProfile(), 2);
}

// A key-up ends what the press began, whatever the input's record is by then.
TEST_F(DispatcherTest, KeyUpReleasesWhatThePressPosted) {
    // Each changed record differs from the pressed one, including one that would change the
    // profile, yet the release still posts key-up 0x0 and the profile stays 1.
    for (const PlistValue& changed :
         {Record(4, "568,523,267,312"), Record(3, "523"), Record(3, "4096"), Record(7, "20480")}) {
        assign(0, Record(3, "512"));
        message(Word(0, 0, 0));
        EXPECT_EQ(take(), (Log{"keydown 0x0 repeat=0", "flags 0x0"}));
        assign(0, changed);
        message(Word(0, 0, 0x10));
        EXPECT_EQ(take(), (Log{"keyup 0x0", "flags 0x0"})) << changed.debugString();
        // Waits past the first repeat to show the repeat ended with the release.
        RunEventsFor(600); // past the first repeat
        EXPECT_TRUE(take().empty()) << changed.debugString();
        EXPECT_EQ(prefs().GetProfile(), 1);
    }
    // Two keys held at once each go up with their own release.
    assign(0, Record(3, "512"));
    assign(1, Record(3, "523"));
    message(Word(0, 0, 0));
    message(Word(0, 1, 0));
    take();
    message(Word(0, 0, 0x10));
    EXPECT_EQ(take(), (Log{"keyup 0x0", "flags 0x0"}));
    message(Word(0, 1, 0x10));
    EXPECT_EQ(take(), (Log{"keyup 0xb", "flags 0x0"}));
}

TEST_F(DispatcherTest, ProfileButtonAdvancesTheProfile) {
    message(Word(0, 3, 0x08));
    EXPECT_EQ(prefs().GetProfile(), 2);
    ASSERT_FALSE(fPlatform.fNotifications.posted.empty());
    EXPECT_EQ(fPlatform.fNotifications.posted.back().object, "ProfileChange");
    // The profile button's registry write carries no ProfileNumber, so the lookup falls back to
    // the default -1.
    EXPECT_EQ(fPlatform.fRegistry.setCalls.back().properties.intFor("ProfileNumber", -1), -1);
    EXPECT_TRUE(take().empty());
}

TEST_F(DispatcherTest, ResolutionAndProfileCommandsWrapAround) {
    struct Case {
        const char* text;
        std::uint8_t type;
        int from;
        int to;
    };
    // Resolution stages wrap: 3 goes to 0 and 0 back to 3; the notification carries the new stage.
    for (Case c : {Case{"16384", 6, 3, 0}, Case{"16640", 6, 0, 3}, Case{"17152", 6, 3, 1}}) {
        prefs().SetDpi(c.from);
        assign(1, Record(c.type, c.text));
        message(Word(0, 1, 0));
        EXPECT_EQ(prefs().GetDpi(), c.to) << c.text;
        EXPECT_EQ(fPlatform.fNotifications.posted.back().userInfo.intFor("Resolution"), c.to);
    }
    // Profiles wrap in the same way between 5 and 1.
    for (Case c : {Case{"20480", 7, 5, 1}, Case{"20736", 7, 1, 5}, Case{"21248", 7, 4, 2}}) {
        prefs().SetProfile(c.from);
        assign(1, Record(c.type, c.text));
        message(Word(0, 1, 0));
        EXPECT_EQ(prefs().GetProfile(), c.to) << c.text;
    }
}

TEST_F(DispatcherTest, HeldKeyRepeatsUntilReleased) {
    assign(0, Record(3, "512"));
    message(Word(0, 0, 0));
    EXPECT_EQ(take(), (Log{"keydown 0x0 repeat=0", "flags 0x0"}));
    // First repeat at 500 ms, then every 80 ms: wait for two (bounded, so a
    // loaded machine only makes the test slower).
    QElapsedTimer clock;
    // Waits for at most five seconds for two repeats, each posted with repeat=1.
    clock.start();
    while (fPlatform.fEvents.log.size() < 2 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Log repeats = take();
    EXPECT_GE(repeats.size(), 2u);
    for (const std::string& line : repeats) {
        EXPECT_EQ(line, "keydown 0x0 repeat=1");
    }
    message(Word(0, 0, 0x10));
    // The release stops the timer: 300 ms later nothing more has been posted.
    EXPECT_EQ(take(), (Log{"keyup 0x0", "flags 0x0"}));
    RunEventsFor(300);
    EXPECT_TRUE(take().empty());
}

TEST_F(DispatcherTest, NoRepeatForWheelInputsAndModifiers) {
    assign(5, Record(3, "512"));
    assign(1, Record(3, "568"));
    // A wheel byte of 1 on input 5 is a wheel step: down and up at once, with no repeat to start.
    message(Word(1, 5, 0));
    // A wheel step has no release: its key goes down and up at once.
    EXPECT_EQ(take(), (Log{"keydown 0x0 repeat=0", "keyup 0x0", "flags 0x0"}));
    // Input 1's record is a modifier; holding it for 700 ms posts no repeat either.
    message(Word(0, 1, 0));
    take();
    RunEventsFor(700);
    EXPECT_TRUE(take().empty());
}

TEST_F(DispatcherTest, ProfileCommandStopsTheRepeat) {
    assign(0, Record(3, "512"));
    assign(1, Record(7, "20480"));
    message(Word(0, 0, 0));
    // A profile command pressed while input 0 still holds its key ends that key's repeat.
    message(Word(0, 1, 0));
    EXPECT_EQ(prefs().GetProfile(), 2);
    take();
    RunEventsFor(700);
    EXPECT_TRUE(take().empty());
}

TEST_F(DispatcherTest, HeldKeyIsReleasedOnProfileChangeAndQuit) {
    assign(0, Record(3, "512"));
    message(Word(0, 0, 0));
    take();
    // The profile button's message releases the held key before the profile moves on.
    message(Word(0, 3, 0x08)); // profile button while the key is down
    EXPECT_EQ(take(), (Log{"keyup 0x0", "flags 0x0"}));

    assign(0, Record(3, "512"));
    message(Word(0, 0, 0));
    take();
    ReleaseHeldKey(fState); // what quitting and unplugging do
    EXPECT_EQ(take(), (Log{"keyup 0x0", "flags 0x0"}));
    // A second release with no held key posts nothing.
    ReleaseHeldKey(fState);
    EXPECT_TRUE(take().empty());
}

// The host going away (stopped, its package purged) while a key input holds
// its key: no release can come from the mouse any more, so the key is let go
// at once rather than staying down until a host comes back.
TEST_F(DispatcherTest, HeldKeyIsReleasedWhenTheHostStops) {
    assign(0, Record(3, "512"));
    message(Word(0, 0, 0));
    take();
    // The stopped host clears the device, so a later message from its old instance finds nothing
    // to play.
    DriverHostNotifProc(fState, ServiceRegistry::HostEvent::Stopped);
    EXPECT_EQ(take(), (Log{"keyup 0x0", "flags 0x0"}));
    EXPECT_TRUE(fState.fSablecoil.empty());
    message(Word(0, 0, 0)); // a late message of the old host plays nothing
    EXPECT_TRUE(take().empty());
}

TEST_F(DispatcherTest, OnTheFlySteps) {
    assign(2, Record(8));
    prefs().fSens[kSensBoth] = 5.0;
    // Begin with a step of 0: no change yet and no display shown.
    message(Word(0, 2, 0x02));
    EXPECT_EQ(VisibleWindows(), 0); // the display appears with the first step
    for (double expected : {5.2, 5.4, 5.6}) {
        // Each step of 1 adds 0.2, writes the fixed-point value to the registry and posts an
        // OtfsChange.
        message(Word(1, 2, 0));
        EXPECT_DOUBLE_EQ(prefs().fSens[kSensBoth], expected);
        EXPECT_EQ(fPlatform.fRegistry.setCalls.back().properties.intFor("Sensitivity"),
                  Preferences::ToFixed(expected));
        EXPECT_EQ(fPlatform.fNotifications.posted.back().object, "OtfsChange");
    }
    EXPECT_EQ(VisibleWindows(), 1);
    // 0xFF is a step of -1: 5.6 goes back to 5.4, and the stored profile array already holds the
    // new value.
    message(Word(0xFF, 2, 0));
    EXPECT_DOUBLE_EQ(prefs().fSens[kSensBoth], 5.4);
    PlistValue stored = SettingsDomain(SettingsDomain::kSecondGeneration).copyValue("ProfileArray");
    EXPECT_DOUBLE_EQ(stored.at(1).realFor("Sensitivity"), 5.4);
    message(Word(0, 2, 0x04));
    EXPECT_EQ(VisibleWindows(), 0);
}

TEST_F(DispatcherTest, OnTheFlySeparateAxesHoldAtTheMaximum) {
    assign(2, Record(8));
    prefs().fMasterSens = true;
    prefs().fSens[kSensX] = 10.0;
    prefs().fSens[kSensY] = 9.9;
    message(Word(1, 2, 0x02));
    EXPECT_DOUBLE_EQ(prefs().fSens[kSensX], 10.0);
    EXPECT_DOUBLE_EQ(prefs().fSens[kSensY], 10.0);
    EXPECT_EQ(fPlatform.fNotifications.posted.back().userInfo.dict().size(), 2u);
}

TEST_F(DispatcherTest, OnTheFlyOffChangesNothing) {
    assign(2, Record(8));
    // With the switch off, steps neither change the value nor show a display nor notify.
    prefs().fOtfsOn = false;
    prefs().fSens[kSensBoth] = 5.0;
    message(Word(0, 2, 0x02));
    message(Word(1, 2, 0));
    EXPECT_DOUBLE_EQ(prefs().fSens[kSensBoth], 5.0);
    EXPECT_EQ(VisibleWindows(), 0);
    EXPECT_TRUE(fPlatform.fNotifications.posted.empty());
}

TEST_F(DispatcherTest, SecondBeginClosesTheOlderDisplay) {
    assign(2, Record(8));
    message(Word(1, 2, 0x02));
    EXPECT_EQ(VisibleWindows(), 1);
    // A begin without an end replaces the open display, so exactly one stays shown.
    message(Word(1, 2, 0x02)); // a begin without the end of the first
    EXPECT_EQ(VisibleWindows(), 1);
    message(Word(0, 2, 0x04));
    QCoreApplication::processEvents();
    EXPECT_EQ(VisibleWindows(), 0);
}

TEST_F(DispatcherTest, EndClosesTheDisplayEvenWhenTheSwitchWentOff) {
    assign(2, Record(8));
    message(Word(1, 2, 0x02));
    EXPECT_EQ(VisibleWindows(), 1);
    // Turning the on-screen switch off while the display is open must not keep it open after the
    // end.
    prefs().fOtfsOnScreen = false; // new settings while the button is held
    message(Word(0, 2, 0x04));
    QCoreApplication::processEvents();
    EXPECT_EQ(VisibleWindows(), 0);
}

TEST_F(DispatcherTest, OutOfRangeStageAndProfileStepFromTheDefaults) {
    PlistValue profiles =
        SettingsDomain(SettingsDomain::kSecondGeneration).copyValue("ProfileArray");
    // Stores a resolution far past the last stage; the command must then give stage 3, not a value
    // from the stored number.
    profiles.items()[1].set("Resolution", PlistValue::int32(2147483647));
    ASSERT_TRUE(
        SettingsDomain(SettingsDomain::kSecondGeneration).setValue("ProfileArray", profiles).ok());
    assign(1, Record(6, "16384"));
    message(Word(0, 1, 0));
    EXPECT_EQ(prefs().GetDpi(), 3);

    ASSERT_TRUE(SettingsDomain(SettingsDomain::kSecondGeneration)
                    .setValue("ProfileNumber", PlistValue::int32(-2147483647 - 1))
                    .ok());
    assign(1, Record(7, "20736"));
    message(Word(0, 1, 0));
    EXPECT_EQ(prefs().GetProfile(), 5);
}

} // namespace

namespace {

// Each state holds its own keys and modifiers: letting go of what one holds
// (its input's release, a quit, an unplug) leaves the other's as they are.
TEST_F(DispatcherTest, StatesShareNoHeldKeysOrModifiers) {
    // A second state writing into the same fake log: every event seen comes from one of the two
    // states.
    AgentState other;
    assign(0, Record(3, "512"));
    message(Word(0, 0, 0)); // this state holds key 0x0
    take();
    // The other state holds nothing, so its release posts nothing, while this state's key stays
    // down.
    ReleaseHeldKey(other);
    EXPECT_TRUE(take().empty());

    constexpr std::uint8_t kShift = 0x38;
    constexpr std::uint8_t kControl = 0x3B;
    DoHidKeyEvent(other, kShift, kKeyDown, false, false);
    EXPECT_EQ(take(), (Log{"flags 0x20000"}));
    // Control on this state posts 0x40000 alone, not 0x60000, so the other state's shift is not
    // counted here.
    DoHidKeyEvent(fState, kControl, kKeyDown, false, false);
    EXPECT_EQ(take(), (Log{"flags 0x40000"}));

    message(Word(0, 0, 0x10)); // this state's key goes up and its modifiers clear
    EXPECT_EQ(take(), (Log{"keyup 0x0", "flags 0x0"}));
    // The release clears this state's modifiers only; the other keeps its shift.
    EXPECT_EQ(other.fModifiers, 0x20000u);
    EXPECT_EQ(fState.fModifiers, 0u);
}

} // namespace
