// SPDX-License-Identifier: MIT
// Tests of ButtonMapping: record decoding and encoding, the owner contract,
// the on-the-fly option and the array helpers.
#include "Model/ButtonMapping.h"
#include "Model/ButtonMappingOwner.h"
#include "Model/ButtonMappingSupport.h"

#include "Platform/value/PlistValue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::Ref;
using ::testing::Return;
using ::testing::StrictMock;

// Each int is cut to its low byte, so a table can write 0xFF or small values without casts.
Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

// Appends the raw characters of text after the prefix, with no length byte or terminator. The text
// runs to the end of the record.
Bytes withText(Bytes prefix, const std::string& text) {
    prefix.insert(prefix.end(), text.begin(), text.end());
    return prefix;
}

// A gmock owner. Wrapped in StrictMock, any call the test did not expect fails the test.
class FakeOwner : public ButtonMappingOwner {
public:
    MOCK_METHOD(bool, isValidMapTypeForMapping, (int mapType, const ButtonMapping& mapping),
                (override));
    MOCK_METHOD(void, notifyMappingPrefsChange, (), (override));
};

// ---- Decoding --------------------------------------------------------------

struct Nested {
    std::int32_t type;
    std::optional<std::string> text;
};

// One decode case. record is the input. An empty text means there is no aux data, as opposed to an
// empty string. nested describes the expected inner mapping, and reencoded is what toData must
// give back, which may be shorter than the input.
struct DecodeCase {
    const char* name;
    Bytes record;
    std::int32_t type;
    std::optional<std::string> text;
    std::optional<Nested> nested;
    Bytes reencoded;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Decoding alone never sets the on-the-fly flag or an owner. Those exist only in memory.
TEST_P(DecodeTest, DecodesAndEncodesAgain) {
    const DecodeCase& c = GetParam();
    auto mapping = ButtonMapping::initWithData(c.record);
    ASSERT_NE(mapping, nullptr);

    EXPECT_EQ(mapping->mapType(), c.type);
    EXPECT_EQ(mapping->hasAuxData(), c.text.has_value());
    // auxData reads as an empty string when there is none, so hasAuxData is what tells "" and no
    // text apart.
    EXPECT_EQ(mapping->auxData(), c.text.value_or(""));
    EXPECT_FALSE(mapping->otfs());
    EXPECT_EQ(mapping->prefsController(), nullptr);
    if (c.nested) {
        ASSERT_NE(mapping->advMapping(), nullptr);
        EXPECT_EQ(mapping->advMapping()->mapType(), c.nested->type);
        EXPECT_EQ(mapping->advMapping()->hasAuxData(), c.nested->text.has_value());
        EXPECT_EQ(mapping->advMapping()->auxData(), c.nested->text.value_or(""));
    } else {
        EXPECT_EQ(mapping->advMapping(), nullptr);
    }
    EXPECT_EQ(mapping->toData(), c.reencoded);
}

// The length-taking std::string constructor keeps the embedded NUL. Built from the literal alone,
// the string would end before it.
const std::string sHighBytes = std::string("\x80\xFF\0A", 4);

// Types 3, 4, 6 and 7 carry text. Even a one-byte record of those types decodes to an empty text,
// not to no text. Type 5 nests the rest as another record. Every other type drops whatever follows
// its type byte. For example, 0x01 0x05 0x04 0x31 decodes and re-encodes as just 0x01.
INSTANTIATE_TEST_SUITE_P(
    Records, DecodeTest,
    ::testing::Values(
        DecodeCase{"Empty", {}, kMapClick, std::nullopt, std::nullopt, bytes({0x00})},
        DecodeCase{"Click", bytes({0x00}), kMapClick, std::nullopt, std::nullopt, bytes({0x00})},
        DecodeCase{"ClickStray", bytes({0x00, 0x41}), kMapClick, std::nullopt, std::nullopt,
                   bytes({0x00})},
        DecodeCase{"Otfs", bytes({0x08}), kMapOtfs, std::nullopt, std::nullopt, bytes({0x08})},
        DecodeCase{"ScrollUp", bytes({0x0A}), kMapScrollUp, std::nullopt, std::nullopt,
                   bytes({0x0A})},
        DecodeCase{"KeyOneByte", bytes({0x03}), kMapKey, "", std::nullopt, bytes({0x03})},
        DecodeCase{"MacroOneByte", bytes({0x04}), kMapMacro, "", std::nullopt, bytes({0x04})},
        DecodeCase{"DpiOneByte", bytes({0x06}), kMapDpiSet, "", std::nullopt, bytes({0x06})},
        DecodeCase{"ProfileOneByte", bytes({0x07}), kMapProfileSwitch, "", std::nullopt,
                   bytes({0x07})},
        DecodeCase{"Key", bytes({0x03, 0x31, 0x31, 0x37, 0x37, 0x36}), kMapKey, "11776",
                   std::nullopt, bytes({0x03, 0x31, 0x31, 0x37, 0x37, 0x36})},
        DecodeCase{"DpiSet", withText(bytes({0x06}), "16640"), kMapDpiSet, "16640", std::nullopt,
                   withText(bytes({0x06}), "16640")},
        DecodeCase{"ProfileSwitch", withText(bytes({0x07}), "20480"), kMapProfileSwitch, "20480",
                   std::nullopt, withText(bytes({0x07}), "20480")},
        // A payload-less type ignores the rest, even bytes that look like a record.
        DecodeCase{"PassThroughStray", bytes({0x09, 0x41, 0x42}), kMapPassThrough, std::nullopt,
                   std::nullopt, bytes({0x09})},
        DecodeCase{"MenuStrayNested", bytes({0x01, 0x05, 0x04, 0x31}), kMapMenu, std::nullopt,
                   std::nullopt, bytes({0x01})},
        // Type bytes above 7 never carry a payload, though their bit would be set.
        DecodeCase{"TypeFF", bytes({0xFF, 0x41}), 255, std::nullopt, std::nullopt, bytes({0xFF})},
        DecodeCase{"TypeNA", bytes({0x0E, 0x31}), kMapNA, std::nullopt, std::nullopt,
                   bytes({0x0E})},
        DecodeCase{"Type0B", bytes({0x0B, 0x31}), kMapScrollDown, std::nullopt, std::nullopt,
                   bytes({0x0B})},
        DecodeCase{"MacroOtfs", bytes({0x05, 0x04, 0x31, 0x2C, 0x32}), kMapMacroOtfs, std::nullopt,
                   Nested{kMapMacro, "1,2"}, bytes({0x05, 0x04, 0x31, 0x2C, 0x32})},
        DecodeCase{"MacroOtfsEmptyMacro", bytes({0x05, 0x04}), kMapMacroOtfs, std::nullopt,
                   Nested{kMapMacro, ""}, bytes({0x05, 0x04})},
        // A one-byte type-5 record has nothing to nest and stays one byte.
        DecodeCase{"MacroOtfsOneByte", bytes({0x05}), kMapMacroOtfs, std::nullopt, std::nullopt,
                   bytes({0x05})},
        DecodeCase{"NestedPayloadless", bytes({0x05, 0x09, 0x41}), kMapMacroOtfs, std::nullopt,
                   Nested{kMapPassThrough, std::nullopt}, bytes({0x05, 0x09})},
        DecodeCase{"NestedKey", withText(bytes({0x05, 0x03}), "4096"), kMapMacroOtfs, std::nullopt,
                   Nested{kMapKey, "4096"}, withText(bytes({0x05, 0x03}), "4096")},
        // Bytes outside 7-bit ASCII (NUL included) are kept, so nothing is lost.
        DecodeCase{"NonAsciiText", withText(bytes({0x04}), sHighBytes), kMapMacro, sHighBytes,
                   std::nullopt, withText(bytes({0x04}), sHighBytes)}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(ButtonMappingDecode, DoublyNestedRecordRoundTrips) {
    // Two type-5 bytes nest twice, so the macro text sits two levels down. Re-encoding rebuilds
    // the same bytes.
    const Bytes record = withText(bytes({0x05, 0x05, 0x04}), "1,2");
    auto mapping = ButtonMapping::initWithData(record);
    ASSERT_NE(mapping->advMapping(), nullptr);
    const ButtonMapping* inner = mapping->advMapping()->advMapping();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->mapType(), kMapMacro);
    EXPECT_EQ(inner->auxData(), "1,2");
    EXPECT_EQ(mapping->toData(), record);
}

TEST(ButtonMappingDecode, LongNestedChainIsCutAtTheDepthLimit) {
    // 100000 type-5 bytes followed by a macro record. Nesting stops at kMaxNestingDepth, so the
    // decoder does not build one mapping per byte.
    Bytes record(100000, 0x05);
    record.push_back(0x04);
    record.push_back(0x31);
    auto mapping = ButtonMapping::initWithData(record);

    int depth = 0;
    const ButtonMapping* deepest = mapping.get();
    // Counts the advMapping links from the top mapping down to the deepest one.
    while (deepest->advMapping() != nullptr) {
        deepest = deepest->advMapping();
        ++depth;
    }
    EXPECT_EQ(depth, ButtonMapping::kMaxNestingDepth);
    // The deepest mapping is still type 5 with nothing nested. The macro bytes past the limit are
    // dropped.
    EXPECT_EQ(deepest->mapType(), kMapMacroOtfs);
    // The top mapping plus kMaxNestingDepth nested ones each write a single 0x05 byte, giving
    // kMaxNestingDepth + 1 bytes.
    EXPECT_EQ(mapping->toData(), Bytes(ButtonMapping::kMaxNestingDepth + 1, 0x05));
}

// ---- Encoding of edited mappings ------------------------------------------

struct EncodeCase {
    const char* name;
    std::int32_t type;
    std::optional<std::string> text;
    Bytes record;
};

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

// forceMapType sets the type with no owner check, and setAuxData(nullopt) leaves no text. Only the
// encoding is under test here.
TEST_P(EncodeTest, WritesTheTypeAndTheCarriedPayloadOnly) {
    const EncodeCase& c = GetParam();
    ButtonMapping mapping;
    mapping.forceMapType(c.type);
    mapping.setAuxData(c.text);
    EXPECT_EQ(mapping.toData(), c.record);
}

// Text is written only for types 3, 4, 6 and 7, and only when it is non-empty. Type 5 with no
// nested mapping writes just 0x05. -1 and 255 both encode as 0xFF. 259 is 0x103, so its low byte
// 0x03 is written, with no text, because 259 is above 7.
INSTANTIATE_TEST_SUITE_P(
    Mappings, EncodeTest,
    ::testing::Values(EncodeCase{"New", kMapClick, std::nullopt, bytes({0x00})},
                      EncodeCase{"ClickKeepsTextOut", kMapClick, "12", bytes({0x00})},
                      EncodeCase{"OtfsKeepsTextOut", kMapOtfs, "12", bytes({0x08})},
                      EncodeCase{"KeyWithoutText", kMapKey, std::nullopt, bytes({0x03})},
                      EncodeCase{"KeyEmptyText", kMapKey, "", bytes({0x03})},
                      EncodeCase{"Macro", kMapMacro, "1,2", withText(bytes({0x04}), "1,2")},
                      EncodeCase{"MacroOtfsWithoutNested", kMapMacroOtfs, "12", bytes({0x05})},
                      EncodeCase{"MinusOne", -1, "12", bytes({0xFF})},
                      EncodeCase{"Type255", 255, "12", bytes({0xFF})},
                      // Only the low byte is written; above 7 there is no payload.
                      EncodeCase{"Type259", 259, "12", bytes({0x03})}),
    [](const ::testing::TestParamInfo<EncodeCase>& info) { return info.param.name; });

TEST(ButtonMappingEncode, NewMappingIsAClickWithNothingElse) {
    // A default mapping is a click with no text, no nested mapping, no flag and no owner.
    ButtonMapping mapping;
    EXPECT_EQ(mapping.mapType(), kMapClick);
    EXPECT_FALSE(mapping.hasAuxData());
    EXPECT_EQ(mapping.advMapping(), nullptr);
    EXPECT_FALSE(mapping.otfs());
    EXPECT_EQ(mapping.prefsController(), nullptr);
}

// ---- Owner contract --------------------------------------------------------

TEST(ButtonMappingOwnerContract, AllowedTypeIsStoredBeforeTheOwnerIsTold) {
    StrictMock<FakeOwner> owner;
    ButtonMapping mapping;
    mapping.setPrefsController(&owner);
    {
        // InSequence makes the order part of the contract: the owner is asked first and told
        // second.
        InSequence order;
        EXPECT_CALL(owner, isValidMapTypeForMapping(kMapMenu, Ref(mapping)))
            .WillOnce(Invoke([](int, const ButtonMapping& m) {
                EXPECT_EQ(m.mapType(), kMapClick); // asked before the change
                return true;
            }));
        EXPECT_CALL(owner, notifyMappingPrefsChange()).WillOnce(Invoke([&mapping] {
            EXPECT_EQ(mapping.mapType(), kMapMenu); // told after the change
        }));
    }
    mapping.setMapType(kMapMenu);
    EXPECT_EQ(mapping.mapType(), kMapMenu);
}

TEST(ButtonMappingOwnerContract, RefusedTypeChangesNothingAndTellsNobody) {
    StrictMock<FakeOwner> owner;
    ButtonMapping mapping;
    mapping.forceMapType(kMapMacro);
    mapping.setPrefsController(&owner);
    // When the owner refuses, the type stays kMapMacro. StrictMock also fails the test if the
    // owner is notified.
    EXPECT_CALL(owner, isValidMapTypeForMapping(kMapClick, Ref(mapping))).WillOnce(Return(false));
    mapping.setMapType(kMapClick);
    EXPECT_EQ(mapping.mapType(), kMapMacro);
}

TEST(ButtonMappingOwnerContract, WithoutOwnerSetMapTypeDoesNothingButForceDoes) {
    ButtonMapping mapping;
    // With no owner to ask, setMapType leaves the type unchanged. Only forceMapType sets it.
    mapping.setMapType(kMapMenu);
    EXPECT_EQ(mapping.mapType(), kMapClick);
    mapping.forceMapType(kMapMenu);
    EXPECT_EQ(mapping.mapType(), kMapMenu);
}

TEST(ButtonMappingOwnerContract, ForceMapTypeNeitherAsksNorTells) {
    StrictMock<FakeOwner> owner; // any call fails the test
    ButtonMapping mapping;
    mapping.setPrefsController(&owner);
    mapping.forceMapType(kMapButtonOff);
    EXPECT_EQ(mapping.mapType(), kMapButtonOff);
}

TEST(ButtonMappingOwnerContract, SetAuxDataReplacesTheTextAndTellsTheOwner) {
    StrictMock<FakeOwner> owner;
    ButtonMapping mapping;
    mapping.forceMapType(kMapKey);
    mapping.setPrefsController(&owner);
    // Each setAuxData notifies the owner, and clearing the text counts as a change, so there are
    // two notifications.
    EXPECT_CALL(owner, notifyMappingPrefsChange()).Times(2);

    mapping.setAuxData("66");
    EXPECT_EQ(mapping.toData(), withText(bytes({0x03}), "66"));
    mapping.setAuxData(std::nullopt);
    EXPECT_FALSE(mapping.hasAuxData());
    EXPECT_EQ(mapping.toData(), bytes({0x03}));
}

TEST(ButtonMappingOwnerContract, CopiesHaveNoOwnerAndAssignmentKeepsTheTargetsOwner) {
    StrictMock<FakeOwner> owner;
    ButtonMapping source;
    source.setPrefsController(&owner);
    // The copy constructor copies the content but not the owner. The copy starts with no owner.
    ButtonMapping copy(source);
    EXPECT_EQ(copy.prefsController(), nullptr);

    ButtonMapping target;
    target.setPrefsController(&owner);
    // Assignment replaces the content, keeps the target's owner and sends no notification.
    // Otherwise StrictMock would fail the test.
    target = ButtonMapping(); // no notification: StrictMock
    EXPECT_EQ(target.prefsController(), &owner);
}

// ---- On-the-fly option -----------------------------------------------------

TEST(ButtonMappingOtfs, MacroBecomesMacroWithOtfsWithoutAskingTheOwner) {
    StrictMock<FakeOwner> owner;
    ButtonMapping mapping;
    mapping.forceMapType(kMapMacro);
    mapping.setAuxData("1,2");
    mapping.setPrefsController(&owner);
    // Switching a macro to on-the-fly is expected to notify exactly once and never to ask
    // isValidMapTypeForMapping.
    EXPECT_CALL(owner, notifyMappingPrefsChange()).Times(1); // and no isValid... call

    // The macro becomes type 5 with a nested macro that carries the text "1,2". The record is 0x05
    // 0x04 followed by the text.
    mapping.setOtfs(true);
    EXPECT_TRUE(mapping.otfs());
    EXPECT_EQ(mapping.mapType(), kMapMacroOtfs);
    ASSERT_NE(mapping.advMapping(), nullptr);
    // The new nested mapping has no owner, so edits inside it do not reach the outer mapping's
    // owner.
    EXPECT_EQ(mapping.advMapping()->prefsController(), nullptr);
    EXPECT_EQ(mapping.toData(), withText(bytes({0x05, 0x04}), "1,2"));
}

TEST(ButtonMappingOtfs, ReusesAnExistingNestedMappingAndGivesItTheNewText) {
    // The record nests a payload-less type 9 mapping. Setting the flag is expected to reuse that
    // same object, turning it into a macro that carries the outer text "3,4".
    auto mapping = ButtonMapping::initWithData(withText(bytes({0x05, 0x09}), ""));
    mapping->forceMapType(kMapMacro);
    mapping->setAuxData("3,4");
    const ButtonMapping* nested = mapping->advMapping();

    mapping->setOtfs(true);
    EXPECT_EQ(mapping->advMapping(), nested);
    EXPECT_EQ(mapping->toData(), withText(bytes({0x05, 0x04}), "3,4"));
}

TEST(ButtonMappingOtfs, OtherTypesOnlyKeepTheFlag) {
    StrictMock<FakeOwner> owner; // nothing may be asked or told
    // For any type other than a macro, only the flag changes. The type and the encoded bytes stay
    // as they were, and the owner is neither asked nor told.
    for (const std::int32_t type : {kMapKey, kMapClick, kMapMacroOtfs, kMapOtfs}) {
        SCOPED_TRACE(type);
        ButtonMapping mapping;
        mapping.forceMapType(type);
        mapping.setAuxData("7");
        mapping.setPrefsController(&owner);
        const Bytes before = mapping.toData();

        mapping.setOtfs(true);
        EXPECT_TRUE(mapping.otfs());
        EXPECT_EQ(mapping.mapType(), type);
        EXPECT_EQ(mapping.toData(), before);
    }
}

TEST(ButtonMappingOtfs, TurningItOffKeepsAMacroWithOtfs) {
    auto mapping = ButtonMapping::initWithData(withText(bytes({0x05, 0x04}), "9"));
    mapping->setOtfs(true);
    // Clearing the flag does not turn type 5 back into a macro. The record is unchanged.
    mapping->setOtfs(false);
    EXPECT_FALSE(mapping->otfs());
    EXPECT_EQ(mapping->mapType(), kMapMacroOtfs);
    EXPECT_EQ(mapping->toData(), withText(bytes({0x05, 0x04}), "9"));
}

TEST(ButtonMappingOtfs, IsNotPartOfTheRecord) {
    ButtonMapping mapping;
    mapping.forceMapType(kMapMacro);
    mapping.setOtfs(true); // now type 5
    // The flag is not written into the record. Decoding gives type 5 with the flag false.
    auto decoded = ButtonMapping::initWithData(mapping.toData());
    EXPECT_FALSE(decoded->otfs());
    EXPECT_EQ(decoded->mapType(), kMapMacroOtfs);
}

// ---- Copies ----------------------------------------------------------------

TEST(ButtonMappingCopy, IsDeepAndEqual) {
    // A copy compares equal but owns a separate nested mapping. Edits to the copy must leave the
    // original's nested text and type as they were.
    auto original = ButtonMapping::initWithData(withText(bytes({0x05, 0x04}), "1,2"));
    ButtonMapping copy(*original);
    EXPECT_EQ(copy, *original);
    ASSERT_NE(copy.advMapping(), nullptr);
    EXPECT_NE(copy.advMapping(), original->advMapping());

    copy.forceMapType(kMapMacro);
    copy.setOtfs(true); // rewrites the copy's nested text
    copy.setAuxData("x");
    EXPECT_EQ(original->advMapping()->auxData(), "1,2");
    EXPECT_EQ(original->mapType(), kMapMacroOtfs);
}

TEST(ButtonMappingCopy, AssigningItsOwnNestedMappingShiftsTheChain) {
    // The source lives inside the target's own chain. After the assignment, the mapping holds the
    // inner record, 0x05 0x04 "8", so the chain has moved up one level.
    auto mapping = ButtonMapping::initWithData(withText(bytes({0x05, 0x05, 0x04}), "8"));
    *mapping = *mapping->advMapping();
    EXPECT_EQ(mapping->toData(), withText(bytes({0x05, 0x04}), "8"));
}

// ---- Array helpers ---------------------------------------------------------

std::vector<Bytes> sevenRecords() {
    // Seven records that cover a click, a menu, a key with text, a macro, a type 5 with a nested
    // macro, a DPI setting and a scroll down.
    return {bytes({0x00}),
            bytes({0x01}),
            withText(bytes({0x03}), "11776"),
            withText(bytes({0x04}), "568,312,2048,120,568"),
            withText(bytes({0x05, 0x04}), "1,2"),
            withText(bytes({0x06}), "16640"),
            bytes({0x0B})};
}

// Wraps each record as a data item of a PlistValue array, in the same shape the support helpers
// read and write.
PlistValue dataArray(const std::vector<Bytes>& records) {
    PlistValue::Array items;
    for (const Bytes& record : records) {
        items.push_back(PlistValue::data(record));
    }
    return PlistValue::array(std::move(items));
}

TEST(ButtonMappingSupportTest, SevenMappingsRoundTripInOrder) {
    const std::vector<Bytes> records = sevenRecords();
    const PlistValue stored = dataArray(records);

    const ButtonMappingSupport::MappingList mappings = ButtonMappingSupport::mappingArray(stored);
    ASSERT_EQ(mappings.size(), records.size());
    // Expected types by index, in the same order as the seven records.
    const std::int32_t types[] = {kMapClick,     kMapMenu,   kMapKey,       kMapMacro,
                                  kMapMacroOtfs, kMapDpiSet, kMapScrollDown};
    for (std::size_t i = 0; i < mappings.size(); ++i) {
        ASSERT_NE(mappings[i], nullptr);
        EXPECT_EQ(mappings[i]->mapType(), types[i]) << "index " << i;
    }
    EXPECT_EQ(mappings[2]->auxData(), "11776");
    ASSERT_NE(mappings[4]->advMapping(), nullptr);
    EXPECT_EQ(mappings[4]->advMapping()->auxData(), "1,2");

    // Encoding the decoded list again must give back an array equal to the stored one, item for
    // item.
    EXPECT_EQ(ButtonMappingSupport::mappingDataArray(mappings), stored);
}

TEST(ButtonMappingSupportTest, AddMappingAppendsTheRecordAsData) {
    PlistValue::Array array{PlistValue::data(bytes({0x00}))};
    ButtonMapping mapping;
    mapping.forceMapType(kMapDpiSet);
    mapping.setAuxData("16384");
    // addMapping appends the mapping's toData bytes as one data item after the items already
    // there.
    ButtonMappingSupport::addMapping(array, mapping);
    ASSERT_EQ(array.size(), 2U);
    EXPECT_EQ(array[1], PlistValue::data(withText(bytes({0x06}), "16384")));
}

TEST(ButtonMappingSupportTest, MappingAtIndexDecodesOneItem) {
    const PlistValue stored = dataArray(sevenRecords());
    // Index 4 is the nested record. It decodes into a mapping with no owner that re-encodes to the
    // same bytes.
    auto mapping = ButtonMappingSupport::mappingAtIndex(stored, 4);
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(mapping->toData(), sevenRecords()[4]);
    EXPECT_EQ(mapping->prefsController(), nullptr);
}

TEST(ButtonMappingSupportTest, MappingAtIndexGivesNoneWhereThereIsNoRecord) {
    PlistValue stored = dataArray({bytes({0x01})});
    stored.append(PlistValue::string("1"));
    // A string item, an index past the end and a value that is not an array each give a null
    // mapping, not a default one.
    EXPECT_EQ(ButtonMappingSupport::mappingAtIndex(stored, 1), nullptr); // not data
    EXPECT_EQ(ButtonMappingSupport::mappingAtIndex(stored, 2), nullptr); // out of range
    EXPECT_EQ(ButtonMappingSupport::mappingAtIndex(PlistValue::string("x"), 0), nullptr);
}

TEST(ButtonMappingSupportTest, NonDataElementsBecomeClicksInPlace) {
    PlistValue stored = PlistValue::array(
        {PlistValue::data(bytes({0x01})), PlistValue::int32(9), PlistValue::data(bytes({0x0C}))});
    // A non-data item becomes a default click at the same index, so the list stays aligned with
    // the stored array. A non-array gives an empty list.
    const auto mappings = ButtonMappingSupport::mappingArray(stored);
    ASSERT_EQ(mappings.size(), 3U);
    EXPECT_EQ(mappings[0]->mapType(), kMapMenu);
    EXPECT_EQ(*mappings[1], ButtonMapping());
    EXPECT_EQ(mappings[2]->mapType(), kMapButtonOff);

    EXPECT_TRUE(ButtonMappingSupport::mappingArray(PlistValue::string("x")).empty());
}

TEST(ButtonMappingSupportTest, EmptySlotsAreWrittenAsClicks) {
    // A null slot in the list is written as the single click byte 0x00, so the array keeps one
    // item per slot.
    ButtonMappingSupport::MappingList mappings;
    mappings.push_back(ButtonMapping::initWithData(bytes({0x01})));
    mappings.push_back(nullptr);
    mappings.push_back(ButtonMapping::initWithData(bytes({0x0C})));
    EXPECT_EQ(ButtonMappingSupport::mappingDataArray(mappings),
              dataArray({bytes({0x01}), bytes({0x00}), bytes({0x0C})}));
}

} // namespace
