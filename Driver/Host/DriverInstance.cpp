// SPDX-License-Identifier: MIT
// DriverInstance: report thread, message hand-over and D-Bus object of one mouse.
#include "DriverInstance.h"

#include "DriverLog.h"
#include "HostPort.h"
#include "OrvixSablecoilDriver.h"
#include "Platform/driver/DeviceSource.h"
#include "Platform/services/CallerAuthority.h"
#include "orvixsablecoildriveradaptor.h"

#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// Report type of an input report, as the HID driver base passes it on.
constexpr std::uint32_t sInputReportType = 0;
// Room for the longest report a channel may carry.
constexpr std::size_t sReportBufferSize = 64;

const char* const sGoneText = "the mouse went away before its properties were set";
const char* const sRefusedText = "Not authorized to configure the mouse";

// Messages that end what an earlier message began; they may use the ring's
// reserve, so the clients never keep a key down or a display open.
bool endsSomething(std::uint32_t message) {
    return (driverMessageFlags(message) & (kMessageKeyUp | kMessageOtfsEnd)) != 0;
}

} // namespace

DriverInstance::DriverInstance(std::unique_ptr<SourceDevice> device, QDBusConnection bus,
                               QString path, CallerAuthority* authority, QObject* parent)
    : QObject(parent), fDevice(std::move(device)),
      fFilter(std::make_unique<com_orvix_driver_OrvixSablecoilDriver>()), fBus(std::move(bus)),
      fPath(std::move(path)), fAuthority(authority) {
    fPort = std::make_unique<HostPort>(*this, *fDevice);
    fWantsReportHandled = fDevice->wantsReportHandled();
    PropertyIntake::registerType();
    new OrvixSablecoilDriverAdaptor(this);
}

DriverInstance::~DriverInstance() {
    stop();
    if (fEventFd >= 0) {
        ::close(fEventFd);
    }
}

sc::Status DriverInstance::start() {
    fEventFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fEventFd < 0) {
        return sc::Status::fail("cannot make the message wake-up for " + fPath.toStdString());
    }
    fNotifier = new QSocketNotifier(fEventFd, QSocketNotifier::Read, this);
    connect(fNotifier, &QSocketNotifier::activated, this, &DriverInstance::onWakeup);

    fFilter->attachPort(fPort.get());
    fReportThread = std::thread([this] { reportThreadMain(); });
    fPropertyThread = std::thread([this] { propertyThreadMain(); });

    if (!fBus.registerObject(fPath, this, QDBusConnection::ExportAdaptors)) {
        stop();
        return sc::Status::fail("cannot export " + fPath.toStdString() + ": " +
                                fBus.lastError().message().toStdString());
    }
    fExported = true;
    return sc::Status::success();
}

void DriverInstance::stop() {
    fStopping.store(true, std::memory_order_relaxed);
    // Calls still waiting for a decision are answered now; a decision that
    // comes later finds nothing to do.
    for (const PropertyJob& left : fWaiting.takeAll()) {
        answer(left, goneReply(left));
    }
    if (fPropertyThread.joinable()) {
        // A device request under way finishes (within its timeout); calls
        // still waiting are answered with an error.
        {
            const std::lock_guard<std::mutex> lock(fJobsLock);
            fJobsClosed = true;
        }
        fJobsChanged.notify_all();
        fPropertyThread.join();
    }
    sendAnswers();
    std::deque<PropertyJob> left;
    {
        const std::lock_guard<std::mutex> lock(fJobsLock);
        left.swap(fJobs);
        left.insert(left.end(), std::make_move_iterator(fFirmwareJobs.begin()),
                    std::make_move_iterator(fFirmwareJobs.end()));
        fFirmwareJobs.clear();
    }
    for (const PropertyJob& job : left) {
        answer(job, goneReply(job));
    }
    if (fReportThread.joinable()) {
        fDevice->shutdown();
        fReportThread.join();
    }
    drain();
    fFilter->attachPort(nullptr);
    if (fExported) {
        fBus.unregisterObject(fPath);
        fExported = false;
    }
}

const std::string& DriverInstance::deviceKey() const {
    return fDevice->key();
}

InterfaceProperties DriverInstance::interfaceProperties() const {
    QVariantMap properties;
    properties.insert(QStringLiteral("ClassName"), className());
    properties.insert(QStringLiteral("idVendor"), idVendor());
    properties.insert(QStringLiteral("idProduct"), idProduct());
    InterfaceProperties interfaces;
    interfaces.insert(QString::fromLatin1(kInterface), properties);
    return interfaces;
}

