// SPDX-License-Identifier: MIT
// SimCommandLine: the sablecoil-sim program. "serve" runs the simulator's
// service until SIGTERM or SIGINT; every other command is a client of that
// service on the session bus and prints its answer in the fixed formats of
// docs/simulator.md. Exit status: 0 success, 1 failure, 2 usage error.
#pragma once

#include "Platform/value/Result.h"

#include <QByteArray>
#include <QDBusPendingCall>
#include <QStringList>

#include <cstdint>
#include <memory>

class SimulatorProxy;

class SimCommandLine {
public:
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;
    // The firmware version a mouse plugged without --firmware answers, by generation.
    static constexpr std::uint16_t kDefaultFirmwareV1 = 0x0100;
    static constexpr std::uint16_t kDefaultFirmwareV2 = 0x0200;

    SimCommandLine();
    ~SimCommandLine();
    SimCommandLine(const SimCommandLine&) = delete;
    SimCommandLine& operator=(const SimCommandLine&) = delete;

    // arguments: the command and its arguments, without the program name.
    int run(const QStringList& arguments);

    // Parsing helpers, public for the tests.
    static sc::Result<std::uint32_t> parseId(const QString& text);
    static sc::Result<std::uint32_t> parseCount(const QString& text, const char* what);
    static sc::Result<std::uint16_t> parseFirmware(const QString& text);
    // A user id: a decimal 32-bit unsigned integer.
    static sc::Result<std::uint32_t> parseUserId(const QString& text);
    // A user for "authorize": a user id, or the name of a user of this system.
    static sc::Result<std::uint32_t> parseUser(const QString& text);
    // kReportLength bytes (or a long-reports gadget's 64), each one or two hex
    // digits (an optional 0x prefix).
    static sc::Result<QByteArray> parseReport(const QStringList& bytes);
    // Bytes as lower-case hex, separated by single spaces.
    static QString formatBytes(const QByteArray& bytes);

    static constexpr int kReportLength = 8;

private:
    int serve(bool gadget);
    int plug(const QStringList& args);
    int unplug(const QStringList& args);
    int list(const QStringList& args);
    int report(const QStringList& args);
    int delivered(const QStringList& args);
    int commands(const QStringList& args);
    int param(const QStringList& args);
    int open(const QStringList& args);
    int firmware(const QStringList& args);
    int session(const QStringList& args);
    int events(const QStringList& args);
    int authorize(const QStringList& args);
    // The reading side of the kernel's input stack (no service needed).
    int input(const QStringList& args);
    int help();

    // The client of the simulator's interface on the session bus.
    sc::Status simulator(SimulatorProxy*& sim);
    // Waits for a call to the simulator; the error says what went wrong.
    static sc::Status finish(QDBusPendingCall call);
    int usage(const QString& text);
    int fail(const QString& text);

    std::unique_ptr<SimulatorProxy> fSimulator;
};
