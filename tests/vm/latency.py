#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Latency figures from the kernel's own timestamps, for
tests/vm/scenarios/bench. Both sources are on CLOCK_MONOTONIC: usbmon's text
records (microseconds, the seconds taken modulo 4096) and the input events
printed by `sablecoil-sim input watch` (seconds.microseconds).

Usage:
  latency.py usb USBMON_TEXT DEVICE_NUMBER EVENTS
      Each completed interrupt-in transfer of the USB device against the
      next REL_X event on the input device with the report's X (byte 1): the
      time from the USB host having the report to the forwarder's uhid write
      reaching evdev. Records usbmon lost are skipped, not mispaired, as long
      as consecutive reports carry different X.
  latency.py key BUTTON_EVENTS KEY_EVENTS
      Each REL_X event of the mouse's input device against the first
      KEY_LEFTMETA press on the keyboard at or after it.

Prints "count N median US p99 US" (microseconds), or a line saying why not.
"""
import sys

WRAP = 4096 * 1000000


def events(path, event_type, code):
    found = []
    with open(path) as lines:
        for line in lines:
            fields = line.split()
            if len(fields) == 4 and fields[1] == event_type and fields[2] == code:
                seconds, micros = fields[0].split(".")
                found.append((int(seconds) * 1000000 + int(micros), int(fields[3])))
    return found


def event_times(path, event_type, code, value=None):
    times = []
    with open(path) as events:
        for line in events:
            fields = line.split()
            if len(fields) == 4 and fields[1] == event_type and fields[2] == code:
                if value is None or fields[3] == value:
                    seconds, micros = fields[0].split(".")
                    times.append(int(seconds) * 1000000 + int(micros))
    return times


def usbmon_completions(path, device):
    times = []
    with open(path) as records:
        for line in records:
            fields = line.split()
            # tag timestamp C Ii:BUS:DEV:EP status:interval length = data
            if len(fields) < 6 or fields[2] != "C" or not fields[3].startswith("Ii:"):
                continue
            address = fields[3].split(":")
            # Completed without error and with data: transfers that end
            # without a report carry nothing to forward.
            if int(address[2]) != device or not fields[4].startswith("0:") or fields[5] == "0":
                continue
            data = fields[7] if len(fields) > 7 and fields[6] == "=" else "0000"
            times.append((int(fields[1]), int(data[2:4], 16)))
    return times


def summary(latencies):
    if not latencies:
        return "no samples"
    ordered = sorted(latencies)
    median = ordered[len(ordered) // 2]
    p99 = ordered[min(len(ordered) - 1, (len(ordered) * 99) // 100)]
    return f"count {len(ordered)} median {median} p99 {p99}"


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "usb":
        reads = usbmon_completions(sys.argv[2], int(sys.argv[3]))
        writes = events(sys.argv[4], "EV_REL", "REL_X")
        latencies, w = [], 0
        for read, x in reads:
            while w < len(writes) and (writes[w][1] != x or
                                       (writes[w][0] % WRAP - read) % WRAP > WRAP // 2):
                w += 1
            if w == len(writes):
                break
            latencies.append((writes[w][0] % WRAP - read) % WRAP)
            w += 1
        if len(latencies) < len(reads):
            print(f"{len(reads)} transfers but only {len(latencies)} paired with input events")
            return 1
        print(summary(latencies) + f" of {len(writes)} reports")
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "key":
        buttons = event_times(sys.argv[2], "EV_REL", "REL_X")
        keys = event_times(sys.argv[3], "EV_KEY", "KEY_LEFTMETA", "1")
        latencies, k = [], 0
        for pressed in buttons:
            while k < len(keys) and keys[k] < pressed:
                k += 1
            if k == len(keys):
                break
            latencies.append(keys[k] - pressed)
            k += 1
        if len(latencies) != len(buttons):
            print(f"{len(buttons)} presses but only {len(latencies)} key events after them")
            return 1
        print(summary(latencies))
        return 0
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
