// SPDX-License-Identifier: MIT
// MainWindowLayout: the main window's controls on its artwork.
#include "MainWindowLayout.h"

#include "ADrawerView.h"
#include "AImageView.h"
#include "AMenuView.h"
#include "CaptionAccessible.h"
#include "CellSlider.h"
#include "ChromeStyle.h"
#include "CustomMovieView.h"
#include "CustomView.h"
#include "CustomWindow.h"
#include "DrawerStack.h"
#include "KeyInputWindow.h"
#include "MenuCatalogue.h"
#include "MenuController.h"
#include "MenuItemAccessible.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// The visible text of key; a missing translation shows the key itself.
QString tr(const char* key) {
    return qtTrId(key);
}

QLabel* label(QWidget* parent, const char* key, const QRect& r, const char* role) {
    // Every plain label wraps its words and carries a role string such as section, small or body
    // as a dynamic property.
    auto* l = new QLabel(tr(key), parent);
    l->setProperty("role", role);
    l->setGeometry(r);
    l->setWordWrap(true);
    return l;
}

// A caption: the small text naming a control. It is marked before it gets its
// text, so that assistive technology, which may ask at once, sees a caption.
QLabel* caption(QWidget* parent, const char* key, const QRect& r, const char* role) {
    auto* l = new QLabel(parent);
    l->setProperty(CaptionAccessible::kCaptionProperty, true);
    l->setText(tr(key));
    l->setProperty("role", role);
    l->setGeometry(r);
    l->setWordWrap(true);
    return l;
}

// Makes l the caption of control: the control carries the name, the caption
// is its label for assistive technology.
QLabel* captionOf(QLabel* l, QWidget* control) {
    // setBuddy links the caption to the control; the caption is returned so that a call can go on,
    // as the double-click test caption does when it sets its alignment.
    l->setBuddy(control);
    return l;
}

