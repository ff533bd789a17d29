// SPDX-License-Identifier: MIT
// DriverInstanceTest: one driver instance in-process on a private bus, with a
// scripted source device: the report thread never waits for the main loop
// (a busy loop or a slow device request), what is dropped when the clients'
// side falls behind, the limits on SetProperties, and SetProperties waiting
// for its caller's decision (a scripted caller authority).
#include "DriverInstance.h"

#include "Platform/bus/PropertyLimits.h"
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/driver/DeviceSource.h"
#include "Platform/services/CallerAuthority.h"
#include "tests/support/PrivateDBus.h"

#include <gtest/gtest.h>

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Report = std::array<std::uint8_t, kReportLength>;

constexpr const char* sPath = "/com/orvix/driver/OrvixSablecoilDriver/1";
constexpr int sWaitMs = 10000;

Report report(std::uint8_t buttons, std::int8_t wheel = 0) {
    return {buttons, 0, 0, static_cast<std::uint8_t>(wheel), 0, 0, 0, 0};
}

// A mouse the test scripts: reports queued by the test, deliveries counted,
// and a set-settings request that waits until the test lets it finish.
class ScriptedDevice : public SourceDevice {
public:
    const std::string& key() const override { return fKey; }
    std::uint16_t vendorId() const override { return kSablecoilVendorId; }
    std::uint16_t productId() const override { return kSablecoilV2ProductId; }

    Read readReport(std::uint8_t* buffer, std::size_t capacity) override {
        std::unique_lock<std::mutex> lock(fLock);
        fChanged.wait(lock, [this] { return fClosed || !fReports.empty(); });
        if (fClosed) {
            return Read{true, 0, 0};
        }
        const Report next = fReports.front();
        fReports.pop_front();
        const std::size_t length = std::min(capacity, next.size());
        std::memcpy(buffer, next.data(), length);
        return Read{false, length, 0};
    }
    IoStatus deliverReport(const std::uint8_t* report, std::size_t) override {
        const std::lock_guard<std::mutex> lock(fLock);
        fDelivered.push_back(report[0]);
        fChanged.notify_all();
        return kIoSuccess;
    }
    bool hidSystemParameter(std::string_view, std::int64_t&) const override { return false; }
    void shutdown() override {
        const std::lock_guard<std::mutex> lock(fLock);
        fClosed = true;
        fChanged.notify_all();
    }
    bool wantsReportHandled() const override { return false; }
    void reportHandled(std::uint32_t) override {}
    bool hasControlPipe() const override { return true; }
    IoStatus controlRequest(DeviceRequest& request) override {
        std::unique_lock<std::mutex> lock(fLock);
        fRequests.emplace_back(request.data, request.data + request.wLength);
        fRequestPending = true;
        fChanged.notify_all();
        // Bounded: a test that never lets go still ends.
        fChanged.wait_for(lock, std::chrono::milliseconds(sWaitMs),
                          [this] { return fRequestsMayFinish; });
        fRequestPending = false;
        return kIoSuccess;
    }
    // Recorded as the request {0x05} (report 5) and held like the others.
    IoStatus readFirmwareVersion(std::uint16_t& version) override {
        DeviceRequest request{};
        std::uint8_t report = 0x05;
        request.data = &report;
        request.wLength = 1;
        version = 0x0100;
        return controlRequest(request);
    }

