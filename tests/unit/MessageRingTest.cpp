// SPDX-License-Identifier: MIT
// MessageRingTest: the driver host's single-producer single-consumer queue.
#include "MessageRing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

// Each round pushes until the ring refuses, then pops two; later fills reuse the slots just freed,
// so the head and tail pass the end of the storage while values still come out in push order.
TEST(MessageRing, KeepsOrderAcrossTheWrap) {
    MessageRing<4> ring;
    std::uint64_t next = 0;
    std::uint64_t expected = 0;
    for (int round = 0; round < 5; ++round) {
        while (ring.push(next)) {
            ++next;
        }
        std::uint64_t entry = 0;
        ASSERT_TRUE(ring.pop(entry));
        EXPECT_EQ(entry, expected++);
        ASSERT_TRUE(ring.pop(entry));
        EXPECT_EQ(entry, expected++);
    }
}

// A ring of two holds exactly two entries; the refused third push changes nothing, and the slot
// freed by one pop takes it.
TEST(MessageRing, FullAndEmpty) {
    MessageRing<2> ring;
    std::uint64_t entry = 0;
    EXPECT_FALSE(ring.pop(entry));
    EXPECT_TRUE(ring.push(1));
    EXPECT_TRUE(ring.push(2));
    EXPECT_FALSE(ring.push(3));
    EXPECT_TRUE(ring.pop(entry));
    EXPECT_EQ(entry, 1u);
    EXPECT_TRUE(ring.push(3));
    EXPECT_TRUE(ring.pop(entry));
    EXPECT_EQ(entry, 2u);
    EXPECT_TRUE(ring.pop(entry));
    EXPECT_EQ(entry, 3u);
    EXPECT_FALSE(ring.pop(entry));
}

// A push that keeps slots free stops short of them; one that keeps none
// may still fill them.
TEST(MessageRing, KeepFreeLeavesTheReserve) {
    MessageRing<8> ring;
    std::uint64_t pushed = 0;
    // With three slots kept free, a ring of eight stops at 8 - 3 = 5 entries, which a plain push
    // can then fill.
    while (ring.push(pushed, 3)) {
        ++pushed;
    }
    EXPECT_EQ(pushed, 5u);
    EXPECT_TRUE(ring.push(100));
    EXPECT_TRUE(ring.push(101));
    EXPECT_TRUE(ring.push(102));
    EXPECT_FALSE(ring.push(103));
    std::uint64_t entry = 0;
    ASSERT_TRUE(ring.pop(entry));
    EXPECT_EQ(entry, 0u);
    // One pop leaves one slot free; keeping one free refuses it, a plain push takes it.
    EXPECT_FALSE(ring.push(104, 1));
    EXPECT_TRUE(ring.push(104));
}

// One thread pushes, another pops: every entry arrives once and in order.
TEST(MessageRing, TwoThreadsSeeEveryEntryInOrder) {
    constexpr std::uint64_t kCount = 200000;
    MessageRing<64> ring;
    std::thread producer([&ring] {
        for (std::uint64_t i = 0; i < kCount; ++i) {
            // Full ring: the producer yields until the consumer frees a slot.
            while (!ring.push(i)) {
                std::this_thread::yield();
            }
        }
    });
    std::uint64_t expected = 0;
    while (expected < kCount) {
        std::uint64_t entry = 0;
        if (ring.pop(entry)) {
            ASSERT_EQ(entry, expected);
            ++expected;
        } else {
            std::this_thread::yield();
        }
    }
    producer.join();
    // Once the producer has finished, no entry is left over or delivered twice.
    std::uint64_t extra = 0;
    EXPECT_FALSE(ring.pop(extra));
}

} // namespace
