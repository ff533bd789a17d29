// SPDX-License-Identifier: MIT
// AgentSuite: start-up of the suite with the agent, settings files, broadcasts.
#include "tests/support/AgentSuite.h"
#include "tests/support/BuildPaths.h"

#include "Platform/bus/DBusPlist.h"
#include "Platform/bus/PlistToDBus.h"
#include "Platform/settings/SettingsDomain.h"
#include "Platform/value/PlistCodec.h"

#include <QDBusArgument>

// Fails the test before anything else when the harness cannot start; the error text is shown.
void AgentSuite::SetUp() {
    ASSERT_TRUE(suite.start()) << qPrintable(suite.error());
    // The test process reads and writes the same settings files as the agent.
    qputenv("XDG_CONFIG_HOME", suite.tempPath(QStringLiteral("config")).toUtf8());
    // Records every Notification signal on the test's connection; broadcasts() reads from it.
    fNotifications =
        std::make_unique<SignalRecorder>(suite.connection(), kNotificationPath,
                                         kNotificationInterface, QStringLiteral("Notification"));
    // Checked before any agent starts, so no broadcast can be sent before the recorder listens.
    ASSERT_TRUE(fNotifications->isListening());
}

void AgentSuite::TearDown() {
    // Only a running agent is stopped, so tests that never start one, or whose agent has ended,
    // tear down too.
    if (suite.isRunning(kAgent)) {
        suite.stopProgram(kAgent);
    }
}

void AgentSuite::login() {
    // A simulated session login; it must come before the agent starts in startRunningAgent.
    const auto result = suite.sim({QStringLiteral("session"), QStringLiteral("login"),
                                   QStringLiteral("alice"), QStringLiteral("1000")});
    ASSERT_TRUE(result.ok()) << qPrintable(result.err);
}

void AgentSuite::startAgent() {
    ASSERT_TRUE(suite.startCapturedProgram(kAgent, BuildPaths::agent()))
        << qPrintable(suite.error());
}

void AgentSuite::startRunningAgent(unsigned firmware) {
    login();
    // Four hex digits padded with zeros: 0x0101 gives "0x0101", 0x2a gives "0x002a".
    const QString version = QStringLiteral("0x%1").arg(firmware, 4, 16, QLatin1Char('0'));
    // An empty reply from plug counts as failure.
    ASSERT_FALSE(suite.plug(2, {QStringLiteral("--firmware"), version}).isEmpty())
        << qPrintable(suite.error());
    startAgent();
    ASSERT_TRUE(waitForFirmware(firmware)) << qPrintable(agentErrors());
    // The agent is running only once the device has received exactly one command.
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return suite.commands(1).size() == 1; }));
}

QString AgentSuite::domainPath(const char* domain) const {
    return suite.tempPath(QStringLiteral("config/sablecoil/%1.plist").arg(QLatin1String(domain)));
}

PlistValue AgentSuite::domain(const char* domain) const {
    QFile file(domainPath(domain));
    if (!file.open(QIODevice::ReadOnly)) {
        return PlistValue::dictionary();
    }
    const QByteArray bytes = file.readAll();
    // A file that cannot be parsed as a dictionary gives an empty dictionary, the same as a
    // missing file.
    auto value = PlistCodec::readDictionary(std::string_view(bytes.constData(), bytes.size()));
    return value ? value.value() : PlistValue::dictionary();
}

bool AgentSuite::writeDomainKey(const char* domain, const char* key, const PlistValue& value) {
    // Writes through the settings code itself, which finds the same files as the agent because
    // SetUp set XDG_CONFIG_HOME.
    return SettingsDomain(QString::fromLatin1(domain)).setValue(key, value).ok();
}

bool AgentSuite::waitForDomainKey(const char* name, const char* key) {
    return SuiteHarness::waitUntil([&] { return domain(name).contains(key); }, 15000);
}

bool AgentSuite::waitForFirmware(std::int64_t version) {
    // The fallback of -1 keeps a missing key from matching any non-negative version; the wait
    // lasts up to 15000 ms.
    return SuiteHarness::waitUntil(
        [&] { return domain(kV2).intFor("FirmwareVersion", -1) == version; }, 15000);
}

QString AgentSuite::param(const QString& key) {
    // The simulator's output with its surrounding whitespace removed.
    return suite.sim({QStringLiteral("param"), QStringLiteral("get"), key}).out.trimmed();
}

std::vector<AgentSuite::Broadcast> AgentSuite::broadcasts() const {
    std::vector<Broadcast> result;
    for (const QDBusMessage& message : fNotifications->messages()) {
        const QList<QVariant> args = message.arguments();
        // Signals without exactly three arguments are skipped; the third is the user information
        // map.
        if (args.size() != 3) {
            continue;
        }
        const QVariantMap info = qdbus_cast<QVariantMap>(args.at(2));
        result.push_back(
            {args.at(0).toString(), args.at(1).toString(), DBusPlist::fromVariantMap(info)});
    }
    return result;
}

void AgentSuite::pushProfile(const PlistValue& profile, const QString& expectedCommand) {
    // Sent on the test's own connection to the same path and interface the recorder listens on.
    QDBusMessage signal = QDBusMessage::createSignal(kNotificationPath, kNotificationInterface,
                                                     QStringLiteral("Notification"));
    signal << QStringLiteral("OrvixSablecoil") << QStringLiteral("PrefsChange")
           << PlistToDBus::toVariantMap(profile);
    ASSERT_TRUE(suite.connection().send(signal));
    // Waits until the last command the device has received equals the expected one; on failure,
    // all commands joined by '|' and the agent's errors are shown.
    ASSERT_TRUE(SuiteHarness::waitUntil([&] {
        return !suite.commands(1).isEmpty() && suite.commands(1).last() == expectedCommand;
    })) << qPrintable(suite.commands(1).join(QLatin1Char('|')))
        << qPrintable(agentErrors());
}

PlistValue AgentSuite::MappingProfile(std::initializer_list<std::pair<int, std::string>> records,
                                      int resolution) {
    // Seven entries, each the single byte 0x00 unless a record replaces it; input must lie in
    // 0..6.
    PlistValue mappings = PlistValue::array(PlistValue::Array(7, PlistValue::data({0x00})));
    for (const auto& [input, record] : records) {
        // The record's characters become the data bytes unchanged.
        mappings.items()[static_cast<std::size_t>(input)] =
            PlistValue::data(PlistValue::Data(record.begin(), record.end()));
    }
    return PlistValue::dictionary({{"ButtonMappings", mappings},
                                   {"Resolution", PlistValue::int32(resolution)},
                                   {"PollingRate", PlistValue::int32(1)},
                                   {"GlowLogoOn", PlistValue::int32(1)},
                                   {"ScrollLightOn", PlistValue::int32(1)},
                                   {"Otfs", PlistValue::int32(1)},
                                   {"OtfsOnScreen", PlistValue::int32(1)}});
}

QStringList AgentSuite::events(bool clear) {
    QStringList args{QStringLiteral("events")};
    if (clear) {
        // Asks the simulator to clear its log after it is read.
        args << QStringLiteral("--clear");
    }
    return suite.sim(args).lines();
}

bool AgentSuite::waitForEvents(int n) {
    // Waits for at least n lines, using waitUntil's default time limit.
    return SuiteHarness::waitUntil([&] { return events().size() >= n; });
}
