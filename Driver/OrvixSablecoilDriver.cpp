// SPDX-License-Identifier: MIT
// OrvixSablecoilDriver: report filter, property intake and device command of
// the mouse's driver.
#include "OrvixSablecoilDriver.h"

#include "Platform/value/PlistValue.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using Driver = com_orvix_driver_OrvixSablecoilDriver;

constexpr auto sRelaxed = std::memory_order_relaxed;

// Map types the filter tells apart (the codes of a button mapping record).
constexpr std::uint32_t sTypeClick = kMapClick;
constexpr std::uint32_t sTypeMenu = kMapMenu;
constexpr std::uint32_t sTypeDoubleClick = kMapDoubleClick;
constexpr std::uint32_t sTypeKey = kMapKey;
constexpr std::uint32_t sTypeMacro = kMapMacro;
constexpr std::uint32_t sTypeMacroOtfs = kMapMacroOtfs;
constexpr std::uint32_t sTypeDpiSet = kMapDpiSet;
constexpr std::uint32_t sTypeProfileSwitch = kMapProfileSwitch;
constexpr std::uint32_t sTypeOtfs = kMapOtfs;
constexpr std::uint32_t sTypePassThrough = kMapPassThrough;
constexpr std::uint32_t sTypeScrollUp = kMapScrollUp;
constexpr std::uint32_t sTypeScrollDown = kMapScrollDown;
constexpr std::uint32_t sTypeButtonOff = kMapButtonOff;

constexpr std::size_t sWheelUp = kInputWheelUp;
constexpr std::size_t sWheelDown = kInputWheelDown;

bool isOtfsType(std::uint32_t type) {
    return type == sTypeMacroOtfs || type == sTypeOtfs;
}

bool isClickOrMenu(std::uint32_t type) {
    return type == sTypeClick || type == sTypeMenu;
}

bool isScrollType(std::uint32_t type) {
    return type == sTypeScrollUp || type == sTypeScrollDown;
}

// 16-bit motion to the 8-bit fields: 127 for 128 and up, -127 for -128 and
// down (the 8-bit fields never carry -128).
std::int8_t clampToByte(std::int16_t v) {
    if (v >= 128) {
        return 127;
    }
    if (v <= -128) {
        return -127;
    }
    return static_cast<std::int8_t>(v);
}

// The index of the highest input whose bit is in bits, or -1.
int highestInputWithBit(const std::uint32_t* ids, std::uint32_t bits) {
    for (int i = static_cast<int>(Driver::kInputCount) - 1; i >= 0; --i) {
        if (ids[i] & bits) {
            return i;
        }
    }
    return -1;
}

std::uint32_t messageWord(std::int8_t wheel, int input, std::uint32_t flags) {
    const std::uint32_t u = input < 0 ? kMessageNoInput : static_cast<std::uint32_t>(input);
    return makeDriverMessage(static_cast<std::uint8_t>(wheel), u, flags);
}

// A property number: an integer of any width and sign, taken as its low 32
// bits. Everything else (reals, booleans, strings, data) counts as absent:
// the factors are 16.16 fixed point, and a real such as 5.0 would be
// ambiguous between 5.0 and 5/65536; the host converts at the bus boundary.
bool propertyNumber(const PlistValue& properties, std::string_view key, std::uint32_t& value) {
    const PlistValue* item = properties.find(key);
    if (item == nullptr || !item->isInteger()) {
        return false;
    }
    value = static_cast<std::uint32_t>(item->toUInt64());
    return true;
}

// Resolution field of the command word by generation (450, 900, 1800, 3500 dpi).
constexpr std::uint32_t sResolutionV1[4] = {3, 2, 1, 1};
constexpr std::uint32_t sResolutionV2[4] = {4, 3, 2, 1};
// Report-rate field (125, 500, 1000 reports per second).
constexpr std::uint32_t sPollingRate[3] = {3, 2, 1};

