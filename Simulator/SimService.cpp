// SPDX-License-Identifier: MIT
// SimService: the simulator's D-Bus methods.
#include "SimService.h"

#include "GadgetDescriptors.h"
#include "GadgetMouse.h"
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/value/IoStatus.h"
#include "Platform/virtual/SimulatorBus.h"
#include "VirtualMouse.h"
#include "simulatoradaptor.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusServiceWatcher>

#include "Platform/bus/DBusTypeSignatures.h"
#include <unistd.h>

namespace {

// A report carries between 1 and this many bytes.
constexpr int sMaxReportLength = 64;
// WaitBound waits at most this long.
constexpr uint sMaxWaitMs = 60000;

} // namespace

// The watcher starts with no service names: trackPoster adds each poster's unique name the first
// time it posts, and onPosterGone removes it. The adaptor is parented to this object and is
// exported with it by start(), so it lives exactly as long as the service.
SimService::SimService(QDBusConnection bus, QObject* parent)
    : QObject(parent), fBus(std::move(bus)),
      fPosterWatcher(new QDBusServiceWatcher(QString(), fBus,
                                             QDBusServiceWatcher::WatchForUnregistration, this)) {
    connect(fPosterWatcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &SimService::onPosterGone);
    new SimulatorAdaptor(this); // relays the signals too
    // The list types are registered before any call can carry them, so QtDBus can marshal the uint
    // and bool lists and the byte-array lists that ListMice, RefusedUsers, Commands and Delivered
    // return.
    qDBusRegisterMetaType<QList<uint>>();
    qDBusRegisterMetaType<QList<bool>>();
    qDBusRegisterMetaType<QByteArrayList>();
    DBusTypeSignatures::settle({QMetaType::fromType<QList<uint>>(),
                                QMetaType::fromType<QList<bool>>(),
                                QMetaType::fromType<QByteArrayList>()});
}

// Gadgets are deleted before mice because a gadget wraps its mouse; deleting the mouse first would
// leave the gadget pointing at freed memory while it unbinds.
SimService::~SimService() {
    for (auto& [id, gadget] : fGadgets) {
        delete gadget; // unbinds and removes the gadget before its mouse goes
    }
    for (auto& [id, mouse] : fMice) {
        delete mouse;
    }
}

// The object is exported before the well-known name is claimed, so a client that sees the name
// appear finds the path already answering. A failed name claim usually means another simulator
// owns the name.
sc::Status SimService::start() {
    if (!fBus.isConnected()) {
        return sc::Status::fail("cannot connect to the session bus: " +
                                fBus.lastError().message().toStdString());
    }
    if (!fBus.registerObject(QString::fromLatin1(SimulatorBus::kPath), this,
                             QDBusConnection::ExportAdaptors)) {
        return sc::Status::fail("cannot export " + std::string(SimulatorBus::kPath) + ": " +
                                fBus.lastError().message().toStdString());
    }
    if (!fBus.registerService(QString::fromLatin1(SimulatorBus::kService))) {
        return sc::Status::fail(std::string("cannot own the name ") + SimulatorBus::kService +
                                " (" + fBus.lastError().message().toStdString() +
                                "); is another simulator running?");
    }
    return sc::Status::success();
}

// A plain plug always uses the Mouse shape, and only this entry point takes the busy and
// failCommands settings.
uint SimService::Plug(int generation, ushort firmware, uint busy, uint failCommands) {
    return plugMouse(generation, firmware, busy, failCommands, GadgetDescriptors::Shape::Mouse);
}

// The shape name is checked before the gadget mode, so an unknown name is reported as such even
// without --gadget. Every error returns 0 together with an error reply.
uint SimService::PlugShaped(int generation, ushort firmware, const QString& shape) {
    const std::optional<GadgetDescriptors::Shape> named = GadgetDescriptors::shapeNamed(shape);
    if (!named) {
        sendError(SimulatorBus::kErrorInvalidArgs,
                  QStringLiteral("no gadget shape \"%1\" (%2)")
                      .arg(shape, GadgetDescriptors::shapeNames().join(QStringLiteral(", "))));
        return 0;
    }
    if (!fGadgetMode) {
        sendError("org.freedesktop.DBus.Error.NotSupported",
                  QStringLiteral("a shape is the descriptors of a USB gadget: serve --gadget"));
        return 0;
    }
    return plugMouse(generation, firmware, 0, 0, *named);
}

