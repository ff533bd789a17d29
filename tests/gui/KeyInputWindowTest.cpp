// SPDX-License-Identifier: MIT
// GUI tests of the main window's key capture, offscreen: keys delivered the
// way the window system delivers them (native scan codes through the window's
// QWindow, shortcuts included), single keys, macros with releases and delays,
// the 32-field limit and its beep, stored action strings shown again, the
// special-key buttons and key names from non-US layouts.
#include "KeyInputWindow.h"
#include "DrawerStack.h"
#include "MainWindowLayout.h"
#include "MainWindowOutlets.h"
#include "Model/ButtonMapping.h"
#include "Model/ButtonMappingOwner.h"

#include "Platform/driver/DeviceProtocol.h"
#include "Platform/keys/KeyboardLayout.h"

#include <linux/input-event-codes.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Press and release arrows as the text shows them.
const QString kDown = QString(QChar(0x2193));
const QString kUp = QString(QChar(0x2191));

// Looks a layout up by name; a failed lookup records a non-fatal test failure with the lookup's
// message and returns null.
std::shared_ptr<const KeyboardLayout> layoutNamed(const char* name) {
    auto layout = KeyboardLayout::fromNames(name);
    EXPECT_TRUE(layout.ok()) << (layout.ok() ? "" : layout.message());
    return layout.ok() ? std::shared_ptr<const KeyboardLayout>(std::move(*layout)) : nullptr;
}

// Approves every map type, as the settings model does for a key or a macro.
class ApprovingOwner : public ButtonMappingOwner {
public:
    bool isValidMapTypeForMapping(int /*mapType*/, const ButtonMapping& /*mapping*/) override {
        return true;
    }
    void notifyMappingPrefsChange() override { ++fChanges; }
    int fChanges = 0;
};

// The application's main window as its layout builds it, shown offscreen.
class KeyInputWindowTest : public testing::Test {
protected:
    // Wires the window to this fixture before awakeFromNib: the mapping it reads and writes is
    // fMapping, and its command-reset and beep hooks only bump counters that the tests assert on.
    // The ASSERT stops the test if the window is never exposed.
    void SetUp() override {
        fMapping.setPrefsController(&fOwner);
        w().setMappingSource([this] { return &fMapping; });
        w().setActiveCommandReset([this] { ++fCommandResets; });
        w().setBeeper([this] { ++fBeeps; });
        w().setKeyboardLayout(layoutNamed("us"));
        w().awakeFromNib();
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
    }
    // The window is deleted here through its outlet, before the fixture's fLayout is released.
    void TearDown() override { delete fLayout->outlets().mainWindow; }

    KeyInputWindow& w() const { return *fLayout->outlets().mainWindow; }
    const MainWindowOutlets& o() const { return fLayout->outlets(); }

    // Sets the stored map type and payload that notifyBegin reads back (see the stored-string
    // cases), then starts capture in macro or single-key mode; the default kMapClick with no
    // payload starts with an empty list.
    void begin(bool macro, int mapType = kMapClick, const std::string& payload = {}) {
        fMapping.forceMapType(mapType);
        fMapping.setAuxData(payload);
        w().setIsMacro(macro);
        w().notifyBegin();
    }

    // One key event as the window system hands it over: the X11/Wayland
    // keycode (Linux key + 8) to the focus widget, a press offered to the
    // shortcuts first (as QTest does for widgets).
    void key(QEvent::Type type, std::uint16_t linuxKey, bool autoRepeat = false,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier, int qtKey = 0) const {
        // Keys go where the window system would send them: the focus widget, or the window itself
        // when nothing has focus.
        QWidget* target = w().focusWidget() != nullptr ? w().focusWidget() : &w();
        // Returning early on a consumed override keeps a firing shortcut from also seeing the key
        // event; releases skip this step.
        if (type == QEvent::KeyPress &&
            qt_sendShortcutOverrideEvent(target, 0, qtKey, modifiers, QString(), autoRepeat)) {
            return; // a shortcut took it
        }
        // Qt's key is 0 unless a test passes qtKey, so the window must work from the native code,
        // e.g. KEY_A (30) arrives as 38.
        QKeyEvent event(type, qtKey, modifiers, linuxKey + 8U, 0, 0, QString(), autoRepeat);
        QApplication::sendEvent(target, &event);
    }
    void press(std::uint16_t linuxKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               int qtKey = 0) const {
        key(QEvent::KeyPress, linuxKey, false, modifiers, qtKey);
    }
    void release(std::uint16_t linuxKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 int qtKey = 0) const {
        key(QEvent::KeyRelease, linuxKey, false, modifiers, qtKey);
    }