QString DriverInstance::className() const {
    const auto name = com_orvix_driver_OrvixSablecoilDriver::kClassName;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

qlonglong DriverInstance::idVendor() const {
    return fDevice->vendorId();
}

qlonglong DriverInstance::idProduct() const {
    return fDevice->productId();
}

int DriverInstance::SetProperties(const QVariantMap& properties) {
    return intake(PropertyIntake::fromVariantMap(properties));
}

int DriverInstance::SetProperties(const PropertyIntake& properties) {
    return intake(properties);
}

int DriverInstance::intake(const PropertyIntake& properties) {
    // The dictionary was read and checked as it came off the message; only
    // the keys the filter reads are kept, and nothing of the message waits.
    if (!properties.status()) {
        if (calledFromDBus()) {
            sendErrorReply(QDBusError::InvalidArgs,
                           QString::fromStdString(properties.status().message()));
        }
        return static_cast<int>(kIoBadArgument);
    }
    if (!calledFromDBus()) {
        return fFilter->setProperties(properties.dictionary());
    }
    {
        const std::lock_guard<std::mutex> lock(fJobsLock);
        if (fJobsClosed) {
            sendErrorReply(QDBusError::UnknownObject, QString::fromLatin1(sGoneText));
            return kIoNoDevice;
        }
    }
    // Answered later: once the property thread is done (the filter has the
    // dictionary and the mouse the command word), or with AccessDenied.
    setDelayedReply(true);
    if (!admit(message(), false)) {
        return kIoSuccess; // not sent: refused already
    }
    PropertyJob job{properties.dictionary(), message()};
    if (fAuthority == nullptr) {
        release(fWaiting.addAllowed(std::move(job)));
        return kIoSuccess; // not sent: the reply is delayed
    }
    const std::string caller = message().service().toStdString();
    const auto ticket = fWaiting.add(std::move(job));
    fAuthority->checkCaller(
        caller, [self = QPointer<DriverInstance>(this), ticket](const CallerDecision& decision) {
            if (self) {
                self->onDecision(ticket, decision);
            }
        });
    return kIoSuccess; // not sent: the reply is delayed
}

bool DriverInstance::admit(const QDBusMessage& call, bool firmware) {
    QHash<QString, int>& byCaller = firmware ? fReadsBy : fCallsBy;
    int& total = firmware ? fReads : fCalls;
    const int perCaller = firmware ? kMaxReadsPerCaller : kMaxCallsPerCaller;
    const int all = firmware ? kMaxReads : kMaxCalls;
    const QString caller = call.service();
    const int mine = byCaller.value(caller);
    if (mine >= perCaller || total >= all) {
        const QString what = firmware ? QStringLiteral("firmware reads") : QStringLiteral("calls");
        const QString text =
            mine >= perCaller
                ? QStringLiteral("too many %1 waiting from this caller (at most %2)")
                      .arg(what)
                      .arg(perCaller)
                : QStringLiteral("too many %1 waiting (at most %2)").arg(what).arg(all);
        fBus.send(call.createErrorReply(QDBusError::LimitsExceeded, text));
        return false;
    }
    byCaller.insert(caller, mine + 1);
    ++total;
    return true;
}

void DriverInstance::answer(const PropertyJob& job, const QDBusMessage& reply) {
    fBus.send(reply);
    QHash<QString, int>& byCaller = job.firmware ? fReadsBy : fCallsBy;
    int& total = job.firmware ? fReads : fCalls;
    const QString caller = job.call.service();
    if (auto it = byCaller.find(caller); it != byCaller.end() && --it.value() <= 0) {
        byCaller.erase(it);
    }
    --total;
}

void DriverInstance::onDecision(AuthorizationQueue<PropertyJob>::Ticket ticket,
                                const CallerDecision& decision) {
    release(fWaiting.decide(ticket, decision));
}

void DriverInstance::release(const std::vector<AuthorizationQueue<PropertyJob>::Decided>& decided) {
    for (const auto& [job, decision] : decided) {
        if (decision.allowed()) {
            queueJob(job);
            continue;
        }
        QString text = QString::fromLatin1(sRefusedText);
        if (!decision.message.empty()) {
            text += QStringLiteral(": ") + QString::fromStdString(decision.message);
        }
        if (decision.outcome == CallerDecision::kError) {
            // No decision could be had: refused all the same, and said here,
            // since the administrator rather than the caller has to act.
            qCWarning(lcDriver, "orvix-sablecoil-driver: %s: SetProperties from %s refused: %s",
                      qPrintable(fPath), qPrintable(job.call.service()), decision.message.c_str());
        }
        answer(job, job.call.createErrorReply(QDBusError::AccessDenied, text));
    }
}

void DriverInstance::queueJob(PropertyJob job) {
    {
        const std::lock_guard<std::mutex> lock(fJobsLock);
        if (!fJobsClosed) {
            (job.firmware ? fFirmwareJobs : fJobs).push_back(std::move(job));
            fJobsChanged.notify_one();
            return;
        }
    }
    answer(job, goneReply(job));
}

QDBusMessage DriverInstance::goneReply(const PropertyJob& job) {
    return job.firmware ? firmwareReply(job.call, kIoNoDevice, 0)
                        : job.call.createErrorReply(QDBusError::UnknownObject,
                                                    QString::fromLatin1(sGoneText));
}

void DriverInstance::propertyThreadMain() {
    for (;;) {
        PropertyJob job;
        {
            std::unique_lock<std::mutex> lock(fJobsLock);
            fJobsChanged.wait(
                lock, [this] { return fJobsClosed || !fJobs.empty() || !fFirmwareJobs.empty(); });
            if (fJobsClosed) {
                return; // the main loop answers what is left
            }
            // Configuration first: a queue of reads never holds it up.
            std::deque<PropertyJob>& from = fJobs.empty() ? fFirmwareJobs : fJobs;
            job = std::move(from.front());
            from.pop_front();
        }
        if (job.firmware) {
            job.status = fDevice->readFirmwareVersion(job.version);
        } else {
            job.status = fFilter->setProperties(job.properties);
            job.properties = PlistValue();
        }
        bool post = false;
        {
            const std::lock_guard<std::mutex> lock(fJobsLock);
            fDone.push_back(std::move(job));
            post = !fAnswerPosted;
            fAnswerPosted = true;
        }
        if (post) {
            QMetaObject::invokeMethod(this, &DriverInstance::sendAnswers, Qt::QueuedConnection);
        }
    }
}

void DriverInstance::sendAnswers() {
    std::vector<PropertyJob> done;
    {
        const std::lock_guard<std::mutex> lock(fJobsLock);
        done.swap(fDone);
        fAnswerPosted = false;
    }
    for (const PropertyJob& job : done) {
        answer(job, job.firmware ? firmwareReply(job.call, job.status, job.version)
                                 : job.call.createReply(static_cast<int>(job.status)));
    }
}

bool DriverInstance::isUsbDevice(const std::string& usbDeviceId) const {
    return fDevice->isUsbDevice(usbDeviceId);
}

QDBusMessage DriverInstance::firmwareReply(const QDBusMessage& call, IoStatus status,
                                           std::uint16_t version) {
    return call.createReply(
        QList<QVariant>{QVariant(static_cast<int>(status)), QVariant::fromValue<ushort>(version)});
}

void DriverInstance::readFirmwareVersion(const QDBusMessage& call) {
    // Open to every caller, within the caps; the property thread takes
    // configuration first, so reads never hold it up.
    if (!admit(call, true)) {
        return;
    }
    PropertyJob job;
    job.call = call;
    job.firmware = true;
    queueJob(std::move(job));
}

void DriverInstance::postMessage(std::uint32_t type) {
    push(kMessage, type, endsSomething(type) ? 0 : kReservedEntries);
}

void DriverInstance::reportThreadMain() {
    std::uint8_t report[sReportBufferSize] = {};
    for (;;) {
        const SourceDevice::Read read = fDevice->readReport(report, sizeof report);
        if (read.closed) {
            // A flag, not an entry: a full ring cannot hide the end.
            fChannelClosed.store(true, std::memory_order_release);
            wake();
            return;
        }
        fFilter->handleReport(report, read.length, sInputReportType, 0);
        if (fWantsReportHandled) {
            push(kReportDone, read.token, kReservedEntries);
        }
        if (fWakePending) {
            fWakePending = false;
            wake();
        }
    }
}

void DriverInstance::push(EntryKind kind, std::uint32_t payload, std::size_t keepFree) {
    // Never waits for the main loop: an entry that finds no room is counted,
    // and the main loop says how many were lost.
    const std::uint64_t entry = (static_cast<std::uint64_t>(kind) << 32) | payload;
    if (fRing.push(entry, keepFree)) {
        fWakePending = true;
    } else {
        fDropped.fetch_add(1, std::memory_order_relaxed);
    }
}

void DriverInstance::wake() {
    const std::uint64_t one = 1;
    while (::write(fEventFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void DriverInstance::onWakeup() {
    std::uint64_t count = 0;
    while (::read(fEventFd, &count, sizeof count) < 0 && errno == EINTR) {
    }
    drain();
}

void DriverInstance::drain() {
    std::uint64_t entry = 0;
    while (fRing.pop(entry)) {
        const auto payload = static_cast<std::uint32_t>(entry);
        if (static_cast<EntryKind>(entry >> 32) == kMessage) {
            emit Message(payload);
        } else {
            acknowledge(payload);
        }
    }
    // Said after the messages that made it, in the order it happened.
    if (const std::uint32_t dropped = fDropped.exchange(0, std::memory_order_relaxed);
        dropped != 0) {
        qCWarning(lcDriver,
                  "orvix-sablecoil-driver: %s: %zu entries behind the mouse, %u driver messages "
                  "or report marks were dropped",
                  qPrintable(fPath), kRingCapacity, dropped);
    }
    if (fChannelClosed.load(std::memory_order_acquire) && !fClosedSeen &&
        !fStopping.load(std::memory_order_relaxed)) {
        fClosedSeen = true;
        // Queued: the host deletes this instance in response.
        QTimer::singleShot(0, this, &DriverInstance::channelClosed);
    }
}

void DriverInstance::acknowledge(std::uint32_t token) {
    if (!fDevice->wantsReportHandled()) {
        return;
    }
    // A round trip to the bus daemon on the connection that carried the
    // report's Message signals: its answer comes after the daemon has routed
    // them, so whoever waits for the acknowledgement has them too.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    auto* watcher = new QDBusPendingCallWatcher(fBus.asyncCall(ping), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, token](QDBusPendingCallWatcher* finished) {
                fDevice->reportHandled(token);
                finished->deleteLater();
            });
}
