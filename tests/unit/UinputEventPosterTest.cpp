// SPDX-License-Identifier: MIT
// UinputEventPosterTest: the exact input events the uinput keyboard writes
// for each kind of post, through a writer that records them.
#include "Platform/linux/UinputEventPoster.h"
#include "Platform/keys/VirtualKeyCodes.h"

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// One recorded write, field for field as passed to write(). The defaulted == lets EXPECT_EQ
// compare whole Events vectors element by element.
struct Event {
    std::uint16_t type;
    std::uint16_t code;
    std::int32_t value;
    bool operator==(const Event&) const = default;
};

// Lets gtest print a mismatched event as {type,code,value} instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Event& event) {
    return out << "{" << event.type << "," << event.code << "," << event.value << "}";
}

// Linux EV_KEY values: 1 is a press, 0 a release, 2 an autorepeat.
Event press(std::uint16_t code) {
    return {EV_KEY, code, 1};
}
Event release(std::uint16_t code) {
    return {EV_KEY, code, 0};
}
Event repeat(std::uint16_t code) {
    return {EV_KEY, code, 2};
}
// SYN_REPORT closes a batch of events. Every successful post in these tests ends its batch with
// exactly one.
Event syn() {
    return {EV_SYN, SYN_REPORT, 0};
}

using Events = std::vector<Event>;

// Keeps what the poster asked for; can be told to refuse the device or a write.
class RecordingWriter : public InputEventWriter {
public:
    // Counts every call, refused ones included, so tests can see that a refused device is tried
    // again. On refusal it sets the text the poster's lastError() is expected to return. Name and
    // key list are recorded only on success.
    IoStatus create(const std::string& name, std::span<const std::uint16_t> keyCodes) override {
        ++creates;
        if (createStatus != kIoSuccess) {
            fError = "refused";
            return createStatus;
        }
        deviceName = name;
        keys.assign(keyCodes.begin(), keyCodes.end());
        return kIoSuccess;
    }
    // While writeStatus is set to a failure, the event is dropped and nothing is recorded.
    IoStatus write(std::uint16_t type, std::uint16_t code, std::int32_t value) override {
        if (writeStatus != kIoSuccess) {
            return writeStatus;
        }
        events.push_back({type, code, value});
        return kIoSuccess;
    }
    const std::string& lastError() const override { return fError; }

    // Hands back what was written since the last call.
    Events take() { return std::exchange(events, {}); }

    // Public so each test can arrange failures and inspect what the poster asked for.
    int creates = 0;
    IoStatus createStatus = kIoSuccess;
    IoStatus writeStatus = kIoSuccess;
    std::string deviceName;
    std::vector<std::uint16_t> keys;
    Events events;

private:
    std::string fError;
};

// Modifier bits as postFlagsChanged reads them and heldFlags reports them back. Any other bit is
// ignored.
constexpr std::uint32_t kShift = 0x20000;
constexpr std::uint32_t kControl = 0x40000;
constexpr std::uint32_t kOption = 0x80000;
constexpr std::uint32_t kCommand = 0x100000;
constexpr std::uint32_t kCapsLock = 0x10000;

class UinputEventPosterTest : public testing::Test {
protected:
    // fWriterOwned is declared before fWriter and fPoster, so members are initialised in that
    // order. The reference binds to the writer first, and only then is the pointer moved into the
    // poster. After construction fWriterOwned is empty, and fWriter still reaches the writer that
    // fPoster now owns. Reordering these declarations would dereference an empty pointer.
    UinputEventPosterTest()
        : fWriterOwned(std::make_unique<RecordingWriter>()), fWriter(*fWriterOwned),
          fPoster(std::move(fWriterOwned)) {}

    std::unique_ptr<RecordingWriter> fWriterOwned;
    RecordingWriter& fWriter;
    UinputEventPoster fPoster;
};