QPushButton* button(QWidget* parent, const char* key, const QRect& r) {
    // Text buttons show the translation of key and the pointing-hand cursor.
    auto* b = new QPushButton(tr(key), parent);
    b->setGeometry(r);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A radio button drawn as a pill with text; name is its accessible name.
QRadioButton* pill(QWidget* parent, const QString& text, const QString& name, const QRect& r) {
    // The shown text and the accessible name can differ: profile pills show 1 to 5 but are named
    // Profile 1 to Profile 5.
    auto* b = new QRadioButton(text, parent);
    b->setProperty("role", "pill");
    b->setGeometry(r);
    b->setAccessibleName(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// An image-only button: an icon from the artwork and an English name.
template <typename Button>
Button* iconButton(QWidget* parent, const char* icon, const QString& name, const QRect& r) {
    // Used for both QRadioButton (the hand choice) and QCheckBox (the lights); the English name
    // serves as accessible name and tooltip alike.
    auto* b = new Button(parent);
    b->setProperty("role", "icon");
    // The icon path comes from the artwork resources: icon HandLeft becomes
    // :/artwork/HandLeft.svg.
    b->setIcon(QIcon(QStringLiteral(":/artwork/%1.svg").arg(QLatin1String(icon))));
    b->setIconSize(QSize(28, 28));
    b->setGeometry(r);
    b->setAccessibleName(name);
    b->setToolTip(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A small icon button on a drawer's outer edge (the drawer's handle).
QPushButton* lipButton(QWidget* parent, const char* key, const char* icon, const QRect& r) {
    auto* b = new QPushButton(parent);
    b->setProperty("role", "lip");
    // Lip buttons are checkable, with a 10 by 10 icon, and their accessible name and tooltip are
    // both the translation of key.
    b->setCheckable(true);
    b->setIcon(QIcon(QStringLiteral(":/artwork/%1.svg").arg(QLatin1String(icon))));
    b->setIconSize(QSize(10, 10));
    b->setGeometry(r);
    b->setAccessibleName(tr(key));
    b->setToolTip(tr(key));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A check box as wide as its text (at most r's width), so that a click beside
// the text does not count.
QCheckBox* check(QWidget* parent, const char* key, const QRect& r) {
    auto* c = new QCheckBox(tr(key), parent);
    // Polishing first applies the style, so sizeHint reflects the styled font. Example: r 114 wide
    // and a hint of 90 give a box 90 wide.
    c->ensurePolished();
    c->setGeometry(r.x(), r.y(), std::min(r.width(), c->sizeHint().width()), r.height());
    c->setCursor(Qt::PointingHandCursor);
    return c;
}

CellSlider* slider(QWidget* parent, const QRect& r, const char* key,
                   Qt::Orientation orientation = Qt::Horizontal) {
    auto* s = new CellSlider(orientation, parent);
    // Sliders are horizontal unless told otherwise; with no text shown, their accessible name
    // comes from key.
    s->setGeometry(r);
    s->setAccessibleName(tr(key));
    return s;
}

QButtonGroup* group(QWidget* owner,
                    std::initializer_list<std::pair<QAbstractButton*, int>> buttons) {
    auto* g = new QButtonGroup(owner);
    // Exclusive, so checking one button unchecks the rest; each button gets the id given, which
    // need not follow the order (the hand group gives left 1 and right 0).
    g->setExclusive(true);
    for (const auto& [b, id] : buttons) {
        g->addButton(b, id);
    }
    return g;
}

// A label that opens an assignment menu.
QLabel* menuLabel(QWidget* parent, const char* name, const QRect& r) {
    // The label starts empty; its object name is its field name, such as fB1Text.
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText); // shows a key name such as "<a>" as it is
    l->setObjectName(QLatin1String(name));
    l->setProperty("role", "menu");
    l->setGeometry(r);
    l->setCursor(Qt::PointingHandCursor);
    MenuItemAccessible::markField(l, nullptr, true);
    return l;
}

// A menu view and its entry text fields (hidden until a menu opens).
AMenuView* menuView(QWidget* parent, const char* name, const QRect& rest, bool drawer) {
    auto* view = new AMenuView(parent);
    view->setObjectName(QLatin1String(name));
    view->setGeometry(rest);
    // One hidden label is created for each field name MenuCatalogue gives for the drawer menu or
    // the body menu, named after that field.
    for (const QString& field : MenuCatalogue::menuFieldNames(drawer)) {
        auto* l = new QLabel(view);
        l->setTextFormat(Qt::PlainText);
        l->setObjectName(field);
        l->setProperty("role", "menu");
        MenuItemAccessible::markField(l, nullptr, false);
        l->hide();
    }
    // Raising puts the menu view above the labels and captions already built in the same parent.
    view->raise();
    return view;
}

} // namespace

QRect MainWindowLayout::bodyRect() {
    // The body starts after the margin and the room kept left of it for the left drawers; its top
    // is the margin alone.
    return {kMargin + kLeftRoom, kMargin, kBodyWidth, kBodyHeight};
}

QRect MainWindowLayout::drawerMenuRest(int drawerHeight) {
    // The rest is anchored to the drawer's bottom: its top is the drawer height minus
    // kDrawerMenuRestFromBottom.
    return {kDrawerMenuRestX, drawerHeight - kDrawerMenuRestFromBottom, kDrawerMenuRestWidth,
            kDrawerMenuRestHeight};
}

MenuController::Fields MainWindowLayout::menuFields() const {
    const MainWindowOutlets& o = fOutlets;
    // Copies the outlets into MenuController's field set; every pointer is null until the
    // constructor has built the widgets.
    MenuController::Fields f;
    f.fB1Text = o.fB1Text;
    f.fB2Text = o.fB2Text;
    f.fB3Text = o.fB3Text;
    f.fB4Text = o.fB4Text;
    f.fB5Text = o.fB5Text;
    f.fW1Text = o.fW1Text;
    f.fW2Text = o.fW2Text;
    f.fAF1Text = o.fAF1Text;
    f.fAF2Text = o.fAF2Text;
    f.fAF3Text = o.fAF3Text;
    f.fSKText = o.fSKText;
    f.fMenuView = o.fMenuView;
    f.fDrawerMenuView = o.fDrawerMenuView;
    // The body's menus use inputMenuArea as their content view and the fixed kInputMenuRest.
    f.contentView = o.inputMenuArea;
    f.menuViewRest = kInputMenuRest;
    // The drawer menu's rest is read from its view's geometry, so it matches where
    // buildRightDrawer placed it; without that view it keeps its default.
    if (o.fDrawerMenuView != nullptr) {
        f.drawerMenuViewRest = o.fDrawerMenuView->geometry();
    }
    return f;
}

MainWindowLayout::MainWindowLayout() {
    // The accessibility hooks are installed before any widget is created.
    MenuItemAccessible::install();
    auto* window = new KeyInputWindow();
    window->setObjectName(QStringLiteral("mainWindow"));
    window->setWindowTitle(tr("APP_TITLE"));
    window->setAccessibleName(tr("APP_TITLE"));
    // Width: both margins, the left room, the body and the right room; height: the body plus a
    // margin above and below.
    window->setFixedSize(kMargin + kLeftRoom + kBodyWidth + kRightRoom + kMargin,
                         kBodyHeight + 2 * kMargin);
    ChromeStyle::apply(window);
    fOutlets.mainWindow = window;

    // Drawers first, so that the body lies above them.
    buildLeftLeftDrawer();
    // The left-left drawer is built before the left drawer, so the control pane also lies above
    // the advanced settings pane.
    buildLeftDrawer();
    buildRightDrawer();
    buildBody();

    MainWindowOutlets& o = fOutlets;
    DrawerStack::Buttons buttons;
    buttons.sensitivityPane = o.sensitivityPaneButton;
    buttons.advSettingsPane = o.advSettingsPaneButton;
    buttons.extraSensitivityPane = o.extraSensitivityPaneButton;
    buttons.extraSettingsPane = o.extraSettingsPaneButton;
    // The stack is parented to the window, which then owns it; it needs every drawer and all four
    // pane buttons, so it is made after each build step.
    o.drawers = new DrawerStack(window, bodyRect(), o.rightDrawer, o.leftDrawer, o.leftleftDrawer,
                                buttons, window);
    // The closed layout: the right drawer shows its edge, the left drawers
    // their handles.
    o.drawers->setContentWidth(o.rightDrawer, DrawerStack::kRightClosedWidth);
    o.drawers->setLeftDrawers(DrawerStack::kInitialLayout);
    // Texts are fitted once every label and button exists.
    ChromeStyle::fitTexts(window);
    // The window shape is refreshed last, after the drawer widths are set.
    window->refreshShape();
}

void MainWindowLayout::buildBody() {
    MainWindowOutlets& o = fOutlets;
    auto* body = new CustomView(o.mainWindow);
    body->setObjectName(QStringLiteral("backgroundView"));
    body->setAccessibleName(tr("APP_TITLE"));
    body->setGeometry(bodyRect());
    o.backgroundView = body;

    // Header: the profiles.
    label(body, "LABEL_PROFILE", QRect(336, 20, 60, 16), "section")
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Pointers to the outlet members let one loop create and store all five profile pills.
    QRadioButton** profiles[] = {&o.profile1Button, &o.profile2Button, &o.profile3Button,
                                 &o.profile4Button, &o.profile5Button};
    // Pills sit 44 apart from x 404: profile 5 is at 580 and ends at 618.
    for (int i = 0; i < 5; ++i) {
        *profiles[i] = pill(body, QString::number(i + 1), QStringLiteral("Profile %1").arg(i + 1),
                            QRect(404 + i * 44, 14, 38, 28));
    }
    // Profile ids are 1 to 5, the numbers shown; the resolution and report rate groups count from
    // 0.
    o.profileGroup = group(body, {{o.profile1Button, 1},
                                  {o.profile2Button, 2},
                                  {o.profile3Button, 3},
                                  {o.profile4Button, 4},
                                  {o.profile5Button, 5}});

    // Left column: resolution and report rate.
    label(body, "LABEL_RESOLUTION", QRect(22, 72, 120, 16), "section");
    const struct {
        QRadioButton** button;
        const char* key;
        const char* name;
    } dpis[] = {{&o.dpi450Button, "DPI_450", "450 dpi"},
                {&o.dpi900Button, "DPI_900", "900 dpi"},
                {&o.dpi1800Button, "DPI_1800", "1800 dpi"},
                {&o.dpi3500Button, "DPI_3500", "3500 dpi"}};
    // Resolution pills stack 34 apart from y 92: the fourth is at 194 and ends at 222, above the
    // report rate heading at 236.
    for (int i = 0; i < 4; ++i) {
        *dpis[i].button = pill(body, tr(dpis[i].key), QString::fromLatin1(dpis[i].name),
                               QRect(22, 92 + i * 34, 120, 28));
    }
    o.dpiGroup = group(
        body,
        {{o.dpi450Button, 0}, {o.dpi900Button, 1}, {o.dpi1800Button, 2}, {o.dpi3500Button, 3}});

    label(body, "LABEL_REPORT_RATE", QRect(22, 236, 120, 16), "section");
    const struct {
        QRadioButton** button;
        const char* key;
        const char* name;
    } rates[] = {{&o.pollRate125HzButton, "RATE_125", "125 Hz"},
                 {&o.pollRate500HzButton, "RATE_500", "500 Hz"},
                 {&o.pollRate1000HzButton, "RATE_1000", "1000 Hz"}};
    // Rate pills sit at y 256, 290 and 324.
    for (int i = 0; i < 3; ++i) {
        *rates[i].button = pill(body, tr(rates[i].key), QString::fromLatin1(rates[i].name),
                                QRect(22, 256 + i * 34, 120, 28));
    }
    o.pollRateGroup = group(
        body,
        {{o.pollRate125HzButton, 0}, {o.pollRate500HzButton, 1}, {o.pollRate1000HzButton, 2}});

    // Centre: the mouse and, beside it, the seven input labels (each under a
    // caption naming its input) and the menu view they open their menus in.
    o.inputMenuArea = new QWidget(body);
    o.inputMenuArea->setObjectName(QStringLiteral("inputMenuArea"));
    // The area is translucent, so the body's artwork shows through around the mouse image and the
    // labels.
    o.inputMenuArea->setAttribute(Qt::WA_TranslucentBackground);
    o.inputMenuArea->setGeometry(kInputMenuArea);
    o.mouseImage = new AImageView(o.inputMenuArea);
    o.mouseImage->setObjectName(QStringLiteral("mouseImage"));
    o.mouseImage->setAccessibleName(tr("LABEL_MOUSE"));
    o.mouseImage->setImageName(QStringLiteral("RightMouse"));
    o.mouseImage->setGeometry(4, 23, 140, 264);
    // The mouse image is lowered beneath the captions, labels and menu view that share the area.
    o.mouseImage->lower();
    const struct {
        QLabel** field;
        const char* name;
        const char* caption;
    } inputs[] = {
        {&o.fB1Text, "fB1Text", "LABEL_BUTTON_1"},  {&o.fB2Text, "fB2Text", "LABEL_BUTTON_2"},
        {&o.fB3Text, "fB3Text", "LABEL_BUTTON_3"},  {&o.fB4Text, "fB4Text", "LABEL_BUTTON_4"},
        {&o.fB5Text, "fB5Text", "LABEL_BUTTON_5"},  {&o.fW1Text, "fW1Text", "LABEL_WHEEL_UP"},
        {&o.fW2Text, "fW2Text", "LABEL_WHEEL_DOWN"}};
    for (int i = 0; i < 7; ++i) {
        // Rows are kInputRowPitch apart, starting 4 below the menu rest's top; the 12-pixel
        // caption sits at the row top and the label 13 below it, leaving one pixel between them.
        const int top = kInputMenuRest.top() + 4 + i * kInputRowPitch;
        QLabel* caption =
            ::caption(o.inputMenuArea, inputs[i].caption,
                      QRect(kInputLabelX, top, MenuController::kInputMenuWidth, 12), "small");
        // A caption in this column stays on one line.
        caption->setWordWrap(false);
        *inputs[i].field = menuLabel(o.inputMenuArea, inputs[i].name,
                                     QRect(kInputLabelX, top + 13, MenuController::kInputMenuWidth,
                                           MenuController::kEntryHeight));
        captionOf(caption, *inputs[i].field);
    }
    // The menu view is created after the seven labels and rests at kInputMenuRest in the same
    // area.
    o.fMenuView = menuView(o.inputMenuArea, "fMenuView", kInputMenuRest, false);

    // Right column: hand, lights, configuration, help, firmware.
    label(body, "LABEL_HAND", QRect(498, 72, 120, 16), "section");
    o.leftHandedButton = iconButton<QRadioButton>(body, "HandLeft", QStringLiteral("Left-handed"),
                                                  QRect(498, 92, 56, 46));
    o.rightHandedButton = iconButton<QRadioButton>(
        body, "HandRight", QStringLiteral("Right-handed"), QRect(562, 92, 56, 46));
    // Left-handed has id 1, right-handed id 0.
    o.handGroup = group(body, {{o.leftHandedButton, 1}, {o.rightHandedButton, 0}});

    label(body, "LABEL_LIGHTS", QRect(498, 152, 120, 16), "section");
    // The two light switches are separate check boxes with no group, so both can be on at once.
    o.scrollButtonButton = iconButton<QCheckBox>(body, "LightWheel", QStringLiteral("Wheel light"),
                                                 QRect(498, 172, 56, 46));
    o.glowLogoButton = iconButton<QCheckBox>(body, "LightLogo", QStringLiteral("Logo light"),
                                             QRect(562, 172, 56, 46));

    o.configSettingsButton = button(body, "BUTTON_CONFIGURATION", QRect(498, 242, 120, 28));
    o.getHelpButton = button(body, "BUTTON_HELP", QRect(498, 276, 120, 28));
    o.updateFirmwareButton = button(body, "BUTTON_FIRMWARE", QRect(498, 310, 120, 28));

    // Footer: the left drawers' buttons, the versions, OK, Cancel, Apply.
    o.sensitivityPaneButton = button(body, "BUTTON_POINTER_PANE", QRect(18, 380, 96, 28));
    // Both left-pane buttons are checkable and carry the left arrow.
    o.sensitivityPaneButton->setCheckable(true);
    o.sensitivityPaneButton->setIcon(QIcon(QStringLiteral(":/artwork/ArrowLeft.svg")));
    o.advSettingsPaneButton = button(body, "BUTTON_ADVANCED_PANE", QRect(120, 380, 104, 28));
    o.advSettingsPaneButton->setCheckable(true);
    o.advSettingsPaneButton->setIcon(QIcon(QStringLiteral(":/artwork/ArrowLeft.svg")));

    auto* appVersion = label(body, "LABEL_APP_VERSION", QRect(228, 378, 102, 14), "small");
    appVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    appVersion->setWordWrap(false);
    // The version fields are plain text with an empty start; each one's accessible description is
    // the translated text of its caption.
    o.driverVersionField = new QLabel(body);
    o.driverVersionField->setTextFormat(Qt::PlainText);
    o.driverVersionField->setObjectName(QStringLiteral("driverVersionField"));
    o.driverVersionField->setGeometry(334, 378, 62, 14);
    o.driverVersionField->setProperty("role", "small");
    o.driverVersionField->setAccessibleDescription(tr("LABEL_APP_VERSION"));
    auto* fwVersion = label(body, "LABEL_FIRMWARE_VERSION", QRect(228, 396, 102, 14), "small");
    fwVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fwVersion->setWordWrap(false);
    o.firmwareVersionField = new QLabel(body);
    o.firmwareVersionField->setTextFormat(Qt::PlainText);
    o.firmwareVersionField->setObjectName(QStringLiteral("firmwareVersionField"));
    o.firmwareVersionField->setGeometry(334, 396, 62, 14);
    o.firmwareVersionField->setProperty("role", "small");
    o.firmwareVersionField->setAccessibleDescription(tr("LABEL_FIRMWARE_VERSION"));

    o.applyButton = button(body, "BUTTON_APPLY", QRect(400, 380, 70, 28));
    // Each footer button gets a fixed English accessible name, whatever its translated text.
    o.applyButton->setAccessibleName(QStringLiteral("Apply"));
    o.cancelButton = button(body, "BUTTON_CANCEL", QRect(476, 380, 70, 28));
    o.cancelButton->setAccessibleName(QStringLiteral("Cancel"));
    o.okButton = button(body, "BUTTON_OK", QRect(552, 380, 70, 28));
    o.okButton->setAccessibleName(QStringLiteral("OK"));
    // OK carries the default role.
    o.okButton->setProperty("role", "default");
}

void MainWindowLayout::buildRightDrawer() {
    MainWindowOutlets& o = fOutlets;
    auto* drawer = new ADrawerView(o.mainWindow);
    drawer->setObjectName(QStringLiteral("rightDrawer"));
    drawer->setAccessibleName(tr("PANE_ADVANCED_FUNCTION"));
    // right()+1 equals left + width, so the drawer starts exactly at the body's right edge with
    // width 0; its top is the body top plus half the height difference, which centres it on the
    // body.
    drawer->setGeometry(bodyRect().right() + 1,
                        bodyRect().top() + (kBodyHeight - kRightDrawerHeight) / 2, 0,
                        kRightDrawerHeight);
    drawer->setBackGroundImage(QStringLiteral("SablecoilAdvFuncPane.tiff"), true);
    o.rightDrawer = drawer;
    QWidget* c = drawer->contents();

    label(c, "TITLE_ADVANCED_FUNCTION", QRect(16, 10, 164, 18), "section");
    o.singleKeyButton =
        pill(c, tr("BUTTON_SINGLE_KEY"), tr("BUTTON_SINGLE_KEY"), QRect(14, 32, 94, 26));
    o.macroAddButton = pill(c, tr("BUTTON_MACRO"), tr("BUTTON_MACRO"), QRect(112, 32, 70, 26));
    auto* modes = new QButtonGroup(c);
    modes->addButton(o.singleKeyButton);
    modes->addButton(o.macroAddButton);

    o.keyEntryField = new QPlainTextEdit(c);
    o.keyEntryField->setObjectName(QStringLiteral("keyEntryField"));
    // The entry field is read-only and never takes focus; the window's filter records the keys,
    // and setTextBox makes the window write their text here.
    o.keyEntryField->setReadOnly(true);
    o.keyEntryField->setFocusPolicy(Qt::NoFocus);
    o.keyEntryField->setGeometry(14, 66, 168, 92);
    o.keyEntryField->setAccessibleName(tr("LABEL_KEY_ENTRY"));
    o.keyEntryField->setPlaceholderText(tr("LABEL_KEY_ENTRY_HINT"));
    o.keyEntryField->setAccessibleDescription(tr("LABEL_KEY_ENTRY_HINT"));
    o.mainWindow->setTextBox(o.keyEntryField);

    o.otfsButton = check(c, "BUTTON_OTFS", QRect(14, 164, 168, 22));

    // The delay field is an editable line, so the window's key filter leaves its keys to it and
    // typing a delay is not recorded as keys.
    o.macroDelayField = new QLineEdit(c);
    o.macroDelayField->setObjectName(QStringLiteral("macroDelayField"));
    o.macroDelayField->setGeometry(14, 194, 46, 24);
    // At most six characters.
    o.macroDelayField->setMaxLength(6);
    o.macroDelayField->setAlignment(Qt::AlignRight);
    o.macroDelayField->setAccessibleName(tr("LABEL_MACRO_DELAY"));
    label(c, "LABEL_MS", QRect(63, 194, 18, 24), "small");
    o.insertDelayButton = button(c, "BUTTON_INSERT_DELAY", QRect(82, 194, 100, 24));

    label(c, "LABEL_KEY_PRESS_RELEASE", QRect(16, 226, 78, 24), "small");
    o.fSpecialKeyDownButton = button(c, "BUTTON_KEY_DOWN", QRect(98, 226, 40, 24));
    o.fSpecialKeyDownButton->setAccessibleName(tr("BUTTON_KEY_DOWN_NAME"));
    o.fSpecialKeyUpButton = button(c, "BUTTON_KEY_UP", QRect(142, 226, 40, 24));
    o.fSpecialKeyUpButton->setAccessibleName(tr("BUTTON_KEY_UP_NAME"));

    // The three command menus and the special keys: labels under captions,
    // where the drawer's menu view rests.
    const QRect rest = drawerMenuRest(c->height());
    const struct {
        QLabel** field;
        const char* name;
        QLabel** caption;
        const char* captionKey;
    } selectors[] = {{&o.fAF1Text, "fAF1Text", &o.basicCommands, "MENU_BASIC_COMMANDS"},
                     {&o.fAF2Text, "fAF2Text", &o.advancedCommands, "MENU_ADVANCED_COMMANDS"},
                     {&o.fAF3Text, "fAF3Text", &o.mediaFunctions, "MENU_MEDIA_FUNCTIONS"},
                     {&o.fSKText, "fSKText", &o.specialKeys, "LABEL_SPECIAL_KEYS"}};
    for (int i = 0; i < 4; ++i) {
        // Rows are kDrawerRowPitch apart; each 10-pixel caption sits directly above its label.
        const int top = rest.top() + 1 + i * kDrawerRowPitch;
        *selectors[i].caption =
            caption(c, selectors[i].captionKey,
                    QRect(rest.left() + 4, top, MenuController::kDrawerMenuWidth, 10), "small");
        (*selectors[i].caption)->setWordWrap(false);
        *selectors[i].field =
            menuLabel(c, selectors[i].name,
                      QRect(rest.left() + 4, top + 10, MenuController::kDrawerMenuWidth,
                            MenuController::kEntryHeight));
        captionOf(*selectors[i].caption, *selectors[i].field);
    }
    // The special-key field starts with the MENU_NA text.
    o.fSKText->setText(tr("MENU_NA"));
    // The drawer menu view comes after the four selectors and rests on the same rectangle;
    // menuFields reads its geometry later.
    o.fDrawerMenuView = menuView(c, "fDrawerMenuView", rest, true);

    o.advFuncPaneButton = button(c, "BUTTON_DONE", QRect(14, 366, 168, 24));
    // Done has the default role, like OK.
    o.advFuncPaneButton->setProperty("role", "default");
}

void MainWindowLayout::buildLeftDrawer() {
    MainWindowOutlets& o = fOutlets;
    auto* drawer = new ADrawerView(o.mainWindow);
    drawer->setObjectName(QStringLiteral("leftDrawer"));
    drawer->setAccessibleName(tr("PANE_POINTER"));
    // The left drawers start at the body's left edge with width 0, centred vertically like the
    // right drawer; DrawerStack gives them their widths.
    drawer->setGeometry(bodyRect().left(), bodyRect().top() + (kBodyHeight - kLeftDrawerHeight) / 2,
                        0, kLeftDrawerHeight);
    // The drawer starts with DrawerStack's closed picture, which setLeftDrawers changes as the
    // panes open and close.
    drawer->setBackGroundImage(DrawerStack::kControlPanePicture, false);
    o.leftDrawer = drawer;
    QWidget* c = drawer->contents();

    // The handle: open the advanced settings beyond, or this pane again.
    o.extraSettingsPaneButton =
        lipButton(c, "BUTTON_ADVANCED_PANE", "ArrowLeft", QRect(3, 150, 14, 44));
    o.extraSensitivityPaneButton =
        lipButton(c, "BUTTON_POINTER_PANE", "ArrowRight", QRect(3, 208, 14, 44));

    label(c, "TITLE_POINTER", QRect(30, 12, 120, 16), "section");
    QLabel* sensitivity = caption(c, "LABEL_SENSITIVITY", QRect(30, 36, 120, 16), "body");
    // The two upper sliders are 124 wide and 26 high; the wheel and double-click sliders below are
    // 120 wide and 14 high.
    o.fSliderSensitivity = slider(c, QRect(28, 54, 124, 26), "LABEL_SENSITIVITY");
    captionOf(sensitivity, o.fSliderSensitivity);
    QLabel* acceleration = caption(c, "LABEL_ACCELERATION", QRect(30, 88, 120, 16), "body");
    o.fMasterAccel = slider(c, QRect(28, 106, 124, 26), "LABEL_ACCELERATION");
    captionOf(acceleration, o.fMasterAccel);
    QLabel* wheel = caption(c, "LABEL_WHEEL_SPEED", QRect(30, 140, 120, 16), "body");
    o.fScrollSpeed = slider(c, QRect(30, 160, 120, 14), "LABEL_WHEEL_SPEED");
    captionOf(wheel, o.fScrollSpeed);
    QLabel* dblClick = caption(c, "LABEL_DOUBLE_CLICK", QRect(30, 184, 120, 16), "body");
    o.fDblClickSpeed = slider(c, QRect(30, 204, 120, 14), "LABEL_DOUBLE_CLICK");
    captionOf(dblClick, o.fDblClickSpeed);

    o.fDblClickMovie = new CustomMovieView(c);
    o.fDblClickMovie->setObjectName(QStringLiteral("fDblClickMovie"));
    o.fDblClickMovie->setAccessibleName(tr("LABEL_DOUBLE_CLICK_TEST"));
    o.fDblClickMovie->setGeometry(30, 236, 120, 84);
    (void)o.fDblClickMovie->loadMovie(); // a resource of the program: an empty view at worst
    // The caption under the movie is centred through the label that captionOf returns.
    captionOf(caption(c, "LABEL_DOUBLE_CLICK_TEST", QRect(30, 326, 120, 30), "small"),
              o.fDblClickMovie)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void MainWindowLayout::buildLeftLeftDrawer() {
    MainWindowOutlets& o = fOutlets;
    auto* drawer = new ADrawerView(o.mainWindow);
    drawer->setObjectName(QStringLiteral("leftleftDrawer"));
    drawer->setAccessibleName(tr("PANE_ADVANCED_SETTINGS"));
    drawer->setGeometry(bodyRect().left(), bodyRect().top() + (kBodyHeight - kLeftDrawerHeight) / 2,
                        0, kLeftDrawerHeight);
    drawer->setBackGroundImage(QStringLiteral("SablecoilAdvSetPane.tiff"), false);
    o.leftleftDrawer = drawer;
    QWidget* c = drawer->contents();

    label(c, "TITLE_ADVANCED_SETTINGS", QRect(26, 12, 110, 16), "section");
    // check narrows these boxes to their text's width, at most 114.
    o.fMasterSensitivityOn = check(c, "BUTTON_SEPARATE_XY", QRect(24, 36, 114, 36));
    QLabel* axisX = caption(c, "LABEL_AXIS_X", QRect(26, 80, 110, 14), "small");
    o.fMasterSensitivityX = slider(c, QRect(24, 94, 112, 20), "LABEL_SENSITIVITY_X");
    captionOf(axisX, o.fMasterSensitivityX);
    QLabel* axisY = caption(c, "LABEL_AXIS_Y", QRect(26, 122, 110, 14), "small");
    // The Y-axis slider is vertical, 24 wide and 112 high, below its caption at y 122.
    o.fMasterSensitivityY = slider(c, QRect(60, 136, 24, 112), "LABEL_SENSITIVITY_Y", Qt::Vertical);
    captionOf(axisY, o.fMasterSensitivityY);
    o.fMasterAccelOn = check(c, "BUTTON_ACCELERATION_ON", QRect(24, 262, 114, 36));
    o.fOTFSOnScreenOn = check(c, "BUTTON_OTFS_ON_SCREEN", QRect(24, 304, 114, 36));
}