// Generation and busy are checked before an id is taken. A gadget that fails to plug still uses up
// its id: if id 3 fails, the next plug gets 4.
uint SimService::plugMouse(int generation, ushort firmware, uint busy, uint failCommands,
                           GadgetDescriptors::Shape shape) {
    if (generation != 1 && generation != 2) {
        sendError(SimulatorBus::kErrorInvalidArgs,
                  QStringLiteral("generation must be 1 or 2, not %1").arg(generation));
        return 0;
    }
    if (fGadgetMode && busy != 0) {
        // The exclusive-access status is an answer of the host's open call;
        // a device on a real bus has no way to give it.
        sendError(SimulatorBus::kErrorInvalidArgs,
                  QStringLiteral("--busy does not apply to a gadget mouse: on a real kernel the "
                                 "driver host answers busy until it has taken the mouse"));
        return 0;
    }
    const uint id = fNextId++;
    // The vendor id is the same for both generations; the product id alone tells generation 1 from
    // generation 2.
    const std::uint16_t product = generation == 1 ? kSablecoilV1ProductId : kSablecoilV2ProductId;
    auto* mouse = new VirtualMouse(id, generation, kSablecoilVendorId, product, firmware, busy,
                                   failCommands, fBus, this);
    // In gadget mode, the mouse is reached through the kernel's USB stack. If the gadget cannot
    // plug, both objects are deleted, the gadget first, and nothing is recorded.
    if (fGadgetMode) {
        auto* gadget = new GadgetMouse(mouse, fBus, shape, this);
        if (const sc::Status plugged = gadget->plug(); !plugged) {
            delete gadget;
            delete mouse;
            sendError("org.freedesktop.DBus.Error.Failed",
                      QStringLiteral("cannot make the gadget mouse: %1")
                          .arg(QString::fromStdString(plugged.message())));
            return 0;
        }
        // fGadgets holds entries only in gadget mode, while fMice holds every mouse. MousePlugged
        // is emitted only after both maps are updated.
        fGadgets.emplace(id, gadget);
    }
    fMice.emplace(id, mouse);
    emit MousePlugged(id, kSablecoilVendorId, product);
    return id;
}

// The same gadget-before-mouse order as the destructor. The mouse is erased from fMice before it
// is deleted, so no lookup can reach a freed pointer.
void SimService::Unplug(uint id) {
    VirtualMouse* mouse = mouseOrError(id);
    if (mouse == nullptr) {
        return;
    }
    if (const auto gadget = fGadgets.find(id); gadget != fGadgets.end()) {
        delete gadget->second; // unbinds the UDC: the kernel sees the device leave
        fGadgets.erase(gadget);
    }
    fMice.erase(id);
    delete mouse; // closes the report channel: the host sees the end of it
    emit MouseUnplugged(id);
}

QList<uint> SimService::ListMice() {
    QList<uint> ids;
    for (const auto& [id, mouse] : fMice) {
        ids.append(id);
    }
    return ids;
}

// The vendor, product and firmware values are wrapped as ushort, and Busy and FailCommands as
// uint, so they go over the bus as 16-bit and 32-bit unsigned values rather than int. An unknown
// id gives an empty map plus an error reply.
QVariantMap SimService::MouseInfo(uint id) {
    VirtualMouse* mouse = mouseOrError(id);
    if (mouse == nullptr) {
        return {};
    }
    QVariantMap info;
    info.insert(QStringLiteral("idVendor"), QVariant::fromValue<ushort>(mouse->vendorId()));
    info.insert(QStringLiteral("idProduct"), QVariant::fromValue<ushort>(mouse->productId()));
    info.insert(QStringLiteral("Generation"), mouse->generation());
    info.insert(QStringLiteral("Firmware"), QVariant::fromValue<ushort>(mouse->firmware()));
    info.insert(QStringLiteral("Busy"), QVariant::fromValue<uint>(mouse->busy()));
    info.insert(QStringLiteral("FailCommands"), QVariant::fromValue<uint>(mouse->failCommands()));
    info.insert(QStringLiteral("Bound"), mouse->bound());
    return info;
}

