// SPDX-License-Identifier: MIT
// MenuController: the assignment menus. Every input of the mouse shows its
// function as a label around the mouse picture, and a click on the label drops
// down a menu of the functions that input may take; four more labels in the
// advanced-function drawer drop down the command and special-key choosers that
// feed single-key assignments.
//
// The catalogue (setupMenus) builds the items of the eleven labels and of the
// six menus from MenuCatalogue's tables: every entry's text key, text field,
// tag (map type or special-key index) and action, and the command code of
// each command entry. The behaviour follows the pointer through
// tracking areas (highlighting labels and entries), opens a label's menu on a
// release, commits a chosen entry to the input's mapping through the settings
// model (which refuses a change that would leave no input clicking: the click
// warning is shown instead), and keeps what the advanced-function editor reads
// and sets: the input being edited, its previous type and text (revertMenu),
// and the command chosen in the drawer.
//
// The key-capture window and the editor are reached through Hooks, so that
// the menus can be built and tested without them.
#pragma once

#include "AScMenuItem.h"
#include "MenuCatalogue.h"
#include "MenuKeyboard.h"
#include "TrackingAreaOwner.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AMenuView;
class APrefsController;
class ButtonMapping;
class QLabel;

class MenuController : public QObject, public TrackingAreaOwner {
    Q_OBJECT

public:
    // Geometry of the menus.
    static constexpr int kEntryHeight = 15;
    // The input labels and their menus are wide enough for the longest
    // function name ("Macro with On-the-Fly Sensitivity") at a readable size.
    static constexpr int kInputMenuWidth = 164;  // catalogue width, the two input menus
    static constexpr int kDrawerMenuWidth = 129; // catalogue width, the four drawer menus
    static constexpr int kMenuExtraHeight = 17;  // menu view height beyond its entries
    static constexpr int kMenuGap = 2;           // room between label and entries
    static constexpr int kLabelAreaDrop = 4;     // a label's area lies this much lower...
    static constexpr int kLabelAreaGrowth = 2;   // ...and this much taller than the label
    static constexpr int kMenuAreaGrowth = 12;   // menu area height beyond the entries
    static constexpr int kPinnedAreaReach = 15;  // pinned menu: area reach above the label
    static constexpr int kPinnedAreaTrim = 3;    // pinned menu: area trim

    // The eleven labels, by tag.
    static constexpr int kControlCount = 11;
    static constexpr int kFirstSelector = 7; // basic commands
    static constexpr int kSpecialKeySelector = 10;

    // What the menus use of the key-capture window and of the editor.
    struct Hooks {
        // The key window's name of a key code (the low 8 bits of a payload).
        std::function<QString(int keyCode)> getKeyString;
        // Hands a special-key index to the key window.
        std::function<void(int index)> setSpecialKeyIndex;
        // The command dictionary's text for a payload, or none.
        std::function<std::optional<QString>(const QString& auxData)> getNameFromAuxData;
        // The key name of a payload in angle brackets.
        std::function<QString(const QString& auxData)> getKeyCodeFromAuxData;
        std::function<bool()> advFuncDrawerOpen;
        std::function<void()> saveAdvancedFunctions;
        // A command was chosen in the drawer: it replaces any key captured.
        std::function<void()> commandChosen;
        // Opens the editor for the input being edited.
        std::function<void(bool allowOtfs)> doOpenAdvFuncPane;
        // The dialogs: the resolution-switch and profile-switch targets, and
        // the warning that one input must stay a click.
        std::function<void()> doOpenSettingsWindow;
        std::function<void()> doOpenSwitchWindow;
        std::function<void()> doOpenClickWarnWindow;
    };

    // The window's labels and menu views. The entry text fields are the
    // children of the menu views named after them ("fScMenuItem1", ...).
    struct Fields {
        QLabel* fB1Text = nullptr;
        QLabel* fB2Text = nullptr;
        QLabel* fB3Text = nullptr;
        QLabel* fB4Text = nullptr;
        QLabel* fB5Text = nullptr;
        QLabel* fW1Text = nullptr;
        QLabel* fW2Text = nullptr;
        QLabel* fAF1Text = nullptr;
        QLabel* fAF2Text = nullptr;
        QLabel* fAF3Text = nullptr;
        QLabel* fSKText = nullptr;
        AMenuView* fMenuView = nullptr;
        AMenuView* fDrawerMenuView = nullptr;
        // The view that holds the seven input labels and fMenuView.
        QWidget* contentView = nullptr;
        // Where the two menu views rest while no menu is open (they cover
        // the labels that open menus in them).
        QRect menuViewRest;
        QRect drawerMenuViewRest;
    };

