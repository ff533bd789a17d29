// SPDX-License-Identifier: MIT
// SuiteHarness: private bus, real programs, commands and recorded signals.
#include "tests/support/SuiteHarness.h"
#include "tests/support/BuildPaths.h"

#include "Platform/virtual/SimulatorBus.h"

#include <QFile>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDebug>
#include <QDir>

#include <csignal>

namespace {

// Keys under which the simulator and the driver host are kept in fPrograms. The destructor looks
// them up to stop the two programs in a fixed order before the rest.
const char* const sSimulator = "sablecoil-sim";
const char* const sDriverHost = "orvix-sablecoil-driver";

} // namespace

// QString::split on "7\n" gives "7" and an empty last entry. Only that trailing empty entry is
// dropped, so a command that printed one line yields exactly one line, which plug() checks. Empty
// output yields an empty list.
QStringList SuiteHarness::CommandResult::lines() const {
    QStringList result = out.split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.last().isEmpty()) {
        result.removeLast();
    }
    return result;
}

SuiteHarness::SuiteHarness() = default;

// Stops the host, then the simulator, then every other program. For a program that has already
// finished, stopProgram only reads its exit status, so the second loop passing over the first two
// again does nothing more. The recorders are released after the processes are gone. The remaining
// members are destroyed in reverse order of declaration, so fBus, declared first, goes last.
SuiteHarness::~SuiteHarness() {
    // The host first, so that it does not see the simulator go away.
    for (const char* name : {sDriverHost, sSimulator}) {
        if (fPrograms.count(QString::fromLatin1(name)) > 0) {
            stopProgram(QString::fromLatin1(name));
        }
    }
    for (auto& [name, process] : fPrograms) {
        stopProgram(name);
    }
    fMessages.reset();
    fAdded.reset();
    fRemoved.reset();
}

// Short-circuits at the first failing step, leaving that step's fError. Programs already started
// stay in fPrograms, and the destructor stops them.
bool SuiteHarness::start() {
    return startBus() && startSimulator() && startDriverHost();
}

// A QCoreApplication must exist because the waits below run its event loop and the recorders
// receive through the test's D-Bus connection. The recorders are created before any program
// starts, so signals the host sends at start-up are recorded too.
bool SuiteHarness::startBus() {
    if (QCoreApplication::instance() == nullptr) {
        fError = QStringLiteral("the test needs a QCoreApplication (link SablecoilPrivateDBus "
                                "before the harness for its main)");
        return false;
    }
    // The temporary directory exists only from here on. Before startBus, tempPath() returns an
    // empty string and environment() sets no XDG_CONFIG_HOME.
    fDir = std::make_unique<QTemporaryDir>();
    if (!fDir->isValid() || !QDir(fDir->path()).mkpath(QStringLiteral("config"))) {
        fError = QStringLiteral("cannot make the test's temporary directory");
        return false;
    }
    if (!fBus.start()) {
        fError = fBus.error();
        return false;
    }
    fConnection = fBus.connect(QStringLiteral("suite"));
    if (!fConnection.isConnected()) {
        fError = QStringLiteral("cannot connect to the private bus");
        return false;
    }
    const QString interface = QString::fromLatin1(kDriverInterface);
    const QString manager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
    // An empty path makes this recorder take Message signals from every object path. messages()
    // filters them by path afterwards. The two ObjectManager recorders listen only on
    // kManagerPath.
    fMessages = std::make_unique<SignalRecorder>(fConnection, QString(), interface,
                                                 QStringLiteral("Message"));
    fAdded = std::make_unique<SignalRecorder>(fConnection, QString::fromLatin1(kManagerPath),
                                              manager, QStringLiteral("InterfacesAdded"));
    fRemoved = std::make_unique<SignalRecorder>(fConnection, QString::fromLatin1(kManagerPath),
                                                manager, QStringLiteral("InterfacesRemoved"));
    if (!fMessages->isListening() || !fAdded->isListening() || !fRemoved->isListening()) {
        fError = QStringLiteral("cannot listen to the driver host's signals");
        return false;
    }
    return true;
}

// The simulator runs in "serve" mode and counts as started only once it owns
// SimulatorBus::kService on the private bus.
bool SuiteHarness::startSimulator() {
    return startProgram(QString::fromLatin1(sSimulator), BuildPaths::simulator(),
                        {QStringLiteral("serve")}, QString::fromLatin1(SimulatorBus::kService));
}

bool SuiteHarness::startDriverHost() {
    return startProgram(QString::fromLatin1(sDriverHost), BuildPaths::driverHost(), {},
                        QString::fromLatin1(kDriverService));
}

