// SPDX-License-Identifier: MIT
// AuthorizationQueue: the calls of one driver instance that wait for their
// caller's decision, kept in the order they came. Decisions may arrive in
// any order (each caller is asked on its own); a call leaves the queue only
// once it and every call before it are decided, so two SetProperties calls
// sent one after the other are applied in the order they were sent. Calls
// that need no decision (the firmware read) wait in the same line, so they
// never overtake a call that is still being decided.
#pragma once

#include "Platform/services/CallerAuthority.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

template <typename Call>
class AuthorizationQueue {
public:
    using Ticket = std::uint64_t;

    // A call that has left the queue with its decision.
    struct Decided {
        Call call;
        CallerDecision decision;
    };

    // Adds a call whose decision is still to come; decide() names it by the ticket.
    Ticket add(Call call) {
        const Ticket ticket = fNextTicket++;
        fEntries.push_back(Entry{ticket, std::move(call), std::nullopt});
        return ticket;
    }

    // Adds a call that needs no decision, behind the calls already waiting.
    // Returns the calls that may go on now: this one, when nothing waits.
    std::vector<Decided> addAllowed(Call call) {
        const Ticket ticket = add(std::move(call));
        return decide(ticket, CallerDecision{CallerDecision::kAllowed, std::string()});
    }

    // Records the decision for ticket and returns the calls that may go on
    // now, in the order they came. A ticket that is no longer waiting (the
    // queue was emptied by takeAll) is ignored.
    std::vector<Decided> decide(Ticket ticket, const CallerDecision& decision) {
        for (Entry& entry : fEntries) {
            if (entry.ticket == ticket) {
                if (!entry.decision) {
                    entry.decision = decision;
                }
                break;
            }
        }
        std::vector<Decided> ready;
        while (!fEntries.empty() && fEntries.front().decision) {
            Entry& front = fEntries.front();
            ready.push_back(Decided{std::move(front.call), std::move(*front.decision)});
            fEntries.pop_front();
        }
        return ready;
    }

    // Every call still in the queue, in order, decided or not; the queue is
    // empty afterwards and later decisions find nothing.
    std::vector<Call> takeAll() {
        std::vector<Call> calls;
        for (Entry& entry : fEntries) {
            calls.push_back(std::move(entry.call));
        }
        fEntries.clear();
        return calls;
    }

    bool empty() const { return fEntries.empty(); }
    std::size_t size() const { return fEntries.size(); }

private:
    struct Entry {
        Ticket ticket;
        Call call;
        std::optional<CallerDecision> decision;
    };

    std::deque<Entry> fEntries;
    Ticket fNextTicket = 1;
};
