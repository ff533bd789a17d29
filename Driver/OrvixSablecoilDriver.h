// SPDX-License-Identifier: MIT
// OrvixSablecoilDriver: the report filter for one attached mouse.
//
// Every 8-byte input report passes through handleReport() before it reaches
// the system's input stack: motion and wheel are scaled, the buttons byte is
// remapped by each input's map type, special inputs are reported to the
// driver's clients with a 32-bit message word, and a double-click input is
// replayed as press, release, press. setProperties() takes the configuration
// (map types, sensitivity, wheel speed, hand, on-the-fly sensitivity) and
// sends the device command word (resolution, report rate, profile, lights) to
// the mouse.
//
// handleReport() runs on the host's report thread and setProperties() on the
// thread that sets the properties, without a lock: every field written by one
// and read by the other is a std::atomic accessed with relaxed ordering. The
// report path reads each configuration field once per report, so one report
// sees each field either before or after an update, never a mix of uses.
// Plain C++: no Qt, no I/O, no allocation on the report path.
#pragma once

#include "Platform/driver/DeviceProtocol.h"
#include "Platform/driver/HidDriverBase.h"
#include "Platform/value/Result.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

class com_orvix_driver_OrvixSablecoilDriver : public HidDriverBase {
public:
    // The registered class name by which clients find the driver's instances.
    static constexpr std::string_view kClassName = kSablecoilClassName;

    // Number of inputs: buttons 1 to 5, wheel up, wheel down.
    static constexpr std::size_t kInputCount = ::kInputCount;
    // Bytes of an input report; shorter reports are passed on uninterpreted.
    static constexpr std::size_t kReportLength = ::kReportLength;

    // 16.16 fixed-point factors.
    static constexpr std::int32_t kHalfFixed = 0x8000;              // one half, for rounding
    static constexpr std::uint32_t kUnchangedSensitivity = 0xA0000; // 10.0: motion unchanged
    static constexpr std::uint32_t kUnchangedWheelSpeed = 0x10000;  // 1.0: wheel unchanged
    // On Linux the wheel speed counts tenths of a detent per notch: the
    // factory 10.0 (0xA0000) gives one detent (REL_WHEEL 1, REL_WHEEL_HI_RES
    // 120) per notch, 1.0 a tenth, 20.0 two. High-resolution units per notch
    // are speed × 12 / 65536 (kWheelDetentUnits / 10 per 1.0).
    static constexpr std::uint32_t kOneDetentWheelSpeed = 0xA0000;
    static constexpr std::int64_t kHiResPerSpeedUnit = kWheelDetentUnits / 10;
    // The most one report scrolls: 127 detents, the 8-bit wheel byte's range.
    static constexpr std::int32_t kMaxWheelHiRes = 127 * kWheelDetentUnits;
    // Bytes of a delivered report with its high-resolution wheel.
    static constexpr std::size_t kDeliveredLength = kDeliveredReportLength;

    // Input index to buttons-byte bit, right-handed and left-handed. Entry 0
    // is the primary bit, entry 1 the secondary; the wheel inputs have none.
    static constexpr std::uint32_t rightMouseIds[kInputCount] = {0x01, 0x02, 0x04, 0x10,
                                                                 0x08, 0,    0};
    static constexpr std::uint32_t leftMouseIds[kInputCount] = {0x02, 0x01, 0x04, 0x10, 0x08, 0, 0};

    com_orvix_driver_OrvixSablecoilDriver() = default;
    ~com_orvix_driver_OrvixSablecoilDriver() override = default;

    // The report path. A report of fewer than kReportLength bytes is
    // delivered unchanged and changes no state. The whole report works with
    // one snapshot of the configuration (the wheel scaling included). A held
    // key or on-the-fly input keeps the type it was pressed with until its
    // release, and a release is told on its own while the buttons still held
    // stay in the buttons byte. A report whose wheel scrolls is delivered
    // with its high-resolution wheel (kDeliveredLength bytes, byte 3 the
    // whole detents); the fractions of a unit and of a detent are carried to
    // the next scrolling report. A consumed wheel step (on-the-fly, wheel as
    // a button) scrolls nothing and leaves the carries alone. Returns the
    // status of the final delivery.
    IoStatus handleReport(std::uint8_t* report, std::size_t length, std::uint32_t reportType,
                          std::uint32_t options) override;

    // The property intake: map types, scaling factors, hand, on-the-fly
    // switch, and the device command word when the device keys changed.
    // Returns kIoBadArgument (and changes nothing) for a value that is not a
    // dictionary, else success, also when the device request failed.
    IoStatus setProperties(const PlistValue& properties) override;

