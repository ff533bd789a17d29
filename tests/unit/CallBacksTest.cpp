// SPDX-License-Identifier: MIT
// Tests of the agent's device, user-switch and settings-broadcast handlers.
#include "CallBacks.h"
#include "AgentState.h"
#include "HidUtils.h"
#include "Platform/bus/PropertyLimits.h"
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/settings/SettingsDomain.h"
#include "Preferences.h"
#include "tests/support/FakePlatform.h"

#include <QTemporaryDir>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

// Both devices report the driver's vendor and product IDs. The firmware each one reports is set
// later by attach.
const UsbDevice kDeviceA{"usb-a", kSablecoilVendorId, kSablecoilV2ProductId, 0x0100};
const UsbDevice kDeviceB{"usb-b", kSablecoilVendorId, kSablecoilV2ProductId, 0x0100};
const ServiceHandle kInstanceA = "/com/orvix/driver/OrvixSablecoilDriver/1";
const ServiceHandle kInstanceB = "/com/orvix/driver/OrvixSablecoilDriver/2";

class CallBacksTest : public testing::Test {
protected:
    // The config home is moved into a temporary directory, so the settings domain read by
    // publishedVersion starts empty for each test. The preferences are built on the shared state
    // only after the HID system is found.
    void SetUp() override {
        ASSERT_TRUE(fConfig.isValid());
        qputenv("XDG_CONFIG_HOME", fConfig.path().toUtf8());
        fState.fHidSystem = FindHidSystem();
        fState.fNotifyPort = true;
        fState.fPreferences = std::make_unique<Preferences>(fState);
    }

    // Sets the firmware that the fake USB device reports and adds the driver instance to the fake
    // registry. A test calls this before the matching device event.
    void attach(const UsbDevice& device, const ServiceHandle& instance, std::uint16_t firmware) {
        fPlatform.fUsb.devices[device.id].firmware = firmware;
        fPlatform.fRegistry.add(instance, kSablecoilVendorId, kSablecoilV2ProductId);
    }
    // Removes the instance from the registry's services only. The test then sends the matching
    // removal event itself.
    void detach(const ServiceHandle& instance) {
        auto& services = fPlatform.fRegistry.services;
        std::erase_if(services, [&](const auto& s) { return s.handle == instance; });
    }
    // Reads FirmwareVersion from the second-generation domain. -1 means nothing was ever written.
    std::int64_t publishedVersion() {
        return SettingsDomain(SettingsDomain::kSecondGeneration)
            .copyValue("FirmwareVersion")
            .toInt64(-1);
    }

    QTemporaryDir fConfig;
    FakePlatform fPlatform;
    AgentState fState;
};

TEST_F(CallBacksTest, TwoDevicesComeAndGo) {
    attach(kDeviceA, kInstanceA, 0x0102);
    DeviceAddedNotifProc(fState, {kDeviceA});
    // The most recently added device becomes the current instance, and its firmware is published.
    EXPECT_EQ(fState.fSablecoil, kInstanceA);
    EXPECT_EQ(publishedVersion(), 0x0102);

    attach(kDeviceB, kInstanceB, 0x0200);
    DeviceAddedNotifProc(fState, {kDeviceB});
    EXPECT_EQ(fState.fSablecoil, kInstanceB);
    EXPECT_EQ(publishedVersion(), 0x0200);

    const std::size_t pushes = fPlatform.fRegistry.setCalls.size();
    detach(kInstanceB);
    DeviceRemovedNotifProc(fState, {kDeviceB});
    // When B goes, the agent falls back to A, publishes A's firmware again and pushes the settings
    // to A.
    EXPECT_EQ(fState.fSablecoil, kInstanceA);
    EXPECT_EQ(publishedVersion(), 0x0102);
    EXPECT_GT(fPlatform.fRegistry.setCalls.size(), pushes);
    EXPECT_EQ(fPlatform.fRegistry.setCalls.back().service, kInstanceA);

    detach(kInstanceA);
    DeviceRemovedNotifProc(fState, {kDeviceA});
    EXPECT_TRUE(fState.fSablecoil.empty());
    // Once no device is left, the current instance is empty and 0 is published.
    EXPECT_EQ(publishedVersion(), 0);
    // Each instance is registered once, in the order it first appeared.
    EXPECT_EQ(fPlatform.fRegistry.interest, (std::vector<ServiceHandle>{kInstanceA, kInstanceB}));
}

