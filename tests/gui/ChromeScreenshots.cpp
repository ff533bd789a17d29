// sablecoil-chrome-screenshots: renders the main window in each drawer state
// and each of the six dialogs to PNG files, over a plain desktop-like
// backdrop so that the windows' transparent parts show. Run it under Xvfb;
// QT_SCALE_FACTOR=2 gives the pictures at a device pixel ratio of 2.
//
//   sablecoil-chrome-screenshots OUTPUT_DIR [SUFFIX]
#include "ADrawerView.h"
#include "CellSlider.h"
#include "CustomMovieView.h"
#include "CustomWindow.h"
#include "DialogLayout.h"
#include "DrawerStack.h"
#include "LocalizedStrings.h"
#include "MainWindowLayout.h"
#include "SliderController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTranslator>

#include <cstdio>

namespace {

// The English texts of the chrome's keys, for pictures that read as the
// application does (the application itself takes them from its translations).
class EnglishTexts : public QTranslator {
public:
    QString translate(const char* /*context*/, const char* sourceText,
                      const char* /*disambiguation*/, int /*n*/) const override {
        static const QHash<QString, QString> sTexts = {
            {"APP_TITLE", "Sablecoil"},
            {"LABEL_PROFILE", "PROFILE"},
            {"LABEL_RESOLUTION", "RESOLUTION"},
            {"DPI_450", "450 dpi"},
            {"DPI_900", "900 dpi"},
            {"DPI_1800", "1800 dpi"},
            {"DPI_3500", "3500 dpi"},
            {"LABEL_REPORT_RATE", "REPORT RATE"},
            {"RATE_125", "125 Hz"},
            {"RATE_500", "500 Hz"},
            {"RATE_1000", "1000 Hz"},
            {"LABEL_MOUSE", "Mouse"},
            {"LABEL_HAND", "HAND"},
            {"LABEL_LIGHTS", "LIGHTS"},
            {"BUTTON_CONFIGURATION", "Configuration…"},
            {"BUTTON_HELP", "Help"},
            {"BUTTON_FIRMWARE", "Firmware update"},
            {"BUTTON_POINTER_PANE", "Pointer"},
            {"BUTTON_ADVANCED_PANE", "Advanced"},
            {"LABEL_APP_VERSION", "Application"},
            {"LABEL_FIRMWARE_VERSION", "Firmware"},
            {"BUTTON_APPLY", "Apply"},
            {"BUTTON_CANCEL", "Cancel"},
            {"BUTTON_OK", "OK"},
            {"PANE_ADVANCED_FUNCTION", "Advanced function"},
            {"TITLE_ADVANCED_FUNCTION", "ADVANCED FUNCTION"},
            {"BUTTON_SINGLE_KEY", "Single key"},
            {"BUTTON_MACRO", "Macro"},
            {"LABEL_KEY_ENTRY", "Keys"},
            {"LABEL_KEY_ENTRY_HINT", "Press the keys to assign"},
            {"BUTTON_OTFS", "On-the-fly sensitivity"},
            {"LABEL_MACRO_DELAY", "Delay in milliseconds"},
            {"LABEL_MS", "ms"},
            {"BUTTON_INSERT_DELAY", "Insert delay"},
            {"MENU_BASIC_COMMANDS", "Basic commands"},
            {"MENU_ADVANCED_COMMANDS", "Advanced commands"},
            {"MENU_MEDIA_FUNCTIONS", "Media functions"},
            {"LABEL_SPECIAL_KEYS", "SPECIAL KEYS"},
            {"BUTTON_KEY_DOWN", "▼"},
            {"BUTTON_KEY_UP", "▲"},
            {"BUTTON_KEY_DOWN_NAME", "Add key press"},
            {"BUTTON_KEY_UP_NAME", "Add key release"},
            {"BUTTON_DONE", "Done"},
            {"PANE_POINTER", "Pointer settings"},
            {"TITLE_POINTER", "POINTER"},
            {"LABEL_SENSITIVITY", "Sensitivity"},
            {"LABEL_ACCELERATION", "Acceleration"},
            {"LABEL_WHEEL_SPEED", "Wheel speed"},
            {"LABEL_DOUBLE_CLICK", "Double-click speed"},
            {"LABEL_DOUBLE_CLICK_TEST", "Double-click the picture to test"},
            {"PANE_ADVANCED_SETTINGS", "Advanced settings"},
            {"TITLE_ADVANCED_SETTINGS", "ADVANCED"},
            {"BUTTON_SEPARATE_XY", "Separate X, Y"},
            {"LABEL_AXIS_X", "Horizontal (X)"},
            {"LABEL_SENSITIVITY_X", "Horizontal sensitivity"},
            {"LABEL_AXIS_Y", "Vertical (Y)"},
            {"LABEL_SENSITIVITY_Y", "Vertical sensitivity"},
            {"BUTTON_ACCELERATION_ON", "Acceleration"},
            {"BUTTON_OTFS_ON_SCREEN", "Show level"},
            {"STARTUP_TITLE", "No mouse found"},
            {"STARTUP_TEXT", "No Sablecoil mouse is connected. You can still edit the settings; "
                             "they apply when the mouse is plugged in."},
            {"CONFIG_TITLE", "Configuration"},
            {"CONFIG_LOAD", "Load…"},
            {"CONFIG_SAVE", "Save…"},
            {"CONFIG_RESET_ALL", "Reset all profiles"},
            {"CONFIG_RESET_PROFILE", "Reset this profile"},
            {"CONFIG_AUTO_SAVE", "Save automatically"},
            {"CONFIG_TEXT", "Load or save all five profiles as one file, or return them to "
                            "the factory settings."},
            {"SETTINGS_TITLE", "Resolution switch"},
            {"SETTINGS_TEXT", "Choose what the button does to the resolution."},
            {"TARGET_DPI_UP", "Next resolution"},
            {"TARGET_DPI_DOWN", "Previous resolution"},
            {"SWITCH_TITLE", "Profile switch"},
            {"SWITCH_TEXT", "Choose the profile the button switches to."},
            {"TARGET_PROFILE_UP", "Next profile"},
            {"TARGET_PROFILE_DOWN", "Previous profile"},
            {"CONFIRM_TITLE", "Are you sure?"},
            {"CONFIRM_TEXT", "The settings go back to the factory settings. This cannot be "
                             "undone."},
            {"CLICK_WARN_TITLE", "One button must click"},
            {"CLICK_WARN_TEXT", "At least one button has to stay a click, or the mouse could "
                                "not click any more."},
        };
        return sTexts.value(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }
};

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
    o.keyEntryField->setPlainText(QStringLiteral("<Ctrl down><C down><C up><Ctrl up>"));
    o.macroDelayField->setText(QStringLiteral("50"));
    o.specialKeys->addItem(QStringLiteral("Esc"));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [SUFFIX]\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString suffix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(dir);
    // The application's own table first; the chrome's English for any key
    // it does not have yet.
    EnglishTexts english;
    QCoreApplication::installTranslator(&english);
    LocalizedStrings::install(app, QLocale(QLocale::English));
    bool ok = true;

    MainWindowLayout layout;
    const MainWindowOutlets& o = layout.outlets();
    fillDemo(o);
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
    d->openRightDrawer();
    ok &= save(o.mainWindow, dir, QStringLiteral("main-right-drawer"), suffix);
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
    delete o.mainWindow;
    return ok ? 0 : 1;
}
