// SPDX-License-Identifier: MIT
// AdvancedFunctionEditor: the advanced-function editor in the right drawer
// (see the header).
#include "AdvancedFunctionEditor.h"

#include "ADrawerView.h"
#include "AScMenuItem.h"
#include "DrawerStack.h"
#include "KeyInputWindow.h"
#include "MainController.h"
#include "MenuController.h"
#include "Model/APrefsController.h"
#include "Model/ButtonMapping.h"
#include "Shared/ActionString.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <initializer_list>
#include <string>

// Keeps a reference to main, so main must outlive the editor; it starts closed, with the
// on-the-fly box allowed.
AdvancedFunctionEditor::AdvancedFunctionEditor(MainController& main) : fMain(main) {}

namespace {

void setShown(QWidget* widget, bool shown) {
    if (widget != nullptr) {
        widget->setVisible(shown);
    }
}

void setEnabled(QWidget* widget, bool enabled) {
    if (widget != nullptr) {
        widget->setEnabled(enabled);
    }
}

// The blocker stops the button's signals, so setting the state from code does not run the window's
// handlers as a user click would.
void setChecked(QAbstractButton* button, bool on) {
    if (button != nullptr) {
        const QSignalBlocker blocker(button);
        button->setChecked(on);
    }
}

} // namespace

// Only the pane button and the delay button are also enabled and disabled; the other controls are
// only shown or hidden.
void AdvancedFunctionEditor::showControls(bool shown) {
    const MainWindowOutlets& o = fMain.outlets();
    setEnabled(o.advFuncPaneButton, shown);
    setShown(o.advFuncPaneButton, shown);
    for (QWidget* w : std::initializer_list<QWidget*>{
             o.otfsButton, o.singleKeyButton, o.macroAddButton, o.keyEntryField, o.macroDelayField,
             o.basicCommands, o.advancedCommands, o.mediaFunctions, o.specialKeys,
             o.fSpecialKeyDownButton, o.fSpecialKeyUpButton}) {
        setShown(w, shown);
    }
    setEnabled(o.insertDelayButton, shown);
    setShown(o.insertDelayButton, shown);
}

// fAllowOtfs is updated and the mapping reloaded on every call, even when the drawer is already
// open. The drawer menus stay hidden while the drawer opens and the controls appear.
void AdvancedFunctionEditor::open(bool allowOtfs) {
    fAllowOtfs = allowOtfs;
    if (!fOpen) {
        if (fMain.getMenuController() != nullptr) {
            fMain.getMenuController()->setDrawerMenusHidden(true);
        }
        if (fMain.outlets().drawers != nullptr) {
            fMain.outlets().drawers->openRightDrawer();
        }
        showControls(true);
        if (fMain.getMenuController() != nullptr) {
            fMain.getMenuController()->setDrawerMenusHidden(false);
        }
        fOpen = true;
    }
    load();
}

// The controls and menus are hidden on every call, but the drawer is told to close only if this
// editor had it open.
void AdvancedFunctionEditor::close() {
    const bool wasOpen = fOpen;
    fOpen = false;
    // The key field may hold the focus; give it to the window before it hides.
    if (fMain.outlets().mainWindow != nullptr && fMain.outlets().rightDrawer != nullptr &&
        fMain.outlets().rightDrawer->isAncestorOf(QApplication::focusWidget())) {
        fMain.outlets().mainWindow->setFocus(Qt::OtherFocusReason);
    }
    showControls(false);
    if (fMain.getMenuController() != nullptr) {
        fMain.getMenuController()->setDrawerMenusHidden(true);
    }
    if (wasOpen && fMain.outlets().drawers != nullptr) {
        fMain.outlets().drawers->closeRightDrawer();
    }
}

void AdvancedFunctionEditor::load() {
    const ButtonMapping* m = fMain.getPrefsController()->currentMapping();
    // No current mapping is treated as a click, which puts the editor in single-key mode.
    const int type = m != nullptr ? m->mapType() : kMapClick;
    if (type == kMapMacro || type == kMapMacroOtfs) {
        setMode(true);
    } else {
        setMode(false);
    }
    // This follows setMode, which may have unchecked the box, so macro-with-on-the-fly mappings
    // get it checked again.
    setChecked(fMain.outlets().otfsButton, type == kMapMacroOtfs);
    if (fMain.getMenuController() != nullptr) {
        fMain.getMenuController()->clearActiveMenuItemString();
    }
    KeyInputWindow* keys = fMain.outlets().mainWindow;
    if (keys != nullptr) {
        keys->notifyBegin();
    }
    if (type == kMapKey && m != nullptr) {
        // A stored command is shown in its menu, not as keys.
        if (const auto name = fMain.getNameFromAuxData(QString::fromStdString(m->auxData()))) {
            if (fMain.getMenuController() != nullptr) {
                fMain.getMenuController()->setActiveMenuItemWithName(*name);
            }
            if (keys != nullptr) {
                // The command is shown by its menu item only, so the captured keys are emptied.
                keys->clearKeyCodes();
            }
        }
    }
}

