// SPDX-License-Identifier: MIT
// sablecoil-agent: the per-user agent. Wires the platform's services and
// runs the application until the quit request.
#include "Application.h"
#include "DisplayFallback.h"
#include "Platform/services/PlatformFactory.h"
#include "Shared/AgentLog.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

namespace {

// The agent's own name on the session bus: whoever owns it is the user's
// agent. The user unit and the autostart entry may both start one; the second
// finds the name taken and leaves before it does anything.
constexpr const char* kAgentBusName = "com.orvix.Sablecoil.Agent";

bool TakeAgentBusName() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        AgentLog::Error("sablecoil-agent: cannot connect to the session bus: " +
                        bus.lastError().message().toStdString() + "\n");
        return false;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(QString::fromLatin1(kAgentBusName),
                                         QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        AgentLog::Error(std::string("sablecoil-agent: cannot take the bus name ") + kAgentBusName +
                        ": " + reply.error().message().toStdString() + "\n");
        return false;
    }
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        AgentLog::Error(std::string("sablecoil-agent: another agent is already running for this "
                                    "user (it owns ") +
                        kAgentBusName + " on the session bus); this one exits.\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // A GUI-capable event loop: the on-screen display is a window (offscreen
    // when there is no display to show it on).
    const bool offscreen = DisplayFallback::Apply();
    QApplication app(argc, argv);
    if (offscreen) {
        AgentLog::Info(DisplayFallback::Notice());
    }
    QApplication::setApplicationName(QStringLiteral("sablecoil-agent"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (!TakeAgentBusName()) {
        return 1;
    }

    std::unique_ptr<PlatformServices> services =
        PlatformFactory::create(PlatformServices::selectedKind());
    PlatformServices::setCurrent(services.get());
    const int status = Application::GetApp()->Run();
    PlatformServices::setCurrent(nullptr);
    return status;
}
