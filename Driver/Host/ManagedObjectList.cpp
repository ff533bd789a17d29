// SPDX-License-Identifier: MIT
// ManagedObjectList: ordered marshalling of a{oa{sa{sv}}}.
#include "ManagedObjectList.h"

#include "Platform/bus/DBusTypeSignatures.h"
#include <QDBusMetaType>

void ManagedObjectList::registerTypes() {
    // The adaptor's signals name the types as written in its header, so the
    // metatype system needs those names too.
    qRegisterMetaType<QDBusObjectPath>("QDBusObjectPath");
    qRegisterMetaType<InterfaceProperties>("InterfaceProperties");
    qDBusRegisterMetaType<InterfaceProperties>();
    qDBusRegisterMetaType<ManagedObjectList>();
    DBusTypeSignatures::settle(
        {QMetaType::fromType<InterfaceProperties>(), QMetaType::fromType<ManagedObjectList>()});
}

QDBusArgument& operator<<(QDBusArgument& argument, const ManagedObjectList& list) {
    // Naming the key and value types fixes the signature a{oa{sa{sv}}} even for an empty list;
    // entries are then written in list order, so the bus sees the order in which the objects were
    // added.
    argument.beginMap(QMetaType::fromType<QDBusObjectPath>(),
                      QMetaType::fromType<InterfaceProperties>());
    for (const auto& [path, interfaces] : list.objects) {
        argument.beginMapEntry();
        argument << path << interfaces;
        argument.endMapEntry();
    }
    argument.endMap();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ManagedObjectList& list) {
    // Cleared first, so the list holds only what this argument carries.
    list.objects.clear();
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        InterfaceProperties interfaces;
        argument.beginMapEntry();
        argument >> path >> interfaces;
        argument.endMapEntry();
        // Entries are appended in wire order; a path that appears twice is kept twice rather than
        // merged.
        list.objects.append({path, interfaces});
    }
    argument.endMap();
    return argument;
}
