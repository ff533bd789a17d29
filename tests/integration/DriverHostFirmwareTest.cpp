// SPDX-License-Identifier: MIT
// DriverHostFirmwareTest: the host's ReadFirmwareVersion on the virtual
// platform, with the real host and simulator on a private bus: the version of
// a taken mouse, the simulator's busy count, a mouse the host does not hold,
// names of no mouse; and the agent's side of it (DriverFirmwareReader), which
// opens a device and answers the firmware request from the host's answer.
#include "Platform/bus/DriverFirmwareReader.h"
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/value/IoStatus.h"
#include "Platform/virtual/SimulatorBus.h"
#include "tests/support/SuiteHarness.h"

#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>

#include <gtest/gtest.h>

#include <array>

namespace {

// What busctl prints for the method's answer.
QString answer(IoStatus status, unsigned version) {
    // Formats a reply the way busctl prints it: "iq", the status, then the version in decimal. For
    // example, a version of 0x0203 appears as 515.
    return QStringLiteral("iq %1 %2").arg(status).arg(version);
}

// Starts the harness but plugs nothing, because each test plugs its own mouse with its own
// simulator options.
class DriverHostFirmwareTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(suite.start()) << qPrintable(suite.error()); }

    // The host's answer for a device name, as busctl prints it.
    QString read(const QString& device) {
        // Calls ReadFirmwareVersion on the Host interface at the manager path, passing the device
        // name as its single string argument.
        const auto result = suite.busctl(
            {QStringLiteral("call"), QStringLiteral("com.orvix.driver.OrvixSablecoilDriver"),
             QStringLiteral("/com/orvix/driver"),
             QStringLiteral("com.orvix.driver.OrvixSablecoilDriver.Host"),
             QStringLiteral("ReadFirmwareVersion"), QStringLiteral("s"), device});
        // EXPECT rather than ASSERT, so a failed call still returns whatever was printed and the
        // caller's comparison reports the mismatch.
        EXPECT_TRUE(result.ok()) << qPrintable(result.err);
        return result.out.trimmed();
    }

    // The name the host knows a simulated mouse by: "sim-" followed by the simulator id of the
    // last mouse plugged.
    QString mouseName() const { return QStringLiteral("sim-%1").arg(suite.lastMouseId()); }

    SuiteHarness suite;
};

TEST_F(DriverHostFirmwareTest, ReadsTheVersionOfATakenMouse) {
    // A second-generation mouse reporting firmware 0x0203.
    ASSERT_FALSE(suite.plug(2, {QStringLiteral("--firmware"), QStringLiteral("0x0203")}).isEmpty())
        << qPrintable(suite.error());
    EXPECT_EQ(read(mouseName()), answer(kIoSuccess, 0x0203));
    // A read does not consume anything, so a repeat gives the same answer.
    EXPECT_EQ(read(mouseName()), answer(kIoSuccess, 0x0203)) << "as often as asked";
}

TEST_F(DriverHostFirmwareTest, BusyMouseAnswersExclusiveAccessForItsCount) {
    // With --busy 2, the first two reads answer exclusive access with version 0; the count is used
    // up by then, so the third returns the firmware.
    ASSERT_FALSE(suite
                     .plug(1, {QStringLiteral("--busy"), QStringLiteral("2"),
                               QStringLiteral("--firmware"), QStringLiteral("0x0105")})
                     .isEmpty())
        << qPrintable(suite.error());
    EXPECT_EQ(read(mouseName()), answer(kIoExclusiveAccess, 0));
    EXPECT_EQ(read(mouseName()), answer(kIoExclusiveAccess, 0));
    EXPECT_EQ(read(mouseName()), answer(kIoSuccess, 0x0105));
}

TEST_F(DriverHostFirmwareTest, MouseTheHostDoesNotHoldIsBusy) {
    const QString path = suite.plug(1);
    ASSERT_FALSE(path.isEmpty()) << qPrintable(suite.error());
    // Another party takes the mouse's report channel: the host loses the mouse,
    // which stays attached.
    auto simulator = SimulatorBus::proxy(suite.connection());
    // AttachHost hands the mouse's report channel to this connection, so the host no longer holds
    // it while the simulator keeps it attached.
    QDBusPendingReply<QDBusUnixFileDescriptor> taken = simulator->AttachHost(suite.lastMouseId());
    taken.waitForFinished();
    ASSERT_FALSE(taken.isError()) << qPrintable(taken.error().message());
    // Waits for the instance removal first, so the read cannot reach the host while it still holds
    // the mouse.
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return suite.removedPaths().contains(path); }));
    EXPECT_EQ(read(mouseName()), answer(kIoExclusiveAccess, 0));
}