// One non-zero wheel step in high-resolution units with the carry (in
// 1/65536 of a unit) added, rounded toward zero; the rest goes back to
// carry. Driver::wheelHiRes says what it is; here so that the report path
// inlines it.
std::int32_t wheelUnits(std::int8_t step, std::uint32_t speed, bool reversed, std::int32_t& carry) {
    const std::int64_t magnitude = step < 0 ? -static_cast<std::int64_t>(step) : step;
    const std::int64_t units =
        magnitude * static_cast<std::int64_t>(speed) * Driver::kHiResPerSpeedUnit;
    // |step| <= 128, speed < 2^32: |n| < 2^7 × 2^32 × 12 + 2^16 < 2^43.
    const std::int64_t n = ((step < 0) != reversed ? -units : units) + carry;
    const std::int64_t whole = n / 65536; // toward zero, as the carry keeps the rest's sign
    carry = static_cast<std::int32_t>(n - whole * 65536);
    if (whole > Driver::kMaxWheelHiRes || whole < -Driver::kMaxWheelHiRes) [[unlikely]] {
        carry = 0; // what is cut is not owed to later steps
        return whole > 0 ? Driver::kMaxWheelHiRes : -Driver::kMaxWheelHiRes;
    }
    return static_cast<std::int32_t>(whole);
}

bool wheelReversed(std::int8_t step, std::uint32_t upType, std::uint32_t downType) {
    return step > 0 ? upType == sTypeScrollDown : downType == sTypeScrollUp;
}

using HeldInput = Driver::HeldInput;

bool holdsKey(HeldInput held) {
    return held == HeldInput::Key || held == HeldInput::KeyAndOtfs ||
           held == HeldInput::KeyAndMacroOtfs;
}

// What the held on-the-fly input was pressed as (sTypeOtfs or
// sTypeMacroOtfs), or 0 when none is held.
std::uint32_t heldOtfsTypeOf(HeldInput held) {
    switch (held) {
    case HeldInput::Otfs:
    case HeldInput::KeyAndOtfs:
        return sTypeOtfs;
    case HeldInput::MacroOtfs:
    case HeldInput::KeyAndMacroOtfs:
        return sTypeMacroOtfs;
    case HeldInput::None:
    case HeldInput::Key:
        break;
    }
    return 0;
}

// The state holding a key input or not, and an on-the-fly input pressed as
// otfsType (0: none).
HeldInput heldState(bool key, std::uint32_t otfsType) {
    if (otfsType == sTypeOtfs) {
        return key ? HeldInput::KeyAndOtfs : HeldInput::Otfs;
    }
    if (otfsType == sTypeMacroOtfs) {
        return key ? HeldInput::KeyAndMacroOtfs : HeldInput::MacroOtfs;
    }
    return key ? HeldInput::Key : HeldInput::None;
}

constexpr std::uint32_t sLogoLightBit = 1u << 24;
constexpr std::uint32_t sWheelLightBit = 1u << 25;
constexpr std::uint32_t sProfileField = 0xFFu << 16;

} // namespace

IoStatus com_orvix_driver_OrvixSablecoilDriver::handleReport(std::uint8_t* report,
                                                             std::size_t length,
                                                             std::uint32_t reportType,
                                                             std::uint32_t options) {
    if (report == nullptr || length < kReportLength) {
        // Not a report this filter knows: pass it on as it came.
        return HidDriverBase::handleReport(report, length, reportType, options);
    }

    // A report that may scroll is filtered in fDelivered, which has room for
    // the high-resolution wheel after the eight bytes (a longer device
    // report's extra bytes are not part of the system's report); any other
    // in place.
    const bool mayScroll = report[3] != 0 || length > kReportLength;
    std::uint8_t* const r = mayScroll ? fDelivered.data() : report;
    if (mayScroll) {
        r[0] = report[0]; // bytes 1 to 7 are all written below
    }
    const std::uint8_t deviceButtons = report[0];
    const auto w = static_cast<std::int8_t>(report[3]);

    const Snapshot config = takeSnapshot();
    const bool moved = scaleMotion(report, r);
    const Buttons buttons = attributeButtons(deviceButtons, w, config, moved);
    // The wheel scrolls unless it was consumed; only a scrolling step moves
    // the carries.
    const WheelStep wheel = w != 0 && !buttons.consumeWheel ? scaleWheel(w, config) : WheelStep{};
    return deliver(r, mayScroll, length, buttons, wheel, deviceButtons, reportType, options);
}

