// SPDX-License-Identifier: MIT
// Tests of the kernel program's per-report work (Driver/Bpf/ReportFilterCore.h,
// compiled here for the build machine) against the C++ filter: the same
// configuration (FilterConfiguration) and the same reports must give the same
// delivered reports, byte for byte, and the same message words. A table of
// cases for every map type, scaling, the hand, the wheel, held inputs and the
// double click, then random sequences; and the replaced report descriptor is
// the driver host's uhid descriptor.
#include "ReportFilterCore.h"
#include "FilterConfiguration.h"
#include "FilteredReportDescriptor.h"
#include "OrvixSablecoilDriver.h"

#include "Platform/linux/UhidEvents.h"
#include "Platform/value/PlistValue.h"
#include "tests/support/DeviceReports.h"
#include "tests/support/RecordingDriverPort.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Driver = com_orvix_driver_OrvixSablecoilDriver;
using Bytes = std::vector<std::uint8_t>;
using DeviceReports::deviceReport;

// The C side's constants are the protocol's.
static_assert(SC_INPUT_COUNT == kInputCount && SC_REPORT_LENGTH == kReportLength);
// Each pair ties a constant of the C core to the C++ driver's or the protocol's, so a difference
// fails the build rather than showing up as mismatched reports.
static_assert(SC_DELIVERED_LENGTH == kDeliveredReportLength &&
              SC_WHEEL_HI_RES_OFFSET == kWheelHiResOffset);
static_assert(SC_WHEEL_DETENT_UNITS == kWheelDetentUnits &&
              SC_MAX_WHEEL_HI_RES == Driver::kMaxWheelHiRes);
static_assert(SC_UNCHANGED_SENSITIVITY == Driver::kUnchangedSensitivity &&
              SC_PROFILE_BUTTON_BIT == kProfileButtonBit);
static_assert(SC_TYPE_DOUBLE_CLICK == kMapDoubleClick && SC_TYPE_KEY == kMapKey &&
              SC_TYPE_MACRO_OTFS == kMapMacroOtfs && SC_TYPE_OTFS == kMapOtfs &&
              SC_TYPE_PASS_THROUGH == kMapPassThrough && SC_TYPE_BUTTON_OFF == kMapButtonOff);
static_assert(SC_MSG_KEY_UP == kMessageKeyUp && SC_MSG_OTFS_BEGIN == kMessageOtfsBegin &&
              SC_MSG_NO_INPUT == kMessageNoInput);

// Copies the fixed-size device report into a byte vector, so both filters and the hex printer take
// the same type.
Bytes report(std::uint8_t buttons, std::int16_t x = 0, std::int16_t y = 0, std::int8_t wheel = 0) {
    const auto r = deviceReport(buttons, x, y, wheel);
    return Bytes(r.begin(), r.end());
}

// The properties of one configuration.
struct FilterSetup {
    // One mapping type per input, each written as a one-byte record. restore is written only into
    // records whose type is 5.
    std::array<std::uint8_t, 7> types{0, 1, 9, 9, 9, 10, 11};
    std::uint8_t restore = 4;
    bool otfs = true;
    bool leftHanded = false;
    std::uint32_t sensitivity = 0xA0000;
    std::uint32_t wheelSpeed = Driver::kOneDetentWheelSpeed;
};

// Builds the driver properties both filters are configured from. Sensitivity and wheel speed go in
// as uint32 fixed point. Otfs is 1 or 0, and the button mode is 1 when left-handed and 2
// otherwise. There is one data record per type; a type 5 record also carries restore and the byte
// '1'.
PlistValue properties(const FilterSetup& s) {
    PlistValue d = PlistValue::dictionary();
    d.set("Sensitivity", PlistValue::uint32(s.sensitivity));
    d.set("ScrollWheelSpeed", PlistValue::uint32(s.wheelSpeed));
    d.set("Otfs", PlistValue::int32(s.otfs ? 1 : 0));
    d.set("HIDPointerButtonMode", PlistValue::int32(s.leftHanded ? 1 : 2));
    PlistValue array = PlistValue::array();
    for (std::uint8_t t : s.types) {
        array.append(PlistValue::data(t == 5 ? Bytes{5, s.restore, '1'} : Bytes{t}));
    }
    d.set("ButtonMappings", array);
    return d;
}

// One step: a report, or a new configuration before it.
struct Step {
    // reconfigure, when set, is applied before report is sent through either filter.
    Bytes report;
    std::optional<FilterSetup> reconfigure{};
};

struct Outcome {
    std::vector<Bytes> deliveries;
    std::vector<std::uint32_t> messages;
};

