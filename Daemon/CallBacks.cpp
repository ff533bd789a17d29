// SPDX-License-Identifier: MIT
// CallBacks: device, user-switch, settings-broadcast and quit handlers.
#include "CallBacks.h"

#include "Shared/AgentLog.h"

#include "Application.h"
#include "HidUtils.h"
#include "Platform/bus/PropertyLimits.h"
#include "Platform/services/PlatformServices.h"
#include "Preferences.h"

#include "MacroPlayer.h"
#include "MapType.h"
#include "SensDrawer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

std::uint16_t sCurrVersion = 0;
std::uint16_t sOldVersion = 0;

namespace {

// What the press of each input posted and still holds down: a type-3 key.
// Its key-up releases exactly that key, whatever the input's record says by
// then; a key whose input can no longer send its release (device gone,
// profile changed, agent quitting) is released by the agent.
struct HeldKey {
    bool held = false;
    std::uint8_t keyCode = 0;
    ServiceHandle service;
};
constexpr std::uint32_t kInputs = kInputCount;
std::array<HeldKey, kInputs> sHeldKeys;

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

void DeviceAddedNotifProc(const std::vector<UsbDevice>& iterator) {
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
        sOldVersion = sCurrVersion;
        version = ReadFirmwareVersion(usb, device);
        sCurrVersion = version;
        usb.close(device);
        found = true;
    }

    Application* app = Application::GetApp();
    if (found && app->IsLoggedIn()) {
        // The registration is made once per instance (RegisterForDeviceNotif).
        app->ForgetGoneInstances();
        app->SetSablecoil(FindSablecoil(app->fSablecoil, false));
        app->RegisterForDeviceNotif();
        if (app->fPreferences) {
            app->fPreferences->ReadPrefs();
            app->fPreferences->SetFirmwareVersion(version);
        }
    }
}

void DeviceRemovedNotifProc(const std::vector<UsbDevice>& iterator) {
    Application* app = Application::GetApp();
    if (iterator.empty() || !app->IsLoggedIn()) {
        return;
    }
    const ServiceHandle chosen = FindSablecoil(ServiceHandle(), false);
    ReleaseHeldKey(chosen); // the inputs of the other devices went away with them
    if (chosen != app->fSablecoil) {
        CloseSensDrawer(); // its on-the-fly input went away too
    }
    if (chosen == app->fSablecoil) {
        return;
    }
    app->ForgetGoneInstances();
    app->SetSablecoil(chosen);
    if (!app->fPreferences) {
        return;
    }
    if (!chosen.empty()) {
        // The instance that remains may never have been the one in use (two
        // mice at start): make sure its messages reach the agent.
        app->RegisterForDeviceNotif();
        app->fPreferences->ReadPrefs();
        app->fPreferences->SetFirmwareVersion(sOldVersion);
        std::swap(sOldVersion, sCurrVersion);
    } else {
        app->fPreferences->SetFirmwareVersion(0);
    }
}

int SwitchEventsHandler() {
    Application* app = Application::GetApp();
    while (!app->IsLoggedIn()) {
        QThread::sleep(1);
    }
    const ServiceHandle chosen = FindSablecoil(app->fSablecoil, true);
    if (chosen != app->fSablecoil) {
        app->ForgetGoneInstances();
        app->SetSablecoil(chosen);
        if (!chosen.empty()) {
            app->RegisterForDeviceNotif();
            if (app->fPreferences) {
                app->fPreferences->SetFirmwareVersion(sOldVersion);
            }
            std::swap(sOldVersion, sCurrVersion);
        } else if (app->fPreferences) {
            app->fPreferences->SetFirmwareVersion(0);
        }
    }
    if (app->fPreferences) {
        app->fPreferences->ReadPrefs();
    }
    return 0;
}

void PrefNotifProc(const PlistValue& userInfo) {
    // A profile has about twenty small entries; anything beyond the bus
    // limits is not a profile and is refused whole before it touches anything.
    if (sc::Status size = PropertyLimits::check(userInfo); !size) {
        AgentLog::Error("PrefsChange refused: " + size.message() + "\n");
        return;
    }
    ReleaseHeldKey(); // the input that holds it may have a new assignment
    Application* app = Application::GetApp();
    if (app->fPreferences) {
        app->fPreferences->SendPrefsToDriver(userInfo);
    }
}

