// SPDX-License-Identifier: MIT
// XInputHidSystem: the HID system parameters on the X server's input device
// properties of our own devices.
#include "Platform/linux/XInputHidSystem.h"

#include "Platform/linux/GSettingsHidSystem.h"
#include "Platform/linux/PointerParameters.h"
#include "Platform/linux/UhidDeviceNames.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// X errors of our requests (a device unplugged between the query and the
// change) must not end the process, which Xlib's default handler does.
// Installed around each use and taken away again.
int sErrors = 0;

// Counts the error and returns, so Xlib goes on instead of ending the process.
int countError(Display* /*display*/, XErrorEvent* /*event*/) {
    ++sErrors;
    return 0;
}

// The handler is process-wide, so only one trap can be in force at a time. The XSync before
// installing it lets errors from earlier requests reach the previous handler rather than this
// count.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : fDisplay(display) {
        XSync(fDisplay, False);
        sErrors = 0;
        fPrevious = XSetErrorHandler(countError);
    }
    ~ErrorTrap() { XSetErrorHandler(fPrevious); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // Whether the requests so far ended without an error.
    bool clean() {
        // Syncing first makes the server answer every request sent so far, so their errors are
        // counted before sErrors is checked.
        XSync(fDisplay, False);
        return sErrors == 0;
    }

private:
    Display* fDisplay;
    int (*fPrevious)(Display*, XErrorEvent*) = nullptr;
};

struct Property {
    Atom type = None;
    int format = 0;
    std::vector<unsigned char> bytes; // the items as the server gives them
    unsigned long items = 0;
};

// Gives nothing when the request fails or the device has no such property (type None); otherwise
// the type, format, item count and raw bytes.
std::optional<Property> readProperty(Display* display, int device, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XIGetProperty(display, device, property, 0, 16, False, AnyPropertyType, &type, &format,
                      &items, &after, &data) != Success) {
        return std::nullopt;
    }
    Property result;
    result.type = type;
    result.format = format;
    result.items = items;
    if (data != nullptr) {
        // 32-bit items come as longs from Xlib.
        const std::size_t size = format == 32 ? items * sizeof(long) : items * (format / 8);
        result.bytes.assign(data, data + size);
        XFree(data);
    }
    // Checked after XFree, so the buffer is freed on this path too.
    if (type == None) {
        return std::nullopt;
    }
    return result;
}

// Reads 4 bytes in the given order: bytes 01 02 03 04 give 0x01020304 most significant first, and
// 0x04030201 otherwise.
std::uint32_t card32(const unsigned char* p, bool msbFirst) {
    return msbFirst ? (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                          (std::uint32_t(p[2]) << 8) | p[3]
                    : (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) |
                          (std::uint32_t(p[1]) << 8) | p[0];
}

// Rounds up to a multiple of 4: 0 stays 0, 5 becomes 8, 8 stays 8.
std::size_t padded(std::size_t n) {
    return (n + 3) & ~std::size_t(3);
}

} // namespace

XInputHidSystem::XInputHidSystem(std::string displayName) : fDisplayName(std::move(displayName)) {}

XInputHidSystem::~XInputHidSystem() {
    disconnect();
}

// A connection for one operation only: Xlib ends the program when a
// connection it holds finds the server gone, so none is kept between
// operations (the X server may stop or restart while the agent runs on).
bool XInputHidSystem::connect() {
    // An operation already connected reuses its connection.
    if (fDisplay != nullptr) {
        return true;
    }
    // A null name makes Xlib use the DISPLAY environment variable.
    Display* display = XOpenDisplay(fDisplayName.empty() ? nullptr : fDisplayName.c_str());
    if (display == nullptr) {
        fError = "the X server (" + (fDisplayName.empty() ? std::string("DISPLAY") : fDisplayName) +
                 ") cannot be reached";
        return false;
    }
    int opcode = 0;
    int event = 0;
    int error = 0;
    // The client asks for version 2.0, and any failure of the extension query or the version query
    // rejects the server.
    int major = 2;
    int minor = 0;
    if (XQueryExtension(display, "XInputExtension", &opcode, &event, &error) == False ||
        XIQueryVersion(display, &major, &minor) != Success) {
        fError = "the X server has no XInput 2";
        XCloseDisplay(display);
        return false;
    }
    // Kept only once both checks have passed; otherwise the connection was closed above.
    fDisplay = display;
    return true;
}