// Both filters side by side, configured alike.
class Pair {
public:
    explicit Pair(const FilterSetup& setup) {
        // The port is attached before configure runs, because configure sets the port's button
        // mode and the driver's deliveries and messages are recorded there.
        fDriver.attachPort(&fPort);
        configure(setup);
    }

    void configure(const FilterSetup& setup) {
        // The HID system's button mode, which the double click asks for.
        fPort.buttonMode = setup.leftHanded ? 1 : 2;
        EXPECT_EQ(fDriver.setProperties(properties(setup)), kIoSuccess);
        // The core's configuration is derived from the driver after its properties are set, so
        // both sides read the same settings. The second argument is 2 when left-handed and 1
        // otherwise.
        fConfig = FilterConfiguration::of(fDriver, setup.leftHanded ? 2 : 1);
    }

    Outcome cpp(const Bytes& in) {
        // The port is cleared first, so the outcome holds only this report's deliveries and
        // messages. The driver gets a copy, leaving the input intact for the core run.
        fPort.clear();
        Bytes copy = in;
        (void)fDriver.handleReport(copy.data(), copy.size(), 0, 0); // status: the port's
        return {fPort.deliveries, fPort.messages};
    }

    // A nonzero return from the core stands for a report passed on as it came. A replay puts a
    // press, with replay_primary as the buttons byte, and a release, with buttons 0, before the
    // delivered report. That order must match the C++ filter's deliveries.
    Outcome core(const Bytes& in) {
        Outcome o;
        sc_filter_output out{};
        if (sc_filter_report(in.data(), static_cast<__u32>(in.size()), &fConfig, &fState, &out) !=
            0) {
            o.deliveries.push_back(in); // passed on as it came
            return o;
        }
        const Bytes delivered(out.report, out.report + out.length);
        if (out.replay != 0) {
            Bytes press = delivered;
            press[0] = out.replay_primary;
            Bytes release = delivered;
            release[0] = 0;
            o.deliveries.push_back(press);
            o.deliveries.push_back(release);
        }
        o.deliveries.push_back(delivered);
        o.messages.assign(out.messages, out.messages + out.message_count);
        return o;
    }

private:
    RecordingDriverPort fPort;
    Driver fDriver;
    // fState lives as long as the pair, so held inputs and the last buttons carry from one report
    // to the next, as the driver's own state does.
    sc_filter_config fConfig{};
    sc_filter_state fState{};
};

// Writes each report as lowercase hex inside brackets, so a failed comparison prints the differing
// bytes. For example, {0x01, 0xff} becomes [01ff].
std::string hex(const std::vector<Bytes>& reports) {
    std::string text;
    static const char* sDigits = "0123456789abcdef";
    for (const Bytes& r : reports) {
        text += '[';
        for (std::uint8_t b : r) {
            text += sDigits[b >> 4];
            text += sDigits[b & 15];
        }
        text += ']';
    }
    return text;
}

// Runs steps through both filters; returns how many steps agreed before the
// first difference (all of them when they agree), with the difference said.
void expectSame(const FilterSetup& setup, const std::vector<Step>& steps, const std::string& name) {
    Pair pair(setup);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].reconfigure) {
            pair.configure(*steps[i].reconfigure);
        }
        const Outcome a = pair.cpp(steps[i].report);
        const Outcome b = pair.core(steps[i].report);
        // ASSERT stops at the first differing step, since later steps depend on state the two
        // filters no longer share.
        ASSERT_EQ(hex(a.deliveries), hex(b.deliveries)) << name << ", step " << i;
        ASSERT_EQ(a.messages, b.messages) << name << ", step " << i;
    }
}

// A factory setup with only the types, the on-the-fly switch and the hand changed.
FilterSetup with(std::array<std::uint8_t, 7> types, bool otfs = true, bool leftHanded = false) {
    FilterSetup s;
    s.types = types;
    s.otfs = otfs;
    s.leftHanded = leftHanded;
    return s;
}

struct Case {
    const char* name;
    FilterSetup setup;
    std::vector<Step> steps;
};