    // keyCodes holds the stored texts, one per field; a delay takes two fields, its marker and its
    // milliseconds.
    QStringList fields() const { return w().keyCodes(); }
    QString shown() const { return o().keyEntryField->toPlainText(); }

    std::unique_ptr<MainWindowLayout> fLayout = std::make_unique<MainWindowLayout>();
    ApprovingOwner fOwner;
    ButtonMapping fMapping;
    int fCommandResets = 0;
    int fBeeps = 0;
};

// A live press is shown with a leading space before each entry, while the stored-string cases
// below show none before the first.
TEST_F(KeyInputWindowTest, SingleKeyModeKeepsTheLastPressOnly) {
    begin(false);
    press(KEY_A);
    release(KEY_A);
    EXPECT_EQ(shown(), QStringLiteral(" a"));
    // A press is stored as 0x200 plus the key's virtual code: a is 0x00, so 512, and b below is
    // 0x0B, so 523.
    EXPECT_EQ(fields(), QStringList{QStringLiteral("512")});

    press(KEY_B);
    release(KEY_B);
    EXPECT_EQ(shown(), QStringLiteral(" b"));
    EXPECT_EQ(fields(), QStringList{QStringLiteral("523")});
    // Each single-key press replaces the field and resets the active command once, so two presses
    // give two resets.
    EXPECT_EQ(fCommandResets, 2);

    // Shift alone is a key of its own; its release changes nothing.
    press(KEY_LEFTSHIFT);
    release(KEY_LEFTSHIFT, Qt::ShiftModifier);
    EXPECT_EQ(shown(), QStringLiteral(" Shift"));
    // Shift is virtual code 0x38, so its press is 0x200 + 0x38 = 568.
    EXPECT_EQ(fields(), QStringList{QStringLiteral("568")});

    // Ending with true writes the single field into the mapping as a kMapKey and ends capture.
    w().notifyEndWithMapping(&fMapping, true);
    EXPECT_EQ(fMapping.mapType(), kMapKey);
    EXPECT_EQ(fMapping.auxData(), "568");
    EXPECT_FALSE(w().isActive());
}

TEST_F(KeyInputWindowTest, MacroRecordsPressesReleasesAndModifierChanges) {
    begin(true);
    press(KEY_LEFTSHIFT);
    press(KEY_A, Qt::ShiftModifier);
    // The repeated press carries autoRepeat and is dropped, so only one 512 appears below.
    key(QEvent::KeyPress, KEY_A, true, Qt::ShiftModifier); // the keyboard's repeat
    // Releases are 0x100 plus the code: a gives 256 and Shift gives 312.
    release(KEY_A, Qt::ShiftModifier);
    release(KEY_LEFTSHIFT, Qt::ShiftModifier);
    // A delay adds two fields, the marker 2048 and then the milliseconds, here 120.
    w().addDelay(120);

    EXPECT_EQ(shown(), QStringLiteral(" %1Shift %1a %2a %2Shift <120ms delay>").arg(kDown, kUp));
    EXPECT_EQ(fields(), (QStringList{"568", "512", "256", "312", "2048", "120"}));
    // The drawer menus' command is forgotten only by a key press into an empty list.
    EXPECT_EQ(fCommandResets, 0);

    // In macro mode the fields are joined with commas into the payload.
    w().notifyEndWithMapping(&fMapping, true);
    EXPECT_EQ(fMapping.mapType(), kMapMacro);
    EXPECT_EQ(fMapping.auxData(), "568,512,256,312,2048,120");
}