    // --- test side ---
    void queue(const std::vector<Report>& reports) {
        const std::lock_guard<std::mutex> lock(fLock);
        fReports.insert(fReports.end(), reports.begin(), reports.end());
        fChanged.notify_all();
    }
    // Waits, without running the event loop, until count reports were delivered.
    bool waitForDeliveries(std::size_t count) {
        std::unique_lock<std::mutex> lock(fLock);
        return fChanged.wait_for(lock, std::chrono::milliseconds(sWaitMs),
                                 [&] { return fDelivered.size() >= count; });
    }
    std::vector<std::uint8_t> delivered() {
        const std::lock_guard<std::mutex> lock(fLock);
        return fDelivered;
    }
    bool requestPending() {
        const std::lock_guard<std::mutex> lock(fLock);
        return fRequestPending;
    }
    std::vector<std::vector<std::uint8_t>> requests() {
        const std::lock_guard<std::mutex> lock(fLock);
        return fRequests;
    }
    void letRequestsFinish() {
        const std::lock_guard<std::mutex> lock(fLock);
        fRequestsMayFinish = true;
        fChanged.notify_all();
    }

private:
    const std::string fKey = "scripted:1";
    std::mutex fLock;
    std::condition_variable fChanged;
    std::deque<Report> fReports;
    std::vector<std::uint8_t> fDelivered;
    std::vector<std::vector<std::uint8_t>> fRequests;
    bool fClosed = false;
    bool fRequestPending = false;
    bool fRequestsMayFinish = false;
};

// A caller authority the test answers for: each check waits until the test
// decides it.
class ScriptedAuthority : public CallerAuthority {
public:
    void checkCaller(const std::string& uniqueName, DecisionHandler done) override {
        fCallers.push_back(uniqueName);
        fHandlers.push_back(std::move(done));
    }
    std::size_t checks() const { return fHandlers.size(); }
    const std::string& caller(std::size_t i) const { return fCallers.at(i); }
    void decide(std::size_t i, CallerDecision::Outcome outcome, const std::string& why = {}) {
        fHandlers.at(i)(CallerDecision{outcome, why});
    }

private:
    std::vector<std::string> fCallers;
    std::vector<DecisionHandler> fHandlers;
};

// The lines of the "sablecoil.driver" category while the test runs.
QStringList sDriverLines;
QtMessageHandler sPreviousHandler = nullptr;

void keepDriverLines(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category != nullptr && qstrcmp(context.category, "sablecoil.driver") == 0) {
        sDriverLines.append(text);
        return;
    }
    sPreviousHandler(type, context, text);
}

class DriverInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        qDBusRegisterMetaType<QByteArrayList>(); // "ButtonMappings" as aay
        ASSERT_TRUE(fBus.start()) << qPrintable(fBus.error());
        auto device = std::make_unique<ScriptedDevice>();
        fDevice = device.get();
        fHost = fBus.connect("host");
        fInstance =
            std::make_unique<DriverInstance>(std::move(device), fHost, QString::fromLatin1(sPath),
                                             checksCallers() ? &fAuthority : nullptr);
        QObject::connect(fInstance.get(), &DriverInstance::Message,
                         [this](uint message) { fMessages.push_back(message); });
        const sc::Status started = fInstance->start();
        ASSERT_TRUE(started) << started.message();
        fClient = fBus.connect("client");
        sDriverLines.clear();
        sPreviousHandler = qInstallMessageHandler(keepDriverLines);
    }
    void TearDown() override {
        qInstallMessageHandler(sPreviousHandler);
        if (fDevice != nullptr) {
            fDevice->letRequestsFinish();
        }
        if (fInstance) {
            fInstance->stop();
        }
    }

    virtual bool checksCallers() const { return false; }

    // SetProperties as a client calls it; the answer comes later.
    QDBusPendingCall callSetProperties(const QVariantMap& properties) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            fHost.baseService(), QString::fromLatin1(sPath),
            QString::fromLatin1(DriverInstance::kInterface), QStringLiteral("SetProperties"));
        call << properties;
        return fClient.asyncCall(call, sWaitMs);
    }

    PrivateDBus fBus;
    ScriptedDevice* fDevice = nullptr;
    ScriptedAuthority fAuthority; // outlives the instance
    std::unique_ptr<DriverInstance> fInstance;
    QDBusConnection fHost{QString()};
    QDBusConnection fClient{QString()};
    std::vector<uint> fMessages;
};

