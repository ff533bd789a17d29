// SPDX-License-Identifier: MIT
// SimCommandLine: the simulator's service and command-line client.
#include "SimCommandLine.h"

#include "GadgetDescriptors.h"

#include "ConsoleSessionState.h"
#include "HidParameters.h"
#include "InputEventReader.h"
#include "Platform/services/QuitRequest.h"
#include "Platform/value/IoStatus.h"
#include "Platform/virtual/SimulatorBus.h"
#include "SimLog.h"
#include "SimService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDeadlineTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

// How long the client waits for calls that the service answers late.
constexpr int sReportCallTimeoutMs = 15000;
// The time the service is given to bind a freshly plugged mouse for plug --wait. The client's own
// call timeout is set 5000 ms above this, so the service can answer before D-Bus gives up.
constexpr int sWaitBoundMs = 5000;
// input watch/gone: the default and the longest wait.
constexpr std::uint32_t sInputTimeoutMs = 5000;
// 600000 ms is ten minutes. Capping at this keeps the value within the int that InputEventReader
// takes.
constexpr std::uint32_t sMaxInputTimeoutMs = 600000;

// qPrintable converts to the local 8-bit encoding. Its temporary lives until fputs returns.
void printLine(const QString& text) {
    std::fputs(qPrintable(text), stdout);
    std::fputc('\n', stdout);
}

// The text printed by help and referred to by every usage error.
const char* const sUsage =
    "usage: sablecoil-sim COMMAND [ARGUMENTS]\n"
    "\n"
    "  serve [--gadget]              run the simulator on the session bus until stopped;\n"
    "                                --gadget: each mouse is a USB gadget on this kernel\n"
    "  plug --generation 1|2 [--firmware 0xMMmm] [--busy N] [--fail-commands N] [--wait]\n"
    "       [--shape "
    "mouse|bulk-endpoint|no-report-descriptor|long-report-descriptor|long-reports]\n"
    "                                attach a virtual mouse; prints its id\n"
    "  unplug ID                     detach a virtual mouse\n"
    "  list                          the attached mice, one line each\n"
    "  report ID B0 B1 B2 B3 B4 B5 B6 B7\n"
    "                                one 8-byte input report, bytes in hex; returns once\n"
    "                                the driver host has handled it (64 bytes for a\n"
    "                                long-reports gadget)\n"
    "  delivered ID [--clear]        the reports the system received, one line each\n"
    "  commands ID                   the set-settings requests the mouse received\n"
    "  param get [KEY]               HID system parameters (all of them without KEY)\n"
    "  param set KEY VALUE           set one HID system parameter\n"
    "  open ID                       open the USB device (fails while it is busy)\n"
    "  firmware ID                   read the firmware version\n"
    "  session [show]                the console session: \"logged-out\", or\n"
    "                                \"logged-in NAME UID on-console|off-console\"\n"
    "  session login NAME UID        log a user in on the console (replaces a user)\n"
    "  session logout                log the user out\n"
    "  session switch-out            the session leaves the console (user switch)\n"
    "  session switch-in             the session is back; sends the became-active event\n"
    "  events [--clear]              the posted input events, one line each\n"
    "  authorize [list]              the users refused to configure the mice:\n"
    "                                \"refused UID\", one line each (every user is\n"
    "                                allowed until refused)\n"
    "  authorize refuse USER|UID     the driver host refuses this user's settings\n"
    "  authorize allow USER|UID      allows the user again\n"
    "  input list                    the kernel's input devices: PATH NAME\n"
    "  input watch NAME|PATH [--count N] [--timeout MS]\n"
    "                                the device's events with kernel timestamps, until N\n"
    "                                reports have come (fails after MS, default 5000)\n"
    "  input gone NAME [--timeout MS] returns once no input device has that name\n"
    "\n"
    "Exit status: 0 success, 1 failure, 2 usage error.\n";

} // namespace

SimCommandLine::SimCommandLine() = default;
SimCommandLine::~SimCommandLine() = default;

