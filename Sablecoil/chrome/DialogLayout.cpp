// SPDX-License-Identifier: MIT
// DialogLayout: the six modal windows on their pictures.
#include "DialogLayout.h"

#include "ATargetButton.h"
#include "ChromeStyle.h"
#include "ClickWarnView.h"
#include "ConfigView.h"
#include "ConfirmView.h"
#include "CustomWindow.h"
#include "SettingsView.h"
#include "StartupView.h"
#include "SwitchView.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Every label and title is looked up by its key through qtTrId.
QString tr(const char* key) {
    return qtTrId(key);
}

// A window on its picture view; the window takes the picture's size.
template <typename View>
CustomWindow* dialogWindow(const char* objectName, const char* titleKey, View** view) {
    // Made without a parent, so nothing else deletes it; DialogLayout's destructor does.
    auto* window = new CustomWindow();
    window->setObjectName(QLatin1String(objectName));
    window->setWindowTitle(tr(titleKey));
    window->setAccessibleName(tr(titleKey));
    ChromeStyle::apply(window);
    *view = new View(window);
    (*view)->setAccessibleName(tr(titleKey));
    // The view has already sized itself to its picture, so the window takes the picture's exact
    // size and cannot be resized.
    window->setFixedSize((*view)->sizeHint());
    auto* title = new QLabel(tr(titleKey), *view);
    title->setProperty("role", "title");
    // The title spans the view less 20 px on each side, 22 px high, near the top edge.
    title->setGeometry(20, 10, (*view)->width() - 40, 22);
    return window;
}

QLabel* text(QWidget* parent, const char* key, const QRect& r) {
    auto* l = new QLabel(tr(key), parent);
    l->setProperty("role", "body");
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(r);
    return l;
}