    // Scales a motion pair in place by the X and Y sensitivity.
    virtual void filterMouse(std::int16_t* x, std::int16_t* y);
    // One axis: value × factor / 10.0, rounded half up, never 0 for a
    // non-zero value, symmetric in the sign of value.
    virtual std::int16_t filterMouseAxis(std::int16_t value, std::uint32_t factor);
    // One wheel step in whole detents on Linux's scale (step × speed / 10.0,
    // rounded toward zero, nothing carried), its sign reversed by a reversing
    // type on the wheel input. The report path scrolls in high resolution
    // and carries what this drops.
    virtual std::int8_t filterScrollWheel(std::int8_t step);

    // The system's primary button bit: 2 when the HID system's button mode
    // is 1 (left-handed), else 1.
    std::uint8_t getPrimaryButton();
    // Sends the device command word as the set-settings request; returns its status.
    IoStatus sendDeviceRequest(std::uint32_t word);

    // Read access for the host and tests.
    std::uint32_t mapType(std::size_t input) const {
        return input < kInputCount ? fMapTypes[input].load(std::memory_order_relaxed) : 0;
    }
    std::uint32_t restoreType() const { return fRestoreType.load(std::memory_order_relaxed); }
    std::uint32_t sensitivityX() const { return fSensitivityX.load(std::memory_order_relaxed); }
    std::uint32_t sensitivityY() const { return fSensitivityY.load(std::memory_order_relaxed); }
    bool masterSensOn() const { return fMasterSensOn.load(std::memory_order_relaxed) != 0; }
    std::uint32_t wheelSpeed() const { return fWheelSpeed.load(std::memory_order_relaxed); }
    bool leftHanded() const { return fLeftHanded.load(std::memory_order_relaxed) != 0; }
    bool otfsEnabled() const { return fOtfsEnabled.load(std::memory_order_relaxed) != 0; }
    std::uint32_t lastCommand() const { return fLastCommand.load(std::memory_order_relaxed); }
    // What the report path holds from one report to the next: a key input
    // (whose release is its key-up message), an on-the-fly input pressed as
    // on-the-fly or as macro with on-the-fly (whose release acts as its
    // nested record's type), or a key input and an on-the-fly input at once.
    // A held input keeps what it was pressed as until its release, whatever
    // its map type is set to meanwhile.
    enum class HeldInput : std::uint8_t {
        None,
        Key,
        Otfs,
        MacroOtfs,
        KeyAndOtfs,
        KeyAndMacroOtfs,
    };
    // The state's name for logs and tests ("none", "key", "otfs",
    // "macro-otfs", "key+otfs", "key+macro-otfs"; "invalid" for a value
    // outside the enum).
    static std::string_view toString(HeldInput held);

    // Report state; owned by the report thread.
    std::uint8_t lastButtons() const { return fLastButtons; }
    HeldInput heldInput() const { return fHeld; }
    std::uint8_t heldOtfsButton() const { return fHeldOtfsButton; }
    std::uint8_t heldKeyButton() const { return fHeldKeyButton; }
    // What the held on-the-fly input was pressed as (5 or 8), else 0.
    std::uint32_t heldOtfsType() const;

    // Whether setProperties() reads this key; the host skips every other
    // key of a dictionary without converting its value.
    static bool readsProperty(std::string_view key);

    // Builds the device command word from the device keys of a property
    // dictionary (0 when none of them is there).
    static std::uint32_t deviceCommandWord(const PlistValue& properties);

    // Refuses a dictionary with a number outside its key's range (the
    // sensitivity factors 1.0 to 10.0, Resolution 0 to 3, PollingRate 0 to
    // 2, ProfileNumber 1 to 5); the message names the key. setProperties()
    // applies nothing of such a dictionary.
    static sc::Status checkRanges(const PlistValue& properties);
    static constexpr std::uint32_t kMinSensitivity = 0x10000; // 1.0
    static constexpr std::uint32_t kMaxSensitivity = 0xA0000; // 10.0

private:
    // The configuration one report works with, read once at its start, with
    // the held inputs' types replaced by what they were pressed as.
    struct Snapshot {
        const std::uint32_t* ids = nullptr;
        std::uint32_t types[kInputCount] = {};
        std::uint32_t restoreType = 0;
        std::uint32_t wheelSpeed = 0;
        bool otfsEnabled = false;
        int heldKeyInput = -1;  // the held key input, or -1
        int heldOtfsInput = -1; // the held on-the-fly input, or -1
    };
    // What the buttons of one report give: the output byte (when there is
    // one), the double click's replay and whether the wheel step was consumed.
    struct Buttons {
        bool hasOut = false;
        std::uint8_t out = 0;
        bool replay = false;
        std::uint8_t replayPrimary = 0;
        bool consumeWheel = false;
    };
    // One report's scrolling: high-resolution units and whole detents.
    struct WheelStep {
        std::int32_t hiRes = 0;
        std::int32_t detents = 0;
    };
    // What attributing one buttons byte gave: the input, the output byte (when
    // there is one), the message and the replay.
    struct Attribution {
        int input = -1;
        std::uint32_t flags = 0;
        bool send = false;
        bool hasOut = false;
        std::uint8_t out = 0;
        bool otfsWheel = false;
        bool wheelButton = false;
        bool replay = false;
        std::uint8_t primary = 0;
    };

