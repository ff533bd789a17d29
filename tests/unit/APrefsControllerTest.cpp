// SPDX-License-Identifier: MIT
// Tests of the application's settings model: the domain it chooses, the
// profile it starts on, the click rule, the double-click speed and hand
// properties, the firmware version, writes and broadcasts, the configuration
// file (taken, saved and refused) and the resets.
#include "Model/APrefsController.h"

#include "Shared/HidSystemUtils.h"

#include "Platform/settings/SettingsDomain.h"
#include "Platform/value/PlistCodec.h"
#include "tests/support/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Domain = SettingsDomain;

// Every profile of the fixture has double-click speed 5.0. Tests compare whole profiles against
// this, so any further key in a written profile makes the comparison fail.
PlistValue Profile(int resolution, double sensitivity) {
    return PlistValue::dictionary({{"Resolution", PlistValue::int32(resolution)},
                                   {"Sensitivity", PlistValue::real(sensitivity)},
                                   {"DblClickSpeed", PlistValue::real(5.0)}});
}

// Template (resolution 2) and profiles 1..5 with resolution 0 and sensitivity n.
PlistValue ProfileArray() {
    // Index 0 is the template and index n is profile n. at(3) is therefore profile 3, with
    // resolution 0 and sensitivity 3.0.
    PlistValue array = PlistValue::array();
    array.append(Profile(2, 5.0));
    for (int n = 1; n <= 5; ++n) {
        array.append(Profile(0, n));
    }
    return array;
}

// Firmware 0x0201 makes the fixture second-generation: FirmwareTest shows it as "2.01" with
// isV1Device() false. The default array argument is built anew on each call, so each call gets its
// own array.
PlistValue Settings(int profileNumber, PlistValue profiles = ProfileArray()) {
    return PlistValue::dictionary({{"PrefIsActive", PlistValue::int16(1)},
                                   {"ProfileNumber", PlistValue::int32(profileNumber)},
                                   {"ProfileArray", std::move(profiles)},
                                   {"FirmwareVersion", PlistValue::int32(0x0201)}});
}

// Each record is a single byte holding only the map type, which is enough for mapType() to read.
PlistValue Records(int count, std::uint8_t type) {
    PlistValue array = PlistValue::array();
    for (int i = 0; i < count; ++i) {
        array.append(PlistValue::data(PlistValue::Data{type}));
    }
    return array;
}

class APrefsControllerTest : public testing::Test {
protected:
    // XDG_CONFIG_HOME points at this test's temporary folder before the test body builds any
    // domain or controller, so all settings reads and writes stay inside it.
    void SetUp() override {
        ASSERT_TRUE(fConfig.isValid());
        qputenv("XDG_CONFIG_HOME", fConfig.path().toUtf8());
    }

    // A failing ASSERT inside this helper returns only from the helper, and the test then goes on.
    static void store(const char* domain, const PlistValue& content) {
        Domain d{QString::fromLatin1(domain)};
        ASSERT_TRUE(d.setMultiple(content).ok());
    }
    static PlistValue stored(const char* domain = Domain::kSecondGeneration) {
        Domain d{QString::fromLatin1(domain)};
        return d.copyAll();
    }
    // The raw bytes of the second-generation settings file, or empty when it is missing. Tests
    // compare these before and after to prove that nothing was written.
    QByteArray storedBytes() const {
        QFile file(fConfig.path() + "/sablecoil/" + Domain::kSecondGeneration + ".plist");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Uses EXPECT, not ASSERT, because gtest's ASSERT macros return void and cannot be used in a
    // function that returns a value.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        const QString path = fConfig.path() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString writeConfig(const QString& name, const PlistValue& config) const {
        auto xml = PlistCodec::writeXml(config);
        EXPECT_TRUE(xml.ok());
        return writeFile(name, QByteArray::fromStdString(*xml));
    }
    // Returns -1 when the fake HID parameters hold no HIDClickTime at all.
    std::int64_t clickTime() const { return fPlatform.fHid.parameters.intFor("HIDClickTime", -1); }
    std::vector<FakeNotifications::Posted>& posted() { return fPlatform.fNotifications.posted; }

    QTemporaryDir fConfig;
    FakePlatform fPlatform;
};

// ---- Domain choice and start-up -------------------------------------------------

struct DomainCase {
    const char* name;
    // 0 or 1 is stored as PrefIsActive. -2 stores the first-generation settings without that key.
    int firstActive; // -1: no first-generation domain; -2: domain without the flag
    bool secondExists;
    const char* expected;
};

class DomainChoiceTest : public APrefsControllerTest,
                         public testing::WithParamInterface<DomainCase> {};