    MenuController(const Fields& fields, APrefsController* prefs, QObject* parent = nullptr);
    ~MenuController() override;

    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;

    void setHooks(Hooks hooks) { fHooks = std::move(hooks); }
    Hooks& hooks() { return fHooks; }
    // The key-capture window: the menu views hand key presses on to it.
    void setMainWindow(QWidget* window) { fMainWindow = window; }
    QWidget* mainWindow() const { return fMainWindow; }

    // ---- Catalogue ----------------------------------------------------------------
    // Builds or rebuilds every item and list, then registers the labels.
    void setupMenus();
    // The label text of the mapping stored for input mapIndex (0-6).
    QString nameFromMapping(int mapIndex) const;
    // Sets each input label's selected index and text from its stored mapping.
    void setupButtonMenuTypes();

    // ---- Called by the menu views -------------------------------------------------
    bool mouseDownHandled(const QPointF& point, AMenuView* view);
    bool mouseUpHandled(const QPointF& point, AMenuView* view);
    bool allowPassThrough() const { return fMousePassThrough; }
    bool drawMenuBounds() const { return fDrawMenuBounds; }

    // ---- Tracking areas -----------------------------------------------------------
    void mouseEntered(int trackingNumber) override;
    void mouseExited(int trackingNumber) override;
    void setupButtons();
    void releaseButtons();
    void showMenu(AScMenuItem* label);
    void hideMenu(AScMenuItem* chosen);

    // Closes the open menu without a choice (Escape); answers whether one was open.
    bool closeOpenMenu();

    // ---- The keyboard (MenuKeyboard) -------------------------------------------------
    // Answers whether the key was the open menu's.
    bool handleMenuKey(int key) { return fKeyboard.handleMenuKey(key); }
    // The entry of the open menu under the keyboard, or nullptr.
    AScMenuItem* keyboardEntry() const { return fKeyboard.keyboardEntry(); }

    // ---- Called by the window's controller and the editor -----------------------
    void revertMenu();
    void setDrawerMenusHidden(bool hidden);
    void setDrawerMenusActive(bool active);
    void setActiveMenuItemWithName(const QString& name);
    std::optional<QString> getActiveMenuItemString() const { return fActiveMenuItem; }
    void setActiveMenuItemString(const QString& text) { fActiveMenuItem = text; }
    void clearActiveMenuItemString();
    std::optional<QString> getActiveMenuString() const;
    void setActiveMenuString(const QString& text);
    void clearOtherAdvMenus(int selectorTag);
    AScMenuItem* controllingMenu() const { return fLastButtonMenu; }
    ButtonMapping* advButtonMapping() const;

    // Chooses what a press on the label or entry text field would choose: opens
    // a label's menu, or commits an entry of the open menu. Answers whether
    // the field stood for an enabled label or entry (the accessible press).
    bool pressTextField(const QLabel* field);
    // Whether the field stands for a label or entry that takes part now.
    bool textFieldEnabled(const QLabel* field) const;
    // Whether the field is the entry of the open menu that is its input's
    // current function (marked, and checked for assistive technology).
    bool isCurrentEntry(const QLabel* field) const;
    // Whether the entry of the label's menu is the label's current choice.
    static bool isCurrentChoice(const AScMenuItem* label, const AScMenuItem* entry);

