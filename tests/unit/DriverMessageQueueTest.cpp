// SPDX-License-Identifier: MIT
// Tests of the agent's queue of driver messages: what a flood leaves of
// clicks, wheel steps and releases, and that the queue stays bounded.
#include "DriverMessageQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Clock = DriverMessageQueue::Clock;
using std::chrono::milliseconds;

const ServiceHandle kInstance = "/com/orvix/driver/OrvixSablecoilDriver/1";

std::uint32_t Word(std::uint32_t w, std::uint32_t u, std::uint32_t flags) {
    return w | u << 8 | flags << 16;
}

class DriverMessageQueueTest : public testing::Test {
protected:
    DriverMessageQueue fQueue{
        [this](const ServiceHandle&, std::uint32_t message) { fHandled.push_back(message); }};
    std::vector<std::uint32_t> fHandled;
    Clock::time_point fStart = Clock::now();

    void drain(Clock::time_point now) {
        while (fQueue.HandleBatch(now)) {
        }
    }
};

// A click that waited longer than it can matter goes whole; a press still
// held and a release whose press was handled are played however late.
TEST_F(DriverMessageQueueTest, StaleClicksGoWholeReleasesAndHeldPressesStay) {
    fQueue.Add(kInstance, Word(0, 0, 0x10), fStart); // release of a press handled before
    fQueue.Add(kInstance, Word(0, 1, 0), fStart);    // a click of input 1 ...
    fQueue.Add(kInstance, Word(0, 1, 0x10), fStart); // ... with its release
    fQueue.Add(kInstance, Word(0, 2, 0), fStart);    // input 2 pressed and still held
    fQueue.Add(kInstance, Word(0, 3, 0x08), fStart); // the profile button
    fQueue.Add(kInstance, Word(0, 4, 0), fStart + milliseconds(900)); // a fresh click
    fQueue.Add(kInstance, Word(0, 4, 0x10), fStart + milliseconds(900));
    drain(fStart + milliseconds(1000));
    EXPECT_EQ(fHandled,
              (std::vector<std::uint32_t>{Word(0, 0, 0x10), Word(0, 2, 0), Word(0, 3, 0x08),
                                          Word(0, 4, 0), Word(0, 4, 0x10)}));
    EXPECT_EQ(fQueue.Dropped(), 2U);
}

// Wheel steps of the on-the-fly sensitivity waiting one after the other are
// one step of their sum; its begin and end stay.
TEST_F(DriverMessageQueueTest, WaitingWheelStepsMerge) {
    fQueue.Add(kInstance, Word(0, 2, 0x02), fStart);
    for (int i = 0; i < 5; ++i) {
        fQueue.Add(kInstance, Word(1, 2, 0), fStart);
    }
    fQueue.Add(kInstance, Word(0xFF, 2, 0), fStart);
    fQueue.Add(kInstance, Word(0, 2, 0x04), fStart);
    EXPECT_EQ(fQueue.Pending(), 3U);
    drain(fStart);
    EXPECT_EQ(fHandled,
              (std::vector<std::uint32_t>{Word(0, 2, 0x02), Word(4, 2, 0), Word(0, 2, 0x04)}));
}

// A flood of clicks faster than they are handled: the queue never holds more
// than its bound, every message it keeps is handled in order, and the last
// release comes through.
TEST_F(DriverMessageQueueTest, AFloodStaysBoundedAndTheLastReleaseComes) {
    constexpr int kClicks = 20000;
    std::size_t most = 0;
    for (int i = 0; i < kClicks; ++i) {
        fQueue.Add(kInstance, Word(0, 0, 0), fStart);
        fQueue.Add(kInstance, Word(0, 0, 0x10), fStart);
        most = std::max(most, fQueue.Pending());
        if (i % 100 == 0) {
            fQueue.HandleBatch(fStart); // one batch now and then: handling is slower
        }
    }
    fQueue.Add(kInstance, Word(0, 1, 0), fStart); // held at the end
    drain(fStart);
    EXPECT_LE(most, DriverMessageQueue::kMaxPending);
    EXPECT_GT(fQueue.Dropped(), 0U);
    ASSERT_GE(fHandled.size(), 2U);
    EXPECT_EQ(fHandled.back(), Word(0, 1, 0));
    EXPECT_EQ(fHandled[fHandled.size() - 2], Word(0, 0, 0x10));
    // Presses and releases still alternate: no release was dropped alone.
    for (std::size_t i = 0; i + 1 < fHandled.size(); ++i) {
        EXPECT_EQ(fHandled[i], Word(0, 0, (i % 2) ? 0x10 : 0)) << i;
    }
}

} // namespace