void XInputHidSystem::disconnect() {
    if (fDisplay != nullptr) {
        XCloseDisplay(fDisplay);
        fDisplay = nullptr;
    }
}

// Connects and disconnects at once; nothing is kept.
bool XInputHidSystem::isAvailable() {
    const bool reached = connect();
    disconnect();
    return reached;
}

void XInputHidSystem::tellOnce(const std::string& text) {
    // fTold filters out repeats, and fNotices keeps each text in the order it was first said.
    if (fTold.insert(text).second) {
        fNotices.push_back(text);
        std::fprintf(stderr, "Sablecoil: %s\n", text.c_str());
    }
}

std::vector<int> XInputHidSystem::ourDevices() {
    std::vector<int> ids;
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(fDisplay, XIAllDevices, &count);
    for (int i = 0; i < count && devices != nullptr; ++i) {
        const XIDeviceInfo& device = devices[i];
        // Only slave pointers whose name exactly matches one of the two uhid names; master
        // pointers and other devices are skipped.
        if (device.use != XISlavePointer || device.name == nullptr) {
            continue;
        }
        if (std::strcmp(device.name, kUhidNameFirstGeneration) == 0 ||
            std::strcmp(device.name, kUhidNameSecondGeneration) == 0) {
            ids.push_back(device.deviceid);
        }
    }
    if (devices != nullptr) {
        XIFreeDeviceInfo(devices);
    }
    return ids;
}

// Layout: byte 0 is the byte order, bytes 8 to 11 hold the number of settings, and settings start
// at 12. Each setting has a 4-byte head (type in byte 0, name length in bytes 2 and 3), then the
// name padded to 4, a 4-byte serial and a value that depends on the type. at never passes size, so
// size - at cannot wrap.
std::optional<int> XInputHidSystem::doubleClickFromXsettings(const unsigned char* data,
                                                             std::size_t size) {
    if (data == nullptr || size < 12) {
        return std::nullopt;
    }
    const bool msbFirst = data[0] == 1; // MSBFirst, else LSBFirst
    const std::uint32_t settings = card32(data + 8, msbFirst);
    std::size_t at = 12;
    static constexpr char kName[] = "Net/DoubleClickTime";
    for (std::uint32_t i = 0; i < settings; ++i) {
        if (size - at < 4) {
            return std::nullopt;
        }
        const unsigned char type = data[at];
        const std::size_t nameLength = msbFirst ? (std::size_t(data[at + 2]) << 8) | data[at + 3]
                                                : (std::size_t(data[at + 3]) << 8) | data[at + 2];
        at += 4;
        // Example: the 19-character name pads to 20, so the head, name and serial take 4 + 20 + 4
        // bytes.
        if (size - at < padded(nameLength) + 4) {
            return std::nullopt;
        }
        const std::string_view name(reinterpret_cast<const char*>(data + at), nameLength);
        at += padded(nameLength) + 4; // the name and the last-change serial
        switch (type) {
        case 0: // integer
            if (size - at < 4) {
                return std::nullopt;
            }
            if (name == kName) {
                // The first setting with the name wins; the value is read as signed 32 bits, and
                // copyParameters clamps a negative one to 0.
                return static_cast<std::int32_t>(card32(data + at, msbFirst));
            }
            at += 4;
            break;
        case 1: { // string
            if (size - at < 4) {
                return std::nullopt;
            }
            const std::size_t length = card32(data + at, msbFirst);
            at += 4;
            // The length is compared with size first, so padded() cannot overflow on a huge
            // length.
            if (length > size || size - at < padded(length)) {
                return std::nullopt;
            }
            at += padded(length);
            break;
        }
        case 2: // colour
            if (size - at < 8) {
                return std::nullopt;
            }
            at += 8;
            break;
        default:
            // An unknown type has no known size, so the rest cannot be walked and the whole parse
            // gives nothing.
            return std::nullopt;
        }
    }
    // Every setting was read and none had the name.
    return std::nullopt;
}