// Both bus addresses name the private daemon, so programs started with this environment look for
// the system and the session bus there. fVariables is applied after the desktop variables are
// removed, so setVariable() can set XDG_CURRENT_DESKTOP or SABLECOIL_SESSION_DESKTOP again.
// QT_QPA_PLATFORM is set only when neither the inherited environment nor fVariables has it.
// XDG_CONFIG_HOME comes last, so it overrides a variable of the same name.
QProcessEnvironment SuiteHarness::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), fBus.address());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), fBus.address());
    env.insert(QStringLiteral("SABLECOIL_PLATFORM"), QStringLiteral("virtual"));
    // The desktop commands follow the session's desktop: the test's choice only.
    env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    if (!fDesktop.isEmpty()) {
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), fDesktop);
    }
    env.remove(QStringLiteral("SABLECOIL_SESSION_DESKTOP"));
    for (const auto& [name, value] : fVariables) {
        env.insert(name, value);
    }
    // Qt programs under test need no display.
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    if (fDir) {
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), fDir->filePath(QStringLiteral("config")));
    }
    return env;
}

QString SuiteHarness::tempPath(const QString& relative) const {
    return fDir ? fDir->filePath(relative) : QString();
}

// waitForStarted only confirms that the program was launched. The process is stored under name
// before the bus-name wait, so a program that fails that wait is still stopped by the destructor.
// Starting a second program under the same name replaces the first entry.
bool SuiteHarness::startProgram(const QString& name, const QString& program,
                                const QStringList& args, const QString& serviceName) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    // The program's output goes straight to the test's own output, so it appears in the test log
    // next to the test's messages.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(program, args);
    if (!process->waitForStarted(kWaitMs)) {
        fError = QStringLiteral("cannot start %1: %2").arg(program, process->errorString());
        return false;
    }
    fPrograms[name] = std::move(process);
    // With no service name, being launched is enough.
    return serviceName.isEmpty() || waitForName(serviceName, name);
}

// Writes standard output to name.out and standard error to name.err in the temporary directory.
// output() and errors() read those same files back. No bus name is waited for.
bool SuiteHarness::startCapturedProgram(const QString& name, const QString& program,
                                        const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setStandardOutputFile(tempPath(name + QStringLiteral(".out")));
    process->setStandardErrorFile(tempPath(name + QStringLiteral(".err")));
    process->start(program, args);
    if (!process->waitForStarted(kWaitMs)) {
        fError = QStringLiteral("cannot start %1: %2").arg(program, process->errorString());
        return false;
    }
    fPrograms[name] = std::move(process);
    return true;
}