// The device keys: 1800 dpi, 500 reports/s, both lights, profile 1.
QVariantMap deviceKeys() {
    return {{QStringLiteral("Resolution"), 2},
            {QStringLiteral("PollingRate"), 1},
            {QStringLiteral("GlowLogoOn"), 1},
            {QStringLiteral("ScrollLightOn"), 1},
            {QStringLiteral("ProfileNumber"), 1u}};
}

// Seven one-byte button mapping records.
QVariant mappings(std::initializer_list<char> types) {
    QByteArrayList records;
    for (char type : types) {
        records.append(QByteArray(1, type));
    }
    return QVariant::fromValue(records);
}

// The main loop does not run while the mouse sends: every report is still
// delivered at once. The messages beyond the ring's room are dropped and
// counted in one line, but the on-the-fly end (a release) uses the reserve,
// so the clients' display closes.
TEST_F(DriverInstanceTest, ReportsNeverWaitForTheMainLoop) {
    QVariantMap otfs = {{QStringLiteral("Otfs"), 1},
                        {QStringLiteral("ScrollWheelSpeed"), 0x10000},
                        {QStringLiteral("ButtonMappings"), mappings({0, 1, 8, 0, 0, 10, 11})}};
    ASSERT_EQ(fInstance->SetProperties(otfs), kIoSuccess);

    constexpr std::size_t kWheelReports = 3 * DriverInstance::kRingCapacity;
    std::vector<Report> reports{report(0x04)};
    reports.insert(reports.end(), kWheelReports, report(0x04, 1));
    reports.push_back(report(0x00));
    fDevice->queue(reports);
    ASSERT_TRUE(fDevice->waitForDeliveries(reports.size()))
        << "delivered " << fDevice->delivered().size() << " of " << reports.size();

    const std::size_t room = DriverInstance::kRingCapacity - DriverInstance::kReservedEntries;
    const uint end = makeDriverMessage(0, 2, kMessageOtfsEnd);
    ASSERT_TRUE(
        PrivateDBus::waitUntil([&] { return !fMessages.empty() && fMessages.back() == end; }));
    ASSERT_EQ(fMessages.size(), room + 1);
    EXPECT_EQ(fMessages.front(), makeDriverMessage(0, 2, kMessageOtfsBegin));
    EXPECT_EQ(fMessages[room - 1], makeDriverMessage(1, 2, 0));
    const std::size_t dropped = 1 + kWheelReports - room;
    ASSERT_EQ(sDriverLines.size(), 1) << qPrintable(sDriverLines.join(QLatin1Char('\n')));
    EXPECT_TRUE(sDriverLines[0].contains(QStringLiteral(" %1 driver messages").arg(dropped)))
        << qPrintable(sDriverLines[0]);
}

// A SetProperties whose device request takes its time does not hold up the
// messages: they are emitted while the request is under way, and the call is
// answered once the request is done.
TEST_F(DriverInstanceTest, MessagesFlowWhileADeviceRequestIsUnderWay) {
    QDBusPendingCall pending = callSetProperties(deviceKeys());
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return fDevice->requestPending(); }));

    fDevice->queue({report(kProfileButtonBit)});
    EXPECT_TRUE(
        PrivateDBus::waitUntil([&] { return !fMessages.empty() && fDevice->requestPending(); }));
    EXPECT_FALSE(pending.isFinished());

    fDevice->letRequestsFinish();
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return pending.isFinished(); }));
    const QDBusMessage reply = pending.reply();
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
    EXPECT_EQ(reply.arguments().value(0).toInt(), kIoSuccess);
    EXPECT_EQ(fDevice->requests(),
              (std::vector<std::vector<std::uint8_t>>{{0x02, 0x01, 0x01, 0x03}}));
    EXPECT_EQ(fMessages,
              std::vector<uint>{makeDriverMessage(0, kMessageNoInput, kMessageProfileButton)});
}

