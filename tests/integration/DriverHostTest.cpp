// SPDX-License-Identifier: MIT
// DriverHostTest: the driver host as a real process on a private bus, driven
// through the simulator's command line and busctl.
#include "tests/support/BuildPaths.h"
#include "tests/support/SuiteHarness.h"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>

namespace {

const QString sNone;
// Eight zero bytes: no buttons pressed and no motion.
const QString sZeroReport = QStringLiteral("00 00 00 00 00 00 00 00");

// busctl arguments for a "ButtonMappings" of seven one-byte records.
QStringList mappings(std::initializer_list<int> types) {
    // Each type becomes a one-byte array, so mappings({1,0,0,0,0,10,11}) gives "ButtonMappings aay
    // 7 1 1 1 0 1 0 1 0 1 0 1 10 1 11". The count comes from the list, so it need not be seven.
    QStringList args{QStringLiteral("ButtonMappings"), QStringLiteral("aay"),
                     QString::number(types.size())};
    for (int type : types) {
        args << QStringLiteral("1") << QString::number(type);
    }
    return args;
}

// A dictionary of busctl arguments: the entry count first.
QStringList dictionary(const QList<QStringList>& entries) {
    // Prefixes the entry count and flattens the entries, e.g. two entries give "2" followed by
    // both entries' arguments. This is the shape SuiteHarness::setProperties takes in the
    // authorization test.
    QStringList args{QString::number(entries.size())};
    for (const QStringList& entry : entries) {
        args += entry;
    }
    return args;
}

// The five device keys: 1800 dpi, 500 reports/s, both lights, profile 1.
const QList<QStringList> sDeviceKeys = {
    {QStringLiteral("Resolution"), QStringLiteral("i"), QStringLiteral("2")},
    {QStringLiteral("PollingRate"), QStringLiteral("i"), QStringLiteral("1")},
    {QStringLiteral("GlowLogoOn"), QStringLiteral("i"), QStringLiteral("1")},
    {QStringLiteral("ScrollLightOn"), QStringLiteral("i"), QStringLiteral("1")},
    {QStringLiteral("ProfileNumber"), QStringLiteral("u"), QStringLiteral("1")}};

// Starts the harness; each test plugs and configures its own mice.
class DriverHostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(suite.start()) << qPrintable(suite.error()); }

    // Plugs a mouse and sets a dictionary on its instance.
    QString plugConfigured(int generation, const QList<QStringList>& entries,
                           const QStringList& extra = {}) {
        // extra goes to the simulator's plug command, e.g. "--fail-commands 1".
        QString path = suite.plug(generation, extra);
        // EXPECT, not ASSERT, so the path (possibly empty) is still returned to the caller.
        EXPECT_FALSE(path.isEmpty()) << qPrintable(suite.error());
        // With no entries nothing is set, so no request reaches the mouse; the malformed-call
        // tests depend on starting from that state.
        if (!entries.isEmpty()) {
            const auto set = suite.setProperties(path, dictionary(entries));
            EXPECT_TRUE(set.ok()) << qPrintable(set.err);
            // "i 0" is a zero status in busctl's output.
            EXPECT_EQ(set.out.trimmed(), QStringLiteral("i 0"));
        }
        return path;
    }

    SuiteHarness suite;
};

// One mouse, a configuration, a sequence of reports; what the system
// received and which messages the host sent.
struct ReportCase {
    // Used as the test's name suffix.
    const char* name;
    // Dictionary entries set on the instance after plugging.
    QList<QStringList> properties;
    QStringList parameters; // sim "param set" pairs
    // Reports the simulated mouse sends, in order, as hex bytes.
    QStringList reports;
    // The reports the system is expected to receive.
    QStringList delivered;
    // The messages the host is expected to emit for the instance, as numbers.
    QList<uint> messages;
};

class DriverHostReportTest : public DriverHostTest,
                             public ::testing::WithParamInterface<ReportCase> {};

