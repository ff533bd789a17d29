// SPDX-License-Identifier: MIT
// HeldInputs: what each poster of synthetic input events holds down (keys,
// single modifier keys, modifier flags), by the poster's unique bus name. The
// kernel releases every key of a uinput device when the device goes away, so
// a program that dies with a key down leaves nothing stuck; the simulator
// does the same with release(), called when the poster's connection is gone.
#pragma once

#include "EventLog.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class HeldInputs {
public:
    void postKey(const QString& poster, std::uint8_t keyCode, bool down);
    void postKeyboard(const QString& poster, std::uint8_t keyCode, bool down);
    void postFlags(const QString& poster, std::uint32_t flags);

    // The events that let go of what poster holds, in the kernel's order (key
    // codes ascending), then its flags cleared; forgets the poster.
    std::vector<EventLog::Event> release(const QString& poster);
    bool isKnown(const QString& poster) const { return fPosters.count(poster) > 0; }

private:
    struct Held {
        std::set<std::uint8_t> keys;     // PostKey
        std::set<std::uint8_t> keyboard; // PostKeyboard
        std::uint32_t flags = 0;
    };

    std::map<QString, Held> fPosters;
};
