#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Sends reports on a USB HID gadget's interrupt endpoint (/dev/hidgN of the
kernel's HID function) at a steady rate, for the measurements of
tests/vm/scenarios/bench.

Usage: hid-sender.py DEVICE COUNT RATE REPORT [REPORT...]
  DEVICE  the gadget's character device, e.g. /dev/hidg0
  COUNT   how many reports to send in all
  RATE    reports per second (the sender never runs ahead of it; a write
          returns once the USB host has the previous report, so a slower
          host makes it slower)
  REPORT  eight bytes in hex ("00 01 00 00 01 00 00 00"); the reports are
          sent in turn

Prints the number of reports sent and the seconds it took.
"""
import os
import sys
import time


def main():
    if len(sys.argv) < 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    device, count, rate = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    reports = [bytes.fromhex(text) for text in sys.argv[4:]]
    period = 1.0 / rate
    fd = os.open(device, os.O_WRONLY)
    start = time.monotonic()
    due = start
    for i in range(count):
        os.write(fd, reports[i % len(reports)])
        due += period
        ahead = due - time.monotonic()
        if ahead > 0:
            time.sleep(ahead)
    took = time.monotonic() - start
    os.close(fd)
    print(f"sent {count} in {took:.3f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