// The current integer parameters go to the mouse with the channel, so a newly attached host starts
// with the values already set.
QDBusUnixFileDescriptor SimService::AttachHost(uint id) {
    VirtualMouse* mouse = mouseOrError(id);
    if (mouse == nullptr) {
        return {};
    }
    if (fGadgetMode) {
        sendError("org.freedesktop.DBus.Error.NotSupported",
                  QStringLiteral("mouse %1 is a USB gadget: a driver host takes it through the "
                                 "kernel's USB stack, not a report channel")
                      .arg(id));
        return {};
    }
    const sc::Result<int> fd = mouse->attachHost(fParameters.integerValues());
    if (!fd) {
        sendError("org.freedesktop.DBus.Error.Failed", QString::fromStdString(fd.message()));
        return {};
    }
    // The wrapper holds its own duplicate, so the mouse's original descriptor is closed here;
    // otherwise every attach would leak one descriptor in the service.
    QDBusUnixFileDescriptor channel(fd.value()); // dups the descriptor
    ::close(fd.value());
    return channel;
}

void SimService::HostReady(uint id) {
    if (VirtualMouse* mouse = mouseOrError(id)) {
        mouse->hostReady();
    }
}

// The reply is delayed: the mouse keeps the call message and answers it when it is bound or when
// the wait times out. The timeout is clamped, so a request for 120000 ms waits at most 60000 ms,
// which also keeps the int cast in range.
void SimService::WaitBound(uint id, uint timeoutMs) {
    VirtualMouse* mouse = mouseOrError(id);
    if (mouse == nullptr) {
        return;
    }
    setDelayedReply(true);
    mouse->waitBound(message(), static_cast<int>(std::min(timeoutMs, sMaxWaitMs)));
}

// The 1 to 64 byte limit is checked before the reply is delayed, so a bad length gets an immediate
// error. After that point, the gadget or the mouse answers the kept message.
void SimService::Report(uint id, const QByteArray& report) {
    VirtualMouse* mouse = mouseOrError(id);
    if (mouse == nullptr) {
        return;
    }
    if (report.isEmpty() || report.size() > sMaxReportLength) {
        sendError(SimulatorBus::kErrorInvalidArgs,
                  QStringLiteral("a report has 1 to %1 bytes, not %2")
                      .arg(sMaxReportLength)
                      .arg(report.size()));
        return;
    }
    setDelayedReply(true);
    if (const auto gadget = fGadgets.find(id); gadget != fGadgets.end()) {
        // A gadget's reports must exactly match its packet size; for example, an 8-byte gadget
        // refuses a 64-byte report. A report-channel mouse accepts any length from 1 to 64.
        if (report.size() != gadget->second->reportPacketSize()) {
            sendErrorReply(QString::fromLatin1(SimulatorBus::kErrorInvalidArgs),
                           QStringLiteral("this gadget sends %1-byte reports, not %2")
                               .arg(gadget->second->reportPacketSize())
                               .arg(report.size()));
            return;
        }
        gadget->second->report(report, message());
        return;
    }
    mouse->report(report, message());
}

QByteArrayList SimService::Delivered(uint id, bool clear) {
    VirtualMouse* mouse = mouseOrError(id);
    return mouse != nullptr ? mouse->delivered(clear) : QByteArrayList();
}

// The two results are parallel lists: rejected[i] tells whether data[i] was refused. Clearing
// first means an unknown id yields two empty lists.
QByteArrayList SimService::Commands(uint id, QList<bool>& rejected) {
    QByteArrayList data;
    rejected.clear();
    if (VirtualMouse* mouse = mouseOrError(id)) {
        for (const VirtualMouse::Command& command : mouse->commands()) {
            data.append(command.data);
            rejected.append(command.rejected);
        }
    }
    return data;
}

