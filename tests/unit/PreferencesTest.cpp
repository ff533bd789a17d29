// SPDX-License-Identifier: MIT
// Tests of the agent's settings store: the factory domain, the active mark,
// the driver push, and the resolution, profile and sensitivity changes.
#include "Preferences.h"
#include "AgentState.h"
#include "Application.h"
#include "HidUtils.h"
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/settings/SettingsDomain.h"
#include "tests/support/FakePlatform.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

namespace {

// Builds a value shaped like ButtonMappings: an array with one data element per initializer list
// of bytes, in the order given.
PlistValue Records(std::initializer_list<std::initializer_list<std::uint8_t>> records) {
    PlistValue array = PlistValue::array();
    for (auto record : records) {
        array.append(PlistValue::data(PlistValue::Data(record)));
    }
    return array;
}

class PreferencesTest : public testing::Test {
protected:
    // Points the XDG config location at the fixture's temporary directory before anything opens a
    // settings domain. Values the store writes then stay inside that directory.
    void SetUp() override {
        ASSERT_TRUE(fConfig.isValid());
        qputenv("XDG_CONFIG_HOME", fConfig.path().toUtf8());
        useGeneration(2);
        // The driver path matches the service useGeneration registers. Clearing it later is what
        // keeps a push from happening, as the test of pushes without a driver shows.
        fState.fSablecoil = "/com/orvix/driver/OrvixSablecoilDriver/1";
        // The HID system handle is looked up after the fake platform exists, so its parameters are
        // the fake's.
        fState.fHidSystem = FindHidSystem();
    }

    // Makes FindSablecoil accept an instance of the generation, which sets
    // the domain the store works on.
    void useGeneration(int generation) {
        // The registry is cleared first, so switching generation leaves exactly one matching
        // service. The assertion then confirms that FindSablecoil sees it, since the domain the
        // store uses follows that device's product ID.
        fPlatform.fRegistry.services.clear();
        fPlatform.fRegistry.add("/com/orvix/driver/OrvixSablecoilDriver/1", kSablecoilVendorId,
                                generation == 1 ? kSablecoilV1ProductId : kSablecoilV2ProductId);
        ASSERT_FALSE(FindSablecoil("", false).empty());
    }

    // Opens a second handle on a settings domain, the second generation by default. It reads and
    // writes the same stored values that fPrefs uses.
    SettingsDomain domain(const char* name = SettingsDomain::kSecondGeneration) {
        return SettingsDomain(QString::fromUtf8(name));
    }

    // The properties of the most recent set call the fake registry recorded. Tests that expect no
    // push at all check setCalls directly instead.
    const PlistValue& lastPush() {
        EXPECT_FALSE(fPlatform.fRegistry.setCalls.empty());
        return fPlatform.fRegistry.setCalls.back().properties;
    }

