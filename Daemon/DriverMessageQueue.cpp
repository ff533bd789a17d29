// SPDX-License-Identifier: MIT
// DriverMessageQueue: bounded, merging queue of the driver's messages.
#include "DriverMessageQueue.h"

#include "Platform/driver/DeviceProtocol.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// A press that a release of the same input ends: no flag but the input.
bool IsPlainPress(std::uint32_t message) {
    return driverMessageFlags(message) == 0 && driverMessageWheel(message) == 0 &&
           driverMessageInput(message) <= 6;
}

bool IsRelease(std::uint32_t message) {
    return (driverMessageFlags(message) & kMessageKeyUp) != 0;
}

// An on-the-fly wheel step: a wheel byte and no flag.
bool IsWheelStep(std::uint32_t message) {
    return driverMessageFlags(message) == 0 && driverMessageWheel(message) != 0;
}

} // namespace

DriverMessageQueue::DriverMessageQueue(Handler handler) : fHandler(std::move(handler)) {}

DriverMessageQueue::~DriverMessageQueue() {
    delete fTimer.data();
}

void DriverMessageQueue::Add(const ServiceHandle& service, std::uint32_t message,
                             Clock::time_point at) {
    Entry entry{service, message, at};
    if (MergeWheelStep(entry)) {
        return;
    }
    fPending.push_back(std::move(entry));
    if (fPending.size() > kMaxPending) {
        Shrink();
    }
    Schedule();
}

// Two wheel steps one after the other of the same input and service are one
// step of their sum (within the signed byte the message carries).
bool DriverMessageQueue::MergeWheelStep(const Entry& entry) {
    if (fPending.empty() || !IsWheelStep(entry.message)) {
        return false;
    }
    Entry& last = fPending.back();
    if (!IsWheelStep(last.message) || last.service != entry.service ||
        driverMessageInput(last.message) != driverMessageInput(entry.message)) {
        return false;
    }
    const int sum = static_cast<std::int8_t>(driverMessageWheel(last.message)) +
                    static_cast<std::int8_t>(driverMessageWheel(entry.message));
    if (sum < -128 || sum > 127 || sum == 0) {
        return false;
    }
    last.message = (last.message & ~0xFFU) | (static_cast<std::uint32_t>(sum) & 0xFFU);
    ++fMerged;
    return true;
}

std::size_t DriverMessageQueue::ReleaseOf(std::size_t index) const {
    const Entry& press = fPending[index];
    if (!IsPlainPress(press.message)) {
        return 0;
    }
    const std::uint32_t input = driverMessageInput(press.message);
    for (std::size_t i = index + 1; i < fPending.size(); ++i) {
        const Entry& next = fPending[i];
        if (next.service != press.service || driverMessageInput(next.message) != input) {
            continue;
        }
        // The next message of the same input: a plain release ends the click;
        // anything else (a nested action, an on-the-fly end) is kept as it is.
        return IsRelease(next.message) && (driverMessageFlags(next.message) & ~kMessageKeyUp) == 0
                   ? i
                   : 0;
    }
    return 0;
}

void DriverMessageQueue::Shrink() {
    std::size_t index = 0;
    while (fPending.size() > kMaxPending / 2 && index < fPending.size()) {
        const std::size_t release = ReleaseOf(index);
        if (release == 0) {
            ++index;
            continue;
        }
        fPending.erase(fPending.begin() + static_cast<std::ptrdiff_t>(release));
        fPending.erase(fPending.begin() + static_cast<std::ptrdiff_t>(index));
        fDropped += 2;
    }
}

bool DriverMessageQueue::HandleBatch(Clock::time_point now) {
    for (int handled = 0; handled < kBatch && !fPending.empty();) {
        // A click that waited too long goes whole, press and release.
        if (now - fPending.front().at > std::chrono::milliseconds(kStaleMs)) {
            if (const std::size_t release = ReleaseOf(0); release != 0) {
                fPending.erase(fPending.begin() + static_cast<std::ptrdiff_t>(release));
                fPending.pop_front();
                fDropped += 2;
                continue;
            }
        }
        const Entry entry = std::move(fPending.front());
        fPending.pop_front();
        fHandler(entry.service, entry.message);
        ++handled;
    }
    return !fPending.empty();
}

void DriverMessageQueue::Clear() {
    fPending.clear();
}

void DriverMessageQueue::Schedule() {
    if (!fTimer) {
        fTimer = new QTimer(QCoreApplication::instance());
        fTimer->setInterval(0);
        QObject::connect(fTimer, &QTimer::timeout, [this] {
            if (!HandleBatch()) {
                fTimer->stop();
            }
        });
    }
    if (!fTimer->isActive()) {
        fTimer->start();
    }
}
