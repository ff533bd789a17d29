// SPDX-License-Identifier: MIT
// VirtualUsbAccessTest: the simulator's mice as USB devices, with the real
// simulator and driver host on a private bus: matching and termination
// notifications, opening a busy mouse and the firmware request (both through
// the driver host), and every other request refused.
#include "Platform/virtual/VirtualUsbAccess.h"
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/virtual/SimulatorBus.h"
#include "tests/support/SuiteHarness.h"

#include <QCoreApplication>
#include <QDBusPendingReply>

#include <gtest/gtest.h>

#include <array>

namespace {

// Splits a command on spaces, e.g. "plug --generation 2" into three arguments.
QStringList split(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The ids of a list of devices, e.g. "sim-1 sim-3".
QString idsOf(const std::vector<UsbDevice>& devices) {
    // Joins the ids in list order, so each comparison checks order as well as content.
    QStringList ids;
    for (const UsbDevice& device : devices) {
        ids.append(QString::fromStdString(device.id));
    }
    return ids.join(QLatin1Char(' '));
}

class VirtualUsbAccessTest : public ::testing::Test {
protected:
    // Starts the bus, the simulator and the driver host, then makes a direct simulator proxy that
    // settle uses.
    void SetUp() override {
        ASSERT_TRUE(suite.startBus()) << qPrintable(suite.error());
        ASSERT_TRUE(suite.startSimulator()) << qPrintable(suite.error());
        ASSERT_TRUE(suite.startDriverHost()) << qPrintable(suite.error());
        fSimulator = SimulatorBus::proxy(suite.connection());
    }

    // The id the simulator gave the new mouse.
    QString plug(const char* options) {
        // The simulator prints the new mouse's number; the id is "sim-" plus the trimmed output,
        // e.g. "1\n" gives "sim-1". EXPECT rather than ASSERT, so a string is returned even on
        // failure.
        const auto result = suite.sim(split(options));
        EXPECT_TRUE(result.ok()) << options << ": " << qPrintable(result.err);
        return QStringLiteral("sim-") + result.out.trimmed();
    }

    // Registers for both generations, recording what arrives.
    void registerBoth(VirtualUsbAccess& usb) {
        // Index 0 is the V1 product and index 1 the V2 product. Each index selects its own slot in
        // presentAtStart, added and removed.
        for (int generation = 0; generation < 2; ++generation) {
            const std::uint16_t product =
                generation == 0 ? kSablecoilV1ProductId : kSablecoilV2ProductId;
            // Devices already present come back as the return value and go into presentAtStart.
            // Later arrivals reach the callback, which appends them to added.
            const auto present = usb.addMatchingNotification(
                kSablecoilVendorId, product, [this, generation](const auto& devices) {
                    added[generation].insert(added[generation].end(), devices.begin(),
                                             devices.end());
                });
            // ASSERT in this helper returns only from the helper, not from the calling test.
            ASSERT_TRUE(present.ok()) << present.message();
            presentAtStart[generation] = present.value();
            // Removals for this product are appended to removed for the same generation.
            ASSERT_TRUE(usb.addTerminationNotification(kSablecoilVendorId, product,
                                                       [this, generation](const auto& devices) {
                                                           removed[generation].insert(
                                                               removed[generation].end(),
                                                               devices.begin(), devices.end());
                                                       })
                            .ok());
        }
    }

    // The simulator has sent every signal before its answer; they are handled here.
    void settle() {
        // The blocking ListMice call is answered after the simulator's earlier signals;
        // processEvents then delivers them to the callbacks.
        QDBusPendingReply<QList<uint>> mice = fSimulator->ListMice();
        mice.waitForFinished();
        ASSERT_FALSE(mice.isError()) << qPrintable(mice.error().message());
        QCoreApplication::processEvents();
    }

    SuiteHarness suite;
    // Proxy to the simulator, used only by settle.
    std::unique_ptr<SimulatorProxy> fSimulator;
    std::array<std::vector<UsbDevice>, 2> presentAtStart;
    std::array<std::vector<UsbDevice>, 2> added;
    std::array<std::vector<UsbDevice>, 2> removed;
};

// Ids follow plug order (sim-1, sim-2, sim-3). Registration splits them by product: V1 gets sim-2,
// and V2 gets sim-1 then sim-3.
TEST_F(VirtualUsbAccessTest, MiceAlreadyThereAreReturnedAtRegistration) {
    EXPECT_EQ(plug("plug --generation 2"), QStringLiteral("sim-1"));
    EXPECT_EQ(plug("plug --generation 1"), QStringLiteral("sim-2"));
    EXPECT_EQ(plug("plug --generation 2"), QStringLiteral("sim-3"));
    VirtualUsbAccess usb(suite.connection());
    registerBoth(usb);
    EXPECT_EQ(idsOf(presentAtStart[0]), QStringLiteral("sim-2"));
    EXPECT_EQ(idsOf(presentAtStart[1]), QStringLiteral("sim-1 sim-3"));
    ASSERT_EQ(presentAtStart[1].size(), 2u);
    EXPECT_EQ(presentAtStart[1][0].idVendor, kSablecoilVendorId);
    EXPECT_EQ(presentAtStart[1][0].idProduct, kSablecoilV2ProductId);
    settle();
    // After a settle, the callbacks have still not run for mice that were returned at
    // registration.
    EXPECT_TRUE(added[0].empty() && added[1].empty()) << "present mice are not announced again";
}

// The announcement waits for a driver host to bind the mouse. After the plug and a settle nothing
// has arrived, and the callback runs only after startDriverHost here.
TEST_F(VirtualUsbAccessTest, PlugIsAnnouncedOnceTheHostHasBoundIt) {
    VirtualUsbAccess usb(suite.connection());
    registerBoth(usb);
    EXPECT_EQ(plug("plug --generation 2"), QStringLiteral("sim-1"));
    settle();
    EXPECT_TRUE(added[1].empty()) << "announced before any host took the mouse";

    ASSERT_TRUE(suite.startDriverHost()) << qPrintable(suite.error());
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return !added[1].empty(); }));
    EXPECT_EQ(idsOf(added[1]), QStringLiteral("sim-1"));
    EXPECT_EQ(added[1][0].idProduct, kSablecoilV2ProductId);
    // By then the driver host has published the mouse's instance.
    EXPECT_EQ(suite.managedPaths().size(), 1);

    // With a host running, the next plug is announced too, for its own generation only.
    EXPECT_EQ(plug("plug --generation 1"), QStringLiteral("sim-2"));
    // The V1 plug is announced to the V1 registration only; the V2 list still holds just sim-1.
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return !added[0].empty(); }));
    settle();
    EXPECT_EQ(idsOf(added[0]), QStringLiteral("sim-2"));
    EXPECT_EQ(idsOf(added[1]), QStringLiteral("sim-1"));
}

