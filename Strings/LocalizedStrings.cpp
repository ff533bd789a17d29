// SPDX-License-Identifier: MIT
// LocalizedStrings: loads the application's texts by key (see the header).
#include "Strings/LocalizedStrings.h"

#include <QCoreApplication>
#include <QLibraryInfo>

LocalizedStrings::LocalizedStrings(QObject* parent) : QTranslator(parent) {}

LocalizedStrings* LocalizedStrings::install(QCoreApplication& app, const QLocale& locale,
                                            const QString& tables) {
    auto* strings = new LocalizedStrings(&app);
    if (!strings->fEnglish.load(QStringLiteral(":/i18n/sablecoil_en.qm"))) {
        delete strings;
        return nullptr;
    }
    // The table of the first of the locale's languages that has one (the
    // system locale lists LANGUAGE's languages first); none for a language
    // we do not have, or for "C", which then read English throughout.
    (void)strings->fOwn.load(locale, QStringLiteral("sablecoil"), QStringLiteral("_"), tables);
    // Qt's own texts (the file dialog, the message box's button), when the
    // system has them; without them those stay in English.
    (void)strings->fQt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QCoreApplication::installTranslator(strings);
    return strings;
}

QString LocalizedStrings::tableLanguage() const {
    return fOwn.isEmpty() ? QStringLiteral("en") : fOwn.language().section(u'_', 0, 0);
}

QString LocalizedStrings::translate(const char* context, const char* sourceText,
                                    const char* disambiguation, int n) const {
    for (const QTranslator* table : {&fOwn, &fEnglish, &fQt}) {
        QString text = table->translate(context, sourceText, disambiguation, n);
        if (!text.isNull()) {
            return text;
        }
    }
    return {};
}

bool LocalizedStrings::isEmpty() const {
    return fOwn.isEmpty() && fEnglish.isEmpty() && fQt.isEmpty();
}