    // Declaration order is construction order. fPlatform and fState must exist before fPrefs,
    // which is built with a reference to fState.
    QTemporaryDir fConfig;
    FakePlatform fPlatform;
    AgentState fState;
    Preferences fPrefs{fState};
};

// The desktop's mouse acceleration, set before ReadPrefs, is copied into the factory profile as
// MasterAccel. ReadPrefs writes six identical profiles, profile number 1 and the active mark, and
// sets PrefIsActive to 0 in the first-generation domain because the fixture's device is second
// generation. HasPrefs turns from false to true once the domain is written.
TEST_F(PreferencesTest, FreshUserGetsTheFactoryDomainMarkedActive) {
    fPlatform.fHid.parameters.set("HIDMouseAcceleration", PlistValue::real(0.6875));
    EXPECT_FALSE(Preferences::HasPrefs());
    fPrefs.ReadPrefs();

    PlistValue top = domain().copyAll();
    EXPECT_EQ(top.intFor("ProfileNumber"), 1);
    EXPECT_EQ(top.intFor("PrefIsActive"), 1);
    const PlistValue& profiles = top.get("ProfileArray");
    ASSERT_EQ(profiles.size(), 6u);
    for (const PlistValue& profile : profiles.items()) {
        EXPECT_EQ(profile, profiles.at(0));
    }
    const PlistValue& factory = profiles.at(1);
    EXPECT_DOUBLE_EQ(factory.realFor("Sensitivity"), 10.0);
    EXPECT_DOUBLE_EQ(factory.realFor("MasterAccel"), 0.6875);
    EXPECT_DOUBLE_EQ(factory.realFor("DblClickSpeed"), 6.0);
    EXPECT_EQ(factory.intFor("Resolution"), 2);
    EXPECT_EQ(factory.get("ButtonMappings"), Records({{0x00},
                                                      {0x01},
                                                      {0x08},
                                                      {0x03, '1', '1', '7', '7', '6'},
                                                      {0x03, '1', '1', '0', '0', '8'},
                                                      {0x0A},
                                                      {0x0B}}));
    EXPECT_EQ(domain(SettingsDomain::kFirstGeneration).copyValue("PrefIsActive").toInt64(-1), 0);
    EXPECT_TRUE(Preferences::HasPrefs());

    // The factory profile reached the driver and the desktop.
    EXPECT_EQ(lastPush().intFor("Resolution"), 2);
    // DeviceVersion in the push follows the generation of the device the registry holds.
    EXPECT_EQ(lastPush().intFor("DeviceVersion"), 2);
    // DblClickSpeed 6.0 from the factory profile reaches the HID system as this click time.
    EXPECT_EQ(fPlatform.fHid.parameters.intFor("HIDClickTime"), 1700000000);
}

// A domain that holds other keys but no ProfileNumber is filled in by GetProfile. GetProfile
// reports profile 1 and adds the six profiles without dropping FirmwareVersion.
TEST_F(PreferencesTest, DomainWithoutProfileNumberIsCreatedKeepingOtherKeys) {
    ASSERT_TRUE(domain().setValue("FirmwareVersion", PlistValue::int16(0x0102)).ok());
    EXPECT_EQ(fPrefs.GetProfile(), 1);
    PlistValue top = domain().copyAll();
    EXPECT_EQ(top.intFor("FirmwareVersion"), 0x0102);
    EXPECT_EQ(top.get("ProfileArray").size(), 6u);
}

// With a first-generation device, the store marks only the first-generation domain active and the
// push carries DeviceVersion 1.
TEST_F(PreferencesTest, FirstGenerationUsesItsOwnDomain) {
    useGeneration(1);
    fPrefs.ReadPrefs();
    EXPECT_EQ(domain(SettingsDomain::kFirstGeneration).copyValue("PrefIsActive").toInt64(), 1);
    EXPECT_EQ(domain(SettingsDomain::kSecondGeneration).copyValue("PrefIsActive").toInt64(-1), 0);
    EXPECT_EQ(lastPush().intFor("DeviceVersion"), 1);
}

TEST_F(PreferencesTest, PushConvertsFactorsAndAcceleration) {
    struct Case {
        int accelOn;
        double systemAcceleration;
    };
    for (Case c : {Case{1, 0.5}, Case{0, 0.0}}) {
        PlistValue profile = PlistValue::dictionary({
            {"Sensitivity", PlistValue::real(10.0)},
            {"MasterSensitivityOn", PlistValue::int32(0)},
            {"ScrollWheelSpeed", PlistValue::real(10.0)},
            {"MasterAccel", PlistValue::real(0.5)},
            {"MasterAccelOn", PlistValue::int32(c.accelOn)},
        });
        fPrefs.SendPrefsToDriver(profile);
        const PlistValue& d = lastPush();
        EXPECT_EQ(d.intFor("Sensitivity"), 0xA0000);
        EXPECT_EQ(d.intFor("ScrollWheelSpeed"), 0xA0000);
        EXPECT_EQ(d.intFor("HIDPointerAcceleration"), 0x8000);
        EXPECT_EQ(d.intFor("MasterAccelOn"), c.accelOn);
        EXPECT_FALSE(d.contains("MasterAccel"));
        EXPECT_DOUBLE_EQ(fPlatform.fHid.parameters.realFor("HIDMouseAcceleration"),
                         c.systemAcceleration);
    }
}

// Each value is scaled by 65536. 9.8 × 65536 = 642252.8, and 642252 is expected, so the fraction
// is dropped. Values past the signed 32-bit range saturate at 0x7FFFFFFF, and NaN gives 0.
TEST(PreferencesFixed, NarrowsThroughSinglePrecision) {
    EXPECT_EQ(Preferences::ToFixed(9.8), 642252);
    EXPECT_EQ(Preferences::ToFixed(10.0), 0xA0000);
    EXPECT_EQ(Preferences::ToFixed(1.0), 0x10000);
    EXPECT_EQ(Preferences::ToFixed(0.5), 0x8000);
    EXPECT_EQ(Preferences::ToFixed(1e12), 0x7FFFFFFF);
    EXPECT_EQ(Preferences::ToFixed(std::nan("")), 0);
}

// t0 and t1 are the one-byte first and second mapping records the profile stores. exchanged says
// whether the push is expected to swap them and make the right button primary.
struct ExchangeCase {
    const char* name;
    int generation;
    int leftHanded; // -1: key absent
    std::uint8_t t0, t1;
    bool exchanged;
};

class PreferencesExchangeTest : public PreferencesTest,
                                public testing::WithParamInterface<ExchangeCase> {};

// The push may swap the first two mapping records and set the right button primary. fMappingArray
// still keeps the records as stored, and LeftHanded is never forwarded to the driver.
TEST_P(PreferencesExchangeTest, PrimaryButtonAndMappingOrder) {
    const ExchangeCase& c = GetParam();
    useGeneration(c.generation);
    PlistValue stored = Records({{c.t0}, {c.t1}, {0x08}});
    PlistValue profile = PlistValue::dictionary({{"ButtonMappings", stored}});
    if (c.leftHanded >= 0) {
        profile.set("LeftHanded", PlistValue::int32(c.leftHanded));
    }
    fPrefs.SendPrefsToDriver(profile);

    PlistValue expected = stored;
    if (c.exchanged) {
        std::swap(expected.items()[0], expected.items()[1]);
    }
    EXPECT_EQ(lastPush().get("ButtonMappings"), expected);
    EXPECT_FALSE(lastPush().contains("LeftHanded"));
    EXPECT_EQ(IsRightButtonPrimary(), c.exchanged);
    EXPECT_EQ(fPrefs.fMappingArray, stored);
}

// In these cases a swap happens on the second generation when exactly one of two things holds: the
// profile is left-handed, or the stored records begin 1 then 0. The first generation never swaps,
// and records beginning with other bytes are not exchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesExchangeTest,
    testing::Values(ExchangeCase{"FactoryFirstGeneration", 1, -1, 0, 1, false},
                    ExchangeCase{"LeftHandedSecondGeneration", 2, 1, 0, 1, true},
                    ExchangeCase{"LeftHandedIgnoredOnFirstGeneration", 1, 1, 0, 1, false},
                    ExchangeCase{"SwappedRightHanded", 2, 0, 1, 0, true},
                    ExchangeCase{"SwappedLeftHanded", 2, 1, 1, 0, false},
                    ExchangeCase{"NeitherClickNorMenu", 2, 1, 2, 3, false}),
    [](const auto& info) { return info.param.name; });

