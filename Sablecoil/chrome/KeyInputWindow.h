// SPDX-License-Identifier: MIT
// KeyInputWindow: the application's main window, which also records keys for
// the advanced function editor. While capture is active (between notifyBegin
// and notifyEndWithMapping) every key press, key release and modifier change
// that reaches the window becomes a field of an action string (press = virtual
// key code + 0x200, release = + 0x100, pause = 2048 and the milliseconds) and
// a readable item in the editor's key text field. Single-key mode keeps the
// last press only; macro mode appends presses, releases and delays, up to 32
// fields. notifyBegin turns the stored action string of the mapping being
// edited back into text.
//
// Key events: the window watches the key events of its own widgets (an
// application event filter) while capture is active, so that focus on a
// button or a radio does not swallow Space, Tab or the arrows; only an
// editable line (the delay field) keeps its keys. A key is identified by its
// native scan code (the X11 or Wayland keycode, the Linux key code + 8), which
// the suite's one key table (Platform/keys/VirtualKeyCodes) turns into the
// virtual key code; the modifier keys' own presses and releases are the
// modifier changes. While capture is active no shortcut fires: the keys are
// recorded instead.
//
// Names: a name table for the keys without a printable character, and for
// every other key the text the key types without modifiers in the current
// keyboard layout (libxkbcommon, UTF-8; see Platform/keys/KeyboardLayout.h).
#pragma once

#include "CustomWindow.h"
#include "Model/APrefsController.h"
#include "Shared/ActionString.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class ButtonMapping;
class KeyboardLayout;
class QKeyEvent;
class QPlainTextEdit;

class KeyInputWindow : public CustomWindow {
    Q_OBJECT

public:
    // A list holding this many fields takes no more additions.
    static constexpr int kMaxKeyFields = APrefsController::kMaxKeyFields;
    // Field values (Shared/ActionString).
    static constexpr int kKeyDownOffset = kKeyDown;
    static constexpr int kKeyUpOffset = kKeyUp;
    static constexpr int kShortDelayField = kShortPause;
    static constexpr int kTimedDelayField = kTimedPause;
    // The special-key buttons' codes, by special-key index (F1 to F19, Tab,
    // Esc, Shift, Control, Option, Command).
    static constexpr std::array<std::uint16_t, 25> kSpecialKeyCodes{
        0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62, 0x64, 0x65, 0x6D, 0x67, 0x6F, 0x69,
        0x6B, 0x71, 0x6A, 0x40, 0x4F, 0x50, 0x30, 0x35, 0x38, 0x3B, 0x3A, 0x37};

    // The mapping being edited (the settings model's current mapping).
    using MappingSource = std::function<ButtonMapping*()>;
    // Forgets a command chosen in the drawer menus.
    using ActiveCommandReset = std::function<void()>;
    // The system beep (QApplication::beep unless replaced).
    using Beeper = std::function<void()>;

    explicit KeyInputWindow(QWidget* parent = nullptr);
    ~KeyInputWindow() override;

    KeyInputWindow(const KeyInputWindow&) = delete;
    KeyInputWindow& operator=(const KeyInputWindow&) = delete;

    // ---- Connections --------------------------------------------------------
    // The editor's key text field (the outlet keyEntryField).
    void setTextBox(QPlainTextEdit* textBox) { fTextBox = textBox; }
    QPlainTextEdit* textBox() const { return fTextBox; }
    void setMappingSource(MappingSource source) { fMappingSource = std::move(source); }
    void setActiveCommandReset(ActiveCommandReset reset) { fClearActiveCommand = std::move(reset); }
    void setBeeper(Beeper beeper) { fBeep = std::move(beeper); }
    // The layout that names the keys; without one the desktop's is read when
    // capture begins (see Platform/keys/KeyboardLayout.h).
    void setKeyboardLayout(std::shared_ptr<const KeyboardLayout> layout);

    // The text field neither editable nor selectable; single-key mode; inactive.
    void awakeFromNib();

    // ---- Capture ------------------------------------------------------------
    // Starts capture and shows the current mapping's keys.
    void notifyBegin();
    // Ends capture; with doSave, writes the captured fields into the mapping
    // (map type 4 in macro mode, else 3).
    void notifyEndWithMapping(ButtonMapping* mapping, bool doSave);

    // The window's key event handlers. performKeyEquivalent answers whether a
    // shortcut is to be kept from firing (always while capture is active);
    // keyDown and keyUp record the key of a press or a release, routing the
    // modifier keys to flagsChanged.
    bool performKeyEquivalent(QKeyEvent* event);
    void keyDown(QKeyEvent* event);
    void keyUp(QKeyEvent* event);
    // A modifier key (virtual code) went down or up. Caps Lock and any code
    // that is not one of the eight modifier keys count as a press.
    void flagsChanged(std::uint16_t code, bool modifierDown);

    // Record a press or a release of a virtual key code.
    void handleKeyDown(std::uint16_t code);
    void handleKeyUp(std::uint16_t code);
    // Record a press or a release of the chosen special key.
    void hitKeyDown();
    void hitKeyUp();
    // Chooses the special key (0 to 24); other indexes are refused.
    void setSpecialKeyIndex(int index);
    int specialKeyIndex() const { return fSpecialKeyIndex; }

    bool isMacro() const { return fIsMacro; }
    void setIsMacro(bool isMacro) { fIsMacro = isMacro; }
    // Appends a timed pause (macro mode; a pause under 1 ms is refused).
    void addDelay(int milliseconds);
    // Empties the captured fields and the text.
    void clearKeyCodes();

    // The name of a virtual key code.
    QString getKeyString(std::uint16_t code) const;

    bool isActive() const { return fIsActive; }
    const QStringList& keyCodes() const { return fKeyCodes; }
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isFull() const { return fKeyCodes.size() >= kMaxKeyFields; }
    void setText(const QString& text);
    void clearActiveCommand();
    void beep();
    const KeyboardLayout* layout() const;

    QPlainTextEdit* fTextBox = nullptr;
    bool fIsMacro = false;
    QStringList fKeyCodes;
    bool fIsActive = false;
    int fSpecialKeyIndex = 0;

    QString fText;
    MappingSource fMappingSource;
    ActiveCommandReset fClearActiveCommand;
    Beeper fBeep;
    mutable std::shared_ptr<const KeyboardLayout> fLayout;
    bool fLayoutFromDesktop = true;
};