TEST_F(CallBacksTest, SameInstanceIsRegisteredOnce) {
    attach(kDeviceA, kInstanceA, 0x0102);
    DeviceAddedNotifProc(fState, {kDeviceA});
    // A repeated add event for the same device does not register its instance a second time.
    DeviceAddedNotifProc(fState, {kDeviceA});
    EXPECT_EQ(fPlatform.fRegistry.interest, std::vector<ServiceHandle>{kInstanceA});
}

// A restarted host publishes the same instance path again: the agent
// registers with it afresh and pushes the settings as soon as it is there,
// while a further mouse of a living host is left to the device events.
TEST_F(CallBacksTest, RestartedHostIsRegisteredAfreshAndConfigured) {
    attach(kDeviceA, kInstanceA, 0x0102);
    DeviceAddedNotifProc(fState, {kDeviceA});
    ASSERT_EQ(fPlatform.fRegistry.interest, std::vector<ServiceHandle>{kInstanceA});

    detach(kInstanceA);
    // The host has started but publishes no instance yet, so nothing is chosen.
    DriverHostNotifProc(fState, ServiceRegistry::HostEvent::Started); // no instance yet
    EXPECT_TRUE(fState.fSablecoil.empty());
    const std::size_t pushes = fPlatform.fRegistry.setCalls.size();
    attach(kDeviceA, kInstanceA, 0x0102);
    DriverHostNotifProc(fState, ServiceRegistry::HostEvent::InstanceAdded);
    EXPECT_EQ(fState.fSablecoil, kInstanceA);
    // The same path is registered again, so it appears twice in the interest list.
    EXPECT_EQ(fPlatform.fRegistry.interest, (std::vector<ServiceHandle>{kInstanceA, kInstanceA}));
    // Exactly one property set reaches the re-published instance.
    ASSERT_EQ(fPlatform.fRegistry.setCalls.size(), pushes + 1);
    EXPECT_EQ(fPlatform.fRegistry.setCalls.back().service, kInstanceA);

    attach(kDeviceB, kInstanceB, 0x0200);
    // A further instance on a host that is still running is left to the device events. The current
    // instance stays A and nothing more is pushed.
    DriverHostNotifProc(fState, ServiceRegistry::HostEvent::InstanceAdded);
    EXPECT_EQ(fState.fSablecoil, kInstanceA);
    EXPECT_EQ(fPlatform.fRegistry.setCalls.size(), pushes + 1);
}

TEST_F(CallBacksTest, FailedFirmwareReadPublishesZero) {
    attach(kDeviceA, kInstanceA, 0x0102);
    attach(kDeviceB, kInstanceB, 0x0200);
    // The firmware read fails for B. Adding both devices in one event then publishes 0, while
    // fOldVersion still keeps A's 0x0102.
    fPlatform.fUsb.devices[kDeviceB.id].failRequest = true;
    DeviceAddedNotifProc(fState, {kDeviceA, kDeviceB});
    EXPECT_EQ(publishedVersion(), 0);
    EXPECT_EQ(fState.fOldVersion, 0x0102);
}

TEST_F(CallBacksTest, BusyDeviceIsRetriedWithinOneBudget) {
    attach(kDeviceA, kInstanceA, 0x0102);
    // The first two opens report busy. Each busy open prints its attempt number, 1 and then 2. The
    // third open succeeds, so A's firmware is still published.
    fPlatform.fUsb.devices[kDeviceA.id].busyOpens = 2;
    testing::internal::CaptureStderr();
    DeviceAddedNotifProc(fState, {kDeviceA});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error:1, Exclusive access err, sleeping on it\n\n"
              "error:2, Exclusive access err, sleeping on it\n\n");
    EXPECT_EQ(publishedVersion(), 0x0102);
}

TEST_F(CallBacksTest, NothingHappensWhileLoggedOut) {
    // The session is not on the console. The firmware is read, but no instance is chosen, nothing
    // is pushed and nothing is published, so the version reads -1.
    fPlatform.fSession.info->onConsole = false;
    attach(kDeviceA, kInstanceA, 0x0102);
    DeviceAddedNotifProc(fState, {kDeviceA});
    EXPECT_TRUE(fState.fSablecoil.empty());
    EXPECT_TRUE(fPlatform.fRegistry.setCalls.empty());
    EXPECT_EQ(publishedVersion(), -1);
    EXPECT_EQ(fState.fCurrVersion, 0x0102); // read and remembered all the same
}

