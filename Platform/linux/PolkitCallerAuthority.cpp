// SPDX-License-Identifier: MIT
// PolkitCallerAuthority: polkit's CheckAuthorization for each caller.
#include "Platform/linux/PolkitCallerAuthority.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

// GLib's headers name a field "signals", which Qt defines as a keyword; this
// file declares no signals of its own.
#undef signals
#include <polkit/polkit.h>

#include <memory>

namespace {

// The reason given when polkit answers neither authorized nor challenge.
const char* const sRefused =
    "polkit does not allow this user com.orvix.driver.OrvixSablecoilDriver.configure "
    "(allowed by default to the user of the active local session; an administrator can "
    "allow others with a rule in /etc/polkit-1/rules.d)";
// No interaction is allowed in the check, so a challenge answer is turned into a refusal with this
// reason.
const char* const sChallenge =
    "polkit would ask for authentication, which the driver host cannot do (an administrator "
    "can allow the user with a rule in /etc/polkit-1/rules.d)";

} // namespace

// One check under way. The owner is cleared when the authority goes away
// first; the callback still runs (cancelled) and only frees this.
struct PolkitCallerAuthority::Pending {
    // Cleared by the destructor, so onChecked, which can run after the authority is gone, never
    // touches a freed owner.
    PolkitCallerAuthority* owner = nullptr;
    DecisionHandler done;
    GCancellable* cancellable = nullptr;
    // Kept only for the error text when polkit gives no answer.
    std::string caller;

    // Drops the reference from g_cancellable_new when onChecked frees this Pending.
    ~Pending() { g_clear_object(&cancellable); }
};

// Connects synchronously. On failure the reason is kept in fUnavailable, and every later
// checkCaller answers kError with it.
PolkitCallerAuthority::PolkitCallerAuthority() {
    GError* error = nullptr;
    fAuthority = polkit_authority_get_sync(nullptr, &error);
    if (fAuthority == nullptr) {
        fUnavailable = std::string("cannot reach polkit: ") +
                       (error != nullptr ? error->message : "no authority");
        g_clear_error(&error);
    }
}

// Cancels and detaches each outstanding check but does not delete it: GLib still runs onChecked
// for a cancelled call, and that is what frees the Pending.
PolkitCallerAuthority::~PolkitCallerAuthority() {
    for (Pending* pending : fPending) {
        pending->owner = nullptr;
        g_cancellable_cancel(pending->cancellable);
    }
    g_clear_object(&fAuthority);
}

// Posts done on Qt's event loop with a zero timer, so even immediate answers arrive after
// checkCaller returns. The timer's context is this, so the answer is dropped if the authority is
// destroyed first.
void PolkitCallerAuthority::answerLater(DecisionHandler done, CallerDecision decision) {
    QTimer::singleShot(
        0, this, [done = std::move(done), decision = std::move(decision)] { done(decision); });
}

void PolkitCallerAuthority::checkCaller(const std::string& uniqueName, DecisionHandler done) {
    if (fAuthority == nullptr) {
        answerLater(std::move(done), CallerDecision{CallerDecision::kError, fUnavailable});
        return;
    }
    // polkit answers through GLib's main context; an event loop that does
    // not run it (QT_NO_GLIB) would leave the caller waiting for ever.
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Only Qt's GLib-based dispatcher runs GLib's main context, and it is recognised by its class
    // name.
    if (dispatcher == nullptr || !dispatcher->inherits("QEventDispatcherGlib")) {
        answerLater(std::move(done),
                    CallerDecision{CallerDecision::kError,
                                   "cannot ask polkit: the event loop does not run GLib's main "
                                   "context (is QT_NO_GLIB set?)"});
        return;
    }
    // A system-bus-name subject needs a unique name such as ":1.42"; a well-known name is refused
    // before polkit is asked.
    if (!g_dbus_is_unique_name(uniqueName.c_str())) {
        answerLater(std::move(done),
                    CallerDecision{CallerDecision::kError,
                                   "the caller \"" + uniqueName + "\" is not a unique bus name"});
        return;
    }
    // Ownership of the Pending passes to the async call: it is released here, tracked in fPending
    // so the destructor can cancel it, and freed in onChecked.
    auto pending = std::make_unique<Pending>();
    pending->owner = this;
    pending->done = std::move(done);
    pending->cancellable = g_cancellable_new();
    pending->caller = uniqueName;
    PolkitSubject* subject = polkit_system_bus_name_new(uniqueName.c_str());
    Pending* raw = pending.release();
    fPending.insert(raw);
    // No details and no interaction flags; raw comes back as the callback's data.
    polkit_authority_check_authorization(fAuthority, subject, kConfigureAction, nullptr,
                                         POLKIT_CHECK_AUTHORIZATION_FLAGS_NONE, raw->cancellable,
                                         &PolkitCallerAuthority::onChecked, raw);
    // This reference to the subject is only needed to start the call and is dropped right after.
    g_object_unref(subject);
}

void PolkitCallerAuthority::onChecked(GObject* source, GAsyncResult* result, void* data) {
    // Takes back ownership, so the Pending is freed on every return path, including the cancelled
    // one.
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    GError* error = nullptr;
    PolkitAuthorizationResult* answer =
        polkit_authority_check_authorization_finish(POLKIT_AUTHORITY(source), result, &error);
    CallerDecision decision;
    // No answer, including a cancellation, becomes kError carrying polkit's message when it gave
    // one.
    if (answer == nullptr) {
        decision = CallerDecision{CallerDecision::kError,
                                  std::string("cannot ask polkit about ") + pending->caller + ": " +
                                      (error != nullptr ? error->message : "no answer")};
    } else if (polkit_authorization_result_get_is_authorized(answer)) {
        decision = CallerDecision{CallerDecision::kAllowed, std::string()};
    } else if (polkit_authorization_result_get_is_challenge(answer)) {
        decision = CallerDecision{CallerDecision::kRefused, sChallenge};
    } else {
        decision = CallerDecision{CallerDecision::kRefused, sRefused};
    }
    g_clear_error(&error);
    g_clear_object(&answer);
    PolkitCallerAuthority* owner = pending->owner;
    if (owner == nullptr) {
        return; // the authority went away; nobody waits
    }
    // Removed from fPending before done runs, so the set never holds a freed Pending, even if done
    // destroys the authority.
    owner->fPending.erase(pending.get());
    pending->done(decision);
}
