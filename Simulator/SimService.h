// SPDX-License-Identifier: MIT
// SimService: the simulator's D-Bus object, com.orvix.SablecoilSim at
// /com/orvix/SablecoilSim on the session bus. Plugs and unplugs virtual mice,
// hands their report channels to the driver host, carries reports in and
// the delivered reports out, answers class requests for the mice and keeps
// the desktop's pointer parameters, the console session and the sink of
// synthetic input events, and the users who may configure the mice (every
// user until refused). docs/simulator.md lists the methods; the D-Bus
// adaptor that calls them is generated from data/dbus/com.orvix.SablecoilSim.xml.
#pragma once

#include "ConsoleSessionState.h"
#include "EventLog.h"
#include "GadgetDescriptors.h"
#include "HeldInputs.h"
#include "HidParameters.h"
#include "Platform/value/Result.h"

#include <QByteArrayList>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <set>

class GadgetMouse;
class QDBusServiceWatcher;
class VirtualMouse;

class SimService : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    explicit SimService(QDBusConnection bus, QObject* parent = nullptr);
    ~SimService() override;

    // Exports the object and takes the service name.
    sc::Status start();
    // Gadget mode (serve --gadget): every plugged mouse is also a USB
    // gadget on the running kernel (GadgetMouse); reports go out on its
    // interrupt endpoint instead of a report channel. Set before start().
    void setGadgetMode(bool on) { fGadgetMode = on; }

    // The interface's methods, called by the adaptor.
    uint Plug(int generation, ushort firmware, uint busy, uint failCommands);
    uint PlugShaped(int generation, ushort firmware, const QString& shape);
    void Unplug(uint id);
    QList<uint> ListMice();
    QVariantMap MouseInfo(uint id);

    QDBusUnixFileDescriptor AttachHost(uint id);
    void HostReady(uint id);
    void WaitBound(uint id, uint timeoutMs);

    void Report(uint id, const QByteArray& report);
    QByteArrayList Delivered(uint id, bool clear);
    QByteArrayList Commands(uint id, QList<bool>& rejected);

    int OpenDevice(uint id);
    int ControlRequest(uint id, uchar requestType, uchar request, ushort value, ushort index,
                       ushort length, const QByteArray& dataOut, QByteArray& dataIn);
    int ReadFirmware(uint id, ushort& version);

    QVariantMap GetParameters();
    QDBusVariant GetParameter(const QString& key);
    void SetParameter(const QString& key, const QDBusVariant& value);

    QVariantMap SessionInfo();
    void SessionLogin(const QString& userName, uint userId);
    void SessionLogout();
    void SessionSwitchOut();
    void SessionSwitchIn();

    bool IsUserAuthorized(uint userId);
    void SetUserAuthorized(uint userId, bool authorized);
    QList<uint> RefusedUsers();

    int PostKey(uchar keyCode, bool down, bool repeat);
    int PostFlags(uint flags);
    int PostKeyboard(uchar keyCode, bool down);
    int PostAux(uchar keyCode);
    int PostSystemDefined(uchar subtype);
    QStringList Events(bool clear);

signals:
    void MousePlugged(uint id, ushort idVendor, ushort idProduct);
    void MouseUnplugged(uint id);
    void ParameterChanged(const QString& key, const QDBusVariant& value);
    void SessionBecameActive();

private slots:
    // A poster's connection is gone: what it held down is let go.
    void onPosterGone(const QString& poster);

private:
    // Plug and PlugShaped: the mouse, and in gadget mode its gadget of the shape.
    uint plugMouse(int generation, ushort firmware, uint busy, uint failCommands,
                   GadgetDescriptors::Shape shape);
    // Passes the calling poster (its unique bus name) to record, and makes
    // sure the simulator hears when that poster goes away.
    void trackPoster(const std::function<void(const QString&)>& record);
    // The mouse with this id, or nullptr after sending an UnknownMouse error.
    VirtualMouse* mouseOrError(uint id);
    void sendError(const char* name, const QString& text);

    QDBusConnection fBus;
    std::map<uint, VirtualMouse*> fMice; // children of this
    bool fGadgetMode = false;
    std::map<uint, GadgetMouse*> fGadgets; // children of this; gadget mode only
    uint fNextId = 1;
    HidParameters fParameters;
    ConsoleSessionState fSession;
    std::set<uint> fRefusedUsers;
    EventLog fEvents;
    HeldInputs fHeld;
    QDBusServiceWatcher* fPosterWatcher; // child of this
};