// A restarted host has lost the settings and every registration, and numbers
// its instances anew (the same paths may come back): nothing the agent knew
// of the old host is kept. Its instances follow the start; the first one that
// can be used is registered and configured at once, without waiting for a
// device event. An instance added while the one in use is alive and heard is
// left to the device events, which choose between mice.
void DriverHostNotifProc(ServiceRegistry::HostEvent event) {
    Application* app = Application::GetApp();
    if (event == ServiceRegistry::HostEvent::Stopped) {
        // No further release can come from the mouse: a key it holds down
        // (a held key input) is let go now, not when a host comes back.
        ReleaseHeldKey();
        CloseSensDrawer();
        app->fRegistered.clear();
        app->SetSablecoil(ServiceHandle());
        AgentLog::Info("Sablecoil: the driver host stopped; the mouse works as a plain mouse "
                       "until it is back.\n");
        return;
    }
    if (event == ServiceRegistry::HostEvent::Started) {
        ReleaseHeldKey(); // the inputs that held them went away with the old host
        CloseSensDrawer();
        app->fRegistered.clear();
        app->SetSablecoil(ServiceHandle());
    } else if (!app->fSablecoil.empty() && app->fRegistered.count(app->fSablecoil) > 0) {
        return;
    }
    if (!app->fPreferences || !app->IsLoggedIn()) {
        return;
    }
    const ServiceHandle chosen = FindSablecoil(app->fSablecoil, true);
    if (chosen.empty()) {
        return;
    }
    app->SetSablecoil(chosen);
    app->RegisterForDeviceNotif();
    app->fPreferences->ReadPrefs();
}

void HandleAEQuit() {
    MacroPlayer::Shared().Stop(); // its keys go up with the others
    ReleaseHeldKey();
    CloseSensDrawer();
    Application::GetApp()->Terminate();
    QCoreApplication::exit(0);
}

// ---- Driver messages -----------------------------------------------------------

QTimer* sCurrTimer = nullptr;

namespace {

constexpr int kFirstRepeatMs = 500;
constexpr int kRepeatIntervalMs = 80;
constexpr double kOtfsStep = 0.2;

SensDrawer*& Drawer() {
    static SensDrawer* sDrawer = nullptr;
    return sDrawer;
}

// The input whose key the repeat timer repeats.
std::uint32_t sRepeatInput = kInputs;

void StopRepeat() {
    if (sCurrTimer) {
        sCurrTimer->stop();
        sCurrTimer->deleteLater();
        sCurrTimer = nullptr;
    }
}

void StartRepeat(std::uint8_t keyCode, std::uint32_t input) {
    StopRepeat();
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(kFirstRepeatMs);
    QObject::connect(timer, &QTimer::timeout, [timer, keyCode] {
        // Changing the interval restarts the timer: only once, after the
        // first repeat, so that later repeats keep their own schedule.
        if (timer->interval() != kRepeatIntervalMs) {
            timer->setInterval(kRepeatIntervalMs);
        }
        RepeatKey(timer, keyCode);
    });
    timer->start();
    sCurrTimer = timer;
    sRepeatInput = input;
}

// Releases the key the press of input still holds and stops its repeat;
// whether there was one.
bool ReleaseInput(std::uint32_t input) {
    HeldKey& key = sHeldKeys[input];
    if (sRepeatInput == input) {
        StopRepeat();
        sRepeatInput = kInputs;
    }
    if (!key.held) {
        return false;
    }
    const std::uint8_t keyCode = key.keyCode;
    key = HeldKey();
    DoHidKeyEvent(keyCode, kKeyUp, false, true);
    return true;
}

bool IsCommandField(int v) {
    return (v & 0xFFFF) >= kFirstCommand;
}

// Plays the action string of a record of map type t (3, 4, 6 or 7) for a
// press of input.
void PlayActionString(int t, std::string_view text, std::uint32_t input,
                      const ServiceHandle& service) {
    std::vector<int> fields = ParseActionString(text);
    if (t == kMapMacro) {
        // Its pauses run on a timer: the agent goes on taking messages.
        MacroPlayer::Shared().Play(std::move(fields));
        return;
    }
    BeginHidKeySequence();
    for (const int v : fields) {
        if (IsCommandField(v)) {
            if (t == kMapProfileSwitch) {
                StopRepeat();
            }
            const auto command = static_cast<std::uint16_t>(v & 0xFFFF);
            if (command >= 0x5000 && command <= 0x5600) {
                ReleaseHeldKey();
            }
            DoAdvancedCommand(command);
            continue;
        }
        const auto keyCode = static_cast<std::uint8_t>(v & 0xFF);
        if (t == kMapKey && input != kInputWheelUp && input != kInputWheelDown) {
            // A second press without a release in between lets go of the
            // first key rather than leaving it down.
            ReleaseInput(input);
        }
        DoHidKeyEvent(keyCode, kKeyDown, false, t == kMapKey);
        if (t != kMapKey) {
            continue;
        }
        if (input == kInputWheelUp || input == kInputWheelDown) {
            // A wheel step has no release of its own: the key goes up at once
            // instead of staying down on the desktop.
            DoHidKeyEvent(keyCode, kKeyUp, false, true);
            continue;
        }
        sHeldKeys[input] = HeldKey{true, keyCode, service};
        if (!IsModifier(keyCode)) {
            StartRepeat(keyCode, input);
        }
    }
    EndHidKeySequence();
}

} // namespace

