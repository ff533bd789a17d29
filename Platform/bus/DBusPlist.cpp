// SPDX-License-Identifier: MIT
// DBusPlist: D-Bus values to property-list values.
#include "Platform/bus/DBusPlist.h"

#include <QByteArrayList>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QStringList>

PlistValue DBusPlist::fromVariant(const QVariant& value) {
    return fromVariant(value, 0);
}

// Top-level entries start at depth 1. An entry with no property-list form is dropped, not stored
// as an empty value.
PlistValue DBusPlist::fromVariantMap(const QVariantMap& map) {
    PlistValue dictionary = PlistValue::dictionary();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        PlistValue converted = fromVariant(it.value(), 1);
        if (!converted.isNone()) {
            dictionary.set(it.key().toStdString(), std::move(converted));
        }
    }
    return dictionary;
}

PlistValue DBusPlist::fromVariant(const QVariant& value, int depth) {
    // The public fromVariant starts at depth 0, and each unwrapped variant or nested container
    // adds one. So a value reached after 33 levels (more than kMaxDepth = 32) comes back empty.
    if (depth > kMaxDepth) {
        return {};
    }
    // Each integer keeps its D-Bus width and signedness. For example, a q (UShort) value of 65535
    // becomes an unsigned 16-bit integer, not a plain int.
    switch (value.metaType().id()) {
    case QMetaType::UChar:
        return PlistValue::unsignedInteger(value.value<uchar>(), PlistValue::Width::Bits8);
    case QMetaType::Short:
        return PlistValue::integer(value.value<short>(), PlistValue::Width::Bits16);
    case QMetaType::UShort:
        return PlistValue::unsignedInteger(value.value<ushort>(), PlistValue::Width::Bits16);
    case QMetaType::Int:
        return PlistValue::integer(value.toInt(), PlistValue::Width::Bits32);
    case QMetaType::UInt:
        return PlistValue::unsignedInteger(value.toUInt(), PlistValue::Width::Bits32);
    case QMetaType::LongLong:
        return PlistValue::integer(value.toLongLong(), PlistValue::Width::Bits64);
    case QMetaType::ULongLong:
        return PlistValue::unsignedInteger(value.toULongLong(), PlistValue::Width::Bits64);
    case QMetaType::Double:
        return PlistValue::real(value.toDouble());
    case QMetaType::Bool:
        return PlistValue::boolean(value.toBool());
    case QMetaType::QString:
        return PlistValue::string(value.toString().toStdString());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // The bytes are copied into the PlistValue; the QByteArray goes out of scope when this
        // case returns.
        return PlistValue::data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size()));
    }
    case QMetaType::QStringList: {
        PlistValue array = PlistValue::array();
        for (const QString& text : value.toStringList()) {
            array.append(PlistValue::string(text.toStdString()));
        }
        return array;
    }
    case QMetaType::QByteArrayList: {
        PlistValue array = PlistValue::array();
        for (const QByteArray& bytes : value.value<QByteArrayList>()) {
            array.append(PlistValue::data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          static_cast<std::size_t>(bytes.size())));
        }
        return array;
    }
    default:
        break;
    }
    // A v wrapper costs one level of depth and is converted by what it holds.
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        return fromVariant(value.value<QDBusVariant>().variant(), depth + 1);
    }
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        // An encoded container stays at the same depth here; fromArgument adds the depth as it
        // descends.
        return fromArgument(value.value<QDBusArgument>(), depth);
    }
    return {};
}

PlistValue DBusPlist::fromArgument(const QDBusArgument& argument, int depth) {
    if (depth > kMaxDepth) {
        (void)argument.asVariant(); // consume it so that the enclosing container reads on
        return {};
    }
    // asVariant reads exactly one value from the stream and advances it. The value is then
    // re-dispatched through fromVariant, which unwraps a variant held inside an array or map.
    switch (argument.currentType()) {
    case QDBusArgument::BasicType:
    case QDBusArgument::VariantType:
        return fromVariant(argument.asVariant(), depth + 1);
    case QDBusArgument::ArrayType: {
        // An ay is read in one piece as data, not element by element as an array of 8-bit
        // integers.
        if (argument.currentSignature() == QLatin1String("ay")) {
            QByteArray bytes;
            argument >> bytes;
            return PlistValue::data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size()));
        }
        PlistValue array = PlistValue::array();
        argument.beginArray();
        // Each element is converted in turn. One without a property-list form is appended as an
        // empty value, so later indexes still match the sender's.
        while (!argument.atEnd()) {
            array.append(fromArgument(argument, depth + 1));
        }
        argument.endArray();
        return array;
    }
    case QDBusArgument::MapType: {
        // Maps with non-string keys are consumed whole with asVariant and yield an empty value, so
        // the enclosing stream stays aligned.
        if (!argument.currentSignature().startsWith(QLatin1String("a{s"))) {
            (void)argument.asVariant();
            return {};
        }
        PlistValue dictionary = PlistValue::dictionary();
        argument.beginMap();
        while (!argument.atEnd()) {
            argument.beginMapEntry();
            QString key;
            argument >> key;
            // The value is read even when it will be dropped, since endMapEntry expects the entry
            // to be fully consumed.
            PlistValue item = fromArgument(argument, depth + 1);
            argument.endMapEntry();
            if (!item.isNone()) {
                dictionary.set(key.toStdString(), std::move(item));
            }
        }
        argument.endMap();
        return dictionary;
    }
    // Structures, object paths, signatures, file descriptors and any other type are read past and
    // give an empty value.
    default:
        (void)argument.asVariant();
        return {};
    }
}
