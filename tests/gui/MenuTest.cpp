// SPDX-License-Identifier: MIT
// GUI tests of the assignment menus, driven through the real window under
// Qt's offscreen platform with mouse events sent to the window: a label's menu
// opens under it, labels and entries highlight under the pointer, a chosen
// entry is stored and shown, the click rule's refusal shows the warning, the
// editor's entry keeps a recorded macro and can be reverted, leaving a menu
// closes it, the drawer's command and special-key menus, the labels of stored
// mappings, a rebuild leaves no tracking area behind, and the menus driven
// through the accessibility interface.
#include "KeyInputWindow.h"
#include "MainWindowLayout.h"
#include "MenuCatalogue.h"
#include "Model/InputFunctions.h"
#include "TrackingAreas.h"

#include "tests/gui/AppWindowTest.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace AppWindow;

class MenuTest : public AppWindowTest {
protected:
    void hookParts() override {
        main().setKeyNameSource([](int code) { return QStringLiteral("K%1").arg(code); });
        MenuController::Hooks& h = menus().hooks();
        h.doOpenAdvFuncPane = [this](bool allowOtfs) { fAdvFuncOpened.push_back(allowOtfs); };
        h.setSpecialKeyIndex = [this](int index) { fSpecialKeys.push_back(index); };
    }

    std::vector<bool> fAdvFuncOpened;
    std::vector<int> fSpecialKeys;
};

// The caption naming the input or selector whose label this is.
QLabel* captionOfLabel(const QLabel* label) {
    for (QLabel* l : label->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->buddy() == label) {
            return l;
        }
    }
    return nullptr;
}

// ---- Opening, highlighting, choosing ---------------------------------------------------