TEST_P(DriverHostReportTest, DeliversAndMessages) {
    const ReportCase& c = GetParam();
    // Parameters come as name/value pairs. The bound i + 1 < size drops a trailing unpaired entry
    // rather than reading past the end.
    for (qsizetype i = 0; i + 1 < c.parameters.size(); i += 2) {
        ASSERT_TRUE(suite
                        .sim({QStringLiteral("param"), QStringLiteral("set"), c.parameters[i],
                              c.parameters[i + 1]})
                        .ok());
    }
    // Parameters are already set when the first-generation mouse is plugged and configured.
    const QString path = plugConfigured(1, c.properties);
    const uint mouse = suite.lastMouseId();
    for (const QString& report : c.reports) {
        ASSERT_TRUE(suite.report(mouse, report)) << qPrintable(suite.error());
    }
    // Compared in full, so any extra or missing report fails the case.
    EXPECT_EQ(suite.delivered(mouse), c.delivered);
    EXPECT_EQ(suite.messages(path), c.messages);
}

// Button mappings with types 0 on the first five buttons and 10 and 11 on the last two, the same
// trailing pair every mapping here uses.
const QList<QStringList> sAllClick = {mappings({0, 0, 0, 0, 0, 10, 11})};

// Sensitivity and ScrollWheelSpeed use 65536 per unit, so 655360 is 10.0 and 327680 is 5.0. A
// wheel detent is byte 3 (01 up, ff down), and the high-resolution value is two little-endian
// bytes: 120 is "78 00", -120 is "88 ff", and 60 is "3c 00". At 5.0 the first notch delivers 0
// detents and 60 units; the second completes the detent that was carried over.
INSTANTIATE_TEST_SUITE_P(
    DriverHost, DriverHostReportTest,
    ::testing::Values(
        // Menu on button 1: pressing it gives the secondary button.
        ReportCase{"RemappedPress",
                   {mappings({1, 0, 0, 0, 0, 10, 11})},
                   {},
                   {QStringLiteral("01 00 00 00 00 00 00 00"), sZeroReport},
                   {QStringLiteral("02 00 00 00 00 00 00 00"), sZeroReport},
                   {}},
        // Half sensitivity: X 6 -> 3, Y 4 -> 2 (the 8-bit Y carries the opposite sign).
        ReportCase{"ScaledMotion",
                   {{QStringLiteral("Sensitivity"), QStringLiteral("i"), QStringLiteral("327680")}},
                   {},
                   {QStringLiteral("00 00 00 00 06 00 04 00")},
                   {QStringLiteral("00 03 fe 00 03 00 02 00")},
                   {}},
        // Double click on button 5: press, release, press, then the device's release.
        ReportCase{"DoubleClick",
                   {mappings({0, 1, 0, 0, 2, 10, 11})},
                   {},
                   {QStringLiteral("08 00 00 00 00 00 00 00"), sZeroReport},
                   {QStringLiteral("01 00 00 00 00 00 00 00"), sZeroReport,
                    QStringLiteral("01 00 00 00 00 00 00 00"), sZeroReport},
                   {}},
        // The desktop's primary button is the right one: the double click uses it.
        ReportCase{"DoubleClickLeftHandedDesktop",
                   {mappings({0, 1, 0, 0, 2, 10, 11})},
                   {QStringLiteral("HIDPointerButtonMode"), QStringLiteral("1")},
                   {QStringLiteral("08 00 00 00 00 00 00 00")},
                   {QStringLiteral("02 00 00 00 00 00 00 00"), sZeroReport,
                    QStringLiteral("02 00 00 00 00 00 00 00")},
                   {}},
        // Key on button 5: press message, nothing while held, key-up message.
        ReportCase{"KeyInput",
                   {mappings({0, 1, 0, 0, 3, 10, 11})},
                   {},
                   {QStringLiteral("08 00 00 00 00 00 00 00"),
                    QStringLiteral("08 00 00 00 00 00 00 00"), sZeroReport},
                   {sZeroReport, sZeroReport, sZeroReport},
                   {0x00000400u, 0x00100400u}},
        // The profile button: a message on every report that has it.
        ReportCase{
            "ProfileButton",
            sAllClick,
            {},
            {QStringLiteral("80 00 00 00 00 00 00 00"), QStringLiteral("80 00 00 00 00 00 00 00")},
            {QStringLiteral("80 00 00 00 00 00 00 00"), QStringLiteral("80 00 00 00 00 00 00 00")},
            {0x0008FF00u, 0x0008FF00u}},
        // Wheel up used as a trigger (type 4): the step is consumed.
        ReportCase{"WheelAsButton",
                   {mappings({0, 1, 0, 0, 0, 4, 11})},
                   {},
                   {QStringLiteral("00 00 00 01 00 00 00 00")},
                   {sZeroReport},
                   {0x00000501u}},
        // The factory wheel speed 10.0: one notch is one detent (byte 3) and
        // 120 high-resolution units (the two bytes after the eight).
        ReportCase{
            "WheelFactorySpeedOneDetent",
            {mappings({0, 1, 0, 0, 0, 10, 11}),
             {QStringLiteral("ScrollWheelSpeed"), QStringLiteral("i"), QStringLiteral("655360")}},
            {},
            {QStringLiteral("00 00 00 01 00 00 00 00"), QStringLiteral("00 00 00 ff 00 00 00 00")},
            {QStringLiteral("00 00 00 01 00 00 00 00 78 00"),
             QStringLiteral("00 00 00 ff 00 00 00 00 88 ff")},
            {}},
        // 5.0: half a detent a notch; the second notch completes the detent.
        ReportCase{
            "WheelHalfSpeedCarried",
            {mappings({0, 1, 0, 0, 0, 10, 11}),
             {QStringLiteral("ScrollWheelSpeed"), QStringLiteral("i"), QStringLiteral("327680")}},
            {},
            {QStringLiteral("00 00 00 01 00 00 00 00"), QStringLiteral("00 00 00 01 00 00 00 00")},
            {QStringLiteral("00 00 00 00 00 00 00 00 3c 00"),
             QStringLiteral("00 00 00 01 00 00 00 00 3c 00")},
            {}}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST_F(DriverHostTest, PublishesInstanceProperties) {
    const QString path = suite.plug(2);
    ASSERT_FALSE(path.isEmpty()) << qPrintable(suite.error());
    // The first instance on a fresh host is numbered 1.
    EXPECT_EQ(path, QStringLiteral("/com/orvix/driver/OrvixSablecoilDriver/1"));
    const auto properties =
        suite.busctl({QStringLiteral("get-property"), SuiteHarness::kDriverService, path,
                      SuiteHarness::kDriverInterface, QStringLiteral("ClassName"),
                      QStringLiteral("idVendor"), QStringLiteral("idProduct")});
    ASSERT_TRUE(properties.ok()) << qPrintable(properties.err);
    // The properties announced when the interface was added, compared with what a direct read
    // returns.
    const QVariantMap announced = suite.addedProperties(path);
    EXPECT_EQ(announced.value(QStringLiteral("ClassName")).toString(),
              QStringLiteral("com_orvix_driver_OrvixSablecoilDriver"));
    // 0x2F1A is 12058 and 0x5302 is 21250, matching busctl's "x" (64-bit) lines below.
    EXPECT_EQ(announced.value(QStringLiteral("idVendor")).toLongLong(), 0x2F1A);
    EXPECT_EQ(announced.value(QStringLiteral("idProduct")).toLongLong(), 0x5302);
    EXPECT_EQ(properties.lines(),
              (QStringList{QStringLiteral("s \"com_orvix_driver_OrvixSablecoilDriver\""),
                           QStringLiteral("x 12058"), QStringLiteral("x 21250")}));
}

TEST_F(DriverHostTest, SameDictionaryTwiceSendsOneRequest) {
    // After plugConfigured has already applied sDeviceKeys, the second identical dictionary still
    // answers "i 0" but adds no request.
    const QString path = plugConfigured(1, sDeviceKeys);
    const auto again = suite.setProperties(path, dictionary(sDeviceKeys));
    EXPECT_EQ(again.out.trimmed(), QStringLiteral("i 0"));
    EXPECT_EQ(suite.commands(suite.lastMouseId()), QStringList{QStringLiteral("02 01 01 03")});
}

TEST_F(DriverHostTest, SecondGenerationEncodesResolutionForItself) {
    // DeviceVersion 2 added to the same keys. The request reads "02 02 01 03" here, where the
    // first generation sends "02 01 01 03".
    plugConfigured(2, sDeviceKeys + QList<QStringList>{{QStringLiteral("DeviceVersion"),
                                                        QStringLiteral("y"), QStringLiteral("2")}});
    EXPECT_EQ(suite.commands(suite.lastMouseId()), QStringList{QStringLiteral("02 02 01 03")});
}

TEST_F(DriverHostTest, RejectedRequestIsSentAgain) {
    // The first SetProperties, inside plugConfigured, meets --fail-commands 1 and is rejected, yet
    // still answers "i 0". The loop's first call resends it and it is accepted; its second call is
    // identical, so it sends nothing. That makes three calls and two requests.
    const QString path =
        plugConfigured(1, sDeviceKeys, {QStringLiteral("--fail-commands"), QStringLiteral("1")});
    for (int i = 0; i < 2; ++i) {
        const auto set = suite.setProperties(path, dictionary(sDeviceKeys));
        EXPECT_EQ(set.out.trimmed(), QStringLiteral("i 0")) << qPrintable(set.err);
    }
    EXPECT_EQ(suite.commands(suite.lastMouseId()),
              (QStringList{QStringLiteral("02 01 01 03 rejected"), QStringLiteral("02 01 01 03")}));
}

TEST_F(DriverHostTest, TwoMiceAtOnce) {
    // Both mice go through the one host; each gets its own instance and mapping.
    const QString first = plugConfigured(1, {sAllClick});
    const uint firstMouse = suite.lastMouseId();
    const QString second = plugConfigured(2, {mappings({0, 1, 0, 0, 3, 10, 11})});
    const uint secondMouse = suite.lastMouseId();
    EXPECT_EQ(suite.managedPaths(), (QStringList{first, second}));

    // The same button-5 report to each: the all-click mouse delivers a click, while the key-mapped
    // one delivers zeros and a key message.
    ASSERT_TRUE(suite.report(firstMouse, QStringLiteral("08 00 00 00 00 00 00 00")));
    ASSERT_TRUE(suite.report(secondMouse, QStringLiteral("08 00 00 00 00 00 00 00")));
    EXPECT_EQ(suite.delivered(firstMouse), QStringList{QStringLiteral("01 00 00 00 00 00 00 00")});
    EXPECT_EQ(suite.delivered(secondMouse), QStringList{sZeroReport});
    EXPECT_EQ(suite.messages(first), QList<uint>{});
    EXPECT_EQ(suite.messages(second), QList<uint>{0x00000400u});
}

TEST_F(DriverHostTest, UnplugWhileButtonHeldRemovesTheInstanceOnly) {
    const QString path = plugConfigured(1, {mappings({0, 1, 0, 0, 3, 10, 11})});
    const uint mouse = suite.lastMouseId();
    // The key stays held: no release report is sent before the unplug.
    ASSERT_TRUE(suite.report(mouse, QStringLiteral("08 00 00 00 00 00 00 00")));
    ASSERT_EQ(suite.messages(path), QList<uint>{0x00000400u});

    // The simulator removes the mouse while the key is down.
    ASSERT_TRUE(suite.sim({QStringLiteral("unplug"), QString::number(mouse)}).ok());
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return suite.removedPaths().contains(path); }));
    // Only the driver interface is reported removed.
    EXPECT_EQ(suite.removedInterfaces(path), QStringList{SuiteHarness::kDriverInterface});
    EXPECT_TRUE(suite.isRunning(QStringLiteral("orvix-sablecoil-driver")));
    EXPECT_EQ(suite.managedPaths(), QStringList{});
    // The old path no longer answers SetProperties.
    const auto gone = suite.setProperties(path, dictionary(sDeviceKeys));
    EXPECT_FALSE(gone.ok());

    // A new mouse gets a new path, and works.
    const QString next = plugConfigured(1, {sAllClick});
    // Instance numbers are not reused: the next mouse gets 2 even though 1 is gone.
    EXPECT_EQ(next, QStringLiteral("/com/orvix/driver/OrvixSablecoilDriver/2"));
    ASSERT_TRUE(suite.report(suite.lastMouseId(), QStringLiteral("02 00 00 00 00 00 00 00")));
    EXPECT_EQ(suite.delivered(suite.lastMouseId()),
              QStringList{QStringLiteral("01 00 00 00 00 00 00 00")});
}