TEST_F(VirtualUsbAccessTest, PlugWithoutAHostIsAnnouncedAfterTheWait) {
    VirtualUsbAccess usb(suite.connection());
    registerBoth(usb);
    EXPECT_EQ(plug("plug --generation 1"), QStringLiteral("sim-1"));
    // No host ever comes: the mouse is announced when the bind wait ends.
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return !added[0].empty(); },
                                        VirtualUsbAccess::kBindWaitMs + SuiteHarness::kWaitMs));
    // Once the wait ends the mouse is announced to its own generation only.
    EXPECT_EQ(idsOf(added[0]), QStringLiteral("sim-1"));
    EXPECT_TRUE(added[1].empty());
}

TEST_F(VirtualUsbAccessTest, UnplugTerminatesTheMatchingRegistrationOnly) {
    ASSERT_TRUE(suite.startDriverHost()) << qPrintable(suite.error());
    EXPECT_EQ(plug("plug --generation 1"), QStringLiteral("sim-1"));
    VirtualUsbAccess usb(suite.connection());
    registerBoth(usb);
    EXPECT_EQ(plug("plug --generation 2 --wait"), QStringLiteral("sim-2"));
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return !added[1].empty(); }));

    // Unplugging mouse 1, the V1 sim-1, terminates only the V1 registration.
    ASSERT_TRUE(suite.sim(split("unplug 1")).ok());
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return !removed[0].empty(); }));
    settle();
    EXPECT_EQ(idsOf(removed[0]), QStringLiteral("sim-1"));
    EXPECT_TRUE(removed[1].empty());

    // Unplugging sim-2 reaches only the V2 list; the earlier V1 removal stays as it was.
    ASSERT_TRUE(suite.sim(split("unplug 2")).ok());
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return !removed[1].empty(); }));
    settle();
    EXPECT_EQ(idsOf(removed[1]), QStringLiteral("sim-2"));
    EXPECT_EQ(idsOf(removed[0]), QStringLiteral("sim-1"));
}

class VirtualUsbAccessBusyTest : public VirtualUsbAccessTest,
                                 public ::testing::WithParamInterface<int> {};

// With busy count N, the first N opens give kIoExclusiveAccess and the next succeeds. For example,
// with 3, opens 1 to 3 are refused and open 4 succeeds. A further open of the already-open mouse
// also succeeds.
TEST_P(VirtualUsbAccessBusyTest, OpenIsExclusiveAccessForTheBusyCount) {
    const int busy = GetParam();
    const QString options = QStringLiteral("plug --generation 1 --wait --busy %1").arg(busy);
    EXPECT_EQ(plug(qPrintable(options)), QStringLiteral("sim-1"));
    VirtualUsbAccess usb(suite.connection());
    registerBoth(usb);
    ASSERT_EQ(presentAtStart[0].size(), 1u);
    const UsbDevice mouse = presentAtStart[0][0];
    for (int i = 0; i < busy; ++i) {
        EXPECT_EQ(usb.open(mouse), kIoExclusiveAccess) << "open " << i + 1;
    }
    EXPECT_EQ(usb.open(mouse), kIoSuccess);
    EXPECT_EQ(usb.open(mouse), kIoSuccess);
    usb.close(mouse);
}

// With 0, the very first open succeeds.
INSTANTIATE_TEST_SUITE_P(Counts, VirtualUsbAccessBusyTest, ::testing::Values(0, 1, 3));

