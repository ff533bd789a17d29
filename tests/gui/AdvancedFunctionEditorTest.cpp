// SPDX-License-Identifier: MIT
// GUI tests of the advanced function editor in the main window's right drawer,
// driven as a user drives it: an input's menu opens the editor, keys arrive
// as the window system sends them (native scan codes), the editor's buttons
// are clicked. Covers opening for a button and for the wheel, single keys,
// commands, macros with delays and the on-the-fly flag, special keys,
// closing without an entry, moving on to another input, and Apply and OK
// with the editor open.
#include "ADrawerView.h"
#include "DrawerStack.h"
#include "KeyInputWindow.h"

#include "Platform/keys/KeyboardLayout.h"
#include "tests/gui/AppWindowTest.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace AppWindow;

// Field values of the key window's action strings.
constexpr int kDown = KeyInputWindow::kKeyDownOffset;
// A key field is a virtual key code plus one of these offsets, so kVkQ + kDown is Q pressed and
// kVkQ + kUp is Q released, as the key window writes them into its action strings.
constexpr int kUp = KeyInputWindow::kKeyUpOffset;
// Virtual key codes of the keys these tests type.
constexpr int kVkA = 0x00;
// These are the codes the key window stores under the US layout that hookParts installs. They are
// not the Linux codes the tests type (KEY_A, KEY_Q), which is why a test types KEY_Q but expects
// kVkQ in the stored fields.
constexpr int kVkQ = 0x0C;
constexpr int kVkShift = 0x38;
constexpr int kVkF5 = 0x60;

// Joins the values with commas, the form of a stored action string: fields({1, 2}) gives "1,2",
// and an empty list gives an empty string.
QString fields(std::initializer_list<int> values) {
    QStringList list;
    for (const int v : values) {
        list << QString::number(v);
    }
    return list.join(QLatin1Char(','));
}

// Fixture for the editor tests: the application from AppWindowTest with a fixed keyboard layout,
// plus helpers that drive the editor and read back what it stored.
class EditorTest : public AppWindowTest {
protected:
    // Runs from start() before the application launches, so the US layout is in place before any
    // key arrives. Without it, the scan codes typed below could map to other virtual keys.
    void hookParts() override {
        auto layout = KeyboardLayout::fromNames("us");
        ASSERT_TRUE(layout.ok());
        w().mainWindow->setKeyboardLayout(
            std::shared_ptr<const KeyboardLayout>(std::move(*layout)));
    }

    // Opens the input's menu and chooses the advanced function entry.
    void openEditor(int input) {
        // Clicking an input's label opens its menu, and entry() finds the advanced function entry
        // only while that menu is showing it.
        clickOn(inputLabel(input));
        QLabel* adv = entry(text("MENU_ADV_FUNC"));
        ASSERT_NE(adv, nullptr) << "no advanced function entry for input " << input;
        clickOn(adv);
        ASSERT_TRUE(main().advFuncDrawerOpen());
    }

    // A key as the window system hands it over: its keycode (Linux key + 8).
    void key(QEvent::Type type, std::uint16_t linuxKey) {
        // Sends the key to whatever has focus, such as the key entry field, as the window system
        // would. It falls back to the main window when nothing has focus.
        QWidget* target =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : w().mainWindow;
        // The Qt key is 0 and the event has no text, so the editor can only tell the key from its
        // native scan code.
        QKeyEvent event(type, 0, Qt::NoModifier, linuxKey + 8U, 0, 0);
        QApplication::sendEvent(target, &event);
    }
    // A full keystroke: press, then release. In macro mode this records a down field and an up
    // field.
    void type(std::uint16_t linuxKey) {
        key(QEvent::KeyPress, linuxKey);
        key(QEvent::KeyRelease, linuxKey);
    }

