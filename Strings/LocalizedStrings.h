// SPDX-License-Identifier: MIT
// LocalizedStrings: the application's texts by key. Every user-visible text is
// looked up by its key with qtTrId; the tables are Qt translations built from
// Strings/translations/*.ts into the program's resources. The table of the
// desktop's language answers first, the English one (which has every key)
// answers what it lacks, and Qt's own table translates the standard dialogs.
// A key without any entry shows the key itself, so a missing text is visible,
// not blank.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

class QCoreApplication;

class LocalizedStrings : public QTranslator {
public:
    // Loads the tables for locale (by default the desktop's: LANGUAGE, LC_ALL,
    // LC_MESSAGES, LANG) and installs them in the application as one
    // translator, owned by app; answers it, or nullptr when not even the
    // English table could be loaded. The language's table comes from the
    // folder tables (the program's resources; tests give one of their own),
    // the English one always from the resources.
    static LocalizedStrings* install(QCoreApplication& app,
                                     const QLocale& locale = QLocale::system(),
                                     const QString& tables = QStringLiteral(":/i18n"));

    // The language of the table that answers first: "de", "fr", "es" or "en".
    QString tableLanguage() const;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;

private:
    explicit LocalizedStrings(QObject* parent);

    QTranslator fOwn;     // the locale's table; empty for English or a language we lack
    QTranslator fEnglish; // every key
    QTranslator fQt;      // Qt's texts of the standard dialogs, when installed
};
