// Tests of the application's texts by key: every key the application's code
// asks for has an English text, a key without an entry shows itself, and a
// locale without a table of its own gets the English one.
#include "LocalizedStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>

#include <gtest/gtest.h>

#include <set>

namespace {

class LocalizedStringsTest : public testing::Test {
protected:
    void TearDown() override {
        if (fTranslator != nullptr) {
            QCoreApplication::removeTranslator(fTranslator);
            delete fTranslator;
        }
    }
    void install(const QLocale& locale) {
        fTranslator = LocalizedStrings::install(*QCoreApplication::instance(), locale);
        ASSERT_NE(fTranslator, nullptr);
    }
    QTranslator* fTranslator = nullptr;
};

// The text keys of the application's sources: by convention every string
// literal written in upper case with underscores ("MENU_NA") is one, except
// the suite's environment variables, which are all named "SABLECOIL_...".
std::set<QString> keysInSources() {
    std::set<QString> keys;
    const QRegularExpression call(QStringLiteral(R"re("([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)")re"));
    QDirIterator it(QStringLiteral(SABLECOIL_SOURCE_DIR "/Sablecoil"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) {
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
    return keys;
}

TEST_F(LocalizedStringsTest, EveryKeyTheApplicationAsksForHasAnEnglishText) {
    install(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::set<QString> keys = keysInSources();
    ASSERT_TRUE(keys.count(QStringLiteral("MENU_NA")) == 1) << "the source scan found nothing";
    for (const QString& key : keys) {
        const QString text = qtTrId(key.toLatin1().constData());
        EXPECT_NE(text, key) << "no English text for " << key.toStdString();
        EXPECT_FALSE(text.isEmpty()) << key.toStdString();
    }
}

TEST_F(LocalizedStringsTest, AKeyWithoutAnEntryShowsTheKey) {
    install(QLocale(QLocale::English));
    EXPECT_EQ(qtTrId("NO_SUCH_TEXT_ANYWHERE"), QStringLiteral("NO_SUCH_TEXT_ANYWHERE"));
    EXPECT_EQ(qtTrId("MENU_NA"), QStringLiteral("N/A"));
}

TEST_F(LocalizedStringsTest, ALocaleWithoutItsOwnTableGetsEnglish) {
    install(QLocale(QLocale::Icelandic, QLocale::Iceland));
    EXPECT_EQ(qtTrId("MENU_CLICK"), QStringLiteral("Click"));
}

} // namespace
