// SPDX-License-Identifier: MIT
// PlistToDBusTest: which D-Bus type each property-list value goes out as, and
// that scalars come back unchanged through DBusPlist. (The whole trip over a
// bus is in the integration tests of the notification centre and registry.)
#include "Platform/bus/PlistToDBus.h"
#include "Platform/bus/DBusPlist.h"

#include <QDBusArgument>
#include <QDBusMetaType>

#include <gtest/gtest.h>

namespace {

// The signature a converted value is marshalled with.
QString signatureOf(const QVariant& value) {
    // When the converted value is a QDBusArgument, the signature is read from the argument itself.
    // Any other value has its signature looked up from the variant's meta type through
    // QDBusMetaType.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        return value.value<QDBusArgument>().currentSignature();
    }
    return QString::fromLatin1(QDBusMetaType::typeToSignature(value.metaType()));
}

// One row of the table: a label printed when the row fails, the property-list value to convert,
// and the D-Bus signature it must go out with.
struct Case {
    const char* label;
    PlistValue value;
    const char* signature;
};

// D-Bus has no signed byte, so a signed 8-bit integer is expected to go out as "n", the 16-bit
// signed type. An array whose elements are all data goes out as "aay". A mixed array and an empty
// array both fall back to "av". A dictionary goes out as "a{sv}".
TEST(PlistToDBus, EachKindGoesOutWithItsType) {
    using W = PlistValue::Width;
    const Case cases[] = {
        {"int16", PlistValue::int16(-3), "n"},
        {"int32", PlistValue::int32(0xA0000), "i"},
        {"int64", PlistValue::int64(-1), "x"},
        {"uint8", PlistValue::unsignedInteger(255, W::Bits8), "y"},
        {"int8 (no signed byte on D-Bus)", PlistValue::integer(-5, W::Bits8), "n"},
        {"uint16", PlistValue::unsignedInteger(65535, W::Bits16), "q"},
        {"uint32", PlistValue::uint32(0xFFFFFFFFu), "u"},
        {"uint64", PlistValue::unsignedInteger(~0ull), "t"},
        {"real", PlistValue::real(9.8), "d"},
        {"boolean", PlistValue::boolean(false), "b"},
        {"string", PlistValue::string("PrefsChange"), "s"},
        {"data", PlistValue::data({0x05, 0x00}), "ay"},
        {"array of data", PlistValue::array({PlistValue::data({0}), PlistValue::data({})}), "aay"},
        {"mixed array", PlistValue::array({PlistValue::data({0}), PlistValue::int32(1)}), "av"},
        {"empty array", PlistValue::array(), "av"},
        {"dictionary", PlistValue::dictionary({{"a", PlistValue::int32(1)}}), "a{sv}"},
    };
    // EXPECT rather than ASSERT, so every row is checked even after one fails; the label says
    // which row it was.
    for (const Case& c : cases) {
        EXPECT_EQ(signatureOf(PlistToDBus::toVariant(c.value)), QString::fromLatin1(c.signature))
            << c.label;
    }
}

// Each value sits at an edge of its width and sign: the smallest int16 and int32, a uint64 with
// only the top bit set, and a uint32 with high bits set. A trip through a wider or differently
// signed type would therefore show. The int32 minimum is written as -2147483647 - 1 because the
// literal 2147483648 does not fit in an int.
TEST(PlistToDBus, ScalarsComeBackWithWidthAndSign) {
    using W = PlistValue::Width;
    const PlistValue values[] = {
        PlistValue::int16(-32768),
        PlistValue::int32(-2147483647 - 1),
        PlistValue::int64(-5000000000),
        PlistValue::unsignedInteger(200, W::Bits8),
        PlistValue::unsignedInteger(65535, W::Bits16),
        PlistValue::uint32(0xFFFF0000u),
        PlistValue::unsignedInteger(1ull << 63),
        PlistValue::real(-0.25),
        PlistValue::boolean(true),
        PlistValue::string("\xc3\xa9t\xc3\xa9"),
        PlistValue::data({0x00, 0xFF, 0x10}),
    };
    for (const PlistValue& value : values) {
        const PlistValue back = DBusPlist::fromVariant(PlistToDBus::toVariant(value));
        EXPECT_EQ(back, value) << value.debugString();
        // The type must match before width and sign are compared, since those accessors only mean
        // something for integers. Equality alone would not catch a width change, because integers
        // compare by value.
        ASSERT_EQ(back.type(), value.type()) << value.debugString();
        if (value.isInteger()) {
            EXPECT_EQ(back.integerWidth(), value.integerWidth()) << value.debugString();
            EXPECT_EQ(back.integerIsSigned(), value.integerIsSigned()) << value.debugString();
        }
    }
}

// An empty PlistValue converts to an invalid QVariant. Inside a dictionary, a key holding one is
// dropped. Inside an array, the element is dropped, so "list" keeps only its string. toVariantMap
// on a value that is not a dictionary gives an empty map.
TEST(PlistToDBus, EmptyValuesAreLeftOut) {
    EXPECT_FALSE(PlistToDBus::toVariant(PlistValue()).isValid());

    PlistValue dictionary = PlistValue::dictionary(
        {{"kept", PlistValue::int32(1)},
         {"empty", PlistValue()},
         {"list", PlistValue::array({PlistValue(), PlistValue::string("x")})}});
    const QVariantMap map = PlistToDBus::toVariantMap(dictionary);
    // QVariantMap keeps its keys sorted, so the expected list is in key order rather than
    // insertion order.
    EXPECT_EQ(map.keys(), (QStringList{QStringLiteral("kept"), QStringLiteral("list")}));
    EXPECT_EQ(map.value(QStringLiteral("list")).toList().size(), 1);

    EXPECT_TRUE(PlistToDBus::toVariantMap(PlistValue::int32(3)).isEmpty());
}

} // namespace
