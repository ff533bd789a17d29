// SPDX-License-Identifier: MIT
// GadgetMouse: the configfs gadget, its FunctionFS function and the reports
// on the interrupt-in endpoint.
#include "GadgetMouse.h"

#include "GadgetDescriptors.h"
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/virtual/SimulatorBus.h"
#include "VirtualMouse.h"

#include <QDir>
#include <QSocketNotifier>
#include <QTimer>

#include <endian.h>
#include <linux/usb/functionfs.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace {

// HID class requests the kernel's usbhid sends while it binds; acknowledged.
constexpr std::uint8_t sHidSetIdle = 0x0A;
constexpr std::uint8_t sHidSetProtocol = 0x0B;

// Captures errno's text at once, so the message describes the call that just failed before a later
// call can change errno.
std::string errnoText() {
    return std::strerror(errno);
}

// The kernel's native AIO is reached through raw syscalls because glibc offers no wrappers for
// io_setup and its siblings.
long ioSetup(unsigned events, aio_context_t* context) {
    return ::syscall(SYS_io_setup, events, context);
}
long ioDestroy(aio_context_t context) {
    return ::syscall(SYS_io_destroy, context);
}
long ioSubmit(aio_context_t context, long count, iocb** blocks) {
    return ::syscall(SYS_io_submit, context, count, blocks);
}
long ioGetEvents(aio_context_t context, long minimum, long maximum, io_event* events) {
    // A zero timeout makes io_getevents return at once with only the events already complete, so
    // the Qt main loop never blocks here.
    timespec now{0, 0};
    return ::syscall(SYS_io_getevents, context, minimum, maximum, events, &now);
}
long ioCancel(aio_context_t context, iocb* block, io_event* result) {
    return ::syscall(SYS_io_cancel, context, block, result);
}

// A single write, with any short count taken as failure: FunctionFS takes the descriptor blob and
// the strings blob each as one write.
bool writeAll(int fd, const QByteArray& data) {
    const ssize_t written = ::write(fd, data.constData(), static_cast<size_t>(data.size()));
    return written == data.size();
}

} // namespace

GadgetMouse::GadgetMouse(VirtualMouse* model, QDBusConnection bus, GadgetDescriptors::Shape shape,
                         QObject* parent)
    : QObject(parent), fModel(model), fBus(std::move(bus)), fShape(shape),
      fTimeout(new QTimer(this)) {
    fTimeout->setSingleShot(true);
    connect(fTimeout, &QTimer::timeout, this, &GadgetMouse::timeOutReports);
    // The name joins the process id and the mouse's id, e.g. pid 4321 and mouse 2 give "sc4321m2".
    // This keeps gadgets of different simulators and mice apart, and the same name serves as the
    // configfs gadget, the ffs function instance and the mount's source.
    fName = "sc" + std::to_string(::getpid()) + "m" + std::to_string(model->id());
    fGadgetDir = std::string(kConfigfsGadgets) + "/" + fName;
    fMountDir = std::string(kMountBase) + "/" + fName;
}

GadgetMouse::~GadgetMouse() {
    // Pending D-Bus calls are answered while fBus still exists; tearDown then unbinds the gadget
    // and removes it.
    failReports(SimulatorBus::kErrorHostGone,
                QStringLiteral("mouse %1 was unplugged").arg(fModel->id()));
    tearDown();
}

sc::Status GadgetMouse::makeDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) != 0) {
        return sc::Status::fail("cannot make " + path + ": " + errnoText());
    }
    // Recorded only after mkdir succeeds, so tearDown removes nothing this object did not make;
    // false means rmdir.
    fMade.emplace_back(path, false);
    return sc::Status::success();
}

sc::Status GadgetMouse::writeAttribute(const std::string& path, const std::string& value) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return sc::Status::fail("cannot open " + path + ": " + errnoText());
    }
    const ssize_t written = ::write(fd, value.data(), value.size());
    // The error text is taken before close, which may change errno.
    const std::string error = errnoText();
    ::close(fd);
    if (written != static_cast<ssize_t>(value.size())) {
        return sc::Status::fail("cannot write \"" + value + "\" to " + path + ": " + error);
    }
    return sc::Status::success();
}