// With a single mapping record there is nothing to exchange. The record goes out unchanged, and
// the button mode the HID system already had stays 1.
TEST_F(PreferencesTest, OneMappingIsSentAsItIsAndLeavesThePrimaryButton) {
    fPlatform.fHid.parameters.set("HIDPointerButtonMode", PlistValue::int32(1));
    PlistValue one = Records({{0x01}});
    fPrefs.SendPrefsToDriver(PlistValue::dictionary({{"ButtonMappings", one}}));
    EXPECT_EQ(lastPush().get("ButtonMappings"), one);
    EXPECT_EQ(fPlatform.fHid.parameters.intFor("HIDPointerButtonMode"), 1);
}

// Otfs 2 turns fOtfsOn on, but OtfsOnScreen 2 leaves fOtfsOnScreen off. The driver still receives
// the 2 as it was stored.
TEST_F(PreferencesTest, OnTheFlyFlags) {
    fPrefs.SendPrefsToDriver(PlistValue::dictionary(
        {{"Otfs", PlistValue::int32(2)}, {"OtfsOnScreen", PlistValue::int32(2)}}));
    EXPECT_TRUE(fPrefs.fOtfsOn);
    EXPECT_FALSE(fPrefs.fOtfsOnScreen);
    EXPECT_EQ(lastPush().intFor("OtfsOnScreen"), 2);
}

