// SPDX-License-Identifier: MIT
// VirtualMouse: identity, class requests, report channel and the kernel's
// receiving side of one simulated mouse.
#include "VirtualMouse.h"

#include "Platform/driver/DeviceProtocol.h"
#include "Platform/value/IoStatus.h"
#include "Platform/virtual/SimChannel.h"
#include "Platform/virtual/SimulatorBus.h"
#include "SimLog.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

VirtualMouse::VirtualMouse(std::uint32_t id, int generation, std::uint16_t vendorId,
                           std::uint16_t productId, std::uint16_t firmware, std::uint32_t busy,
                           std::uint32_t failCommands, QDBusConnection bus, QObject* parent)
    : QObject(parent), fId(id), fGeneration(generation), fVendorId(vendorId), fProductId(productId),
      fFirmware(firmware), fBusy(busy), fFailCommands(failCommands), fBus(std::move(bus)),
      fTimeout(new QTimer(this)) {
    // Single-shot because armTimeout sets it anew each time, for whatever remains of the oldest
    // pending report's deadline.
    fTimeout->setSingleShot(true);
    connect(fTimeout, &QTimer::timeout, this, &VirtualMouse::timeOutReports);
}

VirtualMouse::~VirtualMouse() {
    const QString text = QStringLiteral("mouse %1 was unplugged").arg(fId);
    // Every pending report, sent or not, is failed here: with the mouse gone, no later host could
    // take the queued ones.
    failReports(false, SimulatorBus::kErrorHostGone, text);
    for (const auto& waiter : fBoundWaiters) {
        fBus.send(waiter.second.createErrorReply(
            QString::fromLatin1(SimulatorBus::kErrorUnknownMouse), text));
    }
    fBoundWaiters.clear();
    closeChannel();
}

sc::Result<int>
VirtualMouse::attachHost(const std::vector<std::pair<std::string, std::int64_t>>& parameters) {
    int pair[2];
    // The new pair is made before the old channel is touched, so a failure here leaves the
    // previous host's channel working.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
        return sc::Result<int>::fail("cannot make a report channel for mouse " +
                                     std::to_string(fId));
    }
    // Closing first also clears fOutgoing and fBound. Only the reports already sent to the old
    // host are failed; the unsent ones stay pending and are queued again below.
    closeChannel();
    failReports(true, SimulatorBus::kErrorHostGone,
                QStringLiteral("another driver host took over mouse %1").arg(fId));
    fChannel = pair[0];
    fNotifier = new QSocketNotifier(fChannel, QSocketNotifier::Read, this);
    connect(fNotifier, &QSocketNotifier::activated, this, &VirtualMouse::onChannelReadable);
    fWriteNotifier = new QSocketNotifier(fChannel, QSocketNotifier::Write, this);
    fWriteNotifier->setEnabled(false);
    connect(fWriteNotifier, &QSocketNotifier::activated, this, &VirtualMouse::flushChannel);
    // The parameters enter fOutgoing before any report, so the host reads them first.
    for (const auto& [key, value] : parameters) {
        sendParameter(key, value);
    }
    for (const PendingReport& pending : fPending) {
        queueReport(pending); // none is sent: the previous host's were failed above
    }
    flushChannel();
    // With the channel open, this stops the deadline timer that failReports may have started.
    armTimeout();
    return pair[1];
}

void VirtualMouse::hostReady() {
    // A HostReady with no channel open has no host to stand for, and is ignored.
    if (fChannel < 0) {
        return;
    }
    markBound();
}

// closeChannel resets fBound, so after a host leaves, WaitBound waits again until the next
// HostReady or markBound.
void VirtualMouse::markBound() {
    fBound = true;
    for (const auto& waiter : fBoundWaiters) {
        fBus.send(waiter.second.createReply());
    }
    fBoundWaiters.clear();
}

void VirtualMouse::waitBound(const QDBusMessage& call, int timeoutMs) {
    if (fBound) {
        fBus.send(call.createReply());
        return;
    }
    // The ticket lets the timeout find its own waiter. If markBound has already answered and
    // cleared the list, the lambda finds nothing and sends nothing.
    const std::uint64_t ticket = fNextTicket++;
    fBoundWaiters.emplace_back(ticket, call);
    QTimer::singleShot(timeoutMs, this, [this, ticket] {
        for (auto it = fBoundWaiters.begin(); it != fBoundWaiters.end(); ++it) {
            if (it->first == ticket) {
                fBus.send(it->second.createErrorReply(
                    QString::fromLatin1(SimulatorBus::kErrorTimeout),
                    QStringLiteral("no driver host took mouse %1 (is orvix-sablecoil-driver "
                                   "running with SABLECOIL_PLATFORM=virtual?)")
                        .arg(fId)));
                fBoundWaiters.erase(it);
                return;
            }
        }
    });
}