std::optional<int> XInputHidSystem::xsettingsDoubleClick() {
    // The manager owns one selection per screen, "_XSETTINGS_S0" for screen 0.
    const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(fDisplay));
    const Window owner =
        XGetSelectionOwner(fDisplay, XInternAtom(fDisplay, selection.c_str(), False));
    if (owner == None) {
        return std::nullopt;
    }
    ErrorTrap trap(fDisplay); // the manager may go away meanwhile
    const Atom settings = XInternAtom(fDisplay, "_XSETTINGS_SETTINGS", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<int> result;
    // LONG_MAX / 4 reads the whole property. The requested type is the _XSETTINGS_SETTINGS atom
    // itself, and with format 8 the item count is the byte count.
    if (XGetWindowProperty(fDisplay, owner, settings, 0, LONG_MAX / 4, False, settings, &type,
                           &format, &items, &after, &data) == Success &&
        data != nullptr && format == 8) {
        result = doubleClickFromXsettings(data, items);
    }
    if (data != nullptr) {
        XFree(data);
    }
    // Any X error during the read throws the result away.
    return trap.clean() ? result : std::nullopt;
}

sc::Result<PlistValue> XInputHidSystem::copyParameters() {
    if (!connect()) {
        return sc::Result<PlistValue>::fail(fError);
    }
    // Disconnects on every return below, once the operation ends.
    const Connection connection(*this);
    // Defaults when no device of ours exists: 400 ms, right-handed, and the acceleration that
    // speed 0 maps to. Only the first device found is read.
    const int clickMs = xsettingsDoubleClick().value_or(kDefaultDoubleClickMs);
    bool leftHanded = false;
    double acceleration = GSettingsHidSystem::accelerationForSpeed(0.0);
    const std::vector<int> devices = ourDevices();
    if (!devices.empty()) {
        ErrorTrap trap(fDisplay);
        const int device = devices.front();
        // With only-if-exists set, an atom the server lacks is None, readProperty then gives
        // nothing and the default stays.
        if (auto left = readProperty(fDisplay, device, XInternAtom(fDisplay, kLeftHanded, True));
            left && left->format == 8 && !left->bytes.empty()) {
            leftHanded = left->bytes[0] != 0;
        }
        auto profile = readProperty(fDisplay, device, XInternAtom(fDisplay, kAccelProfile, True));
        // Flat only when the first entry (adaptive) is off and the second (flat) is on; then the
        // speed is not looked at.
        const bool flat = profile && profile->format == 8 && profile->bytes.size() >= 2 &&
                          profile->bytes[1] != 0 && profile->bytes[0] == 0;
        auto speed = readProperty(fDisplay, device, XInternAtom(fDisplay, kAccelSpeed, True));
        if (flat) {
            acceleration = 0.0;
        } else if (speed && speed->format == 32 && speed->bytes.size() >= sizeof(long)) {
            // A 32-bit float item, delivered in a long's low 32 bits.
            long raw = 0;
            std::memcpy(&raw, speed->bytes.data(), sizeof raw);
            const auto bits = static_cast<std::uint32_t>(raw);
            float value = 0;
            std::memcpy(&value, &bits, sizeof value);
            acceleration = GSettingsHidSystem::accelerationForSpeed(value);
        }
        (void)trap.clean();
    }
    return PointerParameters::dictionary(std::max(clickMs, 0), leftHanded, acceleration);
}

