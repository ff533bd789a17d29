// SPDX-License-Identifier: MIT
// DriverMessageQueue: the driver's messages between the bus and the agent's
// dispatcher. The bus handler only appends here; the messages are handled a
// batch at a time from the main loop, so the loop keeps reading the bus (and
// a quit request) while a flood is handled, and what waits is bounded:
//  - a click (a press and the release of the same input, both waiting) that
//    has waited longer than kStaleMs is dropped whole: its key, macro or
//    command comes too late to mean anything to the user;
//  - adjacent on-the-fly wheel steps of one input are merged into one step;
//  - beyond kMaxPending waiting messages the oldest clicks are dropped whole
//    until half the room is free.
// A release whose press was handled is never dropped, nor is a profile
// button, an on-the-fly begin or end, or a press still held. docs/performance.md
// describes the rules and the figures.
#pragma once

#include "Platform/services/ServiceRegistry.h"

#include <QPointer>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

class QTimer;

class DriverMessageQueue {
public:
    using Handler = std::function<void(const ServiceHandle&, std::uint32_t)>;
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t kMaxPending = 512;
    static constexpr int kStaleMs = 500;
    // Messages handled before the loop gets its turn again.
    static constexpr int kBatch = 32;

    explicit DriverMessageQueue(Handler handler);
    ~DriverMessageQueue();
    DriverMessageQueue(const DriverMessageQueue&) = delete;
    DriverMessageQueue& operator=(const DriverMessageQueue&) = delete;

    // Appends a message (at the given time, the arrival by default) and
    // schedules its handling.
    void Add(const ServiceHandle& service, std::uint32_t message,
             Clock::time_point at = Clock::now());
    // Handles at most kBatch waiting messages; whether any are left.
    bool HandleBatch(Clock::time_point now = Clock::now());
    // Forgets every waiting message.
    void Clear();

    std::size_t Pending() const { return fPending.size(); }
    std::uint64_t Dropped() const { return fDropped; }
    std::uint64_t Merged() const { return fMerged; }

private:
    struct Entry {
        ServiceHandle service;
        std::uint32_t message = 0;
        Clock::time_point at;
    };
    // The position of the release that ends the press at index, or 0 when it
    // is not a click whose release waits too.
    std::size_t ReleaseOf(std::size_t index) const;
    bool MergeWheelStep(const Entry& entry);
    void Shrink();
    void Schedule();

    Handler fHandler;
    std::deque<Entry> fPending;
    QPointer<QTimer> fTimer;
    std::uint64_t fDropped = 0;
    std::uint64_t fMerged = 0;
};