// Values written as reals by hand: the driver reads only integers, so the
// push converts them, and the agent's switches follow the same values.
TEST_F(PreferencesTest, RealsReachTheDriverAsIntegers) {
    struct Case {
        const char* key;
        double stored;
        std::int64_t sent;
    };
    const Case cases[] = {{"Otfs", 0.0, 0},          {"Otfs", 0.5, 0},
                          {"OtfsOnScreen", 1.0, 1},  {"MasterSensitivityOn", 1.0, 1},
                          {"MasterAccelOn", 1.0, 1}, {"Resolution", 3.0, 3},
                          {"PollingRate", 2.9, 2},   {"GlowLogoOn", -0.0, 0},
                          {"ScrollLightOn", 1.0, 1}, {"ProfileNumber", 4.0, 4}};
    for (const Case& c : cases) {
        fPrefs.SendPrefsToDriver(PlistValue::dictionary({{c.key, PlistValue::real(c.stored)}}));
        const PlistValue* sent = lastPush().find(c.key);
        ASSERT_NE(sent, nullptr) << c.key << " " << c.stored;
        EXPECT_TRUE(sent->isInteger()) << c.key << " " << c.stored;
        EXPECT_EQ(sent->toInt64(), c.sent) << c.key << " " << c.stored;
    }
    fPrefs.SendPrefsToDriver(PlistValue::dictionary({{"Otfs", PlistValue::real(0.5)},
                                                     {"MasterSensitivityOn", PlistValue::real(1.0)},
                                                     {"OtfsOnScreen", PlistValue::real(1.0)}}));
    EXPECT_FALSE(fPrefs.fOtfsOn);
    EXPECT_TRUE(fPrefs.fMasterSens);
    EXPECT_TRUE(fPrefs.fOtfsOnScreen);
    // Not a number at all: absent for both.
    fPrefs.SendPrefsToDriver(PlistValue::dictionary({{"Otfs", PlistValue::real(std::nan(""))}}));
    EXPECT_EQ(lastPush().find("Otfs"), nullptr);
    EXPECT_FALSE(fPrefs.fOtfsOn);
}

// Three calls that must not push. The first has no profile. The next two come after the driver
// path is cleared: a full profile and the sensitivity-only push.
TEST_F(PreferencesTest, NothingIsPushedWithoutDriverOrProfile) {
    fPrefs.SendPrefsToDriver(std::nullopt);
    fState.fSablecoil.clear();
    fPrefs.SendPrefsToDriver(PlistValue::dictionary({{"Resolution", PlistValue::int32(1)}}));
    fPrefs.SendSensToDriver();
    EXPECT_TRUE(fPlatform.fRegistry.setCalls.empty());
}

