// SPDX-License-Identifier: MIT
// The application's main window under Qt's offscreen platform for GUI tests:
// a second-generation mouse plugged in, its settings in a private
// configuration folder, the whole application built and launched as the
// program does, the dialogs answered once they run, and the pointer sent
// through the window as the window system sends it. The fixture of the menu,
// editor and window tests.
#pragma once

#include "ADialogController.h"
#include "AMenuView.h"
#include "ApplicationParts.h"
#include "CustomWindow.h"
#include "DialogOutlets.h"
#include "MainController.h"
#include "MainWindowOutlets.h"
#include "MenuController.h"
#include "Model/APrefsController.h"
#include "Model/ButtonMapping.h"
#include "Strings/LocalizedStrings.h"

#include "Platform/driver/DeviceProtocol.h"
#include "Platform/settings/SettingsDomain.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/FakePlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace AppWindow {

using EventLoopWait::kWaitMs;
using EventLoopWait::waitUntil;

inline PlistValue Settings() {
    PlistValue profile = PlistValue::dictionary({{"Resolution", PlistValue::int32(2)},
                                                 {"PollingRate", PlistValue::int32(1)},
                                                 {"Sensitivity", PlistValue::real(5.0)}});
    PlistValue profiles = PlistValue::array();
    for (int n = 0; n <= 5; ++n) {
        profiles.append(profile);
    }
    return PlistValue::dictionary({{"PrefIsActive", PlistValue::int16(1)},
                                   {"ProfileNumber", PlistValue::int32(1)},
                                   {"ProfileArray", profiles},
                                   {"FirmwareVersion", PlistValue::int32(0x0201)}});
}

inline QString text(const char* key) {
    return qtTrId(key);
}

inline QColor backgroundOf(const QLabel* field) {
    return field->property("menuBackground").value<QColor>();
}

class AppWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fConfig.isValid());
        qputenv("XDG_CONFIG_HOME", fConfig.path().toUtf8());
        fTranslator = LocalizedStrings::install(*QCoreApplication::instance());
        plugMouse(true);
        if (storesDefaultSettings()) {
            store(Settings());
        }
    }
    void TearDown() override {
        fParts.reset();
        if (fTranslator != nullptr) {
            QCoreApplication::removeTranslator(fTranslator);
            delete fTranslator;
        }
    }

    // Whether SetUp stores Settings() (else each test stores its own, or none).
    virtual bool storesDefaultSettings() const { return true; }
    // Lets a test replace the parts' neighbours (the menus' hooks, the
    // dialogs' and the window's seams) before the window shows.
    virtual void hookParts() {}

    void plugMouse(bool present) {
        fPlatform.fRegistry.services.clear();
        if (present) {
            fPlatform.fRegistry.add("/com/orvix/driver/OrvixSablecoilDriver/1", kSablecoilVendorId,
                                    kSablecoilV2ProductId);
        }
    }
    static void store(const PlistValue& settings) {
        SettingsDomain domain(SettingsDomain::kSecondGeneration);
        ASSERT_TRUE(domain.setMultiple(settings).ok());
    }

    // Builds the application and launches it as the program does; with
    // waitForStart, waits for its start-up to end.
    void start(bool waitForStart = true) {
        fParts = std::make_unique<ApplicationParts>();
        main().setSettingsWaitInterval(20);
        hookParts();
        fParts->launch();
        if (waitForStart) {
            ASSERT_TRUE(waitUntil([this] { return main().isStarted(); }));
        }
    }

    // Starts the application, gives the inputs these map types and shows the window.
    void launch(const std::vector<int>& types = {0, 1, 0, 0, 0, 10, 11}) {
        start();
        if (HasFatalFailure()) {
            return;
        }
        for (int i = 0; i < static_cast<int>(types.size()); ++i) {
            prefs().mappingForButton(i)->forceMapType(types[static_cast<std::size_t>(i)]);
        }
        main().setupMenus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w().mainWindow));
    }

    // Presses the dialog's button once it runs modally (bounded: a run that
    // never starts is counted as unanswered, so that the test can fail on it).
    void answerModal(CustomWindow* window, QAbstractButton* button) {
        auto* timer = new QTimer(w().mainWindow);
        auto deadline = std::make_shared<QDeadlineTimer>(kWaitMs);
        QObject::connect(timer, &QTimer::timeout, timer, [=, this] {
            if (window->isRunningModal() && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                ++fAnsweredModals;
                QTest::mouseClick(button, Qt::LeftButton);
            } else if (deadline->hasExpired()) {
                timer->stop();
                timer->deleteLater();
                ++fUnansweredModals;
            }
        });
        timer->start(10);
    }

    // The pointer, through the window as the window system sends it.
    QWindow* handle() const { return w().mainWindow->windowHandle(); }
    QPoint at(const QWidget* widget) const {
        return widget->mapTo(w().mainWindow, widget->rect().center());
    }
    void moveTo(const QWidget* widget) { QTest::mouseMove(handle(), at(widget)); }
    void clickOn(const QWidget* widget) {
        moveTo(widget);
        QTest::mouseClick(handle(), Qt::LeftButton, {}, at(widget));
    }

    // The entry of the open menu showing this text, or nullptr.
    QLabel* entry(const QString& shown) const {
        for (AScMenuItem* item : menus().currentArray()) {
            if (item->textField()->isVisible() && item->textName() == shown) {
                return item->textField();
            }
        }
        return nullptr;
    }
    // The texts of the open menu's entries, top to bottom.
    std::vector<QString> shownEntries() const {
        std::vector<QLabel*> shown;
        for (QLabel* l : menus().menuView()->findChildren<QLabel*>()) {
            if (l->isVisible()) {
                shown.push_back(l);
            }
        }
        for (QLabel* l : menus().drawerMenuView()->findChildren<QLabel*>()) {
            if (l->isVisible()) {
                shown.push_back(l);
            }
        }
        std::sort(shown.begin(), shown.end(),
                  [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
        std::vector<QString> texts;
        for (const QLabel* l : shown) {
            texts.push_back(l->text());
        }
        return texts;
    }

    QLabel* inputLabel(int input) const {
        QLabel* const labels[] = {w().fB1Text, w().fB2Text, w().fB3Text, w().fB4Text,
                                  w().fB5Text, w().fW1Text, w().fW2Text};
        return labels[input];
    }

    const MainWindowOutlets& w() const { return fParts->window(); }
    const DialogOutlets& d() const { return fParts->dialogs(); }
    APrefsController& prefs() { return fParts->prefs(); }
    MainController& main() { return fParts->mainController(); }
    MenuController& menus() const { return fParts->menuController(); }

    QTemporaryDir fConfig;
    FakePlatform fPlatform;
    QTranslator* fTranslator = nullptr;
    std::unique_ptr<ApplicationParts> fParts;
    int fAnsweredModals = 0;
    int fUnansweredModals = 0;
};

} // namespace AppWindow