TEST_F(CallBacksTest, UserSwitchPushesAgainWithoutNewRegistration) {
    attach(kDeviceA, kInstanceA, 0x0102);
    DeviceAddedNotifProc(fState, {kDeviceA});
    const std::size_t pushes = fPlatform.fRegistry.setCalls.size();
    // A user switch returns 0 and pushes the settings again, but the interest list keeps its
    // single entry.
    EXPECT_EQ(SwitchEventsHandler(fState), 0);
    EXPECT_GT(fPlatform.fRegistry.setCalls.size(), pushes);
    EXPECT_EQ(fPlatform.fRegistry.interest.size(), 1u);
    EXPECT_EQ(publishedVersion(), 0x0102);
}

TEST_F(CallBacksTest, PrefsChangePushesTheDictionaryAsItCame) {
    attach(kDeviceA, kInstanceA, 0x0102);
    fState.SetSablecoil(kInstanceA);
    // The dictionary reaches the driver with its own entries in order, followed by DeviceVersion
    // 2. The settings domain is not created.
    PrefNotifProc(fState, PlistValue::dictionary({{"Resolution", PlistValue::int32(1)},
                                                  {"ProfileNumber", PlistValue::int32(4)}}));
    ASSERT_EQ(fPlatform.fRegistry.setCalls.size(), 1u);
    EXPECT_EQ(fPlatform.fRegistry.setCalls[0].properties,
              PlistValue::dictionary({{"Resolution", PlistValue::int32(1)},
                                      {"ProfileNumber", PlistValue::int32(4)},
                                      {"DeviceVersion", PlistValue::int32(2)}}));
    // Storage was not touched.
    EXPECT_FALSE(SettingsDomain(SettingsDomain::kSecondGeneration).exists());
}

// A user information beyond the bus limits (too many entries, or one value
// too big) is refused whole: nothing reaches the driver, one line says why.
TEST_F(CallBacksTest, OversizedPrefsChangeIsRefusedWhole) {
    attach(kDeviceA, kInstanceA, 0x0102);
    fState.SetSablecoil(kInstanceA);
    // One known key plus kMaxEntries unknown ones is one entry over the limit.
    PlistValue manyKeys = PlistValue::dictionary({{"Resolution", PlistValue::int32(1)}});
    for (std::size_t i = 0; i < PropertyLimits::kMaxEntries; ++i) {
        manyKeys.set("Unknown" + std::to_string(i), PlistValue::int32(0));
    }
    // A single data value of kMaxValueBytes + 1 bytes is one byte over the value limit.
    PlistValue bigValue = PlistValue::dictionary(
        {{"Resolution", PlistValue::int32(1)},
         {"ButtonMappings", PlistValue::array({PlistValue::data(PlistValue::Data(
                                PropertyLimits::kMaxValueBytes + 1, std::uint8_t{4}))})}});
    for (const PlistValue& info : {manyKeys, bigValue}) {
        testing::internal::CaptureStderr();
        PrefNotifProc(fState, info);
        const std::string printed = testing::internal::GetCapturedStderr();
        // Each refusal prints exactly one line, starting with "PrefsChange refused: ". Neither
        // dictionary produces a property set.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_EQ(printed.rfind("PrefsChange refused: ", 0), 0u) << printed;
    }
    EXPECT_TRUE(fPlatform.fRegistry.setCalls.empty());
}

TEST_F(CallBacksTest, RemainingMouseIsRegisteredWhenTheOneInUseGoes) {
    // Starts from an empty set of registrations.
    fState.fRegistered.clear();
    attach(kDeviceA, kInstanceA, 0x0102);
    attach(kDeviceB, kInstanceB, 0x0200);
    // Both devices arrive in one event. Only the chosen instance, B, is registered then.
    DeviceAddedNotifProc(fState, {kDeviceA, kDeviceB}); // both present at start
    EXPECT_EQ(fState.fSablecoil, kInstanceB);
    EXPECT_EQ(fPlatform.fRegistry.interest, std::vector<ServiceHandle>{kInstanceB});

    detach(kInstanceB);
    DeviceRemovedNotifProc(fState, {kDeviceB});
    EXPECT_EQ(fState.fSablecoil, kInstanceA);
    // A is registered only when it becomes the instance in use.
    EXPECT_EQ(fPlatform.fRegistry.interest, (std::vector<ServiceHandle>{kInstanceB, kInstanceA}));

    // An instance that comes back under a path seen before is registered again.
    detach(kInstanceA);
    // After both are gone, B coming back under a path seen before is registered once more.
    DeviceRemovedNotifProc(fState, {kDeviceA});
    attach(kDeviceB, kInstanceB, 0x0200);
    DeviceAddedNotifProc(fState, {kDeviceB});
    EXPECT_EQ(fPlatform.fRegistry.interest,
              (std::vector<ServiceHandle>{kInstanceB, kInstanceA, kInstanceB}));
}

} // namespace