com_orvix_driver_OrvixSablecoilDriver::Snapshot
com_orvix_driver_OrvixSablecoilDriver::takeSnapshot() const {
    // One snapshot of the configuration per report: a concurrent update is
    // seen either entirely before or entirely after each field's use.
    Snapshot config;
    config.ids = fLeftHanded.load(sRelaxed) ? leftMouseIds : rightMouseIds;
    for (std::size_t i = 0; i < kInputCount; ++i) {
        config.types[i] = fMapTypes[i].load(sRelaxed);
    }
    config.restoreType = fRestoreType.load(sRelaxed);
    config.wheelSpeed = fWheelSpeed.load(sRelaxed);
    config.otfsEnabled = fOtfsEnabled.load(sRelaxed) != 0;
    // A held input keeps what it was pressed as until its release, whatever
    // its map type is now: the release ends what the press began. Its input
    // is found by its bit, which stays the same when the hand changes.
    if (holdsKey(fHeld)) {
        config.heldKeyInput = highestInputWithBit(config.ids, fHeldKeyButton);
        if (config.heldKeyInput >= 0) {
            config.types[config.heldKeyInput] = sTypeKey;
        }
    }
    const std::uint32_t otfsType = heldOtfsTypeOf(fHeld);
    if (otfsType != 0) {
        config.heldOtfsInput = highestInputWithBit(config.ids, fHeldOtfsButton);
        if (config.heldOtfsInput >= 0) {
            config.types[config.heldOtfsInput] = otfsType;
        }
    }
    return config;
}

bool com_orvix_driver_OrvixSablecoilDriver::scaleMotion(const std::uint8_t* report,
                                                        std::uint8_t* r) {
    // report and r may be the same bytes: all of the motion is read first.
    auto x = static_cast<std::int16_t>(report[4] | report[5] << 8);
    auto y = static_cast<std::int16_t>(report[6] | report[7] << 8);
    const bool moved = x != 0 || y != 0;
    y = static_cast<std::int16_t>(-y);
    filterMouse(&x, &y);
    const std::int8_t x8 = clampToByte(x);
    const std::int8_t y8 = clampToByte(y); // opposite sign of the 16-bit Y written below
    y = static_cast<std::int16_t>(-y);
    r[1] = static_cast<std::uint8_t>(x8);
    r[4] = static_cast<std::uint8_t>(x);
    r[5] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(x) >> 8);
    r[2] = static_cast<std::uint8_t>(y8);
    r[6] = static_cast<std::uint8_t>(y);
    r[7] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(y) >> 8);
    return moved;
}

// Always inline: left out of line (it is large), it made every report, even
// one that only moves, pay for a call and a returned record (measured with
// ReportFilterBench).
[[gnu::always_inline]] com_orvix_driver_OrvixSablecoilDriver::Buttons
com_orvix_driver_OrvixSablecoilDriver::attributeButtons(std::uint8_t deviceButtons, std::int8_t w,
                                                        const Snapshot& config, bool moved) {
    const bool wheelTurned = w != 0;
    Buttons buttons;
    // Releases are looked for only while an input is held.
    const std::uint8_t releasedBits = config.heldKeyInput >= 0 || config.heldOtfsInput >= 0
                                          ? releaseHeld(deviceButtons, w, config, moved, buttons)
                                          : 0;
    if (releasedBits != 0) {
        // The inputs still held, as an ordinary report without the released
        // ones; the wheel is a button only when no button at all was involved.
        if (deviceButtons != 0) {
            const Attribution a = attribute(deviceButtons, w, config,
                                            static_cast<std::uint8_t>(fLastButtons & ~releasedBits),
                                            0, moved, wheelTurned);
            if (a.send) {
                messageClients(messageWord(w, a.input, a.flags));
            }
            buttons.consumeWheel = buttons.consumeWheel || (w != 0 && a.otfsWheel);
            buttons.out |= a.hasOut ? a.out : deviceButtons;
            if (a.replay && !buttons.replay) {
                buttons.replay = true;
                buttons.replayPrimary = a.primary;
            }
        }
    } else if (deviceButtons != 0 || w != 0) {
        const Attribution a =
            attribute(deviceButtons, w, config, fLastButtons, 0, moved, wheelTurned);
        if ((w != 0 && a.otfsWheel) || a.wheelButton) {
            buttons.consumeWheel = true;
            messageClients(messageWord(w, a.input, a.flags));
        } else if (a.send) {
            messageClients(messageWord(w, a.input, a.flags));
        }
        buttons.hasOut = a.hasOut;
        buttons.out = a.out;
        buttons.replay = a.replay;
        buttons.replayPrimary = a.primary;
    }
    if (buttons.replay) {
        // The double click's output is the synthesised primary button alone,
        // so that the system sees press, release, press.
        buttons.out = buttons.replayPrimary;
        buttons.hasOut = true;
    }
    return buttons;
}

