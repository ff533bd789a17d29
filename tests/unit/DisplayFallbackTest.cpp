// SPDX-License-Identifier: MIT
// Tests of the agent's choice of Qt's offscreen platform when it has no
// display: only when no display and no platform is given.
#include "DisplayFallback.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Case {
    const char* name;
    const char* qpaPlatform;
    const char* waylandDisplay;
    const char* x11Display;
    bool offscreen;
};

class DisplayFallbackTest : public testing::TestWithParam<Case> {};

TEST_P(DisplayFallbackTest, OffscreenOnlyWithoutAnyDisplay) {
    const Case& c = GetParam();
    EXPECT_EQ(DisplayFallback::Needed(c.qpaPlatform, c.waylandDisplay, c.x11Display), c.offscreen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayFallbackTest,
    testing::Values(Case{"NothingSet", "", "", "", true}, Case{"X11", "", "", ":0", false},
                    Case{"Wayland", "", "wayland-0", "", false},
                    Case{"Both", "", "wayland-0", ":0", false},
                    Case{"PlatformChosen", "xcb", "", "", false},
                    Case{"PlatformChosenWithoutDisplay", "offscreen", "", "", false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Apply reads the environment and leaves a chosen platform alone.
TEST(DisplayFallbackApply, SetsOffscreenOnlyWhenNothingIsGiven) {
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", "", 1); // set but empty counts as unset
    EXPECT_TRUE(DisplayFallback::Apply());
    EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "offscreen");

    setenv("QT_QPA_PLATFORM", "xcb", 1);
    EXPECT_FALSE(DisplayFallback::Apply());
    EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "xcb");
}

} // namespace
