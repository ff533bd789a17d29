// SPDX-License-Identifier: MIT
// KWinHidSystem: HID system parameters on KWin's input devices and KDE's files.
#include "Platform/linux/KWinHidSystem.h"

#include "Platform/driver/DeviceProtocol.h"
#include "Platform/linux/GSettingsHidSystem.h"
#include "Platform/linux/PointerParameters.h"
#include "Platform/linux/UhidDeviceNames.h"

#include <QDBusMessage>
#include <QDBusVariant>

#include <array>

namespace {

// The standard D-Bus properties interface, used by getProperty to read and setDeviceProperty to
// write KWin's device properties.
constexpr const char* sPropertiesInterface = "org.freedesktop.DBus.Properties";
// A KWin that does not answer this soon is taken as absent.
constexpr int sCallTimeoutMs = 5000;
// libinput's profiles as KWin keeps them in kcminputrc.
constexpr int sProfileFlat = 1;
constexpr int sProfileAdaptive = 2;

// A product id paired with the uhid name it is created under; both go into the kcminputrc groups
// of that device.
struct OurDevice {
    std::uint16_t product;
    const char* name;
};
// Order matters: copyParameters reads the entry at index 1 as the one both generations share.
constexpr std::array<OurDevice, 2> sOurDevices = {{
    {kSablecoilV1ProductId, kUhidNameFirstGeneration},
    {kSablecoilV2ProductId, kUhidNameSecondGeneration},
}};

const QString sKcminputrc = QStringLiteral("kcminputrc");
const QString sKdeglobals = QStringLiteral("kdeglobals");
const QString sKdeGroup = QStringLiteral("KDE");
const QString sDoubleClickKey = QStringLiteral("DoubleClickInterval");
const QString sAccelerationKey = QStringLiteral("PointerAcceleration");
const QString sProfileKey = QStringLiteral("PointerAccelerationProfile");
const QString sLeftHandedKey = QStringLiteral("LeftHanded");

// Properties.Get on KWin, unwrapped from its QDBusVariant; an error reply, a timeout or a reply
// without arguments gives an invalid QVariant, which callers test with isValid.
QVariant getProperty(const QDBusConnection& bus, const QString& path, const char* interface,
                     const char* name) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(KWinHidSystem::kService), path,
        QString::fromLatin1(sPropertiesInterface), QStringLiteral("Get"));
    call << QString::fromLatin1(interface) << QString::fromLatin1(name);
    const QDBusMessage reply = bus.call(call, QDBus::Block, sCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    return reply.arguments().first().value<QDBusVariant>().variant();
}

} // namespace

KWinHidSystem::KWinHidSystem(QDBusConnection bus) : fBus(std::move(bus)) {}

// Only KDE's tools are checked, not whether KWin answers on the bus.
bool KWinHidSystem::isAvailable() {
    return fTool.isAvailable();
}

// For vendor 4660, product 22136 and name "N" the groups are Libinput, 4660, 22136, N, that is
// kcminputrc [Libinput][4660][22136][N]; the ids are written in decimal.
QStringList KWinHidSystem::deviceGroups(std::uint16_t vendor, std::uint16_t product,
                                        const QString& name) {
    return {QStringLiteral("Libinput"), QString::number(vendor), QString::number(product), name};
}

// The values come from the files only, not from KWin's live devices.
sc::Result<PlistValue> KWinHidSystem::copyParameters() {
    if (!fTool.isAvailable()) {
        return sc::Result<PlistValue>::fail("KDE's configuration tool (" +
                                            fTool.writerName().toStdString() +
                                            ", Debian package libkf5config-bin) is not installed");
    }
    bool ok = false;
    int clickMs =
        fTool
            .read(sKdeglobals, {sKdeGroup}, sDoubleClickKey, QString::number(kDefaultDoubleClickMs))
            .toInt(&ok);
    // A value that is not a number, or is negative, falls back to KDE's 400 ms.
    if (!ok || clickMs < 0) {
        clickMs = kDefaultDoubleClickMs;
    }
    // The second generation's entries; both are written alike.
    const QStringList groups = deviceGroups(kSablecoilVendorId, sOurDevices[1].product,
                                            QString::fromLatin1(sOurDevices[1].name));
    const bool leftHanded = fTool.read(sKcminputrc, groups, sLeftHandedKey,
                                       QStringLiteral("false")) == QLatin1String("true");
    // A profile that is not a number reads as 0, which is not flat, so it is taken as adaptive.
    const int profile =
        fTool.read(sKcminputrc, groups, sProfileKey, QString::number(sProfileAdaptive)).toInt();
    const double speed =
        fTool.read(sKcminputrc, groups, sAccelerationKey, QStringLiteral("0")).toDouble(&ok);
    // A flat profile reports acceleration 0.0 whatever speed is stored; otherwise the speed, or
    // 0.0 when unreadable, is mapped the way GSettingsHidSystem maps it.
    const double acceleration =
        profile == sProfileFlat ? 0.0 : GSettingsHidSystem::accelerationForSpeed(ok ? speed : 0.0);
    return PointerParameters::dictionary(clickMs, leftHanded, acceleration);
}