// A second open() must not create a second device. The key lists are sorted before comparing, so
// only their contents count. The device must offer every table mapping's Linux key plus the four
// media keys, and opening writes no events.
TEST_F(UinputEventPosterTest, OpenMakesOneKeyboardWithEveryPostableKey) {
    ASSERT_EQ(fPoster.open(), kIoSuccess);
    ASSERT_EQ(fPoster.open(), kIoSuccess);
    EXPECT_EQ(fWriter.creates, 1);
    EXPECT_EQ(fWriter.deviceName, "Sablecoil virtual keyboard");
    std::vector<std::uint16_t> expected;
    for (const VirtualKeyMapping& mapping : virtualKeyMappings()) {
        expected.push_back(mapping.linuxKey);
    }
    expected.insert(expected.end(), {KEY_VOLUMEUP, KEY_VOLUMEDOWN, KEY_MUTE, KEY_EJECTCD});
    std::vector<std::uint16_t> keys = fWriter.keys;
    std::sort(keys.begin(), keys.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(fWriter.events.empty());
}

// No explicit open(): the first post creates the device itself.
TEST_F(UinputEventPosterTest, FirstPostOpensTheKeyboard) {
    EXPECT_EQ(fPoster.postKey(0x00, true, false), kIoSuccess);
    EXPECT_EQ(fWriter.creates, 1);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_A), syn()}));
}

// Each of the five calls tries create again, one open() plus four posts, so creates reaches 5. No
// call writes anything. Once create is allowed, the next post succeeds normally.
TEST_F(UinputEventPosterTest, RefusedDeviceFailsEveryPostAndIsTriedAgain) {
    fWriter.createStatus = kIoNoDevice;
    EXPECT_EQ(fPoster.open(), kIoNoDevice);
    EXPECT_EQ(fPoster.postKey(0x00, true, false), kIoNoDevice);
    EXPECT_EQ(fPoster.postFlagsChanged(kShift), kIoNoDevice);
    EXPECT_EQ(fPoster.postAuxKey(0), kIoNoDevice);
    EXPECT_EQ(fPoster.postSystemDefined(10), kIoNoDevice);
    EXPECT_EQ(fPoster.lastError(), "refused");
    EXPECT_TRUE(fWriter.events.empty());
    EXPECT_EQ(fWriter.creates, 5);

    fWriter.createStatus = kIoSuccess;
    EXPECT_EQ(fPoster.postKey(0x00, true, false), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_A), syn()}));
}

// name becomes the test-name suffix and is what PrintTo shows.
struct KeyPostCase {
    const char* name;
    std::uint8_t virtualKey;
    bool down;
    bool repeat;
    Events expected;
};

// gtest calls this to describe the parameter in failure output, showing only its name.
void PrintTo(const KeyPostCase& c, std::ostream* out) {
    *out << c.name;
}

class UinputEventPosterKeyTest : public UinputEventPosterTest,
                                 public testing::WithParamInterface<KeyPostCase> {};

// heldFlags stays 0 even for the modifier keys 0x36 and 0x38: postKey writes the key but does not
// record it as a held flag.
TEST_P(UinputEventPosterKeyTest, WritesTheKeyEventAndAReport) {
    const KeyPostCase& c = GetParam();
    EXPECT_EQ(fPoster.postKey(c.virtualKey, c.down, c.repeat), kIoSuccess);
    EXPECT_EQ(fWriter.take(), c.expected);
    EXPECT_EQ(fPoster.heldFlags(), 0u);
}

// "repeat" turns a down with repeat set into value 2. "upAfterRepeat" shows that repeat is ignored
// on an up, which is a plain release.
INSTANTIATE_TEST_SUITE_P(
    Posts, UinputEventPosterKeyTest,
    testing::Values(KeyPostCase{"down", 0x00, true, false, {press(KEY_A), syn()}},
                    KeyPostCase{"up", 0x00, false, false, {release(KEY_A), syn()}},
                    KeyPostCase{"repeat", 0x7E, true, true, {repeat(KEY_UP), syn()}},
                    KeyPostCase{"upAfterRepeat", 0x7E, false, true, {release(KEY_UP), syn()}},
                    KeyPostCase{"rightCommand", 0x36, true, false, {press(KEY_RIGHTMETA), syn()}},
                    KeyPostCase{"shiftAsKey", 0x38, true, false, {press(KEY_LEFTSHIFT), syn()}},
                    KeyPostCase{"f1", 0x7A, false, false, {release(KEY_F1), syn()}}),
    [](const testing::TestParamInfo<KeyPostCase>& info) { return info.param.name; });

// 0x3F, 0x34, 0x7F and 0xFF have no Linux key. Both entry points reject them with kIoBadArgument
// and write nothing, not even a report.
TEST_F(UinputEventPosterTest, KeyWithoutLinuxKeyPostsNothing) {
    for (const std::uint8_t code : {0x3F, 0x34, 0x7F, 0xFF}) {
        EXPECT_EQ(fPoster.postKey(static_cast<std::uint8_t>(code), true, false), kIoBadArgument);
        EXPECT_EQ(fPoster.postKeyboardEvent(static_cast<std::uint8_t>(code), true), kIoBadArgument);
    }
    EXPECT_TRUE(fWriter.events.empty());
}

