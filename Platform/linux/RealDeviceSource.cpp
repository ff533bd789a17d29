// RealDeviceSource: placeholder for the libusb + uhid backend.
#include "Platform/linux/RealDeviceSource.h"

sc::Status RealDeviceSource::start(DeviceSourceListener& listener) {
    (void)listener;
    return sc::Status::fail("real device backend not available yet; set SABLECOIL_PLATFORM=virtual "
                            "to drive the simulator's mice");
}
