// SPDX-License-Identifier: MIT
// sablecoilctl: the command-line tool. Picks the platform's services and the
// texts of the locale, reads the command line and hands it to the runner.
#include "CtlArguments.h"
#include "CtlRunner.h"
#include "Strings/LocalizedStrings.h"

#include "Platform/services/PlatformFactory.h"
#include "Platform/services/PlatformServices.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sablecoilctl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SABLECOIL_VERSION));
    (void)LocalizedStrings::install(app); // without a table every text shows its key

    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList words = QCoreApplication::arguments();
    words.removeFirst();
    sc::Result<CtlArguments> args = CtlArguments::parse(words);
    if (!args) {
        err << "sablecoilctl: " << QString::fromStdString(args.message()) << Qt::endl
            << qtTrId("CTL_SEE_HELP") << Qt::endl;
        return CtlRunner::kExitUsage;
    }

    std::unique_ptr<PlatformServices> services =
        PlatformFactory::create(PlatformServices::selectedKind());
    PlatformServices::setCurrent(services.get());
    int status = 0;
    {
        CtlRunner runner(out, err);
        status = runner.run(*args);
    }
    out.flush();
    PlatformServices::setCurrent(nullptr);
    return status;
}
