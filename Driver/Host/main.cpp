// SPDX-License-Identifier: MIT
// orvix-sablecoil-driver: the driver host. Publishes one report filter per
// attached mouse on the system bus and runs until SIGTERM or SIGINT.
#include "DriverHost.h"
#include "DriverLog.h"
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/driver/DeviceSource.h"
#include "Platform/services/CallerAuthority.h"
#include "Platform/services/PlatformFactory.h"
#include "Platform/services/QuitRequest.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>

int main(int argc, char** argv) {
    // Each line as the host writes it; QT_MESSAGE_PATTERN still overrides.
    qSetMessagePattern(QStringLiteral("%{message}"));
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvix-sablecoil-driver"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(
        kDriverModuleVersion.data(), static_cast<qsizetype>(kDriverModuleVersion.size())));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Driver host for the Orvix Sablecoil: filters the mouse's reports and publishes "
        "each mouse on the system bus as com.orvix.driver.OrvixSablecoilDriver."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qCCritical(lcDriver, "orvix-sablecoil-driver: cannot connect to the system bus: %s",
                   qPrintable(bus.lastError().message()));
        return 1;
    }

    const PlatformServices::Kind kind = PlatformServices::selectedKind();
    std::unique_ptr<DeviceSource> source = PlatformFactory::createDeviceSource(kind);
    // Made before the host and gone after it: decisions still under way are
    // dropped with the authority, after the host has answered their calls.
    std::unique_ptr<CallerAuthority> authority = PlatformFactory::createCallerAuthority(kind, bus);
    DriverHost host(bus, *source, *authority);
    const sc::Status quit = QuitRequest::install([&host] {
        host.stop();
        QCoreApplication::quit();
    });
    if (!quit) {
        qCCritical(lcDriver, "orvix-sablecoil-driver: %s", quit.message().c_str());
        return 1;
    }
    const sc::Status started = host.start();
    if (!started) {
        qCCritical(lcDriver, "orvix-sablecoil-driver: %s", started.message().c_str());
        return 1;
    }
    const int result = QCoreApplication::exec();
    host.stop();
    return result;
}
