// SPDX-License-Identifier: MIT
// CallBacks: device, user-switch, settings-broadcast and quit handlers.
#include "CallBacks.h"

#include "Shared/AgentLog.h"
#include "Shared/CommandCodes.h"

#include "AgentState.h"
#include "HidUtils.h"
#include "Platform/bus/PropertyLimits.h"
#include "Platform/services/PlatformServices.h"
#include "Preferences.h"

#include "MacroPlayer.h"
#include "Model/MapType.h"
#include "SensDrawer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

using HeldKey = AgentState::HeldKey;
constexpr std::uint32_t kInputs = AgentState::kInputs;

// Opens of a busy device allowed in one device-added event, all devices together.
constexpr int kMaxOpenRetries = 5;

void PrintErrMsg(int expr, const char* msg) {
    AgentLog::ErrorCode(expr, msg);
}

// Reads the firmware version: GET_REPORT of report 5, two bytes, high byte first.
// A failed request gives 0, never bytes of another device.
std::uint16_t ReadFirmwareVersion(UsbAccess& usb, const UsbDevice& device) {
    std::uint8_t buffer[2] = {0, 0};
    DeviceRequest request;
    request.bmRequestType = kReadFirmwareRequestType;
    request.bRequest = kReadFirmwareRequest;
    request.wValue = kReadFirmwareValue;
    request.wIndex = 0;
    request.wLength = kReadFirmwareLength;
    request.data = buffer;
    request.noDataTimeoutMs = 5000;
    if (usb.deviceRequest(device, request) != kIoSuccess) {
        return 0;
    }
    return static_cast<std::uint16_t>(buffer[0] << 8 | buffer[1]);
}

} // namespace

void DeviceAddedNotifProc(AgentState& state, const std::vector<UsbDevice>& iterator) {
    UsbAccess& usb = PlatformServices::current().usb();
    std::uint16_t version = 0;
    bool found = false;
    int retries = 0;

    for (const UsbDevice& device : iterator) {
        IoStatus status = usb.open(device);
        while (status == kIoExclusiveAccess) {
            ++retries;
            PrintErrMsg(retries, "Exclusive access err, sleeping on it\n");
            QThread::sleep(1);
            if (retries >= kMaxOpenRetries) {
                break;
            }
            status = usb.open(device);
        }
        if (status != kIoSuccess) {
            PrintErrMsg(status, "unable to open device\n");
            continue;
        }
        state.fOldVersion = state.fCurrVersion;
        version = ReadFirmwareVersion(usb, device);
        state.fCurrVersion = version;
        usb.close(device);
        found = true;
    }

    if (found && state.IsLoggedIn()) {
        // The registration is made once per instance (RegisterForDeviceNotif).
        state.ForgetGoneInstances();
        state.SetSablecoil(FindSablecoil(state.fSablecoil, false));
        state.RegisterForDeviceNotif();
        if (state.fPreferences) {
            state.fPreferences->ReadPrefs();
            state.fPreferences->SetFirmwareVersion(version);
        }
    }
}

void DeviceRemovedNotifProc(AgentState& state, const std::vector<UsbDevice>& iterator) {
    if (iterator.empty() || !state.IsLoggedIn()) {
        return;
    }
    const ServiceHandle chosen = FindSablecoil(ServiceHandle(), false);
    ReleaseHeldKey(state, chosen); // the inputs of the other devices went away with them
    if (chosen != state.fSablecoil) {
        CloseSensDrawer(state); // its on-the-fly input went away too
    }
    if (chosen == state.fSablecoil) {
        return;
    }
    state.ForgetGoneInstances();
    state.SetSablecoil(chosen);
    if (!state.fPreferences) {
        return;
    }
    if (!chosen.empty()) {
        // The instance that remains may never have been the one in use (two
        // mice at start): make sure its messages reach the agent.
        state.RegisterForDeviceNotif();
        state.fPreferences->ReadPrefs();
        state.fPreferences->SetFirmwareVersion(state.fOldVersion);
        std::swap(state.fOldVersion, state.fCurrVersion);
    } else {
        state.fPreferences->SetFirmwareVersion(0);
    }
}

int SwitchEventsHandler(AgentState& state) {
    while (!state.IsLoggedIn()) {
        QThread::sleep(1);
    }
    const ServiceHandle chosen = FindSablecoil(state.fSablecoil, true);
    if (chosen != state.fSablecoil) {
        state.ForgetGoneInstances();
        state.SetSablecoil(chosen);
        if (!chosen.empty()) {
            state.RegisterForDeviceNotif();
            if (state.fPreferences) {
                state.fPreferences->SetFirmwareVersion(state.fOldVersion);
            }
            std::swap(state.fOldVersion, state.fCurrVersion);
        } else if (state.fPreferences) {
            state.fPreferences->SetFirmwareVersion(0);
        }
    }
    if (state.fPreferences) {
        state.fPreferences->ReadPrefs();
    }
    return 0;
}

