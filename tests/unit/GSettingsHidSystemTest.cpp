// SPDX-License-Identifier: MIT
// GSettingsHidSystemTest: the HID system parameters on the desktop's pointer
// settings, on GSettings' memory backend with the installed schemas.
#include "Platform/linux/GSettingsHidSystem.h"

#include <gio/gio.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Tests GSettingsHidSystem against the default mouse schema, with the memory backend keeping the
// user's settings untouched. Before each test the fixture stores known values in four keys:
// double-click 400, left-handed false, speed 0 and profile default. Some tests write through
// setParameters and check the keys directly. Others write the keys directly and check what
// copyParameters reports. Further tests cover the acceleration/speed mapping functions on their
// own, mixed and bad input, and a schema that is missing or lacks the needed keys.
class GSettingsHidSystemTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Never the user's real settings, however the test is started.
        setenv("GSETTINGS_BACKEND", "memory", 1);
    }

    void SetUp() override {
        ASSERT_TRUE(fHid.isAvailable()) << "schema " << GSettingsHidSystem::kMouseSchema
                                        << " not installed (gsettings-desktop-schemas)";
        fDesktop = g_settings_new(GSettingsHidSystem::kMouseSchema);
        // Explicit values, not resets, because the bad-value test checks that these exact values
        // survive.
        g_settings_set_int(fDesktop, "double-click", 400);
        g_settings_set_boolean(fDesktop, "left-handed", false);
        g_settings_set_double(fDesktop, "speed", 0.0);
        g_settings_set_string(fDesktop, "accel-profile", "default");
    }
    // Unlike the desktop-keys fixture, no null check is made here, so this relies on SetUp having
    // reached g_settings_new.
    void TearDown() override { g_object_unref(fDesktop); }

    std::string profile() {
        gchar* text = g_settings_get_string(fDesktop, "accel-profile");
        std::string result = text;
        g_free(text);
        return result;
    }
    PlistValue read() {
        auto parameters = fHid.copyParameters();
        EXPECT_TRUE(parameters.ok()) << parameters.message();
        return parameters.ok() ? parameters.value() : PlistValue();
    }
    IoStatus set(const char* key, PlistValue value) {
        return fHid.setParameters(PlistValue::dictionary({{key, std::move(value)}}));
    }

    GSettingsHidSystem fHid;
    GSettings* fDesktop = nullptr;
};

TEST_F(GSettingsHidSystemTest, ClickTimeIsDoubleClickInMilliseconds) {
    struct Case {
        PlistValue ns;
        int ms;
    };
    // Nanoseconds become milliseconds rounded half up: 400,499,999 gives 400 and 400,500,000 gives
    // 401. A real 499,999,999.0 gives 500, and int32 input is accepted.
    const Case cases[] = {
        {PlistValue::int64(150000000), 150},   {PlistValue::int64(1100000000), 1100},
        {PlistValue::int64(5000000000), 5000}, {PlistValue::int64(400499999), 400},
        {PlistValue::int64(400500000), 401},   {PlistValue::int64(0), 0},
        {PlistValue::real(499999999.0), 500},  {PlistValue::int32(200000000), 200},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(set("HIDClickTime", c.ns), kIoSuccess) << c.ns.debugString();
        EXPECT_EQ(g_settings_get_int(fDesktop, "double-click"), c.ms) << c.ns.debugString();
        const PlistValue back = read().get("HIDClickTime");
        EXPECT_TRUE(back.isInteger());
        EXPECT_EQ(back.integerWidth(), PlistValue::Width::Bits64);
        // Whatever the input type, the value reads back as a 64-bit integer of whole milliseconds
        // times 1,000,000.
        EXPECT_EQ(back.toInt64(), static_cast<std::int64_t>(c.ms) * 1000000);
    }
}

TEST_F(GSettingsHidSystemTest, ButtonModeIsLeftHanded) {
    // Mode 2 is right-handed and mode 1 is left-handed; the value reads back as a 32-bit integer.
    EXPECT_EQ(read().intFor("HIDPointerButtonMode"), 2);

    ASSERT_EQ(set("HIDPointerButtonMode", PlistValue::int32(1)), kIoSuccess);
    EXPECT_TRUE(g_settings_get_boolean(fDesktop, "left-handed"));
    EXPECT_EQ(read().intFor("HIDPointerButtonMode"), 1);
    EXPECT_EQ(read().get("HIDPointerButtonMode").integerWidth(), PlistValue::Width::Bits32);

    ASSERT_EQ(set("HIDPointerButtonMode", PlistValue::int32(2)), kIoSuccess);
    EXPECT_FALSE(g_settings_get_boolean(fDesktop, "left-handed"));
    EXPECT_EQ(read().intFor("HIDPointerButtonMode"), 2);
}