// Only the bits that change are pressed or released. Adding Command to Shift presses only
// KEY_LEFTMETA, and dropping it releases only that key.
TEST_F(UinputEventPosterTest, ShiftCommandBuildsUpAndComesDownInOrder) {
    // Shift+Command+S as the agent posts it, step by step.
    EXPECT_EQ(fPoster.postFlagsChanged(kShift), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_LEFTSHIFT), syn()}));
    EXPECT_EQ(fPoster.postFlagsChanged(kShift | kCommand), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_LEFTMETA), syn()}));
    EXPECT_EQ(fPoster.heldFlags(), kShift | kCommand);
    fPoster.postKey(0x01, true, false);
    fPoster.postKey(0x01, false, false);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_S), syn(), release(KEY_S), syn()}));
    EXPECT_EQ(fPoster.postFlagsChanged(kShift), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{release(KEY_LEFTMETA), syn()}));
    EXPECT_EQ(fPoster.postFlagsChanged(0), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{release(KEY_LEFTSHIFT), syn()}));
    // The sequence's closing change finds nothing left to release.
    EXPECT_EQ(fPoster.postFlagsChanged(0), kIoSuccess);
    EXPECT_TRUE(fWriter.take().empty());
    EXPECT_EQ(fPoster.heldFlags(), 0u);
}

// The argument's bit order does not matter. Presses always go Shift, Control, Option, Command
// under a single report. Going down to Shift alone releases the other three in the reverse order,
// again with one report.
TEST_F(UinputEventPosterTest, SeveralFlagsAtOnceGoDownInOrderAndUpInReverse) {
    EXPECT_EQ(fPoster.postFlagsChanged(kCommand | kShift | kOption | kControl), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_LEFTSHIFT), press(KEY_LEFTCTRL), press(KEY_LEFTALT),
                                      press(KEY_LEFTMETA), syn()}));
    // A macro that ends with modifiers down: the closing change lets go of all of them.
    EXPECT_EQ(fPoster.postFlagsChanged(kShift), kIoSuccess);
    EXPECT_EQ(fWriter.take(),
              (Events{release(KEY_LEFTMETA), release(KEY_LEFTALT), release(KEY_LEFTCTRL), syn()}));
    // Releases come before presses within one change.
    EXPECT_EQ(fPoster.postFlagsChanged(kOption), kIoSuccess);
    // Shift is released before Option is pressed, both in one batch.
    EXPECT_EQ(fWriter.take(), (Events{release(KEY_LEFTSHIFT), press(KEY_LEFTALT), syn()}));
}

// The Caps Lock bit is never held down. Each change of the bit, on or off, becomes a press and a
// release, each with its own report.
TEST_F(UinputEventPosterTest, CapsLockFlagTogglesWithOnePressAndRelease) {
    EXPECT_EQ(fPoster.postFlagsChanged(kCapsLock), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_CAPSLOCK), syn(), release(KEY_CAPSLOCK), syn()}));
    EXPECT_EQ(fPoster.postFlagsChanged(kCapsLock | kShift), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_LEFTSHIFT), syn()}));
    EXPECT_EQ(fPoster.postFlagsChanged(0), kIoSuccess);
    // The Caps Lock tap comes before the Shift release, and each batch ends with its own report.
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_CAPSLOCK), syn(), release(KEY_CAPSLOCK), syn(),
                                      release(KEY_LEFTSHIFT), syn()}));
    EXPECT_EQ(fPoster.heldFlags(), 0u);
}

// 0x800000 and 0x100 are not among the five bits, so posting them alone succeeds with no events.
// Mixed with Control, only Control is pressed and held.
TEST_F(UinputEventPosterTest, FlagsOutsideTheFiveModifiersAreIgnored) {
    EXPECT_EQ(fPoster.postFlagsChanged(0x800000 | 0x100), kIoSuccess);
    EXPECT_TRUE(fWriter.events.empty());
    EXPECT_EQ(fPoster.postFlagsChanged(0x800000 | kControl), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_LEFTCTRL), syn()}));
    EXPECT_EQ(fPoster.heldFlags(), kControl);
}