std::vector<Case> cases() {
    // In fixed point, 0x50000 is 5.0 and 0x10000 is 1.0 (5 × 65536 and 1 × 65536).
    FilterSetup half;
    half.sensitivity = 0x50000;
    FilterSetup slow;
    slow.sensitivity = 0x10000;
    FilterSetup odd;
    odd.sensitivity = 0x74CCC; // 7.3
    FilterSetup fine;
    fine.wheelSpeed = 0x5AAAA; // 5.6667: the fraction carried
    FilterSetup fast;
    fast.wheelSpeed = 0x140000;
    // keyHeld and keyNowClick differ only in the first input's type. They are used to reconfigure
    // while that input is still held.
    FilterSetup reversed = with({0, 1, 9, 9, 9, 11, 10});
    FilterSetup keyHeld = with({3, 1, 9, 9, 9, 10, 11});
    FilterSetup keyNowClick = with({0, 1, 9, 9, 9, 10, 11});
    return {
        {"factory buttons and motion",
         FilterSetup{},
         {{report(0x01)}, {report(0x03, 5, -7)}, {report(0x02)}, {report(0)}, {report(0x1C)}}},
        {"buttons 1 and 2 swapped",
         with({1, 0, 9, 9, 9, 10, 11}),
         {{report(0x01)}, {report(0)}, {report(0x02)}, {report(0x03)}, {report(0)}}},
        {"pass-through and off",
         with({9, 12, 12, 9, 9, 10, 11}),
         {{report(0x01)}, {report(0x03)}, {report(0x07)}, {report(0x02)}, {report(0)}}},
        {"key press, hold and release",
         with({0, 1, 9, 3, 9, 10, 11}),
         {{report(0x10)}, {report(0x10, 3, 3)}, {report(0x11)}, {report(0x01)}, {report(0)}}},
        {"macro, resolution and profile switch",
         with({4, 6, 7, 9, 9, 10, 11}),
         {{report(0x01)},
          {report(0x01)},
          {report(0)},
          {report(0x02)},
          {report(0x04)},
          {report(0)}}},
        {"on-the-fly with the wheel",
         with({0, 1, 9, 8, 9, 10, 11}),
         {{report(0x10)}, {report(0x10, 0, 0, 1)}, {report(0x10, 0, 0, -1)}, {report(0)}}},
        {"on-the-fly disabled",
         with({0, 1, 9, 8, 9, 10, 11}, false),
         {{report(0x10)}, {report(0x10, 0, 0, 1)}, {report(0)}}},
        {"macro with on-the-fly, nested macro",
         with({0, 1, 9, 9, 5, 10, 11}),
         {{report(0x08)}, {report(0x08, 0, 0, 2)}, {report(0x09)}, {report(0x01)}, {report(0)}}},
        {"half sensitivity",
         half,
         {{report(0, 1, 1)}, {report(0, 3, -3)}, {report(0, 7, 300)}, {report(0, -1000, 1000)}}},
        {"1.0 and 7.3 sensitivity",
         slow,
         {{report(0, 15, 16)}, {report(0, 100, -100)}, {report(0, 32767, -32768)}}},
        {"7.3 sensitivity", odd, {{report(0, 11, -13)}, {report(0, 200, 1)}}},
        {"wheel carry at 5.6667",
         fine,
         {{report(0, 0, 0, 1)},
          {report(0, 0, 0, 1)},
          {report(0, 0, 0, 1)},
          {report(0, 0, 0, -1)},
          {report(0, 0, 0, -127)},
          {report(0, 0, 0, 0)}}},
        {"wheel at 20.0, its ends", fast, {{report(0, 0, 0, 127)}, {report(0, 0, 0, -128)}}},
        {"wheel reversed", reversed, {{report(0, 0, 0, 1)}, {report(0, 0, 0, -2)}}},
        {"wheel as a button",
         with({0, 1, 9, 9, 9, 3, 4}),
         {{report(0, 0, 0, 1)}, {report(0)}, {report(0, 0, 0, -1)}, {report(0x01, 0, 0, 1)}}},
        {"left-handed",
         with({0, 1, 9, 9, 9, 10, 11}, true, true),
         {{report(0x01)}, {report(0x02)}, {report(0x03)}, {report(0)}}},
        {"double click, still and moving",
         with({0, 1, 9, 9, 2, 10, 11}),
         {{report(0x08)}, {report(0)}, {report(0x08, 4, 0)}, {report(0)}}},
        {"double click left-handed",
         with({0, 1, 9, 9, 2, 10, 11}, true, true),
         {{report(0x08)}, {report(0)}}},
        {"profile button", FilterSetup{}, {{report(0x80)}, {report(0x81)}, {report(0)}}},
        {"short and long reports",
         FilterSetup{},
         {{Bytes{0x01, 2, 3, 4, 5}}, {Bytes(64, 0x01)}, {report(0x01, 0, 0, 1)}, {report(0)}}},
        {"held key keeps its type across a reconfiguration",
         keyHeld,
         {{report(0x01)}, {report(0x01), keyNowClick}, {report(0)}, {report(0x01)}}},
    };
}