TEST_F(KeyInputWindowTest, ShortcutsAreRecordedInsteadOfFiring) {
    int fired = 0;
    auto* quit = new QShortcut(QKeySequence(Qt::META | Qt::Key_Q), &w());
    QObject::connect(quit, &QShortcut::activated, [&fired] { ++fired; });
    // The shortcut uses the window's context, so it can only fire while that window is active;
    // making it active shows that capture, and not an inactive window, keeps it silent.
    QApplication::setActiveWindow(&w());

    begin(true);
    press(KEY_LEFTMETA);
    // Passing Qt::Key_Q lets the shortcut map match the press, which key() offers to the shortcuts
    // first.
    press(KEY_Q, Qt::MetaModifier, Qt::Key_Q);
    release(KEY_Q, Qt::MetaModifier, Qt::Key_Q);
    release(KEY_LEFTMETA, Qt::MetaModifier);
    EXPECT_EQ(fired, 0);
    // Cmd is code 0x37 and q is 0x0C, giving presses 567 and 524, then releases 268 and 311.
    EXPECT_EQ(fields(), (QStringList{"567", "524", "268", "311"}));
    EXPECT_EQ(shown(), QStringLiteral(" %1Cmd %1q %2q %2Cmd").arg(kDown, kUp));

    // Once capture ends the shortcut is the window's again.
    w().notifyEndWithMapping(&fMapping, false);
    // Ending with false leaves the mapping unchanged, and the same press now reaches the shortcut.
    press(KEY_Q, Qt::MetaModifier, Qt::Key_Q);
    EXPECT_EQ(fired, 1);
}

TEST_F(KeyInputWindowTest, CapsLockIsAPressOnEveryToggle) {
    begin(true);
    for (int toggle = 0; toggle < 2; ++toggle) {
        press(KEY_CAPSLOCK);
        release(KEY_CAPSLOCK);
    }
    // Each toggle records a press of 0x39 (569); the release sent after each press adds nothing.
    EXPECT_EQ(fields(), (QStringList{"569", "569"}));
    EXPECT_EQ(shown(), QStringLiteral(" %1CpLk %1CpLk").arg(kDown));
}

TEST_F(KeyInputWindowTest, ControlsWithFocusDoNotSwallowKeysButTheDelayFieldTakesItsOwn) {
    begin(true);
    // A focused push button would normally take Space and Tab itself; here both are recorded,
    // Space as 561 (0x31) and Tab as 560 (0x30).
    o().okButton->setFocus();
    press(KEY_SPACE);
    press(KEY_TAB);
    EXPECT_EQ(fields(), (QStringList{"561", "560"}));

    // The delay field sits in the right drawer, which is opened first; the ASSERT checks that the
    // field really took focus.
    o().drawers->openRightDrawer();
    o().macroDelayField->setFocus();
    ASSERT_EQ(w().focusWidget(), o().macroDelayField);
    // The event goes straight to the field, bypassing key(), and carries the text 5 for the line
    // edit to insert; the field gets it while the field count stays at the two keys.
    QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, KEY_5 + 8U, 0, 0,
                   QStringLiteral("5"));
    QApplication::sendEvent(o().macroDelayField, &five);
    EXPECT_EQ(o().macroDelayField->text(), QStringLiteral("5"));
    EXPECT_EQ(fields().size(), 2);
}

TEST_F(KeyInputWindowTest, NothingIsRecordedWhileInactive) {
    press(KEY_A);
    // Direct calls are ignored too before notifyBegin; 0x38 is Shift's code.
    w().handleKeyDown(0);
    w().flagsChanged(0x38, true);
    EXPECT_TRUE(fields().isEmpty());
    EXPECT_TRUE(shown().isEmpty());

    begin(true);
    press(KEY_A);
    // Ending without saving keeps the mapping's kMapClick, and presses and delays after the end
    // are ignored.
    w().notifyEndWithMapping(&fMapping, false);
    EXPECT_EQ(fMapping.mapType(), kMapClick);
    press(KEY_B);
    w().addDelay(10);
    EXPECT_TRUE(fields().isEmpty());
}

TEST_F(KeyInputWindowTest, ThirtyTwoFieldsAreTheLimit) {
    begin(true);
    for (int i = 0; i < 31; ++i) {
        w().handleKeyDown(0);
    }
    // The delay's two fields still fit after 31.
    w().addDelay(100);
    // 31 presses plus the delay's two fields make 33, one more than 32.
    ASSERT_EQ(fields().size(), 33);
    const QString full = shown();

    // Once full, a press beeps and adds nothing, a release is dropped silently, a modifier press
    // (Shift) also beeps, and a delay is dropped without a beep.
    w().handleKeyDown(1);
    EXPECT_EQ(fBeeps, 1);
    w().handleKeyUp(1);
    EXPECT_EQ(fBeeps, 1);
    press(KEY_LEFTSHIFT);
    EXPECT_EQ(fBeeps, 2);
    w().addDelay(50);
    EXPECT_EQ(fBeeps, 2);
    // Neither the fields nor the shown text changed after the refused input.
    EXPECT_EQ(fields().size(), 33);
    EXPECT_EQ(shown(), full);
}

