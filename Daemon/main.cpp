// sablecoil-agent: the per-user agent. Wires the platform's services and
// runs the application until the quit request.
#include "Application.h"
#include "Platform/services/PlatformFactory.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <cstdio>

namespace {

// The agent's own name on the session bus: whoever owns it is the user's
// agent. The user unit and the autostart entry may both start one; the second
// finds the name taken and leaves before it does anything.
constexpr const char* kAgentBusName = "com.orvix.Sablecoil.Agent";

bool TakeAgentBusName() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        std::fprintf(stderr, "sablecoil-agent: cannot connect to the session bus: %s\n",
                     qPrintable(bus.lastError().message()));
        return false;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(QString::fromLatin1(kAgentBusName),
                                         QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        std::fprintf(stderr, "sablecoil-agent: cannot take the bus name %s: %s\n", kAgentBusName,
                     qPrintable(reply.error().message()));
        return false;
    }
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        std::fprintf(stderr,
                     "sablecoil-agent: another agent is already running for this user (it owns "
                     "%s on the session bus); this one exits.\n",
                     kAgentBusName);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // A GUI-capable event loop: the on-screen display is a window.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sablecoil-agent"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (!TakeAgentBusName()) {
        std::fflush(stderr);
        return 1;
    }

    std::unique_ptr<PlatformServices> services =
        PlatformFactory::create(PlatformServices::selectedKind());
    PlatformServices::setCurrent(services.get());
    const int status = Application::GetApp()->Run();
    PlatformServices::setCurrent(nullptr);
    return status;
}
