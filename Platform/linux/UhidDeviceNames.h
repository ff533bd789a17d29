// SPDX-License-Identifier: MIT
// UhidDeviceNames: the names of the input devices the driver host makes for
// the mice (one application collection, so the kernel's input device has the
// same name). The desktops that keep pointer settings per device name
// (Xfce's pointers channel) find ours by them.
#pragma once

inline constexpr const char* kUhidNameFirstGeneration = "Orvix Sablecoil";
inline constexpr const char* kUhidNameSecondGeneration = "Orvix Sablecoil (second generation)";