TEST_F(KeyInputWindowTest, AFullListOfThirtyTwoRefusesPressesWithABeepAndReleasesSilently) {
    begin(true);
    for (int i = 0; i < 32; ++i) {
        w().handleKeyDown(0);
    }
    // At exactly 32 fields the list is full: B's press beeps once, its release does not.
    press(KEY_B);
    release(KEY_B);
    EXPECT_EQ(fBeeps, 1);
    EXPECT_EQ(fields().size(), 32);
}

TEST_F(KeyInputWindowTest, AnOnTheFlyMacroShowsItsNestedMacro) {
    // The stored macro is ended without saving, so its payload stays in fMapping for the
    // on-the-fly type to reuse.
    begin(true, kMapMacro, "568,512");
    w().notifyEndWithMapping(&fMapping, false);
    // setOtfs switches the stored kMapMacro to kMapMacroOtfs, which the ASSERT checks.
    fMapping.setOtfs(true);
    ASSERT_EQ(fMapping.mapType(), kMapMacroOtfs);

    w().notifyBegin();
    // Restarting capture shows the macro's stored fields, with no leading space.
    EXPECT_EQ(shown(), QStringLiteral("%1Shift %1a").arg(kDown));
    EXPECT_EQ(fields(), (QStringList{"568", "512"}));
}

// ---- Stored action strings shown again ----------------------------------------

struct StoredCase {
    int mapType;
    const char* payload;
    bool macro;
    const char* text; // %1 = press arrow, %2 = release arrow
    // The number of fields notifyBegin restores; 0 when the type or payload yields none.
    int fieldCount;
};

// Printed by value: the test names stay the same from listing to running.
void PrintTo(const StoredCase& c, std::ostream* os) {
    // Commas become underscores, so a payload of 568,2048,120,512 prints as 568_2048_120_512.
    std::string payload(c.payload);
    std::replace(payload.begin(), payload.end(), ',', '_');
    *os << "type" << c.mapType << "_" << payload << (c.macro ? "_macro" : "_single");
}

// Reuses the whole window fixture, so each case builds and shows a fresh window.
class KeyInputStoredTest : public KeyInputWindowTest,
                           public testing::WithParamInterface<StoredCase> {};

TEST_P(KeyInputStoredTest, NotifyBeginShowsTheStoredFields) {
    const StoredCase& c = GetParam();
    begin(c.macro, c.mapType, c.payload);
    const QString text = QString::fromUtf8(c.text)
                             .replace(QLatin1String("%1"), kDown)
                             .replace(QLatin1String("%2"), kUp);
    EXPECT_EQ(shown(), text);
    EXPECT_EQ(fields().size(), c.fieldCount);
    EXPECT_TRUE(w().isActive());
    // With no fields the payload is not compared, since the menu and DPI cases keep a payload that
    // is not shown.
    if (c.fieldCount > 0) {
        // The stored texts are copied unchanged.
        EXPECT_EQ(fields().join(QLatin1Char(',')), QString::fromUtf8(c.payload));
    }
}

// 1024 alone shows as a 50 ms delay; when the map type is kMapKey, 2048 is not read as a delay
// marker but shown as a press of a, even in macro mode.
INSTANTIATE_TEST_SUITE_P(
    Payloads, KeyInputStoredTest,
    testing::Values(StoredCase{kMapMacro, "568,2048,120,512", true, "%1Shift <120ms delay> %1a", 4},
                    StoredCase{kMapMacro, "1024,256", true, "<50ms delay> %2a", 2},
                    StoredCase{kMapKey, "512", false, "a", 1},
                    StoredCase{kMapKey, "891", false, "Lft", 1}, // 0x37B: low 8 bits 0x7B
                    // delays are only read in a macro
                    StoredCase{kMapKey, "2048,256", true, "%1a %2a", 2},
                    StoredCase{kMapMacro, "", true, "", 0},
                    StoredCase{kMapMenu, "512", false, "", 0},
                    StoredCase{kMapDpiSet, "12288", false, "", 0}));

// ---- The special-key buttons -----------------------------------------------------

struct SpecialCase {
    int index;
    int code;
    const char* name;
};

void PrintTo(const SpecialCase& c, std::ostream* os) {
    *os << c.index << "_" << c.name;
}

class KeyInputSpecialTest : public KeyInputWindowTest,
                            public testing::WithParamInterface<SpecialCase> {};

