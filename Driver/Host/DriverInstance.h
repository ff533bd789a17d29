// SPDX-License-Identifier: MIT
// DriverInstance: one attached mouse in the driver host. Owns the report
// filter, the mouse's source device and the report thread, and is the D-Bus
// object of the instance (its adaptor is generated from
// data/dbus/com.orvix.driver.OrvixSablecoilDriver.xml).
//
// Threads: the report thread reads each report, runs the filter on it and
// pushes the filter's messages (and, for a source that waits for it, a
// "report done" mark) into a lock-free ring; an eventfd wakes the main loop,
// which emits the Message signals in order and then tells the source that
// the report was handled (after a round trip to the bus, so the signals
// have left the host by then). The report thread never waits for the main
// loop: when the ring is full the entry is dropped and counted, releases
// keep a reserve of slots, and the main loop logs what was dropped.
// SetProperties reads and checks the dictionary off the message on the main
// loop (PropertyIntake) and hands what the filter reads to the property
// thread, which runs the filter's property intake (and its device request,
// up to 5 s); the main loop goes on emitting messages meanwhile and sends the
// answer once the property thread is done. The property thread never touches
// a bus message: the bus connection's watches must only be toggled from the
// connection's own thread, and releasing a message elsewhere can toggle them.
//
// Calls waiting (for a decision or for the property thread) are capped per
// caller and in all, SetProperties and firmware reads apart; a call over a
// cap is refused at once with org.freedesktop.DBus.Error.LimitsExceeded. The
// property thread takes configuration before firmware reads.
//
// Who may configure: a SetProperties call from D-Bus first waits for its
// caller's decision (CallerAuthority, asked on the main loop); a refused
// caller gets org.freedesktop.DBus.Error.AccessDenied and nothing changes.
// Calls leave for the property thread in the order they came, whatever the
// order of the decisions (AuthorizationQueue).
#pragma once

#include "AuthorizationQueue.h"
#include "ManagedObjectList.h"
#include "MessageRing.h"
#include "Platform/bus/DriverBusNames.h"
#include "Platform/value/IoStatus.h"
#include "Platform/value/PlistValue.h"
#include "Platform/value/Result.h"
#include "PropertyIntake.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <QDBusContext>
#include <QDBusMessage>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CallerAuthority;
class HostPort;
class QSocketNotifier;
class SourceDevice;
class com_orvix_driver_OrvixSablecoilDriver;

class DriverInstance : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_PROPERTY(QString ClassName READ className)
    Q_PROPERTY(qlonglong idVendor READ idVendor)
    Q_PROPERTY(qlonglong idProduct READ idProduct)

public:
    static constexpr const char* kInterface = DriverBus::kInterface;

    // authority decides who may call SetProperties over D-Bus; without one
    // (in-process tests) every caller may.
    DriverInstance(std::unique_ptr<SourceDevice> device, QDBusConnection bus, QString path,
                   CallerAuthority* authority = nullptr, QObject* parent = nullptr);
    ~DriverInstance() override;

    // Attaches the filter, starts the report thread and exports the object.
    sc::Status start();
    // Stops the report thread, emits the messages still queued, detaches the
    // filter and withdraws the object. Idempotent.
    void stop();

    const QString& path() const { return fPath; }
    const std::string& deviceKey() const;
    InterfaceProperties interfaceProperties() const;

    QString className() const;
    qlonglong idVendor() const;
    qlonglong idProduct() const;

    // Whether this instance's mouse is the one the agent's USB access names usbDeviceId.
    bool isUsbDevice(const std::string& usbDeviceId) const;
    // Queues the read-firmware-version request for the property thread, which
    // answers call with (status, version) once the mouse has answered; requests
    // and SetProperties calls reach the mouse one at a time, in order.
    void readFirmwareVersion(const QDBusMessage& call);

    // Report thread: queues one driver message word for the main loop.
    void postMessage(std::uint32_t type);

    // Entries of the ring; the last kReservedEntries slots are kept for the
    // messages that end something (key up, on-the-fly end), so that a press
    // the clients heard is never left without its release.
    static constexpr std::size_t kRingCapacity = 1024;
    static constexpr std::size_t kReservedEntries = 64;

    // SetProperties calls waiting, per caller (unique bus name) and in all.
    static constexpr int kMaxCallsPerCaller = 4;
    static constexpr int kMaxCalls = 32;
    // Firmware reads waiting, per caller and in all.
    static constexpr int kMaxReadsPerCaller = 2;
    static constexpr int kMaxReads = 16;

