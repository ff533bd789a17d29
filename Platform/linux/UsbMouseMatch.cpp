// SPDX-License-Identifier: MIT
// UsbMouseMatch: the udev match rule for the suite's mice.
#include "Platform/linux/UsbMouseMatch.h"

#include "Platform/driver/DeviceProtocol.h"

#include <charconv>
#include <cstring>

namespace {

// One hexadecimal field of 1 to 4 digits, up to the next '/' or the end.
bool parseField(std::string_view& rest, std::uint16_t& value, bool last) {
    // A field that is not last must be followed by a '/', and the last field must have none;
    // "1a/2b/3/" therefore fails on its last field.
    const std::size_t slash = rest.find('/');
    if (last != (slash == std::string_view::npos)) {
        return false;
    }
    const std::string_view field = last ? rest : rest.substr(0, slash);
    // One to four hex digits fit in 16 bits, so from_chars cannot overflow here.
    if (field.empty() || field.size() > 4) {
        return false;
    }
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, 16);
    // from_chars must use up the whole field, so "12g" fails.
    if (error != std::errc() || end != field.data() + field.size()) {
        return false;
    }
    rest = last ? std::string_view() : rest.substr(slash + 1);
    return true;
}

} // namespace

// The three fields are parsed in order from the same view: "1a/2b/3" gives 0x1a, 0x2b and 0x3.
std::optional<UsbMouseIdentity> UsbMouseMatch::parseProduct(std::string_view product) {
    UsbMouseIdentity identity;
    if (!parseField(product, identity.idVendor, false) ||
        !parseField(product, identity.idProduct, false) ||
        !parseField(product, identity.bcdDevice, true)) {
        return std::nullopt;
    }
    return identity;
}

bool UsbMouseMatch::isSablecoil(std::uint16_t idVendor, std::uint16_t idProduct) {
    return idVendor == kSablecoilVendorId &&
           (idProduct == kSablecoilV1ProductId || idProduct == kSablecoilV2ProductId);
}

std::optional<UsbMouseIdentity> UsbMouseMatch::match(const char* subsystem, const char* devtype,
                                                     const char* product) {
    // Nulls are rejected before strcmp sees them.
    if (subsystem == nullptr || devtype == nullptr || product == nullptr ||
        std::strcmp(subsystem, "usb") != 0 || std::strcmp(devtype, "usb_device") != 0) {
        return std::nullopt;
    }
    std::optional<UsbMouseIdentity> identity = parseProduct(product);
    if (!identity || !isSablecoil(identity->idVendor, identity->idProduct)) {
        return std::nullopt;
    }
    return identity;
}