    // Chooses an entry of one of the drawer's menus through its label.
    void chooseInDrawer(QLabel* selector, const QString& shown) {
        // The first press opens the selector's menu, and the second chooses the entry.
        // pressTextField returns false when the field takes no press, as the command selectors do
        // in macro mode.
        ASSERT_TRUE(menus().pressTextField(selector));
        QLabel* e = entry(shown);
        ASSERT_NE(e, nullptr) << qPrintable(shown);
        ASSERT_TRUE(menus().pressTextField(e));
    }

    // The delay comes from the field's text when the button is clicked, so whatever text is set
    // here, valid or not, is what the editor reads.
    void insertDelay(const QString& ms) {
        w().macroDelayField->setText(ms);
        QTest::mouseClick(w().insertDelayButton, Qt::LeftButton);
    }

    // The mapping record stored in the settings file for input i of profile 1.
    static QByteArray storedRecord(int input) {
        // Reads the settings file, not the in-memory preferences, so it shows only what Apply or
        // OK wrote. The record's first byte is the map type and the rest is the action string.
        const PlistValue profiles =
            SettingsDomain(SettingsDomain::kSecondGeneration).copyValue("ProfileArray");
        const auto& bytes = profiles.at(1).get("ButtonMappings").at(input).bytes();
        return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
    }

    ButtonMapping& mapping(int input) { return *prefs().mappingForButton(input); }
    QString keyText() const { return w().keyEntryField->toPlainText().trimmed(); }
    // Compared against DrawerStack's closed and open widths to tell whether the right drawer has
    // opened.
    double drawerWidth() const { return w().drawers->contentWidth(w().rightDrawer); }
};

// ---- Opening ---------------------------------------------------------------------------