// The registry's failure status is written to stderr with its text and codes. The double-click
// time is still set on the HID system: DblClickSpeed 0.0 gives a click time of 150000000.
TEST_F(PreferencesTest, FailedPushIsReportedAndDoubleClickStillSet) {
    fPlatform.fRegistry.setStatus = kIoNoDevice;
    testing::internal::CaptureStderr();
    fPrefs.SendPrefsToDriver(PlistValue::dictionary({{"DblClickSpeed", PlistValue::real(0.0)}}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error setting Sablecoil property. - no such device(e00002c0,704)\n");
    EXPECT_EQ(fPlatform.fHid.parameters.intFor("HIDClickTime"), 150000000);
}

// A refused user gets one line per push saying how to be allowed; the push
// is not repeated.
TEST_F(PreferencesTest, RefusedPushSaysWhoCanAllowIt) {
    // The refusal yields a single explanatory line. Exactly one set call is recorded, so the push
    // is not retried.
    fPlatform.fRegistry.setStatus = kIoNotPrivileged;
    testing::internal::CaptureStderr();
    fPrefs.SendPrefsToDriver(PlistValue::dictionary({{"Resolution", PlistValue::int32(1)}}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error setting Sablecoil property: the driver host does not let this user configure "
              "the mouse (polkit action com.orvix.driver.OrvixSablecoilDriver.configure; an "
              "administrator can allow it with a polkit rule)\n");
    EXPECT_EQ(fPlatform.fRegistry.setCalls.size(), 1u);
}

// SetProfile makes profile 2 current, so SetDpi rewrites only that profile's Resolution and
// profile 1 keeps 2. The push carries the whole profile, shown by its seven mappings. The first
// notification posted is the profile change; the last is the DPI change, whose user info holds
// only the new Resolution.
TEST_F(PreferencesTest, SetDpiRewritesAndPushesTheCurrentProfile) {
    fPrefs.InitPrefs();
    fPrefs.SetProfile(2);
    fPrefs.SetDpi(3);

    PlistValue profiles = domain().copyValue("ProfileArray");
    EXPECT_EQ(profiles.at(2).intFor("Resolution"), 3);
    EXPECT_EQ(profiles.at(1).intFor("Resolution"), 2);
    EXPECT_EQ(lastPush().intFor("Resolution"), 3);
    EXPECT_EQ(lastPush().get("ButtonMappings").size(), 7u); // the whole profile
    EXPECT_EQ(fPrefs.GetDpi(), 3);

    ASSERT_GE(fPlatform.fNotifications.posted.size(), 2u);
    const auto& profileChange = fPlatform.fNotifications.posted.front();
    EXPECT_EQ(profileChange.object, "ProfileChange");
    EXPECT_EQ(profileChange.userInfo.intFor("ProfileNumber"), 2);
    const auto& dpiChange = fPlatform.fNotifications.posted.back();
    EXPECT_EQ(dpiChange.name, "OrvixSablecoil");
    EXPECT_EQ(dpiChange.object, "DpiChange");
    EXPECT_EQ(dpiChange.userInfo, PlistValue::dictionary({{"Resolution", PlistValue::int32(3)}}));
}

// SetSensitivity returns the value it kept, clamped: 10.2 comes back as 10.0 and 0.8 as 1.0. The
// sensitivity push holds only the three sensitivity keys in fixed point, for example 9.8 as
// 642252. SaveSensToPrefs stores the real values in the current profile. The notification carries
// Sensitivity while fMasterSens is off, and the X and Y values once it is on.
TEST_F(PreferencesTest, SensitivityStepIsClampedSavedAndBroadcast) {
    fPrefs.InitPrefs();
    EXPECT_DOUBLE_EQ(fPrefs.SetSensitivity(10.2, kSensBoth), 10.0);
    EXPECT_DOUBLE_EQ(fPrefs.SetSensitivity(0.8, kSensX), 1.0);
    EXPECT_DOUBLE_EQ(fPrefs.SetSensitivity(9.8, kSensY), 9.8);
    fPrefs.SendSensToDriver();
    fPrefs.SaveSensToPrefs();
    fPrefs.PostOtfsNotification();

    EXPECT_EQ(lastPush(),
              PlistValue::dictionary({{"Sensitivity", PlistValue::int32(0xA0000)},
                                      {"MasterSensitivityX", PlistValue::int32(0x10000)},
                                      {"MasterSensitivityY", PlistValue::int32(642252)}}));
    PlistValue profile = domain().copyValue("ProfileArray").at(1);
    EXPECT_DOUBLE_EQ(profile.realFor("MasterSensitivityY"), 9.8);
    EXPECT_EQ(fPlatform.fNotifications.posted.back().userInfo,
              PlistValue::dictionary({{"Sensitivity", PlistValue::real(10.0)}}));

    fPrefs.fMasterSens = true;
    fPrefs.PostOtfsNotification();
    EXPECT_EQ(fPlatform.fNotifications.posted.back().userInfo,
              PlistValue::dictionary({{"MasterSensitivityX", PlistValue::real(1.0)},
                                      {"MasterSensitivityY", PlistValue::real(9.8)}}));
}

// The agent's on-the-fly sensitivity writes beside another writer that
// keeps adding keys to the same profile (as sablecoilctl or the window do):
// each write changes only its keys in the file as it is at that moment, so
// none of either writer's writes is lost.
TEST_F(PreferencesTest, TwoWritersOfOneProfileLoseNothing) {
    // The agent thread and a second domain handle write to profile 1 at the same time. If either
    // wrote back a stale copy of the whole file, Probe keys or the final Sensitivity would be
    // lost. The expected Sensitivity is the agent's last write: 1.0 + (99 % 90) × 0.1 = 1.9.
    constexpr int kWrites = 100;
    fPrefs.InitPrefs();
    std::thread agent([this] {
        for (int i = 0; i < kWrites; ++i) {
            fPrefs.fSens[kSensBoth] = 1.0 + (i % 90) * 0.1;
            fPrefs.SaveSensToPrefs();
        }
    });
    SettingsDomain other = domain();
    int failed = 0;
    for (int i = 0; i < kWrites; ++i) {
        // update hands the lambda the stored value. A failing status is counted, and the test
        // requires none.
        const sc::Status status = other.update([i](PlistValue& stored) {
            PlistValue* profiles = stored.find("ProfileArray");
            if (profiles == nullptr || profiles->size() < 2) {
                return sc::Status::fail("no profile 1");
            }
            profiles->items()[1].set("Probe" + std::to_string(i), PlistValue::int32(i));
            return sc::Status::success();
        });
        failed += status.ok() ? 0 : 1;
    }
    agent.join();
    EXPECT_EQ(failed, 0);
    const PlistValue profile = domain().copyValue("ProfileArray").at(1);
    int missing = 0;
    for (int i = 0; i < kWrites; ++i) {
        missing += profile.intFor("Probe" + std::to_string(i), -1) == i ? 0 : 1;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_DOUBLE_EQ(profile.realFor("Sensitivity"), 1.0 + ((kWrites - 1) % 90) * 0.1);
}

// One out-of-range case: a test name, the profile key to overwrite, and the value written to it.
struct PushRangeCase {
    const char* name;
    const char* key;
    PlistValue value;
};

class PushRangeTest : public PreferencesTest, public testing::WithParamInterface<PushRangeCase> {};

// A profile with a value outside its documented range (edited by hand, or
// broadcast by a hostile program) is refused whole: nothing reaches the
// driver, and the log says which value.
TEST_P(PushRangeTest, ProfileIsRefusedWholeAndNothingPushed) {
    // The profile starts as the current factory profile, so every other key is in range and only
    // the case's key can cause the refusal. CheckRanges is then called directly to confirm that
    // its message names that key.
    fPrefs.InitPrefs();
    PlistValue profile = *fPrefs.LoadCurrentProfile();
    profile.set(GetParam().key, GetParam().value);
    fPrefs.SendPrefsToDriver(profile);
    EXPECT_TRUE(fPlatform.fRegistry.setCalls.empty());
    const sc::Status range = Preferences::CheckRanges(profile);
    ASSERT_FALSE(range.ok());
    EXPECT_NE(range.message().find(GetParam().key), std::string::npos) << range.message();
}

// Each case breaks one range: non-finite or negative reals, a very large scroll speed, a
// resolution too large for its range, a negative polling rate, and acceleration above 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushRangeTest,
    testing::Values(PushRangeCase{"InfiniteSensitivity", "Sensitivity",
                                  PlistValue::real(std::numeric_limits<double>::infinity())},
                    PushRangeCase{"NanSensitivityX", "MasterSensitivityX",
                                  PlistValue::real(std::numeric_limits<double>::quiet_NaN())},
                    PushRangeCase{"NegativeSensitivity", "Sensitivity", PlistValue::real(-10.0)},
                    PushRangeCase{"HugeScrollSpeed", "ScrollWheelSpeed", PlistValue::real(1e300)},
                    PushRangeCase{"UnsignedResolution", "Resolution",
                                  PlistValue::uint32(0xFFFFFFFFU)},
                    PushRangeCase{"NegativePollingRate", "PollingRate", PlistValue::int32(-1)},
                    PushRangeCase{"AccelerationAboveThree", "MasterAccel", PlistValue::real(3.5)}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile number past the six stored profiles leaves no current profile. SaveSensToPrefs then
// pushes nothing, and GetDpi still reports the factory resolution 2.
TEST_F(PreferencesTest, ProfileNumberOutsideTheArrayPushesNothing) {
    fPrefs.InitPrefs();
    ASSERT_TRUE(domain().setValue("ProfileNumber", PlistValue::int32(9)).ok());
    fPrefs.ReadPrefs();
    fPrefs.SaveSensToPrefs();
    EXPECT_TRUE(fPlatform.fRegistry.setCalls.empty());
    EXPECT_EQ(fPrefs.GetDpi(), 2);
}

} // namespace

namespace {

// With fHasPrefs false and nothing stored, ResendPrefs writes the six default profiles and pushes
// once. Once a profile is stored, its Resolution 0 is sent and kept as it is, whether fHasPrefs is
// false or true.
TEST_F(PreferencesTest, DelayedPushCreatesTheDefaultsOnlyWhenNothingWasStored) {
    fState.fPreferences = std::make_unique<Preferences>(fState);
    fState.fHasPrefs = false;
    ResendPrefs(fState);
    EXPECT_EQ(domain().copyValue("ProfileArray").size(), 6u);
    ASSERT_EQ(fPlatform.fRegistry.setCalls.size(), 1u);

    // A domain created since start-up keeps its values, whatever the start
    // found: the delayed push sends them as they are.
    PlistValue profiles = domain().copyValue("ProfileArray");
    profiles.items()[1].set("Resolution", PlistValue::int32(0));
    ASSERT_TRUE(domain().setValue("ProfileArray", profiles).ok());
    for (bool hadPrefs : {false, true}) {
        fState.fHasPrefs = hadPrefs;
        ResendPrefs(fState);
        EXPECT_EQ(lastPush().intFor("Resolution"), 0);
        EXPECT_EQ(domain().copyValue("ProfileArray").at(1).intFor("Resolution"), 0);
    }
}

} // namespace

namespace {

// Profile 3 is changed first, so any rewrite of the profiles with defaults would show in the
// comparisons below.
TEST_F(PreferencesTest, BadProfileNumberLosesNoProfiles) {
    fPrefs.InitPrefs();
    PlistValue profiles = domain().copyValue("ProfileArray");
    profiles.items()[3].set("Resolution", PlistValue::int32(0));
    ASSERT_TRUE(domain().setValue("ProfileArray", profiles).ok());

    // A profile number of another kind: reported, profile 1 used, nothing rewritten.
    ASSERT_TRUE(domain().setValue("ProfileNumber", PlistValue::string("three")).ok());
    testing::internal::CaptureStdout();
    // A ProfileNumber of the wrong kind prints the message to stdout and falls back to 1 without
    // touching the stored profiles.
    EXPECT_EQ(fPrefs.GetProfile(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Sablecoil: Could not initialize preferences!\n");
    EXPECT_EQ(domain().copyValue("ProfileArray"), profiles);

    // A lost profile number: the profiles stay, the number becomes 1.
    ASSERT_TRUE(domain().setValue("ProfileNumber", PlistValue()).ok());
    // An empty ProfileNumber is replaced by 1 in the domain, and the changed profile is still
    // there.
    EXPECT_EQ(fPrefs.GetProfile(), 1);
    EXPECT_EQ(domain().copyValue("ProfileArray"), profiles);
    EXPECT_EQ(domain().copyValue("ProfileNumber").toInt64(), 1);
}

} // namespace