void VirtualMouse::report(const QByteArray& bytes, const QDBusMessage& call) {
    // Sequence numbers rise from 1, so fPending stays sorted by seq, as findPending's lower_bound
    // needs. No report has seq 0, which Outgoing uses for parameters.
    const std::uint32_t seq = fNextSeq++;
    // The deadline only counts while no host has the mouse. For example, a report made at t=0 that
    // no host ever takes is answered with a Timeout error at t=5000 ms.
    fPending.push_back(PendingReport{seq, bytes, call, false, QDeadlineTimer(kReportTimeoutMs)});
    if (fChannel >= 0) {
        queueReport(fPending.back());
        flushChannel();
    }
    armTimeout();
}

void VirtualMouse::sendParameter(const std::string& key, std::int64_t value) {
    std::uint8_t datagram[SimChannel::kMaxDatagram];
    const std::size_t size = SimChannel::encodeParameter(key, value, datagram, sizeof datagram);
    // A size of 0 means SimChannel could not encode the value; the parameter is dropped.
    if (size == 0) {
        qCWarning(lcSim, "mouse %u: cannot pass %s to the driver host", fId, key.c_str());
        return;
    }
    // Without a channel the value is not kept; the next attachHost gets the parameters from its
    // caller.
    if (fChannel >= 0) {
        fOutgoing.push_back(
            {QByteArray(reinterpret_cast<const char*>(datagram), static_cast<qsizetype>(size)), 0});
        flushChannel();
    }
}

std::int32_t VirtualMouse::open() {
    // Each open while busy uses up one count: with busy=2, the first two opens return
    // kIoExclusiveAccess and the third succeeds.
    if (fBusy > 0) {
        --fBusy;
        return kIoExclusiveAccess;
    }
    return kIoSuccess;
}

std::int32_t VirtualMouse::controlRequest(std::uint8_t requestType, std::uint8_t request,
                                          std::uint16_t value, std::uint16_t index,
                                          std::uint16_t length, const QByteArray& dataOut,
                                          QByteArray& dataIn) {
    // Cleared first, so that every stall leaves dataIn empty.
    dataIn.clear();
    // Bit 7 of bmRequestType is the direction; when it is clear (host to device), dataOut must
    // hold exactly wLength bytes.
    const bool in = (requestType & 0x80) != 0;
    if (!in && dataOut.size() != length) {
        return kIoBadArgument;
    }
    if (requestType == kSetSettingsRequestType && request == kSetSettingsRequest) {
        Command command{dataOut, false};
        const bool wellFormed =
            value == kSetSettingsValue && index == 0 && length == kSetSettingsLength;
        // A malformed request is rejected without using up a fail count. With failCommands=1, a
        // malformed request followed by two well-formed ones gives stall, stall, success.
        if (!wellFormed) {
            command.rejected = true;
        } else if (fFailCommands > 0) {
            --fFailCommands;
            command.rejected = true;
        }
        // The request is recorded whether or not it is rejected, so Commands shows every attempt.
        fCommands.push_back(command);
        return command.rejected ? kIoPipeStall : kIoSuccess;
    }
    if (requestType == kReadFirmwareRequestType && request == kReadFirmwareRequest &&
        value == kReadFirmwareValue && index == 0 && length == kReadFirmwareLength) {
        // High byte first: firmware 0x0123 answers the bytes 0x01, 0x23.
        dataIn.append(static_cast<char>(fFirmware >> 8));
        dataIn.append(static_cast<char>(fFirmware & 0xFF));
        return kIoSuccess;
    }
    return kIoPipeStall; // a request the mouse does not know
}

// This draws on the same fFailCommands as controlRequest, so the gadget path and the channel path
// share one count.
bool VirtualMouse::consumeFailCommand() {
    if (fFailCommands == 0) {
        return false;
    }
    --fFailCommands;
    return true;
}

void VirtualMouse::recordCommand(const QByteArray& data, bool rejected) {
    fCommands.push_back(Command{data, rejected});
}

QList<QByteArray> VirtualMouse::delivered(bool clear) {
    // The copy is taken before the clear, so the caller gets what was there.
    QList<QByteArray> reports = fDelivered;
    if (clear) {
        fDelivered.clear();
    }
    return reports;
}

void VirtualMouse::onChannelReadable() {
    std::uint8_t buffer[SimChannel::kMaxDatagram];
    for (;;) {
        // The loop reads until the socket has no more datagrams (EAGAIN), so one notification
        // drains everything queued.
        const ssize_t received = ::recv(fChannel, buffer, sizeof buffer, MSG_DONTWAIT);
        if (received < 0 && errno == EINTR) {
            continue;
        }
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        if (received <= 0) {
            // The host let go of the mouse: its reports in flight are lost,
            // the queued ones wait for the next host.
            closeChannel();
            // The channel is closed before the reports are failed. That way failReports'
            // armTimeout sees no host and starts the deadline timer for the unsent reports that
            // are left.
            failReports(true, SimulatorBus::kErrorHostGone,
                        QStringLiteral("the driver host let go of mouse %1").arg(fId));
            return;
        }
        SimChannel::Datagram datagram;
        if (!SimChannel::decode(buffer, static_cast<std::size_t>(received), datagram)) {
            qCWarning(lcSim, "mouse %u: ignoring a malformed datagram", fId);
            continue;
        }
        // Datagrams of any other kind are ignored.
        if (datagram.kind == SimChannel::kDelivered) {
            fDelivered.append(QByteArray(reinterpret_cast<const char*>(datagram.bytes),
                                         static_cast<qsizetype>(datagram.length)));
        } else if (datagram.kind == SimChannel::kHandled) {
            finishReport(datagram.seq);
        }
    }
}

