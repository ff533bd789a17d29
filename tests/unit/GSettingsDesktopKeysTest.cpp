// SPDX-License-Identifier: MIT
// GSettingsDesktopKeysTest: the HID system parameters on Cinnamon's and
// MATE's own pointer schemas, the real installed ones (cinnamon-desktop-data,
// mate-settings-daemon-common) on GSettings' memory backend.
#include "Platform/linux/GSettingsHidSystem.h"

#include <gio/gio.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Runs the HID system parameter tests against the Cinnamon and MATE pointer schemas, on GSettings'
// memory backend. Each Desktop names a GSettingsHidSystem key set and the speed values expected
// for accelerations 0.5, 1 and 3. Before each test the fixture builds a GSettingsHidSystem on that
// key set and resets its four keys. The test then compares what setParameters and copyParameters
// do with what a direct GSettings handle on the same schema sees. Two more tests check the MATE
// motion-to-speed mapping and how MATE's stored values read back as acceleration.
struct Desktop {
    const GSettingsHidSystem::Keys* keys;
    // The speed key's value for the suite's accelerations 0.5, 1 and 3.
    double speedAtHalf;
    double speedAtOne;
    double speedAtThree;
};

class GSettingsDesktopKeysTest : public testing::TestWithParam<Desktop> {
protected:
    // The backend must be chosen before any GSettings object exists in the process, so this runs
    // once ahead of every test; the memory store then lasts for the whole run.
    static void SetUpTestSuite() { setenv("GSETTINGS_BACKEND", "memory", 1); }

    void SetUp() override {
        const GSettingsHidSystem::Keys& keys = *GetParam().keys;
        fHid = std::make_unique<GSettingsHidSystem>(keys);
        // A failed ASSERT here stops the test before fDesktop is created, which is why TearDown
        // checks for null.
        ASSERT_TRUE(fHid->isAvailable()) << "schema " << keys.schemaId << " not installed";
        fDesktop = g_settings_new(keys.schemaId);
        // The memory store keeps earlier tests' writes, so resetting the four keys brings each
        // test back to the schema's own defaults.
        g_settings_reset(fDesktop, keys.doubleClick);
        g_settings_reset(fDesktop, keys.leftHanded);
        g_settings_reset(fDesktop, keys.speed);
        g_settings_reset(fDesktop, keys.accelProfile);
    }
    void TearDown() override {
        if (fDesktop != nullptr) {
            g_object_unref(fDesktop);
        }
    }

    const GSettingsHidSystem::Keys& keys() const { return *GetParam().keys; }
    // g_settings_get_string returns an owned copy; it is copied into a std::string and then freed.
    std::string profile() {
        gchar* text = g_settings_get_string(fDesktop, keys().accelProfile);
        std::string result = text;
        g_free(text);
        return result;
    }
    // A failed read is recorded as a non-fatal failure and yields an empty PlistValue, so lookups
    // fall back to their defaults; the -9 default makes a missing acceleration stand out.
    PlistValue read() {
        auto parameters = fHid->copyParameters();
        EXPECT_TRUE(parameters.ok()) << parameters.message();
        return parameters.ok() ? parameters.value() : PlistValue();
    }
    // Wraps the single key and value in a one-entry dictionary, the form setParameters takes.
    IoStatus set(const char* key, PlistValue value) {
        return fHid->setParameters(PlistValue::dictionary({{key, std::move(value)}}));
    }

    std::unique_ptr<GSettingsHidSystem> fHid;
    GSettings* fDesktop = nullptr;
};

TEST_P(GSettingsDesktopKeysTest, DesktopDefaultsReadAsTheSuitesDefaults) {
    const PlistValue back = read();
    EXPECT_EQ(back.intFor("HIDClickTime"), 400000000); // both schemas' 400 ms
    // left-handed false reads as button mode 2.
    EXPECT_EQ(back.intFor("HIDPointerButtonMode"), 2);
    EXPECT_DOUBLE_EQ(back.realFor("HIDMouseAcceleration", -9), 1.0);
}