    // The report path's steps, in order: the configuration snapshot, motion
    // scaling (into r; returns whether the mouse moved), button attribution
    // (held inputs released first, then the buttons byte; messages sent),
    // wheel scaling (moves the carries) and delivery (records deviceButtons
    // as the last buttons byte; returns the final delivery's status).
    // Inline: defined and used only in the filter's own source, where the
    // report path is compiled as one function.
    inline Snapshot takeSnapshot() const;
    inline bool scaleMotion(const std::uint8_t* report, std::uint8_t* r);
    inline Buttons attributeButtons(std::uint8_t deviceButtons, std::int8_t w,
                                    const Snapshot& config, bool moved);
    inline std::uint8_t releaseHeld(std::uint8_t deviceButtons, std::int8_t w,
                                    const Snapshot& config, bool moved, Buttons& buttons);
    inline WheelStep scaleWheel(std::int8_t w, const Snapshot& config);
    inline IoStatus deliver(std::uint8_t* r, bool extended, std::size_t length,
                            const Buttons& buttons, WheelStep wheel, std::uint8_t deviceButtons,
                            std::uint32_t reportType, std::uint32_t options);

    // Held-input transitions: each keeps the state and the input bits in step.
    inline void holdKey(std::uint8_t bit);
    inline void holdOtfs(std::uint8_t bit, std::uint32_t type, std::uint32_t restore);
    inline void releaseKey();
    inline void releaseOtfs();

    // Attributes buttons byte b (and wheel step w) to one input and maps it by
    // that input's type; arms the held key and on-the-fly inputs.
    Attribution attribute(std::uint8_t b, std::int8_t w, const Snapshot& config,
                          std::uint8_t lastButtons, std::uint32_t flags, bool moved,
                          bool wheelTurned);
    // One wheel step in high-resolution units, reversed by the wheel inputs'
    // types: step × speed × kHiResPerSpeedUnit / 65536 plus carry (in 1/65536
    // of a unit), rounded toward zero, at most kMaxWheelHiRes either way.
    // carry takes what was rounded off (0 when the result was cut). 64-bit
    // arithmetic that cannot wrap for any step, speed and carry below 65536.
    static std::int32_t wheelHiRes(std::int8_t step, std::uint32_t speed, std::uint32_t upType,
                                   std::uint32_t downType, std::int32_t& carry);

    // Configuration, written by setProperties and read by the report path.
    // The report path also writes the sensitivity once, from "never set" (0)
    // to unchanged, with a compare-exchange so that it cannot overwrite a
    // value set meanwhile.
    std::array<std::atomic<std::uint32_t>, kInputCount> fMapTypes{};
    std::atomic<std::uint8_t> fOtfsEnabled{0};
    std::atomic<std::uint8_t> fLeftHanded{0};
    std::atomic<std::uint32_t> fRestoreType{0};
    std::atomic<std::uint32_t> fSensitivityX{0};
    std::atomic<std::uint32_t> fSensitivityY{0};
    std::atomic<std::uint8_t> fMasterSensOn{0};
    std::atomic<std::uint32_t> fWheelSpeed{0};
    // Last device command word the mouse accepted; property side only.
    std::atomic<std::uint32_t> fLastCommand{0};

    // Report state, touched only by the report path.
    std::uint8_t fLastButtons = 0; // previous buttons byte, after release substitution
    // What is held, and the buttons-byte bits of the held inputs (non-zero
    // exactly when the state holds that input). For a macro with on-the-fly,
    // the type of its nested record: its release ends what the press began,
    // even when the configuration changed meanwhile.
    HeldInput fHeld = HeldInput::None;
    std::uint8_t fHeldOtfsButton = 0;
    std::uint8_t fHeldKeyButton = 0;
    std::uint32_t fHeldOtfsRestore = 0;
    // The wheel's carries: below one high-resolution unit (1/65536 of one)
    // and below one detent (in units), as the kernel keeps its own.
    std::int32_t fWheelCarry = 0;
    std::int32_t fWheelDetentRest = 0;
    // Where a report that may scroll is filtered and delivered from: the
    // eight bytes and the high-resolution wheel after them.
    std::array<std::uint8_t, kDeliveredLength> fDelivered{};
};