std::uint8_t com_orvix_driver_OrvixSablecoilDriver::releaseHeld(std::uint8_t deviceButtons,
                                                                std::int8_t w,
                                                                const Snapshot& config, bool moved,
                                                                Buttons& buttons) {
    // A released input is told on its own (attributed to it, with its
    // message), while the buttons still held are mapped from the device's
    // byte as in any other report: a release never lets go of another input
    // for a report.
    std::uint8_t releasedBits = 0;
    if (config.heldKeyInput >= 0 && (deviceButtons & fHeldKeyButton) == 0) {
        // A key input gives no output bit: its release is its key-up message.
        releasedBits |= fHeldKeyButton;
        releaseKey();
        messageClients(messageWord(w, config.heldKeyInput, kMessageKeyUp));
        buttons.hasOut = true;
    }
    // Whether the on-the-fly input was released is the device's word: a key
    // input released while the on-the-fly input stays held must not end it.
    if (config.heldOtfsInput >= 0 && (deviceButtons & fHeldOtfsButton) == 0) {
        const std::uint8_t bit = fHeldOtfsButton;
        releasedBits |= bit;
        std::uint32_t flags = kMessageOtfsEnd;
        std::uint8_t lastButtons = fLastButtons;
        Snapshot released = config;
        if (heldOtfsTypeOf(fHeld) == sTypeMacroOtfs) {
            // For this report the input acts with the type of its nested
            // record; only the snapshot changes, so the stored map type stays
            // 5 and a concurrent update is never overwritten.
            released.types[config.heldOtfsInput] = fHeldOtfsRestore;
            flags |= kMessageNestedAction;
            lastButtons = 0;
        }
        releaseOtfs();
        const Attribution a = attribute(bit, w, released, lastButtons, flags, moved, w != 0);
        if (a.send) {
            messageClients(messageWord(w, a.input, a.flags));
        }
        buttons.consumeWheel = w != 0 && a.otfsWheel;
        buttons.replay = a.replay;
        buttons.replayPrimary = a.primary;
        if (a.hasOut) {
            buttons.out = a.out;
        }
        buttons.hasOut = true;
    }
    return releasedBits;
}

com_orvix_driver_OrvixSablecoilDriver::WheelStep
com_orvix_driver_OrvixSablecoilDriver::scaleWheel(std::int8_t w, const Snapshot& config) {
    WheelStep step;
    step.hiRes =
        wheelUnits(w, config.wheelSpeed,
                   wheelReversed(w, config.types[sWheelUp], config.types[sWheelDown]), fWheelCarry);
    // |rest| < 120 and |hiRes| <= 127 × 120: no wrap, and |detents| <= 127.
    std::int32_t rest = fWheelDetentRest + step.hiRes;
    if (rest >= kWheelDetentUnits || rest <= -kWheelDetentUnits) {
        step.detents = rest / kWheelDetentUnits;
        rest -= step.detents * kWheelDetentUnits;
    }
    fWheelDetentRest = rest;
    return step;
}

IoStatus com_orvix_driver_OrvixSablecoilDriver::deliver(std::uint8_t* r, bool extended,
                                                        std::size_t length, const Buttons& buttons,
                                                        WheelStep wheel, std::uint8_t deviceButtons,
                                                        std::uint32_t reportType,
                                                        std::uint32_t options) {
    if (buttons.hasOut) {
        r[0] = buttons.out;
    }
    r[3] = static_cast<std::uint8_t>(static_cast<std::int8_t>(wheel.detents));
    std::size_t deliveredLength = length;
    if (extended) {
        const auto word = static_cast<std::uint16_t>(wheel.hiRes);
        r[kWheelHiResOffset] = static_cast<std::uint8_t>(word);
        r[kWheelHiResOffset + 1] = static_cast<std::uint8_t>(word >> 8);
        deliveredLength =
            wheel.hiRes != 0 || length > kReportLength ? kDeliveredLength : kReportLength;
    }
    if (buttons.replay) {
        HidDriverBase::handleReport(r, deliveredLength, reportType, options);
        r[0] = 0;
        HidDriverBase::handleReport(r, deliveredLength, reportType, options);
        r[0] = buttons.out;
    }

    fLastButtons = deviceButtons;
    return HidDriverBase::handleReport(r, deliveredLength, reportType, options);
}

