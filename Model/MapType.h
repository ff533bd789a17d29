// SPDX-License-Identifier: MIT
// MapType: which map types carry a payload in a button mapping record. The
// map type codes and the input order themselves are part of the device
// protocol (Platform/driver/DeviceProtocol.h).
//
// A record is one byte of map type followed by its payload: an action string
// for types 3, 4, 6 and 7, a complete nested record for type 5, nothing for
// every other type (a type byte above 7 never has a payload).
#pragma once

#include "Platform/driver/DeviceProtocol.h"

#include <cstdint>

// Payload rule, as a bit set over the type byte, only for types 0 to 7.
inline constexpr std::uint32_t kTextPayloadTypes = 0xD8;   // types 3, 4, 6, 7
inline constexpr std::uint32_t kNestedPayloadTypes = 0x20; // type 5

// True when a record of this type carries an action string after the type byte.
constexpr bool mapTypeHasText(std::uint32_t type) {
    return type <= 7 && ((kTextPayloadTypes >> type) & 1U) != 0;
}

// True when a record of this type carries a nested record after the type byte.
constexpr bool mapTypeHasNestedRecord(std::uint32_t type) {
    return type <= 7 && ((kNestedPayloadTypes >> type) & 1U) != 0;
}
