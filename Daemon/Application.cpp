// SPDX-License-Identifier: MIT
// Application: the agent's start-up, registrations and event loop.
#include "Application.h"

#include "Shared/AgentLog.h"

#include "CallBacks.h"
#include "HidUtils.h"
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/services/ConsoleSession.h"
#include "Platform/services/HidSystem.h"
#include "Platform/services/NotificationCenter.h"
#include "Platform/services/PlatformServices.h"
#include "Platform/services/QuitRequest.h"
#include "Platform/services/UsbAccess.h"
#include "Platform/settings/SettingsDomain.h"
#include "Preferences.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

Application* sApp = nullptr;

// The delayed push: 15 seconds after start-up.
constexpr int kResendDelayMs = 15000;
// How often the login is polled, and the pause after it is seen.
constexpr int kLoginPollMs = 1000;

} // namespace

Application* Application::GetApp() {
    if (!sApp) {
        sApp = new Application();
    }
    return sApp;
}

// The login wait polls once a second on the event loop rather than sleeping,
// so that a quit request is served while nobody is logged in.
int Application::Run() {
    if (sc::Status quit = QuitRequest::install([this] { HandleAEQuit(fState); }); !quit) {
        AgentLog::Error("Sablecoil: " + quit.message() + "\n");
        PrintIOErrMsg(kIoError, "Error registering for Quit apple event.");
    }
    fLoginTimer = new QTimer(QCoreApplication::instance());
    fLoginTimer->setInterval(kLoginPollMs);
    QObject::connect(fLoginTimer, &QTimer::timeout, [this] {
        if (fState.IsLoggedIn()) {
            fLoginTimer->stop();
            QTimer::singleShot(kLoginPollMs, [this] { StartUp(); });
        }
    });
    if (fState.IsLoggedIn()) {
        QTimer::singleShot(kLoginPollMs, [this] { StartUp(); });
    } else {
        // Said once: a user manager that lingers, or a login without a seat
        // (a remote shell), waits here for good, and the log should say why.
        AgentLog::Info("Sablecoil: waiting for you to log in at this computer (an active "
                       "session on its own screen and keyboard, seat0) before configuring "
                       "the mouse.\n");
        fLoginTimer->start();
    }
    const int status = QCoreApplication::exec();
    Terminate();
    return status;
}

void Application::StartUp() {
    AgentLog::Info("Sablecoil: " +
                   (fState.fUserName.empty() ? std::string("you are") : fState.fUserName + " is") +
                   " logged in at this computer; configuring the mouse.\n");
    fState.fHidSystem = FindHidSystem();
    if (fState.fHidSystem.empty()) {
        QCoreApplication::exit(0);
        return;
    }
    // Without the desktop's pointer settings the agent runs on: keys, macros,
    // commands and on-the-fly sensitivity need none of them.
    HidSystem& hidSystem = PlatformServices::current().hidSystem();
    if (hidSystem.isAvailable()) {
        if (const std::string where = hidSystem.backendName(); !where.empty()) {
            AgentLog::Info("Sablecoil: the pointer parameters are the desktop's, in " + where +
                           ".\n");
        }
    } else {
        const auto parameters = hidSystem.copyParameters();
        const std::string reason = parameters ? std::string() : ": " + parameters.message();
        AgentLog::Error("Sablecoil: the pointer parameters (double-click time, primary button, "
                        "acceleration) are not available" +
                        reason + "; they are left as they are.\n");
    }
    // The virtual keyboard is made now rather than at the first key: the
    // desktop takes a new input device up only after a moment, and keys sent
    // to it before then are lost. A failure here is retried at the first key.
    (void)GetEventDriver();
    fState.fHasPrefs = Preferences::HasPrefs();
    Init();
    QTimer::singleShot(kResendDelayMs, [this] { ResendPrefs(fState); });
}

void Application::Init() {
    AgentState& state = fState;
    state.fPreferences = std::make_unique<Preferences>(state);
    PlatformServices& platform = PlatformServices::current();
    state.fNotifyPort = true;

    platform.session().setBecameActiveHandler([&state] { SwitchEventsHandler(state); });
    fPrefsObserver = platform.notifications().addObserver(
        kNotificationName, kPrefsChange,
        [&state](const std::string&, const std::string&, const PlistValue& userInfo) {
            PrefNotifProc(state, userInfo);
        });

    if (sc::Status host = platform.registry().setHostHandler(
            [&state](ServiceRegistry::HostEvent event) { DriverHostNotifProc(state, event); });
        !host) {
        AgentLog::Error("Sablecoil: " + host.message() + "\n");
    }

    for (std::uint16_t product : {kSablecoilV1ProductId, kSablecoilV2ProductId}) {
        auto present = platform.usb().addMatchingNotification(
            kSablecoilVendorId, product, [&state](const std::vector<UsbDevice>& devices) {
                DeviceAddedNotifProc(state, devices);
            });
        if (!present) {
            AgentLog::Error("Sablecoil: " + present.message() + "\n");
            PrintIOErrMsg(kIoError, "Error registering matching notif proc.");
        } else {
            DeviceAddedNotifProc(state, present.value());
        }
        sc::Status removed = platform.usb().addTerminationNotification(
            kSablecoilVendorId, product, [&state](const std::vector<UsbDevice>& devices) {
                DeviceRemovedNotifProc(state, devices);
            });
        if (!removed) {
            AgentLog::Error("Sablecoil: " + removed.message() + "\n");
            PrintIOErrMsg(kIoError, "Error registering terminating notif proc.");
        }
        DeviceRemovedNotifProc(state, {});
    }
}

void Application::Terminate() {
    if (fPrefsObserver >= 0) {
        PlatformServices::current().notifications().removeObserver(fPrefsObserver);
        fPrefsObserver = -1;
    }
    fState.Terminate();
}

void Application::PrintIOErrMsg(IoStatus status, const char* message) {
    AgentLog::IoError(status, message);
}

void Application::PrintMsg(const char* text) {
    if (text) {
        AgentLog::Info(std::string(text) + "\n");
    }
}

void ResendPrefs(AgentState& state) {
    if (!state.fPreferences) {
        return;
    }
    // The defaults are created only if the domain is still without profiles:
    // a domain created since start-up (by a device that came, or by the
    // application) may already hold the user's changes, which must survive.
    if (!state.fHasPrefs && !SettingsDomain(QString::fromStdString(Preferences::BundleId()))
                                 .copyAll()
                                 .contains("ProfileNumber")) {
        state.fPreferences->InitPrefs();
    }
    state.fPreferences->ReadPrefs();
}
