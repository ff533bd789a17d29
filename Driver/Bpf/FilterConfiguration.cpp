// SPDX-License-Identifier: MIT
// FilterConfiguration: the C++ filter's configuration as the kernel
// program's configuration map value.
#include "FilterConfiguration.h"

#include "OrvixSablecoilDriver.h"

// Fills a zero-initialized kernel configuration with one getter read per field of the filter: a
// map type for each of the SC_INPUT_COUNT inputs, the restore type, both sensitivities and the
// wheel speed. The two flags become 1 or 0. A primary button of 2 stays 2, and any other value,
// such as 0 or 3, becomes 1.
sc_filter_config FilterConfiguration::of(const com_orvix_driver_OrvixSablecoilDriver& filter,
                                         std::uint8_t primaryButton) {
    sc_filter_config config{};
    for (std::size_t i = 0; i < SC_INPUT_COUNT; ++i) {
        config.types[i] = filter.mapType(i);
    }
    config.restore_type = filter.restoreType();
    config.sensitivity_x = filter.sensitivityX();
    config.sensitivity_y = filter.sensitivityY();
    config.wheel_speed = filter.wheelSpeed();
    config.left_handed = filter.leftHanded() ? 1 : 0;
    config.otfs_enabled = filter.otfsEnabled() ? 1 : 0;
    config.primary_button = primaryButton == 2 ? 2 : 1;
    return config;
}