int SimService::OpenDevice(uint id) {
    VirtualMouse* mouse = mouseOrError(id);
    return mouse != nullptr ? mouse->open() : kIoNoDevice;
}

int SimService::ControlRequest(uint id, uchar requestType, uchar request, ushort value,
                               ushort index, ushort length, const QByteArray& dataOut,
                               QByteArray& dataIn) {
    VirtualMouse* mouse = mouseOrError(id);
    if (mouse == nullptr) {
        return kIoNoDevice;
    }
    return mouse->controlRequest(requestType, request, value, index, length, dataOut, dataIn);
}

// version stays 0 unless the request succeeds and returns exactly two bytes. The bytes are read
// big-endian, so 01 02 gives 0x0102.
int SimService::ReadFirmware(uint id, ushort& version) {
    version = 0;
    VirtualMouse* mouse = mouseOrError(id);
    if (mouse == nullptr) {
        return kIoNoDevice;
    }
    QByteArray data;
    const int status =
        mouse->controlRequest(kReadFirmwareRequestType, kReadFirmwareRequest, kReadFirmwareValue, 0,
                              kReadFirmwareLength, QByteArray(), data);
    if (status == kIoSuccess && data.size() == 2) {
        version =
            static_cast<ushort>((static_cast<uchar>(data[0]) << 8) | static_cast<uchar>(data[1]));
    }
    return status;
}

QVariantMap SimService::GetParameters() {
    return fParameters.all();
}

QDBusVariant SimService::GetParameter(const QString& key) {
    const sc::Result<QVariant> value = fParameters.value(key);
    if (!value) {
        sendError(SimulatorBus::kErrorUnknownParameter, QString::fromStdString(value.message()));
        // The 0 only fills the return slot; a bus caller receives the error reply.
        return QDBusVariant(QVariant(0));
    }
    return QDBusVariant(value.value());
}

void SimService::SetParameter(const QString& key, const QDBusVariant& value) {
    const sc::Status set = fParameters.setValue(key, value.variant());
    if (!set) {
        // A known key with a bad value is an invalid argument, and any other failure is an unknown
        // parameter.
        sendError(HidParameters::isKnown(key) ? SimulatorBus::kErrorInvalidArgs
                                              : SimulatorBus::kErrorUnknownParameter,
                  QString::fromStdString(set.message()));
        return;
    }
    // The stored value is read back after a successful set, so the mice and the signal get the
    // value as stored rather than as sent. Double values are not forwarded to mice, since mice
    // take integers only, but they still emit ParameterChanged.
    const QVariant stored = fParameters.value(key).value();
    if (stored.metaType().id() != QMetaType::Double) {
        for (auto& [id, mouse] : fMice) {
            mouse->sendParameter(key.toStdString(), stored.toLongLong());
        }
    }
    emit ParameterChanged(key, QDBusVariant(stored));
}

QVariantMap SimService::SessionInfo() {
    QVariantMap info;
    info.insert(QStringLiteral("LoginDone"), fSession.loginDone());
    info.insert(QStringLiteral("OnConsole"), fSession.onConsole());
    info.insert(QStringLiteral("UserName"), fSession.userName());
    info.insert(QStringLiteral("UserId"), QVariant::fromValue<uint>(fSession.userId()));
    return info;
}

void SimService::SessionLogin(const QString& userName, uint userId) {
    const sc::Status login = fSession.login(userName, userId);
    if (!login) {
        sendError(SimulatorBus::kErrorInvalidArgs, QString::fromStdString(login.message()));
    }
}

void SimService::SessionLogout() {
    fSession.logout();
}

void SimService::SessionSwitchOut() {
    const sc::Status switched = fSession.switchOut();
    if (!switched) {
        sendError(SimulatorBus::kErrorNotLoggedIn, QString::fromStdString(switched.message()));
    }
}