// The first argument is the command, and the rest go to its handler. Each handler returns the
// process exit status: 0, kExitFailure or kExitUsage. serve accepts either nothing or exactly
// --gadget.
int SimCommandLine::run(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        return usage(QStringLiteral("no command given"));
    }
    const QString& command = arguments.first();
    const QStringList args = arguments.mid(1);
    if (command == QLatin1String("serve")) {
        if (args.isEmpty() || args == QStringList{QStringLiteral("--gadget")}) {
            return serve(!args.isEmpty());
        }
        return usage(QStringLiteral("serve takes no arguments but --gadget"));
    }
    if (command == QLatin1String("plug")) {
        return plug(args);
    }
    if (command == QLatin1String("unplug")) {
        return unplug(args);
    }
    if (command == QLatin1String("list")) {
        return list(args);
    }
    if (command == QLatin1String("report")) {
        return report(args);
    }
    if (command == QLatin1String("delivered")) {
        return delivered(args);
    }
    if (command == QLatin1String("commands")) {
        return commands(args);
    }
    if (command == QLatin1String("param")) {
        return param(args);
    }
    if (command == QLatin1String("open")) {
        return open(args);
    }
    if (command == QLatin1String("firmware")) {
        return firmware(args);
    }
    if (command == QLatin1String("session")) {
        return session(args);
    }
    if (command == QLatin1String("events")) {
        return events(args);
    }
    if (command == QLatin1String("input")) {
        return input(args);
    }
    if (command == QLatin1String("authorize")) {
        return authorize(args);
    }
    if (command == QLatin1String("help") || command == QLatin1String("--help") ||
        command == QLatin1String("-h")) {
        return help();
    }
    return usage(QStringLiteral("unknown command \"%1\"").arg(command));
}

// Decimal only. 0 is refused because mouse ids are positive. Text that is not a number, or is too
// large for a uint, fails toUInt.
sc::Result<std::uint32_t> SimCommandLine::parseId(const QString& text) {
    bool ok = false;
    const uint id = text.toUInt(&ok, 10);
    if (!ok || id == 0) {
        return sc::Result<std::uint32_t>::fail("\"" + text.toStdString() +
                                               "\" is not a mouse id (a positive integer)");
    }
    return id;
}

// Unlike parseId, 0 is accepted. what only names the option in the error message.
sc::Result<std::uint32_t> SimCommandLine::parseCount(const QString& text, const char* what) {
    bool ok = false;
    const uint count = text.toUInt(&ok, 10);
    if (!ok) {
        return sc::Result<std::uint32_t>::fail(std::string(what) + " takes a count, not \"" +
                                               text.toStdString() + "\"");
    }
    return count;
}

// "0x" (in any case) selects hex, otherwise the text is read as decimal. For example, "0x0201" and
// "513" both give 513. "0x" on its own leaves empty digits and fails. 0x10000 is refused by the
// range check.
sc::Result<std::uint16_t> SimCommandLine::parseFirmware(const QString& text) {
    bool ok = false;
    uint value = 0;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        value = text.mid(2).toUInt(&ok, 16);
    } else {
        value = text.toUInt(&ok, 10);
    }
    if (!ok || value > 0xFFFF) {
        return sc::Result<std::uint16_t>::fail("\"" + text.toStdString() +
                                               "\" is not a firmware version (0x0000 to 0xffff)");
    }
    return static_cast<std::uint16_t>(value);
}

// A leading '+' is refused explicitly, since toUInt would accept it. The range is exactly that of
// a 32-bit uid.
sc::Result<std::uint32_t> SimCommandLine::parseUserId(const QString& text) {
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    if (!ok || text.startsWith(QLatin1Char('+'))) {
        return sc::Result<std::uint32_t>::fail("\"" + text.toStdString() +
                                               "\" is not a user id (0 to 4294967295)");
    }
    return value;
}

// Text starting with a digit is always treated as a numeric uid, so such a user cannot be looked
// up by name. Other text goes to the password database.
sc::Result<std::uint32_t> SimCommandLine::parseUser(const QString& text) {
    if (!text.isEmpty() && text.front().isDigit()) {
        return parseUserId(text);
    }
    const QByteArray name = text.toLocal8Bit();
    // getpwnam_r takes a C string, so an embedded NUL would cut the name short. Such names are
    // refused here instead.
    if (name.isEmpty() || name.contains('\0')) {
        return sc::Result<std::uint32_t>::fail("\"" + text.toStdString() +
                                               "\" is not a user name or id");
    }
    // sysconf returns -1 when there is no fixed limit, so 16384 bytes is used then.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    const int error = ::getpwnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found);
    // getpwnam_r returns 0 with a null result when the user does not exist, so both cases give the
    // same "no user" message.
    if (error != 0 || found == nullptr) {
        return sc::Result<std::uint32_t>::fail("no user \"" + text.toStdString() +
                                               "\" on this system");
    }
    return static_cast<std::uint32_t>(found->pw_uid);
}

