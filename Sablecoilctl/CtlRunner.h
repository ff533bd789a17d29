// SPDX-License-Identifier: MIT
// CtlRunner: carries out one sablecoilctl command. Every read and every change
// goes through the application's settings model (APrefsController) and its
// rules; a change is written and broadcast as the window's Apply does (the
// settings file, then "PrefsChange", on which the agent configures the
// driver). Output goes to out, messages to err, in the locale's language.
//
// Exit statuses: 0 done; 1 bad usage or a value the settings refuse
// (including a file that is not a configuration); 2 no mouse attached, no
// settings yet (the agent has not run), or the settings or a file could not
// be written.
#pragma once

#include "CtlArguments.h"

#include <QTextStream>

class APrefsController;

class CtlRunner {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitUsage = 1;
    static constexpr int kExitSettings = 2;

    CtlRunner(QTextStream& out, QTextStream& err) : fOut(out), fErr(err) {}

    int run(const CtlArguments& args);
    // The help text of a command; the overview for an empty one.
    static QString helpText(const QString& command);

private:
    int list(bool json);
    int show(APrefsController& prefs, bool json);
    int set(APrefsController& prefs, const CtlArguments& args);
    int exportFile(APrefsController& prefs, const QString& file);
    int importFile(APrefsController& prefs, const QString& file);
    int reset(APrefsController& prefs, std::optional<int> profile);
    // Writes and broadcasts the model's changes; its exit status.
    int apply(APrefsController& prefs);
    // A message on err ("sablecoilctl: ..."), and status.
    int fail(int status, const QString& message);

    QTextStream& fOut;
    QTextStream& fErr;
};