void AdvancedFunctionEditor::save() {
    const MainWindowOutlets& o = fMain.outlets();
    MenuController* menus = fMain.getMenuController();
    // The drawer's last choice counts when it is a command; a special key
    // chosen but never pressed or released enters nothing.
    std::optional<QString> command =
        menus != nullptr ? menus->getActiveMenuItemString() : std::nullopt;
    // Searches the command table (code to name) for the active menu string. Without a command the
    // predicate never matches, so code ends at end().
    const auto code = std::find_if(
        fMain.commandMapping().begin(), fMain.commandMapping().end(),
        [&](const std::pair<const int, QString>& e) { return command && e.second == *command; });
    // Commands cannot be part of a macro: one left over from single-key mode
    // (the input's stored command) is no entry in macro mode.
    const bool macroMode = o.macroAddButton != nullptr && o.macroAddButton->isChecked();
    // Once this passes, a command that remains always has a valid code, which the setAuxData call
    // below relies on.
    if (code == fMain.commandMapping().end() || macroMode) {
        command.reset();
    }
    const bool entered = o.keyEntryField != nullptr && !o.keyEntryField->toPlainText().isEmpty();
    // Prefers the mapping the menus are editing and falls back to the current mapping.
    ButtonMapping* mapping = menus != nullptr ? menus->advButtonMapping() : nullptr;
    if (mapping == nullptr) {
        mapping = fMain.getPrefsController()->currentMapping();
    }
    // For example, an empty key field with no command means nothing is saved. The menu is
    // reverted, and if the editor is already closed the menus are rebuilt.
    const bool doSave = (entered || command.has_value()) && mapping != nullptr;
    if (o.mainWindow != nullptr) {
        o.mainWindow->notifyEndWithMapping(mapping, doSave);
    }
    if (!doSave) {
        if (menus != nullptr) {
            menus->revertMenu();
            if (!fOpen) {
                fMain.setupMenus();
            }
        }
        return;
    }

    const bool otfs = o.otfsButton != nullptr && o.otfsButton->isChecked();
    mapping->setOtfs(otfs);
    if (menus == nullptr) {
        return;
    }
    if (AScMenuItem* label = menus->controllingMenu()) {
        // The menu label takes the mapping's type as it is read after setOtfs.
        label->setMapTypeOfSelectedItem(mapping->mapType());
    }
    const bool macro = o.macroAddButton != nullptr && o.macroAddButton->isChecked();
    if (macro) {
        menus->setActiveMenuString(qtTrId(otfs ? "MENU_MACRO_OTFS" : "MENU_MACRO"));
    } else if (command.has_value()) {
        menus->setActiveMenuString(*command);
        // The command's numeric code is stored as decimal text, so code 12 becomes "12".
        mapping->setAuxData(std::to_string(code->first));
    } else {
        // Otherwise the label is built from the key code stored in the mapping's aux data.
        menus->setActiveMenuString(
            fMain.getKeyCodeFromAuxData(QString::fromStdString(mapping->auxData())));
    }
}

// The on-the-fly box can be enabled only in macro mode and only when open allowed it. Leaving
// macro mode also unchecks it.
void AdvancedFunctionEditor::setMode(bool macro) {
    const MainWindowOutlets& o = fMain.outlets();
    setChecked(o.singleKeyButton, !macro);
    setChecked(o.macroAddButton, macro);
    if (o.mainWindow != nullptr) {
        o.mainWindow->clearKeyCodes();
    }
    if (!macro) {
        setChecked(o.otfsButton, false);
    }
    setEnabled(o.otfsButton, macro && fAllowOtfs);
    setEnabled(o.insertDelayButton, macro);
    setShown(o.insertDelayButton, macro);
    // Commands cannot be part of a macro.
    for (QWidget* caption : {o.basicCommands, o.advancedCommands, o.mediaFunctions}) {
        setEnabled(caption, !macro);
    }
    setShown(o.fSpecialKeyUpButton, macro);
    if (fMain.getMenuController() != nullptr) {
        if (!macro) {
            fMain.getMenuController()->clearActiveMenuItemString();
        }
        // The command menus take choices only in single-key mode.
        fMain.getMenuController()->setDrawerMenusActive(!macro);
    }
    if (o.mainWindow != nullptr) {
        o.mainWindow->setIsMacro(macro);
    }
}

void AdvancedFunctionEditor::insertDelay() {
    const MainWindowOutlets& o = fMain.outlets();
    KeyInputWindow* keys = o.mainWindow;
    if (keys == nullptr) {
        return;
    }
    // Keys typed after the delay are captured again, not typed into the field.
    keys->setFocus(Qt::OtherFocusReason);
    // Read as a stored field is read: leading digits, "250ms" is 250.
    const int delay = o.macroDelayField != nullptr
                          ? FirstActionField(o.macroDelayField->text().toStdString())
                          : 0;
    // A missing field, blank text or "0" all read as 0, and so do values above the limit; any of
    // these adds no delay.
    if (delay >= 1 && delay <= APrefsController::kMaxMacroDelayMs) {
        keys->addDelay(delay);
    }
}

void AdvancedFunctionEditor::reset() {
    fOpen = false;
    showControls(false);
    // showControls(false) disabled the delay button; it is left hidden but enabled. Unlike close,
    // the drawer itself is not closed here.
    if (QWidget* delay = fMain.outlets().insertDelayButton) {
        delay->setEnabled(true);
    }
    if (MenuController* menus = fMain.getMenuController()) {
        menus->setDrawerMenusHidden(true);
    }
}