namespace {

// Returns an empty string when the file cannot be opened. A program that was never captured
// therefore reads the same as one that printed nothing.
QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QString SuiteHarness::output(const QString& name) const {
    return ReadAll(tempPath(name + QStringLiteral(".out")));
}

QString SuiteHarness::errors(const QString& name) const {
    return ReadAll(tempPath(name + QStringLiteral(".err")));
}

// The condition also ends the wait when the program exits, so a program that crashes at start
// fails at once instead of after kWaitMs. The second isRunning check turns that early end into a
// failure, even if the program owned the name before it exited.
bool SuiteHarness::waitForName(const QString& serviceName, const QString& programName) {
    QDBusConnectionInterface* bus = fConnection.interface();
    const bool owned = waitUntil(
        [&] { return bus->isServiceRegistered(serviceName).value() || !isRunning(programName); });
    if (!owned || !isRunning(programName)) {
        fError = QStringLiteral("%1 did not take the name %2").arg(programName, serviceName);
        return false;
    }
    return true;
}

bool SuiteHarness::isRunning(const QString& name) const {
    const auto it = fPrograms.find(name);
    return it != fPrograms.end() && it->second->state() == QProcess::Running;
}

// Returns -1 for a name never started here, for a crash, and for a program that ignored SIGTERM
// for kWaitMs and had to be killed. A program that had already exited returns the exit code it
// had.
int SuiteHarness::stopProgram(const QString& name) {
    const auto it = fPrograms.find(name);
    if (it == fPrograms.end()) {
        return -1;
    }
    QProcess& process = *it->second;
    if (process.state() == QProcess::Running) {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        if (!process.waitForFinished(kWaitMs)) {
            process.kill();
            process.waitForFinished(kWaitMs);
            return -1;
        }
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Returns false for an unknown name or a program that is not running. Otherwise returns whether it
// finished within kWaitMs after SIGKILL.
bool SuiteHarness::killProgram(const QString& name) {
    const auto it = fPrograms.find(name);
    if (it == fPrograms.end() || it->second->state() != QProcess::Running) {
        return false;
    }
    it->second->kill();
    return it->second->waitForFinished(kWaitMs);
}

// timeoutMs bounds the start and the finish separately. When the command cannot start or does not
// finish, exitCode stays -1 and err holds the reason. Output is read only after the command has
// ended.
SuiteHarness::CommandResult SuiteHarness::run(const QString& program, const QStringList& args,
                                              int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, args);
    CommandResult result;
    if (!process.waitForStarted(timeoutMs)) {
        result.err = QStringLiteral("cannot start %1: %2").arg(program, process.errorString());
        return result;
    }
    // The stacks are taken before the kill, so gdb can still attach to the hung command as well as
    // to the suite's programs.
    if (!process.waitForFinished(timeoutMs)) {
        // A command that hangs means a program of the suite stopped answering:
        // show where each of them is before everything is torn down.
        dumpStacks(process.processId());
        process.kill();
        process.waitForFinished(kWaitMs);
        result.err = QStringLiteral("%1 did not finish").arg(program);
        return result;
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

// processId() is 0 when no process runs, so a command that never started adds no target. Each gdb
// gets kStackDumpMs, and its output is printed even when it had to be killed. With three targets
// the dump can therefore take up to three times (kWaitMs + kStackDumpMs + kWaitMs).
void SuiteHarness::dumpStacks(qint64 commandPid) const {
    QList<std::pair<QString, qint64>> targets;
    for (const auto& [name, process] : fPrograms) {
        if (process->state() == QProcess::Running) {
            targets.append({name, process->processId()});
        }
    }
    if (commandPid > 0) {
        targets.append({QStringLiteral("the hung command"), commandPid});
    }
    for (const auto& [name, pid] : targets) {
        QProcess gdb;
        gdb.setProcessChannelMode(QProcess::MergedChannels);
        gdb.start(QStringLiteral("gdb"),
                  {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"),
                   QStringLiteral("-ex"), QStringLiteral("thread apply all bt")});
        const bool done = gdb.waitForStarted(kWaitMs) && gdb.waitForFinished(kStackDumpMs);
        if (!done) {
            gdb.kill();
            gdb.waitForFinished(kWaitMs);
        }
        qWarning().noquote() << "---- threads of" << name << "( pid" << pid << ")"
                             << (done ? QString() : QStringLiteral("(gdb did not finish)")) << "\n"
                             << QString::fromLocal8Bit(gdb.readAll());
    }
}

SuiteHarness::CommandResult SuiteHarness::sim(const QStringList& args) {
    return run(BuildPaths::simulator(), args);
}

// The --address option comes before the caller's arguments, so every busctl call talks to the
// private bus rather than the system bus.
SuiteHarness::CommandResult SuiteHarness::busctl(const QStringList& args) {
    return run(QStringLiteral("busctl"),
               QStringList{QStringLiteral("--address=") + busAddress()} + args);
}

// The InterfacesAdded count taken first marks where this mouse's signal will land. With two
// signals already recorded, before is 2 and the path returned is addedPaths().at(2). With --wait
// the simulator prints only the new mouse's id, so any other line count is treated as a failure.
// toUInt gives 0 for a line that is not a number.
QString SuiteHarness::plug(int generation, const QStringList& extra) {
    const qsizetype before = fAdded->messages().size();
    const CommandResult plugged =
        sim(QStringList{QStringLiteral("plug"), QStringLiteral("--generation"),
                        QString::number(generation), QStringLiteral("--wait")} +
            extra);
    if (!plugged.ok() || plugged.lines().size() != 1) {
        fError = QStringLiteral("plug failed: ") + plugged.err;
        return {};
    }
    fLastMouseId = plugged.lines().first().toUInt();
    if (!waitUntil([&] { return fAdded->messages().size() > before; })) {
        fError = QStringLiteral("no InterfacesAdded for mouse %1").arg(fLastMouseId);
        return {};
    }
    return addedPaths().at(before);
}

// The report text is split into one argument per byte, and SkipEmptyParts makes doubled spaces
// harmless. barrier() runs only after the simulator command has returned.
bool SuiteHarness::report(uint mouseId, const QString& bytes) {
    const CommandResult sent = sim(QStringList{QStringLiteral("report"), QString::number(mouseId)} +
                                   bytes.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    if (!sent.ok()) {
        fError = QStringLiteral("report failed: ") + sent.err;
        return false;
    }
    barrier();
    return true;
}

// Each output line is one delivered report. A failed simulator command has empty output and so
// yields an empty list.
QStringList SuiteHarness::delivered(uint mouseId, bool clear) {
    QStringList args{QStringLiteral("delivered"), QString::number(mouseId)};
    if (clear) {
        args << QStringLiteral("--clear");
    }
    return sim(args).lines();
}

QStringList SuiteHarness::commands(uint mouseId) {
    return sim({QStringLiteral("commands"), QString::number(mouseId)}).lines();
}

// dictionaryArgs follows busctl's text form for a{sv}: the entry count, then a name, a type and a
// value for each entry, for example {"1", "Sensitivity", "i", "327680"}.
SuiteHarness::CommandResult SuiteHarness::setProperties(const QString& path,
                                                        const QStringList& dictionaryArgs) {
    return busctl(QStringList{QStringLiteral("call"), QString::fromLatin1(kDriverService), path,
                              QString::fromLatin1(kDriverInterface),
                              QStringLiteral("SetProperties"), QStringLiteral("a{sv}")} +
                  dictionaryArgs);
}

// Counts only signals with exactly one argument, read as a uint, in the order they were received.
QList<uint> SuiteHarness::messages(const QString& path) const {
    QList<uint> words;
    for (const QDBusMessage& message : fMessages->messages()) {
        if (message.path() == path && message.arguments().size() == 1) {
            words.append(message.arguments().first().toUInt());
        }
    }
    return words;
}

// A fresh recorder starts with an empty list. From here on, messages() covers only signals that
// arrive after this call.
void SuiteHarness::clearMessages() {
    const QString interface = QString::fromLatin1(kDriverInterface);
    fMessages = std::make_unique<SignalRecorder>(fConnection, QString(), interface,
                                                 QStringLiteral("Message"));
}

// The first argument of each InterfacesAdded, in arrival order. A message without arguments
// contributes an empty path.
QStringList SuiteHarness::addedPaths() const {
    QStringList paths;
    for (const QDBusMessage& message : fAdded->messages()) {
        paths.append(qdbus_cast<QDBusObjectPath>(message.arguments().value(0)).path());
    }
    return paths;
}

QStringList SuiteHarness::removedPaths() const {
    QStringList paths;
    for (const QDBusMessage& message : fRemoved->messages()) {
        paths.append(qdbus_cast<QDBusObjectPath>(message.arguments().value(0)).path());
    }
    return paths;
}

// With several announcements for one path, the first one's properties are returned. An empty map
// means either no announcement or no driver interface in it.
QVariantMap SuiteHarness::addedProperties(const QString& path) const {
    for (const QDBusMessage& message : fAdded->messages()) {
        if (qdbus_cast<QDBusObjectPath>(message.arguments().value(0)).path() == path) {
            const auto interfaces =
                qdbus_cast<QMap<QString, QVariantMap>>(message.arguments().value(1));
            return interfaces.value(QString::fromLatin1(kDriverInterface));
        }
    }
    return {};
}

QStringList SuiteHarness::removedInterfaces(const QString& path) const {
    for (const QDBusMessage& message : fRemoved->messages()) {
        if (qdbus_cast<QDBusObjectPath>(message.arguments().value(0)).path() == path) {
            return qdbus_cast<QStringList>(message.arguments().value(1));
        }
    }
    return {};
}

// An error reply or an unexpected reply shape gives an empty list rather than a failure.
QStringList SuiteHarness::managedPaths() {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kDriverService), QString::fromLatin1(kManagerPath),
        QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"));
    const QDBusMessage reply = fConnection.call(call);
    QStringList paths;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        return paths;
    }
    // Read the entries in message order (a QMap would sort them).
    const QDBusArgument objects = reply.arguments().first().value<QDBusArgument>();
    objects.beginMap();
    while (!objects.atEnd()) {
        QDBusObjectPath path;
        objects.beginMapEntry();
        // Each entry's value, the object's interfaces, is read and discarded. It has to be
        // consumed so the map can move on to the next entry.
        objects >> path;
        (void)objects.asVariant();
        objects.endMapEntry();
        paths.append(path.path());
    }
    objects.endMap();
    return paths;
}

// The daemon delivers messages to this connection in order, so the Ping reply arrives after every
// signal queued for it earlier. processEvents() then hands those signals to the recorders. That
// lets report() return with the host's reaction already recorded.
void SuiteHarness::barrier() {
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    fConnection.call(ping);
    QCoreApplication::processEvents();
}

// Forwards to PrivateDBus with the given limit, which defaults to kWaitMs.
bool SuiteHarness::waitUntil(const std::function<bool()>& condition, int limitMs) {
    return PrivateDBus::waitUntil(condition, limitMs);
}
