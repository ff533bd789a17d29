// SPDX-License-Identifier: MIT
// Tests of PlistValue: lookup with defaults, deep copy, equality, debug print.
#include "Platform/value/PlistValue.h"

#include <gtest/gtest.h>

#include <string>

// intFor returns the default both for a missing key and for a key holding another kind of value.
// realFor accepts an integer and widens it, so Resolution 2 reads as 2.0. get on a missing key
// gives a none value rather than failing.
TEST(PlistValue, LookupWithDefaults) {
    PlistValue d = PlistValue::dictionary();
    d.set("Resolution", PlistValue::int32(2));
    d.set("Sensitivity", PlistValue::real(9.8));
    d.set("Name", PlistValue::string("x"));

    EXPECT_EQ(d.intFor("Resolution", 7), 2);
    EXPECT_EQ(d.intFor("Missing", 7), 7);
    EXPECT_EQ(d.intFor("Name", 7), 7); // wrong kind gives the default
    EXPECT_DOUBLE_EQ(d.realFor("Sensitivity", 0.0), 9.8);
    EXPECT_DOUBLE_EQ(d.realFor("Resolution", 0.0), 2.0);
    EXPECT_EQ(d.stringFor("Name"), "x");
    EXPECT_TRUE(d.get("Missing").isNone());
}

// A default-constructed value is used as a dictionary from its first set. Setting an existing key
// replaces the value at its old position, so "b" stays first with the value 3 and the size stays
// 2. remove returns whether the key was present, so a second removal gives false.
TEST(PlistValue, DictionaryKeepsInsertionOrderAndReplacesInPlace) {
    PlistValue d;
    d.set("b", PlistValue::int32(1));
    d.set("a", PlistValue::int32(2));
    d.set("b", PlistValue::int32(3));
    ASSERT_EQ(d.dict().size(), 2u);
    EXPECT_EQ(d.dict()[0].first, "b");
    EXPECT_EQ(d.dict()[0].second.toInt64(), 3);
    EXPECT_EQ(d.dict()[1].first, "a");
    EXPECT_TRUE(d.remove("b"));
    EXPECT_FALSE(d.remove("b"));
}

// Past the size where the dictionary keeps an index beside its entries:
// order, replacement, removal (positions move) and copies stay right.
TEST(PlistValue, LargeDictionaryKeepsOrderThroughReplaceRemoveAndCopy) {
    constexpr int kCount = 1000;
    PlistValue d = PlistValue::dictionary();
    for (int i = 0; i < kCount; ++i) {
        d.set("k" + std::to_string(i), PlistValue::int32(i));
    }
    d.set("k500", PlistValue::int32(-500));
    // Removing "k10" shifts every later entry down by one place, which is why "k11" is later
    // expected at position 10. Re-adding "k10" appends it rather than restoring its old place.
    ASSERT_TRUE(d.remove("k10"));
    ASSERT_TRUE(d.remove("k999"));
    d.set("k10", PlistValue::int32(10)); // back, now at the end
    // The copy is taken after the shared edits and then changed on its own. The loop below checks
    // that both sides kept the shared edits, while only the copy lost "k0" and moved "k1" to the
    // front.
    PlistValue copy = d;
    ASSERT_TRUE(copy.remove("k0"));

    for (const PlistValue* v : {&d, &copy}) {
        EXPECT_EQ(v->intFor("k500"), -500);
        EXPECT_EQ(v->intFor("k998"), 998);
        EXPECT_FALSE(v->contains("k999"));
        EXPECT_EQ(v->dict()[v->size() - 1].first, "k10");
    }
    ASSERT_EQ(d.size(), static_cast<std::size_t>(kCount - 1));
    EXPECT_EQ(d.dict()[10].first, "k11");
    EXPECT_EQ(d.intFor("k0", -1), 0);
    EXPECT_EQ(copy.intFor("k0", -1), -1);
    EXPECT_EQ(copy.dict()[0].first, "k1");
    EXPECT_EQ(copy.intFor("k1"), 1);
    // Equality ignores order, at any size.
    PlistValue reversed = PlistValue::dictionary();
    // The reverse walk decrements before dereferencing, because end() cannot be dereferenced. The
    // rebuilt dictionary holds the same entries in the opposite order. It equals d but not the
    // copy, which lacks "k0".
    for (auto it = d.dict().end(); it != d.dict().begin();) {
        --it;
        reversed.set(it->first, it->second);
    }
    EXPECT_EQ(reversed, d);
    EXPECT_NE(reversed, copy);
}