// Beyond the limits a call is refused with InvalidArgs and changes nothing:
// no device request, the inputs are still plain clicks.
TEST_F(DriverInstanceTest, OversizedDictionaryIsRefused) {
    QVariantMap manyKeys = deviceKeys();
    for (int i = 0; manyKeys.size() <= static_cast<qsizetype>(PropertyLimits::kMaxEntries); ++i) {
        manyKeys.insert(QStringLiteral("Unknown%1").arg(i), i);
    }
    QVariantMap bigValue = deviceKeys();
    QByteArrayList records(7, QByteArray(PropertyLimits::kMaxValueBytes / 6, '\x03'));
    bigValue.insert(QStringLiteral("ButtonMappings"), QVariant::fromValue(records));

    for (const QVariantMap& properties : {manyKeys, bigValue}) {
        QDBusPendingCall pending = callSetProperties(properties);
        ASSERT_TRUE(PrivateDBus::waitUntil([&] { return pending.isFinished(); }));
        EXPECT_EQ(pending.error().type(), QDBusError::InvalidArgs)
            << qPrintable(pending.error().message());
    }
    fDevice->queue({report(0x02)});
    ASSERT_TRUE(fDevice->waitForDeliveries(1));
    EXPECT_EQ(fDevice->delivered(), std::vector<std::uint8_t>{0x01});
    EXPECT_TRUE(fDevice->requests().empty());
}

// The instance asks the authority about each SetProperties caller.
class DriverInstanceAuthorizationTest : public DriverInstanceTest {
protected:
    bool checksCallers() const override { return true; }

    static QVariantMap resolution(int value) {
        QVariantMap keys = deviceKeys();
        keys.insert(QStringLiteral("Resolution"), value);
        return keys;
    }
};

// Two calls, decided in the opposite order: applied in the order they were
// sent, each answered with its status.
TEST_F(DriverInstanceAuthorizationTest, CallsKeepTheirOrderWhateverTheOrderOfDecisions) {
    fDevice->letRequestsFinish();
    QDBusPendingCall first = callSetProperties(resolution(1));
    QDBusPendingCall second = callSetProperties(resolution(3));
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return fAuthority.checks() == 2; }));
    EXPECT_EQ(fAuthority.caller(0), fClient.baseService().toStdString());

    fAuthority.decide(1, CallerDecision::kAllowed);
    fAuthority.decide(0, CallerDecision::kAllowed);
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return first.isFinished() && second.isFinished(); }));
    for (const QDBusPendingCall& call : {first, second}) {
        ASSERT_EQ(call.reply().type(), QDBusMessage::ReplyMessage)
            << qPrintable(call.error().message());
        EXPECT_EQ(call.reply().arguments().value(0).toInt(), kIoSuccess);
    }
    EXPECT_EQ(fDevice->requests(), (std::vector<std::vector<std::uint8_t>>{
                                       {0x02, 0x02, 0x01, 0x03}, {0x02, 0x01, 0x01, 0x03}}));
}

// A refusal, or no decision at all, is AccessDenied and changes nothing: no
// device request, the inputs are still plain clicks. Only the failure to
// decide is logged (the administrator has to act on it).
struct RefusalCase {
    const char* name;
    CallerDecision::Outcome outcome;
    int loggedLines;
};

class DriverInstanceRefusalTest : public DriverInstanceAuthorizationTest,
                                  public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DriverInstanceRefusalTest, ChangesNothing) {
    fDevice->letRequestsFinish();
    QVariantMap remap = deviceKeys();
    remap.insert(QStringLiteral("ButtonMappings"), mappings({1, 0, 0, 0, 0, 10, 11}));
    QDBusPendingCall pending = callSetProperties(remap);
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return fAuthority.checks() == 1; }));
    fAuthority.decide(0, GetParam().outcome, "the reason");
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return pending.isFinished(); }));
    EXPECT_EQ(pending.error().type(), QDBusError::AccessDenied);
    EXPECT_EQ(pending.error().message(),
              QStringLiteral("Not authorized to configure the mouse: the reason"));
    EXPECT_EQ(sDriverLines.size(), GetParam().loggedLines) << qPrintable(sDriverLines.join('\n'));

    fDevice->queue({report(0x01)});
    ASSERT_TRUE(fDevice->waitForDeliveries(1));
    EXPECT_EQ(fDevice->delivered(), std::vector<std::uint8_t>{0x01});
    EXPECT_TRUE(fDevice->requests().empty());
}