// Accepts either kReportLength bytes or one full long-reports packet of kLongReportPacketSize
// bytes. Any other count is refused before any byte is read.
sc::Result<QByteArray> SimCommandLine::parseReport(const QStringList& bytes) {
    // 64 bytes: one packet of a gadget of the long-reports shape.
    if (bytes.size() != kReportLength && bytes.size() != GadgetDescriptors::kLongReportPacketSize) {
        return sc::Result<QByteArray>::fail("a report has " + std::to_string(kReportLength) +
                                            " bytes, not " + std::to_string(bytes.size()));
    }
    QByteArray report;
    for (const QString& text : bytes) {
        QString digits = text;
        if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
            digits = digits.mid(2);
        }
        // Each byte is one or two hex digits after an optional 0x. For example, "7" gives 0x07 and
        // "0xFF" gives 255. "100" is refused by this length check rather than being parsed as
        // 0x100 and cut down to a char.
        bool ok = digits.size() >= 1 && digits.size() <= 2;
        const uint value = ok ? digits.toUInt(&ok, 16) : 0;
        if (!ok) {
            return sc::Result<QByteArray>::fail("\"" + text.toStdString() +
                                                "\" is not a hex byte (00 to ff)");
        }
        report.append(static_cast<char>(value));
    }
    return report;
}

// The uchar cast keeps high bytes positive, so char -1 prints as "ff". Each byte is padded to two
// digits and bytes are joined by spaces, the same form parseReport reads.
QString SimCommandLine::formatBytes(const QByteArray& bytes) {
    QStringList parts;
    for (char byte : bytes) {
        parts.append(QStringLiteral("%1").arg(static_cast<uchar>(byte), 2, 16, QLatin1Char('0')));
    }
    return parts.join(QLatin1Char(' '));
}

// The service lives on this stack frame until the event loop ends. exec's return value becomes the
// exit status.
int SimCommandLine::serve(bool gadget) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    SimService service(bus);
    service.setGadgetMode(gadget);
    // Before the name is taken: whoever sees the name may stop the service at once.
    const sc::Status quit = QuitRequest::install([] { QCoreApplication::quit(); });
    // The quit hook is installed before start() so that no client can see the service before it
    // can be stopped.
    if (!quit) {
        return fail(QString::fromStdString(quit.message()));
    }
    const sc::Status started = service.start();
    if (!started) {
        return fail(QString::fromStdString(started.message()));
    }
    return QCoreApplication::exec();
}

