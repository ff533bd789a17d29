// SPDX-License-Identifier: MIT
// FilterConfiguration: the kernel program's configuration (struct
// sc_filter_config of ReportFilterCore.h) from the C++ filter's, so that
// both filters work with the same values: what the filter's setProperties()
// stored, read once per field, as its report path's snapshot takes them.
#pragma once

#include "ReportFilterCore.h"

#include <cstdint>

class com_orvix_driver_OrvixSablecoilDriver;

class FilterConfiguration {
public:
    // primaryButton is the double click's button (the filter asks the HID
    // system: 2 when the pointer's button mode is left-handed, else 1).
    static sc_filter_config of(const com_orvix_driver_OrvixSablecoilDriver& filter,
                               std::uint8_t primaryButton);
};
