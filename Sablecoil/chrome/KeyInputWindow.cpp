// SPDX-License-Identifier: MIT
// KeyInputWindow: key capture and macro text of the main window (see the header).
#include "KeyInputWindow.h"

#include "Model/ButtonMapping.h"
#include "Model/KeyNames.h"
#include "Model/MapType.h"

#include "Platform/keys/KeyboardLayout.h"
#include "Platform/keys/VirtualKeyCodes.h"
#include "Shared/ActionString.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <vector>

namespace {

// Marks put before a key's name in macro mode: the down arrow for a press field, the up arrow for
// a release field.
constexpr QChar kDownArrow(0x2193);
constexpr QChar kUpArrow(0x2191);

// Virtual codes of the modifier keys.
constexpr std::uint16_t kRightCommand = 0x36;
constexpr std::uint16_t kCommand = 0x37;
constexpr std::uint16_t kShift = 0x38;
constexpr std::uint16_t kCapsLock = 0x39;
constexpr std::uint16_t kOption = 0x3A;
constexpr std::uint16_t kControl = 0x3B;
constexpr std::uint16_t kRightShift = 0x3C;
constexpr std::uint16_t kRightOption = 0x3D;
constexpr std::uint16_t kRightControl = 0x3E;
constexpr std::uint16_t kFunction = 0x3F;

// The ten modifier codes run without a gap from 0x36 to 0x3F, so one range test covers all of
// them, Caps Lock and Function included.
bool isModifierKey(std::uint16_t code) {
    return code >= kRightCommand && code <= kFunction;
}

// The virtual key code of a key event; nothing for a key the table lacks.
std::optional<std::uint16_t> virtualKeyOf(const QKeyEvent* event) {
    // The native scan code is turned into a Linux key code and then looked up in the shared
    // virtual key table; a key the table lacks gives nothing, and keyDown and keyUp then drop the
    // event.
    const std::uint16_t linuxKey = linuxKeyFromScanCode(event->nativeScanCode());
    if (const auto code = virtualKeyCode(linuxKey)) {
        return *code;
    }
    return std::nullopt;
}

// The desktop's layout: the X server's keymap under X11, else the XKB names
// of the environment and libxkbcommon's defaults.
std::shared_ptr<const KeyboardLayout> desktopLayout() {
    // The X11 native interface is asked for only when a GUI application exists; without one, or
    // when it is not X11, the pointer is null and the name-based layout is tried.
    if (auto* x11 = qGuiApp != nullptr
                        ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                        : nullptr) {
        if (auto layout = KeyboardLayout::fromX11(x11->connection())) {
            return std::move(*layout);
        }
    }
    if (auto layout = KeyboardLayout::fromNames({}, {})) {
        return std::move(*layout);
    }
    // With neither source available the layout is null, and keys are named without a layout.
    return nullptr;
}

} // namespace

KeyInputWindow::KeyInputWindow(QWidget* parent) : CustomWindow(parent) {
    // The filter sits on the whole application, so it sees key events before the focused widget
    // does; eventFilter narrows them to this window's own widgets.
    if (qApp != nullptr) {
        qApp->installEventFilter(this);
    }
}