// Only a first-generation domain with PrefIsActive 1 is chosen. An inactive flag, a missing flag
// or no first domain all lead to the second-generation domain, even when that one does not exist
// yet (FirstInactiveSecondMissing, NoDomains).
TEST_P(DomainChoiceTest, PicksTheActiveFirstGenerationDomainElseTheSecond) {
    const DomainCase& c = GetParam();
    if (c.firstActive >= 0) {
        PlistValue first = Settings(2);
        first.set("PrefIsActive", PlistValue::int16(static_cast<std::int16_t>(c.firstActive)));
        store(Domain::kFirstGeneration, first);
    } else if (c.firstActive == -2) {
        PlistValue first = Settings(2);
        first.remove("PrefIsActive");
        store(Domain::kFirstGeneration, first);
    }
    if (c.secondExists) {
        store(Domain::kSecondGeneration, Settings(4));
    }
    APrefsController prefs;
    EXPECT_EQ(prefs.bundleId().toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DomainChoiceTest,
    testing::Values(DomainCase{"FirstActive", 1, true, Domain::kFirstGeneration},
                    DomainCase{"FirstInactive", 0, true, Domain::kSecondGeneration},
                    DomainCase{"FirstWithoutFlag", -2, false, Domain::kSecondGeneration},
                    DomainCase{"FirstInactiveSecondMissing", 0, false, Domain::kSecondGeneration},
                    DomainCase{"NoDomains", -1, false, Domain::kSecondGeneration}),
    [](const auto& info) { return std::string(info.param.name); });

struct StartCase {
    const char* name;
    int stored; // -1: no "ProfileNumber"
    int expected;
};

class StartProfileTest : public APrefsControllerTest,
                         public testing::WithParamInterface<StartCase> {};

// For Absent, Settings(-1) is built and the key is then removed. Any stored number outside 1 to 5
// (0, 9) or a missing one starts on profile 1. Since profile n has sensitivity n, the sensitivity
// proves which profile was loaded.
TEST_P(StartProfileTest, StartsOnTheStoredProfileOrOnProfileOne) {
    PlistValue settings = Settings(GetParam().stored);
    if (GetParam().stored < 0) {
        settings.remove("ProfileNumber");
    }
    store(Domain::kSecondGeneration, settings);
    APrefsController prefs;
    prefs.initPrefs();
    EXPECT_EQ(prefs.currentProfile(), GetParam().expected);
    // Profile n of the fixture has sensitivity n.
    EXPECT_DOUBLE_EQ(prefs.sensitivity(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartProfileTest,
                         testing::Values(StartCase{"Three", 3, 3}, StartCase{"Five", 5, 5},
                                         StartCase{"Zero", 0, 1}, StartCase{"Absent", -1, 1},
                                         StartCase{"BeyondFive", 9, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no stored domain, the getters show the defaults checked here and every input maps to a
// click. The first applied change then writes ProfileNumber 1 and puts the new resolution at
// ProfileArray index 1.
TEST_F(APrefsControllerTest, WithoutSettingsWorksOnEmptyProfilesAndTheGetterDefaults) {
    APrefsController prefs;
    EXPECT_FALSE(prefs.prefsExist());
    prefs.initPrefs();
    EXPECT_EQ(prefs.currentProfile(), 1);
    EXPECT_EQ(prefs.otfs(), 1);
    EXPECT_EQ(prefs.universalScroll(), 1);
    EXPECT_EQ(prefs.resolution(), 0);
    EXPECT_DOUBLE_EQ(prefs.dblClickSpeed(), 0.0);
    for (int i = 0; i < APrefsController::kInputCount; ++i) {
        EXPECT_EQ(prefs.mappingForButton(i)->mapType(), kMapClick);
    }
    // The first confirmed change creates the domain.
    prefs.setResolution(3);
    ASSERT_TRUE(prefs.performPrefsChange().ok());
    const PlistValue written = stored();
    EXPECT_EQ(written.intFor("ProfileNumber"), 1);
    EXPECT_EQ(written.get("ProfileArray").at(1).intFor("Resolution"), 3);
}

// prefsExist() turns true after the settings are stored behind the controller's back, so it is not
// fixed when the controller is built.
TEST_F(APrefsControllerTest, TheStartUpWaitSeesSettingsTheAgentCreatesLater) {
    APrefsController prefs;
    EXPECT_FALSE(prefs.prefsExist());
    store(Domain::kSecondGeneration, Settings(4));
    EXPECT_TRUE(prefs.prefsExist());
    prefs.initPrefs();
    EXPECT_EQ(prefs.currentProfile(), 4);
    EXPECT_DOUBLE_EQ(prefs.sensitivity(), 4.0);
}

// ---- Properties ------------------------------------------------------------------

TEST_F(APrefsControllerTest, DoubleClickSpeedIsStoredReversedAndTriedAtOnce) {
    // Shown speed 3.0 is stored as 7.0. Index 7 of clickSpeeds is applied to HIDClickTime at once,
    // before any write. destroyPrefs() then applies index 5, the stored 5.0 of profile 1.
    store(Domain::kSecondGeneration, Settings(1));
    APrefsController prefs;
    prefs.initPrefs();
    prefs.setDblClickSpeed(3.0);
    EXPECT_DOUBLE_EQ(prefs.prefs().realFor("DblClickSpeed"), 7.0);
    EXPECT_DOUBLE_EQ(prefs.dblClickSpeed(), 3.0);
    EXPECT_EQ(clickTime(), static_cast<std::int64_t>(clickSpeeds[7]));
    EXPECT_TRUE(prefs.areControlsChanged());

    // Quitting without a write restores the stored speed (5) of the profile.
    prefs.destroyPrefs();
    EXPECT_EQ(clickTime(), static_cast<std::int64_t>(clickSpeeds[5]));
}

struct HandCase {
    const char* name;
    int firmware;
    int storedLeftHanded; // -1: absent
    int buttonMode;       // the system's primary button: 1 right, 2 left
    int expected;
};

class LeftHandedTest : public APrefsControllerTest, public testing::WithParamInterface<HandCase> {};

// LeftHanded is set on profile 1, the one the fixture starts on. The cases show the rule. With
// firmware 0x0125, leftHanded is 0 whatever is stored. With 0x0201, a stored value wins. Without
// one, HIDPointerButtonMode 1 gives 1 and 2 gives 0.
TEST_P(LeftHandedTest, FollowsStorageTheSystemAndTheGeneration) {
    const HandCase& c = GetParam();
    PlistValue profiles = ProfileArray();
    if (c.storedLeftHanded >= 0) {
        profiles.items()[1].set("LeftHanded", PlistValue::int32(c.storedLeftHanded));
    }
    PlistValue settings = Settings(1, profiles);
    settings.set("FirmwareVersion", PlistValue::int32(c.firmware));
    store(Domain::kSecondGeneration, settings);
    fPlatform.fHid.parameters.set("HIDPointerButtonMode", PlistValue::int32(c.buttonMode));
    APrefsController prefs;
    prefs.initPrefs();
    EXPECT_EQ(prefs.leftHanded(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftHandedTest,
    testing::Values(HandCase{"FirstGenerationStoredLeft", 0x0125, 1, 2, 0},
                    HandCase{"FirstGenerationSystemRight", 0x0125, -1, 1, 0},
                    HandCase{"SecondGenerationStoredLeft", 0x0201, 1, 2, 1},
                    HandCase{"SecondGenerationStoredRight", 0x0201, 0, 1, 0},
                    HandCase{"SecondGenerationSystemRightPrimary", 0x0201, -1, 1, 1},
                    HandCase{"SecondGenerationSystemLeftPrimary", 0x0201, -1, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FirmwareCase {
    const char* name;
    std::int64_t stored;
    const char* text;
    bool v1;
};

class FirmwareTest : public APrefsControllerTest,
                     public testing::WithParamInterface<FirmwareCase> {};

// The high byte is shown as the major number and the low byte in decimal as the minor number:
// 0x0125 becomes "1.37". 0x10000 has its low 16 bits all zero and shows "MENU_NA", the same as 0.
TEST_P(FirmwareTest, ShowsMajorAndMinorAndTellsTheGeneration) {
    PlistValue settings = Settings(1);
    settings.set("FirmwareVersion", PlistValue::int64(GetParam().stored));
    store(Domain::kSecondGeneration, settings);
    APrefsController prefs;
    EXPECT_EQ(prefs.firmwareVersion().toStdString(), GetParam().text);
    EXPECT_EQ(prefs.isV1Device(), GetParam().v1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirmwareTest,
                         testing::Values(FirmwareCase{"V137", 0x0125, "1.37", true},
                                         FirmwareCase{"V201", 0x0201, "2.01", false},
                                         FirmwareCase{"Zero", 0, "MENU_NA", false},
                                         FirmwareCase{"LowBitsZero", 0x10000, "MENU_NA", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// initPrefs() registers exactly one observer. Calling it directly acts as a posted OtfsChange
// would. Each key in the notification reaches the working copy and emits propertyChanged with its
// key, X before Y. Sensitivity keeps profile 2's value of 2.0, and the change counts as unapplied.
TEST_F(APrefsControllerTest, SettersSignalTheirKeyAndOtfsChangeLandsInTheWorkingCopy) {
    store(Domain::kSecondGeneration, Settings(2));
    APrefsController prefs;
    prefs.initPrefs();
    QSignalSpy spy(&prefs, &APrefsController::propertyChanged);
    ASSERT_EQ(fPlatform.fNotifications.observers.size(), 1U);
    fPlatform.fNotifications.observers[0](
        "OrvixSablecoil", "OtfsChange",
        PlistValue::dictionary({{"MasterSensitivityX", PlistValue::real(6.2)},
                                {"MasterSensitivityY", PlistValue::real(3.4)}}));
    EXPECT_DOUBLE_EQ(prefs.masterSensitivityX(), 6.2);
    EXPECT_DOUBLE_EQ(prefs.masterSensitivityY(), 3.4);
    EXPECT_DOUBLE_EQ(prefs.sensitivity(), 2.0); // not in the notification
    EXPECT_TRUE(prefs.areControlsChanged());
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toString(), "MasterSensitivityX");
    EXPECT_EQ(spy[1][0].toString(), "MasterSensitivityY");
}

// ---- The click rule ----------------------------------------------------------------

TEST_F(APrefsControllerTest, OneInputAlwaysStaysAClick) {
    // Inputs 0 to 6 start as clicks. After inputs 0 to 5 become double-clicks, input 6 is the only
    // click left.
    store(Domain::kSecondGeneration, Settings(1));
    APrefsController prefs;
    prefs.initPrefs();
    // With seven clicks any one may change.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(prefs.doCurrentMappingChanged(i, kMapDoubleClick)) << i;
    }
    // The seventh would leave no click: refused, nothing changes.
    EXPECT_FALSE(prefs.doCurrentMappingChanged(6, kMapDoubleClick));
    // The refused change still makes input 6 the current mapping, while its type stays a click.
    EXPECT_EQ(prefs.wheel2Mapping()->mapType(), kMapClick);
    EXPECT_EQ(prefs.currentMapping(), prefs.wheel2Mapping());
    // Changing the last click to a click again is always valid.
    EXPECT_TRUE(prefs.doCurrentMappingChanged(6, kMapClick));
    // After another input goes back to click, the same change is accepted.
    EXPECT_TRUE(prefs.doCurrentMappingChanged(2, kMapClick));
    EXPECT_TRUE(prefs.doCurrentMappingChanged(6, kMapDoubleClick));
    EXPECT_EQ(prefs.wheel2Mapping()->mapType(), kMapDoubleClick);
    // Every change is re-encoded into the working copy.
    const PlistValue& records = prefs.prefs().get("ButtonMappings");
    ASSERT_EQ(records.size(), 7U);
    EXPECT_EQ(records.at(6).bytes().at(0), kMapDoubleClick);
    EXPECT_EQ(records.at(2).bytes().at(0), kMapClick);
}

// setInputFunction follows the menus' rules: the functions each input's
// menu offers, a text exactly for the functions that carry one, one input
// clicking; a refusal changes nothing.
struct InputFunctionCase {
    const char* name;
    int input;
    int mapType;
    std::optional<std::string> text;
    APrefsController::InputChange result;
};

class InputFunctionTest : public APrefsControllerTest,
                          public testing::WithParamInterface<InputFunctionCase> {};

// After the loop and the write, input 0 is the only click and the file holds that state.
// std::clamp keeps the index valid for the NoSuchInput cases (-1 and 7), so the unchanged mapping
// can still be read. For accepted changes, the record at the input's index in profile 1 of the
// file must match the mapping's toData().
TEST_P(InputFunctionTest, TakesWhatTheMenusOfferAndRefusesTheRest) {
    store(Domain::kSecondGeneration, Settings(1));
    APrefsController prefs;
    prefs.initPrefs();
    // Every input but button 1 leaves the click, so button 1 is the last click.
    for (int i = 1; i < APrefsController::kInputCount; ++i) {
        ASSERT_EQ(prefs.setInputFunction(i, kMapButtonOff, std::nullopt),
                  APrefsController::InputChange::Done);
    }
    ASSERT_TRUE(prefs.performPrefsChange().ok());
    const QByteArray before = storedBytes();
    const InputFunctionCase& c = GetParam();
    const std::vector<std::uint8_t> old =
        prefs.mappingForButton(std::clamp(c.input, 0, 6))->toData();

    EXPECT_EQ(prefs.setInputFunction(c.input, c.mapType, c.text), c.result);
    if (c.result != APrefsController::InputChange::Done) {
        EXPECT_FALSE(prefs.areControlsChanged());
        EXPECT_EQ(prefs.mappingForButton(std::clamp(c.input, 0, 6))->toData(), old);
        return;
    }
    ASSERT_TRUE(prefs.performPrefsChange().ok());
    EXPECT_NE(storedBytes(), before);
    const ButtonMapping* m = prefs.mappingForButton(c.input);
    EXPECT_EQ(m->mapType(), c.mapType);
    // The text of a MacroOtfs mapping lives on its advanced mapping. Every other function keeps it
    // on the mapping itself.
    const std::string text = c.mapType == kMapMacroOtfs ? m->advMapping()->auxData() : m->auxData();
    EXPECT_EQ(text, c.text.value_or(std::string()));
    // The record written is the one the stored list now holds.
    const PlistValue all = stored();
    const PlistValue& records = all.get("ProfileArray").at(1).get("ButtonMappings");
    EXPECT_EQ(records.at(static_cast<std::size_t>(c.input)).bytes(), m->toData());
}

using IC = APrefsController::InputChange;
// The cases show the menus' rules. Inputs 5 and 6 accept scrolling and Macro but refuse Otfs,
// MacroOtfs and PassThrough. Button 2 refuses ScrollUp, and AdvFunc is refused through this call.
// Key needs non-empty text, and Menu refuses any text.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFunctionTest,
    testing::Values(
        InputFunctionCase{"ButtonKey", 3, kMapKey, "623", IC::Done},
        InputFunctionCase{"ButtonMacroOtfs", 4, kMapMacroOtfs, "512,256", IC::Done},
        InputFunctionCase{"WheelScrollDown", 5, kMapScrollDown, std::nullopt, IC::Done},
        InputFunctionCase{"WheelMacro", 6, kMapMacro, "512,256", IC::Done},
        InputFunctionCase{"LastClickAway", 0, kMapMenu, std::nullopt, IC::NoClickLeft},
        InputFunctionCase{"WheelOtfs", 5, kMapOtfs, std::nullopt, IC::NotForInput},
        InputFunctionCase{"WheelMacroOtfs", 6, kMapMacroOtfs, "512,256", IC::NotForInput},
        InputFunctionCase{"WheelPassThrough", 5, kMapPassThrough, std::nullopt, IC::NotForInput},
        InputFunctionCase{"ButtonScrollUp", 2, kMapScrollUp, std::nullopt, IC::NotForInput},
        InputFunctionCase{"EditorOnly", 2, kMapAdvFunc, std::nullopt, IC::NotForInput},
        InputFunctionCase{"KeyWithoutText", 3, kMapKey, std::nullopt, IC::TextMismatch},
        InputFunctionCase{"KeyEmptyText", 3, kMapKey, "", IC::TextMismatch},
        InputFunctionCase{"MenuWithText", 3, kMapMenu, "1", IC::TextMismatch},
        InputFunctionCase{"NoInputSeven", 7, kMapClick, std::nullopt, IC::NoSuchInput},
        InputFunctionCase{"NoInputMinusOne", -1, kMapClick, std::nullopt, IC::NoSuchInput}),
    [](const auto& info) { return std::string(info.param.name); });

// Each temporary controller reads the firmware at construction, without initPrefs(): 0x0125 gives
// three resolutions and 0x0201 gives four.
TEST_F(APrefsControllerTest, TheGenerationDecidesHowManyResolutionsThereAre) {
    PlistValue settings = Settings(1);
    settings.set("FirmwareVersion", PlistValue::int64(0x0125));
    store(Domain::kSecondGeneration, settings);
    EXPECT_EQ(APrefsController().resolutionCount(), 3);
    settings.set("FirmwareVersion", PlistValue::int64(0x0201));
    store(Domain::kSecondGeneration, settings);
    EXPECT_EQ(APrefsController().resolutionCount(), 4);
}

struct ShortListCase {
    const char* name;
    int count;
};

class MappingListTest : public APrefsControllerTest,
                        public testing::WithParamInterface<ShortListCase> {};

// Stored records fill inputs in order, and a short list is completed with clicks. Nine records
// still give seven inputs. Only short lists are checked for being padded to seven in the working
// copy.
TEST_P(MappingListTest, AlwaysSevenMappingsMissingOnesAreClicks) {
    PlistValue profiles = ProfileArray();
    profiles.items()[1].set("ButtonMappings", Records(GetParam().count, kMapDoubleClick));
    store(Domain::kSecondGeneration, Settings(1, profiles));
    APrefsController prefs;
    prefs.initPrefs();
    for (int i = 0; i < APrefsController::kInputCount; ++i) {
        const int expected = i < GetParam().count ? kMapDoubleClick : kMapClick;
        EXPECT_EQ(prefs.mappingForButton(i)->mapType(), expected) << i;
    }
    // The stored list the next write carries holds seven records too.
    const int count = std::min(GetParam().count, 7);
    if (count < 7) {
        EXPECT_EQ(prefs.prefs().get("ButtonMappings").size(), 7U);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MappingListTest,
                         testing::Values(ShortListCase{"Empty", 0}, ShortListCase{"Three", 3},
                                         ShortListCase{"Six", 6}, ShortListCase{"Seven", 7},
                                         ShortListCase{"Nine", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// Six double-clicks plus the padded click leave input 6 as the only click, so changing it is
// refused.
TEST_F(APrefsControllerTest, AShortListOfNonClicksStillLetsTheRuleSeeAClick) {
    PlistValue profiles = ProfileArray();
    profiles.items()[1].set("ButtonMappings", Records(6, kMapDoubleClick));
    store(Domain::kSecondGeneration, Settings(1, profiles));
    APrefsController prefs;
    prefs.initPrefs();
    // The completed seventh record is the click; it may not change.
    EXPECT_FALSE(prefs.doCurrentMappingChanged(6, kMapDoubleClick));
}

// ---- Writes and broadcasts -----------------------------------------------------------

TEST_F(APrefsControllerTest, ApplyWritesTheProfileAndBroadcastsItWithItsNumber) {
    // An apply with nothing changed succeeds without writing or posting. After the change, only
    // profile 3 differs in the file. A single PrefsChange is posted, carrying profile 3's keys
    // together with its ProfileNumber.
    store(Domain::kSecondGeneration, Settings(3));
    APrefsController prefs;
    prefs.initPrefs();
    EXPECT_TRUE(prefs.performPrefsChange().ok()); // nothing changed: nothing happens
    EXPECT_TRUE(posted().empty());

    prefs.setPollingRate(2);
    ASSERT_TRUE(prefs.performPrefsChange().ok());
    EXPECT_FALSE(prefs.areControlsChanged());
    const PlistValue written = stored();
    EXPECT_EQ(written.intFor("ProfileNumber"), 3);
    EXPECT_EQ(written.get("ProfileArray").at(3).intFor("PollingRate"), 2);
    EXPECT_EQ(written.get("ProfileArray").at(2), Profile(0, 2.0)); // others untouched
    ASSERT_EQ(posted().size(), 1U);
    EXPECT_EQ(posted()[0].name, "OrvixSablecoil");
    EXPECT_EQ(posted()[0].object, "PrefsChange");
    EXPECT_EQ(posted()[0].userInfo.intFor("ProfileNumber"), 3);
    EXPECT_EQ(posted()[0].userInfo.intFor("PollingRate"), 2);
}

// The agent's store between initPrefs() and the apply replaces PrefIsActive with 0. The written
// file keeps that 0 and still holds FirmwareVersion 0x0201.
TEST_F(APrefsControllerTest, AWriteKeepsTheAgentsActiveFlagAndItsOtherKeys) {
    store(Domain::kSecondGeneration, Settings(1));
    APrefsController prefs;
    prefs.initPrefs();
    // Meanwhile the agent marks the domain inactive and stores a firmware version.
    store(Domain::kSecondGeneration,
          PlistValue::dictionary({{"PrefIsActive", PlistValue::int16(0)}}));
    prefs.setResolution(1);
    ASSERT_TRUE(prefs.performPrefsChange().ok());
    const PlistValue written = stored();
    EXPECT_EQ(written.intFor("PrefIsActive", -1), 0);
    EXPECT_EQ(written.intFor("FirmwareVersion"), 0x0201);
}

// Apply writes only what the window changed, into the file as it is then:
// the agent's on-the-fly sensitivity and resolution stored since the window
// read the file, in the profile being edited and in another one, survive.
TEST_F(APrefsControllerTest, ApplyKeepsWhatAnotherWriterStoredMeanwhile) {
    // The other writer stores a whole new ProfileArray with profile 3's sensitivity at 9.8 and
    // profile 4's resolution at 3. These survive an apply that changes only profile 3's polling
    // rate.
    store(Domain::kSecondGeneration, Settings(3));
    APrefsController prefs;
    prefs.initPrefs();
    PlistValue profiles = stored().get("ProfileArray");
    profiles.items()[3].set("Sensitivity", PlistValue::real(9.8));
    profiles.items()[4].set("Resolution", PlistValue::int32(3));
    store(Domain::kSecondGeneration, PlistValue::dictionary({{"ProfileArray", profiles}}));

    prefs.setPollingRate(2);
    ASSERT_TRUE(prefs.performPrefsChange().ok());
    const PlistValue written = stored().get("ProfileArray");
    EXPECT_EQ(written.at(3).intFor("PollingRate"), 2);
    EXPECT_DOUBLE_EQ(written.at(3).realFor("Sensitivity"), 9.8);
    EXPECT_EQ(written.at(4).intFor("Resolution"), 3);
    // The working copy and the broadcast show the other writer's value too.
    EXPECT_DOUBLE_EQ(prefs.sensitivity(), 9.8);
    ASSERT_EQ(posted().size(), 1U);
    EXPECT_DOUBLE_EQ(posted()[0].userInfo.realFor("Sensitivity"), 9.8);
}

// No settings are stored before this, so defaultsDictionary() still has no ProfileArray after the
// failed write. The edit stays pending with resolution 2.
TEST_F(APrefsControllerTest, AFailedWriteSaysSoBroadcastsNothingAndKeepsTheEdits) {
    // The settings folder cannot be made: a file is in its place.
    ASSERT_TRUE(QFile(fConfig.path() + "/sablecoil").open(QIODevice::WriteOnly));
    APrefsController prefs;
    prefs.initPrefs();
    prefs.setResolution(2);
    const sc::Status status = prefs.performPrefsChange();
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("saving the settings"), std::string::npos) << status.message();
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(prefs.areControlsChanged());
    EXPECT_EQ(prefs.resolution(), 2);
    EXPECT_FALSE(prefs.defaultsDictionary().contains("ProfileArray"));
}

// Setting up the profile that is already current reloads it from storage. The unapplied 9.0 goes
// back to profile 3's 3.0, and profileSetUp fires once.
TEST_F(APrefsControllerTest, AProfileSwitchDropsUnappliedEdits) {
    store(Domain::kSecondGeneration, Settings(3));
    APrefsController prefs;
    prefs.initPrefs();
    QSignalSpy spy(&prefs, &APrefsController::profileSetUp);
    prefs.setSensitivity(9.0);
    prefs.setupProfile(3);
    EXPECT_DOUBLE_EQ(prefs.sensitivity(), 3.0);
    EXPECT_EQ(spy.count(), 1);
}

// ---- Configuration file ---------------------------------------------------------------

TEST_F(APrefsControllerTest, SavedConfigurationHoldsTheProfilesAsLastWritten) {
    // The file holds six keys: ProfileNumber and the profiles "1" to "5", without the template.
    // Profile 2 equals the fixture, because the unapplied 9.5 is not saved.
    store(Domain::kSecondGeneration, Settings(2));
    APrefsController prefs;
    prefs.initPrefs();
    prefs.setSensitivity(9.5); // not applied
    const QString path = fConfig.path() + "/saved";
    ASSERT_TRUE(prefs.saveConfigFile(path).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("<?xml"));
    auto config = PlistCodec::readDictionary(bytes.toStdString());
    ASSERT_TRUE(config.ok());
    EXPECT_EQ(config->size(), 6U);
    EXPECT_EQ(config->intFor("ProfileNumber"), 2);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(config->get(std::to_string(n)), Profile(0, n)) << n;
    }
}

// The missing folder is not created, so the save fails with a non-empty message.
TEST_F(APrefsControllerTest, ASaveThatFailsSaysSo) {
    store(Domain::kSecondGeneration, Settings(2));
    APrefsController prefs;
    prefs.initPrefs();
    const sc::Status status = prefs.saveConfigFile(fConfig.path() + "/missing-folder/saved");
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.message().empty());
}

// Profile n of the loaded file has sensitivity 10 - n, so current profile 4 shows 6.0. Loading
// writes at once and leaves nothing pending. The stored template at index 0 stays as it was, and
// one PrefsChange is posted for profile 4.
TEST_F(APrefsControllerTest, LoadingWritesAndBroadcastsAtOnceAndKeepsTheTemplate) {
    store(Domain::kSecondGeneration, Settings(1));
    APrefsController prefs;
    prefs.initPrefs();
    PlistValue config = PlistValue::dictionary({{"ProfileNumber", PlistValue::int32(4)}});
    for (int n = 1; n <= 5; ++n) {
        config.set(std::to_string(n), Profile(3, 10.0 - n));
    }
    ASSERT_TRUE(prefs.loadConfigFile(writeConfig("config", config)).ok());

    EXPECT_EQ(prefs.currentProfile(), 4);
    EXPECT_DOUBLE_EQ(prefs.sensitivity(), 6.0);
    EXPECT_FALSE(prefs.areControlsChanged());
    const PlistValue written = stored();
    EXPECT_EQ(written.intFor("ProfileNumber"), 4);
    EXPECT_EQ(written.get("ProfileArray").at(0), Profile(2, 5.0));
    EXPECT_EQ(written.get("ProfileArray").at(5).intFor("Resolution"), 3);
    ASSERT_EQ(posted().size(), 1U);
    EXPECT_EQ(posted()[0].userInfo.intFor("ProfileNumber"), 4);
}

struct RefusedCase {
    const char* name;
    // Empty bytes mean the test makes a folder at the path instead of a file.
    QByteArray bytes; // empty: the path is a folder
    const char* reason;
};

// A valid configuration with ProfileNumber 2 and profiles 1 to 5 at resolution 1 and sensitivity
// n. change then spoils one part of it.
PlistValue ConfigWith(const std::function<void(PlistValue&)>& change) {
    PlistValue config = PlistValue::dictionary({{"ProfileNumber", PlistValue::int32(2)}});
    for (int n = 1; n <= 5; ++n) {
        config.set(std::to_string(n), Profile(1, n));
    }
    change(config);
    return config;
}

// TruncatedXml keeps only the first 200 bytes of this text, which the reader rejects as no
// property list.
QByteArray Xml(const PlistValue& value) {
    return QByteArray::fromStdString(*PlistCodec::writeXml(value));
}

class RefusedConfigTest : public APrefsControllerTest,
                          public testing::WithParamInterface<RefusedCase> {};

// Every refusal leaves the settings file byte for byte as it was and posts nothing. The current
// profile and the unapplied sensitivity 8.0 are kept.
TEST_P(RefusedConfigTest, IsRefusedWithAReasonAndNothingIsWritten) {
    store(Domain::kSecondGeneration, Settings(3));
    const QByteArray before = storedBytes();
    APrefsController prefs;
    prefs.initPrefs();
    prefs.setSensitivity(8.0); // an unapplied edit survives the refusal
    QString path;
    if (GetParam().bytes.isEmpty()) {
        path = fConfig.path() + "/a-folder";
        ASSERT_TRUE(QDir().mkpath(path));
    } else {
        path = writeFile("config", GetParam().bytes);
    }
    const sc::Status status = prefs.loadConfigFile(path);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.message().find(GetParam().reason), std::string::npos) << status.message();
    EXPECT_EQ(storedBytes(), before);
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(prefs.currentProfile(), 3);
    EXPECT_DOUBLE_EQ(prefs.sensitivity(), 8.0);
}

// Each reason is a substring the message must contain. The range messages name the key, the value
// read and the allowed range, for example "Resolution" 4294967295 outside 0 to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedConfigTest,
    testing::Values(
        RefusedCase{"Folder", {}, "cannot be read"},
        RefusedCase{"NotAPropertyList", "this is no property list", "not a property list"},
        RefusedCase{"TruncatedXml", Xml(ConfigWith([](PlistValue&) {})).left(200),
                    "not a property list"},
        RefusedCase{"ArrayRoot", Xml(PlistValue::array({PlistValue::int32(1)})),
                    "not hold a dictionary"},
        RefusedCase{"EmptyDictionary", Xml(PlistValue::dictionary()), "no settings"},
        RefusedCase{"NoProfileNumber",
                    Xml(ConfigWith([](PlistValue& c) { c.remove("ProfileNumber"); })),
                    "ProfileNumber"},
        RefusedCase{"ProfileNumberText", Xml(ConfigWith([](PlistValue& c) {
                        c.set("ProfileNumber", PlistValue::string("2"));
                    })),
                    "ProfileNumber"},
        RefusedCase{"ProfileNumberZero", Xml(ConfigWith([](PlistValue& c) {
                        c.set("ProfileNumber", PlistValue::int32(0));
                    })),
                    "not one of 1 to 5"},
        RefusedCase{"ProfileNumberSix", Xml(ConfigWith([](PlistValue& c) {
                        c.set("ProfileNumber", PlistValue::int32(6));
                    })),
                    "not one of 1 to 5"},
        RefusedCase{"ProfileNumberNegative", Xml(ConfigWith([](PlistValue& c) {
                        c.set("ProfileNumber", PlistValue::int32(-1));
                    })),
                    "not one of 1 to 5"},
        RefusedCase{"LacksProfileFour", Xml(ConfigWith([](PlistValue& c) { c.remove("4"); })),
                    "lacks profile 4"},
        RefusedCase{"ProfileTwoNotADictionary",
                    Xml(ConfigWith([](PlistValue& c) { c.set("2", PlistValue::int32(2)); })),
                    "profile 2 is not a dictionary"},
        // Keys and text that are not UTF-8 would make the settings file
        // unreadable to other property-list tools.
        RefusedCase{"KeyNotUtf8", Xml(ConfigWith([](PlistValue& c) {
                        c.dict().set("\xFF\xFE", PlistValue::int32(1));
                    })),
                    "key that is not valid UTF-8"},
        RefusedCase{"StringNotUtf8", Xml(ConfigWith([](PlistValue& c) {
                        PlistValue profile = c.get("3");
                        profile.set("Name", PlistValue::string("ab\xC3"));
                        c.set("3", profile);
                    })),
                    "string that is not valid UTF-8"},
        // Values outside their documented range would scramble the pointer.
        RefusedCase{"InfiniteSensitivity", Xml(ConfigWith([](PlistValue& c) {
                        c.set("1", Profile(1, std::numeric_limits<double>::infinity()));
                    })),
                    "\"Sensitivity\" inf, outside 1 to 10"},
        RefusedCase{"NegativeSensitivity",
                    Xml(ConfigWith([](PlistValue& c) { c.set("2", Profile(1, -10.0)); })),
                    "\"Sensitivity\" -10, outside 1 to 10"},
        RefusedCase{"HugeResolution", Xml(ConfigWith([](PlistValue& c) {
                        PlistValue profile = c.get("4");
                        profile.set("Resolution", PlistValue::uint32(0xFFFFFFFFU));
                        c.set("4", profile);
                    })),
                    "\"Resolution\" 4294967295, outside 0 to 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing was stored before, and the refused load does not create the settings file either.
TEST_F(APrefsControllerTest, AMissingFileIsRefusedAsUnreadable) {
    APrefsController prefs;
    prefs.initPrefs();
    const sc::Status status = prefs.loadConfigFile(fConfig.path() + "/no-such-file");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.message().find("cannot be read"), std::string::npos);
    EXPECT_FALSE(
        QFile::exists(fConfig.path() + "/sablecoil/" + Domain::kSecondGeneration + ".plist"));
}

// ---- Resets ---------------------------------------------------------------------------

TEST_F(APrefsControllerTest, ResetAllGivesEveryProfileTheTemplateAndKeepsTheStoredNumber) {
    // All six array entries, the template included, equal the fixture template apart from any
    // ProfileNumber key. The controller shows profile 1 with the template's 5.0. The stored
    // ProfileNumber stays 3 until the next write, and one PrefsChange is posted.
    store(Domain::kSecondGeneration, Settings(3));
    APrefsController prefs;
    prefs.initPrefs();
    ASSERT_TRUE(prefs.resetConfig().ok());
    EXPECT_EQ(prefs.currentProfile(), 1);
    EXPECT_DOUBLE_EQ(prefs.sensitivity(), 5.0);
    const PlistValue written = stored();
    EXPECT_EQ(written.intFor("ProfileNumber"), 3); // follows with the next write
    for (int n = 0; n <= 5; ++n) {
        PlistValue profile = written.get("ProfileArray").at(static_cast<std::size_t>(n));
        profile.remove("ProfileNumber");
        EXPECT_EQ(profile, Profile(2, 5.0)) << n;
    }
    ASSERT_EQ(posted().size(), 1U);
}

// Only profile 4 takes the template, so its resolution becomes 2. Profile 3 stays exactly as in
// the fixture, and the current profile stays 4.
TEST_F(APrefsControllerTest, ResetProfileResetsOnlyTheCurrentOne) {
    store(Domain::kSecondGeneration, Settings(4));
    APrefsController prefs;
    prefs.initPrefs();
    ASSERT_TRUE(prefs.resetCurrentProfile().ok());
    EXPECT_EQ(prefs.currentProfile(), 4);
    EXPECT_DOUBLE_EQ(prefs.sensitivity(), 5.0);
    const PlistValue written = stored();
    EXPECT_EQ(written.get("ProfileArray").at(4).intFor("Resolution"), 2);
    EXPECT_EQ(written.get("ProfileArray").at(3), Profile(0, 3.0));
}

} // namespace