void SimService::SessionSwitchIn() {
    const sc::Status switched = fSession.switchIn();
    if (!switched) {
        sendError(SimulatorBus::kErrorNotLoggedIn, QString::fromStdString(switched.message()));
        return;
    }
    // SessionBecameActive is emitted only when a switch-in succeeds; a failed switch-in is
    // answered with an error only.
    emit SessionBecameActive();
}

// Every user is authorized unless listed in fRefusedUsers, so only refusals are stored. Inserting
// or erasing the same id twice has no further effect.
bool SimService::IsUserAuthorized(uint userId) {
    return fRefusedUsers.count(userId) == 0;
}

void SimService::SetUserAuthorized(uint userId, bool authorized) {
    if (authorized) {
        fRefusedUsers.erase(userId);
    } else {
        fRefusedUsers.insert(userId);
    }
}

QList<uint> SimService::RefusedUsers() {
    return QList<uint>(fRefusedUsers.begin(), fRefusedUsers.end());
}

// Key, flag and keyboard posts are also recorded as held per poster, so onPosterGone can log their
// release when the poster leaves. Aux and system-defined posts are logged only.
int SimService::PostKey(uchar keyCode, bool down, bool repeat) {
    fEvents.postKey(keyCode, down, repeat);
    trackPoster([&](const QString& poster) { fHeld.postKey(poster, keyCode, down); });
    return kIoSuccess;
}

int SimService::PostFlags(uint flags) {
    fEvents.postFlags(flags);
    trackPoster([&](const QString& poster) { fHeld.postFlags(poster, flags); });
    return kIoSuccess;
}

int SimService::PostKeyboard(uchar keyCode, bool down) {
    fEvents.postKeyboard(keyCode, down);
    trackPoster([&](const QString& poster) { fHeld.postKeyboard(poster, keyCode, down); });
    return kIoSuccess;
}

int SimService::PostAux(uchar keyCode) {
    fEvents.postAux(keyCode);
    return kIoSuccess;
}

int SimService::PostSystemDefined(uchar subtype) {
    fEvents.postSystemDefined(subtype);
    return kIoSuccess;
}

QStringList SimService::Events(bool clear) {
    return fEvents.lines(clear);
}

// Only D-Bus calls have a sender, so local calls record nothing. isKnown is read before record()
// because recording makes the poster known, and the first post of each sender must add a watch.
void SimService::trackPoster(const std::function<void(const QString&)>& record) {
    if (!calledFromDBus()) {
        return;
    }
    const QString poster = message().service();
    const bool known = fHeld.isKnown(poster);
    record(poster);
    if (known) {
        return;
    }
    // The watch is added first and registration is checked afterwards, so a poster that leaves in
    // between is caught either by the signal or by this check.
    fPosterWatcher->addWatchedService(poster);
    // A poster that left before the watch took hold sends no signal any more
    // (unique names are never used again): ask once.
    const QDBusReply<bool> present = fBus.interface()->isServiceRegistered(poster);
    if (present.isValid() && !present.value()) {
        onPosterGone(poster);
    }
}

void SimService::onPosterGone(const QString& poster) {
    fPosterWatcher->removeWatchedService(poster);
    // The events that fHeld gives up for the departed poster are appended to the event log, which
    // Events then reports like any posted event.
    for (const EventLog::Event& event : fHeld.release(poster)) {
        fEvents.append(event);
    }
}

// An unknown id sends an UnknownMouse error reply and returns null; every caller stops there and
// returns its own empty or kIoNoDevice value.
VirtualMouse* SimService::mouseOrError(uint id) {
    const auto it = fMice.find(id);
    if (it == fMice.end()) {
        sendError(SimulatorBus::kErrorUnknownMouse, QStringLiteral("no virtual mouse %1").arg(id));
        return nullptr;
    }
    return it->second;
}

// Errors are sent only for calls that arrived over D-Bus; a local caller sees just the method's
// return value.
void SimService::sendError(const char* name, const QString& text) {
    if (calledFromDBus()) {
        sendErrorReply(QString::fromLatin1(name), text);
    }
}