TEST_F(DriverHostTest, QuitsCleanlyOnSigterm) {
    const QString path = plugConfigured(1, {mappings({0, 1, 0, 0, 3, 10, 11})});
    ASSERT_TRUE(suite.report(suite.lastMouseId(), QStringLiteral("08 00 00 00 00 00 00 00")));
    // Stops the host and expects exit status 0 even though a key was held on the mouse.
    EXPECT_EQ(suite.stopProgram(QStringLiteral("orvix-sablecoil-driver")), 0);
    ASSERT_TRUE(SuiteHarness::waitUntil([&] { return suite.removedPaths().contains(path); }));
    // The mouse is free for the next host.
    EXPECT_EQ(suite.sim({QStringLiteral("list")}).lines(),
              QStringList{QStringLiteral("1 generation 1 usb 2f1a:5301 firmware 0x0100 unbound")});
}

// The host's lines go through its logging category: the same text as
// always, and silenced by a logging rule. A second host cannot own the name.
struct LogCase {
    // Used as the test's name suffix.
    const char* name;
    // Value for QT_LOGGING_RULES; empty means the variable is left unset.
    QString rules;
    // The exact stderr expected.
    QString expected;
};

class DriverHostLogTest : public DriverHostTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(DriverHostLogTest, SecondHostSaysWhyItStops) {
    const LogCase& c = GetParam();
    // Started while the suite's host already owns the service name.
    QProcess second;
    QProcessEnvironment environment = suite.environment();
    if (!c.rules.isEmpty()) {
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), c.rules);
    }
    // Removing QT_MESSAGE_PATTERN leaves Qt's default message format, so stderr can be compared
    // byte for byte.
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    second.setProcessEnvironment(environment);
    second.start(BuildPaths::driverHost(), QStringList{});
    // waitForFinished returns false on timeout, so a second host that keeps running fails here.
    ASSERT_TRUE(second.waitForFinished(SuiteHarness::kWaitMs));
    // Exit status 1 in both cases, silenced or not.
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(second.readAllStandardError().toStdString(), c.expected.toStdString());
}

