// SPDX-License-Identifier: MIT
// AgentState: the agent's state, its registrations and the console user.
#include "AgentState.h"

#include "CallBacks.h"
#include "HidUtils.h"
#include "Preferences.h"
#include "SensDrawer.h"

#include "Shared/AgentLog.h"

#include "Platform/services/ConsoleSession.h"
#include "Platform/services/PlatformServices.h"

#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

AgentState::AgentState()
    : fMessages([this](const ServiceHandle& service, std::uint32_t message) {
          // Every message the queue hands on goes to DriverNotifProc with this state; the
          // registration in RegisterForDeviceNotif only adds messages to the queue.
          DriverNotifProc(*this, service, message);
      }),
      fMacroPlayer(*this) {}

AgentState::~AgentState() {
    // fCurrTimer is a QPointer, so a timer Qt has already destroyed reads as null here, and
    // deleting null does nothing.
    delete fCurrTimer;
}

bool AgentState::IsLoggedIn() {
    std::optional<SessionInfo> session = PlatformServices::current().session().copySessionInfo();
    if (!session) {
        AgentLog::Info("Unable to get session dictionary.\n");
        return false;
    }
    // Before the login is done the user fields keep their earlier values; after it they are
    // refreshed even when the session is not on the console, which still returns false.
    if (!session->loginDone) {
        return false;
    }
    fUserName = session->userName;
    fUserId = session->userId;
    return session->onConsole;
}

void AgentState::RegisterForDeviceNotif() {
    if (!fNotifyPort) {
        AgentLog::Info("Unable to register driver notif proc because fNotifyPort is NULL\n");
        return;
    }
    if (fSablecoil.empty()) {
        AgentLog::Info("Unable to register driver notif proc because fSablecoil is NULL\n");
        return;
    }
    // fRegistered enforces the once-per-instance rule, so an instance that is already registered
    // returns without any log.
    if (fRegistered.count(fSablecoil)) {
        return;
    }
    const IoStatus status = PlatformServices::current().registry().addInterestNotification(
        fSablecoil,
        [this](const ServiceHandle& service, std::uint32_t type) { fMessages.Add(service, type); });
    AgentLog::IoError(status, "Error registering driver notif proc.");
    // Only a successful registration is remembered, so a failed one is tried again on the next
    // call.
    if (status == kIoSuccess) {
        fRegistered.insert(fSablecoil);
    }
}

// A registration ends with its instance; an instance path may come back
// later (a restarted driver host numbers its instances anew).
void AgentState::ForgetGoneInstances() {
    std::vector<ServiceHandle> present;
    // When the instances cannot be listed, every registration is kept rather than all of them
    // being dropped.
    if (FindDevices(present) != kIoSuccess) {
        return;
    }
    std::erase_if(fRegistered, [&](const ServiceHandle& service) {
        return std::find(present.begin(), present.end(), service) == present.end();
    });
}

void AgentState::SetSablecoil(const ServiceHandle& service) {
    fSablecoil = service;
}

void AgentState::Terminate() {
    fMessages.Clear();
    fPreferences.reset();
}