TEST_P(GSettingsDesktopKeysTest, ParametersLandInTheDesktopsKeys) {
    ASSERT_EQ(set("HIDClickTime", PlistValue::int64(650000000)), kIoSuccess);
    EXPECT_EQ(g_settings_get_int(fDesktop, keys().doubleClick), 650);
    EXPECT_EQ(read().intFor("HIDClickTime"), 650000000);

    ASSERT_EQ(set("HIDPointerButtonMode", PlistValue::int32(1)), kIoSuccess);
    EXPECT_TRUE(g_settings_get_boolean(fDesktop, keys().leftHanded));
    EXPECT_EQ(read().intFor("HIDPointerButtonMode"), 1);
    ASSERT_EQ(set("HIDPointerButtonMode", PlistValue::int32(2)), kIoSuccess);
    EXPECT_FALSE(g_settings_get_boolean(fDesktop, keys().leftHanded));

    struct Case {
        double acceleration;
        double speed;
    };
    // Cinnamon expects speeds -0.5, 0 and 1, and MATE expects 3.25, 5.5 and 10, for accelerations
    // 0.5, 1 and 3.
    const Case cases[] = {
        {0.5, GetParam().speedAtHalf},
        {1.0, GetParam().speedAtOne},
        {3.0, GetParam().speedAtThree},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(set("HIDMouseAcceleration", PlistValue::real(c.acceleration)), kIoSuccess);
        EXPECT_EQ(profile(), "default") << c.acceleration;
        EXPECT_NEAR(g_settings_get_double(fDesktop, keys().speed), c.speed, 1e-12)
            << c.acceleration;
        EXPECT_NEAR(read().realFor("HIDMouseAcceleration", -9), c.acceleration, 1e-12);
    }

    // No acceleration: the flat profile, the speed as the user left it.
    ASSERT_EQ(set("HIDMouseAcceleration", PlistValue::real(0.0)), kIoSuccess);
    EXPECT_EQ(profile(), "flat");
    // The loop's last write was acceleration 3, so an unchanged speed equals speedAtThree.
    EXPECT_NEAR(g_settings_get_double(fDesktop, keys().speed), GetParam().speedAtThree, 1e-12);
    EXPECT_DOUBLE_EQ(read().realFor("HIDMouseAcceleration", -9), 0.0);
}

TEST_P(GSettingsDesktopKeysTest, BadValuesChangeNothing) {
    const PlistValue bad =
        PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(1)},
                                {"HIDMouseAcceleration", PlistValue::string("x")}});
    // The valid button mode is rejected together with the string acceleration, so left-handed
    // keeps its false default.
    EXPECT_EQ(fHid->setParameters(bad), kIoBadArgument);
    EXPECT_FALSE(g_settings_get_boolean(fDesktop, keys().leftHanded));
    EXPECT_EQ(profile(), "default");
}

// Test names come from each key set's name field.
INSTANTIATE_TEST_SUITE_P(
    Desktops, GSettingsDesktopKeysTest,
    testing::Values(Desktop{&GSettingsHidSystem::kCinnamonKeys, -0.5, 0.0, 1.0},
                    Desktop{&GSettingsHidSystem::kMateKeys, 3.25, 5.5, 10.0}),
    [](const testing::TestParamInfo<Desktop>& info) { return std::string(info.param.keys->name); });

// The cases fit a straight line through motion 1 → speed -1, 5.5 → 0 and 10 → 1. Motion above 10
// clamps to 1, and motion below 1 gives 0. The second loop checks that motionForSpeed inverts
// speedForMotion over the whole range in steps of 0.125.
TEST(GSettingsMotionMapping, MateMotionIsTheSpeedRangeAndBelowOneTheDefault) {
    struct Case {
        double motion;
        double speed;
    };
    const Case cases[] = {
        {1.0, -1.0}, {5.5, 0.0}, {10.0, 1.0}, {12.0, 1.0}, // beyond the slider: the fastest
        {-1.0, 0.0}, {0.5, 0.0},                           // the system's default
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(GSettingsHidSystem::speedForMotion(c.motion), c.speed) << c.motion;
    }
    for (double speed = -1.0; speed <= 1.0; speed += 0.125) {
        EXPECT_NEAR(GSettingsHidSystem::speedForMotion(GSettingsHidSystem::motionForSpeed(speed)),
                    speed, 1e-12);
    }
}

TEST(GSettingsMotionMapping, MateDesktopValuesReadAsAcceleration) {
    // This plain TEST has no suite setup, so it sets the memory backend itself.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    GSettingsHidSystem hid(GSettingsHidSystem::kMateKeys);
    ASSERT_TRUE(hid.isAvailable());
    GSettings* mate = g_settings_new(GSettingsHidSystem::kMateMouseSchema);
    g_settings_set_string(mate, "accel-profile", "adaptive");
    g_settings_set_double(mate, "motion-acceleration", -1.0); // the schema's "system default"
    auto parameters = hid.copyParameters();
    ASSERT_TRUE(parameters.ok());
    EXPECT_DOUBLE_EQ(parameters->realFor("HIDMouseAcceleration", -9), 1.0);
    // Motion 7.75 is speed 0.5, which reads back as acceleration 2, matching the default schema's
    // speed 0.5 → acceleration 2.
    g_settings_set_double(mate, "motion-acceleration", 7.75); // speed 0.5
    parameters = hid.copyParameters();
    ASSERT_TRUE(parameters.ok());
    EXPECT_DOUBLE_EQ(parameters->realFor("HIDMouseAcceleration", -9), 2.0);
    g_object_unref(mate);
}

} // namespace
