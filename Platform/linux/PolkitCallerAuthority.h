// SPDX-License-Identifier: MIT
// PolkitCallerAuthority: who may configure the mice on a real system. Asks
// polkit (libpolkit-gobject-1) about each caller for the action
// com.orvix.driver.OrvixSablecoilDriver.configure, with the caller as a
// "system-bus-name" subject: polkit looks up the caller's user, process and
// session itself, so no process id is read here and none can be reused in
// between. No interaction is asked for (the driver host is a service with
// nobody to answer a password prompt). The check is asynchronous: its answer
// comes through GLib's default main context, which Qt's event loop runs on
// Linux. Anything that keeps polkit from deciding refuses the caller.
#pragma once

#include "Platform/services/CallerAuthority.h"

#include <QObject>

#include <set>
#include <string>

struct _PolkitAuthority;

class PolkitCallerAuthority : public QObject, public CallerAuthority {
    Q_OBJECT
public:
    // Connects to polkit's authority on the system bus; a failure is kept and
    // given as the reason of every refusal.
    PolkitCallerAuthority();
    ~PolkitCallerAuthority() override;

    void checkCaller(const std::string& uniqueName, DecisionHandler done) override;

private:
    struct Pending;
    // The answer of one check; frees its Pending.
    static void onChecked(struct _GObject* source, struct _GAsyncResult* result, void* data);
    // Answers done later on the main loop (the contract of checkCaller).
    void answerLater(DecisionHandler done, CallerDecision decision);

    struct _PolkitAuthority* fAuthority = nullptr;
    std::string fUnavailable; // why there is no authority
    std::set<Pending*> fPending;
};
