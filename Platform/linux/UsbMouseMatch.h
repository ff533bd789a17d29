// SPDX-License-Identifier: MIT
// UsbMouseMatch: which USB devices the suite takes for one of its mice. udev
// announces a USB device with its subsystem, its device type and the PRODUCT
// property of the kernel's uevent ("vendor/product/bcdDevice", hexadecimal
// without leading zeros); the watcher asks here whether that is a mouse of
// the two generations. The properties come with remove events too, when the
// device's sysfs attributes are already gone.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct UsbMouseIdentity {
    std::uint16_t idVendor = 0;
    std::uint16_t idProduct = 0;
    std::uint16_t bcdDevice = 0;
};

class UsbMouseMatch {
public:
    // Parses a PRODUCT property; nothing for a malformed one.
    static std::optional<UsbMouseIdentity> parseProduct(std::string_view product);
    // Whether vendor and product are the build's vendor and one of its two products.
    static bool isSablecoil(std::uint16_t idVendor, std::uint16_t idProduct);
    // The whole rule: subsystem "usb", device type "usb_device" (not one of its
    // interfaces) and a PRODUCT of a Sablecoil. Null texts do not match.
    static std::optional<UsbMouseIdentity> match(const char* subsystem, const char* devtype,
                                                 const char* product);
};