TEST_F(GSettingsHidSystemTest, AccelerationIsSpeedAndProfile) {
    struct Case {
        double acceleration;
        double speed;
        double readBack;
    };
    // The cases fit speed = acceleration − 1 below 1 and (acceleration − 1) / 2 above it: 0.25
    // gives -0.75 and 2 gives 0.5. Acceleration 4.5 clamps to speed 1 and so reads back as 3.
    const Case cases[] = {
        {1.0, 0.0, 1.0}, {0.5, -0.5, 0.5}, {0.25, -0.75, 0.25},
        {2.0, 0.5, 2.0}, {3.0, 1.0, 3.0},  {4.5, 1.0, 3.0}, // beyond the range: the fastest setting
    };
    for (const Case& c : cases) {
        ASSERT_EQ(set("HIDMouseAcceleration", PlistValue::real(c.acceleration)), kIoSuccess);
        EXPECT_EQ(profile(), "default") << c.acceleration;
        EXPECT_DOUBLE_EQ(g_settings_get_double(fDesktop, "speed"), c.speed) << c.acceleration;
        EXPECT_DOUBLE_EQ(read().realFor("HIDMouseAcceleration", -9), c.readBack) << c.acceleration;
    }
    // An integer acceleration is a number like any other.
    ASSERT_EQ(set("HIDMouseAcceleration", PlistValue::int32(2)), kIoSuccess);
    EXPECT_DOUBLE_EQ(g_settings_get_double(fDesktop, "speed"), 0.5);
}

TEST_F(GSettingsHidSystemTest, NoAccelerationIsTheFlatProfileAndKeepsSpeed) {
    // Both 0 and -1 mean no acceleration. The profile and speed are rewritten on each pass because
    // the previous pass left the profile at flat.
    for (double off : {0.0, -1.0}) {
        g_settings_set_string(fDesktop, "accel-profile", "default");
        g_settings_set_double(fDesktop, "speed", 0.3);
        ASSERT_EQ(set("HIDMouseAcceleration", PlistValue::real(off)), kIoSuccess);
        EXPECT_EQ(profile(), "flat");
        EXPECT_DOUBLE_EQ(g_settings_get_double(fDesktop, "speed"), 0.3);
        EXPECT_DOUBLE_EQ(read().realFor("HIDMouseAcceleration", -9), 0.0);
    }
}

TEST_F(GSettingsHidSystemTest, DesktopValuesReadAsAcceleration) {
    // What the desktop's own settings panel may have stored.
    struct Case {
        const char* profile;
        double speed;
        double acceleration;
    };
    // Adaptive reads like default, so adaptive at speed -1 is acceleration 0. A flat profile reads
    // as 0 whatever the speed, and default at -0.2 gives 0.8.
    const Case cases[] = {
        {"default", 0.0, 1.0},  {"adaptive", 0.0, 1.0}, {"adaptive", -1.0, 0.0},
        {"default", -0.2, 0.8}, {"default", 0.25, 1.5}, {"flat", 0.7, 0.0},
    };
    for (const Case& c : cases) {
        g_settings_set_string(fDesktop, "accel-profile", c.profile);
        g_settings_set_double(fDesktop, "speed", c.speed);
        EXPECT_NEAR(read().realFor("HIDMouseAcceleration", -9), c.acceleration, 1e-12)
            << c.profile << " " << c.speed;
    }
}

TEST(GSettingsAccelerationMapping, IsMonotonicAndInvertible) {
    // Starts below the lowest valid speed of -1, so the first step's strictly-greater check always
    // has something to beat.
    double previous = -2.0;
    // Steps through accelerations 0.05 to 3.0 in 0.05 increments, all inside the unclamped range,
    // so each speed must round-trip within 1e-12.
    for (int step = 1; step <= 60; ++step) {
        const double acceleration = step * 0.05;
        const double speed = GSettingsHidSystem::speedForAcceleration(acceleration);
        EXPECT_GT(speed, previous) << acceleration;
        EXPECT_GE(speed, -1.0);
        EXPECT_LE(speed, 1.0);
        EXPECT_NEAR(GSettingsHidSystem::accelerationForSpeed(speed), acceleration, 1e-12);
        previous = speed;
    }
}

