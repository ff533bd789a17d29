// SPDX-License-Identifier: MIT
// CtlArguments: the command line of sablecoilctl, read into what to do.
//
//   sablecoilctl [--json] list | show
//   sablecoilctl set SETTING VALUE...
//   sablecoilctl export FILE | import FILE
//   sablecoilctl reset [--profile N]
//   sablecoilctl help [COMMAND] | --help | --version
//
// Reading checks the form of the words only (a number where a number goes,
// "on" or "off", a known setting or function); whether a value suits the
// attached mouse and the settings' rules is for the settings model. Every
// refusal carries a message for the user.
#pragma once

#include "Platform/value/Result.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

class CtlArguments {
public:
    enum class Command { Help, Version, List, Show, Set, Export, Import, Reset };
    // The settings `set` changes.
    enum class Setting {
        Profile,
        Resolution,
        ReportRate,
        Lights,
        WheelLight,
        Hand,
        Tracking,
        MasterSensitivity, // on/off
        MasterX,
        MasterY,
        AccelerationOn,
        Acceleration,
        ScrollSpeed,
        DoubleClickSpeed,
        OnTheFlyDisplay,
        OnTheFlySensitivity,
        Input, // a button's or wheel direction's function
    };

    // The word that names a command code on the command line ("copy",
    // "select-all", "play-pause"); empty for a code that is no command.
    static QString commandWord(int code);

    // Reads the words after the program's name.
    static sc::Result<CtlArguments> parse(const QStringList& words);

    Command command() const { return fCommand; }
    bool json() const { return fJson; }
    // The command `help COMMAND` or `COMMAND --help` asks about; empty for all.
    const QString& helpTopic() const { return fHelpTopic; }
    // export/import: the file.
    const QString& file() const { return fFile; }
    // reset: the profile (1-5), none for the whole configuration.
    std::optional<int> profile() const { return fProfile; }

    // set: what, and the value as read: a whole number (profile, dpi, Hz),
    // a switch (0 or 1; hand: 1 is left), or a real number.
    Setting setting() const { return fSetting; }
    int intValue() const { return fInt; }
    double realValue() const { return fReal; }
    // set of an input: its index (0-6), map type and text (the action
    // string of a key, a macro or a command code).
    int input() const { return fInput; }
    int mapType() const { return fMapType; }
    const std::optional<std::string>& text() const { return fText; }

private:
    sc::Status parseSet(const QStringList& words);
    sc::Status parseFunction(const QStringList& words);

    Command fCommand = Command::Help;
    bool fJson = false;
    QString fHelpTopic;
    QString fFile;
    std::optional<int> fProfile;
    Setting fSetting = Setting::Profile;
    int fInt = 0;
    double fReal = 0.0;
    int fInput = -1;
    int fMapType = 0;
    std::optional<std::string> fText;
};
