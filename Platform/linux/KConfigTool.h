// SPDX-License-Identifier: MIT
// KConfigTool: KDE's configuration files written and read through KDE's own
// command-line tools (kwriteconfig6 or kwriteconfig5, kreadconfig6 or
// kreadconfig5), each run as a child process without a shell. Debian's
// KConfig library is built on another Qt major version than this suite, so
// it is not linked in (docs/decisions.md, "KDE Plasma's pointer settings").
#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

class KConfigTool {
public:
    // Finds the tools on PATH, the newer generation first.
    KConfigTool();

    bool isAvailable() const { return !fWriter.isEmpty() && !fReader.isEmpty(); }
    // The writer's file name, for messages ("kwriteconfig5").
    QString writerName() const;

    // Writes key=value in file (a name under the configuration folder, or a
    // path) in the nested groups; asBool writes a boolean.
    bool write(const QString& file, const QStringList& groups, const QString& key,
               const QString& value, bool asBool) const;
    // The value, or fallback when the key is not there or cannot be read.
    QString read(const QString& file, const QStringList& groups, const QString& key,
                 const QString& fallback) const;

    // KConfig's change notification of keys in a group of file (a name under
    // the configuration folder), so that running programs take the new
    // values: the signal KConfig sends for entries written with its Notify
    // flag (kwriteconfig5 before KDE Frameworks 6 cannot send it).
    static bool notifyChanged(const QDBusConnection& bus, const QString& file, const QString& group,
                              const QStringList& keys);

private:
    QString fWriter;
    QString fReader;
};
