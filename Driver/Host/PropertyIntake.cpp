// SPDX-License-Identifier: MIT
// PropertyIntake: reading a SetProperties dictionary off the message with its limits.
#include "PropertyIntake.h"

#include "OrvixSablecoilDriver.h"
#include "Platform/bus/DBusPlist.h"
#include "Platform/bus/PropertyLimits.h"

#include <QDBusMetaType>
#include <QDBusVariant>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Nesting read at most (the filter's values are one or two levels deep).
constexpr int sMaxDepth = 8;
// What a number or a boolean weighs, as PropertyLimits counts it.
constexpr std::size_t sScalarBytes = 8;

sc::Status tooLarge(const std::string& key) {
    return sc::Status::fail("the value of \"" + key + "\" is larger than " +
                            std::to_string(PropertyLimits::kMaxValueBytes) + " bytes");
}

} // namespace

// Strictly greater: a value weighing exactly kMaxValueBytes passes.
bool PropertyIntake::Budget::over() const {
    return total > PropertyLimits::kMaxValueBytes;
}

void PropertyIntake::registerType() {
    qDBusRegisterMetaType<PropertyIntake>();
}

PropertyIntake PropertyIntake::fromVariantMap(const QVariantMap& properties) {
    PropertyIntake intake;
    // The entry count is checked before any value is converted, so an oversized map fails with an
    // empty dictionary.
    if (sc::Status entries =
            PropertyLimits::checkEntries(static_cast<std::size_t>(properties.size()));
        !entries) {
        intake.fStatus = entries;
        return intake;
    }
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const std::string key = it.key().toStdString();
        // Keys the filter does not read are skipped here without being converted or measured.
        if (!com_orvix_driver_OrvixSablecoilDriver::readsProperty(key)) {
            continue;
        }
        PlistValue value = DBusPlist::fromVariant(it.value());
        // A value with no property-list form is dropped, not refused.
        if (value.isNone()) {
            continue;
        }
        // The first oversized value stops the intake; callers go by status, not by what was set so
        // far.
        if (sc::Status size = PropertyLimits::checkValue(key, value); !size) {
            intake.fStatus = size;
            return intake;
        }
        intake.fDictionary.set(key, std::move(value));
    }
    // The range check sees only the kept keys, and its result becomes the status.
    intake.fStatus = com_orvix_driver_OrvixSablecoilDriver::checkRanges(intake.fDictionary);
    return intake;
}

void PropertyIntake::read(const QDBusArgument& argument) {
    fDictionary = PlistValue::dictionary();
    fStatus = sc::Status::success();
    // Every accepted key is recorded, including those the filter does not read, so a repeated
    // unread key is refused too; the search is linear over at most kMaxEntries keys.
    std::vector<QString> seen;
    argument.beginMap();
    while (!argument.atEnd()) {
        // Checked before an entry is read: once kMaxEntries keys are accepted, any further entry
        // fails.
        if (seen.size() == PropertyLimits::kMaxEntries) {
            // The rest is skipped unread with the map.
            fStatus = sc::Status::fail("the dictionary has more than " +
                                       std::to_string(PropertyLimits::kMaxEntries) + " entries");
            break;
        }
        argument.beginMapEntry();
        QString key;
        argument >> key;
        // A key that is too long or repeated fails without its value being read; endMapEntry steps
        // past it.
        if (key.size() > kMaxKeyLength) {
            fStatus = sc::Status::fail("a key is longer than " + std::to_string(kMaxKeyLength) +
                                       " characters");
        } else if (std::find(seen.cbegin(), seen.cend(), key) != seen.cend()) {
            fStatus = sc::Status::fail("the key \"" + key.toStdString() + "\" appears twice");
        } else {
            seen.push_back(key);
            const std::string name = key.toStdString();
            const bool keep = com_orvix_driver_OrvixSablecoilDriver::readsProperty(name);
            Budget budget;
            // An unread key is still read with keep false, so its size counts and an oversized
            // unread value also fails.
            PlistValue value = readValue(argument, 0, budget, keep);
            // One unit per node, plus a string's length or 8 for a scalar: a variant holding
            // "hello" weighs 1 + 1 + 5 = 7.
            if (budget.over()) {
                fStatus = tooLarge(name);
            } else if (keep && !value.isNone()) {
                // Exact, in the bytes PropertyLimits counts.
                fStatus = PropertyLimits::checkValue(name, value);
                // Set even when the check failed; the failure below then empties the dictionary.
                fDictionary.set(name, std::move(value));
            }
        }
        argument.endMapEntry();
        if (!fStatus) {
            break;
        }
    }
    argument.endMap();
    if (fStatus) {
        // Ranges are checked only once the whole map has been read without failure.
        fStatus = com_orvix_driver_OrvixSablecoilDriver::checkRanges(fDictionary);
    }
    if (!fStatus) {
        // Any failure leaves an empty dictionary, so no partial set of keys reaches the filter.
        fDictionary = PlistValue::dictionary();
    }
}