void com_orvix_driver_OrvixSablecoilDriver::holdKey(std::uint8_t bit) {
    // A wheel input has no bit: pressed as a key it holds nothing.
    fHeldKeyButton = bit;
    fHeld = heldState(bit != 0, heldOtfsTypeOf(fHeld));
}

void com_orvix_driver_OrvixSablecoilDriver::holdOtfs(std::uint8_t bit, std::uint32_t type,
                                                     std::uint32_t restore) {
    if (fHeldOtfsButton != bit) {
        // Newly armed: remember what it is pressed as.
        fHeldOtfsRestore = restore;
        fHeld = heldState(holdsKey(fHeld), bit != 0 ? type : 0);
    }
    fHeldOtfsButton = bit;
}

void com_orvix_driver_OrvixSablecoilDriver::releaseKey() {
    fHeldKeyButton = 0;
    fHeld = heldState(false, heldOtfsTypeOf(fHeld));
}

void com_orvix_driver_OrvixSablecoilDriver::releaseOtfs() {
    fHeldOtfsButton = 0;
    fHeld = heldState(holdsKey(fHeld), 0);
}

std::uint32_t com_orvix_driver_OrvixSablecoilDriver::heldOtfsType() const {
    return heldOtfsTypeOf(fHeld);
}

std::string_view com_orvix_driver_OrvixSablecoilDriver::toString(HeldInput held) {
    switch (held) {
    case HeldInput::None:
        return "none";
    case HeldInput::Key:
        return "key";
    case HeldInput::Otfs:
        return "otfs";
    case HeldInput::MacroOtfs:
        return "macro-otfs";
    case HeldInput::KeyAndOtfs:
        return "key+otfs";
    case HeldInput::KeyAndMacroOtfs:
        return "key+macro-otfs";
    }
    return "invalid";
}