KeyInputWindow::~KeyInputWindow() {
    // Removing the filter keeps the application from calling into a destroyed window.
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

void KeyInputWindow::setKeyboardLayout(std::shared_ptr<const KeyboardLayout> layout) {
    fLayout = std::move(layout);
    // A null layout switches back to desktop mode, in which notifyBegin and layout() read the
    // desktop's layout themselves.
    fLayoutFromDesktop = fLayout == nullptr;
}

void KeyInputWindow::awakeFromNib() {
    if (fTextBox != nullptr) {
        fTextBox->setReadOnly(true);
        fTextBox->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    // The window starts in single-key mode and records nothing until notifyBegin.
    fIsMacro = false;
    fIsActive = false;
}

// ---- Capture --------------------------------------------------------------------

void KeyInputWindow::notifyBegin() {
    if (fLayoutFromDesktop) {
        // The desktop's layout may have changed since the last capture.
        fLayout = desktopLayout();
    }
    // Without a mapping source or a mapping, the type falls back to kMapClick with an empty
    // payload, which leaves the text empty.
    ButtonMapping* mapping = fMappingSource ? fMappingSource() : nullptr;
    int type = mapping != nullptr ? mapping->mapType() : kMapClick;
    std::string payload = mapping != nullptr ? mapping->auxData() : std::string();
    // A macro with on-the-fly sensitivity keeps its macro in the nested mapping.
    if (type == kMapMacroOtfs && mapping->advMapping() != nullptr) {
        // Only the nested mapping's payload is shown, and the type counts as a macro so that its
        // pauses are shown as pauses.
        payload = mapping->advMapping()->auxData();
        type = kMapMacro;
    }

    // The stored fields are loaded back into fKeyCodes, so ending with doSave before any key is
    // recorded writes the same field values again.
    fKeyCodes.clear();
    QString text;
    if ((type == kMapKey || type == kMapMacro || type == kMapMacroOtfs) && !payload.empty()) {
        const std::vector<int> fields = ParseActionString(payload);
        for (const int field : fields) {
            fKeyCodes << QString::number(field);
        }
        QStringList items;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Each field is cut to its low 16 bits; the low byte is the virtual key code and the
            // higher bits mark press, release or pause. Example: a press field 0x231 (0x31 +
            // 0x200) has no 0x100 bit, so in macro mode it shows a down arrow and the name of
            // 0x31.
            const int value = fields[i] & 0xFFFF;
            if (type == kMapMacro && (value & kShortDelayField) != 0) {
                items << QStringLiteral("<50ms delay>");
                continue;
            }
            // A timed pause takes two fields, the marker and the milliseconds, and advancing i
            // consumes the second. Example: fields 2048, 300 show as <300ms delay>.
            if (type == kMapMacro && (value & kTimedDelayField) != 0 && i + 1 < fields.size()) {
                items << QStringLiteral("<%1ms delay>").arg(fields[i + 1]);
                ++i;
                continue;
            }
            QString item;
            // Arrows follow the window's current mode, not the mapping's type.
            if (fIsMacro) {
                item += (value & kKeyUpOffset) != 0 ? kUpArrow : kDownArrow;
            }
            item += getKeyString(static_cast<std::uint16_t>(value & 0xFF));
            items << item;
        }
        text = items.join(QLatin1Char(' '));
    }
    setText(text);
    fIsActive = true;
}

void KeyInputWindow::notifyEndWithMapping(ButtonMapping* mapping, bool doSave) {
    if (doSave && mapping != nullptr) {
        // Macro mode saves a macro even with a single key; single-key mode always saves a key
        // mapping.
        mapping->setMapType(fIsMacro ? kMapMacro : kMapKey);
        mapping->setAuxData(fKeyCodes.join(QLatin1Char(',')).toStdString());
    }
    // The fields are dropped whether or not they were saved, and capture stops.
    fKeyCodes.clear();
    fIsActive = false;
}

// ---- Key events -------------------------------------------------------------------

bool KeyInputWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // ShortcutOverride is handled as well, since Qt sends it before a press that matches a
    // shortcut.
    if (!fIsActive || (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
                       type != QEvent::ShortcutOverride)) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only widgets inside this window are handled; key events bound for other windows pass
    // through.
    if (widget == nullptr || widget->window() != this) {
        return false;
    }
    // An editable line (the delay field) takes its own keys.
    if (auto* line = qobject_cast<QLineEdit*>(widget); line != nullptr && !line->isReadOnly()) {
        return false;
    }
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // Accepting the override keeps the shortcut from firing; the key then
        // arrives as a press.
        if (performKeyEquivalent(keyEvent)) {
            keyEvent->accept();
            // Returning true ends the handling of the override here.
            return true;
        }
        return false;
    }
    if (type == QEvent::KeyPress) {
        keyDown(keyEvent);
    } else {
        keyUp(keyEvent);
    }
    // Every press and release is consumed while capturing, so a focused button never acts on
    // Space, Tab or the arrows.
    keyEvent->accept();
    return true;
}

bool KeyInputWindow::performKeyEquivalent(QKeyEvent* /*event*/) {
    // The event is not consulted; the answer is only whether capture is on.
    return fIsActive;
}

void KeyInputWindow::keyDown(QKeyEvent* event) {
    // Auto-repeated events are skipped, so holding a key records one press and one release.
    if (!fIsActive || event->isAutoRepeat()) {
        return;
    }
    const auto code = virtualKeyOf(event);
    if (!code) {
        return;
    }
    if (isModifierKey(*code)) {
        flagsChanged(*code, true);
    } else {
        handleKeyDown(*code);
    }
}

void KeyInputWindow::keyUp(QKeyEvent* event) {
    if (!fIsActive || event->isAutoRepeat()) {
        return;
    }
    const auto code = virtualKeyOf(event);
    if (!code) {
        return;
    }
    if (isModifierKey(*code)) {
        // Caps Lock changes once per press (the toggle); its release is no change.
        if (*code != kCapsLock) {
            flagsChanged(*code, false);
        }
    } else {
        handleKeyUp(*code);
    }
}