INSTANTIATE_TEST_SUITE_P(DriverInstance, DriverInstanceRefusalTest,
                         ::testing::Values(RefusalCase{"Refused", CallerDecision::kRefused, 0},
                                           RefusalCase{"NoDecision", CallerDecision::kError, 1}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

// The mouse goes away while a caller is being decided: the call is answered
// with an error at once, and the decision that comes later does nothing.
TEST_F(DriverInstanceAuthorizationTest, MouseGoneWhileDecisionPending) {
    fDevice->letRequestsFinish();
    QDBusPendingCall pending = callSetProperties(deviceKeys());
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return fAuthority.checks() == 1; }));
    fInstance->stop();
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return pending.isFinished(); }));
    EXPECT_EQ(pending.error().type(), QDBusError::UnknownObject);

    fAuthority.decide(0, CallerDecision::kAllowed);
    EXPECT_TRUE(fDevice->requests().empty());
}

// The instance is deleted while a caller is being decided: the decision
// that comes afterwards must not reach it.
TEST_F(DriverInstanceAuthorizationTest, InstanceDeletedWhileDecisionPending) {
    QDBusPendingCall pending = callSetProperties(deviceKeys());
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return fAuthority.checks() == 1; }));
    fDevice->letRequestsFinish();
    fDevice = nullptr; // owned by the instance
    fInstance.reset();
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return pending.isFinished(); }));
    EXPECT_EQ(pending.error().type(), QDBusError::UnknownObject);
    fAuthority.decide(0, CallerDecision::kAllowed);
}

// A dictionary built entry by entry, duplicates and all, as any client may send it.
QDBusArgument rawDictionary(const std::vector<std::pair<QString, QVariant>>& entries) {
    QDBusArgument argument;
    argument.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QDBusVariant>());
    for (const auto& [key, value] : entries) {
        argument.beginMapEntry();
        argument << key << QDBusVariant(value);
        argument.endMapEntry();
    }
    argument.endMap();
    return argument;
}

struct IntakeCase {
    const char* name;
    std::vector<std::pair<QString, QVariant>> entries;
    const char* says;
};

class DriverInstanceIntakeTest : public DriverInstanceTest,
                                 public ::testing::WithParamInterface<IntakeCase> {};

// The dictionary is checked as it is read off the message: the limit counts
// entries (a repeated key is refused, not folded into one), and a value the
// filter does not read still may not be larger than the limit. Refused with
// InvalidArgs, nothing applied.
TEST_P(DriverInstanceIntakeTest, RefusedWithNothingApplied) {
    fDevice->letRequestsFinish();
    QDBusMessage call = QDBusMessage::createMethodCall(
        fHost.baseService(), QString::fromLatin1(sPath),
        QString::fromLatin1(DriverInstance::kInterface), QStringLiteral("SetProperties"));
    call << QVariant::fromValue(rawDictionary(GetParam().entries));
    QDBusPendingCall pending = fClient.asyncCall(call, sWaitMs);
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return pending.isFinished(); }));
    EXPECT_EQ(pending.error().type(), QDBusError::InvalidArgs)
        << qPrintable(pending.error().message());
    EXPECT_TRUE(pending.error().message().contains(QString::fromUtf8(GetParam().says)))
        << qPrintable(pending.error().message());
    EXPECT_TRUE(fDevice->requests().empty());
    // The first mapping record (1) was not applied: button 2 is still a plain click.
    fDevice->queue({report(0x02)});
    ASSERT_TRUE(fDevice->waitForDeliveries(1));
    EXPECT_EQ(fDevice->delivered(), std::vector<std::uint8_t>{0x01});
}