// One call for the names, then two per event device, each blocking up to 5 seconds; if KWin does
// not answer, the list is empty.
QStringList KWinHidSystem::ourDevices() {
    QStringList paths;
    const QVariant names =
        getProperty(fBus, QString::fromLatin1(kManagerPath), kManagerInterface, "devicesSysNames");
    for (const QString& sysName : names.toStringList()) {
        // Only an event device's name makes a path of ours ("event12").
        if (sysName.isEmpty() || sysName.contains(QLatin1Char('/'))) {
            continue;
        }
        const QString path = QString::fromLatin1(kManagerPath) + QLatin1Char('/') + sysName;
        const QVariant vendor = getProperty(fBus, path, kDeviceInterface, "vendor");
        const QVariant product = getProperty(fBus, path, kDeviceInterface, "product");
        // A device whose vendor or product cannot be read is skipped like a foreign one.
        if (!vendor.isValid() || !product.isValid() || vendor.toUInt() != kSablecoilVendorId) {
            continue;
        }
        for (const OurDevice& device : sOurDevices) {
            if (product.toUInt() == device.product) {
                paths.append(path);
            }
        }
    }
    return paths;
}

// Properties.Set with the value wrapped in a QDBusVariant; true only when KWin sends a method
// reply.
bool KWinHidSystem::setDeviceProperty(const QString& path, const char* name,
                                      const QVariant& value) {
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), path,
                                                       QString::fromLatin1(sPropertiesInterface),
                                                       QStringLiteral("Set"));
    call << QString::fromLatin1(kDeviceInterface) << QString::fromLatin1(name)
         << QVariant::fromValue(QDBusVariant(value));
    return fBus.call(call, QDBus::Block, sCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

// A parse failure is returned as parse gave it. Each write is made before the "&& written" test,
// so one failure never skips the later writes; any failure makes the result kIoError.
IoStatus KWinHidSystem::setParameters(const PlistValue& parameters) {
    if (!fTool.isAvailable()) {
        return kIoNoDevice;
    }
    PointerParameters changes;
    if (const IoStatus checked = PointerParameters::parse(parameters, changes);
        checked != kIoSuccess) {
        return checked;
    }
    bool written = true;
    if (changes.doubleClickMs) {
        // Short-circuit: the change is announced only when the write succeeded.
        written = fTool.write(sKdeglobals, {sKdeGroup}, sDoubleClickKey,
                              QString::number(*changes.doubleClickMs), false) &&
                  KConfigTool::notifyChanged(fBus, sKdeglobals, sKdeGroup, {sDoubleClickKey}) &&
                  written;
    }
    // A click time alone never reaches kcminputrc or KWin.
    if (!changes.leftHanded && !changes.acceleration) {
        return written ? kIoSuccess : kIoError;
    }
    // As on GNOME: no acceleration is the flat profile, and the speed stays.
    const bool flat = changes.acceleration && *changes.acceleration <= 0.0;
    const double speed = changes.acceleration
                             ? GSettingsHidSystem::speedForAcceleration(*changes.acceleration)
                             : 0.0;
    // Kept first, so that KWin finds them when the device comes again.
    for (const OurDevice& device : sOurDevices) {
        const QStringList groups =
            deviceGroups(kSablecoilVendorId, device.product, QString::fromLatin1(device.name));
        if (changes.leftHanded) {
            // LeftHanded is written as a boolean (asBool); the profile and speed are written as
            // plain strings.
            written =
                fTool.write(sKcminputrc, groups, sLeftHandedKey,
                            *changes.leftHanded ? QStringLiteral("true") : QStringLiteral("false"),
                            true) &&
                written;
        }
        if (changes.acceleration) {
            written = fTool.write(sKcminputrc, groups, sProfileKey,
                                  QString::number(flat ? sProfileFlat : sProfileAdaptive), false) &&
                      written;
            if (!flat) {
                written = fTool.write(sKcminputrc, groups, sAccelerationKey,
                                      QString::number(speed, 'f', 3), false) &&
                          written;
            }
        }
    }
    // Then the devices KWin has now.
    for (const QString& path : ourDevices()) {
        if (changes.leftHanded) {
            written = setDeviceProperty(path, "leftHanded", *changes.leftHanded) && written;
        }
        if (changes.acceleration) {
            // Both profile flags are set, always to opposite values.
            written = setDeviceProperty(path, "pointerAccelerationProfileFlat", flat) && written;
            written =
                setDeviceProperty(path, "pointerAccelerationProfileAdaptive", !flat) && written;
            if (!flat) {
                written = setDeviceProperty(path, "pointerAcceleration", speed) && written;
            }
        }
    }
    return written ? kIoSuccess : kIoError;
}

std::string KWinHidSystem::backendName() const {
    return "KDE Plasma (KWin's input devices on D-Bus, kcminputrc and kdeglobals through " +
           fTool.writerName().toStdString() + ")";
}
