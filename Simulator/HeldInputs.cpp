// SPDX-License-Identifier: MIT
// HeldInputs: per-poster record of held keys and flags, and their release.
#include "HeldInputs.h"

void HeldInputs::postKey(const QString& poster, std::uint8_t keyCode, bool down) {
    // operator[] creates the poster's entry, so even a key-up from an unseen poster makes isKnown
    // true.
    Held& held = fPosters[poster];
    if (down) {
        held.keys.insert(keyCode);
    } else {
        held.keys.erase(keyCode);
    }
}

void HeldInputs::postKeyboard(const QString& poster, std::uint8_t keyCode, bool down) {
    Held& held = fPosters[poster];
    if (down) {
        held.keyboard.insert(keyCode);
    } else {
        held.keyboard.erase(keyCode);
    }
}

void HeldInputs::postFlags(const QString& poster, std::uint32_t flags) {
    fPosters[poster].flags = flags;
}

std::vector<EventLog::Event> HeldInputs::release(const QString& poster) {
    std::vector<EventLog::Event> events;
    const auto it = fPosters.find(poster);
    if (it == fPosters.end()) {
        return events;
    }
    const Held& held = it->second;
    // std::set iterates in ascending order, e.g. held keys 5 and 2 give KeyUp 2 then KeyUp 5;
    // keyboard keys follow, then one Flags event with 0.
    for (std::uint8_t key : held.keys) {
        events.push_back({EventLog::Kind::KeyUp, key, false});
    }
    for (std::uint8_t key : held.keyboard) {
        events.push_back({EventLog::Kind::Keyboard, key, false});
    }
    // A Flags event is only emitted when nonzero flags are held, so a poster that only set flags
    // to 0 produces no events.
    if (held.flags != 0) {
        events.push_back({EventLog::Kind::Flags, 0, false});
    }
    fPosters.erase(it);
    return events;
}
