// LocalizedStrings: loads the application's texts by key (see the header).
#include "LocalizedStrings.h"

#include <QCoreApplication>
#include <QTranslator>

QTranslator* LocalizedStrings::install(QCoreApplication& app, const QLocale& locale) {
    auto* translator = new QTranslator(&app);
    // The locale's own table, else the English one that every key has.
    if (!translator->load(locale, QStringLiteral("sablecoil"), QStringLiteral("_"),
                          QStringLiteral(":/i18n")) &&
        !translator->load(QStringLiteral(":/i18n/sablecoil_en.qm"))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