// Stops at the first case with a fatal failure, so the log ends with the one mismatch found.
TEST(ReportFilterCore, AgreesWithTheFilterOnEveryCase) {
    for (const Case& c : cases()) {
        expectSame(c.setup, c.steps, c.name);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// Random configurations and reports, the same seeds every run.
TEST(ReportFilterCore, AgreesWithTheFilterOnRandomSequences) {
    // A fixed seed, so every run draws the same 300 sequences.
    std::mt19937 random(20);
    std::uniform_int_distribution<int> type(0, 14);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> motion(-40000, 40000);
    const std::uint32_t sensitivities[] = {0x10000, 0x50000, 0x74CCC, 0xA0000};
    const std::uint32_t speeds[] = {0x10000, 0x5AAAA, 0xA0000, 0x140000, 0xFFFFFFFF};
    // Buttons bytes with the inputs' bits, the profile bit and a stray one.
    const std::uint8_t bits[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x80};
    // Each sequence has 40 steps. Each step sets each listed bit with chance 1 in 4, moves with
    // chance 1 in 3, scrolls with chance 1 in 3, and reconfigures with chance 1 in 16.
    for (int sequence = 0; sequence < 300; ++sequence) {
        auto setup = [&] {
            FilterSetup s;
            for (std::uint8_t& t : s.types) {
                t = static_cast<std::uint8_t>(type(random));
            }
            s.restore = static_cast<std::uint8_t>(type(random));
            s.otfs = byte(random) % 2 == 0;
            s.leftHanded = byte(random) % 3 == 0;
            s.sensitivity = sensitivities[byte(random) % 4];
            s.wheelSpeed = speeds[byte(random) % 5];
            return s;
        };
        std::vector<Step> steps;
        for (int i = 0; i < 40; ++i) {
            std::uint8_t buttons = 0;
            for (std::uint8_t bit : bits) {
                if (byte(random) % 4 == 0) {
                    buttons |= bit;
                }
            }
            const bool moves = byte(random) % 3 == 0;
            const bool scrolls = byte(random) % 3 == 0;
            // x is the motion divided by 1000, staying within ±40. y takes the full ±40000, which
            // the int16 cast wraps past 32767. The wheel takes byte − 128, giving −128 to 127.
            Step step{report(buttons, static_cast<std::int16_t>(moves ? motion(random) / 1000 : 0),
                             static_cast<std::int16_t>(moves ? motion(random) : 0),
                             static_cast<std::int8_t>(scrolls ? byte(random) - 128 : 0)),
                      std::nullopt};
            if (byte(random) % 16 == 0) {
                step.reconfigure = setup();
            }
            steps.push_back(step);
        }
        // The first setup is drawn after the steps. The order of the random draws decides every
        // sequence, so moving these calls changes what is tested.
        expectSame(setup(), steps, "random sequence " + std::to_string(sequence));
        if (HasFatalFailure()) {
            return;
        }
    }
}

// A 7-byte report is too short for the core. It returns -1, writes no delivery or message, and
// leaves the held key, its button and the last buttons as they were. The state is set to a held
// key first, so any change would show.
TEST(ReportFilterCore, ShortReportChangesNothing) {
    sc_filter_config config{};
    sc_filter_state state{};
    state.held = SC_HELD_KEY;
    state.held_key_button = 0x10;
    state.last_buttons = 0x10;
    const sc_filter_state before = state;
    const std::uint8_t shortReport[] = {0, 0, 0, 0, 0, 0, 0};
    sc_filter_output out{};
    EXPECT_EQ(sc_filter_report(shortReport, sizeof shortReport, &config, &state, &out), -1);
    EXPECT_EQ(out.length, 0u);
    EXPECT_EQ(out.message_count, 0u);
    EXPECT_EQ(state.held, before.held);
    EXPECT_EQ(state.held_key_button, before.held_key_button);
    EXPECT_EQ(state.last_buttons, before.last_buttons);
}

// The descriptor the kernel program replaces must be byte for byte the mouse descriptor the driver
// host gives to uhid.
TEST(ReportFilterCore, ReplacedDescriptorIsTheHostsUhidDescriptor) {
    const std::uint8_t descriptor[] = {SC_FILTERED_REPORT_DESCRIPTOR};
    const Bytes kernel(std::begin(descriptor), std::end(descriptor));
    const Bytes host(UhidEvents::mouseDescriptor(),
                     UhidEvents::mouseDescriptor() + UhidEvents::mouseDescriptorLength());
    EXPECT_EQ(kernel, host);
}

} // namespace