QPushButton* button(QWidget* parent, const char* key, const char* name, const QRect& r) {
    auto* b = new QPushButton(tr(key), parent);
    b->setGeometry(r);
    // With no name given, no accessible name is set on the button.
    if (name != nullptr) {
        b->setAccessibleName(QLatin1String(name));
    }
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QPushButton* okButton(QWidget* parent, const QRect& r) {
    QPushButton* b = button(parent, "BUTTON_OK", "OK", r);
    // The role property is set as well as the default flag, so the button can be told apart by its
    // property.
    b->setProperty("role", "default");
    b->setDefault(true);
    return b;
}

// A target button: a pill that the controller keeps exclusive.
QRadioButton* target(QWidget* parent, const QString& text, const QString& name, const QRect& r) {
    // Made as an ATargetButton but handed back as a QRadioButton, the type the outlets hold.
    auto* b = new ATargetButton(text, parent);
    b->setProperty("role", "pill");
    b->setGeometry(r);
    b->setAccessibleName(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// OK, Cancel and Apply (when apply is given) at the bottom right of view.
void bottomButtons(QWidget* view, QPushButton** ok, QPushButton** cancel, QPushButton** apply) {
    // The buttons are 80 px wide with 8 px gaps and a 20 px right margin. For a view 400 wide and
    // 150 high: y = 104, OK at x 300, Cancel at 212, Apply at 124.
    const int y = view->height() - 46;
    int x = view->width() - 20 - 80;
    *ok = okButton(view, QRect(x, y, 80, 28));
    x -= 88;
    *cancel = button(view, "BUTTON_CANCEL", "Cancel", QRect(x, y, 80, 28));
    // The view was made a child of its window in dialogWindow, so window() reaches the
    // CustomWindow; the cast is skipped if it does not.
    if (auto* window = qobject_cast<CustomWindow*>(view->window())) {
        window->setCancelButton(*cancel); // Escape acts as Cancel
    }
    if (apply != nullptr) {
        x -= 88;
        *apply = button(view, "BUTTON_APPLY", "Apply", QRect(x, y, 80, 28));
    }
}

} // namespace

DialogLayout::DialogLayout() {
    buildStartup();
    buildConfig();
    buildSettings();
    buildSwitch();
    buildConfirm();
    buildClickWarn();
    // fitTexts runs once all six windows exist, after their labels and buttons are placed.
    const DialogOutlets& o = fOutlets;
    for (CustomWindow* window :
         {o.startup.startupWindow, o.config.configWindow, o.settings.settingsWindow,
          o.switcher.switchWindow, o.confirm.confirmWindow, o.clickWarn.clickWarnWindow}) {
        ChromeStyle::fitTexts(window);
    }
}

// Each window deletes its view and controls as Qt children, so only the six windows are deleted
// here.
DialogLayout::~DialogLayout() {
    delete fOutlets.startup.startupWindow;
    delete fOutlets.config.configWindow;
    delete fOutlets.settings.settingsWindow;
    delete fOutlets.switcher.switchWindow;
    delete fOutlets.confirm.confirmWindow;
    delete fOutlets.clickWarn.clickWarnWindow;
}

void DialogLayout::buildStartup() {
    StartupWindowOutlets& o = fOutlets.startup;
    o.startupWindow = dialogWindow("startupWindow", "STARTUP_TITLE", &o.view);
    // The text leaves 104 px on the left and 20 px on the right.
    text(o.view, "STARTUP_TEXT", QRect(104, 52, o.view->width() - 124, 84));
    bottomButtons(o.view, &o.fStartupOK, &o.fStartupCancel, nullptr);
}

void DialogLayout::buildConfig() {
    ConfigWindowOutlets& o = fOutlets.config;
    o.configWindow = dialogWindow("configWindow", "CONFIG_TITLE", &o.view);
    // The four function buttons make a 2 by 2 grid: columns at x 20 and 206, rows at y 52 and 92,
    // each 174 by 32.
    const struct {
        QPushButton** button;
        const char* key;
        QRect r;
    } functions[] = {{&o.fConfigLoad, "CONFIG_LOAD", QRect(20, 52, 174, 32)},
                     {&o.fConfigSave, "CONFIG_SAVE", QRect(206, 52, 174, 32)},
                     {&o.fConfigResetAll, "CONFIG_RESET_ALL", QRect(20, 92, 174, 32)},
                     {&o.fConfigResetPro, "CONFIG_RESET_PROFILE", QRect(206, 92, 174, 32)}};
    // No accessible name is passed, so none is set on these buttons.
    for (const auto& f : functions) {
        *f.button = button(o.view, f.key, nullptr, f.r);
        (*f.button)->setCheckable(true);
    }
    o.fConfigAuto = new QCheckBox(tr("CONFIG_AUTO_SAVE"), o.view);
    // As wide as its text, so that a click beside it does not count.
    o.fConfigAuto->ensurePolished();
    // ensurePolished applies the style first, so sizeHint measures the text in its final font; the
    // width is capped at 356, the width of the text below it.
    o.fConfigAuto->setGeometry(22, 142, std::min(356, o.fConfigAuto->sizeHint().width()), 22);
    // The body role set by text() is replaced by "small".
    text(o.view, "CONFIG_TEXT", QRect(22, 168, 356, 34))->setProperty("role", "small");
    bottomButtons(o.view, &o.fConfigOK, &o.fConfigCancel, &o.fConfigApply);
}

void DialogLayout::buildSettings() {
    SettingsWindowOutlets& o = fOutlets.settings;
    o.settingsWindow = dialogWindow("settingsWindow", "SETTINGS_TITLE", &o.view);
    text(o.view, "SETTINGS_TEXT", QRect(20, 46, 300, 30));
    // The translated text also serves as the accessible name.
    o.fDPIUp = target(o.view, tr("TARGET_DPI_UP"), tr("TARGET_DPI_UP"), QRect(20, 80, 166, 30));
    o.fDPIDown =
        target(o.view, tr("TARGET_DPI_DOWN"), tr("TARGET_DPI_DOWN"), QRect(194, 80, 166, 30));
    const struct {
        QRadioButton** button;
        const char* key;
        const char* name;
    } stages[] = {{&o.fDPI450, "DPI_450", "450 dpi"},
                  {&o.fDPI900, "DPI_900", "900 dpi"},
                  {&o.fDPI1800, "DPI_1800", "1800 dpi"},
                  {&o.fDPI3500, "DPI_3500", "3500 dpi"}};
    // Stage i sits at x = 20 + 87i, 79 px wide: 20, 107, 194, 281. The last ends at 360, level
    // with the right edge of the down button (194 + 166).
    for (int i = 0; i < 4; ++i) {
        *stages[i].button = target(o.view, tr(stages[i].key), QString::fromLatin1(stages[i].name),
                                   QRect(20 + i * 87, 120, 79, 30));
    }
    bottomButtons(o.view, &o.fDPIOK, &o.fDPICancel, &o.fDPIApply);
}

void DialogLayout::buildSwitch() {
    SwitchWindowOutlets& o = fOutlets.switcher;
    o.switchWindow = dialogWindow("switchWindow", "SWITCH_TITLE", &o.view);
    text(o.view, "SWITCH_TEXT", QRect(20, 46, 300, 30));
    o.fProUp =
        target(o.view, tr("TARGET_PROFILE_UP"), tr("TARGET_PROFILE_UP"), QRect(20, 80, 166, 30));
    o.fProDown = target(o.view, tr("TARGET_PROFILE_DOWN"), tr("TARGET_PROFILE_DOWN"),
                        QRect(194, 80, 166, 30));
    QRadioButton** profiles[] = {&o.fPro1, &o.fPro2, &o.fPro3, &o.fPro4, &o.fPro5};
    // Profile i sits at x = 20 + 69i, 63 px wide: 20, 89, 158, 227, 296. It shows the digit i + 1,
    // and its accessible name "Profile n" is not translated.
    for (int i = 0; i < 5; ++i) {
        *profiles[i] =
            target(o.view, QString::number(i + 1), QStringLiteral("Profile %1").arg(i + 1),
                   QRect(20 + i * 69, 120, 63, 30));
    }
    bottomButtons(o.view, &o.fProOK, &o.fProCancel, &o.fProApply);
}

void DialogLayout::buildConfirm() {
    ConfirmWindowOutlets& o = fOutlets.confirm;
    o.confirmWindow = dialogWindow("confirmWindow", "CONFIRM_TITLE", &o.view);
    text(o.view, "CONFIRM_TEXT", QRect(96, 48, o.view->width() - 116, 70));
    bottomButtons(o.view, &o.fConfirmOK, &o.fConfirmCancel, nullptr);
}

void DialogLayout::buildClickWarn() {
    ClickWarnWindowOutlets& o = fOutlets.clickWarn;
    o.clickWarnWindow = dialogWindow("clickWarnWindow", "CLICK_WARN_TITLE", &o.view);
    text(o.view, "CLICK_WARN_TEXT", QRect(96, 48, o.view->width() - 116, 70));
    const int y = o.view->height() - 46;
    // Placed where bottomButtons puts OK: 100 px from the right edge and 46 px from the bottom.
    o.fClickWarnOK = okButton(o.view, QRect(o.view->width() - 100, y, 80, 28));
    o.clickWarnWindow->setCancelButton(o.fClickWarnOK); // its only answer
}
