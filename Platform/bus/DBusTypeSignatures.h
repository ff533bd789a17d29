// SPDX-License-Identifier: MIT
// DBusTypeSignatures: makes Qt D-Bus settle the signature of container types
// (QVariantMap and the types a program registers) at once, on the thread
// that registers them. Qt works a custom type's signature out the first time
// it is needed and stores it without keeping the first result alive: when
// two threads need it for the first time together (one marshalling a reply,
// the other checking the signature a pending reply expects), the one that
// stores last frees the text the other is still copying. Settling the
// signatures before any second thread uses the types closes that window.
// Header only: the virtual backend and the programs use it without linking
// the bus library.
#pragma once

#include <QDBusMetaType>
#include <QMetaType>
#include <QVariantMap>

#include <initializer_list>

class DBusTypeSignatures {
public:
    // QVariantMap (which Qt itself registers lazily) and each of types.
    static void settle(std::initializer_list<QMetaType> types = {}) {
        (void)QDBusMetaType::typeToSignature(QMetaType::fromType<QVariantMap>());
        (void)QDBusMetaType::typeToSignature(QMetaType::fromType<QVariantList>());
        for (const QMetaType& type : types) {
            (void)QDBusMetaType::typeToSignature(type);
        }
    }
};
