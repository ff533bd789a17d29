// SPDX-License-Identifier: MIT
// QuitRequest: self-pipe for SIGTERM and SIGINT into the main loop.
#include "Platform/services/QuitRequest.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Index 0 is the end the signal handler writes to and index 1 the end the notifier reads; both are
// non-blocking, so a full buffer drops the byte instead of blocking the handler.
int sSignalSockets[2] = {-1, -1};
std::function<void()> sHandler;

void OnSignal(int) {
    // The write can change errno, and the code the signal interrupted may still depend on its
    // value.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(sSignalSockets[0], &byte, 1);
    errno = saved;
}

} // namespace

sc::Status QuitRequest::install(std::function<void()> handler) {
    sHandler = std::move(handler);
    if (sSignalSockets[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sSignalSockets) != 0) {
        return sc::Status::fail(std::string("cannot create the quit-request socket pair: ") +
                                std::strerror(errno));
    }
    auto* notifier =
        new QSocketNotifier(sSignalSockets[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char buffer[16];
        // Drains every pending byte, so several signals before the main loop runs give one handler
        // call; an empty non-blocking socket makes read fail and ends the loop.
        while (::read(sSignalSockets[1], buffer, sizeof buffer) > 0) {
        }
        if (sHandler) {
            sHandler();
        }
    });

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls the signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0 || ::sigaction(SIGINT, &action, nullptr) != 0) {
        return sc::Status::fail(std::string("cannot install the quit-request handler: ") +
                                std::strerror(errno));
    }
    return sc::Status::success();
}