sc::Status GadgetMouse::plug() {
    // The lambda lets every early return fall through to one tearDown below. That undoes exactly
    // what fMade, fMounted and the open descriptors show was done.
    sc::Status status = [this]() -> sc::Status {
        if (::access(kConfigfsGadgets, W_OK) != 0) {
            return sc::Status::fail(std::string("no USB gadget configfs at ") + kConfigfsGadgets +
                                    " (load libcomposite, mount configfs, run as root)");
        }
        // Formats a 16-bit id as configfs expects, e.g. vendor 0x1234 becomes "0x1234" and
        // firmware 0x0102 becomes "0x0102".
        auto hex = [](unsigned value) {
            char text[8];
            std::snprintf(text, sizeof text, "0x%04x", value);
            return std::string(text);
        };
        const std::string g = fGadgetDir;
        const std::string function = g + "/functions/ffs." + fName;
        const std::string config = g + "/configs/c.1";
        // configfs needs each parent directory before its attributes: the gadget, then its English
        // strings, then the configuration, then the function directory.
        for (const sc::Status& step : {
                 makeDirectory(g),
                 writeAttribute(g + "/idVendor", hex(fModel->vendorId())),
                 writeAttribute(g + "/idProduct", hex(fModel->productId())),
                 writeAttribute(g + "/bcdDevice", hex(fModel->firmware())),
                 writeAttribute(g + "/bcdUSB", "0x0200"),
                 makeDirectory(g + "/strings/0x409"),
                 writeAttribute(g + "/strings/0x409/manufacturer", kManufacturer),
                 writeAttribute(g + "/strings/0x409/product", kProduct),
                 writeAttribute(g + "/strings/0x409/serialnumber",
                                "SIM" + std::to_string(fModel->id())),
                 makeDirectory(config),
                 writeAttribute(config + "/MaxPower", "100"),
                 makeDirectory(function),
             }) {
            if (!step) {
                return step;
            }
        }
        // Linking the function into the configuration is what puts it in the gadget. It is
        // recorded as a link so the reverse teardown unlinks it before the function directory is
        // removed.
        const std::string link = config + "/ffs." + fName;
        if (::symlink(function.c_str(), link.c_str()) != 0) {
            return sc::Status::fail("cannot link the function into " + config + ": " + errnoText());
        }
        fMade.emplace_back(link, true);

        ::mkdir(kMountBase, 0700); // may be there already
        if (sc::Status made = makeDirectory(fMountDir); !made) {
            return made;
        }
        // FunctionFS matches the mount's source name to the "ffs.<name>" function instance made
        // above, so the mount only works once that directory exists.
        if (::mount(fName.c_str(), fMountDir.c_str(), "functionfs", 0, nullptr) != 0) {
            return sc::Status::fail("cannot mount FunctionFS " + fName + " on " + fMountDir + ": " +
                                    errnoText() + " (load usb_f_fs)");
        }
        fMounted = true;

        fEp0 = ::open((fMountDir + "/ep0").c_str(), O_RDWR | O_CLOEXEC);
        if (fEp0 < 0) {
            return sc::Status::fail("cannot open " + fMountDir + "/ep0: " + errnoText());
        }
        // ep1 appears in the mount only after both the descriptors and the strings have been
        // written to ep0, so this order is required before the open below.
        if (!writeAll(fEp0, GadgetDescriptors::functionDescriptors(fShape)) ||
            !writeAll(fEp0, GadgetDescriptors::functionStrings())) {
            return sc::Status::fail("FunctionFS refused the mouse's descriptors: " + errnoText());
        }
        // Opened without waiting: a write before the host configures the
        // gadget fails at once instead of blocking (reports wait for ENABLE).
        fEp1 = ::open((fMountDir + "/ep1").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fEp1 < 0) {
            return sc::Status::fail("cannot open " + fMountDir + "/ep1: " + errnoText());
        }
        // The eventfd is bumped by the kernel on each completed AIO write (IOCB_FLAG_RESFD in
        // submitNext); the context has room for 4 events.
        fDoneFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (fDoneFd < 0 || ioSetup(4, &fAio) != 0) {
            return sc::Status::fail("cannot set up asynchronous writes: " + errnoText());
        }
        fEp0Notifier = new QSocketNotifier(fEp0, QSocketNotifier::Read, this);
        connect(fEp0Notifier, &QSocketNotifier::activated, this, &GadgetMouse::onEp0Readable);
        fDoneNotifier = new QSocketNotifier(fDoneFd, QSocketNotifier::Read, this);
        connect(fDoneNotifier, &QSocketNotifier::activated, this, &GadgetMouse::onWriteDone);
        // Binding comes last: a FunctionFS function cannot bind before its descriptors are
        // written, and once bound the host may start enumerating at once.
        return bindFreeUdc();
    }();
    if (!status) {
        tearDown();
    }
    return status;
}