PlistValue PropertyIntake::readValue(const QDBusArgument& argument, int depth, Budget& budget,
                                     bool keep) {
    // Every node costs one unit, containers included.
    budget.total += 1;
    switch (argument.currentType()) {
    case QDBusArgument::BasicType: {
        const QVariant basic = argument.asVariant();
        if (basic.metaType().id() == QMetaType::QString) {
            budget.total += static_cast<std::size_t>(basic.toString().size());
        } else {
            budget.total += sScalarBytes;
        }
        // A scalar is converted only when kept and still within budget, so the value that crosses
        // the limit comes back as None.
        return keep && !budget.over() ? DBusPlist::fromVariant(basic) : PlistValue();
    }
    case QDBusArgument::VariantType: {
        // Into the variant without converting what it holds.
        argument.beginStructure();
        // A variant past sMaxDepth is left unread; endStructure skips it and None is returned.
        PlistValue inner =
            depth < sMaxDepth ? readValue(argument, depth + 1, budget, keep) : PlistValue();
        argument.endStructure();
        return inner;
    }
    case QDBusArgument::ArrayType: {
        // A byte array is read in one piece and weighed by its length: 100 bytes cost 101 units,
        // not one per element.
        if (argument.currentSignature() == QLatin1String("ay")) {
            QByteArray bytes;
            argument >> bytes;
            budget.total += static_cast<std::size_t>(bytes.size());
            if (!keep || budget.over()) {
                return {};
            }
            return PlistValue::data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size()));
        }
        PlistValue array = PlistValue::array();
        argument.beginArray();
        // Stops at the budget or at the depth limit, and endArray skips the rest; at sMaxDepth no
        // item is read and the array becomes None.
        while (!argument.atEnd() && !budget.over() && depth < sMaxDepth) {
            PlistValue item = readValue(argument, depth + 1, budget, keep);
            if (keep && !item.isNone()) {
                array.append(std::move(item));
            }
        }
        argument.endArray();
        return keep && depth < sMaxDepth ? array : PlistValue();
    }
    case QDBusArgument::MapType: {
        // Only string-keyed maps become dictionaries; any other map is skipped unread and returns
        // None.
        const bool stringKeys = argument.currentSignature().startsWith(QLatin1String("a{s"));
        PlistValue dictionary = PlistValue::dictionary();
        argument.beginMap();
        while (stringKeys && !argument.atEnd() && !budget.over() && depth < sMaxDepth) {
            argument.beginMapEntry();
            QString key;
            argument >> key;
            // Keys count against the budget by their length.
            budget.total += static_cast<std::size_t>(key.size());
            PlistValue item = readValue(argument, depth + 1, budget, keep);
            argument.endMapEntry();
            if (keep && !item.isNone()) {
                dictionary.set(key.toStdString(), std::move(item));
            }
        }
        argument.endMap();
        return keep && stringKeys && depth < sMaxDepth ? dictionary : PlistValue();
    }
    case QDBusArgument::StructureType:
        // Not a type the filter takes: skipped unread.
        argument.beginStructure();
        argument.endStructure();
        return {};
    case QDBusArgument::MapEntryType:
    case QDBusArgument::UnknownType:
        break;
    }
    return {};
}

QDBusArgument& operator<<(QDBusArgument& argument, const PropertyIntake& /*intake*/) {
    // Only the signature is written; the host never sends this type.
    argument.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QDBusVariant>());
    argument.endMap();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PropertyIntake& intake) {
    // read resets both fields, so the intake holds only this message's result.
    intake.read(argument);
    return argument;
}
