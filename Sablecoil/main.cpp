// SPDX-License-Identifier: MIT
// sablecoil: the configuration application. Picks the platform's services,
// loads the texts, builds the window and its controllers, and runs the event
// loop; quitting (OK, the window closed, SIGTERM) writes only after OK.
#include "ApplicationParts.h"
#include "FirstFrameStamp.h"
#include "KeyInputWindow.h"
#include "MainController.h"
#include "MainWindowOutlets.h"
#include "Strings/LocalizedStrings.h"

#include "Platform/services/PlatformFactory.h"
#include "Platform/services/QuitRequest.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sablecoil"));
    QApplication::setApplicationVersion(QStringLiteral(SABLECOIL_VERSION));
    // The installed desktop file's id, so that a Wayland desktop matches the
    // window to its entry and icon.
    QApplication::setDesktopFileName(QStringLiteral("com.orvix.Sablecoil"));
    (void)LocalizedStrings::install(app); // without a table every text shows its key

    std::unique_ptr<PlatformServices> services =
        PlatformFactory::create(PlatformServices::selectedKind());
    PlatformServices::setCurrent(services.get());

    int status = 0;
    {
        ApplicationParts parts;
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &parts.mainController(),
                         &MainController::applicationWillTerminate);
        if (sc::Status installed = QuitRequest::install([] { QCoreApplication::quit(); });
            !installed) {
            std::fprintf(stderr, "sablecoil: %s\n", installed.message().c_str());
        }
        FirstFrameStamp::watch(parts.window().mainWindow); // measuring seam, see its header
        parts.launch();
        status = QApplication::exec();
    }
    PlatformServices::setCurrent(nullptr);
    return status;
}
