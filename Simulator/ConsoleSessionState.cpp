// SPDX-License-Identifier: MIT
// ConsoleSessionState: the simulated console session's transitions.
#include "ConsoleSessionState.h"

#include <algorithm>

// The name is rejected when empty or when any character is white space or a control character. For
// example, "user1" passes, while "user 1" and "" fail.
bool ConsoleSessionState::isValidUserName(const QString& userName) {
    return !userName.isEmpty() && std::none_of(userName.cbegin(), userName.cend(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control;
    });
}

// The name is checked before any field changes, so a failed login leaves the previous state,
// logged in or out, untouched.
sc::Status ConsoleSessionState::login(const QString& userName, std::uint32_t userId) {
    if (!isValidUserName(userName)) {
        return sc::Status::fail("\"" + userName.toStdString() +
                                "\" is not a user name (one word, no white space)");
    }
    // A login always puts the session on the console, even one that had been switched out.
    fLoginDone = true;
    fOnConsole = true;
    fUserName = userName;
    fUserId = userId;
    return sc::Status::success();
}

// Every field returns to its initial value, so describe() then gives "logged-out".
void ConsoleSessionState::logout() {
    fLoginDone = false;
    fOnConsole = false;
    fUserName.clear();
    fUserId = 0;
}

sc::Status ConsoleSessionState::switchOut() {
    if (!fLoginDone) {
        return sc::Status::fail("nobody is logged in");
    }
    // Only the console flag changes. The name and id are kept for a later switchIn.
    fOnConsole = false;
    return sc::Status::success();
}

sc::Status ConsoleSessionState::switchIn() {
    if (!fLoginDone) {
        return sc::Status::fail("nobody is logged in");
    }
    fOnConsole = true;
    return sc::Status::success();
}

// When logged out, the other arguments are ignored. For example, (true, false, "user1", 501) gives
// "logged-in user1 501 off-console".
QString ConsoleSessionState::describe(bool loginDone, bool onConsole, const QString& userName,
                                      std::uint32_t userId) {
    if (!loginDone) {
        return QStringLiteral("logged-out");
    }
    return QStringLiteral("logged-in %1 %2 %3")
        .arg(userName)
        .arg(userId)
        .arg(onConsole ? QStringLiteral("on-console") : QStringLiteral("off-console"));
}