com_orvix_driver_OrvixSablecoilDriver::Attribution com_orvix_driver_OrvixSablecoilDriver::attribute(
    std::uint8_t b, std::int8_t w, const Snapshot& config, std::uint8_t lastButtons,
    std::uint32_t flags, bool moved, bool wheelTurned) {
    const std::uint32_t* ids = config.ids;
    const std::uint32_t* types = config.types;
    Attribution a;
    a.flags = flags;

    // The last newly pressed input (on-the-fly inputs always count as new),
    // and the first two pressed inputs.
    int first = -1;
    int second = -1;
    int u = -1;
    for (int i = 0; i < static_cast<int>(kInputCount); ++i) {
        if ((ids[i] & b) == 0) {
            continue;
        }
        if (first < 0) {
            first = i;
        } else if (second < 0) {
            second = i;
        }
        if (isOtfsType(types[i]) || (ids[i] & lastButtons) == 0) {
            u = i;
        }
    }

    // The wheel as a button, when no button is down and the wheel input is
    // not a scroll type.
    if (b == 0) {
        if (w > 0 && !isScrollType(types[sWheelUp])) {
            u = sWheelUp;
            a.wheelButton = true;
            wheelTurned = false;
        } else if (w < 0 && !isScrollType(types[sWheelDown])) {
            u = sWheelDown;
            a.wheelButton = true;
            wheelTurned = false;
        }
    }
    if (u < 0 && first >= 0) {
        u = first;
    }
    a.input = u;

    if (u < 0) {
        if (b & kProfileButtonBit) {
            a.flags |= kMessageProfileButton;
            a.send = true;
        }
        return a;
    }

    const std::uint32_t t = types[u];
    const auto bit = static_cast<std::uint8_t>(ids[u]);
    if (isOtfsType(t) && heldOtfsTypeOf(fHeld) == 0 && (a.flags & kMessageOtfsEnd) == 0) {
        a.flags |= kMessageOtfsBegin;
    }
    auto setOut = [&a](std::uint32_t value) {
        a.out = static_cast<std::uint8_t>(value);
        a.hasOut = true;
    };
    switch (t) {
    case sTypeClick:
        setOut(ids[0]);
        if ((first >= 0 && types[first] == sTypeMenu) ||
            (second >= 0 && types[second] == sTypeMenu)) {
            a.out |= ids[1];
        }
        break;
    case sTypeMenu:
        setOut(ids[1]);
        if ((first >= 0 && types[first] == sTypeClick) ||
            (second >= 0 && types[second] == sTypeClick)) {
            a.out |= ids[0];
        }
        break;
    case sTypeDoubleClick:
        if (moved || wheelTurned) {
            setOut(0);
        } else {
            a.primary = getPrimaryButton();
            setOut(a.primary);
            a.replay = true;
        }
        break;
    case sTypeKey:
        if (holdsKey(fHeld)) {
            setOut(0);
        } else {
            holdKey(bit);
            setOut(b & ~bit);
            a.send = true;
        }
        break;
    case sTypeMacroOtfs:
    case sTypeOtfs:
        if ((a.flags & kMessageOtfsEnd) == 0) {
            holdOtfs(bit, t, config.restoreType);
        }
        if (config.otfsEnabled) {
            setOut(b & ~bit);
            a.send = true;
            a.otfsWheel = true;
        }
        break;
    case sTypePassThrough:
        break;
    default:
        if (b == lastButtons) {
            setOut(0);
        } else if (t == sTypeMacro || t == sTypeDpiSet || t == sTypeProfileSwitch) {
            setOut(b & ~bit);
            a.send = true;
        } else if (t == sTypeButtonOff) {
            setOut(b & ~bit);
        }
        break;
    }

    // A double click's output is the synthesised primary button, not an
    // input's own bit: it is left alone here even when the other pressed
    // input owns the same bit, so that the replay always reads press,
    // release, press.
    if (second >= 0 && !a.replay) {
        // When the attributed input gives no value (pass-through, scroll or
        // unknown types, on-the-fly while disabled), the rule starts from the
        // buttons byte itself: a special second input (key, macro, button
        // off, ...) is kept from the system whichever of the two inputs the
        // report is attributed to.
        if (!a.hasOut) {
            setOut(b);
        }
        if (u != second && !isClickOrMenu(types[second])) {
            a.out &= static_cast<std::uint8_t>(~ids[second]);
        } else if (u == second && !isClickOrMenu(types[first])) {
            a.out &= static_cast<std::uint8_t>(~ids[first]);
        }
    }
    return a;
}

void com_orvix_driver_OrvixSablecoilDriver::filterMouse(std::int16_t* x, std::int16_t* y) {
    // A factor never set (0) becomes "unchanged" and stays so; the exchange
    // only succeeds while the field is still 0, so it never overwrites a
    // factor that the property side stored meanwhile.
    auto factor = [](std::atomic<std::uint32_t>& field) {
        std::uint32_t f = field.load(sRelaxed);
        if (f == 0 && field.compare_exchange_strong(f, kUnchangedSensitivity, sRelaxed)) {
            f = kUnchangedSensitivity;
        }
        return f; // on a lost exchange, the value stored meanwhile
    };
    const std::uint32_t fx = factor(fSensitivityX);
    const std::uint32_t fy = factor(fSensitivityY);
    const std::int16_t sx = filterMouseAxis(*x, fx);
    const std::int16_t sy = filterMouseAxis(*y, fy);
    *x = sx;
    *y = sy;
}

std::int16_t com_orvix_driver_OrvixSablecoilDriver::filterMouseAxis(std::int16_t value,
                                                                    std::uint32_t factor) {
    if (value == 0) {
        return 0;
    }
    if (factor == kUnchangedSensitivity) {
        return value;
    }
    // The factor divided by 10, in 16.16, truncated.
    const std::int64_t scale = static_cast<std::int64_t>(factor) * 65536 /
                               static_cast<std::int64_t>(kUnchangedSensitivity);
    const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    // |v| × scale rounded half up to an integer, in 64 bits: at most
    // 2^15 × 2^32, so nothing wraps for any factor; a result beyond the
    // 16-bit field is held at its end (only factors above 10.0, which the
    // property intake refuses, get there).
    const std::int64_t q = (magnitude * scale + kHalfFixed) >> 16;
    if (q == 0) {
        return value > 0 ? 1 : -1; // a motion never vanishes
    }
    // Held at 32767 on both sides, so the result stays symmetric.
    const auto held = static_cast<std::int16_t>(std::min<std::int64_t>(q, INT16_MAX));
    return value > 0 ? held : static_cast<std::int16_t>(-held);
}