// A button assigned Shift holds Shift while it is held: the key sequence's
// closing flags change, which follows the press at once, must not let go of it.
TEST_F(UinputEventPosterTest, SingleModifierKeyStaysDownUntilItsRelease) {
    // postKeyboardEvent presses the modifier key without adding it to heldFlags. The following
    // postFlagsChanged(0) therefore finds nothing to release, and the key stays down until its own
    // up event.
    EXPECT_EQ(fPoster.postKeyboardEvent(0x38, true), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_LEFTSHIFT), syn()}));
    EXPECT_EQ(fPoster.postFlagsChanged(0), kIoSuccess);
    EXPECT_TRUE(fWriter.take().empty());
    EXPECT_EQ(fPoster.postKeyboardEvent(0x38, false), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{release(KEY_LEFTSHIFT), syn()}));
    EXPECT_EQ(fPoster.postKeyboardEvent(0x3D, true), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_RIGHTALT), syn()}));
    EXPECT_EQ(fPoster.heldFlags(), 0u);
}

// Caps Lock on a button toggles the lock once per click; the closing flags
// change does not toggle it back.
TEST_F(UinputEventPosterTest, SingleCapsLockKeyIsNotUndoneByTheClosingFlags) {
    // The closing flag changes add nothing, so the whole exchange writes just one press and one
    // release of KEY_CAPSLOCK.
    fPoster.postKeyboardEvent(0x39, true);
    fPoster.postFlagsChanged(0);
    fPoster.postKeyboardEvent(0x39, false);
    fPoster.postFlagsChanged(0);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_CAPSLOCK), syn(), release(KEY_CAPSLOCK), syn()}));
}

// aux selects postAuxKey, otherwise postSystemDefined is called.
struct TapCase {
    const char* name;
    bool aux;
    std::uint8_t code;
    IoStatus status;
    std::uint16_t key; // 0: nothing written
};

void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

class UinputEventPosterTapTest : public UinputEventPosterTest,
                                 public testing::WithParamInterface<TapCase> {};

TEST_P(UinputEventPosterTapTest, PressAndReleaseOrNothing) {
    const TapCase& c = GetParam();
    EXPECT_EQ(c.aux ? fPoster.postAuxKey(c.code) : fPoster.postSystemDefined(c.code), c.status);
    // A successful tap is a press and a release, each followed by a report. A rejected code writes
    // nothing.
    const Events expected = c.key ? Events{press(c.key), syn(), release(c.key), syn()} : Events{};
    EXPECT_EQ(fWriter.take(), expected);
}

// Aux codes 0, 1 and 7 tap the volume and mute keys, while 2 and 16 are rejected. System-defined
// 10 taps KEY_EJECTCD, and 8 and 0 report kIoUnsupported.
INSTANTIATE_TEST_SUITE_P(Posts, UinputEventPosterTapTest,
                         testing::Values(TapCase{"soundUp", true, 0, kIoSuccess, KEY_VOLUMEUP},
                                         TapCase{"soundDown", true, 1, kIoSuccess, KEY_VOLUMEDOWN},
                                         TapCase{"mute", true, 7, kIoSuccess, KEY_MUTE},
                                         TapCase{"auxBrightness", true, 2, kIoBadArgument, 0},
                                         TapCase{"auxPlay", true, 16, kIoBadArgument, 0},
                                         TapCase{"eject", false, 10, kIoSuccess, KEY_EJECTCD},
                                         TapCase{"auxSubtype", false, 8, kIoUnsupported, 0},
                                         TapCase{"subtypeZero", false, 0, kIoUnsupported, 0}),
                         [](const testing::TestParamInfo<TapCase>& info) {
                             return info.param.name;
                         });

// The device is opened first, so every failure below comes from write() and not from create().
TEST_F(UinputEventPosterTest, FailedWriteIsReportedAndLeavesTheFlagsUnchanged) {
    ASSERT_EQ(fPoster.open(), kIoSuccess);
    fWriter.writeStatus = kIoError;
    EXPECT_EQ(fPoster.postKey(0x00, true, false), kIoError);
    EXPECT_EQ(fPoster.postFlagsChanged(kShift), kIoError);
    EXPECT_EQ(fPoster.postAuxKey(7), kIoError);
    // The failed flags change left nothing recorded as held. That is why the retry of the same
    // kShift still presses Shift.
    EXPECT_EQ(fPoster.heldFlags(), 0u);
    fWriter.writeStatus = kIoSuccess;
    EXPECT_EQ(fPoster.postFlagsChanged(kShift), kIoSuccess);
    EXPECT_EQ(fWriter.take(), (Events{press(KEY_LEFTSHIFT), syn()}));
}

} // namespace
