// SPDX-License-Identifier: MIT
// Tests of ChromeStyle::fitTexts: a push button or plain check box whose
// (translated) text would be cut gets a narrow padding or a smaller font until
// it fits; a pill only a smaller font; one that fits, and the picture-like
// controls, keep their look.
#include "ChromeStyle.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The room a push button's border and rounded corners leave its text.
constexpr qreal kButtonFrame = 8;

struct ButtonCase {
    const char* text;
    int width;
    const char* fit; // the "fit" property expected, "" for none
};

class FitPushButton : public testing::TestWithParam<ButtonCase> {};

TEST_P(FitPushButton, TheTextFitsOrTheButtonIsLeftAlone) {
    const ButtonCase& c = GetParam();
    auto window = std::make_unique<QWidget>();
    ChromeStyle::apply(window.get());
    auto* button = new QPushButton(QString::fromUtf8(c.text), window.get());
    button->setGeometry(0, 0, c.width, 28);
    ChromeStyle::fitTexts(window.get());
    EXPECT_EQ(button->property("fit").toString().toStdString(), c.fit);
    if (std::string(c.fit) != "7") {
        EXPECT_LE(QFontMetricsF(button->font()).horizontalAdvance(button->text()),
                  c.width - kButtonFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FitPushButton,
    testing::Values(ButtonCase{"OK", 70, ""}, ButtonCase{"Cancel", 70, ""},
                    // Wider than the padding leaves, narrower than the button.
                    ButtonCase{"Firmware-Update", 120, "narrow"}, ButtonCase{"Abbrechen", 70, "8"},
                    // Too long for any size: the smallest font, the rest is cut.
                    ButtonCase{"Konfigurationsdateiverwaltung", 70, "7"}));

TEST(FitTexts, ACheckBoxTooNarrowForItsTextGetsTheSmallerFont) {
    auto window = std::make_unique<QWidget>();
    ChromeStyle::apply(window.get());
    auto* box = new QCheckBox(QStringLiteral("Beschleunigung"), window.get());
    box->ensurePolished();
    const int natural = box->sizeHint().width();
    box->setGeometry(0, 0, natural - 4, 24);
    auto* roomy = new QCheckBox(QStringLiteral("Beschleunigung"), window.get());
    roomy->setGeometry(0, 30, natural, 24);
    ChromeStyle::fitTexts(window.get());
    EXPECT_EQ(box->property("fit").toString().toStdString(), "8");
    EXPECT_LE(box->sizeHint().width(), box->width());
    EXPECT_FALSE(roomy->property("fit").isValid());
}

// A pill keeps its padding: a text that would come close to its edge takes
// a smaller font, one with room keeps its own; the drawers' arrow buttons
// (lips) are pictures and keep their look.
TEST(FitTexts, PillsOnlyTakeASmallerFontAndArrowButtonsKeepTheirLook) {
    auto window = std::make_unique<QWidget>();
    ChromeStyle::apply(window.get());
    auto* tight = new QRadioButton(QStringLiteral("Résolution précédente"), window.get());
    tight->setProperty("role", "pill");
    tight->setGeometry(0, 0, 40, 28);
    auto* roomy = new QRadioButton(QStringLiteral("Clic"), window.get());
    roomy->setProperty("role", "pill");
    roomy->setGeometry(0, 80, 94, 28);
    auto* lip = new QPushButton(QStringLiteral("Erweiterte Einstellungen"), window.get());
    lip->setProperty("role", "lip");
    lip->setGeometry(0, 30, 14, 44);
    ChromeStyle::fitTexts(window.get());
    EXPECT_EQ(tight->property("fit").toString().toStdString(), "7");
    EXPECT_FALSE(roomy->property("fit").isValid());
    EXPECT_FALSE(lip->property("fit").isValid());
}

} // namespace