int SimCommandLine::plug(const QStringList& args) {
    int generation = 0;
    std::optional<std::uint16_t> firmware; // by default the generation's first version
    std::uint32_t busy = 0;
    std::uint32_t failCommands = 0;
    QString shape; // empty: the mouse, through Plug
    bool wait = false;
    // Options may come in any order, and a repeated option keeps its last value. --wait takes no
    // value. Every other option takes the next argument as its value, even when that argument
    // starts with "--".
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        if (option == QLatin1String("--wait")) {
            wait = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            return usage(QStringLiteral("plug: \"%1\" needs a value").arg(option));
        }
        const QString& value = args[++i];
        if (option == QLatin1String("--generation")) {
            if (value != QLatin1String("1") && value != QLatin1String("2")) {
                return usage(QStringLiteral("plug: --generation is 1 or 2, not \"%1\"").arg(value));
            }
            generation = value.toInt();
        } else if (option == QLatin1String("--firmware")) {
            const sc::Result<std::uint16_t> parsed = parseFirmware(value);
            if (!parsed) {
                return usage(QStringLiteral("plug: ") + QString::fromStdString(parsed.message()));
            }
            firmware = parsed.value();
        } else if (option == QLatin1String("--busy") ||
                   option == QLatin1String("--fail-commands")) {
            const sc::Result<std::uint32_t> parsed = parseCount(value, qPrintable(option));
            if (!parsed) {
                return usage(QStringLiteral("plug: ") + QString::fromStdString(parsed.message()));
            }
            (option == QLatin1String("--busy") ? busy : failCommands) = parsed.value();
        } else if (option == QLatin1String("--shape")) {
            shape = value;
        } else {
            return usage(QStringLiteral("plug: unknown option \"%1\"").arg(option));
        }
    }
    // generation stays 0 only when --generation was never given, because its parser accepts only 1
    // or 2.
    if (generation == 0) {
        return usage(QStringLiteral("plug: --generation 1|2 is required"));
    }
    // PlugShaped has no busy or fail-commands parameters, so these options cannot be combined with
    // a shape.
    if (!shape.isEmpty() && (busy != 0 || failCommands != 0)) {
        return usage(QStringLiteral("plug: --shape takes no --busy or --fail-commands"));
    }
    // The bus is reached only after every argument has been checked, so usage errors exit with
    // kExitUsage even when no bus is running.
    SimulatorProxy* sim = nullptr;
    if (sc::Status s = simulator(sim); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    // The application and the tool tell the generation by the version's first
    // digit: a mouse plugged without a version answers its generation's.
    const std::uint16_t version =
        firmware.value_or(generation == 1 ? kDefaultFirmwareV1 : kDefaultFirmwareV2);
    // An empty shape means the ordinary mouse through Plug. Any shape name is sent to PlugShaped
    // unchecked, and the service's answer decides.
    QDBusPendingReply<uint> reply = shape.isEmpty()
                                        ? sim->Plug(generation, version, busy, failCommands)
                                        : sim->PlugShaped(generation, version, shape);
    if (sc::Status s = finish(reply); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    const uint id = reply.value();
    if (wait) {
        // The proxy's call timeout becomes 10000 ms, longer than the 5000 ms bound the service is
        // asked to wait.
        sim->setTimeout(sWaitBoundMs + 5000);
        QDBusPendingReply<> bound = sim->WaitBound(id, sWaitBoundMs);
        if (sc::Status s = finish(bound); !s) {
            // The id is printed even when waiting fails, so the caller can still unplug the mouse
            // that was attached.
            printLine(QString::number(id));
            return fail(QString::fromStdString(s.message()));
        }
    }
    printLine(QString::number(id));
    return 0;
}

int SimCommandLine::unplug(const QStringList& args) {
    if (args.size() != 1) {
        return usage(QStringLiteral("unplug takes one mouse id"));
    }
    // Usage errors come before the bus connection. The bus result and the Unplug result are
    // chained through one Status.
    const sc::Result<std::uint32_t> id = parseId(args[0]);
    if (!id) {
        return usage(QString::fromStdString(id.message()));
    }
    SimulatorProxy* sim = nullptr;
    sc::Status done = simulator(sim);
    if (done) {
        done = finish(sim->Unplug(id.value()));
    }
    return done ? 0 : fail(QString::fromStdString(done.message()));
}

int SimCommandLine::list(const QStringList& args) {
    if (!args.isEmpty()) {
        return usage(QStringLiteral("list takes no arguments"));
    }
    SimulatorProxy* sim = nullptr;
    if (sc::Status s = simulator(sim); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    // Ids are fetched first and then queried one by one, so a mouse may disappear between the two
    // calls.
    QDBusPendingReply<QList<uint>> ids = sim->ListMice();
    if (sc::Status s = finish(ids); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    for (uint id : ids.value()) {
        QDBusPendingReply<QVariantMap> info = sim->MouseInfo(id);
        // Any failure of MouseInfo skips that id without printing or changing the exit status.
        if (!finish(info)) {
            continue; // unplugged meanwhile
        }
        const QVariantMap map = info.value();
        // An example line: "3 generation 2 usb 1234:00ab firmware 0x0201 bound". The vendor,
        // product and firmware are four lowercase hex digits, zero-padded.
        printLine(QStringLiteral("%1 generation %2 usb %3:%4 firmware 0x%5 %6")
                      .arg(id)
                      .arg(map.value(QStringLiteral("Generation")).toInt())
                      .arg(map.value(QStringLiteral("idVendor")).toUInt(), 4, 16, QLatin1Char('0'))
                      .arg(map.value(QStringLiteral("idProduct")).toUInt(), 4, 16, QLatin1Char('0'))
                      .arg(map.value(QStringLiteral("Firmware")).toUInt(), 4, 16, QLatin1Char('0'))
                      .arg(map.value(QStringLiteral("Bound")).toBool()
                               ? QStringLiteral("bound")
                               : QStringLiteral("unbound")));
    }
    return 0;
}

int SimCommandLine::report(const QStringList& args) {
    if (args.isEmpty()) {
        return usage(QStringLiteral("report takes a mouse id and 8 hex bytes"));
    }
    const sc::Result<std::uint32_t> id = parseId(args[0]);
    if (!id) {
        return usage(QString::fromStdString(id.message()));
    }
    // Everything after the id must be the report bytes, so an id with no bytes fails here as a
    // wrong byte count.
    const sc::Result<QByteArray> bytes = parseReport(args.mid(1));
    if (!bytes) {
        return usage(QStringLiteral("report: ") + QString::fromStdString(bytes.message()));
    }
    SimulatorProxy* sim = nullptr;
    sc::Status done = simulator(sim);
    if (done) {
        // Report returns only after the driver host has handled the report, so the default D-Bus
        // timeout is raised to 15000 ms.
        sim->setTimeout(sReportCallTimeoutMs);
        done = finish(sim->Report(id.value(), bytes.value()));
    }
    return done ? 0 : fail(QString::fromStdString(done.message()));
}

int SimCommandLine::delivered(const QStringList& args) {
    // --clear may appear anywhere and more than once. removeAll drops every copy, leaving exactly
    // one argument for the id.
    const bool clear = args.contains(QLatin1String("--clear"));
    QStringList rest = args;
    rest.removeAll(QStringLiteral("--clear"));
    if (rest.size() != 1) {
        return usage(QStringLiteral("delivered takes one mouse id and an optional --clear"));
    }
    const sc::Result<std::uint32_t> id = parseId(rest[0]);
    if (!id) {
        return usage(QString::fromStdString(id.message()));
    }
    SimulatorProxy* sim = nullptr;
    if (sc::Status s = simulator(sim); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    QDBusPendingReply<QByteArrayList> reply = sim->Delivered(id.value(), clear);
    if (sc::Status s = finish(reply); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    for (const QByteArray& bytes : reply.value()) {
        printLine(formatBytes(bytes));
    }
    return 0;
}

int SimCommandLine::commands(const QStringList& args) {
    if (args.size() != 1) {
        return usage(QStringLiteral("commands takes one mouse id"));
    }
    const sc::Result<std::uint32_t> id = parseId(args[0]);
    if (!id) {
        return usage(QString::fromStdString(id.message()));
    }
    SimulatorProxy* sim = nullptr;
    if (sc::Status s = simulator(sim); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    // Two parallel lists: the data of each request and whether the mouse rejected it.
    QDBusPendingReply<QByteArrayList, QList<bool>> reply = sim->Commands(id.value());
    if (sc::Status s = finish(reply); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    const QByteArrayList data = reply.argumentAt<0>();
    const QList<bool> rejected = reply.argumentAt<1>();
    for (qsizetype i = 0; i < data.size(); ++i) {
        // A gadget mouse stalls a request it rejects before its data: no bytes.
        QStringList fields;
        if (!data[i].isEmpty()) {
            fields.append(formatBytes(data[i]));
        }
        // value(i) gives false when the rejected list is shorter than the data list.
        if (rejected.value(i)) {
            fields.append(QStringLiteral("rejected"));
        }
        printLine(fields.join(QLatin1Char(' ')));
    }
    return 0;
}

int SimCommandLine::param(const QStringList& args) {
    // "list" is accepted as a synonym for "get" when no key follows.
    const bool getAll =
        args.size() == 1 && (args[0] == QLatin1String("get") || args[0] == QLatin1String("list"));
    const bool getOne = args.size() == 2 && args[0] == QLatin1String("get");
    const bool set = args.size() == 3 && args[0] == QLatin1String("set");
    if (!getAll && !getOne && !set) {
        return usage(QStringLiteral("param get [KEY] | param set KEY VALUE"));
    }
    // The new value is parsed before connecting, so a bad value is a usage error. It stays an
    // empty QVariant for the get forms, which never read it.
    sc::Result<QVariant> newValue = QVariant();
    if (set) {
        newValue = HidParameters::parse(args[2]);
        if (!newValue) {
            return usage(QStringLiteral("param set: ") +
                         QString::fromStdString(newValue.message()));
        }
    }
    SimulatorProxy* sim = nullptr;
    if (sc::Status s = simulator(sim); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    if (getAll) {
        QDBusPendingReply<QVariantMap> reply = sim->GetParameters();
        if (sc::Status s = finish(reply); !s) {
            return fail(QString::fromStdString(s.message()));
        }
        const QVariantMap values = reply.value();
        // A QVariantMap iterates in key order, so the output order is stable.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            printLine(it.key() + QLatin1Char(' ') + HidParameters::format(it.value()));
        }
        return 0;
    }
    if (getOne) {
        QDBusPendingReply<QDBusVariant> reply = sim->GetParameter(args[1]);
        if (sc::Status s = finish(reply); !s) {
            return fail(QString::fromStdString(s.message()));
        }
        printLine(HidParameters::format(reply.value().variant()));
        return 0;
    }
    // Wrapping the value in QDBusVariant sends it as a D-Bus variant. This keeps the type that
    // parse chose, integer or real, for the service to check against the key.
    const sc::Status done = finish(sim->SetParameter(args[1], QDBusVariant(newValue.value())));
    return done ? 0 : fail(QString::fromStdString(done.message()));
}

int SimCommandLine::open(const QStringList& args) {
    if (args.size() != 1) {
        return usage(QStringLiteral("open takes one mouse id"));
    }
    const sc::Result<std::uint32_t> id = parseId(args[0]);
    if (!id) {
        return usage(QString::fromStdString(id.message()));
    }
    SimulatorProxy* sim = nullptr;
    if (sc::Status s = simulator(sim); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    QDBusPendingReply<int> reply = sim->OpenDevice(id.value());
    if (sc::Status s = finish(reply); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    // The call itself can succeed while the device refuses. The returned IoStatus decides, and any
    // status other than kIoSuccess is shown by name and as 8 hex digits.
    const auto status = static_cast<IoStatus>(reply.value());
    if (status != kIoSuccess) {
        return fail(QStringLiteral("cannot open mouse %1: %2 (0x%3)")
                        .arg(id.value())
                        .arg(QString::fromLatin1(ioStatusText(status)))
                        .arg(static_cast<std::uint32_t>(status), 8, 16, QLatin1Char('0')));
    }
    printLine(QStringLiteral("opened"));
    return 0;
}

int SimCommandLine::firmware(const QStringList& args) {
    if (args.size() != 1) {
        return usage(QStringLiteral("firmware takes one mouse id"));
    }
    const sc::Result<std::uint32_t> id = parseId(args[0]);
    if (!id) {
        return usage(QString::fromStdString(id.message()));
    }
    SimulatorProxy* sim = nullptr;
    if (sc::Status s = simulator(sim); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    QDBusPendingReply<int, ushort> reply = sim->ReadFirmware(id.value());
    if (sc::Status s = finish(reply); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    // The first reply argument is the status. The version in the second argument is printed only
    // on success, as 0x and four hex digits, for example 0x0201.
    const auto status = static_cast<IoStatus>(reply.argumentAt<0>());
    if (status != kIoSuccess) {
        return fail(QStringLiteral("cannot read the firmware of mouse %1: %2")
                        .arg(id.value())
                        .arg(QString::fromLatin1(ioStatusText(status))));
    }
    printLine(QStringLiteral("0x%1").arg(reply.argumentAt<1>(), 4, 16, QLatin1Char('0')));
    return 0;
}

int SimCommandLine::session(const QStringList& args) {
    // With no arguments the subcommand is "show".
    const QString sub = args.value(0, QStringLiteral("show"));
    std::uint32_t userId = 0;
    if (sub == QLatin1String("show")) {
        if (args.size() > 1) {
            return usage(QStringLiteral("session show takes no arguments"));
        }
    } else if (sub == QLatin1String("login")) {
        if (args.size() != 3) {
            return usage(QStringLiteral("session login takes a user name and a user id"));
        }
        // login takes only a numeric uid, unlike authorize, which also accepts a user name. The
        // name is passed to the service as given.
        const sc::Result<std::uint32_t> parsed = parseUserId(args[2]);
        if (!parsed) {
            return usage(QStringLiteral("session login: ") +
                         QString::fromStdString(parsed.message()));
        }
        userId = parsed.value();
    } else if (sub == QLatin1String("logout") || sub == QLatin1String("switch-out") ||
               sub == QLatin1String("switch-in")) {
        if (args.size() != 1) {
            return usage(QStringLiteral("session %1 takes no arguments").arg(sub));
        }
    } else {
        return usage(QStringLiteral("session [show] | session login NAME UID | session logout | "
                                    "session switch-out | session switch-in"));
    }
    SimulatorProxy* sim = nullptr;
    if (sc::Status s = simulator(sim); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    if (sub == QLatin1String("show")) {
        QDBusPendingReply<QVariantMap> reply = sim->SessionInfo();
        if (sc::Status s = finish(reply); !s) {
            return fail(QString::fromStdString(s.message()));
        }
        const QVariantMap info = reply.value();
        printLine(ConsoleSessionState::describe(info.value(QStringLiteral("LoginDone")).toBool(),
                                                info.value(QStringLiteral("OnConsole")).toBool(),
                                                info.value(QStringLiteral("UserName")).toString(),
                                                info.value(QStringLiteral("UserId")).toUInt()));
        return 0;
    }
    // By this point sub is one of the four that remain, so the last branch is always switch-in.
    const QDBusPendingReply<> reply = sub == QLatin1String("login")
                                          ? sim->SessionLogin(args[1], userId)
                                      : sub == QLatin1String("logout")     ? sim->SessionLogout()
                                      : sub == QLatin1String("switch-out") ? sim->SessionSwitchOut()
                                                                           : sim->SessionSwitchIn();
    const sc::Status done = finish(reply);
    return done ? 0
                : fail(QStringLiteral("session %1: ").arg(sub) +
                       QString::fromStdString(done.message()));
}

int SimCommandLine::events(const QStringList& args) {
    // Only the exact single argument --clear is accepted. Anything else is a usage error.
    const bool clear = args.size() == 1 && args[0] == QLatin1String("--clear");
    if (!args.isEmpty() && !clear) {
        return usage(QStringLiteral("events takes only an optional --clear"));
    }
    SimulatorProxy* sim = nullptr;
    if (sc::Status s = simulator(sim); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    QDBusPendingReply<QStringList> reply = sim->Events(clear);
    if (sc::Status s = finish(reply); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    for (const QString& line : reply.value()) {
        printLine(line);
    }
    return 0;
}

int SimCommandLine::authorize(const QStringList& args) {
    const QString sub = args.value(0, QStringLiteral("list"));
    const bool list = sub == QLatin1String("list");
    // list allows no further argument, while refuse and allow need exactly one user.
    if (list ? args.size() > 1
             : (sub != QLatin1String("allow") && sub != QLatin1String("refuse")) ||
                   args.size() != 2) {
        return usage(QStringLiteral(
            "authorize [list] | authorize refuse USER|UID | authorize allow USER|UID"));
    }
    std::uint32_t userId = 0;
    if (!list) {
        // The user may be a name or a numeric uid. A name is resolved through the local password
        // database before the bus is reached.
        const sc::Result<std::uint32_t> parsed = parseUser(args[1]);
        if (!parsed) {
            return usage(QStringLiteral("authorize %1: ").arg(sub) +
                         QString::fromStdString(parsed.message()));
        }
        userId = parsed.value();
    }
    SimulatorProxy* sim = nullptr;
    if (sc::Status s = simulator(sim); !s) {
        return fail(QString::fromStdString(s.message()));
    }
    if (list) {
        QDBusPendingReply<QList<uint>> reply = sim->RefusedUsers();
        if (sc::Status s = finish(reply); !s) {
            return fail(QString::fromStdString(s.message()));
        }
        for (uint refused : reply.value()) {
            printLine(QStringLiteral("refused %1").arg(refused));
        }
        return 0;
    }
    // The flag is true for allow and false for refuse.
    const sc::Status done = finish(sim->SetUserAuthorized(userId, sub == QLatin1String("allow")));
    return done ? 0 : fail(QString::fromStdString(done.message()));
}

int SimCommandLine::help() {
    std::fputs(sUsage, stdout);
    return 0;
}

// The proxy is created on the first call and kept in fSimulator, so later calls in the same run
// reuse it. sim is set only on success.
sc::Status SimCommandLine::simulator(SimulatorProxy*& sim) {
    if (!fSimulator) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return sc::Status::fail("cannot connect to the session bus: " +
                                    bus.lastError().message().toStdString());
        }
        fSimulator = SimulatorBus::proxy(bus);
    }
    sim = fSimulator.get();
    return sc::Status::success();
}

// Blocks until the reply arrives. The passed reply shares its pending call with this copy, so
// afterwards the caller's reply holds the result.
sc::Status SimCommandLine::finish(QDBusPendingCall call) {
    call.waitForFinished();
    if (!call.isError()) {
        return sc::Status::success();
    }
    const QDBusError error = call.error();
    // These two errors mean no one owns the simulator's bus name, so the message tells the user
    // how to start it rather than passing on the D-Bus text.
    if (error.name() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
        return sc::Status::fail(
            "the simulator is not running (start it with \"sablecoil-sim serve\")");
    }
    return sc::Status::fail(error.message().toStdString());
}

// The message is logged at critical level with a pointer to help. kExitUsage is the usage-error
// status listed in the usage text.
int SimCommandLine::usage(const QString& text) {
    qCCritical(lcSim).noquote() << text + QStringLiteral("\n(see \"sablecoil-sim help\")");
    return kExitUsage;
}

int SimCommandLine::fail(const QString& text) {
    qCCritical(lcSim).noquote() << text;
    return kExitFailure;
}

// Input requests run locally against the kernel's devices and never touch the session bus.
int SimCommandLine::input(const QStringList& args) {
    if (args.isEmpty()) {
        return usage(QStringLiteral("input list | input watch NAME|PATH [--count N] [--timeout MS] "
                                    "| input gone NAME [--timeout MS]"));
    }
    const QString& what = args[0];
    if (what == QLatin1String("list")) {
        if (args.size() != 1) {
            return usage(QStringLiteral("input list takes no arguments"));
        }
        for (const InputEventReader::Device& device : InputEventReader::devices()) {
            printLine(QString::fromStdString(device.path + " " + device.name));
        }
        return 0;
    }
    if (what != QLatin1String("watch") && what != QLatin1String("gone")) {
        return usage(QStringLiteral("input: unknown request \"%1\"").arg(what));
    }
    QString target;
    std::uint32_t count = 0;
    std::uint32_t timeoutMs = sInputTimeoutMs;
    // After the request, --count and --timeout may appear anywhere. The first argument not
    // starting with "--" is the target, and any second such argument is refused. gone accepts
    // --count but only watch uses it.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& option = args[i];
        if (option == QLatin1String("--count") || option == QLatin1String("--timeout")) {
            if (i + 1 >= args.size()) {
                return usage(QStringLiteral("input: \"%1\" needs a value").arg(option));
            }
            const sc::Result<std::uint32_t> parsed = parseCount(args[++i], qPrintable(option));
            if (!parsed) {
                return usage(QStringLiteral("input: ") + QString::fromStdString(parsed.message()));
            }
            (option == QLatin1String("--count") ? count : timeoutMs) = parsed.value();
        } else if (target.isEmpty() && !option.startsWith(QLatin1String("--"))) {
            target = option;
        } else {
            return usage(QStringLiteral("input: unexpected \"%1\"").arg(option));
        }
    }
    if (target.isEmpty()) {
        return usage(QStringLiteral("input %1 needs a device name").arg(what));
    }
    // The timeout is capped at 600000 ms so it fits the int the reader takes. The default is 5000
    // ms.
    const int timeout = static_cast<int>(std::min<std::uint32_t>(timeoutMs, sMaxInputTimeoutMs));
    if (what == QLatin1String("gone")) {
        const sc::Status gone = InputEventReader::waitGone(target.toStdString(), timeout);
        return gone ? 0 : fail(QString::fromStdString(gone.message()));
    }
    // One deadline covers both finding and watching. For example, with a 5000 ms timeout and a
    // device that takes 1200 ms to appear, watch gets about 3800 ms.
    const QDeadlineTimer deadline(timeout);
    const sc::Result<std::string> path = InputEventReader::find(target.toStdString(), timeout);
    if (!path) {
        return fail(QString::fromStdString(path.message()));
    }
    // The count is capped at one million to fit an int. The remaining time is clamped at 0, so an
    // expired deadline gives watch a zero timeout rather than a negative one.
    const sc::Status watched = InputEventReader::watch(
        path.value(), static_cast<int>(std::min<std::uint32_t>(count, 1000000)),
        static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)), stdout);
    return watched ? 0 : fail(QString::fromStdString(watched.message()));
}
