// SPDX-License-Identifier: MIT
// InputEventReader: the reading side of the kernel's input stack, for the
// gadget mode and the tests on a real kernel. Finds an input device by its
// name (or takes a /dev/input/event* path), opens it through libevdev with
// kernel timestamps on CLOCK_MONOTONIC, so that events of different devices
// can be compared, and prints what the kernel delivered in the line format
// of docs/simulator.md:
//
//   device /dev/input/event3 Orvix Sablecoil
//   12.345678 EV_KEY BTN_LEFT 1
//   12.345678 EV_SYN SYN_REPORT 0
//
// Every wait is bounded: a device that does not appear, or events that do
// not come, fail the command after its timeout with a line saying so.
#pragma once

#include "Platform/value/Result.h"

#include <QString>

#include <cstdio>
#include <string>
#include <vector>

class InputEventReader {
public:
    struct Device {
        std::string path; // /dev/input/eventN
        std::string name;
    };

    // The event devices present now, by path.
    static std::vector<Device> devices();
    // The device's path, waiting up to timeoutMs for it to appear. A name
    // that starts with /dev/ is taken as the path.
    static sc::Result<std::string> find(const std::string& nameOrPath, int timeoutMs);
    // Returns once no device has the name, or fails after timeoutMs.
    static sc::Status waitGone(const std::string& name, int timeoutMs);

    // Opens the device and prints its "device" line, then its events until
    // frames reports (SYN_REPORT) have been printed (0: until the timeout,
    // which is then a success). Fails when the device goes away or the
    // frames do not all come within timeoutMs of the call.
    static sc::Status watch(const std::string& path, int frames, int timeoutMs, std::FILE* out);

    // One event as a line: "SEC.USEC TYPE CODE VALUE" with the kernel's names.
    static std::string formatEvent(long seconds, long microseconds, unsigned type, unsigned code,
                                   int value);
};
