#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Sends one of the mouse's class requests to a USB device through libusb
(python3-usb), as the driver host does: detaches the kernel's driver from
interface 0, claims it, sends the request, releases the interface and gives
it back to the kernel's driver.

usage: usb-request.py VID PID firmware
       usb-request.py VID PID set-settings B0 B1 B2 B3
Prints the firmware version as 0xMMmm, or "ok"; on a stalled or failed
request prints "error: WHY" and exits 1; exits 2 when there is no such device.
"""
import sys

import usb.core
import usb.util


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    vid, pid, request = int(sys.argv[1], 16), int(sys.argv[2], 16), sys.argv[3]
    device = usb.core.find(idVendor=vid, idProduct=pid)
    if device is None:
        print("error: no USB device %04x:%04x" % (vid, pid))
        return 2
    detached = False
    if device.is_kernel_driver_active(0):
        device.detach_kernel_driver(0)
        detached = True
    usb.util.claim_interface(device, 0)
    try:
        if request == "firmware":
            data = device.ctrl_transfer(0xA1, 0x01, 5, 0, 2, timeout=5000)
            if len(data) != 2:
                print("error: %d bytes instead of 2" % len(data))
                return 1
            print("0x%02x%02x" % (data[0], data[1]))
        elif request == "set-settings":
            data = bytes(int(b, 16) for b in sys.argv[4:])
            device.ctrl_transfer(0x21, 0x09, 0x0010, 0, data, timeout=5000)
            print("ok")
        else:
            print("error: unknown request %s" % request)
            return 2
    except usb.core.USBError as error:
        print("error: %s" % error)
        return 1
    finally:
        usb.util.release_interface(device, 0)
        if detached:
            device.attach_kernel_driver(0)
    return 0


if __name__ == "__main__":
    sys.exit(main())