std::vector<std::pair<QString, QVariant>> repeated(const char* key, std::size_t count,
                                                   const QVariant& value) {
    return std::vector<std::pair<QString, QVariant>>(count, {QString::fromLatin1(key), value});
}

INSTANTIATE_TEST_SUITE_P(
    DriverInstance, DriverInstanceIntakeTest,
    ::testing::Values(
        IntakeCase{"RepeatedKey",
                   {{QStringLiteral("Resolution"), 2},
                    {QStringLiteral("ButtonMappings"), mappings({1, 0, 0, 0, 0, 10, 11})},
                    {QStringLiteral("Resolution"), 3}},
                   "\"Resolution\" appears twice"},
        IntakeCase{"SixtyFiveOfOneKey",
                   repeated("Sensitivity", PropertyLimits::kMaxEntries + 1, 0x50000),
                   "\"Sensitivity\" appears twice"},
        IntakeCase{"LargeValueOfAnUnreadKey",
                   {{QStringLiteral("ButtonMappings"), mappings({1, 0, 0, 0, 0, 10, 11})},
                    {QStringLiteral("Unknown"), QString(1 << 20, QLatin1Char('x'))}},
                   "\"Unknown\" is larger than 16384 bytes"},
        IntakeCase{
            "LongArrayStopsAtTheLimit",
            {{QStringLiteral("ButtonMappings"), QVariant::fromValue(QList<int>(1 << 20, 1))}},
            "\"ButtonMappings\" is larger than 16384 bytes"}),
    [](const ::testing::TestParamInfo<IntakeCase>& info) { return std::string(info.param.name); });

// Calls waiting for their caller's decision are capped per caller and in
// all: the one over a cap is refused at once, the others still go through.
TEST_F(DriverInstanceAuthorizationTest, WaitingCallsAreCappedPerCallerAndInAll) {
    fDevice->letRequestsFinish();
    std::vector<QDBusPendingCall> admitted;
    for (int i = 0; i < DriverInstance::kMaxCallsPerCaller; ++i) {
        admitted.push_back(callSetProperties(resolution(1)));
    }
    QDBusPendingCall over = callSetProperties(resolution(1));
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return over.isFinished(); }));
    EXPECT_EQ(over.error().type(), QDBusError::LimitsExceeded);
    EXPECT_TRUE(over.error().message().contains(QStringLiteral("from this caller")))
        << qPrintable(over.error().message());

    // Other callers fill the rest of the room.
    std::vector<QDBusConnection> others;
    const int callers = DriverInstance::kMaxCalls / DriverInstance::kMaxCallsPerCaller;
    for (int c = 1; c < callers; ++c) {
        others.push_back(fBus.connect(QStringLiteral("other%1").arg(c)));
        for (int i = 0; i < DriverInstance::kMaxCallsPerCaller; ++i) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                fHost.baseService(), QString::fromLatin1(sPath),
                QString::fromLatin1(DriverInstance::kInterface), QStringLiteral("SetProperties"));
            call << resolution(1);
            admitted.push_back(others.back().asyncCall(call, sWaitMs));
        }
    }
    ASSERT_TRUE(PrivateDBus::waitUntil([&] {
        return fAuthority.checks() == static_cast<std::size_t>(DriverInstance::kMaxCalls);
    }));
    QDBusConnection last = fBus.connect("last");
    QDBusMessage call = QDBusMessage::createMethodCall(
        fHost.baseService(), QString::fromLatin1(sPath),
        QString::fromLatin1(DriverInstance::kInterface), QStringLiteral("SetProperties"));
    call << resolution(1);
    QDBusPendingCall full = last.asyncCall(call, sWaitMs);
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return full.isFinished(); }));
    EXPECT_EQ(full.error().type(), QDBusError::LimitsExceeded);
    EXPECT_EQ(fAuthority.checks(), static_cast<std::size_t>(DriverInstance::kMaxCalls));

    for (std::size_t i = 0; i < fAuthority.checks(); ++i) {
        fAuthority.decide(i, CallerDecision::kAllowed);
    }
    ASSERT_TRUE(PrivateDBus::waitUntil([&] {
        return std::all_of(admitted.begin(), admitted.end(),
                           [](const QDBusPendingCall& p) { return p.isFinished(); });
    }));
    for (const QDBusPendingCall& p : admitted) {
        EXPECT_FALSE(p.isError()) << qPrintable(p.error().message());
    }
    // Answered calls leave room again.
    QDBusPendingCall again = callSetProperties(resolution(2));
    ASSERT_TRUE(PrivateDBus::waitUntil([&] {
        return fAuthority.checks() == static_cast<std::size_t>(DriverInstance::kMaxCalls) + 1;
    }));
    EXPECT_FALSE(again.isFinished());
    fAuthority.decide(DriverInstance::kMaxCalls, CallerDecision::kAllowed);
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return again.isFinished(); }));
    EXPECT_FALSE(again.isError()) << qPrintable(again.error().message());
}