struct OpenCase {
    const char* name;
    int input;
    // Whether the on-the-fly flag may be enabled in macro mode for this input: true for the
    // buttons, false for the wheel.
    bool otfsAllowed;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class EditorOpenTest : public EditorTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(EditorOpenTest, OpensInSingleKeyModeAndOffersOnTheFlyOnlyForButtons) {
    launch();
    const OpenCase& c = GetParam();
    // Before the editor opens, its entry field is hidden, its pane button is disabled and the
    // drawer is at its closed width.
    EXPECT_TRUE(w().keyEntryField->isHidden());
    EXPECT_FALSE(w().advFuncPaneButton->isEnabled());
    EXPECT_NEAR(drawerWidth(), DrawerStack::kRightClosedWidth, 0.01);

    openEditor(c.input);
    EXPECT_NEAR(drawerWidth(), DrawerStack::kRightOpenWidth, 0.01);
    // isVisibleTo checks each widget against the main window, so a widget hidden inside a drawer
    // fails here.
    for (QWidget* shown : std::initializer_list<QWidget*>{
             w().advFuncPaneButton, w().singleKeyButton, w().macroAddButton, w().keyEntryField,
             w().macroDelayField, w().otfsButton, w().fSpecialKeyDownButton, w().fAF1Text,
             w().fSKText}) {
        EXPECT_TRUE(shown->isVisibleTo(w().mainWindow)) << qPrintable(shown->objectName());
    }
    EXPECT_TRUE(w().advFuncPaneButton->isEnabled());
    // Single-key mode: commands offered, no delays, no release button, no flag.
    EXPECT_TRUE(w().singleKeyButton->isChecked());
    EXPECT_FALSE(w().macroAddButton->isChecked());
    EXPECT_FALSE(w().otfsButton->isEnabled());
    EXPECT_TRUE(w().insertDelayButton->isHidden());
    EXPECT_TRUE(w().fSpecialKeyUpButton->isHidden());
    EXPECT_TRUE(w().mainWindow->isActive());
    EXPECT_FALSE(w().mainWindow->isMacro());

    // Switching to macro mode enables delays and the release button and disables the command
    // selectors. The flag follows c.otfsAllowed.
    QTest::mouseClick(w().macroAddButton, Qt::LeftButton);
    EXPECT_TRUE(w().macroAddButton->isChecked());
    EXPECT_FALSE(w().singleKeyButton->isChecked());
    EXPECT_EQ(w().otfsButton->isEnabled(), c.otfsAllowed);
    EXPECT_TRUE(w().insertDelayButton->isVisibleTo(w().mainWindow));
    EXPECT_TRUE(w().insertDelayButton->isEnabled());
    EXPECT_TRUE(w().fSpecialKeyUpButton->isVisibleTo(w().mainWindow));
    EXPECT_FALSE(w().basicCommands->isEnabled());
    EXPECT_TRUE(w().mainWindow->isMacro());
    // Commands cannot be part of a macro.
    EXPECT_FALSE(menus().pressTextField(w().fAF1Text));

    // Going back to single-key mode turns the flag off and makes the commands choosable again.
    QTest::mouseClick(w().singleKeyButton, Qt::LeftButton);
    EXPECT_FALSE(w().otfsButton->isEnabled());
    EXPECT_TRUE(w().basicCommands->isEnabled());
    EXPECT_TRUE(menus().pressTextField(w().fAF1Text));
}

// The input numbers index inputLabel: 1 is fB2Text, 4 is fB5Text, 5 is fW1Text and 6 is fW2Text.
// The lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Inputs, EditorOpenTest,
                         testing::Values(OpenCase{"Button2", 1, true}, OpenCase{"Button5", 4, true},
                                         OpenCase{"WheelUp", 5, false},
                                         OpenCase{"WheelDown", 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// In macro mode the command selectors take no press and look it: their
// field is disabled and drawn dimmed, text and background, against single-key
// mode; the special keys stay as they were.
TEST_F(EditorTest, InMacroModeTheCommandSelectorsAreDisabledAndLookIt) {
    launch();
    openEditor(3);
    // Lets the drawer lay out and paint before any field is grabbed as an image.
    QApplication::processEvents();
    // The field's colour beside its text, and the brightest colour of its text.
    const auto looks = [](QLabel* field) {
        // The background is sampled 3 pixels inside the right edge at mid-height. The text's
        // brightness is the brightest pixel of the left half, where the text is expected to be.
        const QImage image = field->grab().toImage();
        const QColor background = image.pixelColor(image.width() - 3, image.height() / 2);
        int text = 0;
        for (int x = 0; x < image.width() / 2; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                text = std::max(text, image.pixelColor(x, y).lightness());
            }
        }
        return std::make_pair(background, text);
    };
    // Each selector's single-key looks, in the same order as the macro-mode loop, which indexes
    // them with i.
    std::vector<std::pair<QColor, int>> single;
    for (QLabel* selector : {w().fAF1Text, w().fAF2Text, w().fAF3Text}) {
        ASSERT_TRUE(selector->isEnabled());
        single.push_back(looks(selector));
    }
    const auto specialKeys = looks(w().fSKText);

    QTest::mouseClick(w().macroAddButton, Qt::LeftButton);
    ASSERT_TRUE(w().macroAddButton->isChecked());
    QApplication::processEvents();
    int i = 0;
    for (QLabel* selector : {w().fAF1Text, w().fAF2Text, w().fAF3Text}) {
        SCOPED_TRACE(selector->accessibleName().toStdString());
        EXPECT_FALSE(selector->isEnabled());
        const auto macro = looks(selector);
        const auto& before = single[static_cast<std::size_t>(i++)];
        // The background is markedly darker and greyer, the text dimmer.
        EXPECT_LT(macro.first.lightness() * 10, before.first.lightness() * 7);
        EXPECT_LT(macro.first.hsvSaturation(), before.first.hsvSaturation());
        EXPECT_LT(macro.second, before.second);
    }
    EXPECT_TRUE(w().fSKText->isEnabled());
    // The special key selector must look identical pixel for pixel, not merely similar.
    EXPECT_EQ(looks(w().fSKText), specialKeys);
}

// ---- Single keys and commands -------------------------------------------------------------

TEST_F(EditorTest, SingleKeyIsStoredAndShownAsItsNameInAngleBrackets) {
    launch();
    openEditor(3);
    // Single-key mode replaces the entry with each key, so only Q is left after A and Q.
    type(KEY_A);
    type(KEY_Q); // single-key mode keeps the last key
    EXPECT_EQ(keyText(), QStringLiteral("q"));

    // The pane button closes the editor, and closing stores the entry into the input's mapping.
    QTest::mouseClick(w().advFuncPaneButton, Qt::LeftButton);
    EXPECT_FALSE(main().advFuncDrawerOpen());
    EXPECT_NEAR(drawerWidth(), DrawerStack::kRightClosedWidth, 0.01);
    EXPECT_TRUE(w().keyEntryField->isHidden());
    EXPECT_FALSE(w().mainWindow->isActive());
    EXPECT_EQ(mapping(3).mapType(), kMapKey);
    // A single key is stored as one down field with no release.
    EXPECT_EQ(mapping(3).auxData(), fields({kVkQ + kDown}).toStdString());
    EXPECT_EQ(w().fB4Text->text(), QStringLiteral("<q>"));
    // The input's menu marks the key map type as chosen.
    EXPECT_EQ(menus().controlArray()[3]->mapTypeOfSelectedItem(), kMapKey);
}

TEST_F(EditorTest, CommandIsStoredAsItsCodeAndComesBackHighlightedWithoutKeys) {
    launch();
    openEditor(3);
    type(KEY_Q); // a command chosen afterwards replaces the key
    chooseInDrawer(w().fAF2Text, text("MENU_DASHBOARD"));
    EXPECT_TRUE(keyText().isEmpty());
    QTest::mouseClick(w().advFuncPaneButton, Qt::LeftButton);
    EXPECT_EQ(mapping(3).mapType(), kMapKey);
    // A command is stored as its code as a single field, not as a key field plus an offset.
    EXPECT_EQ(mapping(3).auxData(), "11776");
    EXPECT_EQ(w().fB4Text->text(), text("MENU_DASHBOARD"));

    // Reopening puts the editor in single-key mode with the command highlighted in its menu and no
    // keys captured.
    openEditor(3);
    EXPECT_TRUE(w().singleKeyButton->isChecked());
    EXPECT_EQ(w().fAF2Text->text(), text("MENU_DASHBOARD"));
    EXPECT_EQ(menus().getActiveMenuItemString(), text("MENU_DASHBOARD"));
    EXPECT_TRUE(keyText().isEmpty());
    EXPECT_TRUE(w().mainWindow->keyCodes().isEmpty());
    // Closing again keeps the command.
    QTest::mouseClick(w().advFuncPaneButton, Qt::LeftButton);
    EXPECT_EQ(mapping(3).auxData(), "11776");
    EXPECT_EQ(w().fB4Text->text(), text("MENU_DASHBOARD"));
}

// ---- Macros -------------------------------------------------------------------------------

struct MacroCase {
    const char* name;
    bool otfs;
    int mapType;
    // The text key of the label the input shows once the macro is stored.
    const char* label;
};

void PrintTo(const MacroCase& c, std::ostream* os) {
    *os << c.name;
}

class EditorMacroTest : public EditorTest, public testing::WithParamInterface<MacroCase> {};

TEST_P(EditorMacroTest, MacroWithDelayIsStoredAndComesBackInMacroMode) {
    launch();
    const MacroCase& c = GetParam();
    openEditor(3);
    QTest::mouseClick(w().macroAddButton, Qt::LeftButton);
    // A modifier is recorded as its own down and up fields around the key, in the order the events
    // arrive.
    key(QEvent::KeyPress, KEY_LEFTSHIFT);
    type(KEY_A);
    key(QEvent::KeyRelease, KEY_LEFTSHIFT);
    // A delay adds two fields: kTimedDelayField, then the milliseconds (here 250).
    insertDelay(QStringLiteral("250"));
    type(KEY_Q); // capture goes on after the delay button took the click
    // The flag is set after recording and does not change the captured fields.
    if (c.otfs) {
        QTest::mouseClick(w().otfsButton, Qt::LeftButton);
    }
    const QString macro = fields({kVkShift + kDown, kVkA + kDown, kVkA + kUp, kVkShift + kUp,
                                  KeyInputWindow::kTimedDelayField, 250, kVkQ + kDown, kVkQ + kUp});
    EXPECT_EQ(w().mainWindow->keyCodes().join(QLatin1Char(',')), macro);
    EXPECT_TRUE(keyText().contains(QStringLiteral("<250ms delay>"))) << qPrintable(keyText());

    QTest::mouseClick(w().advFuncPaneButton, Qt::LeftButton);
    EXPECT_EQ(mapping(3).mapType(), c.mapType);
    // With the flag, the macro's action string is held in the record's advMapping(); without it,
    // in the input's own record.
    const ButtonMapping* macroRecord = c.otfs ? mapping(3).advMapping() : &mapping(3);
    ASSERT_NE(macroRecord, nullptr);
    EXPECT_EQ(macroRecord->auxData(), macro.toStdString());
    EXPECT_EQ(w().fB4Text->text(), text(c.label));
    EXPECT_EQ(menus().controlArray()[3]->mapTypeOfSelectedItem(), c.mapType);

    // Reopening restores macro mode, the flag and every captured field, the delay included.
    openEditor(3);
    EXPECT_TRUE(w().macroAddButton->isChecked());
    EXPECT_EQ(w().otfsButton->isChecked(), c.otfs);
    EXPECT_EQ(w().mainWindow->keyCodes().join(QLatin1Char(',')), macro);
    EXPECT_TRUE(keyText().contains(QStringLiteral("<250ms delay>"))) << qPrintable(keyText());
}

INSTANTIATE_TEST_SUITE_P(Flag, EditorMacroTest,
                         testing::Values(MacroCase{"Plain", false, kMapMacro, "MENU_MACRO"},
                                         MacroCase{"OnTheFly", true, kMapMacroOtfs,
                                                   "MENU_MACRO_OTFS"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DelayCase {
    const char* name;
    const char* field;
    // Whether the delay fields are expected to appear for this text.
    bool added;
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class EditorDelayTest : public EditorTest, public testing::WithParamInterface<DelayCase> {};

TEST_P(EditorDelayTest, DelayOutsideOneTo99999MsAddsNothing) {
    launch();
    const DelayCase& c = GetParam();
    openEditor(3);
    QTest::mouseClick(w().macroAddButton, Qt::LeftButton);
    insertDelay(QString::fromLatin1(c.field));
    // For example, "99999" expects kTimedDelayField followed by 99999. A rejected text expects no
    // fields at all.
    const QStringList expected =
        c.added ? QStringList{QString::number(KeyInputWindow::kTimedDelayField),
                              QString::number(QString::fromLatin1(c.field).toInt())}
                : QStringList{};
    EXPECT_EQ(w().mainWindow->keyCodes(), expected);
}

// The bounds 1 and 99999 are accepted. Zero, 100000, a negative number and text that is not a
// number are refused.
INSTANTIATE_TEST_SUITE_P(Values, EditorDelayTest,
                         testing::Values(DelayCase{"Zero", "0", false}, DelayCase{"One", "1", true},
                                         DelayCase{"Largest", "99999", true},
                                         DelayCase{"TooLarge", "100000", false},
                                         DelayCase{"Negative", "-5", false},
                                         DelayCase{"NotANumber", "abc", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, DelayFieldStartsWithTheDefaultDelay) {
    launch();
    EXPECT_EQ(w().macroDelayField->text(), QString::number(APrefsController::kDefaultMacroDelay));
}

TEST_F(EditorTest, SpecialKeyButtonsRecordTheChosenKey) {
    launch();
    openEditor(3);
    QTest::mouseClick(w().macroAddButton, Qt::LeftButton);
    // The drawer's special key menu only picks the key. The down and up buttons then record it,
    // one field each.
    chooseInDrawer(w().fSKText, QStringLiteral("F5"));
    QTest::mouseClick(w().fSpecialKeyDownButton, Qt::LeftButton);
    QTest::mouseClick(w().fSpecialKeyUpButton, Qt::LeftButton);
    QTest::mouseClick(w().advFuncPaneButton, Qt::LeftButton);
    EXPECT_EQ(mapping(3).mapType(), kMapMacro);
    EXPECT_EQ(mapping(3).auxData(), fields({kVkF5 + kDown, kVkF5 + kUp}).toStdString());
}

// Choosing a special key without pressing either button records nothing, so closing restores the
// earlier assignment.
TEST_F(EditorTest, SpecialKeyChosenButNeverPressedEntersNothing) {
    launch();
    openEditor(1); // button 2 was "Menu"
    chooseInDrawer(w().fSKText, QStringLiteral("F5"));
    QTest::mouseClick(w().advFuncPaneButton, Qt::LeftButton);
    EXPECT_EQ(mapping(1).mapType(), kMapMenu);
    EXPECT_EQ(w().fB2Text->text(), text("MENU_MENU"));
}

// ---- Leaving ------------------------------------------------------------------------------

TEST_F(EditorTest, ClosingWithNothingEnteredGivesTheInputBackItsAssignment) {
    launch();
    openEditor(1); // button 2 was "Menu"
    // While the editor is open, the input is marked as an advanced function.
    EXPECT_EQ(mapping(1).mapType(), kMapAdvFunc);
    QTest::mouseClick(w().advFuncPaneButton, Qt::LeftButton);
    EXPECT_EQ(mapping(1).mapType(), kMapMenu);
    EXPECT_EQ(w().fB2Text->text(), text("MENU_MENU"));
    EXPECT_EQ(menus().controlArray()[1]->mapTypeOfSelectedItem(), kMapMenu);
}

TEST_F(EditorTest, EmptiedMacroKeepsTheStoredOne) {
    launch();
    // Stores a macro directly, then setupMenus refreshes the labels from the mappings before the
    // editor opens.
    mapping(3).forceMapType(kMapMacro);
    mapping(3).setAuxData(fields({kVkA + kDown, kVkA + kUp}).toStdString());
    main().setupMenus();
    openEditor(3);
    EXPECT_FALSE(keyText().isEmpty());
    // Switching the mode empties the entry; closing then stores nothing.
    QTest::mouseClick(w().singleKeyButton, Qt::LeftButton);
    QTest::mouseClick(w().advFuncPaneButton, Qt::LeftButton);
    EXPECT_EQ(mapping(3).mapType(), kMapMacro);
    EXPECT_EQ(mapping(3).auxData(), fields({kVkA + kDown, kVkA + kUp}).toStdString());
    EXPECT_EQ(w().fB4Text->text(), text("MENU_MACRO"));
}

// The label must show "<a>" as plain text.
TEST_F(EditorTest, AKeyNameThatLooksLikeMarkupIsShownAsItIs) {
    launch();
    openEditor(3);
    type(KEY_A);
    QTest::mouseClick(w().advFuncPaneButton, Qt::LeftButton);
    QLabel* label = w().fB4Text;
    ASSERT_EQ(label->text(), QStringLiteral("<a>"));
    // Read as markup, "<a>" is an empty link and the label shows nothing.
    EXPECT_GE(label->sizeHint().width(),
              label->fontMetrics().horizontalAdvance(QStringLiteral("<a>")));
}

TEST_F(EditorTest, MacroModeWithNothingRecordedKeepsAStoredCommand) {
    launch();
    mapping(3).forceMapType(kMapKey);
    // Sets the input to a stored command before the editor opens.
    mapping(3).setAuxData("4608"); // Paste
    main().setupMenus();
    ASSERT_EQ(w().fB4Text->text(), text("MENU_PASTE"));
    openEditor(3);
    // Macro mode with no keys recorded gives the editor nothing to store, so the command stays.
    QTest::mouseClick(w().macroAddButton, Qt::LeftButton);
    QTest::mouseClick(w().advFuncPaneButton, Qt::LeftButton);
    EXPECT_EQ(mapping(3).mapType(), kMapKey);
    EXPECT_EQ(mapping(3).auxData(), "4608");
    EXPECT_EQ(w().fB4Text->text(), text("MENU_PASTE"));
}

TEST_F(EditorTest, AbandonedEditGivesBackTheEditedInputsOwnFunction) {
    launch();
    openEditor(1); // button 2 was "Menu"
    // Wheel up's function changes while the editor is open.
    clickOn(inputLabel(5));
    // Chooses Click for wheel up through its own menu while button 2's editor is still open.
    QLabel* other = entry(text("MENU_CLICK"));
    ASSERT_NE(other, nullptr);
    clickOn(other);
    ASSERT_EQ(mapping(5).mapType(), kMapClick);
    // Closing restores button 2's own earlier Menu assignment, not the function most recently
    // chosen elsewhere, and leaves wheel up's new Click alone.
    QTest::mouseClick(w().advFuncPaneButton, Qt::LeftButton);
    EXPECT_EQ(mapping(1).mapType(), kMapMenu);
    EXPECT_EQ(w().fB2Text->text(), text("MENU_MENU"));
    EXPECT_EQ(mapping(5).mapType(), kMapClick);
}

TEST_F(EditorTest, ChoosingTheEditorForAnotherInputSavesTheFirst) {
    launch();
    openEditor(3);
    type(KEY_Q);
    // Opening the editor for another input first stores button 4's entry. The editor then stays
    // open for button 5 with an empty entry.
    openEditor(4);
    EXPECT_TRUE(main().advFuncDrawerOpen());
    EXPECT_EQ(mapping(3).mapType(), kMapKey);
    EXPECT_EQ(w().fB4Text->text(), QStringLiteral("<q>"));
    EXPECT_EQ(w().fB5Text->text(), text("MENU_ADV_FUNC"));
    EXPECT_TRUE(keyText().isEmpty());
    type(KEY_A);
    QTest::mouseClick(w().advFuncPaneButton, Qt::LeftButton);
    EXPECT_EQ(mapping(4).auxData(), fields({kVkA + kDown}).toStdString());
    EXPECT_EQ(mapping(3).auxData(), fields({kVkQ + kDown}).toStdString());
}

struct LeaveCase {
    const char* name;
    // Chooses which button leaves the editor: OK when true, Apply when false.
    bool ok; // OK, else Apply
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class EditorLeaveTest : public EditorTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(EditorLeaveTest, AnOpenEntryIsSavedClosedAndWritten) {
    launch();
    int quits = 0;
    // Counts quit requests instead of quitting, so the OK case can run to its end.
    main().setQuitRequest([&] { ++quits; });
    openEditor(3);
    type(KEY_Q);
    QTest::mouseClick(GetParam().ok ? w().okButton : w().applyButton, Qt::LeftButton);
    EXPECT_FALSE(main().advFuncDrawerOpen());
    EXPECT_NEAR(drawerWidth(), DrawerStack::kRightClosedWidth, 0.01);
    EXPECT_EQ(mapping(3).mapType(), kMapKey);
    const QByteArray stored = storedRecord(3);
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.at(0), kMapKey);
    // The action string follows the map type byte, stored as Latin-1 bytes.
    EXPECT_EQ(stored.mid(1), fields({kVkQ + kDown}).toLatin1());
    // Only OK asks the application to quit.
    EXPECT_EQ(quits, GetParam().ok ? 1 : 0);
}

// Runs the leave test once for Apply and once for OK.
INSTANTIATE_TEST_SUITE_P(Buttons, EditorLeaveTest,
                         testing::Values(LeaveCase{"Apply", false}, LeaveCase{"OK", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
