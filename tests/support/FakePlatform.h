// SPDX-License-Identifier: MIT
// FakePlatform: in-memory platform services for the agent's unit tests. Each
// fake records what the code under test asked of it.
#pragma once

#include "Platform/services/ConsoleSession.h"
#include "Platform/services/EventPoster.h"
#include "Platform/services/HidSystem.h"
#include "Platform/services/NotificationCenter.h"
#include "Platform/services/PlatformServices.h"
#include "Platform/services/ServiceRegistry.h"
#include "Platform/services/UsbAccess.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Answers lookups from a list of services and their property dictionaries. matchingServices
// ignores its matching criterion and returns every added handle in the order it was added.
// setProperties records each write in setCalls and never applies it to the stored properties, so
// copyProperties keeps returning what add stored.
class FakeRegistry : public ServiceRegistry {
public:
    struct Service {
        ServiceHandle handle;
        PlistValue properties;
    };
    struct SetCall {
        ServiceHandle service;
        PlistValue properties;
    };

    // The stored properties hold only idVendor and idProduct as int64 values. Adding the same
    // handle twice keeps both entries, and copyProperties then finds the first one.
    void add(const ServiceHandle& handle, std::int64_t vendor, std::int64_t product) {
        services.push_back(
            {handle, PlistValue::dictionary({{"idVendor", PlistValue::int64(vendor)},
                                             {"idProduct", PlistValue::int64(product)}})});
    }

    sc::Result<std::vector<ServiceHandle>> matchingServices(std::string_view) override {
        // With failLookup set, every lookup fails before any service is listed.
        if (failLookup) {
            return sc::Result<std::vector<ServiceHandle>>::fail("lookup failed");
        }
        std::vector<ServiceHandle> handles;
        for (const auto& s : services) {
            handles.push_back(s.handle);
        }
        return handles;
    }
    sc::Result<PlistValue> copyProperties(const ServiceHandle& service) override {
        for (const auto& s : services) {
            if (s.handle == service) {
                return s.properties;
            }
        }
        // A handle that was never added fails the copy rather than yielding an empty dictionary.
        return sc::Result<PlistValue>::fail("no such service");
    }
    IoStatus setProperties(const ServiceHandle& service, const PlistValue& properties) override {
        // The call is recorded whatever setStatus is, so a test can see what was written even when
        // the write is made to fail.
        setCalls.push_back({service, properties});
        return setStatus;
    }
    IoStatus addInterestNotification(const ServiceHandle& service, MessageHandler) override {
        // The handler is dropped, so no interest message is ever delivered; only the service is
        // kept.
        interest.push_back(service);
        return kIoSuccess;
    }
    sc::Status setHostHandler(HostHandler handler) override {
        hostHandler = std::move(handler);
        return sc::Status::success();
    }

    std::vector<Service> services;
    std::vector<SetCall> setCalls;
    std::vector<ServiceHandle> interest;
    HostHandler hostHandler; // what the driver host's start and instances are told to
    IoStatus setStatus = kIoSuccess;
    bool failLookup = false;
};

// setParameters merges each key of the given dictionary into parameters, overwriting keys already
// present and keeping all others, and always succeeds. copyParameters returns the current
// dictionary whatever available says.
class FakeHidSystem : public HidSystem {
public:
    bool isAvailable() override { return available; }
    sc::Result<PlistValue> copyParameters() override { return parameters; }
    IoStatus setParameters(const PlistValue& values) override {
        for (const auto& [key, value] : values.dict()) {
            parameters.set(key, value);
        }
        return kIoSuccess;
    }
    bool available = true;
    PlistValue parameters = PlistValue::dictionary();
};

// Per-device behaviour is keyed by the UsbDevice id. operator[] makes an entry with the defaults
// on first use, so an unknown device opens at once and reports firmware 0.
class FakeUsb : public UsbAccess {
public:
    struct Device {
        // This is how many more opens of the device answer kIoExclusiveAccess, each refusal using
        // up one. For example, 2 gives two refusals and then a success.
        int busyOpens = 0;
        std::uint16_t firmware = 0;
        bool failRequest = false;
    };
    // No device is ever reported as already present, and neither handler is kept, so matching and
    // termination never fire.
    sc::Result<std::vector<UsbDevice>> addMatchingNotification(std::uint16_t, std::uint16_t,
                                                               DevicesHandler) override {
        return std::vector<UsbDevice>{};
    }
    sc::Status addTerminationNotification(std::uint16_t, std::uint16_t, DevicesHandler) override {
        return sc::Status::success();
    }
    IoStatus open(const UsbDevice& device) override {
        // Counts every attempt, refused ones included.
        ++opens;
        Device& d = devices[device.id];
        if (d.busyOpens > 0) {
            --d.busyOpens;
            return kIoExclusiveAccess;
        }
        return kIoSuccess;
    }
    IoStatus deviceRequest(const UsbDevice& device, DeviceRequest& request) override {
        Device& d = devices[device.id];
        if (d.failRequest) {
            return kIoNotResponding;
        }
        // The firmware goes into the first two data bytes, high byte first: 0x0123 gives
        // data[0]=0x01 and data[1]=0x23. The request's other fields are left as they came.
        request.data[0] = static_cast<std::uint8_t>(d.firmware >> 8);
        request.data[1] = static_cast<std::uint8_t>(d.firmware);
        return kIoSuccess;
    }
    void close(const UsbDevice&) override {}

