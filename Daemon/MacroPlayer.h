// SPDX-License-Identifier: MIT
// MacroPlayer: plays a macro's fields on the agent's main loop. A pause is a
// single-shot timer, not a sleep, so the agent keeps taking the driver's
// messages, the bus and a quit request while a macro waits: a key's release
// during a macro is posted at once. Stopping ends the macro at its next step
// and releases every key and modifier it still holds down.
#pragma once

#include <QPointer>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <vector>

class AgentState;
class QTimer;

class MacroPlayer {
public:
    // The most macros that wait behind the one playing; a press beyond that
    // is dropped (and said once in the log) rather than queued without end.
    static constexpr std::size_t kMaxWaiting = 8;
    // The longest pause a macro records; a longer stored value is cut to it.
    static constexpr int kLongestPauseMs = 99999;
    static constexpr int kShortPauseMs = 50;

    // A player that posts through the synthetic input of state (its
    // modifiers); the state owns it (AgentState::fMacroPlayer).
    explicit MacroPlayer(AgentState& state) : fState(state) {}
    // Stops its timer; posts nothing.
    ~MacroPlayer();
    MacroPlayer(const MacroPlayer&) = delete;
    MacroPlayer& operator=(const MacroPlayer&) = delete;

    // Plays the fields of a macro's action string at once, or after the
    // macros already playing or waiting (in the order of their presses).
    void Play(std::vector<int> fields);
    // Ends the macro playing and drops those waiting; every key the macro
    // pressed and has not released goes up, and its modifiers are cleared.
    void Stop();
    bool IsPlaying() const { return fPlaying; }

private:
    // Plays fields from fNext until a pause (which arms the timer) or the end.
    void Step();
    void Finish();
    QTimer* Timer();

    AgentState& fState;
    std::vector<int> fFields;
    std::size_t fNext = 0;
    bool fPlaying = false;
    std::deque<std::vector<int>> fWaiting;
    std::set<std::uint8_t> fDown; // keys the macro pressed and has not released
    bool fDropReported = false;
    QPointer<QTimer> fTimer;
};
