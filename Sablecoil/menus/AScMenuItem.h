// SPDX-License-Identifier: MIT
// AScMenuItem: the model of one clickable thing of the assignment menus. A
// control item stands for a label that opens a menu (its tag is its position
// among the labels, its selected index the label's chosen value); a menu item
// stands for one entry of a menu (its tag is what the entry selects, its action
// the controller action sent when it is chosen). The item owns no widget: it
// drives a text field of the window and keeps that field's frame for hit
// testing. A text field may be shared by several items, so every frame or text
// change goes straight through to the field.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

class AMenuView;
class AScMenuItem;
class MenuController;
class QLabel;
class QPointF;
class QWidget;

// An ordered list of items; the lists do not own their items.
using AScMenuItemList = std::vector<AScMenuItem*>;

class AScMenuItem {
public:
    // A controller action, sent with the control item whose menu was open.
    using Action = void (MenuController::*)(AScMenuItem* sender);

    // The tag of a freshly bound item (no map type, no special key).
    static constexpr int kUnsetTag = 15;
    // The pixel size of the menus' small label font.
    static constexpr int kMiniFontPixelSize = 10;
    // The smallest size a long text is shrunk to.
    static constexpr int kMinFontPixelSize = 8;

    AScMenuItem() = default;
    virtual ~AScMenuItem() = default;

    AScMenuItem(const AScMenuItem&) = delete;
    AScMenuItem& operator=(const AScMenuItem&) = delete;

    // Binds the item to its controller, menu view and text field and resets
    // it: no control view, the small label font on the field, the field's
    // frame as the item's frame, unselected, enabled, no action, tracking tag
    // 0, selected index 0, tag 15.
    AScMenuItem* setMenuController(MenuController* controller, AMenuView* menuView,
                                   QLabel* textField);

    QRectF frame() const { return fMatchRect; }
    // Stores the frame and gives the same frame to the text field.
    void setFrame(const QRectF& frame);

    const AScMenuItemList* items() const { return fMenuItems; }
    void setItems(const AScMenuItemList* items, QWidget* controlView);

    AMenuView* menuView() const { return fMenuView; }
    QWidget* controlView() const { return fContentMenuView; }
    QLabel* textField() const { return fTextField; }
    MenuController* menuController() const { return fMenuController; }

    Action action() const { return fAction; }
    void setAction(Action action) { fAction = action; }
    int tag() const { return fTag; }
    void setTag(int tag) { fTag = tag; }
    int trackingTag() const { return fTrackingTag; }
    void setTrackingTag(int tag) { fTrackingTag = tag; }
    bool enabled() const { return fEnabled; }
    void setEnabled(bool enabled) { fEnabled = enabled; }
    // An entry of an open menu that is the input's current function (marked).
    bool selected() const { return fSelected; }
    void setSelected(bool selected) { fSelected = selected; }

    int mapTypeOfSelectedItem() const { return fItemIndex; }
    void setMapTypeOfSelectedItem(int index) { fItemIndex = index; }

    // Stores the tag only; the frame is not changed.
    AScMenuItem* setTrackingTag(int tag, const QRectF& matchRect);
    bool matchTrackingTag(int tag) const { return tag == fTrackingTag; }
    // Whether point lies in the frame: minimum edges in, maximum edges out.
    bool matchLocation(const QPointF& point) const;

    QString textName() const;
    void setTextName(const QString& text);
    void setHidden(bool hidden);
    // Gives the text field this background and redraws it at once.
    void highlight(const QColor& color);

private:
    QWidget* fContentMenuView = nullptr;
    AMenuView* fMenuView = nullptr;
    MenuController* fMenuController = nullptr;
    QLabel* fTextField = nullptr;
    int fTrackingTag = 0;
    QRectF fMatchRect;
    const AScMenuItemList* fMenuItems = nullptr;
    bool fSelected = false;
    int fPixelSize = kMiniFontPixelSize;
    bool fEnabled = true;
    Action fAction = nullptr;
    int fItemIndex = 0;
    int fTag = kUnsetTag;
};