void RepeatKey(QTimer* timer, std::uint8_t keyCode) {
    if (timer != sCurrTimer) {
        timer->stop();
        timer->deleteLater();
        return;
    }
    DoHidKeyEvent(keyCode, kKeyDown, true, true);
}

void ReleaseHeldKey(const ServiceHandle& except) {
    if (except.empty()) {
        StopRepeat();
        sRepeatInput = kInputs;
    }
    bool released = false;
    for (std::uint32_t input = 0; input < kInputs; ++input) {
        if (sHeldKeys[input].held && (except.empty() || sHeldKeys[input].service != except)) {
            released = ReleaseInput(input) || released;
        }
    }
    if (released) {
        EndHidKeySequence();
    }
}

// Every wheel byte is accepted: the driver puts the raw wheel step into each
// message, and a message lost for its wheel byte would leave a key down or a
// display open. The step, read as signed 8-bit, moves the sensitivity by
// 0.2 per unit.
void DriverNotifProc(const ServiceHandle& service, std::uint32_t messageType) {
    const auto w = static_cast<std::int8_t>(driverMessageWheel(messageType));
    const std::uint32_t u = driverMessageInput(messageType);
    const std::uint32_t flags = driverMessageFlags(messageType);
    Application* app = Application::GetApp();
    if (service != app->fSablecoil) {
        return;
    }
    if (flags & kMessageProfileButton) {
        ReleaseHeldKey();
        DoAdvancedCommand(0x5000);
        return;
    }
    Preferences* preferences = app->fPreferences.get();
    if (u > 6 || !preferences || !preferences->fMappingArray.isArray()) {
        return;
    }

    // A key-up ends what the press began, whatever the record says now: the
    // key the press holds goes up and its repeat stops. Nothing is played.
    if (flags & kMessageKeyUp) {
        if (ReleaseInput(u)) {
            EndHidKeySequence();
        }
        if (flags & kMessageOtfsEnd) {
            CloseSensDrawer();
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
        PlayActionString(t, text, u, service);
    }

    // On-the-fly sensitivity. An end closes an open display whatever the
    // switches say now: they may have been turned off while it was open.
    SensDrawer*& drawer = Drawer();
    if ((flags & kMessageOtfsEnd) && drawer) {
        CloseSensDrawer();
    }
    if (!preferences->fOtfsOn) {
        return;
    }
    if (preferences->fOtfsOnScreen) {
        if (flags & kMessageOtfsBegin) {
            // A display left open by a begin without its end closes first.
            delete drawer;
            drawer = new SensDrawer();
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

void CloseSensDrawer() {
    SensDrawer*& drawer = Drawer();
    delete drawer;
    drawer = nullptr;
}