// The host's ReadFirmwareVersion, reduced to what reaches the instance.
class FirmwareForwarder : public QDBusVirtualObject {
public:
    explicit FirmwareForwarder(DriverInstance& instance) : fInstance(instance) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        fInstance.readFirmwareVersion(message);
        return true;
    }

private:
    DriverInstance& fInstance;
};

// Firmware reads, open to every caller, are capped per caller, and a queue
// of them never holds up configuration: a SetProperties sent after the
// reads reaches the mouse before them.
TEST_F(DriverInstanceTest, FirmwareReadsAreCappedAndYieldToConfiguration) {
    FirmwareForwarder forwarder(*fInstance);
    ASSERT_TRUE(fHost.registerVirtualObject(QStringLiteral("/firmware"), &forwarder));
    auto read = [this] {
        return fClient.asyncCall(
            QDBusMessage::createMethodCall(fHost.baseService(), QStringLiteral("/firmware"),
                                           QStringLiteral("test.Firmware"), QStringLiteral("Read")),
            sWaitMs);
    };
    QDBusPendingCall first = callSetProperties(deviceKeys());
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return fDevice->requestPending(); }));

    std::vector<QDBusPendingCall> reads;
    for (int i = 0; i < DriverInstance::kMaxReadsPerCaller; ++i) {
        reads.push_back(read());
    }
    QDBusPendingCall over = read();
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return over.isFinished(); }));
    EXPECT_EQ(over.error().type(), QDBusError::LimitsExceeded);

    QVariantMap change = deviceKeys();
    change.insert(QStringLiteral("Resolution"), 1);
    QDBusPendingCall second = callSetProperties(change);
    // The second call is in line (answered only after the first).
    QDBusPendingCall marker = read();
    ASSERT_TRUE(PrivateDBus::waitUntil([&] { return marker.isFinished(); }));
    EXPECT_EQ(marker.error().type(), QDBusError::LimitsExceeded);

    fDevice->letRequestsFinish();
    ASSERT_TRUE(PrivateDBus::waitUntil([&] {
        return first.isFinished() && second.isFinished() && reads[0].isFinished() &&
               reads[1].isFinished();
    }));
    for (const QDBusPendingCall& p : {first, second, reads[0], reads[1]}) {
        EXPECT_FALSE(p.isError()) << qPrintable(p.error().message());
    }
    EXPECT_EQ(reads[0].reply().arguments().value(1).value<ushort>(), 0x0100);
    EXPECT_EQ(fDevice->requests(),
              (std::vector<std::vector<std::uint8_t>>{
                  {0x02, 0x01, 0x01, 0x03}, {0x02, 0x02, 0x01, 0x03}, {0x05}, {0x05}}));
    fHost.unregisterObject(QStringLiteral("/firmware"));
}

} // namespace
