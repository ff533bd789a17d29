// SPDX-License-Identifier: MIT
// AdvancedFunctionEditor: the advanced-function editor in the main window's
// right drawer, which assigns a single key, a command or a macro (with
// delays, and on a button with on-the-fly sensitivity) to the input the
// assignment menus are editing. It opens the drawer with its controls and
// command menus, fills them from the current mapping (a stored command shown
// in its menu, keys through the key-capture window), switches between
// single-key and macro mode, inserts delays, and on leaving stores the entry
// into the mapping or gives the input back its previous assignment when
// nothing was entered. MainController owns one and keeps the window's
// actions (doOpenAdvFuncPane, doSingleKeyButton...) that reach it.
#pragma once

class MainController;
class QWidget;

class AdvancedFunctionEditor {
public:
    explicit AdvancedFunctionEditor(MainController& main);

    // Opens the drawer for the input being edited (allowOtfs: the on-the-fly
    // check box may be enabled, false for the wheel) and loads the mapping.
    void open(bool allowOtfs);
    void close();
    // Closed, controls hidden, its menus hidden: how the window starts.
    void reset();
    bool isOpen() const { return fOpen; }
    // Fills the editor from the current mapping.
    void load();
    // Stores the entry into the mapping being edited (see above).
    void save();
    // Single-key mode (false) takes one key or one command; macro mode takes
    // presses, releases and delays, and may carry on-the-fly sensitivity.
    // Switching empties the entry.
    void setMode(bool macro);
    // Appends the delay field's pause to the macro.
    void insertDelay();

private:
    // Shows or hides the editor's controls as the open and closed drawer have them.
    void showControls(bool shown);

    MainController& fMain;
    bool fOpen = false;
    bool fAllowOtfs = true;
};
