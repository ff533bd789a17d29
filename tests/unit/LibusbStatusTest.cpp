// SPDX-License-Identifier: MIT
// LibusbStatusTest: libusb errors as the statuses the filter and the agent
// compare, and the lines a user reads for the errors met when taking a mouse.
#include "Platform/linux/LibusbStatus.h"

#include <libusb.h>

#include <gtest/gtest.h>

namespace {

// Shared by the libusb error map and the transfer status map. name becomes the test's suffix.
struct StatusCase {
    const char* name;
    int libusbError;
    IoStatus status;
};

class LibusbStatusMapTest : public testing::TestWithParam<StatusCase> {};

// Any non-negative result counts as success, including a byte count such as 4. Both ACCESS and
// OTHER map to the general kIoError.
TEST_P(LibusbStatusMapTest, GivesThePlatformStatus) {
    EXPECT_EQ(LibusbStatus::ioStatus(GetParam().libusbError), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, LibusbStatusMapTest,
    testing::Values(StatusCase{"Success", LIBUSB_SUCCESS, kIoSuccess},
                    StatusCase{"BytesTransferred", 4, kIoSuccess},
                    StatusCase{"Stall", LIBUSB_ERROR_PIPE, kIoPipeStall},
                    StatusCase{"Unplugged", LIBUSB_ERROR_NO_DEVICE, kIoNoDevice},
                    StatusCase{"Timeout", LIBUSB_ERROR_TIMEOUT, kIoTimeout},
                    StatusCase{"HeldByAnother", LIBUSB_ERROR_BUSY, kIoExclusiveAccess},
                    StatusCase{"NoPermission", LIBUSB_ERROR_ACCESS, kIoError},
                    StatusCase{"Overflow", LIBUSB_ERROR_OVERFLOW, kIoBadArgument},
                    StatusCase{"Io", LIBUSB_ERROR_IO, kIoNotResponding},
                    StatusCase{"Other", LIBUSB_ERROR_OTHER, kIoError}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

class LibusbTransferStatusTest : public testing::TestWithParam<StatusCase> {};

// A cancelled transfer maps to kIoNotOpen, while the other transfer outcomes map like their
// matching libusb errors.
TEST_P(LibusbTransferStatusTest, GivesThePlatformStatus) {
    EXPECT_EQ(LibusbStatus::transferStatus(GetParam().libusbError), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Transfers, LibusbTransferStatusTest,
    testing::Values(StatusCase{"Completed", LIBUSB_TRANSFER_COMPLETED, kIoSuccess},
                    StatusCase{"Stall", LIBUSB_TRANSFER_STALL, kIoPipeStall},
                    StatusCase{"Unplugged", LIBUSB_TRANSFER_NO_DEVICE, kIoNoDevice},
                    StatusCase{"Cancelled", LIBUSB_TRANSFER_CANCELLED, kIoNotOpen},
                    StatusCase{"Error", LIBUSB_TRANSFER_ERROR, kIoError}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

struct LineCase {
    const char* name;
    int libusbError;
    const char* says;
};

class LibusbStatusLineTest : public testing::TestWithParam<LineCase> {};

// The line must hold no newline, must start with the action and the device path followed by ": "
// (rfind at position 0 checks the prefix), and must contain the phrase for that error.
TEST_P(LibusbStatusLineTest, NamesTheDeviceAndWhatToDo) {
    const std::string line =
        LibusbStatus::line(GetParam().libusbError, "claiming", "/dev/bus/usb/001/004");
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(line.rfind("claiming /dev/bus/usb/001/004: ", 0), 0u) << line;
    EXPECT_NE(line.find(GetParam().says), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LibusbStatusLineTest,
    testing::Values(LineCase{"NoPermission", LIBUSB_ERROR_ACCESS, "permission denied"},
                    LineCase{"HeldByAnother", LIBUSB_ERROR_BUSY, "held by another program"},
                    LineCase{"Stall", LIBUSB_ERROR_PIPE, "stalled"},
                    LineCase{"Unplugged", LIBUSB_ERROR_NO_DEVICE, "went away"}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

} // namespace