TEST_F(VirtualUsbAccessTest, FirmwareRequestAnswersHighByteFirst) {
    EXPECT_EQ(plug("plug --generation 2 --wait --firmware 0x0203"), QStringLiteral("sim-1"));
    VirtualUsbAccess usb(suite.connection());
    registerBoth(usb);
    ASSERT_EQ(presentAtStart[1].size(), 1u);
    const UsbDevice mouse = presentAtStart[1][0];
    ASSERT_EQ(usb.open(mouse), kIoSuccess);

    // 0xEE fills every byte, so any byte the request leaves unwritten stays visible.
    std::array<std::uint8_t, 3> data{0xEE, 0xEE, 0xEE};
    DeviceRequest request;
    request.bmRequestType = 0xA1;
    request.bRequest = 0x01;
    request.wValue = 5;
    request.wIndex = 0;
    request.wLength = 2;
    request.data = data.data();
    // The firmware 0x0203 comes back high byte first: data[0] is 0x02 and data[1] is 0x03. With
    // wLength 2, data[2] keeps 0xEE.
    ASSERT_EQ(usb.deviceRequest(mouse, request), kIoSuccess);
    EXPECT_EQ(data, (std::array<std::uint8_t, 3>{0x02, 0x03, 0xEE})) << "two bytes, no more";
}

// A device, the status of opening it, a request and the status it gets.
struct RequestCase {
    const char* name;
    DeviceRequest request;
    // The device is built here, not taken from a registration, so ids that the simulator never
    // gave can be tried.
    const char* device; // the UsbDevice id
    IoStatus openStatus;
    IoStatus status;
};

class VirtualUsbAccessRequestTest : public VirtualUsbAccessTest,
                                    public ::testing::WithParamInterface<RequestCase> {};

TEST_P(VirtualUsbAccessRequestTest, GivesTheStatus) {
    EXPECT_EQ(plug("plug --generation 1 --wait"), QStringLiteral("sim-1"));
    VirtualUsbAccess usb(suite.connection());
    std::array<std::uint8_t, 4> data{0x02, 0x01, 0x01, 0x03};
    DeviceRequest request = GetParam().request;
    // A buffer is attached only when the request has a length; otherwise data keeps its default.
    if (request.wLength > 0) {
        request.data = data.data();
    }
    const UsbDevice device{GetParam().device, kSablecoilVendorId, kSablecoilV1ProductId, 0x0100};
    EXPECT_EQ(usb.open(device), GetParam().openStatus);
    EXPECT_EQ(usb.deviceRequest(device, request), GetParam().status);
    // No case sends a command to mouse 1, whatever its statuses.
    EXPECT_TRUE(suite.commands(1).isEmpty())
        << "nothing but the firmware request reaches the mouse";
}

// wIndex and data keep DeviceRequest's defaults.
DeviceRequest makeRequest(std::uint8_t type, std::uint8_t request, std::uint16_t value,
                          std::uint16_t length) {
    DeviceRequest r;
    r.bmRequestType = type;
    r.bRequest = request;
    r.wValue = value;
    r.wLength = length;
    return r;
}

// Only the exact firmware request succeeds: type 0xA1, request 0x01, value 5, length 2. Changing
// the value to 6, the length to 4, or the request to 0x02 gives kIoUnsupported. Ids other than
// "sim-" followed by the number of an existing mouse fail open with kIoNoDevice, and the request
// then gives kIoNotOpen. Those ids are "sim-9", "usb-1-2", "sim-1x" and "sim-".
INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualUsbAccessRequestTest,
    ::testing::Values(
        RequestCase{"Firmware", makeRequest(0xA1, 0x01, 5, 2), "sim-1", kIoSuccess, kIoSuccess},
        RequestCase{"SetSettings", makeRequest(0x21, 0x09, 0x0010, 4), "sim-1", kIoSuccess,
                    kIoUnsupported},
        RequestCase{"OtherReport", makeRequest(0xA1, 0x01, 6, 2), "sim-1", kIoSuccess,
                    kIoUnsupported},
        RequestCase{"LongerFirmwareRead", makeRequest(0xA1, 0x01, 5, 4), "sim-1", kIoSuccess,
                    kIoUnsupported},
        RequestCase{"UnknownRequest", makeRequest(0xA1, 0x02, 0, 2), "sim-1", kIoSuccess,
                    kIoUnsupported},
        RequestCase{"UnknownMouse", makeRequest(0xA1, 0x01, 5, 2), "sim-9", kIoNoDevice,
                    kIoNotOpen},
        RequestCase{"NotASimulatorDevice", makeRequest(0xA1, 0x01, 5, 2), "usb-1-2", kIoNoDevice,
                    kIoNotOpen},
        RequestCase{"IdWithTrailingText", makeRequest(0xA1, 0x01, 5, 2), "sim-1x", kIoNoDevice,
                    kIoNotOpen},
        RequestCase{"EmptyId", makeRequest(0xA1, 0x01, 5, 2), "sim-", kIoNoDevice, kIoNotOpen}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
