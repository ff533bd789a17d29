// SPDX-License-Identifier: MIT
// KConfigTool: KDE's configuration through its command-line tools.
#include "Platform/linux/KConfigTool.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

namespace {

// A tool that does not end this soon is taken as failed (and ended).
constexpr int sToolTimeoutMs = 10000;

// Returns the first name found on the executable search path, in the order given, so the 6 tool
// wins over the 5 one. It is empty when none is found, which run treats as failure.
QString findFirst(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) {
            return path;
        }
    }
    return {};
}

// Groups are passed in order, outermost first: groups {"A", "B"} give --file f --group A --group B
// --key k.
QStringList fileAndGroups(const QString& file, const QStringList& groups, const QString& key) {
    QStringList arguments = {QStringLiteral("--file"), file};
    for (const QString& group : groups) {
        arguments << QStringLiteral("--group") << group;
    }
    arguments << QStringLiteral("--key") << key;
    return arguments;
}

// Runs the tool; its standard output when it ended well.
bool run(const QString& program, const QStringList& arguments, QByteArray* output) {
    if (program.isEmpty()) {
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Standard input is the null device, so a tool that reads it ends instead of waiting until the
    // timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // On timeout the process is killed and waited for again, so it has ended before the QProcess
    // is destroyed.
    if (!process.waitForFinished(sToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(sToolTimeoutMs);
        return false;
    }
    // A crash or any nonzero exit code counts as failure, and its output is dropped.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return false;
    }
    if (output != nullptr) {
        *output = process.readAllStandardOutput();
    }
    return true;
}

} // namespace

// Both tools are resolved once, at construction; a tool installed later is not seen by this
// object.
KConfigTool::KConfigTool()
    : fWriter(findFirst({"kwriteconfig6", "kwriteconfig5"})),
      fReader(findFirst({"kreadconfig6", "kreadconfig5"})) {}

QString KConfigTool::writerName() const {
    // The writer's file name for messages, with "kwriteconfig5" when neither writer was found.
    return fWriter.isEmpty() ? QStringLiteral("kwriteconfig5") : QFileInfo(fWriter).fileName();
}

bool KConfigTool::write(const QString& file, const QStringList& groups, const QString& key,
                        const QString& value, bool asBool) const {
    QStringList arguments = fileAndGroups(file, groups, key);
    // Adds --type bool so a value such as "true" is written as a boolean.
    if (asBool) {
        arguments << QStringLiteral("--type") << QStringLiteral("bool");
    }
    // "--" so that a value that starts with a dash is not taken as an option.
    arguments << QStringLiteral("--") << value;
    return run(fWriter, arguments, nullptr);
}

QString KConfigTool::read(const QString& file, const QStringList& groups, const QString& key,
                          const QString& fallback) const {
    QStringList arguments = fileAndGroups(file, groups, key);
    // --default makes the tool print fallback for an unset key. A tool that fails also gives
    // fallback, so the caller cannot tell the two apart.
    arguments << QStringLiteral("--default") << fallback;
    QByteArray output;
    if (!run(fReader, arguments, &output)) {
        return fallback;
    }
    QString value = QString::fromUtf8(output);
    // Drops the one trailing newline the tool prints after the value.
    if (value.endsWith(QLatin1Char('\n'))) {
        value.chop(1);
    }
    return value;
}

bool KConfigTool::notifyChanged(const QDBusConnection& bus, const QString& file,
                                const QString& group, const QStringList& keys) {
    // The object path is "/" followed by the file name, so "kcminputrc" gives "/kcminputrc".
    QDBusMessage signal = QDBusMessage::createSignal(QLatin1Char('/') + file,
                                                     QStringLiteral("org.kde.kconfig.notify"),
                                                     QStringLiteral("ConfigChanged"));
    // a{saay}: each group with the names of its changed keys.
    static const bool sRegistered = [] {
        qDBusRegisterMetaType<QByteArrayList>();
        qDBusRegisterMetaType<QMap<QString, QByteArrayList>>();
        return true;
    }();
    (void)sRegistered;
    QByteArrayList names;
    for (const QString& key : keys) {
        names.append(key.toUtf8());
    }
    // The map holds just the one group, with the UTF-8 names of its keys.
    signal << QVariant::fromValue(QMap<QString, QByteArrayList>{{group, names}});
    // send reports whether the signal was queued on the bus, not whether anything received it.
    return bus.send(signal);
}