void PrefNotifProc(AgentState& state, const PlistValue& userInfo) {
    // A profile has about twenty small entries; anything beyond the bus
    // limits is not a profile and is refused whole before it touches anything.
    if (sc::Status size = PropertyLimits::check(userInfo); !size) {
        AgentLog::Error("PrefsChange refused: " + size.message() + "\n");
        return;
    }
    ReleaseHeldKey(state); // the input that holds it may have a new assignment
    if (state.fPreferences) {
        state.fPreferences->SendPrefsToDriver(userInfo);
    }
}

// A restarted host has lost the settings and every registration, and numbers
// its instances anew (the same paths may come back): nothing the agent knew
// of the old host is kept. Its instances follow the start; the first one that
// can be used is registered and configured at once, without waiting for a
// device event. An instance added while the one in use is alive and heard is
// left to the device events, which choose between mice.
void DriverHostNotifProc(AgentState& state, ServiceRegistry::HostEvent event) {
    if (event == ServiceRegistry::HostEvent::Stopped) {
        // No further release can come from the mouse: a key it holds down
        // (a held key input) is let go now, not when a host comes back.
        ReleaseHeldKey(state);
        CloseSensDrawer(state);
        state.fRegistered.clear();
        state.SetSablecoil(ServiceHandle());
        AgentLog::Info("Sablecoil: the driver host stopped; the mouse works as a plain mouse "
                       "until it is back.\n");
        return;
    }
    if (event == ServiceRegistry::HostEvent::Started) {
        ReleaseHeldKey(state); // the inputs that held them went away with the old host
        CloseSensDrawer(state);
        state.fRegistered.clear();
        state.SetSablecoil(ServiceHandle());
    } else if (!state.fSablecoil.empty() && state.fRegistered.count(state.fSablecoil) > 0) {
        return;
    }
    if (!state.fPreferences || !state.IsLoggedIn()) {
        return;
    }
    const ServiceHandle chosen = FindSablecoil(state.fSablecoil, true);
    if (chosen.empty()) {
        return;
    }
    state.SetSablecoil(chosen);
    state.RegisterForDeviceNotif();
    state.fPreferences->ReadPrefs();
}

// The application's own registrations (the settings broadcast's observer)
// end when its event loop has ended, in Application::Run.
void HandleAEQuit(AgentState& state) {
    state.fMacroPlayer.Stop(); // its keys go up with the others
    ReleaseHeldKey(state);
    CloseSensDrawer(state);
    state.Terminate();
    QCoreApplication::exit(0);
}

// ---- Driver messages -----------------------------------------------------------

namespace {

constexpr int kFirstRepeatMs = 500;
constexpr int kRepeatIntervalMs = 80;
constexpr double kOtfsStep = 0.2;

void StopRepeat(AgentState& state) {
    if (state.fCurrTimer) {
        state.fCurrTimer->stop();
        state.fCurrTimer->deleteLater();
        state.fCurrTimer = nullptr;
    }
}

void StartRepeat(AgentState& state, std::uint8_t keyCode, std::uint32_t input) {
    StopRepeat(state);
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(kFirstRepeatMs);
    QObject::connect(timer, &QTimer::timeout, [&state, timer, keyCode] {
        // Changing the interval restarts the timer: only once, after the
        // first repeat, so that later repeats keep their own schedule.
        if (timer->interval() != kRepeatIntervalMs) {
            timer->setInterval(kRepeatIntervalMs);
        }
        RepeatKey(state, timer, keyCode);
    });
    timer->start();
    state.fCurrTimer = timer;
    state.fRepeatInput = input;
}

// Releases the key the press of input still holds and stops its repeat;
// whether there was one.
bool ReleaseInput(AgentState& state, std::uint32_t input) {
    HeldKey& key = state.fHeldKeys[input];
    if (state.fRepeatInput == input) {
        StopRepeat(state);
        state.fRepeatInput = kInputs;
    }
    if (!key.held) {
        return false;
    }
    const std::uint8_t keyCode = key.keyCode;
    key = HeldKey();
    DoHidKeyEvent(state, keyCode, kKeyUp, false, true);
    return true;
}

bool IsCommandField(int v) {
    return (v & 0xFFFF) >= kFirstCommand;
}

// Plays the action string of a record of map type t (3, 4, 6 or 7) for a
// press of input.
void PlayActionString(AgentState& state, int t, std::string_view text, std::uint32_t input,
                      const ServiceHandle& service) {
    std::vector<int> fields = ParseActionString(text);
    if (t == kMapMacro) {
        // Its pauses run on a timer: the agent goes on taking messages.
        state.fMacroPlayer.Play(std::move(fields));
        return;
    }
    BeginHidKeySequence();
    for (const int v : fields) {
        if (IsCommandField(v)) {
            if (t == kMapProfileSwitch) {
                StopRepeat(state);
            }
            const auto command = static_cast<std::uint16_t>(v & 0xFFFF);
            if (command >= kCommandProfileUp && command <= kCommandProfile5) {
                ReleaseHeldKey(state);
            }
            DoAdvancedCommand(state, command);
            continue;
        }
        const auto keyCode = static_cast<std::uint8_t>(v & 0xFF);
        if (t == kMapKey && input != kInputWheelUp && input != kInputWheelDown) {
            // A second press without a release in between lets go of the
            // first key rather than leaving it down.
            ReleaseInput(state, input);
        }
        DoHidKeyEvent(state, keyCode, kKeyDown, false, t == kMapKey);
        if (t != kMapKey) {
            continue;
        }
        if (input == kInputWheelUp || input == kInputWheelDown) {
            // A wheel step has no release of its own: the key goes up at once
            // instead of staying down on the desktop.
            DoHidKeyEvent(state, keyCode, kKeyUp, false, true);
            continue;
        }
        state.fHeldKeys[input] = HeldKey{true, keyCode, service};
        if (!IsModifier(keyCode)) {
            StartRepeat(state, keyCode, input);
        }
    }
    EndHidKeySequence(state);
}

} // namespace

