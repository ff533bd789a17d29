// SPDX-License-Identifier: MIT
// AuthorizationQueueTest: calls leave in the order they came, whatever the
// order of their decisions.
#include "AuthorizationQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Queue = AuthorizationQueue<std::string>;

// An allowed decision carries no reason. The refused one carries "no" as its reason.
CallerDecision allowed() {
    return CallerDecision{CallerDecision::kAllowed, {}};
}
CallerDecision refused() {
    return CallerDecision{CallerDecision::kRefused, "no"};
}

// "name:allowed" or "name:refused" for each call that left.
std::vector<std::string> describe(const std::vector<Queue::Decided>& decided) {
    // Turns each released call into "name:allowed" or "name:refused", so a whole release order can
    // be compared in one expectation.
    std::vector<std::string> lines;
    lines.reserve(decided.size());
    for (const Queue::Decided& d : decided) {
        lines.push_back(d.call + (d.decision.allowed() ? ":allowed" : ":refused"));
    }
    return lines;
}

TEST(AuthorizationQueueTest, LaterDecisionWaitsForEarlierCalls) {
    Queue queue;
    const Queue::Ticket a = queue.add("a");
    const Queue::Ticket b = queue.add("b");
    const Queue::Ticket c = queue.add("c");
    // Deciding c first releases nothing, because a and b were added before it and are still
    // undecided.
    EXPECT_TRUE(queue.decide(c, allowed()).empty());
    EXPECT_TRUE(queue.decide(b, refused()).empty());
    // Deciding a unblocks the head of the queue, so all three calls leave together in the order
    // they were added, not the order they were decided.
    EXPECT_EQ(describe(queue.decide(a, allowed())),
              (std::vector<std::string>{"a:allowed", "b:refused", "c:allowed"}));
    EXPECT_TRUE(queue.empty());
}

TEST(AuthorizationQueueTest, CallWithoutDecisionWaitsBehindUndecidedOnes) {
    Queue queue;
    // On an empty queue, a call added as already allowed leaves at once.
    EXPECT_EQ(describe(queue.addAllowed("read")), std::vector<std::string>{"read:allowed"});
    const Queue::Ticket set = queue.add("set");
    // An already allowed call added behind the undecided "set" must wait. It leaves only after
    // "set" is decided, and right after it.
    EXPECT_TRUE(queue.addAllowed("read-after").empty());
    EXPECT_EQ(describe(queue.decide(set, refused())),
              (std::vector<std::string>{"set:refused", "read-after:allowed"}));
}

TEST(AuthorizationQueueTest, DecisionAfterTakeAllOrTwiceIsIgnored) {
    Queue queue;
    const Queue::Ticket a = queue.add("a");
    const Queue::Ticket b = queue.add("b");
    EXPECT_TRUE(queue.decide(b, allowed()).empty());
    // A second decision on the same ticket is ignored. b leaves later as allowed, not refused.
    EXPECT_TRUE(queue.decide(b, refused()).empty()); // the first decision stands
    // takeAll returns every queued call, decided or not, in the order added, and empties the
    // queue.
    EXPECT_EQ(queue.takeAll(), (std::vector<std::string>{"a", "b"}));
    // After takeAll, ticket a is no longer known, so deciding it releases nothing.
    EXPECT_TRUE(queue.decide(a, allowed()).empty());
    const Queue::Ticket c = queue.add("c");
    // A fresh ticket must differ from the taken one, so that a late decision for a can never land
    // on c.
    EXPECT_NE(c, a);
    EXPECT_EQ(describe(queue.decide(c, allowed())), std::vector<std::string>{"c:allowed"});
}

} // namespace