sc::Status GadgetMouse::bindFreeUdc() {
    // Candidates are tried in sorted order, e.g. dummy_udc.0 before dummy_udc.1. A controller
    // already serving another gadget refuses the write and the next one is tried; the last
    // refusal's message is kept for the error.
    QStringList udcs = QDir(QString::fromLatin1(kUdcClass))
                           .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    udcs.sort();
    std::string lastError = "there is none (load dummy_hcd)";
    for (const QString& name : udcs) {
        const sc::Status bound = writeAttribute(fGadgetDir + "/UDC", name.toStdString());
        if (bound) {
            fUdc = name.toStdString();
            return sc::Status::success();
        }
        lastError = bound.message();
    }
    return sc::Status::fail("no free USB device controller in " + std::string(kUdcClass) + ": " +
                            lastError);
}

// Every step checks and resets its own state, so tearDown can run after a failed plug() and again
// from the destructor without harm.
void GadgetMouse::tearDown() {
    if (!fUdc.empty()) {
        // Unbinding disconnects the device from the host: the unplug.
        (void)writeAttribute(fGadgetDir + "/UDC", "\n");
        fUdc.clear();
    }
    // The notifiers go before their descriptors are closed, so Qt never watches a closed fd.
    delete fEp0Notifier;
    fEp0Notifier = nullptr;
    delete fDoneNotifier;
    fDoneNotifier = nullptr;
    // The AIO context is destroyed before ep1 is closed and before fWriteBuffer can change, so the
    // kernel no longer holds a pointer into it.
    if (fAio != 0) {
        ioDestroy(fAio); // cancels a write still in flight
        fAio = 0;
    }
    fInFlight = false;
    for (int* fd : {&fEp1, &fEp0, &fDoneFd}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
    // Unmounting must come before the reverse removal below, which rmdirs the mount point, the
    // last directory made.
    if (fMounted) {
        ::umount(fMountDir.c_str());
        fMounted = false;
    }
    for (auto it = fMade.rbegin(); it != fMade.rend(); ++it) {
        if (it->second) {
            ::unlink(it->first.c_str());
        } else {
            ::rmdir(it->first.c_str());
        }
    }
    fMade.clear();
}

void GadgetMouse::onEp0Readable() {
    usb_functionfs_event events[4];
    // Up to four events per read; the count below is derived from the bytes read, so a short read
    // handles fewer.
    ssize_t got = ::read(fEp0, events, sizeof events);
    // EIDRM is reported once per cancelled request. The second read picks up the events that
    // follow; if that read fails too, the check below ignores EAGAIN, EINTR and EIDRM.
    if (got < 0 && errno == EIDRM) {
        // The host gave up on a request before it was answered (a busy
        // machine, or the host reset the device). FunctionFS says so once
        // and clears the state: the next read goes on with the next events.
        qDebug("gadget mouse %u: the host cancelled a request before its answer", fModel->id());
        got = ::read(fEp0, events, sizeof events);
    }
    if (got < 0) {
        if (errno != EAGAIN && errno != EINTR && errno != EIDRM) {
            qWarning("gadget mouse %u: reading ep0: %s", fModel->id(), std::strerror(errno));
            // On any other error the notifier is disabled, so a broken ep0 does not fire in a
            // loop.
            fEp0Notifier->setEnabled(false);
        }
        return;
    }
    const auto count = static_cast<size_t>(got) / sizeof(usb_functionfs_event);
    for (size_t i = 0; i < count; ++i) {
        switch (events[i].type) {
        case FUNCTIONFS_ENABLE:
            fEnabled = true;
            // ENABLE means the host configured the gadget: reports queued before it start going
            // out now.
            fModel->markBound();
            submitNext();
            break;
        case FUNCTIONFS_DISABLE:
        case FUNCTIONFS_UNBIND:
            // No write is submitted while disabled; queued reports wait for the next ENABLE or
            // their timeout.
            fEnabled = false;
            break;
        case FUNCTIONFS_SETUP:
            handleSetup(events[i].u.setup);
            break;
        default: // bind, suspend, resume: nothing to do
            break;
        }
    }
}

void GadgetMouse::handleSetup(const usb_ctrlrequest& setup) {
    const std::uint8_t type = setup.bRequestType;
    const std::uint8_t request = setup.bRequest;
    const std::uint16_t value = le16toh(setup.wValue);
    const std::uint16_t index = le16toh(setup.wIndex);
    const std::uint16_t length = le16toh(setup.wLength);
    const bool in = (type & USB_DIR_IN) != 0;

    // GET_DESCRIPTOR addressed to the interface: its HID class descriptors.
    if (type == (USB_DIR_IN | USB_TYPE_STANDARD | USB_RECIP_INTERFACE) &&
        request == USB_REQ_GET_DESCRIPTOR) {
        // The descriptor type sits in wValue's high byte, e.g. wValue 0x2200 asks for the report
        // descriptor (0x22).
        const auto descriptorType = static_cast<std::uint8_t>(value >> 8);
        if (descriptorType == GadgetDescriptors::kReportDescriptorType) {
            // answerIn truncates to wLength. A host asking only 9 bytes of a longer descriptor
            // gets those 9, and a host asking more gets the whole descriptor.
            answerIn(GadgetDescriptors::reportDescriptor(fShape), length);
            return;
        }
        if (descriptorType == GadgetDescriptors::kHidDescriptorType) {
            answerIn(GadgetDescriptors::hidDescriptor(fShape), length);
            return;
        }
        stall(in);
        return;
    }
    if (type == kSetSettingsRequestType && request == kSetSettingsRequest) {
        // The decision falls before the data stage: once the data is in,
        // FunctionFS has completed the request and it can no longer fail.
        const bool wellFormed =
            value == kSetSettingsValue && index == 0 && length == kSetSettingsLength;
        // A malformed request, or a failure the model was told to inject, is stalled and recorded
        // as a failed command with no data.
        if (!wellFormed || fModel->consumeFailCommand()) {
            stall(in);
            fModel->recordCommand(QByteArray(), true);
            return;
        }
        const QByteArray data = receiveOut(length);
        // The command is recorded as failed when fewer bytes arrived than wLength announced.
        fModel->recordCommand(data, data.size() != length);
        return;
    }
    // SET_IDLE and SET_PROTOCOL carry no data. Reading the empty data stage acknowledges them, so
    // usbhid's bind goes on.
    if (type == kSetSettingsRequestType && (request == sHidSetIdle || request == sHidSetProtocol) &&
        length == 0) {
        (void)receiveOut(0);
        return;
    }
    if (type == kReadFirmwareRequestType && request == kReadFirmwareRequest) {
        QByteArray answer;
        // Only a zero result from the model is answered; any other result falls through to the
        // stall at the end.
        if (fModel->controlRequest(type, request, value, index, length, QByteArray(), answer) ==
            0) {
            answerIn(answer, length);
            return;
        }
    }
    stall(in); // a request the mouse does not know
}

void GadgetMouse::answerIn(const QByteArray& data, std::uint16_t length) {
    const QByteArray sent = data.left(length);
    if (::write(fEp0, sent.constData(), static_cast<size_t>(sent.size())) < 0) {
        qWarning("gadget mouse %u: answering a request: %s", fModel->id(), std::strerror(errno));
    }
}

QByteArray GadgetMouse::receiveOut(std::uint16_t length) {
    // The buffer is sized to wLength and cut to what was read. A failed read returns empty, which
    // the set-settings caller records as failed when wLength is not zero.
    QByteArray data(length, '\0');
    const ssize_t got = ::read(fEp0, data.data(), length);
    if (got < 0) {
        qWarning("gadget mouse %u: reading a request's data: %s", fModel->id(),
                 std::strerror(errno));
        return {};
    }
    data.truncate(static_cast<qsizetype>(got));
    return data;
}

void GadgetMouse::stall(bool in) {
    // FunctionFS stalls a request when user space moves data the wrong way;
    // the call then fails with EL2HLT, as meant.
    char none = 0;
    // For an IN request, reading moves data the wrong way, and for an OUT request writing does.
    // The zero-length call is just that wrong-way move.
    if (in) {
        (void)::read(fEp0, &none, 0);
    } else {
        (void)::write(fEp0, &none, 0);
    }
}

void GadgetMouse::report(const QByteArray& bytes, const QDBusMessage& call) {
    // Each report gets its own deadline of kReportTimeoutMs from now, so a report queued behind
    // others does not wait longer than one queued alone.
    fPending.push_back(PendingReport{bytes, call, QDeadlineTimer(kReportTimeoutMs)});
    submitNext();
    armTimeout();
}

void GadgetMouse::submitNext() {
    // Only one write is ever in flight, and only once the host has enabled the function and the
    // AIO context exists.
    if (fInFlight || !fEnabled || fPending.empty() || fAio == 0) {
        return;
    }
    // A copy of the report is kept in the member so the pointer given to the kernel stays valid
    // even if the front entry is popped by a timeout.
    fWriteBuffer = fPending.front().bytes;
    fWrite = iocb{};
    fWrite.aio_fildes = static_cast<std::uint32_t>(fEp1);
    fWrite.aio_lio_opcode = IOCB_CMD_PWRITE;
    fWrite.aio_buf = reinterpret_cast<std::uint64_t>(fWriteBuffer.constData());
    fWrite.aio_nbytes = static_cast<std::uint64_t>(fWriteBuffer.size());
    fWrite.aio_flags = IOCB_FLAG_RESFD;
    fWrite.aio_resfd = static_cast<std::uint32_t>(fDoneFd);
    iocb* blocks[1] = {&fWrite};
    if (ioSubmit(fAio, 1, blocks) != 1) {
        // EAGAIN from the nonblocking ep1 means the endpoint is not enabled yet, so the report
        // stays queued.
        if (errno == EAGAIN) {
            fEnabled = false; // not configured after all; ENABLE submits again
            return;
        }
        // Any other submission error answers only the front report with host-gone, then tries the
        // next. Each round pops one entry, so the recursion ends.
        const PendingReport failed = fPending.front();
        fPending.pop_front();
        fBus.send(
            failed.call.createErrorReply(QString::fromLatin1(SimulatorBus::kErrorHostGone),
                                         QStringLiteral("mouse %1: cannot send the report: %2")
                                             .arg(fModel->id())
                                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        submitNext();
        return;
    }
    fInFlight = true;
    fCancelled = false;
}

void GadgetMouse::onWriteDone() {
    std::uint64_t count = 0;
    (void)::read(fDoneFd, &count, sizeof count);
    io_event events[4];
    const long got = ioGetEvents(fAio, 0, 4, events);
    // At most one write is in flight, so only the first event is handled and fInFlight ends the
    // loop.
    for (long i = 0; i < got && fInFlight; ++i) {
        fInFlight = false;
        if (fCancelled) {
            // A timed-out write was already popped and answered by timeOutReports, so its
            // completion pops nothing.
            continue; // its call was answered with the timeout
        }
        const PendingReport done = fPending.front();
        fPending.pop_front();
        // res is the bytes written or a negative errno. An 8-byte report with res 8 succeeds; res
        // -ESHUTDOWN reports that errno, and a short non-negative count reports EIO.
        const auto result = static_cast<std::int64_t>(events[i].res);
        if (result == done.bytes.size()) {
            fBus.send(done.call.createReply());
        } else {
            fBus.send(done.call.createErrorReply(
                QString::fromLatin1(SimulatorBus::kErrorHostGone),
                QStringLiteral("mouse %1: the host did not take the report: %2")
                    .arg(fModel->id())
                    .arg(QString::fromLocal8Bit(
                        std::strerror(static_cast<int>(result < 0 ? -result : EIO))))));
        }
    }
    submitNext();
    armTimeout();
}

void GadgetMouse::timeOutReports() {
    // Only expired reports at the front are answered; later ones keep waiting, since deadlines
    // grow with queue order.
    while (!fPending.empty() && fPending.front().deadline.hasExpired()) {
        if (fInFlight) {
            if (fCancelled) {
                return; // the cancelled write's completion arms the timer again
            }
            io_event result{};
            (void)ioCancel(fAio, &fWrite, &result);
            fCancelled = true; // its completion is skipped
        }
        const PendingReport late = fPending.front();
        fPending.pop_front();
        fBus.send(late.call.createErrorReply(
            QString::fromLatin1(SimulatorBus::kErrorTimeout),
            QStringLiteral("no USB host read mouse %1's report within %2 ms (usbhid polls only "
                           "while its input device is open)")
                .arg(fModel->id())
                .arg(kReportTimeoutMs)));
    }
    armTimeout();
}

void GadgetMouse::armTimeout() {
    if (fPending.empty()) {
        fTimeout->stop();
        return;
    }
    // A deadline already past gives a negative remaining time, clamped to 0 so the timer fires at
    // once.
    fTimeout->start(
        static_cast<int>(std::max<qint64>(0, fPending.front().deadline.remainingTime())));
}

// Answers every queued call with the given error, including one in flight, and forgets them.
void GadgetMouse::failReports(const char* errorName, const QString& text) {
    for (const PendingReport& pending : fPending) {
        fBus.send(pending.call.createErrorReply(QString::fromLatin1(errorName), text));
    }
    fPending.clear();
}
