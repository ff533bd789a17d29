// SPDX-License-Identifier: MIT
// Tests of the application's texts by key: every key the application's code
// asks for has a finished entry in every table (English, German, French,
// Spanish), every table keeps the English placeholders, the language follows
// the locale and the desktop's environment, and what a table lacks reads
// English.
#include "Strings/LocalizedStrings.h"
#include "tests/support/BuildPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const QString sTranslations = BuildPaths::sourceDir() + QStringLiteral("/Strings/translations");

// The languages the application is translated into; each has its table.
const std::vector<QString> sLanguages = {QStringLiteral("en"), QStringLiteral("de"),
                                         QStringLiteral("fr"), QStringLiteral("es")};

class LocalizedStringsTest : public testing::Test {
protected:
    void TearDown() override {
        if (fStrings != nullptr) {
            QCoreApplication::removeTranslator(fStrings);
            delete fStrings;
        }
    }
    void install(const QLocale& locale, const QString& tables = QStringLiteral(":/i18n")) {
        fStrings = LocalizedStrings::install(*QCoreApplication::instance(), locale, tables);
        ASSERT_NE(fStrings, nullptr);
    }
    LocalizedStrings* fStrings = nullptr;
};

// The text keys of the application's sources: by convention every string
// literal written in upper case with underscores ("MENU_NA") is one, except
// the suite's environment variables, which are all named "SABLECOIL_...".
// The application's folder and the command-line tool's share the tables, and
// so do the folders they share (the model's labels, the command codes'
// names); each folder with its subfolders (the application's parts), but
// not the tools that make the application's artwork (resources/).
std::set<QString> keysInSources() {
    std::set<QString> keys;
    const QRegularExpression call(QStringLiteral(R"re("([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)")re"));
    for (const char* name : {"Sablecoil", "Sablecoilctl", "Model", "Shared", "Strings"}) {
        QDirIterator it(BuildPaths::sourceDir() + QLatin1Char('/') + QLatin1String(name),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.fileName().contains(QLatin1String("/resources/")) ||
                !file.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = call.globalMatch(text); match.hasNext();) {
                const QString key = match.next().captured(1);
                if (!key.startsWith(QLatin1String("SABLECOIL_"))) {
                    keys.insert(key);
                }
            }
        }
    }
    return keys;
}

// One .ts table as its file says: the entries by id, and what is wrong with
// any of them (unfinished, obsolete, empty, or a malformed file).
struct TsTable {
    QString language;
    std::map<QString, QString> texts;
    std::vector<std::string> problems;
};

TsTable readTs(const QString& path) {
    TsTable table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.problems.push_back("cannot read " + path.toStdString());
        return table;
    }
    QXmlStreamReader xml(&file);
    QString id;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("TS")) {
            table.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText();
            const std::string what = id.toStdString();
            if (!type.isEmpty()) {
                table.problems.push_back(what + " is " + type.toStdString());
            } else if (text.trimmed().isEmpty()) {
                table.problems.push_back(what + " is empty");
            }
            table.texts[id] = text;
        }
    }
    if (xml.hasError()) {
        table.problems.push_back(path.toStdString() + ": " + xml.errorString().toStdString());
    }
    return table;
}

QString tsPath(const QString& language) {
    return sTranslations + QStringLiteral("/sablecoil_") + language + QStringLiteral(".ts");
}

// The placeholders of a text ("%1", "%n"), sorted: "%1 %2".
std::string placeholders(const QString& text) {
    QStringList found;
    static const QRegularExpression arg(QStringLiteral("%(?:[1-9]|n)"));
    for (auto match = arg.globalMatch(text); match.hasNext();) {
        found.append(match.next().captured(0));
    }
    found.sort();
    return found.join(u' ').toStdString();
}

TEST(TranslationTables, EveryKeyOfTheCodeHasAFinishedEntryInEveryTable) {
    const std::set<QString> keys = keysInSources();
    ASSERT_EQ(keys.count(QStringLiteral("MENU_NA")), 1U) << "the source scan found nothing";
    for (const QString& language : sLanguages) {
        SCOPED_TRACE(language.toStdString());
        const TsTable table = readTs(tsPath(language));
        EXPECT_EQ(table.language, language);
        for (const std::string& problem : table.problems) {
            ADD_FAILURE() << problem;
        }
        for (const QString& key : keys) {
            EXPECT_EQ(table.texts.count(key), 1U) << "no entry for " << key.toStdString();
        }
    }
}

TEST(TranslationTables, EveryTableHasTheEnglishEntriesAndTheirPlaceholders) {
    const TsTable english = readTs(tsPath(QStringLiteral("en")));
    ASSERT_FALSE(english.texts.empty());
    for (const QString& language : sLanguages) {
        SCOPED_TRACE(language.toStdString());
        const TsTable table = readTs(tsPath(language));
        for (const auto& [id, text] : table.texts) {
            EXPECT_EQ(english.texts.count(id), 1U) << id.toStdString() << " is not an English key";
        }
        for (const auto& [id, text] : english.texts) {
            const auto entry = table.texts.find(id);
            if (entry == table.texts.end()) {
                ADD_FAILURE() << "no entry for " << id.toStdString();
                continue;
            }
            EXPECT_EQ(placeholders(entry->second), placeholders(text))
                << id.toStdString() << ": " << entry->second.toStdString();
        }
    }
}