// The parameter is a device name that names no plugged mouse.
class DriverHostFirmwareNameTest : public DriverHostFirmwareTest,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(DriverHostFirmwareNameTest, NoSuchDevice) {
    // A mouse is plugged so the host has something to match against. Every name in the list must
    // still miss it.
    ASSERT_FALSE(suite.plug(1).isEmpty()) << qPrintable(suite.error());
    EXPECT_EQ(read(QString::fromLatin1(GetParam())), answer(kIoNoDevice, 0));
}

// The names are: an unused id, "sim-" with no number, a number with a trailing letter, another
// scheme, the empty string, and a sysfs-style path.
INSTANTIATE_TEST_SUITE_P(Names, DriverHostFirmwareNameTest,
                         ::testing::Values("sim-99", "sim-", "sim-1x", "virtual:1", "",
                                           "/sys/devices/pci0000:00/usb1/1-1"));

TEST_F(DriverHostFirmwareTest, AgentOpensThroughTheHostAndGetsTheVersion) {
    ASSERT_FALSE(suite
                     .plug(2, {QStringLiteral("--busy"), QStringLiteral("1"),
                               QStringLiteral("--firmware"), QStringLiteral("0x0301")})
                     .isEmpty())
        << qPrintable(suite.error());
    // The reader opens devices and carries requests through the host on the harness connection.
    DriverFirmwareReader reader(suite.connection());
    const UsbDevice mouse{mouseName().toStdString(), kSablecoilVendorId, kSablecoilV2ProductId,
                          0x0100};

    // Pre-filled with 0xEE so the bytes the reader writes can be told apart. The third byte stays
    // 0xEE if only two bytes are written.
    std::array<std::uint8_t, 3> data{0xEE, 0xEE, 0xEE};
    DeviceRequest request;
    request.bmRequestType = kReadFirmwareRequestType;
    request.bRequest = kReadFirmwareRequest;
    request.wValue = kReadFirmwareValue;
    request.wLength = kReadFirmwareLength;
    request.data = data.data();
    // A request before open is answered kIoNotOpen without reaching the mouse.
    EXPECT_EQ(reader.deviceRequest(mouse, request), kIoNotOpen) << "not opened yet";

    // The first open uses up the --busy 1 count and answers exclusive access; the second succeeds.
    EXPECT_EQ(reader.open(mouse), kIoExclusiveAccess);
    ASSERT_EQ(reader.open(mouse), kIoSuccess);
    ASSERT_EQ(reader.deviceRequest(mouse, request), kIoSuccess);
    // 0x0301 is written high byte first, as 0x03 then 0x01.
    EXPECT_EQ(data, (std::array<std::uint8_t, 3>{0x03, 0x01, 0xEE}))
        << "high byte first, two bytes";

    // The host carries no other request.
    std::array<std::uint8_t, 4> command{0x02, 0x01, 0x01, 0x03};
    DeviceRequest settings;
    settings.bmRequestType = kSetSettingsRequestType;
    settings.bRequest = kSetSettingsRequest;
    settings.wValue = kSetSettingsValue;
    settings.wLength = kSetSettingsLength;
    settings.data = command.data();
    // A set-settings request through the reader is answered kIoUnsupported, and the empty command
    // list confirms it never reached the mouse.
    EXPECT_EQ(reader.deviceRequest(mouse, settings), kIoUnsupported);
    EXPECT_TRUE(suite.commands(suite.lastMouseId()).isEmpty());

    reader.close(mouse);
    // After close, requests are refused again as not open.
    EXPECT_EQ(reader.deviceRequest(mouse, request), kIoNotOpen);
}

TEST_F(DriverHostFirmwareTest, AgentWithoutAHostSeesTheMouseBusy) {
    ASSERT_FALSE(suite.plug(1).isEmpty()) << qPrintable(suite.error());
    // Stops the host and expects exit status 0, so no process holds the mouse when the reader
    // tries to open it.
    ASSERT_EQ(suite.stopProgram(QStringLiteral("orvix-sablecoil-driver")), 0);
    DriverFirmwareReader reader(suite.connection());
    // With no host to answer, open reports exclusive access rather than no device.
    EXPECT_EQ(reader.open(UsbDevice{mouseName().toStdString(), kSablecoilVendorId,
                                    kSablecoilV1ProductId, 0x0100}),
              kIoExclusiveAccess);
}

} // namespace