std::int8_t com_orvix_driver_OrvixSablecoilDriver::filterScrollWheel(std::int8_t step) {
    std::int32_t carry = 0;
    const std::int32_t hiRes =
        wheelHiRes(step, fWheelSpeed.load(sRelaxed), fMapTypes[sWheelUp].load(sRelaxed),
                   fMapTypes[sWheelDown].load(sRelaxed), carry);
    return static_cast<std::int8_t>(hiRes / kWheelDetentUnits); // |hiRes| <= 127 detents
}

std::int32_t com_orvix_driver_OrvixSablecoilDriver::wheelHiRes(std::int8_t step,
                                                               std::uint32_t speed,
                                                               std::uint32_t upType,
                                                               std::uint32_t downType,
                                                               std::int32_t& carry) {
    if (step == 0) {
        return 0;
    }
    return wheelUnits(step, speed, wheelReversed(step, upType, downType), carry);
}

std::uint8_t com_orvix_driver_OrvixSablecoilDriver::getPrimaryButton() {
    std::int64_t mode = 0;
    if (hidSystemParameter("HIDPointerButtonMode", mode) && static_cast<std::uint8_t>(mode) == 1) {
        return 2;
    }
    return 1;
}

IoStatus com_orvix_driver_OrvixSablecoilDriver::sendDeviceRequest(std::uint32_t word) {
    std::uint8_t data[4] = {
        static_cast<std::uint8_t>(word),
        static_cast<std::uint8_t>(word >> 8),
        static_cast<std::uint8_t>(word >> 16),
        static_cast<std::uint8_t>(word >> 24),
    };
    DeviceRequest request;
    request.bmRequestType = kSetSettingsRequestType;
    request.bRequest = kSetSettingsRequest;
    request.wValue = kSetSettingsValue;
    request.wIndex = 0;
    request.wLength = sizeof data;
    request.data = data;
    request.noDataTimeoutMs = kSetSettingsTimeoutMs;
    request.completionTimeoutMs = 0;
    return deviceRequest(request);
}

