// SPDX-License-Identifier: MIT
// VirtualHidSystem: the simulator's parameter dictionary over D-Bus.
#include "Platform/virtual/VirtualHidSystem.h"

#include "Platform/bus/DBusPlist.h"
#include "Platform/bus/PlistToDBus.h"
#include "Platform/virtual/SimulatorBus.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingReply>
#include <QDBusVariant>

VirtualHidSystem::VirtualHidSystem() : VirtualHidSystem(QDBusConnection::sessionBus()) {}

// Unlike the poster and the console session, no timeout is set here, so calls wait as long as the
// QtDBus default allows.
VirtualHidSystem::VirtualHidSystem(const QDBusConnection& connection)
    : fConnection(connection), fSimulator(SimulatorBus::proxy(connection)) {}

VirtualHidSystem::~VirtualHidSystem() = default;

bool VirtualHidSystem::isAvailable() {
    QDBusConnectionInterface* bus = fConnection.interface();
    // The value() of an error reply is false, so a failed query reads as unavailable.
    return bus && bus->isServiceRegistered(QString::fromLatin1(SimulatorBus::kService)).value();
}

sc::Result<PlistValue> VirtualHidSystem::copyParameters() {
    QDBusPendingReply<QVariantMap> reply = fSimulator->GetParameters();
    reply.waitForFinished();
    if (reply.isError()) {
        return sc::Result<PlistValue>::fail("cannot read the simulator's parameters: " +
                                            reply.error().message().toStdString());
    }
    // The converted reply must be a dictionary; anything else is reported as a failure rather than
    // passed on.
    PlistValue parameters = DBusPlist::fromVariantMap(reply.value());
    if (!parameters.isDictionary()) {
        return sc::Result<PlistValue>::fail("the simulator's parameters are not a dictionary");
    }
    return parameters;
}

IoStatus VirtualHidSystem::setParameters(const PlistValue& parameters) {
    if (!parameters.isDictionary()) {
        return kIoBadArgument;
    }
    // One blocking SetParameter call is made per key, in the dictionary's iteration order. The
    // first failure stops the loop, so earlier keys stay set and later ones are never sent.
    for (const auto& [key, value] : parameters.dict()) {
        QDBusPendingReply<> reply = fSimulator->SetParameter(
            QString::fromStdString(key), QDBusVariant(PlistToDBus::toVariant(value)));
        reply.waitForFinished();
        if (reply.isError()) {
            // Only a missing simulator maps to kIoNotFound. Every other error, including the
            // simulator's UnknownParameter or a timeout, becomes kIoBadArgument.
            return reply.error().type() == QDBusError::ServiceUnknown ? kIoNotFound
                                                                      : kIoBadArgument;
        }
    }
    return kIoSuccess;
}
