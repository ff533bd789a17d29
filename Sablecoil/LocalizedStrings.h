// LocalizedStrings: the application's texts by key. Every user-visible text is
// looked up by its key with qtTrId; the tables are Qt translations built from
// Sablecoil/translations/*.ts into the program's resources. A key without an
// entry shows the key itself, so a missing text is visible, not blank.
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;
class QTranslator;

class LocalizedStrings {
public:
    // Loads the table of the locale (English when there is none for it) and
    // installs it in the application; answers the translator, owned by app,
    // or nullptr when no table could be loaded.
    static QTranslator* install(QCoreApplication& app, const QLocale& locale = QLocale());
};
