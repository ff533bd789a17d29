// SPDX-License-Identifier: MIT
// HidParameters: the simulator's pointer parameters.
#include "HidParameters.h"

#include <QDBusVariant>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

const char* const sButtonMode = "HIDPointerButtonMode";
const char* const sClickTime = "HIDClickTime";
const char* const sAcceleration = "HIDMouseAcceleration";

bool isIntegerType(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

HidParameters::HidParameters() {
    // Defaults keep their types: the button mode as int, the click time as a 64-bit integer, and
    // acceleration as double.
    fValues.insert(QString::fromLatin1(sButtonMode), QVariant::fromValue<int>(2));
    fValues.insert(QString::fromLatin1(sClickTime), QVariant::fromValue<qlonglong>(500000000));
    fValues.insert(QString::fromLatin1(sAcceleration), QVariant::fromValue<double>(1.0));
}

QStringList HidParameters::keys() {
    return {QString::fromLatin1(sButtonMode), QString::fromLatin1(sClickTime),
            QString::fromLatin1(sAcceleration)};
}

bool HidParameters::isKnown(const QString& key) {
    return keys().contains(key);
}

sc::Result<QVariant> HidParameters::value(const QString& key) const {
    if (!fValues.contains(key)) {
        return sc::Result<QVariant>::fail("unknown HID system parameter \"" + key.toStdString() +
                                          "\" (known: " + keys().join(", ").toStdString() + ")");
    }
    return fValues.value(key);
}

sc::Status HidParameters::setValue(const QString& key, const QVariant& given) {
    if (!isKnown(key)) {
        return sc::Status::fail("unknown HID system parameter \"" + key.toStdString() +
                                "\" (known: " + keys().join(", ").toStdString() + ")");
    }
    QVariant value = given;
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        // A value that arrives over D-Bus as a variant argument is wrapped in QDBusVariant;
        // unwrapping it lets the type checks below see the real type.
        value = value.value<QDBusVariant>().variant();
    }
    const bool integer = isIntegerType(value);
    const bool real = value.metaType().id() == QMetaType::Double;
    if (key == QLatin1String(sAcceleration)) {
        // Acceleration takes integers too but always stores a double, e.g. 2 is kept as 2.0; NaN
        // and infinities are refused.
        if (!integer && !real) {
            return sc::Status::fail(key.toStdString() + " takes a number");
        }
        const double number = value.toDouble();
        if (!std::isfinite(number)) {
            return sc::Status::fail(key.toStdString() + " takes a finite number");
        }
        fValues.insert(key, QVariant::fromValue<double>(number));
        return sc::Status::success();
    }
    if (!integer) {
        return sc::Status::fail(key.toStdString() + " takes an integer");
    }
    // A ULongLong above the qlonglong maximum is refused here, before toLongLong would turn it
    // into a wrong value.
    if (value.metaType().id() == QMetaType::ULongLong &&
        value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qlonglong>::max())) {
        return sc::Status::fail(key.toStdString() + ": value out of range");
    }
    const qlonglong number = value.toLongLong();
    if (key == QLatin1String(sButtonMode)) {
        // The button mode must fit an int, e.g. 3000000000 is refused, while the click time takes
        // any qlonglong.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return sc::Status::fail(key.toStdString() + " takes a 32-bit integer");
        }
        fValues.insert(key, QVariant::fromValue<int>(static_cast<int>(number)));
    } else {
        fValues.insert(key, QVariant::fromValue<qlonglong>(number));
    }
    return sc::Status::success();
}

std::vector<std::pair<std::string, std::int64_t>> HidParameters::integerValues() const {
    std::vector<std::pair<std::string, std::int64_t>> values;
    for (auto it = fValues.cbegin(); it != fValues.cend(); ++it) {
        // Only integer-typed entries are listed, so acceleration, stored as a double, never
        // appears; QMap gives them in key order.
        if (isIntegerType(it.value())) {
            values.emplace_back(it.key().toStdString(), it.value().toLongLong());
        }
    }
    return values;
}

QString HidParameters::format(const QVariant& value) {
    if (isIntegerType(value)) {
        return value.metaType().id() == QMetaType::ULongLong ? QString::number(value.toULongLong())
                                                             : QString::number(value.toLongLong());
    }
    if (value.metaType().id() == QMetaType::Double) {
        char buffer[64];
        // to_chars gives the shortest text that reads back to the same double, e.g. 0.5 gives
        // "0.5".
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value.toDouble());
        if (error != std::errc()) {
            return QString::number(value.toDouble(), 'g', 17);
        }
        QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
        // A whole number such as 1.0 comes out as "1"; ".0" is added so it still reads as a real,
        // while "1e+20", "inf" and "nan" are left as they are.
        if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
            !text.contains(QLatin1String("inf")) && !text.contains(QLatin1String("nan"))) {
            text += QLatin1String(".0");
        }
        return text;
    }
    return value.toString();
}

sc::Result<QVariant> HidParameters::parse(const QString& text) {
    bool ok = false;
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ||
                     text.startsWith(QLatin1String("-0x"), Qt::CaseInsensitive);
    // Hex may carry a minus, e.g. "-0x10" loses "0x", becomes "-10" and parses base 16 as -16;
    // "0X1f" gives 31.
    const qlonglong integer =
        hex ? QString(text).remove(QLatin1String("0x"), Qt::CaseInsensitive).toLongLong(&ok, 16)
            : text.toLongLong(&ok, 10);
    if (ok) {
        return QVariant::fromValue<qlonglong>(integer);
    }
    // Text that is not an integer is tried as a double, e.g. "1.5"; a non-finite result is refused
    // along with non-numbers.
    const double real = text.toDouble(&ok);
    if (ok && std::isfinite(real)) {
        return QVariant::fromValue<double>(real);
    }
    return sc::Result<QVariant>::fail("\"" + text.toStdString() + "\" is not a number");
}
