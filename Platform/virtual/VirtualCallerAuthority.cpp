// SPDX-License-Identifier: MIT
// VirtualCallerAuthority: the caller's user from the bus daemon, the decision
// from the simulator.
#include "Platform/virtual/VirtualCallerAuthority.h"

#include "Platform/virtual/SimulatorBus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <string>

namespace {

CallerDecision decision(CallerDecision::Outcome outcome, std::string message) {
    return CallerDecision{outcome, std::move(message)};
}

} // namespace

// fSimulator is built on simulatorBus while caller lookups go to hostBus; the two connections may
// differ.
VirtualCallerAuthority::VirtualCallerAuthority(const QDBusConnection& hostBus,
                                               const QDBusConnection& simulatorBus)
    : fHostBus(hostBus), fSimulator(SimulatorBus::proxy(simulatorBus)) {}

VirtualCallerAuthority::~VirtualCallerAuthority() = default;

// Two asynchronous hops: the host bus daemon maps the unique name to a uid, then askSimulator asks
// about that uid. done runs at most once, from whichever hop ends the chain, and not at all once
// this object is destroyed.
void VirtualCallerAuthority::checkCaller(const std::string& uniqueName, DecisionHandler done) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixUser"));
    // The bus daemon's method takes the caller's unique name, such as ":1.42", as its one string
    // argument.
    call << QString::fromStdString(uniqueName);
    // The watchers are children of this: once it is gone no answer runs.
    auto* watcher = new QDBusPendingCallWatcher(fHostBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, uniqueName, done = std::move(done)](QDBusPendingCallWatcher* finished) mutable {
                // deleteLater rather than delete, because the watcher is still emitting finished
                // while this runs.
                finished->deleteLater();
                const QDBusPendingReply<uint> uid = *finished;
                // A caller that has already left the bus, or a daemon that does not answer, ends
                // here with kError and the daemon's message.
                if (uid.isError()) {
                    done(decision(CallerDecision::kError, "cannot tell the user of " + uniqueName +
                                                              ": " +
                                                              uid.error().message().toStdString()));
                    return;
                }
                askSimulator(uid.value(), std::move(done));
            });
}

// The IsUserAuthorized reply decides the outcome: a call error is kError, false is kRefused with a
// message naming the command that allows the uid, and true is kAllowed with an empty message.
void VirtualCallerAuthority::askSimulator(std::uint32_t uid, DecisionHandler done) {
    auto* watcher = new QDBusPendingCallWatcher(fSimulator->IsUserAuthorized(uid), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this,
        [uid, done = std::move(done)](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusPendingReply<bool> allowed = *finished;
            const std::string user = "user " + std::to_string(uid);
            if (allowed.isError()) {
                done(decision(CallerDecision::kError, "cannot ask the simulator about " + user +
                                                          ": " +
                                                          allowed.error().message().toStdString()));
            } else if (!allowed.value()) {
                // For uid 1000 the message reads: the simulator refuses user 1000 ("sablecoil-sim
                // authorize allow 1000" allows it).
                done(decision(CallerDecision::kRefused, "the simulator refuses " + user +
                                                            " (\"sablecoil-sim authorize allow " +
                                                            std::to_string(uid) + "\" allows it)"));
            } else {
                done(decision(CallerDecision::kAllowed, std::string()));
            }
        });
}