bool com_orvix_driver_OrvixSablecoilDriver::readsProperty(std::string_view key) {
    static constexpr std::string_view sKeys[] = {
        "DeviceVersion",
        "Resolution",
        "PollingRate",
        "GlowLogoOn",
        "ScrollLightOn",
        "ProfileNumber",
        "MasterSensitivityOn",
        "MasterSensitivityX",
        "MasterSensitivityY",
        "Sensitivity",
        "ScrollWheelSpeed",
        "HIDPointerButtonMode",
        "Otfs",
        "ButtonMappings",
    };
    for (std::string_view known : sKeys) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

std::uint32_t
com_orvix_driver_OrvixSablecoilDriver::deviceCommandWord(const PlistValue& properties) {
    std::uint32_t generation = 1;
    propertyNumber(properties, "DeviceVersion", generation);

    std::uint32_t word = 0;
    std::uint32_t value = 0;
    if (propertyNumber(properties, "Resolution", value) && value < 4) {
        word |= (generation == 1 ? sResolutionV1[value] : sResolutionV2[value]) << 8;
    }
    if (propertyNumber(properties, "PollingRate", value) && value < 3) {
        word |= sPollingRate[value];
    }
    if (propertyNumber(properties, "GlowLogoOn", value) && static_cast<std::uint8_t>(value) != 0) {
        word |= sLogoLightBit;
    }
    if (propertyNumber(properties, "ScrollLightOn", value) &&
        static_cast<std::uint8_t>(value) != 0) {
        word |= sWheelLightBit;
    }
    if (propertyNumber(properties, "ProfileNumber", value)) {
        // Kept to its own field: a stray value above 255 must not switch
        // the lights or set reserved bits.
        word |= (value << 16) & sProfileField;
    }
    return word;
}

sc::Status com_orvix_driver_OrvixSablecoilDriver::checkRanges(const PlistValue& properties) {
    struct Range {
        const char* key;
        std::int64_t low;
        std::int64_t high;
    };
    static constexpr Range sRanges[] = {
        {"Sensitivity", kMinSensitivity, kMaxSensitivity},
        {"MasterSensitivityX", kMinSensitivity, kMaxSensitivity},
        {"MasterSensitivityY", kMinSensitivity, kMaxSensitivity},
        {"Resolution", 0, 3},
        {"PollingRate", 0, 2},
        {"ProfileNumber", 1, 5},
    };
    for (const Range& range : sRanges) {
        const PlistValue* item = properties.find(range.key);
        if (item == nullptr || !item->isInteger()) {
            continue; // absent, or a type that counts as absent
        }
        // An unsigned number above the signed range is out of range too.
        const bool tooLarge =
            !item->integerIsSigned() && item->toUInt64() > static_cast<std::uint64_t>(INT64_MAX);
        const std::int64_t number = item->toInt64();
        if (tooLarge || number < range.low || number > range.high) {
            return sc::Status::fail("\"" + std::string(range.key) + "\" is out of its range " +
                                    std::to_string(range.low) + " to " +
                                    std::to_string(range.high));
        }
    }
    return sc::Status::success();
}

IoStatus com_orvix_driver_OrvixSablecoilDriver::setProperties(const PlistValue& properties) {
    if (!properties.isDictionary() || !checkRanges(properties)) {
        return kIoBadArgument; // nothing of it applied
    }

    // The device command word, sent only when it differs from the last one
    // the mouse accepted; a failed request is tried again with the next
    // dictionary that yields the same word.
    if (hasUsbInterface()) {
        const std::uint32_t word = deviceCommandWord(properties);
        if (word != 0 && word != fLastCommand.load(sRelaxed)) {
            if (sendDeviceRequest(word) == kIoSuccess) {
                fLastCommand.store(word, sRelaxed);
            }
        }
    }

    std::uint32_t value = 0;
    if (propertyNumber(properties, "MasterSensitivityOn", value)) {
        fMasterSensOn.store(value != 0 ? 1 : 0, sRelaxed);
    }
    if (fMasterSensOn.load(sRelaxed) != 0) {
        if (propertyNumber(properties, "MasterSensitivityX", value)) {
            fSensitivityX.store(value, sRelaxed);
        }
        if (propertyNumber(properties, "MasterSensitivityY", value)) {
            fSensitivityY.store(value, sRelaxed);
        }
    } else if (propertyNumber(properties, "Sensitivity", value)) {
        fSensitivityX.store(value, sRelaxed);
        fSensitivityY.store(value, sRelaxed);
    }
    if (propertyNumber(properties, "ScrollWheelSpeed", value)) {
        fWheelSpeed.store(value, sRelaxed);
    }
    // "MasterAccelOn", "MasterAccel" and "HIDPointerAcceleration" leave no
    // state here: the agent sets the system's acceleration itself. The
    // dictionary is the caller's (const) and goes nowhere else, so no value
    // is written back into it.
    if (propertyNumber(properties, "HIDPointerButtonMode", value)) {
        fLeftHanded.store(value == 1 ? 1 : 0, sRelaxed);
    }
    if (propertyNumber(properties, "Otfs", value)) {
        fOtfsEnabled.store(value != 0 ? 1 : 0, sRelaxed);
    }

    // The map types: the first byte of each record, in input order. Only the
    // first seven items count; an item that is not data or is empty leaves
    // that input's type as it was. The restore slot takes the nested type of
    // the last type-5 record that has one.
    const PlistValue* mappings = properties.find("ButtonMappings");
    if (mappings != nullptr && mappings->isArray()) {
        std::uint32_t restore = 0;
        const PlistValue::Array& items = mappings->items();
        for (std::size_t i = 0; i < items.size() && i < kInputCount; ++i) {
            if (!items[i].isData() || items[i].size() == 0) {
                continue;
            }
            const PlistValue::Data& record = items[i].bytes();
            fMapTypes[i].store(record[0], sRelaxed);
            if (record[0] == sTypeMacroOtfs && record.size() > 1) {
                restore = record[1];
            }
        }
        fRestoreType.store(restore, sRelaxed);
    }
    return kIoSuccess;
}
