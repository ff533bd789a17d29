// SPDX-License-Identifier: MIT
// PlistToDBus: property-list values to D-Bus variants with their types kept.
#include "Platform/bus/PlistToDBus.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QString>
#include <QVariantList>

namespace {

// Copies the bytes into a new QByteArray; the size is narrowed to Qt's signed size type.
QByteArray toByteArray(const PlistValue::Data& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

} // namespace

QVariant PlistToDBus::toVariant(const PlistValue& value) {
    switch (value.type()) {
    case PlistValue::Type::None:
        // An invalid QVariant, which toVariantMap() and the array branch below drop instead of
        // sending.
        return {};
    case PlistValue::Type::Dictionary:
        return QVariant(toVariantMap(value));
    case PlistValue::Type::Array: {
        // An empty array is not taken as an array of data, so it goes out as an empty av.
        if (isArrayOfData(value)) {
            // aay: an array argument of byte arrays, wrapped so that the
            // enclosing variant carries its signature.
            QDBusArgument argument;
            argument.beginArray(QMetaType::fromType<QByteArray>());
            for (const PlistValue& item : value.items()) {
                argument << toByteArray(item.bytes());
            }
            argument.endArray();
            // The variant holds the QDBusArgument, which carries the aay signature; a QVariantList
            // of QByteArray would go out as av instead.
            return QVariant::fromValue(argument);
        }
        QVariantList list;
        for (const PlistValue& item : value.items()) {
            // Recurses into each item; items with no D-Bus form are skipped, so [1, None, 2]
            // becomes a list of two.
            QVariant converted = toVariant(item);
            if (converted.isValid()) {
                list.append(std::move(converted));
            }
        }
        return QVariant(list);
    }
    case PlistValue::Type::Data:
        return QVariant(toByteArray(value.bytes()));
    case PlistValue::Type::String:
        return QVariant(QString::fromStdString(value.text()));
    case PlistValue::Type::Integer:
        return integerToVariant(value);
    case PlistValue::Type::Real:
        return QVariant(value.toReal());
    case PlistValue::Type::Boolean:
        return QVariant(value.toBool());
    }
    return {};
}

QVariantMap PlistToDBus::toVariantMap(const PlistValue& dictionary) {
    QVariantMap map;
    if (!dictionary.isDictionary()) {
        return map;
    }
    // Keys are turned into QString from the std::string keys.
    for (const auto& [key, item] : dictionary.dict()) {
        QVariant converted = toVariant(item);
        if (converted.isValid()) {
            map.insert(QString::fromStdString(key), converted);
        }
    }
    return map;
}

QVariant PlistToDBus::integerToVariant(const PlistValue& value) {
    // Each width is cast to the Qt type of that width, so a value is kept only as far as it fits
    // that type.
    const bool isSigned = value.integerIsSigned();
    switch (value.integerWidth()) {
    case PlistValue::Width::Bits8:
        if (isSigned) {
            // D-Bus has no signed byte, so a signed 8-bit value widens to short (n): -5 goes out
            // as n -5.
            return QVariant::fromValue(static_cast<short>(value.toInt64()));
        }
        return QVariant::fromValue(static_cast<uchar>(value.toUInt64()));
    case PlistValue::Width::Bits16:
        if (isSigned) {
            return QVariant::fromValue(static_cast<short>(value.toInt64()));
        }
        return QVariant::fromValue(static_cast<ushort>(value.toUInt64()));
    case PlistValue::Width::Bits32:
        if (isSigned) {
            return QVariant::fromValue(static_cast<int>(value.toInt64()));
        }
        return QVariant::fromValue(static_cast<uint>(value.toUInt64()));
    case PlistValue::Width::Bits64:
        // Leaves the switch so that the 64-bit types below serve Bits64 and any width the cases do
        // not name.
        break;
    }
    if (isSigned) {
        return QVariant::fromValue(static_cast<qlonglong>(value.toInt64()));
    }
    return QVariant::fromValue(static_cast<qulonglong>(value.toUInt64()));
}

bool PlistToDBus::isArrayOfData(const PlistValue& array) {
    if (array.items().empty()) {
        return false;
    }
    for (const PlistValue& item : array.items()) {
        // A single item that is not data sends the whole array down the av path, where data items
        // become ay inside variants.
        if (!item.isData()) {
            return false;
        }
    }
    return true;
}