// A table in the folder that the build leaves out would never be shown.
TEST(TranslationTables, EveryTableInTheFolderIsBuiltIntoTheProgram) {
    const QStringList files =
        QDir(sTranslations).entryList({QStringLiteral("sablecoil_*.ts")}, QDir::Files);
    for (const QString& language : sLanguages) {
        EXPECT_TRUE(files.contains(QStringLiteral("sablecoil_") + language + QStringLiteral(".ts")))
            << language.toStdString();
    }
    for (const QString& file : files) {
        const QString built =
            QStringLiteral(":/i18n/") + QFileInfo(file).completeBaseName() + QStringLiteral(".qm");
        EXPECT_TRUE(QFile::exists(built)) << built.toStdString();
    }
}

TEST_F(LocalizedStringsTest, AKeyWithoutAnEntryShowsTheKey) {
    install(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(qtTrId("NO_SUCH_TEXT_ANYWHERE"), QStringLiteral("NO_SUCH_TEXT_ANYWHERE"));
}

TEST_F(LocalizedStringsTest, WhatTheLanguageSTableLacksReadsEnglish) {
    install(QLocale(QLocale::German, QLocale::Germany), QStringLiteral(":/partial-table"));
    EXPECT_EQ(fStrings->tableLanguage(), QStringLiteral("de"));
    EXPECT_EQ(qtTrId("BUTTON_HELP"), QStringLiteral("Hilfe aus der Teiltabelle"));
    EXPECT_EQ(qtTrId("BUTTON_CANCEL"), QStringLiteral("Cancel"));
    EXPECT_EQ(qtTrId("CONFIG_SAVE_FAILED_TEXT").arg(QStringLiteral("a"), QStringLiteral("b")),
              QStringLiteral("The configuration could not be saved as “a”: b."));
}

struct LocaleCase {
    const char* locale;
    const char* table;
    const char* cancel; // BUTTON_CANCEL in that table
};

class LocaleChoice : public LocalizedStringsTest, public testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleChoice, TheLocaleSLanguagePicksTheTable) {
    const LocaleCase& c = GetParam();
    install(QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(fStrings->tableLanguage(), QString::fromLatin1(c.table));
    EXPECT_EQ(qtTrId("BUTTON_CANCEL"), QString::fromUtf8(c.cancel));
    // Every table names the product alike.
    EXPECT_EQ(qtTrId("APP_TITLE"), QStringLiteral("Sablecoil"));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleChoice,
    testing::Values(LocaleCase{"de_DE.UTF-8", "de", "Abbrechen"},
                    LocaleCase{"de_AT", "de", "Abbrechen"}, LocaleCase{"fr_CA", "fr", "Annuler"},
                    LocaleCase{"es_MX", "es", "Cancelar"}, LocaleCase{"en_GB", "en", "Cancel"},
                    LocaleCase{"pt_BR", "en", "Cancel"}, LocaleCase{"C", "en", "Cancel"}));

// The probe installs the texts the way the program does, from the process's
// environment; it prints the table's language, then each key's text.
QStringList probe(const std::map<QString, QString>& environment, const QStringList& keys) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    for (const auto& [name, value] : environment) {
        env.insert(name, value);
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(BuildPaths::stringsProbe(), keys);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return {QStringLiteral("probe failed: ") +
                QString::fromLocal8Bit(process.readAllStandardError())};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

struct EnvironmentCase {
    std::map<QString, QString> environment;
    const char* table;
};

class DesktopLocale : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(DesktopLocale, TheProgramReadsTheLanguageOfTheDesktopLocale) {
    const QStringList out = probe(GetParam().environment, {QStringLiteral("BUTTON_HELP")});
    ASSERT_EQ(out.size(), 2) << out.join(u'|').toStdString();
    EXPECT_EQ(out[0], QString::fromLatin1(GetParam().table));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DesktopLocale,
    testing::Values(
        EnvironmentCase{{{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}}, "de"},
        EnvironmentCase{{{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")},
                         {QStringLiteral("LC_ALL"), QStringLiteral("fr_CA.UTF-8")}},
                        "fr"},
        EnvironmentCase{{{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")},
                         {QStringLiteral("LC_MESSAGES"), QStringLiteral("es_MX.UTF-8")}},
                        "es"},
        // LANGUAGE lists the user's languages by preference: the first we have.
        EnvironmentCase{{{QStringLiteral("LANG"), QStringLiteral("pt_BR.UTF-8")},
                         {QStringLiteral("LANGUAGE"), QStringLiteral("pt_BR:es:de")}},
                        "es"},
        EnvironmentCase{{{QStringLiteral("LANG"), QStringLiteral("pt_BR.UTF-8")}}, "en"},
        EnvironmentCase{{{QStringLiteral("LANG"), QStringLiteral("C")}}, "en"},
        EnvironmentCase{{}, "en"}));

TEST(DesktopLocaleTexts, AGermanDesktopReadsGermanTexts) {
    const QStringList out = probe({{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}},
                                  {QStringLiteral("BUTTON_HELP"), QStringLiteral("MENU_DBL_CLICK"),
                                   QStringLiteral("NO_SUCH_TEXT_ANYWHERE")});
    EXPECT_EQ(
        out, QStringList({QStringLiteral("de"), QStringLiteral("Hilfe"),
                          QStringLiteral("Doppelklick"), QStringLiteral("NO_SUCH_TEXT_ANYWHERE")}));
}

} // namespace