TEST_P(KeyInputSpecialTest, TheButtonsRecordTheChosenKey) {
    const SpecialCase& c = GetParam();
    begin(true);
    w().setSpecialKeyIndex(c.index);
    // hitKeyDown and hitKeyUp record the chosen key's press and release, e.g. index 0, F1 at 0x7A,
    // gives 634 and 378.
    w().hitKeyDown();
    w().hitKeyUp();
    EXPECT_EQ(fields(),
              (QStringList{QString::number(c.code + 0x200), QString::number(c.code + 0x100)}));
    EXPECT_EQ(shown(), QStringLiteral(" %1%3 %2%3").arg(kDown, kUp, QString::fromUtf8(c.name)));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyInputSpecialTest,
                         testing::Values(SpecialCase{0, 0x7A, "F1"}, SpecialCase{3, 0x76, "F4"},
                                         SpecialCase{16, 0x40, "F17"}, SpecialCase{18, 0x50, "F19"},
                                         SpecialCase{19, 0x30, "Tab"}, SpecialCase{20, 0x35, "Esc"},
                                         SpecialCase{21, 0x38, "Shift"},
                                         SpecialCase{22, 0x3B, "Ctrl"},
                                         SpecialCase{23, 0x3A, "Opt"},
                                         SpecialCase{24, 0x37, "Cmd"}));

TEST_F(KeyInputWindowTest, AnIndexOutsideTheTableKeepsTheChosenKey) {
    w().setSpecialKeyIndex(20);
    // 25 and -1 are outside the table and ignored, so Esc at index 20 stays chosen and its press
    // is 0x235 (565).
    w().setSpecialKeyIndex(25);
    w().setSpecialKeyIndex(-1);
    EXPECT_EQ(w().specialKeyIndex(), 20);
    begin(false);
    w().hitKeyDown();
    EXPECT_EQ(fields(), QStringList{QString::number(0x35 + 0x200)});
}

// ---- Key names ------------------------------------------------------------------

struct NameCase {
    const char* layout;
    int code;
    const char* name;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.layout << "_" << c.code;
}

class KeyInputNameTest : public KeyInputWindowTest, public testing::WithParamInterface<NameCase> {};

TEST_P(KeyInputNameTest, NamesTheKeyForTheLayout) {
    const NameCase& c = GetParam();
    // Letters and punctuation follow the layout, so 0x00 is a on us, q on fr and ф on ru, while a
    // code with no name, 0x34, falls back to its hex text.
    w().setKeyboardLayout(layoutNamed(c.layout));
    EXPECT_EQ(w().getKeyString(static_cast<std::uint16_t>(c.code)), QString::fromUtf8(c.name));
}

INSTANTIATE_TEST_SUITE_P(Names, KeyInputNameTest,
                         testing::Values(NameCase{"us", 0x7A, "F1"}, NameCase{"us", 0x36, "Cmd"},
                                         NameCase{"us", 0x47, "NumLock"},
                                         NameCase{"ru", 0x24, "Ret"}, NameCase{"us", 0x00, "a"},
                                         NameCase{"us", 0x29, ";"}, NameCase{"us", 0x72, "Insert"},
                                         NameCase{"de", 0x29, "ö"}, NameCase{"de", 0x10, "z"},
                                         NameCase{"fr", 0x00, "q"}, NameCase{"ru", 0x00, "ф"},
                                         NameCase{"us", 0x34, "0x34"}));

TEST_F(KeyInputWindowTest, AKeyOnAGermanLayoutIsRecordedWithItsUtf8Name) {
    w().setKeyboardLayout(layoutNamed("de"));
    begin(true);
    // KEY_SEMICOLON arrives as virtual code 0x29, which us names ; and de names ö; the fields keep
    // the code, 553 and 297, and only the text uses the UTF-8 name.
    press(KEY_SEMICOLON);
    release(KEY_SEMICOLON);
    EXPECT_EQ(shown(), QStringLiteral(" %1ö %2ö").arg(kDown, kUp));
    EXPECT_EQ(fields(),
              (QStringList{QString::number(0x29 + 0x200), QString::number(0x29 + 0x100)}));
}

TEST_F(KeyInputWindowTest, AKeyWithoutAVirtualCodeIsNotRecorded) {
    begin(true);
    // Neither KEY_MUTE nor the out-of-range 0xFFF maps to a virtual code, so no field is added.
    press(KEY_MUTE);
    key(QEvent::KeyPress, 0xFFF); // beyond every Linux key
    EXPECT_TRUE(fields().isEmpty());
}

} // namespace
