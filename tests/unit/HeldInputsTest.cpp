// SPDX-License-Identifier: MIT
// HeldInputsTest: what a poster still holds when it goes away is released,
// as the kernel does for a uinput device that is destroyed.
#include "HeldInputs.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Formats each event with EventLog::format and keeps their order, so a test can compare what
// release returned as readable lines such as "keyup 0x31".
QStringList lines(const std::vector<EventLog::Event>& events) {
    QStringList result;
    for (const EventLog::Event& event : events) {
        result.append(EventLog::format(event));
    }
    return result;
}

// One release case. The test suffix comes from name. posts runs the case's posts for the poster it
// is given. released lists, in order, the lines that releasing that poster must give.
struct ReleaseCase {
    const char* name;
    std::function<void(HeldInputs&, const QString&)> posts;
    QStringList released;
};

class HeldInputsRelease : public ::testing::TestWithParam<ReleaseCase> {};

// The other poster leaves key 0x31 down and flags 0x100000 set. Releasing the agent must give
// exactly the case's lines and nothing of the other poster's. The other poster's inputs must still
// be there to release afterwards.
TEST_P(HeldInputsRelease, LetsGoOfWhatIsStillDown) {
    const ReleaseCase& c = GetParam();
    HeldInputs held;
    const QString agent = QStringLiteral(":1.7");
    const QString other = QStringLiteral(":1.8");
    c.posts(held, agent);
    // Another poster's keys are its own.
    held.postKey(other, 0x31, true);
    held.postFlags(other, 0x100000);

    // Both the count and the order of the released lines must match.
    EXPECT_EQ(lines(held.release(agent)), c.released);
    // Once released, the poster is forgotten, so a second release returns nothing rather than
    // sending the same key-ups again.
    EXPECT_FALSE(held.isKnown(agent));
    EXPECT_TRUE(lines(held.release(agent)).isEmpty());
    // A poster's held keys are released before its flags are reset to zero.
    EXPECT_EQ(lines(held.release(other)),
              (QStringList{QStringLiteral("keyup 0x31"), QStringLiteral("flags 0x0")}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldInputsRelease,
    ::testing::Values(ReleaseCase{"Nothing", [](HeldInputs&, const QString&) {}, {}},
                      ReleaseCase{"KeyDownAndUp",
                                  [](HeldInputs& h, const QString& p) {
                                      // A key that went down and came back up, with flags back at
                                      // zero, leaves nothing to release.
                                      h.postKey(p, 0x0, true);
                                      h.postKey(p, 0x0, false);
                                      h.postFlags(p, 0);
                                  },
                                  {}},
                      ReleaseCase{"HeldKeysInCodeOrder",
                                  [](HeldInputs& h, const QString& p) {
                                      // Held keys come back in ascending code order (0x0 before
                                      // 0x7e), not in the order they were pressed. The repeated
                                      // down of 0x00 gives only one keyup, and 0x0b is left out
                                      // because its poster already let it go.
                                      h.postKey(p, 0x7e, true);
                                      h.postKey(p, 0x00, true);
                                      h.postKey(p, 0x00, true); // a repeat
                                      h.postKey(p, 0x0b, true);
                                      h.postKey(p, 0x0b, false);
                                  },
                                  {QStringLiteral("keyup 0x0"), QStringLiteral("keyup 0x7e")}},
                      ReleaseCase{"ModifierKeyAndFlags",
                                  [](HeldInputs& h, const QString& p) {
                                      // Keyboard events are tracked apart from key posts. Release
                                      // gives the held key first, then the held keyboard code
                                      // 0x38, then flags 0x0 because flags 0x20000 were still set.
                                      // 0x3b went back up and is not released.
                                      h.postKeyboard(p, 0x38, true);
                                      h.postKeyboard(p, 0x3b, true);
                                      h.postKeyboard(p, 0x3b, false);
                                      h.postFlags(p, 0x20000);
                                      h.postKey(p, 0x1, true);
                                  },
                                  {QStringLiteral("keyup 0x1"), QStringLiteral("keyboard 0x38 up"),
                                   QStringLiteral("flags 0x0")}},
                      ReleaseCase{"FlagsClearedByThePoster",
                                  [](HeldInputs& h, const QString& p) {
                                      // Flags that the poster itself set back to zero leave
                                      // nothing to reset.
                                      h.postFlags(p, 0x20000);
                                      h.postFlags(p, 0);
                                  },
                                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