void KeyInputWindow::flagsChanged(std::uint16_t code, bool modifierDown) {
    // Changes of the Function key are ignored entirely.
    if (!fIsActive || code == kFunction) {
        return;
    }
    // Caps Lock keeps pressed true, so each of its presses is recorded as a press.
    bool pressed = true;
    switch (code) {
    case kRightCommand:
    case kCommand:
    case kShift:
    case kRightShift:
    case kOption:
    case kRightOption:
    case kControl:
    case kRightControl:
        pressed = modifierDown;
        break;
    default:
        break;
    }
    QString newText;
    // In single-key mode only a press counts and it replaces whatever was captured, leaving one
    // field; the text becomes a space followed by the key's name.
    if (!fIsMacro) {
        if (!pressed) {
            return;
        }
        clearKeyCodes();
        newText = text() + QLatin1Char(' ') + getKeyString(code);
    } else {
        // In macro mode a full list refuses the change with a beep.
        if (isFull()) {
            beep();
            return;
        }
        newText =
            text() + QLatin1Char(' ') + (pressed ? kDownArrow : kUpArrow) + getKeyString(code);
    }
    setText(newText);
    // Example: Shift (0x38) going down is stored as 0x38 plus the press offset, 0x238 with the
    // header's 0x200.
    fKeyCodes << QString::number(code + (pressed ? kKeyDownOffset : kKeyUpOffset));
}

// ---- Recording --------------------------------------------------------------------

void KeyInputWindow::handleKeyDown(std::uint16_t code) {
    if (!fIsActive) {
        return;
    }
    QString newText;
    if (fIsMacro) {
        if (isFull()) {
            beep();
            return;
        }
        // The chosen drawer command is cleared only on a macro's first field, so later keys extend
        // the macro without resetting it.
        if (fKeyCodes.isEmpty()) {
            clearActiveCommand();
        }
        newText = text() + QLatin1Char(' ') + kDownArrow + getKeyString(code);
    } else {
        // A single key always replaces the previous key and any chosen command.
        clearActiveCommand();
        clearKeyCodes();
        newText = text() + QLatin1Char(' ') + getKeyString(code);
    }
    setText(newText);
    fKeyCodes << QString::number(code + kKeyDownOffset);
}

void KeyInputWindow::handleKeyUp(std::uint16_t code) {
    // Releases are recorded only in macro mode; single-key mode keeps presses alone.
    if (!fIsActive || !fIsMacro || isFull()) {
        return;
    }
    setText(text() + QLatin1Char(' ') + kUpArrow + getKeyString(code));
    fKeyCodes << QString::number(code + kKeyUpOffset);
}

void KeyInputWindow::hitKeyDown() {
    if (fIsActive) {
        // fSpecialKeyIndex is always a valid index, since it starts at 0 and setSpecialKeyIndex
        // refuses anything outside 0 to 24.
        handleKeyDown(kSpecialKeyCodes[static_cast<std::size_t>(fSpecialKeyIndex)]);
    }
}

void KeyInputWindow::hitKeyUp() {
    if (fIsActive) {
        handleKeyUp(kSpecialKeyCodes[static_cast<std::size_t>(fSpecialKeyIndex)]);
    }
}

void KeyInputWindow::setSpecialKeyIndex(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < kSpecialKeyCodes.size()) {
        fSpecialKeyIndex = index;
    }
}

void KeyInputWindow::addDelay(int milliseconds) {
    if (!fIsActive || !fIsMacro || isFull() || milliseconds < 1) {
        return;
    }
    setText(text() + QStringLiteral(" <%1ms delay>").arg(milliseconds));
    // A pause adds two fields, the timed pause marker and the milliseconds, which is the pair
    // notifyBegin reads back.
    fKeyCodes << QString::number(kTimedDelayField) << QString::number(milliseconds);
}

void KeyInputWindow::clearKeyCodes() {
    // Outside capture, the fields and the text are left as they are.
    if (!fIsActive) {
        return;
    }
    setText(QString());
    fKeyCodes.clear();
}

// ---- Names and text ---------------------------------------------------------------

QString KeyInputWindow::getKeyString(std::uint16_t code) const {
    return KeyNames::keyName(code, layout());
}

const KeyboardLayout* KeyInputWindow::layout() const {
    // When no layout was given and notifyBegin has not loaded one, the desktop layout is read here
    // on first use; fLayout is mutable for this.
    if (!fLayout && fLayoutFromDesktop) {
        fLayout = desktopLayout();
    }
    return fLayout.get();
}

QString KeyInputWindow::text() const {
    return fText;
}

void KeyInputWindow::setText(const QString& text) {
    // The text is also kept in fText, so text() and the appended items work without a text box.
    fText = text;
    if (fTextBox != nullptr) {
        fTextBox->setPlainText(text);
    }
}

void KeyInputWindow::clearActiveCommand() {
    if (fClearActiveCommand) {
        fClearActiveCommand();
    }
}

void KeyInputWindow::beep() {
    // A beeper set through setBeeper replaces the system beep.
    if (fBeep) {
        fBeep();
    } else {
        QApplication::beep();
    }
}