void RepeatKey(AgentState& state, QTimer* timer, std::uint8_t keyCode) {
    if (timer != state.fCurrTimer) {
        timer->stop();
        timer->deleteLater();
        return;
    }
    DoHidKeyEvent(state, keyCode, kKeyDown, true, true);
}

void ReleaseHeldKey(AgentState& state, const ServiceHandle& except) {
    if (except.empty()) {
        StopRepeat(state);
        state.fRepeatInput = kInputs;
    }
    bool released = false;
    for (std::uint32_t input = 0; input < kInputs; ++input) {
        const HeldKey& key = state.fHeldKeys[input];
        if (key.held && (except.empty() || key.service != except)) {
            released = ReleaseInput(state, input) || released;
        }
    }
    if (released) {
        EndHidKeySequence(state);
    }
}

// Every wheel byte is accepted: the driver puts the raw wheel step into each
// message, and a message lost for its wheel byte would leave a key down or a
// display open. The step, read as signed 8-bit, moves the sensitivity by
// 0.2 per unit.
void DriverNotifProc(AgentState& state, const ServiceHandle& service, std::uint32_t messageType) {
    const auto w = static_cast<std::int8_t>(driverMessageWheel(messageType));
    const std::uint32_t u = driverMessageInput(messageType);
    const std::uint32_t flags = driverMessageFlags(messageType);
    if (service != state.fSablecoil) {
        return;
    }
    if (flags & kMessageProfileButton) {
        ReleaseHeldKey(state);
        DoAdvancedCommand(state, kCommandProfileUp);
        return;
    }
    Preferences* preferences = state.fPreferences.get();
    if (u > 6 || !preferences || !preferences->fMappingArray.isArray()) {
        return;
    }

    // A key-up ends what the press began, whatever the record says now: the
    // key the press holds goes up and its repeat stops. Nothing is played.
    if (flags & kMessageKeyUp) {
        if (ReleaseInput(state, u)) {
            EndHidKeySequence(state);
        }
        if (flags & kMessageOtfsEnd) {
            CloseSensDrawer(state);
        }
        return;
    }

    // With the nested-action flag the type and payload come from the nested
    // record of a type-5 record. A record too short for that has no type.
    const PlistValue& item = preferences->fMappingArray.at(u);
    const PlistValue::Data empty;
    const PlistValue::Data& record = item.isData() ? item.bytes() : empty;
    const std::size_t off = (flags & kMessageNestedAction) ? 1 : 0;
    const int t = off < record.size() ? record[off] : -1;
    if (t == kMapKey || t == kMapMacro || t == kMapDpiSet || t == kMapProfileSwitch) {
        const std::string_view text(reinterpret_cast<const char*>(record.data()) + off + 1,
                                    record.size() - off - 1);
        PlayActionString(state, t, text, u, service);
    }

    // On-the-fly sensitivity. An end closes an open display whatever the
    // switches say now: they may have been turned off while it was open.
    std::unique_ptr<SensDrawer>& drawer = state.fDrawer;
    if ((flags & kMessageOtfsEnd) && drawer) {
        CloseSensDrawer(state);
    }
    if (!preferences->fOtfsOn) {
        return;
    }
    if (preferences->fOtfsOnScreen) {
        if (flags & kMessageOtfsBegin) {
            // A display left open by a begin without its end closes first.
            drawer = std::make_unique<SensDrawer>();
            drawer->BeginDraw();
        }
    }
    if (w == 0 || (t != kMapMacroOtfs && t != kMapOtfs)) {
        return;
    }
    const double step = kOtfsStep * w;
    double values[2];
    unsigned count = 0;
    if (!preferences->fMasterSens) {
        values[count++] =
            preferences->SetSensitivity(preferences->fSens[kSensBoth] + step, kSensBoth);
    } else {
        values[count++] = preferences->SetSensitivity(preferences->fSens[kSensX] + step, kSensX);
        values[count++] = preferences->SetSensitivity(preferences->fSens[kSensY] + step, kSensY);
    }
    if (preferences->fOtfsOnScreen && drawer) {
        drawer->Draw(values, count);
    }
    preferences->SendSensToDriver();
    preferences->SaveSensToPrefs();
    preferences->PostOtfsNotification();
}

void CloseSensDrawer(AgentState& state) {
    state.fDrawer.reset();
}