    // ---- Actions (sender: the label whose menu was open) -------------------------
    void doMenuButtonClick(AScMenuItem* /*sender*/) {}
    void doMenuButtonMenu(AScMenuItem* /*sender*/) {}
    void doMenuButtonPassThru(AScMenuItem* /*sender*/) {}
    void doMenuButtonDblClick(AScMenuItem* /*sender*/) {}
    void doMenuButtonAdvFunc(AScMenuItem* sender);
    void doMenuButtonDPISet(AScMenuItem* sender);
    void doMenuButtonSwitchProf(AScMenuItem* sender);
    void doMenuButtonOTFS(AScMenuItem* /*sender*/) {}
    void doMenuButtonOff(AScMenuItem* /*sender*/) {}
    void doMenuButtonScrollUp(AScMenuItem* /*sender*/) {}
    void doMenuButtonScrollDown(AScMenuItem* /*sender*/) {}
    void doMBBasicCommands(AScMenuItem* /*sender*/) {}
    void doMBAdditionalCommands(AScMenuItem* /*sender*/) {}
    void doMBMediaFunctions(AScMenuItem* /*sender*/) {}
    void doSpecialKeys(AScMenuItem* sender);

    // ---- State, as the menus and the editor see it --------------------------------
    const AScMenuItemList& controlArray() const { return fControlArray; }
    const AScMenuItemList& currentArray() const { return fCurrentArray; }
    const AScMenuItemList& buttonMenu() const { return fMBItemsArray; }
    const AScMenuItemList& wheelMenu() const { return fASItemsArray; }
    const AScMenuItemList& basicCommandsMenu() const { return fBCItemsArray; }
    const AScMenuItemList& additionalCommandsMenu() const { return fACItemsArray; }
    const AScMenuItemList& mediaFunctionsMenu() const { return fMFItemsArray; }
    const AScMenuItemList& specialKeysMenu() const { return fSKItemsArray; }
    AScMenuItem* openMenu() const { return fControllingMenu; }
    QColor menuBackGround() const { return fMenuBackGround; }
    QColor menuHighLight() const { return fMenuHighLight; }
    int lastMenuMapping() const { return fLastMenuMapping; }
    std::optional<QString> lastMenuItem() const { return fLastMenuItem; }
    AMenuView* menuView() const { return fFields.fMenuView; }
    AMenuView* drawerMenuView() const { return fFields.fDrawerMenuView; }

private:
    void buildMenu(AScMenuItemList& list, const std::vector<MenuCatalogue::Entry>& table,
                   AMenuView* view, int width, bool setTags);
    AScMenuItem* newItem();
    void releaseCatalogue();
    void send(AScMenuItem::Action action, AScMenuItem* sender);
    void closeWithoutChoice();
    // Opens the target dialog of a resolution or profile switch for the input.
    void chooseTarget(AScMenuItem* open, AScMenuItem* chosen);
    AScMenuItem* selector(int tag) const;
    AScMenuItem* itemOfField(const AScMenuItemList& list, const QLabel* field) const;

    MenuKeyboard fKeyboard;
    // The neighbours.
    Hooks fHooks;
    QPointer<QWidget> fMainWindow;
    APrefsController* prefsController;
    Fields fFields;

    // The catalogue: every item is owned here; the lists hold them in order.
    std::vector<std::unique_ptr<AScMenuItem>> fItems;
    AScMenuItemList fControlArray;
    AScMenuItemList fMBItemsArray;
    AScMenuItemList fASItemsArray;
    AScMenuItemList fBCItemsArray;
    AScMenuItemList fACItemsArray;
    AScMenuItemList fMFItemsArray;
    AScMenuItemList fSKItemsArray;
    QWidget* fDrawerControlView = nullptr;
    // The views, watched: the window may go before the controller.
    QPointer<QWidget> fMenuViewGuard;
    QPointer<QWidget> fDrawerMenuViewGuard;
    QPointer<QWidget> fContentViewGuard;
    QPointer<QWidget> fDrawerControlViewGuard;

    // The behaviour state.
    bool fMousePassThrough = true;
    bool fDrawMenuBounds = false;
    QColor fMenuBackGround;
    QColor fMenuHighLight;
    AScMenuItemList fCurrentArray;
    AScMenuItem* fControllingMenu = nullptr;
    AScMenuItem* fLastButtonMenu = nullptr;
    int fLastMenuMapping = 0;
    std::optional<QString> fActiveMenuItem;
    std::optional<QString> fLastMenuItem;
    // The function of the input whose edit is open, given back when nothing is entered.
    int fEditRevertType = 0;
    QString fEditRevertText;
    // The captions of other controls the open menu covers, hidden until it closes.
    std::vector<QPointer<QLabel>> fCoveredCaptions;
};
