// SPDX-License-Identifier: MIT
// PropertyIntake: a SetProperties dictionary as it arrives from the bus,
// read entry by entry from the message itself rather than converted whole
// first. The entry count, the duplicate keys and the size of each value are
// checked while reading, so that a call beyond the limits of
// Platform/bus/PropertyLimits.h costs no more than the bytes read up to the
// limit: an array stops being read at the limit, a container the filter does
// not read is skipped without being converted. Only the keys the filter reads
// are kept (as property-list values); the rest are measured and dropped.
// The D-Bus adaptor of the driver instance takes this type for "a{sv}".
#pragma once

#include "Platform/value/PlistValue.h"
#include "Platform/value/Result.h"

#include <QDBusArgument>
#include <QMetaType>
#include <QVariantMap>

#include <cstddef>

class PropertyIntake {
public:
    // Longest key accepted, in UTF-16 units; the filter's keys are a few dozen.
    static constexpr qsizetype kMaxKeyLength = 256;

    // Registers the type with the D-Bus type system (once, before any call).
    static void registerType();

    // An in-process caller's dictionary, checked against the same limits.
    static PropertyIntake fromVariantMap(const QVariantMap& properties);

    // The keys the filter reads; meaningful only when status() is success.
    const PlistValue& dictionary() const { return fDictionary; }
    PlistValue takeDictionary() { return std::move(fDictionary); }
    // Failure names the limit the call passed.
    const sc::Status& status() const { return fStatus; }

    // Reads the "a{sv}" the argument is at.
    void read(const QDBusArgument& argument);

private:
    // What one value weighed so far; reading stops once it is over the limit.
    struct Budget {
        std::size_t total = 0;
        bool over() const;
    };

    // Reads the value the argument is at, counting it against budget; keep
    // false only measures it. Returns None for a type the filter does not
    // take (or once over the budget).
    static PlistValue readValue(const QDBusArgument& argument, int depth, Budget& budget,
                                bool keep);

    PlistValue fDictionary = PlistValue::dictionary();
    sc::Status fStatus = sc::Status::success();
};

Q_DECLARE_METATYPE(PropertyIntake)

// Marshalling writes an empty "a{sv}" (only the signature matters); the host
// never sends this type.
QDBusArgument& operator<<(QDBusArgument& argument, const PropertyIntake& intake);
const QDBusArgument& operator>>(const QDBusArgument& argument, PropertyIntake& intake);