public slots:
    // From D-Bus: once the caller is allowed, the answer comes from the
    // property thread when the filter has taken the dictionary; a refused
    // caller gets AccessDenied. Called directly: runs on the calling thread.
    // A dictionary over the limits of Platform/bus/PropertyLimits.h is
    // refused with InvalidArgs (from D-Bus) or kIoBadArgument, before any
    // caller is asked about. The adaptor's form: read off the message.
    int SetProperties(const PropertyIntake& properties);
    // An in-process caller's form (tests, benchmarks).
    int SetProperties(const QVariantMap& properties);

signals:
    void Message(uint type);
    // The report channel closed on its own (the device went away).
    void channelClosed();

private:
    enum EntryKind : std::uint32_t { kMessage = 1, kReportDone = 2 };

    // One SetProperties call (or, with firmware set, one ReadFirmwareVersion
    // call of the host) waiting for the property thread.
    struct PropertyJob {
        PlistValue properties;
        QDBusMessage call;
        bool firmware = false;
        // Set by the property thread: what to answer.
        IoStatus status = kIoSuccess;
        std::uint16_t version = 0;
    };

    static QDBusMessage firmwareReply(const QDBusMessage& call, IoStatus status,
                                      std::uint16_t version);
    // The answer to a call that can no longer reach the mouse.
    static QDBusMessage goneReply(const PropertyJob& job);
    // Main loop: a caller's decision for the call with this ticket.
    void onDecision(AuthorizationQueue<PropertyJob>::Ticket ticket, const CallerDecision& decision);
    // Main loop: hands decided calls on, in order.
    void release(const std::vector<AuthorizationQueue<PropertyJob>::Decided>& decided);
    // Main loop: a call for the property thread (or its error answer, once stopped).
    void queueJob(PropertyJob job);
    // Main loop: sends the answers of the calls the property thread is done with.
    void sendAnswers();
    // Main loop: sends the answer of a call that was counted as waiting.
    void answer(const PropertyJob& job, const QDBusMessage& reply);
    // Main loop: whether the caller of call may have one more call waiting;
    // refuses it with LimitsExceeded when not.
    bool admit(const QDBusMessage& call, bool firmware);
    int intake(const PropertyIntake& properties);
    void reportThreadMain();
    void propertyThreadMain();
    void push(EntryKind kind, std::uint32_t payload, std::size_t keepFree);
    void wake();
    void onWakeup();
    void drain();
    void acknowledge(std::uint32_t token);

    std::unique_ptr<SourceDevice> fDevice;
    std::unique_ptr<com_orvix_driver_OrvixSablecoilDriver> fFilter;
    std::unique_ptr<HostPort> fPort;
    QDBusConnection fBus;
    const QString fPath;
    CallerAuthority* fAuthority = nullptr;
    // Calls from D-Bus waiting for their caller's decision; main loop only.
    AuthorizationQueue<PropertyJob> fWaiting;
    MessageRing<kRingCapacity> fRing;
    int fEventFd = -1;
    QSocketNotifier* fNotifier = nullptr;
    std::thread fReportThread;
    std::atomic<bool> fStopping{false};
    // Whether the source waits for "report done"; fixed for the device's life.
    bool fWantsReportHandled = false;
    // Entries the report thread could not queue since the main loop last looked.
    std::atomic<std::uint32_t> fDropped{0};
    // The report channel closed on its own; set by the report thread.
    std::atomic<bool> fChannelClosed{false};
    // Something was queued since the last wake-up; report thread only.
    bool fWakePending = false;

    // The property thread and its queue of calls.
    std::thread fPropertyThread;
    std::mutex fJobsLock;
    std::condition_variable fJobsChanged;
    std::deque<PropertyJob> fJobs;         // SetProperties calls; taken first
    std::deque<PropertyJob> fFirmwareJobs; // firmware reads
    std::vector<PropertyJob> fDone;        // answered by the main loop
    bool fJobsClosed = false;              // guarded by fJobsLock
    bool fAnswerPosted = false;            // guarded by fJobsLock
    // Calls counted as waiting, by caller and in all; main loop only.
    QHash<QString, int> fCallsBy;
    QHash<QString, int> fReadsBy;
    int fCalls = 0;
    int fReads = 0;
    bool fExported = false;
    bool fClosedSeen = false;
};