// The "Silenced" rule turns the sablecoil.driver category off, so stderr must be completely empty.
INSTANTIATE_TEST_SUITE_P(
    DriverHost, DriverHostLogTest,
    ::testing::Values(
        LogCase{"Default", QString(),
                QStringLiteral("orvix-sablecoil-driver: cannot own the name "
                               "com.orvix.driver.OrvixSablecoilDriver (); is another driver host "
                               "running?\n")},
        LogCase{"Silenced", QStringLiteral("sablecoil.driver=false"), QString()}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

// SetProperties with what a client should not send: a D-Bus error or, for
// odd values, success with the key ignored; the host lives on either way.
struct MalformedCase {
    const char* name;
    // busctl arguments: a signature followed by its values.
    QStringList callArgs; // after "SetProperties"
    // Whether busctl gets a reply (true) or a D-Bus error (false).
    bool callSucceeds;
};

class DriverHostMalformedTest : public DriverHostTest,
                                public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(DriverHostMalformedTest, NeverCrashes) {
    const MalformedCase& c = GetParam();
    // Nothing is set, so the mouse starts with no requests and the default mapping.
    const QString path = plugConfigured(1, {});
    const auto result =
        suite.busctl(QStringList{QStringLiteral("call"), SuiteHarness::kDriverService, path,
                                 SuiteHarness::kDriverInterface, QStringLiteral("SetProperties")} +
                     c.callArgs);
    // busctl's ok() is false when the call ends in a D-Bus error.
    EXPECT_EQ(result.ok(), c.callSucceeds) << qPrintable(result.err);
    if (c.callSucceeds) {
        EXPECT_EQ(result.out.trimmed(), QStringLiteral("i 0"));
    }
    // Nothing reached the mouse and nothing changed: motion is unscaled,
    // the buttons are plain clicks.
    EXPECT_EQ(suite.commands(suite.lastMouseId()), QStringList{});
    // Checks that the button and motion handling still match an unconfigured mouse, so no part of
    // the bad call was applied.
    ASSERT_TRUE(suite.report(suite.lastMouseId(), QStringLiteral("02 00 00 00 06 00 00 00")));
    EXPECT_EQ(suite.delivered(suite.lastMouseId()),
              QStringList{QStringLiteral("01 06 00 00 06 00 00 00")});
    // The host process must still be alive after each case.
    EXPECT_TRUE(suite.isRunning(QStringLiteral("orvix-sablecoil-driver")));
}

// A wrong signature, no argument, or an extra argument gives an error. A correct a{sv} with bad
// contents succeeds with those keys ignored: an empty dictionary, values of the wrong type,
// ButtonMappings of nine zero-length arrays, and Sensitivity as a nested dictionary.
INSTANTIATE_TEST_SUITE_P(
    DriverHost, DriverHostMalformedTest,
    ::testing::Values(
        MalformedCase{"NotADictionary", {QStringLiteral("s"), QStringLiteral("hello")}, false},
        MalformedCase{"NoArgument", {}, false},
        MalformedCase{"TwoArguments",
                      {QStringLiteral("a{sv}i"), QStringLiteral("0"), QStringLiteral("1")},
                      false},
        MalformedCase{"EmptyDictionary", {QStringLiteral("a{sv}"), QStringLiteral("0")}, true},
        MalformedCase{"ValuesOfOtherTypes",
                      {QStringLiteral("a{sv}"), QStringLiteral("5"), QStringLiteral("Sensitivity"),
                       QStringLiteral("s"), QStringLiteral("fast"), QStringLiteral("Resolution"),
                       QStringLiteral("d"), QStringLiteral("2.0"), QStringLiteral("ProfileNumber"),
                       QStringLiteral("b"), QStringLiteral("true"), QStringLiteral("PollingRate"),
                       QStringLiteral("(ii)"), QStringLiteral("1"), QStringLiteral("2"),
                       QStringLiteral("ButtonMappings"), QStringLiteral("as"), QStringLiteral("1"),
                       QStringLiteral("x")},
                      true},
        MalformedCase{"OddButtonMappings",
                      {QStringLiteral("a{sv}"), QStringLiteral("1"),
                       QStringLiteral("ButtonMappings"), QStringLiteral("aay"), QStringLiteral("9"),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")},
                      true},
        MalformedCase{"NestedDictionaries",
                      {QStringLiteral("a{sv}"), QStringLiteral("1"), QStringLiteral("Sensitivity"),
                       QStringLiteral("a{sv}"), QStringLiteral("1"), QStringLiteral("x"),
                       QStringLiteral("v"), QStringLiteral("i"), QStringLiteral("3")},
                      true}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
        // gtest appends this to the test name, so it must be a valid identifier.
        return std::string(info.param.name);
    });

} // namespace