TEST_F(GSettingsHidSystemTest, SeveralParametersAtOnceAndUnknownKeysIgnored) {
    const PlistValue parameters = PlistValue::dictionary({
        {"HIDClickTime", PlistValue::int64(800000000)},
        {"HIDPointerButtonMode", PlistValue::int32(1)},
        {"HIDMouseAcceleration", PlistValue::real(0.5)},
        {"HIDTrackingAcceleration", PlistValue::real(9.0)},
    });
    // HIDTrackingAcceleration is accepted without an error but is not stored, so copyParameters
    // never reports it.
    ASSERT_EQ(fHid.setParameters(parameters), kIoSuccess);
    const PlistValue back = read();
    EXPECT_EQ(back.intFor("HIDClickTime"), 800000000);
    EXPECT_EQ(back.intFor("HIDPointerButtonMode"), 1);
    EXPECT_DOUBLE_EQ(back.realFor("HIDMouseAcceleration"), 0.5);
    EXPECT_FALSE(back.contains("HIDTrackingAcceleration"));
}

TEST_F(GSettingsHidSystemTest, BadValuesAreRejectedAndChangeNothing) {
    // Each entry must be rejected: a string, a negative time, the largest int64, NaN, mode 3, a
    // boolean mode, an infinite or data acceleration, a mix of good and bad entries, and a
    // non-dictionary.
    const PlistValue bad[] = {
        PlistValue::dictionary({{"HIDClickTime", PlistValue::string("500")}}),
        PlistValue::dictionary({{"HIDClickTime", PlistValue::int64(-1)}}),
        PlistValue::dictionary(
            {{"HIDClickTime", PlistValue::int64(std::numeric_limits<std::int64_t>::max())}}),
        PlistValue::dictionary({{"HIDClickTime", PlistValue::real(std::nan(""))}}),
        PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(3)}}),
        PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::boolean(true)}}),
        PlistValue::dictionary({{"HIDMouseAcceleration", PlistValue::real(INFINITY)}}),
        PlistValue::dictionary({{"HIDMouseAcceleration", PlistValue::data({1, 2})}}),
        // A good entry next to a bad one is not written either.
        PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(1)},
                                {"HIDClickTime", PlistValue::string("fast")}}),
        PlistValue::int32(1),
    };
    for (const PlistValue& parameters : bad) {
        EXPECT_EQ(fHid.setParameters(parameters), kIoBadArgument) << parameters.debugString();
    }
    // Since every call was rejected, all four keys must still hold the fixture's values.
    EXPECT_EQ(g_settings_get_int(fDesktop, "double-click"), 400);
    EXPECT_FALSE(g_settings_get_boolean(fDesktop, "left-handed"));
    EXPECT_EQ(profile(), "default");
    EXPECT_DOUBLE_EQ(g_settings_get_double(fDesktop, "speed"), 0.0);
}

TEST(GSettingsHidSystemMissing, UnavailableSchemaGivesErrors) {
    // This plain TEST has no suite setup, so it sets the memory backend itself.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // No such schema, and a schema without the keys this backend needs.
    for (const char* schema :
         {"com.orvix.sablecoil.no-such-schema", "org.gnome.desktop.peripherals.touchpad"}) {
        GSettingsHidSystem hid(schema);
        EXPECT_FALSE(hid.isAvailable()) << schema;
        const auto parameters = hid.copyParameters();
        ASSERT_FALSE(parameters.ok()) << schema;
        // The error names the schema that could not be used.
        EXPECT_NE(parameters.message().find(schema), std::string::npos);
        // With an unusable schema, even a valid dictionary gives kIoNoDevice, not kIoBadArgument.
        EXPECT_EQ(hid.setParameters(
                      PlistValue::dictionary({{"HIDPointerButtonMode", PlistValue::int32(1)}})),
                  kIoNoDevice)
            << schema;
    }
}

} // namespace