// A key given twice when a dictionary is built keeps its first place and
// its last value, as set() does.
TEST(PlistValue, DictionaryBuiltWithARepeatedKeyKeepsOneEntry) {
    const PlistValue d = PlistValue::dictionary(
        {{"a", PlistValue::int32(1)}, {"b", PlistValue::int32(2)}, {"a", PlistValue::int32(3)}});
    // Three entries collapse to two, and "a" stays at position 0 with the value 3.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d.dict()[0].first, "a");
    EXPECT_EQ(d.intFor("a"), 3);
}

// The element is replaced through the pointer find returns on the copy. The original's nested
// array must still hold the old bytes, which shows that nested arrays and data are not shared
// between the two.
TEST(PlistValue, CopiesAreDeep) {
    PlistValue inner = PlistValue::array({PlistValue::data({0x03, 0x31})});
    PlistValue outer = PlistValue::dictionary({{"ButtonMappings", inner}});
    PlistValue copy = outer;
    copy.find("ButtonMappings")->items()[0] = PlistValue::data({0x00});
    EXPECT_EQ(outer.get("ButtonMappings").at(0).bytes(), PlistValue::Data({0x03, 0x31}));
    EXPECT_NE(outer, copy);
}

// An integer keeps the width it was made with. Values of different widths compare equal when the
// numbers agree. A uint32 reads back through toInt64 without sign extension. Width::Bits16 keeps
// only the low 16 bits, so 0x12345 reads back as 0x2345. An integer never equals a real or a
// boolean of the same numeric value.
TEST(PlistValue, IntegersRememberWidthAndCompareByValue) {
    PlistValue a = PlistValue::int16(-1);
    EXPECT_EQ(a.integerWidth(), PlistValue::Width::Bits16);
    EXPECT_EQ(a.toInt64(), -1);
    EXPECT_EQ(a, PlistValue::int64(-1));
    // The same bits as an unsigned 64-bit number are a different number.
    EXPECT_NE(PlistValue::int64(-1), PlistValue::unsignedInteger(~0ull));
    EXPECT_EQ(PlistValue::uint32(0xFFFF0000u).toInt64(), 0xFFFF0000ll);
    EXPECT_EQ(PlistValue::integer(0x12345, PlistValue::Width::Bits16).toInt64(), 0x2345);
    EXPECT_NE(PlistValue::int32(1), PlistValue::real(1.0));
    EXPECT_NE(PlistValue::int32(1), PlistValue::boolean(true));
}

// Keys are quoted, an integer is followed by its width in parentheses, and data prints as
// lowercase hex bytes, separated by spaces, inside angle brackets.
TEST(PlistValue, DebugStringShowsKindsAndContent) {
    PlistValue d = PlistValue::dictionary(
        {{"n", PlistValue::int16(5)}, {"d", PlistValue::data({0x0a, 0xff})}});
    const std::string s = d.debugString();
    EXPECT_NE(s.find("\"n\" = 5 (int16)"), std::string::npos) << s;
    EXPECT_NE(s.find("<0a ff>"), std::string::npos) << s;
}

// Changing a value or dropping a key breaks equality. Arrays, unlike dictionaries, compare element
// by element in order, so the same elements reversed are not equal.
TEST(PlistValue, DictionaryEqualityIgnoresKeyOrder) {
    PlistValue a =
        PlistValue::dictionary({{"x", PlistValue::int32(1)}, {"y", PlistValue::real(2)}});
    PlistValue b =
        PlistValue::dictionary({{"y", PlistValue::real(2)}, {"x", PlistValue::int32(1)}});
    EXPECT_EQ(a, b);
    b.set("y", PlistValue::real(3));
    EXPECT_NE(a, b);
    b.remove("y");
    EXPECT_NE(a, b);
    EXPECT_NE(PlistValue::array({PlistValue::int32(1), PlistValue::int32(2)}),
              PlistValue::array({PlistValue::int32(2), PlistValue::int32(1)}));
}