    std::map<std::string, Device> devices;
    int opens = 0;
};

class FakeSession : public ConsoleSession {
public:
    std::optional<SessionInfo> copySessionInfo() override { return info; }
    // The handler is only stored; a test calls becameActive itself to play a session becoming
    // active.
    void setBecameActiveHandler(std::function<void()> handler) override {
        becameActive = std::move(handler);
    }
    // Set info to std::nullopt to report no console session.
    std::optional<SessionInfo> info = SessionInfo{true, true, "alice", 1000};
    std::function<void()> becameActive;
};

class FakeNotifications : public NotificationCenter {
public:
    struct Posted {
        std::string name;
        std::string object;
        PlistValue userInfo;
    };
    sc::Status post(const std::string& name, const std::string& object,
                    const PlistValue& userInfo) override {
        if (failPosts) {
            return sc::Status::fail("the session bus is gone");
        }
        posted.push_back({name, object, userInfo});
        return sc::Status::success();
    }
    // The returned id is the handler's index in observers, so a test can call observers[id] to
    // deliver a notification. removeObserver does nothing, so ids are never reused and handlers
    // stay in the list.
    int addObserver(const std::string&, const std::string&, Handler handler) override {
        observers.push_back(std::move(handler));
        return static_cast<int>(observers.size()) - 1;
    }
    void removeObserver(int) override {}
    std::vector<Posted> posted;
    std::vector<Handler> observers;
    bool failPosts = false; // every post fails (and is not recorded)
};

// Records posted events in the simulator's log format.
class FakeEvents : public EventPoster {
public:
    IoStatus open() override { return kIoSuccess; }
    // Codes are written in lowercase hex without leading zeros. For example, key code 10 pressed
    // with repeat logs "keydown 0xa repeat=1". A keyup line carries no repeat field, and every
    // post succeeds.
    IoStatus postKey(std::uint8_t keyCode, bool down, bool repeat) override {
        return add(down ? "keydown 0x" + hex(keyCode) + " repeat=" + (repeat ? "1" : "0")
                        : "keyup 0x" + hex(keyCode));
    }
    IoStatus postFlagsChanged(std::uint32_t flags) override { return add("flags 0x" + hex(flags)); }
    IoStatus postKeyboardEvent(std::uint8_t keyCode, bool down) override {
        return add("keyboard 0x" + hex(keyCode) + (down ? " down" : " up"));
    }
    IoStatus postAuxKey(std::uint8_t auxKeyCode) override {
        return add("aux 0x" + hex(auxKeyCode));
    }
    IoStatus postSystemDefined(std::uint8_t subtype) override {
        // The subtype is written in decimal, unlike the other codes.
        return add("sysdefined " + std::to_string(subtype));
    }
    std::vector<std::string> log;

private:
    static std::string hex(std::uint32_t v) {
        // Sixteen bytes hold the at most eight hex digits of any 32-bit value plus the terminator.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%x", v);
        return buffer;
    }
    IoStatus add(std::string line) {
        log.push_back(std::move(line));
        return kIoSuccess;
    }
};

// The platform makes itself the current PlatformServices for its lifetime. Constructing a second
// one replaces the first as current, and destroying either clears the current services rather than
// restoring an earlier one.
class FakePlatform : public PlatformServices {
public:
    FakePlatform() { PlatformServices::setCurrent(this); }
    ~FakePlatform() override { PlatformServices::setCurrent(nullptr); }
    ServiceRegistry& registry() override { return fRegistry; }
    // When set, fHidSystem wins over fHid. The platform never deletes it, so it must outlive every
    // use through this platform.
    HidSystem& hidSystem() override { return fHidSystem ? *fHidSystem : fHid; }
    UsbAccess& usb() override { return fUsb; }
    ConsoleSession& session() override { return fSession; }
    NotificationCenter& notifications() override { return fNotifications; }
    EventPoster& events() override { return fEvents; }

    FakeRegistry fRegistry;
    FakeHidSystem fHid;
    FakeUsb fUsb;
    FakeSession fSession;
    FakeNotifications fNotifications;
    FakeEvents fEvents;
    // Another HID system in place of fHid (a real backend), when set.
    HidSystem* fHidSystem = nullptr;
};
