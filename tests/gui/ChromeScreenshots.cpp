// SPDX-License-Identifier: MIT
// sablecoil-chrome-screenshots: renders the main window in each drawer state
// and each of the six dialogs to PNG files, over a plain desktop-like
// backdrop so that the windows' transparent parts show. Run it under Xvfb;
// QT_SCALE_FACTOR=2 gives the pictures at a device pixel ratio of 2.
//
//   sablecoil-chrome-screenshots OUTPUT_DIR [SUFFIX]
#include "ADialogController.h"
#include "ADrawerView.h"
#include "AScMenuItem.h"
#include "CellSlider.h"
#include "CustomMovieView.h"
#include "CustomWindow.h"
#include "DialogLayout.h"
#include "DrawerStack.h"
#include "KeyInputWindow.h"
#include "MainWindowLayout.h"
#include "MenuController.h"
#include "SliderController.h"
#include "Strings/LocalizedStrings.h"

#include "Platform/driver/DeviceProtocol.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

bool save(QWidget* window, const QString& dir, const QString& name, const QString& suffix) {
    window->show();
    QApplication::processEvents();
    const QPixmap shot = window->grab();
    const qreal ratio = shot.devicePixelRatio();
    const QSize logical = window->size() + QSize(48, 48);
    QImage out((QSizeF(logical) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    QPainter p(&out);
    QLinearGradient backdrop(0, 0, logical.width(), logical.height());
    backdrop.setColorAt(0, QColor(0x4b, 0x5d, 0x78));
    backdrop.setColorAt(1, QColor(0x22, 0x2a, 0x38));
    p.fillRect(QRect(QPoint(0, 0), logical), backdrop);
    p.drawPixmap(QPoint(24, 24), shot);
    p.end();
    const QString path = QDir(dir).filePath(name + suffix + QStringLiteral(".png"));
    if (!out.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The dialog window drawn in the middle of a picture of the main window.
bool saveOver(const QPixmap& main, QWidget* dialog, const QString& dir, const QString& name,
              const QString& suffix) {
    dialog->show();
    QApplication::processEvents();
    const QPixmap top = dialog->grab();
    const qreal ratio = main.devicePixelRatio();
    const QSize logical = (QSizeF(main.size()) / ratio).toSize() + QSize(48, 48);
    QImage out((QSizeF(logical) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    QPainter p(&out);
    QLinearGradient backdrop(0, 0, logical.width(), logical.height());
    backdrop.setColorAt(0, QColor(0x4b, 0x5d, 0x78));
    backdrop.setColorAt(1, QColor(0x22, 0x2a, 0x38));
    p.fillRect(QRect(QPoint(0, 0), logical), backdrop);
    p.drawPixmap(QPoint(24, 24), main);
    const QSize topSize = (QSizeF(top.size()) / top.devicePixelRatio()).toSize();
    p.drawPixmap(
        QPoint((logical.width() - topSize.width()) / 2, (logical.height() - topSize.height()) / 2),
        top);
    p.end();
    dialog->hide();
    const QString path = QDir(dir).filePath(name + suffix + QStringLiteral(".png"));
    if (!out.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Values a user would see on a configured mouse.
void fillDemo(const MainWindowOutlets& o) {
    o.profile2Button->setChecked(true);
    o.dpi1800Button->setChecked(true);
    o.pollRate1000HzButton->setChecked(true);
    o.rightHandedButton->setChecked(true);
    o.scrollButtonButton->setChecked(true);
    o.glowLogoButton->setChecked(true);
    o.driverVersionField->setText(QStringLiteral("2.0.2"));
    o.firmwareVersionField->setText(QStringLiteral("1.20"));
    SliderController sliders(nullptr, SliderController::controlsOf(o));
    sliders.awakeFromNib();
    o.fSliderSensitivity->setDoubleValue(6.5);
    o.fMasterAccel->setDoubleValue(1.2);
    o.fMasterSensitivityX->setDoubleValue(7.0);
    o.fMasterSensitivityY->setDoubleValue(5.0);
    o.fScrollSpeed->setDoubleValue(12.0);
    o.fDblClickSpeed->setDoubleValue(6.0);
    o.fMasterSensitivityOn->setChecked(true);
    o.fOTFSOnScreenOn->setChecked(true);
    o.fDblClickMovie->loadMovie();
    o.singleKeyButton->setChecked(true);
    o.macroDelayField->setText(QStringLiteral("50"));
}

// The inputs' functions, set through the menus as the program sets them (a
// long name gets the smaller font the program gives it), and marked in their
// menus.
void fillFunctions(const MenuController& menus) {
    const char* const assigned[] = {"MENU_CLICK",    "MENU_MENU",    "MENU_DBL_CLICK",
                                    "MENU_ADV_FUNC", "MENU_DPI_SET", "MENU_SCR_UP",
                                    "MENU_SCR_DWN"};
    const int shownTypes[] = {kMapClick,  kMapMenu,     kMapDoubleClick, kMapAdvFunc,
                              kMapDpiSet, kMapScrollUp, kMapScrollDown};
    for (std::size_t i = 0; i < 7; ++i) {
        AScMenuItem* item = menus.controlArray()[i];
        item->setTextName(qtTrId(assigned[i]));
        item->setMapTypeOfSelectedItem(shownTypes[i]);
    }
}

// Virtual key codes of the keys the macro picture records.
constexpr std::uint16_t kVkA = 0x00;
constexpr std::uint16_t kVkB = 0x0B;
constexpr std::uint16_t kVkShift = 0x38;

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [SUFFIX [LANGUAGE]]\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString suffix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(dir);
    // The application's own texts, English unless a language is named, so
    // the pictures read as the program does.
    const QLocale locale =
        argc > 3 ? QLocale(QString::fromLocal8Bit(argv[3])) : QLocale(QLocale::English);
    LocalizedStrings::install(app, locale);
    bool ok = true;

    MainWindowLayout layout;
    const MainWindowOutlets& o = layout.outlets();
    // The assignment menus dress the input labels as in the program.
    MenuController menus(layout.menuFields(), nullptr);
    menus.setupMenus();
    fillDemo(o);
    fillFunctions(menus);
    DrawerStack* d = o.drawers;
    ok &= save(o.mainWindow, dir, QStringLiteral("main-0-closed"), suffix);
    // The buttons as a user's clicks leave them before each request.
    o.sensitivityPaneButton->setChecked(true);
    d->setLeftDrawers(DrawerStack::kOpenControlPane);
    ok &= save(o.mainWindow, dir, QStringLiteral("main-1-control-pane"), suffix);
    o.extraSettingsPaneButton->setChecked(true);
    d->setLeftDrawers(DrawerStack::kOpenAdvSettingsPane);
    ok &= save(o.mainWindow, dir, QStringLiteral("main-5-both-panes"), suffix);
    o.sensitivityPaneButton->setChecked(false);
    d->setLeftDrawers(DrawerStack::kCloseControlPane);
    ok &= save(o.mainWindow, dir, QStringLiteral("main-3-advanced-settings"), suffix);
    o.extraSettingsPaneButton->setChecked(false);
    d->setLeftDrawers(DrawerStack::kCloseAdvSettingsPane);

    // The assignment menus: button 3's menu open, the pointer on one entry.
    menus.pressTextField(o.fB3Text);
    for (AScMenuItem* entry : menus.currentArray()) {
        if (entry->tag() == kMapAdvFunc) {
            entry->highlight(menus.menuHighLight());
        }
    }
    ok &= save(o.mainWindow, dir, QStringLiteral("main-menu-open"), suffix);
    menus.pressTextField(o.fB3Text);
    // Button 5's menu, which has no room below its label: it opens above the
    // input's caption.
    menus.pressTextField(o.fB5Text);
    ok &= save(o.mainWindow, dir, QStringLiteral("main-menu-button5"), suffix);
    menus.pressTextField(o.fB5Text);
    // Button 1, the last clicking input, about to be given another function.
    menus.pressTextField(o.fB1Text);
    for (AScMenuItem* entry : menus.currentArray()) {
        if (entry->tag() == kMapOtfs) {
            entry->highlight(menus.menuHighLight());
        }
    }
    QApplication::processEvents();
    const QPixmap menuOpen = o.mainWindow->grab();
    menus.pressTextField(o.fB1Text);

    // The editor as Button 4's "Advanced Function" entry opens it, in single-key mode.
    // The key window has taken one key, B.
    d->openRightDrawer();
    menus.setDrawerMenusHidden(false);
    KeyInputWindow* keys = o.mainWindow;
    // Single-key mode as the editor sets it: no delays, no key-up, no on-the-fly.
    o.insertDelayButton->hide();
    o.fSpecialKeyUpButton->hide();
    o.otfsButton->setEnabled(false);
    keys->setIsMacro(false);
    keys->notifyBegin();
    keys->handleKeyDown(kVkB);
    keys->handleKeyUp(kVkB);
    ok &= save(o.mainWindow, dir, QStringLiteral("main-right-drawer"), suffix);
    // The 25 special keys: in two columns above their caption.
    menus.pressTextField(o.fSKText);
    ok &= save(o.mainWindow, dir, QStringLiteral("main-menu-special-keys"), suffix);
    menus.pressTextField(o.fSKText);
    keys->notifyEndWithMapping(nullptr, false);
    // The editor in macro mode with a macro recorded by the key window:
    // Shift down, A, Shift up, a 100 ms pause, B.
    o.macroAddButton->setChecked(true);
    o.otfsButton->setEnabled(true);
    o.otfsButton->setChecked(true);
    o.insertDelayButton->show();
    o.fSpecialKeyUpButton->show();
    o.basicCommands->setEnabled(false);
    o.advancedCommands->setEnabled(false);
    o.mediaFunctions->setEnabled(false);
    menus.setDrawerMenusActive(false);
    o.fSKText->setText(QStringLiteral("F5"));
    keys->setIsMacro(true);
    keys->notifyBegin();
    keys->flagsChanged(kVkShift, true);
    keys->handleKeyDown(kVkA);
    keys->handleKeyUp(kVkA);
    keys->flagsChanged(kVkShift, false);
    keys->addDelay(100);
    keys->handleKeyDown(kVkB);
    keys->handleKeyUp(kVkB);
    ok &= save(o.mainWindow, dir, QStringLiteral("main-editor-macro"), suffix);
    keys->notifyEndWithMapping(nullptr, false);

    // The Save dialog as the configuration dialog opens it: the desktop's own,
    // without the window's style sheet.
    const std::unique_ptr<QFileDialog> fileDialog =
        ADialogController::makeFileDialog(o.mainWindow, ADialogController::FileMode::Save);
    // A folder of the user's with two saved configurations.
    QTemporaryDir saved;
    for (const char* name : {"my-mouse.plist", "games.plist"}) {
        QFile file(QDir(saved.path()).filePath(QLatin1String(name)));
        if (file.open(QIODevice::WriteOnly)) {
            file.write("<plist/>\n");
        }
    }
    fileDialog->setDirectory(saved.path());
    ok &= save(fileDialog.get(), dir, QStringLiteral("dialog-file-save"), suffix);
    fileDialog->hide();
    o.mainWindow->hide();

    DialogLayout dialogs;
    const DialogOutlets& g = dialogs.outlets();
    g.settings.fDPI1800->setChecked(true);
    g.switcher.fPro1->setChecked(true);
    ok &= save(g.startup.startupWindow, dir, QStringLiteral("dialog-startup"), suffix);
    ok &= save(g.config.configWindow, dir, QStringLiteral("dialog-config"), suffix);
    ok &= save(g.settings.settingsWindow, dir, QStringLiteral("dialog-settings"), suffix);
    ok &= save(g.switcher.switchWindow, dir, QStringLiteral("dialog-switch"), suffix);
    ok &= save(g.confirm.confirmWindow, dir, QStringLiteral("dialog-confirm"), suffix);
    ok &= save(g.clickWarn.clickWarnWindow, dir, QStringLiteral("dialog-click-warning"), suffix);
    // The click warning as it comes up over the window when the last
    // clicking input is given another function.
    ok &= saveOver(menuOpen, g.clickWarn.clickWarnWindow, dir,
                   QStringLiteral("main-menu-click-warning"), suffix);
    delete o.mainWindow;
    return ok ? 0 : 1;
}