TEST_F(MenuTest, LabelHighlightsOpensItsMenuAndTheChosenEntryIsStoredAndShown) {
    launch();
    QLabel* label = w().fB2Text;
    EXPECT_EQ(label->text(), text("MENU_MENU"));
    moveTo(label);
    EXPECT_EQ(backgroundOf(label), menus().menuHighLight());

    clickOn(label);
    ASSERT_NE(menus().openMenu(), nullptr);
    EXPECT_EQ(menus().openMenu()->tag(), 1);
    EXPECT_TRUE(menus().drawMenuBounds());
    EXPECT_EQ(shownEntries().size(), 9U);

    QLabel* dbl = entry(text("MENU_DBL_CLICK"));
    ASSERT_NE(dbl, nullptr);
    moveTo(dbl);
    EXPECT_EQ(backgroundOf(dbl), menus().menuHighLight());
    QLabel* other = entry(text("MENU_CLICK"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(backgroundOf(other), menus().menuBackGround());

    clickOn(dbl);
    EXPECT_EQ(menus().openMenu(), nullptr);
    EXPECT_FALSE(menus().drawMenuBounds());
    EXPECT_TRUE(shownEntries().empty());
    EXPECT_EQ(prefs().mappingForButton(1)->mapType(), kMapDoubleClick);
    EXPECT_EQ(label->text(), text("MENU_DBL_CLICK"));
    EXPECT_EQ(menus().controlArray()[1]->mapTypeOfSelectedItem(), kMapDoubleClick);
    EXPECT_EQ(menus().lastMenuMapping(), kMapMenu);
    EXPECT_EQ(menus().lastMenuItem(), text("MENU_MENU"));
    // The menu view is back where it rests, over the labels.
    EXPECT_EQ(menus().menuView()->geometry(), MainWindowLayout::kInputMenuRest);
}

struct OfferCase {
    const char* name;
    int input;
    std::vector<const char*> keys;
    bool below; // the menu hangs below its label (else it opens above the input's caption)
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuOfferTest : public MenuTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(MenuOfferTest, LabelOpensTheMenuOfItsInputInOrder) {
    launch();
    const OfferCase& c = GetParam();
    QLabel* label = inputLabel(c.input);
    clickOn(label);
    ASSERT_NE(menus().openMenu(), nullptr);
    std::vector<QString> expected;
    for (const char* key : c.keys) {
        expected.push_back(text(key));
    }
    EXPECT_EQ(shownEntries(), expected);

    const QRect view = menus().menuView()->geometry();
    const QRect bounds = menus().menuView()->menuBounds().translated(view.topLeft());
    // The border around the entries, one pixel on each side.
    EXPECT_EQ(bounds.height(), MenuController::kEntryHeight * static_cast<int>(c.keys.size()) + 2);
    EXPECT_EQ(view.width(), label->width() + 2);
    EXPECT_EQ(bounds.width(), label->width() + 2);
    if (c.below) {
        EXPECT_EQ(view.top(), label->geometry().bottom() + 1 - MenuController::kEntryHeight);
        EXPECT_EQ(bounds.top(), label->geometry().bottom() + 2); // a pixel below the label
        EXPECT_EQ(view.height(), MenuController::kEntryHeight * static_cast<int>(c.keys.size()) +
                                     1 + MenuController::kMenuExtraHeight);
    } else {
        // Above the caption, with the gap between; the view reaches down to the label.
        const QLabel* caption = captionOfLabel(label);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(bounds.bottom() + 1 + MenuController::kMenuGap, caption->geometry().top());
        EXPECT_EQ(view.bottom(), label->geometry().bottom());
    }
    // A release beside the entries closes the menu without a choice.
    const int before = prefs().mappingForButton(c.input)->mapType();
    QTest::mouseClick(handle(), Qt::LeftButton, {},
                      menus().menuView()->mapTo(w().mainWindow, QPoint(view.width() - 1, 2)));
    EXPECT_EQ(menus().openMenu(), nullptr);
    EXPECT_EQ(prefs().mappingForButton(c.input)->mapType(), before);
}

const std::vector<const char*> sButtonMenu = {"MENU_CLICK",     "MENU_MENU",     "MENU_PASS_THR",
                                              "MENU_DBL_CLICK", "MENU_ADV_FUNC", "MENU_DPI_SET",
                                              "MENU_SWT_PROF",  "MENU_OTF_SEN",  "MENU_BTN_OFF"};
const std::vector<const char*> sWheelMenu = {"MENU_CLICK",    "MENU_MENU",   "MENU_DBL_CLICK",
                                             "MENU_ADV_FUNC", "MENU_SCR_UP", "MENU_SCR_DWN",
                                             "MENU_BTN_OFF"};

INSTANTIATE_TEST_SUITE_P(Inputs, MenuOfferTest,
                         testing::Values(OfferCase{"Button1", 0, sButtonMenu, true},
                                         OfferCase{"Button3", 2, sButtonMenu, true},
                                         OfferCase{"Button5", 4, sButtonMenu, false},
                                         OfferCase{"WheelUp", 5, sWheelMenu, false},
                                         OfferCase{"WheelDown", 6, sWheelMenu, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An open menu leaves its own caption and label in sight (it opens below the
// label, or above the caption where there is no room below), and no other
// caption or label shows through it or beside its edges: those it touches hide
// while it is open and come back when it closes.
TEST_F(MenuTest, AnOpenMenuCoversNeitherItsCaptionNorItsLabelAndNothingShowsThrough) {
    launch();
    main().doOpenAdvFuncPane(true); // the editor in single-key mode: its selectors take part
    const std::vector<QLabel*> labels = {w().fB1Text,  w().fB2Text,  w().fB3Text, w().fB4Text,
                                         w().fB5Text,  w().fW1Text,  w().fW2Text, w().fAF1Text,
                                         w().fAF2Text, w().fAF3Text, w().fSKText};
    for (QLabel* label : labels) {
        SCOPED_TRACE(label->accessibleName().toStdString());
        QLabel* caption = captionOfLabel(label);
        ASSERT_NE(caption, nullptr);
        std::vector<QLabel*> shownBefore;
        for (QLabel* l : label->parentWidget()->findChildren<QLabel*>()) {
            if (l->isVisible()) {
                shownBefore.push_back(l);
            }
        }
        ASSERT_TRUE(menus().pressTextField(label));
        AMenuView* view = menus().openMenu()->menuView();
        ASSERT_NE(view, nullptr);
        const QRect bounds = view->menuBounds().translated(view->pos());
        ASSERT_FALSE(bounds.isEmpty());
        // The other menu view, at rest, draws no border.
        AMenuView* other =
            view == menus().menuView() ? menus().drawerMenuView() : menus().menuView();
        EXPECT_TRUE(other->menuBounds().isEmpty());
        // The entries lie within the drawn border, and the border within its holder.
        for (AScMenuItem* item : menus().currentArray()) {
            EXPECT_TRUE(bounds.contains(item->textField()->geometry().translated(view->pos())))
                << item->textName().toStdString();
        }
        EXPECT_TRUE(view->parentWidget()->rect().contains(bounds));
        EXPECT_FALSE(bounds.intersects(caption->geometry()));
        EXPECT_FALSE(bounds.intersects(label->geometry()));
        EXPECT_TRUE(caption->isVisible());
        EXPECT_TRUE(label->isVisible());
        std::vector<QLabel*> hidden;
        for (QLabel* other :
             view->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const bool managed = other->buddy() != nullptr ||
                                 std::find(labels.begin(), labels.end(), other) != labels.end();
            if (managed && other != label && other != caption && other->isVisible()) {
                EXPECT_FALSE(bounds.intersects(other->geometry())) << other->text().toStdString();
            }
            if (other->isHidden() && managed &&
                std::find(shownBefore.begin(), shownBefore.end(), other) != shownBefore.end()) {
                hidden.push_back(other);
            }
        }
        ASSERT_TRUE(menus().closeOpenMenu());
        for (QLabel* other : hidden) {
            EXPECT_TRUE(other->isVisible()) << other->text().toStdString();
        }
    }
}

TEST_F(MenuTest, LeavingAnOpenMenuClosesItWithoutAChoice) {
    launch();
    QLabel* label = w().fB3Text;
    clickOn(label);
    ASSERT_NE(menus().openMenu(), nullptr);
    QLabel* off = entry(text("MENU_BTN_OFF"));
    ASSERT_NE(off, nullptr);
    moveTo(off);
    EXPECT_NE(menus().openMenu(), nullptr);
    moveTo(w().okButton);
    EXPECT_EQ(menus().openMenu(), nullptr);
    EXPECT_TRUE(shownEntries().empty());
    EXPECT_EQ(label->text(), text("MENU_CLICK"));
    EXPECT_EQ(prefs().mappingForButton(2)->mapType(), kMapClick);
    EXPECT_EQ(backgroundOf(off), menus().menuBackGround());
}

TEST_F(MenuTest, EscapeClosesAnOpenMenuWithoutAChoice) {
    launch();
    QLabel* label = w().fB3Text;
    clickOn(label);
    ASSERT_NE(menus().openMenu(), nullptr);
    moveTo(entry(text("MENU_BTN_OFF")));
    QTest::keyClick(menus().menuView(), Qt::Key_Escape); // the open menu's view has the focus
    EXPECT_EQ(menus().openMenu(), nullptr);
    EXPECT_TRUE(shownEntries().empty());
    EXPECT_EQ(label->text(), text("MENU_CLICK"));
    EXPECT_EQ(prefs().mappingForButton(2)->mapType(), kMapClick);
    // The labels take a press again.
    clickOn(label);
    EXPECT_NE(menus().openMenu(), nullptr);
}

// Keyboard only: Tab reaches the input labels, Space opens a label's menu with
// the input's own function under the keyboard, the arrows move through the
// entries, Return chooses one; Escape closes a menu without a choice. The
// focus comes back to the label, which shows it.
TEST_F(MenuTest, TheKeyboardOpensAMenuMovesThroughItAndChoosesAnEntry) {
    launch();
    QApplication::setActiveWindow(w().mainWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w().mainWindow));
    // Tab from Button 2's label reaches Button 3's.
    w().fB2Text->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w().fB2Text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w().fB3Text);
    const QImage unfocused = w().fB2Text->grab().toImage();
    const QImage focused = w().fB3Text->grab().toImage();
    // The focus shows on the label's edge.
    EXPECT_NE(focused.pixelColor(0, 0), unfocused.pixelColor(0, 0));

    QTest::keyClick(w().fB3Text, Qt::Key_Space);
    ASSERT_NE(menus().openMenu(), nullptr);
    EXPECT_EQ(menus().openMenu()->textField(), w().fB3Text);
    // The input's own function is under the keyboard.
    ASSERT_NE(menus().keyboardEntry(), nullptr);
    EXPECT_EQ(menus().keyboardEntry()->textName(), text("MENU_CLICK"));
    EXPECT_EQ(backgroundOf(menus().keyboardEntry()->textField()), menus().menuHighLight());
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Up);
    ASSERT_NE(menus().keyboardEntry(), nullptr);
    EXPECT_EQ(menus().keyboardEntry()->textName(), text("MENU_PASS_THR"));
    EXPECT_EQ(backgroundOf(entry(text("MENU_CLICK"))), menus().menuBackGround());
    QTest::keyClick(keys, Qt::Key_Return);
    EXPECT_EQ(menus().openMenu(), nullptr);
    EXPECT_EQ(prefs().mappingForButton(2)->mapType(), kMapPassThrough);
    EXPECT_EQ(w().fB3Text->text(), text("MENU_PASS_THR"));
    EXPECT_EQ(QApplication::focusWidget(), w().fB3Text);

    // Escape closes the menu without a choice; the focus is back on the label.
    QTest::keyClick(w().fB3Text, Qt::Key_Return);
    ASSERT_NE(menus().openMenu(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(menus().openMenu(), nullptr);
    EXPECT_EQ(prefs().mappingForButton(2)->mapType(), kMapPassThrough);
    EXPECT_EQ(QApplication::focusWidget(), w().fB3Text);
}

TEST_F(MenuTest, TheInputsCurrentFunctionIsMarkedAndCheckedInItsMenu) {
    launch(); // button 2 is "Menu"
    clickOn(w().fB2Text);
    QLabel* current = entry(text("MENU_MENU"));
    QLabel* other = entry(text("MENU_CLICK"));
    ASSERT_NE(current, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(menus().isCurrentEntry(current));
    EXPECT_FALSE(menus().isCurrentEntry(other));
    QAccessibleInterface* marked = QAccessible::queryAccessibleInterface(current);
    QAccessibleInterface* unmarked = QAccessible::queryAccessibleInterface(other);
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(unmarked, nullptr);
    EXPECT_TRUE(marked->state().checkable);
    EXPECT_TRUE(marked->state().checked);
    EXPECT_FALSE(unmarked->state().checked);
    // It looks different from the others.
    EXPECT_NE(current->font().bold(), other->font().bold());
}

TEST_F(MenuTest, TheLastClickingInputIsRefusedWithTheWarning) {
    launch({0, 1, 12, 12, 12, 10, 11});
    QLabel* label = w().fB1Text;
    clickOn(label);
    QLabel* otfs = entry(text("MENU_OTF_SEN"));
    ASSERT_NE(otfs, nullptr);
    answerModal(d().clickWarn.clickWarnWindow, d().clickWarn.fClickWarnOK);
    clickOn(otfs);
    EXPECT_EQ(fAnsweredModals, 1);
    EXPECT_EQ(menus().openMenu(), nullptr);
    EXPECT_EQ(prefs().mappingForButton(0)->mapType(), kMapClick);
    EXPECT_EQ(label->text(), text("MENU_CLICK"));
    EXPECT_EQ(menus().controlArray()[0]->mapTypeOfSelectedItem(), kMapClick);
    EXPECT_EQ(menus().lastMenuMapping(), kMapClick);

    // Once another input clicks, the same choice is taken.
    prefs().mappingForButton(3)->forceMapType(kMapClick);
    clickOn(label);
    clickOn(entry(text("MENU_OTF_SEN")));
    EXPECT_EQ(fAnsweredModals, 1);
    EXPECT_EQ(prefs().mappingForButton(0)->mapType(), kMapOtfs);
    EXPECT_EQ(label->text(), text("MENU_OTF_SEN"));
}

struct AdvFuncCase {
    const char* name;
    int input;
    int type;       // the input's map type before
    int storedType; // its map type after choosing the editor's entry
    bool allowOtfs; // what the editor is opened with
};

void PrintTo(const AdvFuncCase& c, std::ostream* os) {
    *os << c.name;
}

class AdvFuncTest : public MenuTest, public testing::WithParamInterface<AdvFuncCase> {};

TEST_P(AdvFuncTest, EditorEntryOpensTheEditorAndRevertRestoresTheInput) {
    const AdvFuncCase& c = GetParam();
    std::vector<int> types = {0, 1, 0, 0, 0, 10, 11};
    types[static_cast<std::size_t>(c.input)] = c.type;
    launch(types);
    QLabel* label = inputLabel(c.input);
    const QString before = label->text();
    clickOn(label);
    clickOn(entry(text("MENU_ADV_FUNC")));

    EXPECT_EQ(fAdvFuncOpened, std::vector<bool>{c.allowOtfs});
    EXPECT_EQ(prefs().mappingForButton(c.input)->mapType(), c.storedType);
    EXPECT_EQ(label->text(), text("MENU_ADV_FUNC"));
    ASSERT_NE(menus().controllingMenu(), nullptr);
    EXPECT_EQ(menus().controllingMenu()->tag(), c.input);
    EXPECT_EQ(menus().advButtonMapping(), prefs().mappingForButton(c.input));
    EXPECT_EQ(menus().getActiveMenuString(), text("MENU_ADV_FUNC"));

    menus().revertMenu();
    EXPECT_EQ(label->text(), before);
    EXPECT_EQ(prefs().mappingForButton(c.input)->mapType(), c.type);
    EXPECT_EQ(menus().controlArray()[static_cast<std::size_t>(c.input)]->mapTypeOfSelectedItem(),
              c.type);

    // A saved edit names the input and ends the edit.
    menus().setActiveMenuString(QStringLiteral("<K4>"));
    EXPECT_EQ(label->text(), QStringLiteral("<K4>"));
    EXPECT_EQ(menus().controllingMenu(), nullptr);
    EXPECT_EQ(menus().advButtonMapping(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, AdvFuncTest,
    testing::Values(AdvFuncCase{"ClickButton", 3, kMapClick, kMapAdvFunc, true},
                    AdvFuncCase{"MacroKeptOnButton", 2, kMapMacro, kMapMacro, true},
                    AdvFuncCase{"WheelUpNoOtfs", 5, kMapScrollUp, kMapAdvFunc, false},
                    AdvFuncCase{"KeyKeptOnWheelDown", 6, kMapKey, kMapKey, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Drawer menus --------------------------------------------------------------------------

TEST_F(MenuTest, DrawerSelectorsCommandsAndSpecialKeys) {
    launch();
    // While the editor is closed its selectors are hidden and take no press.
    for (QLabel* selector : {w().fAF1Text, w().fAF2Text, w().fAF3Text, w().fSKText}) {
        EXPECT_TRUE(selector->isHidden());
        EXPECT_FALSE(menus().pressTextField(selector));
    }
    // Shown but inactive (macro mode), the command selectors are unassigned and
    // disabled; special keys take part.
    menus().setDrawerMenusHidden(false);
    menus().setDrawerMenusActive(false);
    for (QLabel* selector : {w().fAF1Text, w().fAF2Text, w().fAF3Text}) {
        EXPECT_EQ(selector->text(), text("MENU_NA"));
        EXPECT_FALSE(menus().pressTextField(selector));
    }
    EXPECT_EQ(menus().openMenu(), nullptr);

    menus().setDrawerMenusActive(true);
    ASSERT_TRUE(menus().pressTextField(w().fAF3Text));
    EXPECT_EQ(shownEntries().size(), 12U);
    // The media functions open above their caption.
    ASSERT_TRUE(menus().pressTextField(entry(text("MENU_MUTE"))));
    EXPECT_EQ(w().fAF3Text->text(), text("MENU_MUTE"));
    EXPECT_EQ(menus().getActiveMenuItemString(), text("MENU_MUTE"));
    EXPECT_EQ(main().commandMapping().at(0x3A00), text("MENU_MUTE"));

    ASSERT_TRUE(menus().pressTextField(w().fSKText));
    EXPECT_EQ(shownEntries().size(), 25U);
    // The tallest menu (25 special keys) fits neither below nor above its
    // label in one column: it opens above in two, of 13 and 12.
    const QRect keys = menus().drawerMenuView()->menuBounds();
    EXPECT_EQ(keys.height(), 15 * 13 + 2);
    EXPECT_EQ(keys.width(), w().fSKText->width() + 2);
    ASSERT_NE(entry(QStringLiteral("F13")), nullptr);
    ASSERT_NE(entry(QStringLiteral("F14")), nullptr);
    EXPECT_EQ(entry(QStringLiteral("F14"))->y(), entry(QStringLiteral("F1"))->y());
    EXPECT_GT(entry(QStringLiteral("F14"))->x(), entry(QStringLiteral("F13"))->geometry().right());
    ASSERT_TRUE(menus().pressTextField(entry(QStringLiteral("F5"))));
    EXPECT_EQ(fSpecialKeys, std::vector<int>{4});
    EXPECT_EQ(w().fSKText->text(), QStringLiteral("F5"));
    EXPECT_EQ(w().fAF3Text->text(), text("MENU_NA"));

    menus().clearActiveMenuItemString();
    EXPECT_FALSE(menus().getActiveMenuItemString().has_value());
    menus().setActiveMenuItemWithName(text("MENU_DASHBOARD"));
    EXPECT_EQ(w().fAF2Text->text(), text("MENU_DASHBOARD"));
    EXPECT_EQ(menus().controlArray()[8]->mapTypeOfSelectedItem(), 3);
    menus().setActiveMenuItemWithName(QStringLiteral("no such command"));
    EXPECT_EQ(menus().getActiveMenuItemString(), text("MENU_DASHBOARD"));

    menus().setDrawerMenusHidden(true);
    EXPECT_TRUE(w().fSKText->isHidden());
    EXPECT_EQ(w().fAF2Text->text(), text("MENU_NA"));
    EXPECT_FALSE(menus().pressTextField(w().fAF1Text));
}

// ---- Texts that fit --------------------------------------------------------------------

// Every function name a label or an entry can show, in every language the
// application ships, is shown whole: its width in the field's own font fits
// the field's room inside its padding.
class TextFitTest : public MenuTest, public testing::WithParamInterface<const char*> {
protected:
    void useLanguage(const char* language) {
        if (fTranslator != nullptr) {
            QCoreApplication::removeTranslator(fTranslator);
            delete fTranslator;
        }
        fTranslator = LocalizedStrings::install(*QCoreApplication::instance(), QLocale(language));
        ASSERT_NE(fTranslator, nullptr);
        ASSERT_EQ(static_cast<LocalizedStrings*>(fTranslator)->tableLanguage(), language);
    }
    static void expectFits(QLabel* field) {
        field->ensurePolished();
        const int room = field->contentsRect().width();
        const int advance = QFontMetrics(field->font()).horizontalAdvance(field->text());
        EXPECT_LE(advance, room) << field->text().toStdString() << " in "
                                 << field->accessibleName().toStdString();
    }
};

TEST_P(TextFitTest, EveryFunctionNameFitsItsLabelAndItsEntry) {
    useLanguage(GetParam());
    launch({0, 1, 0, kMapMacroOtfs, 0, 10, 11});
    expectFits(w().fB4Text); // as the window first shows it
    main().doOpenAdvFuncPane(true);
    // An input shows a function or a command (a key assignment that is one);
    // a command selector shows a command.
    std::vector<QString> commands;
    for (const auto& command : InputFunctions::commands()) {
        commands.push_back(text(command.key));
    }
    std::vector<QString> functions = commands;
    for (int type = 0; type < 32; ++type) {
        if (const char* key = InputFunctions::labelKey(type)) {
            functions.push_back(text(key));
        }
    }
    for (int tag = 0; tag < MenuController::kSpecialKeySelector; ++tag) {
        AScMenuItem* item = menus().controlArray()[static_cast<std::size_t>(tag)];
        for (const QString& name : tag < MenuController::kFirstSelector ? functions : commands) {
            item->setTextName(name);
            expectFits(item->textField());
        }
        // The entries of its menu.
        ASSERT_TRUE(menus().pressTextField(item->textField()));
        for (AScMenuItem* entry : menus().currentArray()) {
            QLabel* field = entry->textField();
            expectFits(field);
            // Only a name too long for the field's full size is made smaller.
            QFont full = field->font();
            full.setPixelSize(AScMenuItem::kMiniFontPixelSize);
            if (QFontMetrics(full).horizontalAdvance(field->text()) <=
                field->contentsRect().width()) {
                EXPECT_EQ(field->font().pixelSize(), AScMenuItem::kMiniFontPixelSize)
                    << field->text().toStdString();
            }
        }
        ASSERT_TRUE(menus().closeOpenMenu());
    }
}

// A pill's text starts after its left padding and ends clear of its right
// edge ("Single key" once touched it): a few pixels inside the border.
TEST_P(TextFitTest, EveryPillsTextEndsClearOfItsEdge) {
    useLanguage(GetParam());
    launch();
    constexpr int kLeftPadding = 9; // the pills' style
    constexpr int kBorder = 1;
    constexpr int kMargin = 4;
    int pills = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            const QString role = b->property("role").toString();
            if (role != QLatin1String("pill") && role != QLatin1String("tile")) {
                continue;
            }
            ++pills;
            b->ensurePolished();
            const int advance = QFontMetrics(b->font()).horizontalAdvance(b->text());
            EXPECT_LE(kBorder + kLeftPadding + advance + kMargin + kBorder, b->width())
                << b->text().toStdString();
        }
    }
    EXPECT_GE(pills, 9); // resolutions, report rates, profiles, the editor's modes
}

// The menus built once over a fresh window, as at the program's start: an
// entry is laid out at its menu's width before its text is measured, so that
// only a name too long for it is made smaller.
TEST_F(MenuTest, EntriesOfMenusBuiltOnceKeepTheirFullSizeWhereTheyFit) {
    MainWindowLayout layout;
    const std::unique_ptr<QWidget> window(layout.outlets().mainWindow);
    MenuController fresh(layout.menuFields(), nullptr);
    fresh.setupMenus();
    for (QLabel* label : {layout.outlets().fB3Text, layout.outlets().fW1Text}) {
        ASSERT_TRUE(fresh.pressTextField(label));
        for (AScMenuItem* entry : fresh.currentArray()) {
            QLabel* field = entry->textField();
            field->ensurePolished();
            QFont full = field->font();
            full.setPixelSize(AScMenuItem::kMiniFontPixelSize);
            ASSERT_LE(QFontMetrics(full).horizontalAdvance(field->text()),
                      field->contentsRect().width() - 6)
                << field->text().toStdString();
            EXPECT_EQ(field->font().pixelSize(), AScMenuItem::kMiniFontPixelSize)
                << field->text().toStdString();
        }
        ASSERT_TRUE(fresh.closeOpenMenu());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, testing::Values("en", "de", "fr", "es"),
                         [](const auto& info) { return std::string(info.param); });

// ---- Labels of stored mappings ----------------------------------------------------------

struct NameCase {
    const char* name;
    int type;
    const char* payload; // nullptr: none
    QString (*expected)();
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class NameFromMappingTest : public MenuTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NameFromMappingTest, LabelNamesTheStoredMapping) {
    launch();
    const NameCase& c = GetParam();
    ButtonMapping* mapping = prefs().mappingForButton(4);
    mapping->forceMapType(c.type);
    mapping->setAuxData(c.payload != nullptr ? std::optional<std::string>(c.payload)
                                             : std::nullopt);
    EXPECT_EQ(menus().nameFromMapping(4), c.expected());
    main().setupMenus();
    EXPECT_EQ(w().fB5Text->text(), c.expected());
    EXPECT_EQ(menus().controlArray()[4]->mapTypeOfSelectedItem(), c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Types, NameFromMappingTest,
    testing::Values(
        NameCase{"Click", kMapClick, nullptr, [] { return text("MENU_CLICK"); }},
        NameCase{"Menu", kMapMenu, nullptr, [] { return text("MENU_MENU"); }},
        NameCase{"DoubleClick", kMapDoubleClick, nullptr, [] { return text("MENU_DBL_CLICK"); }},
        NameCase{"Command", kMapKey, "14848", [] { return text("MENU_MUTE"); }},
        NameCase{"Key", kMapKey, "12", [] { return QStringLiteral("<K12>"); }},
        NameCase{"EmptyKey", kMapKey, "", [] { return QStringLiteral("<K0>"); }},
        NameCase{"UnknownCommandLowByte", kMapKey, "18000", [] { return QStringLiteral("<K80>"); }},
        NameCase{"Macro", kMapMacro, "515,259", [] { return text("MENU_MACRO"); }},
        NameCase{"MacroOtfs", kMapMacroOtfs, nullptr, [] { return text("MENU_MACRO_OTFS"); }},
        NameCase{"DpiSet", kMapDpiSet, "17408", [] { return text("MENU_DPI_SET"); }},
        NameCase{"ProfileSwitch", kMapProfileSwitch, "20992", [] { return text("MENU_SWT_PROF"); }},
        NameCase{"Otfs", kMapOtfs, nullptr, [] { return text("MENU_OTF_SEN"); }},
        NameCase{"PassThrough", kMapPassThrough, nullptr, [] { return text("MENU_PASS_THR"); }},
        NameCase{"ScrollUp", kMapScrollUp, nullptr, [] { return text("MENU_SCR_UP"); }},
        NameCase{"ScrollDown", kMapScrollDown, nullptr, [] { return text("MENU_SCR_DWN"); }},
        NameCase{"Off", kMapButtonOff, nullptr, [] { return text("MENU_BTN_OFF"); }},
        NameCase{"AdvFunc", kMapAdvFunc, nullptr, [] { return text("MENU_ADV_FUNC"); }},
        NameCase{"NotAssigned", kMapNA, nullptr, [] { return text("MENU_NA"); }},
        NameCase{"UnknownType", 99, nullptr, [] { return text("MENU_NA"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rebuilding --------------------------------------------------------------------------

// The command menus offer exactly the commands of the settings model, in its
// order, so the window and the command-line tool know the same commands.
TEST(MenuCatalogue, CommandMenusHoldTheModelsCommands) {
    const auto& menus = MenuCatalogue::commands();
    const auto model = InputFunctions::commands();
    ASSERT_EQ(menus.size(), model.size());
    for (std::size_t i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(menus[i].code, model[i].code) << i;
        EXPECT_STREQ(menus[i].key, model[i].key) << i;
    }
}

TEST_F(MenuTest, RebuildLeavesNoTrackingAreaOfTheOldItemsBehind) {
    launch();
    TrackingAreas* labels = TrackingAreas::forView(w().inputMenuArea);
    TrackingAreas* drawer = TrackingAreas::forView(w().fDrawerMenuView->parentWidget());
    TrackingAreas* menuAreas = TrackingAreas::forView(w().fMenuView);
    EXPECT_EQ(labels->count(), 7);
    EXPECT_EQ(drawer->count(), 4);

    // Rebuilt while a menu is open: its entries' areas and the menu's go too.
    clickOn(w().fB1Text);
    EXPECT_EQ(menuAreas->count(), 9 + 1);
    main().setupMenus();
    main().setupMenus();
    EXPECT_EQ(labels->count(), 7);
    EXPECT_EQ(drawer->count(), 4);
    EXPECT_EQ(menuAreas->count(), 0);
    EXPECT_EQ(menus().openMenu(), nullptr);
    EXPECT_TRUE(shownEntries().empty());
    // Every label's area is the one its new item holds.
    for (AScMenuItem* item : menus().controlArray()) {
        EXPECT_TRUE(TrackingAreas::forView(item->controlView())->contains(item->trackingTag()));
    }
    // And the rebuilt menus work.
    clickOn(w().fB1Text);
    EXPECT_NE(menus().openMenu(), nullptr);
}

// ---- The menu view -----------------------------------------------------------------------

TEST_F(MenuTest, OpenMenuHandsKeysToTheKeyWindow) {
    launch();
    QWidget keyWindow;
    int keys = 0;
    struct Counter : QObject {
        int* count;
        explicit Counter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
                ++*count;
            }
            return false;
        }
    } counter(&keys);
    keyWindow.installEventFilter(&counter);
    menus().setMainWindow(&keyWindow);
    clickOn(w().fB1Text);
    QTest::keyClick(w().fMenuView, Qt::Key_A);
    EXPECT_EQ(keys, 2);
}

TEST_F(MenuTest, PressOnAClosedMenuViewReachesAButtonBeneathOnly) {
    QWidget holder;
    holder.resize(200, 100);
    auto* button = new QPushButton(QStringLiteral("Beneath"), &holder);
    button->setGeometry(10, 10, 80, 30);
    auto* label = new QLabel(QStringLiteral("Text"), &holder);
    label->setGeometry(100, 10, 80, 30);
    auto* view = new AMenuView(&holder);
    view->setGeometry(0, 0, 200, 100);
    view->raise();
    holder.show();
    QSignalSpy clicked(button, &QPushButton::clicked);
    EXPECT_EQ(view->hitTestForView(&holder, QPoint(20, 20)), button);
    EXPECT_EQ(view->hitTestForView(&holder, QPoint(120, 20)), label);
    EXPECT_EQ(view->hitTestForView(&holder, QPoint(150, 80)), nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(120, 20));
    EXPECT_EQ(clicked.count(), 1);
}

// ---- Accessibility ----------------------------------------------------------------------

TEST_F(MenuTest, AccessibleLabelOpensItsMenuAndAnEntryPressAssignsIt) {
    launch();
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(w().fB3Text);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("Button 3"));
    EXPECT_EQ(label->text(QAccessible::Description), text("MENU_CLICK"));
    ASSERT_NE(label->actionInterface(), nullptr);
    label->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_NE(menus().openMenu(), nullptr);
    EXPECT_TRUE(label->state().expanded);

    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(w().fMenuView);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
    QAccessibleInterface* pass = nullptr;
    int visibleItems = 0;
    for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface* child = menu->child(i);
        if (child->role() != QAccessible::MenuItem || child->state().invisible) {
            continue;
        }
        ++visibleItems;
        if (child->text(QAccessible::Name) == text("MENU_PASS_THR")) {
            pass = child;
        }
    }
    EXPECT_EQ(visibleItems, 9);
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(pass->actionInterface(), nullptr);
    pass->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(menus().openMenu(), nullptr);
    EXPECT_EQ(prefs().mappingForButton(2)->mapType(), kMapPassThrough);
    EXPECT_EQ(label->text(QAccessible::Description), text("MENU_PASS_THR"));
}

} // namespace