// Applies what it can and reports the worst outcome: kIoUnsupported for anything that cannot be
// set, and kIoError only when something was written and X then reported an error.
IoStatus XInputHidSystem::setParameters(const PlistValue& parameters) {
    if (!connect()) {
        return kIoNoDevice;
    }
    const Connection connection(*this);
    PointerParameters changes;
    if (const IoStatus checked = PointerParameters::parse(parameters, changes);
        checked != kIoSuccess) {
        return checked;
    }
    IoStatus status = kIoSuccess;
    // The double-click time is never set; the other parameters are still applied.
    if (changes.doubleClickMs) {
        tellOnce("the double-click time cannot be set in this X session: the XSETTINGS manager "
                 "owns it, and no desktop settings this suite knows keep it");
        status = kIoUnsupported;
    }
    // A request for the double-click time alone ends here without looking for devices.
    if (!changes.leftHanded && !changes.acceleration) {
        return status;
    }
    const std::vector<int> devices = ourDevices();
    if (devices.empty()) {
        tellOnce("the X server has no input device of ours (\"" +
                 std::string(kUhidNameSecondGeneration) + "\" or \"" + kUhidNameFirstGeneration +
                 "\"): the primary button and the acceleration cannot be set");
        return kIoNoDevice;
    }
    const Atom leftHanded = XInternAtom(fDisplay, kLeftHanded, True);
    const Atom profile = XInternAtom(fDisplay, kAccelProfile, True);
    const Atom speed = XInternAtom(fDisplay, kAccelSpeed, True);
    // FLOAT is created if missing, unlike the property atoms above, which must already exist on
    // the server.
    const Atom floatType = XInternAtom(fDisplay, "FLOAT", False);
    ErrorTrap trap(fDisplay);
    bool written = false;
    for (const int device : devices) {
        if (changes.leftHanded) {
            // The property is read first, so only devices that have it get written.
            if (leftHanded != None && readProperty(fDisplay, device, leftHanded)) {
                unsigned char on = *changes.leftHanded ? 1 : 0;
                XIChangeProperty(fDisplay, device, leftHanded, XA_INTEGER, 8, PropModeReplace, &on,
                                 1);
                written = true;
            } else {
                tellOnce(std::string("our input device has no \"") + kLeftHanded +
                         "\" property (not driven by the X server's libinput driver): the "
                         "primary button cannot be set");
                status = kIoUnsupported;
            }
        }
        if (changes.acceleration) {
            const auto current =
                profile != None ? readProperty(fDisplay, device, profile) : std::nullopt;
            if (!current || current->format != 8 || current->bytes.size() < 2 || speed == None) {
                tellOnce(std::string("our input device has no \"") + kAccelProfile +
                         "\" property (not driven by the X server's libinput driver): the "
                         "acceleration cannot be set");
                status = kIoUnsupported;
                continue;
            }
            // As on the desktops: none is the flat profile, and the speed stays.
            const bool flat = *changes.acceleration <= 0.0;
            std::vector<unsigned char> enabled(current->bytes.size(), 0);
            enabled[flat ? 1 : 0] = 1;
            XIChangeProperty(fDisplay, device, profile, XA_INTEGER, 8, PropModeReplace,
                             enabled.data(), static_cast<int>(enabled.size()));
            if (!flat) {
                const float value = static_cast<float>(
                    GSettingsHidSystem::speedForAcceleration(*changes.acceleration));
                long item = 0;
                std::uint32_t bits = 0;
                std::memcpy(&bits, &value, sizeof bits);
                // Format 32 data goes to Xlib as longs, so the float's bits are placed in a long's
                // low 32 bits.
                item = static_cast<long>(bits);
                XIChangeProperty(fDisplay, device, speed, floatType, 32, PropModeReplace,
                                 reinterpret_cast<unsigned char*>(&item), 1);
            }
            written = true;
        }
    }
    // An X error after a write overrides kIoUnsupported; without a write, the trap is not checked.
    if (written && !trap.clean()) {
        return kIoError;
    }
    return status;
}

std::string XInputHidSystem::backendName() const {
    return "the X server (XInput2 properties of our own input devices)";
}