void VirtualMouse::closeChannel() {
    // May run inside a notifier's own signal.
    for (QSocketNotifier** notifier : {&fNotifier, &fWriteNotifier}) {
        if (*notifier != nullptr) {
            (*notifier)->setEnabled(false);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
    if (fChannel >= 0) {
        ::close(fChannel);
        fChannel = -1;
    }
    fOutgoing.clear(); // the reports among them are still pending, for the next host
    // Binding belongs to a host, so a closed channel leaves the mouse unbound.
    fBound = false;
}

void VirtualMouse::queueReport(const PendingReport& report) {
    std::uint8_t datagram[SimChannel::kMaxDatagram];
    const std::size_t size = SimChannel::encodeInputReport(
        report.seq, reinterpret_cast<const std::uint8_t*>(report.bytes.constData()),
        static_cast<std::size_t>(report.bytes.size()), datagram, sizeof datagram);
    // The seq rides along so that flushChannel can mark the report as sent once its datagram has
    // gone out.
    fOutgoing.push_back(
        {QByteArray(reinterpret_cast<const char*>(datagram), static_cast<qsizetype>(size)),
         report.seq});
}

void VirtualMouse::flushChannel() {
    // The loop stops when the queue is empty, when the channel is full (the write notifier then
    // resumes it) or when a send fails.
    while (fChannel >= 0 && !fOutgoing.empty()) {
        const Outgoing& next = fOutgoing.front();
        const ssize_t sent =
            ::send(fChannel, next.datagram.constData(),
                   static_cast<std::size_t>(next.datagram.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            fWriteNotifier->setEnabled(true); // resumes when the host has read some
            return;
        }
        if (sent < 0) {
            // The host is gone; the read side sees the end of the channel
            // and hands the reports to the next host.
            fWriteNotifier->setEnabled(false);
            return;
        }
        // A parameter's seq 0 never matches a pending report. A report that was already answered
        // is not found either, and its datagram is still dropped from the queue.
        if (const auto report = findPending(next.seq); report != fPending.end()) {
            report->sent = true;
        }
        fOutgoing.pop_front();
    }
    // The notifier is disabled once the queue drains, since a writable socket would otherwise fire
    // it again and again. It is null when no channel is open.
    if (fWriteNotifier != nullptr) {
        fWriteNotifier->setEnabled(false);
    }
}

std::deque<VirtualMouse::PendingReport>::iterator VirtualMouse::findPending(std::uint32_t seq) {
    // This relies on fPending being sorted by seq. An absent seq, such as that of a report already
    // timed out or failed, yields end().
    const auto it = std::lower_bound(
        fPending.begin(), fPending.end(), seq,
        [](const PendingReport& report, std::uint32_t value) { return report.seq < value; });
    return it != fPending.end() && it->seq == seq ? it : fPending.end();
}

void VirtualMouse::finishReport(std::uint32_t seq) {
    const auto it = findPending(seq);
    if (it == fPending.end()) {
        return; // answered already (timed out)
    }
    fBus.send(it->call.createReply());
    fPending.erase(it);
}

void VirtualMouse::timeOutReports() {
    // Without a host no report is sent, and the first one waited longest.
    while (fChannel < 0 && !fPending.empty() && fPending.front().deadline.hasExpired()) {
        fBus.send(fPending.front().call.createErrorReply(
            QString::fromLatin1(SimulatorBus::kErrorTimeout),
            QStringLiteral("no driver host took the report for mouse %1 within %2 ms (is "
                           "orvix-sablecoil-driver running with SABLECOIL_PLATFORM=virtual?)")
                .arg(fId)
                .arg(kReportTimeoutMs)));
        fPending.pop_front();
    }
    armTimeout();
}

void VirtualMouse::armTimeout() {
    if (fPending.empty() || fChannel >= 0) {
        fTimeout->stop(); // a host has the mouse: its reports wait for it
        return;
    }
    fTimeout->start(
        static_cast<int>(std::max<qint64>(0, fPending.front().deadline.remainingTime())));
}

// With sentOnly false, every pending call is failed. With sentOnly true, only those whose datagram
// already reached a host are failed, and the rest keep their place for the next host.
void VirtualMouse::failReports(bool sentOnly, const char* errorName, const QString& text) {
    for (auto it = fPending.begin(); it != fPending.end();) {
        if (sentOnly && !it->sent) {
            ++it;
            continue;
        }
        fBus.send(it->call.createErrorReply(QString::fromLatin1(errorName), text));
        it = fPending.erase(it);
    }
    armTimeout();
}
