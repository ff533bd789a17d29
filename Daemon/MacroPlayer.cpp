// SPDX-License-Identifier: MIT
// MacroPlayer: a macro's fields played step by step, its pauses on a timer.
#include "MacroPlayer.h"

#include "HidUtils.h"
#include "Shared/AgentLog.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

MacroPlayer::~MacroPlayer() {
    delete fTimer; // a timer gone with the program's event loop is null here
}

QTimer* MacroPlayer::Timer() {
    if (!fTimer) {
        fTimer = new QTimer(QCoreApplication::instance());
        fTimer->setSingleShot(true);
        // A coarse timer may fire up to 5 % late: on a long pause that is seconds.
        fTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(fTimer, &QTimer::timeout, [this] { Step(); });
    }
    return fTimer;
}

void MacroPlayer::Play(std::vector<int> fields) {
    if (fPlaying) {
        if (fWaiting.size() >= kMaxWaiting) {
            if (!fDropReported) {
                AgentLog::Error("Sablecoil: macro presses come faster than their macros play; "
                                "the presses beyond eight waiting are dropped\n");
                fDropReported = true;
            }
            return;
        }
        fWaiting.push_back(std::move(fields));
        return;
    }
    fFields = std::move(fields);
    fNext = 0;
    fPlaying = true;
    BeginHidKeySequence();
    Step();
}

void MacroPlayer::Step() {
    while (fPlaying && fNext < fFields.size()) {
        const int v = fFields[fNext++];
        if (v & kShortPause) {
            Timer()->start(kShortPauseMs);
            return;
        }
        if ((v & kTimedPause) && fNext < fFields.size()) {
            const int pause = std::clamp(fFields[fNext++], 0, kLongestPauseMs);
            Timer()->start(pause);
            return;
        }
        const auto keyCode = static_cast<std::uint8_t>(v & 0xFF);
        const int upDown = v & 0xFFFF;
        DoHidKeyEvent(fState, keyCode, upDown, false, false);
        // Modifiers are flags that the end of the macro (or Stop) clears.
        if (IsModifier(keyCode) && (upDown & kKeyDownUp) != kKeyDownUp) {
            continue;
        }
        if ((upDown & kKeyDownUp) == kKeyDown) {
            fDown.insert(keyCode);
        } else if (upDown & kKeyUp) {
            fDown.erase(keyCode);
        }
    }
    if (fPlaying) {
        Finish();
    }
}

void MacroPlayer::Finish() {
    // As before a pause could wait: a macro ends with its modifiers cleared.
    EndHidKeySequence(fState);
    fPlaying = false;
    fFields.clear();
    fNext = 0;
    if (!fWaiting.empty()) {
        std::vector<int> next = std::move(fWaiting.front());
        fWaiting.pop_front();
        Play(std::move(next));
    }
}

void MacroPlayer::Stop() {
    fWaiting.clear();
    if (!fPlaying) {
        return;
    }
    if (fTimer) {
        fTimer->stop();
    }
    for (std::uint8_t keyCode : fDown) {
        DoHidKeyEvent(fState, keyCode, kKeyUp, false, false);
    }
    fDown.clear();
    fPlaying = false;
    fFields.clear();
    fNext = 0;
    EndHidKeySequence(fState);
}
