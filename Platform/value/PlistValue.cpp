// SPDX-License-Identifier: MIT
// PlistValue: construction, typed access, comparison and debug printing.
#include "Platform/value/PlistValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

namespace {

// Shared empty values that the const accessors hand back by reference when the content is of
// another kind. Callers therefore always get a usable object, never a null reference. get() and
// at() return sNone for a missing key or index.
const PlistValue sNone;
const PlistValue::Dictionary sEmptyDict;
const PlistValue::Array sEmptyArray;
const PlistValue::Data sEmptyData;
const std::string sEmptyString;

// Keeps the low bits of the given width and, for a signed value, sign-extends them back to 64.
// This keeps Integer::bits sign-extended as its field comment requires. For example, signed 300 at
// Bits8 keeps 0x2C and becomes 44, signed 200 at Bits8 becomes -56 (all ones above 0xC8), and
// unsigned 0x1FF at Bits8 becomes 255.
std::uint64_t truncateTo(std::uint64_t bits, PlistValue::Width width, bool isSigned) {
    switch (width) {
    case PlistValue::Width::Bits8:
        return isSigned ? static_cast<std::uint64_t>(
                              static_cast<std::int64_t>(static_cast<std::int8_t>(bits)))
                        : (bits & 0xFFu);
    case PlistValue::Width::Bits16:
        return isSigned ? static_cast<std::uint64_t>(
                              static_cast<std::int64_t>(static_cast<std::int16_t>(bits)))
                        : (bits & 0xFFFFu);
    case PlistValue::Width::Bits32:
        return isSigned ? static_cast<std::uint64_t>(
                              static_cast<std::int64_t>(static_cast<std::int32_t>(bits)))
                        : (bits & 0xFFFFFFFFu);
    // Bits64 already fills all 64 bits, so nothing is cut.
    case PlistValue::Width::Bits64:
        break;
    }
    return bits;
}

// Whether an integer is negative as a number (only signed integers can be).
bool isNegative(const PlistValue::Integer& i) {
    // An unsigned 2^64-1 and a signed -1 share the same bits; this flag is what tells them apart
    // in operator==.
    return i.isSigned && static_cast<std::int64_t>(i.bits) < 0;
}

} // namespace

// ---- Dictionary --------------------------------------------------------------

PlistValue::Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    // Each entry goes through set(), so a repeated key replaces its value in place instead of
    // adding a second entry. set() also builds the index once the count passes kIndexThreshold.
    fEntries.reserve(entries.size());
    for (const Entry& entry : entries) {
        set(entry.first, entry.second);
    }
}

// The index maps keys to positions rather than pointers, so a copy of it stays correct for the
// copied entry vector, which has the same order.
PlistValue::Dictionary::Dictionary(const Dictionary& other)
    : fEntries(other.fEntries),
      fIndex(other.fIndex ? std::make_unique<Index>(*other.fIndex) : nullptr) {}

// The full copy is built first, so a throw while copying leaves *this untouched; the defaulted
// move assignment then takes over both members.
PlistValue::Dictionary& PlistValue::Dictionary::operator=(const Dictionary& other) {
    if (this != &other) {
        Dictionary copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PlistValue::Dictionary::~Dictionary() = default;

// Returns fEntries.size() as the "absent" marker, which find() and remove() test for. With an
// index this is one hash lookup; without one it scans linearly, which at up to kIndexThreshold
// entries is the cheaper path.
std::size_t PlistValue::Dictionary::position(std::string_view key) const {
    if (fIndex) {
        const auto it = fIndex->find(key);
        return it == fIndex->end() ? fEntries.size() : it->second;
    }
    for (std::size_t i = 0; i < fEntries.size(); ++i) {
        if (fEntries[i].first == key) {
            return i;
        }
    }
    return fEntries.size();
}

const PlistValue* PlistValue::Dictionary::find(std::string_view key) const {
    const std::size_t i = position(key);
    return i < fEntries.size() ? &fEntries[i].second : nullptr;
}

PlistValue* PlistValue::Dictionary::find(std::string_view key) {
    const std::size_t i = position(key);
    return i < fEntries.size() ? &fEntries[i].second : nullptr;
}

// An existing key keeps its position and only its value changes. A new key is appended; if the
// index exists, only that one position is added, otherwise the index is built once the size passes
// the threshold. For example, the 17th distinct key makes the size 17, which is greater than 16,
// so all 17 keys are indexed. The index stores its own string keys, so the vector reallocating
// does not disturb it.
void PlistValue::Dictionary::set(std::string_view key, PlistValue value) {
    if (PlistValue* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    fEntries.emplace_back(std::string(key), std::move(value));
    if (fIndex) {
        fIndex->emplace(fEntries.back().first, fEntries.size() - 1);
    } else if (fEntries.size() > kIndexThreshold) {
        rebuildIndex();
    }
}

// Unlike a vector's emplace_back, this forwards to set(), so a duplicate key replaces the existing
// value instead of appending a second entry.
void PlistValue::Dictionary::emplace_back(const std::string& key, PlistValue value) {
    set(key, std::move(value));
}

void PlistValue::Dictionary::push_back(Entry entry) {
    set(entry.first, std::move(entry.second));
}

// Erasing shifts every later entry down by one, so the stored positions go stale. Above the
// threshold the whole index is rebuilt (linear cost); at or below it the index is dropped and
// lookups fall back to scanning. For example, removing from 17 entries leaves 16 and resets the
// index.
bool PlistValue::Dictionary::remove(std::string_view key) {
    const std::size_t i = position(key);
    if (i == fEntries.size()) {
        return false;
    }
    fEntries.erase(fEntries.begin() + static_cast<std::ptrdiff_t>(i));
    if (fEntries.size() > kIndexThreshold) {
        rebuildIndex(); // the positions after i moved
    } else {
        fIndex.reset();
    }
    return true;
}

// The new map is filled completely before it replaces fIndex, so an allocation failure partway
// through leaves the old index in place. Reserving first avoids rehashing during the inserts.
void PlistValue::Dictionary::rebuildIndex() {
    auto index = std::make_unique<Index>();
    index->reserve(fEntries.size());
    for (std::size_t i = 0; i < fEntries.size(); ++i) {
        index->emplace(fEntries[i].first, i);
    }
    fIndex = std::move(index);
}

// Keys are unique on both sides, so equal sizes plus every key of this dictionary being found in
// the other with an equal value proves the key sets match. The value comparison recurses through
// PlistValue::operator!=.
bool PlistValue::Dictionary::operator==(const Dictionary& other) const {
    // Keys are unique and their order carries no meaning for equality.
    if (size() != other.size()) {
        return false;
    }
    for (const auto& [key, value] : fEntries) {
        const PlistValue* theirs = other.find(key);
        if (!theirs || *theirs != value) {
            return false;
        }
    }
    return true;
}

// ---- PlistValue ----------------------------------------------------------------

PlistValue PlistValue::dictionary(Dictionary entries) {
    PlistValue v;
    v.fContent = std::move(entries);
    return v;
}

PlistValue PlistValue::array(Array items) {
    PlistValue v;
    v.fContent = std::move(items);
    return v;
}

PlistValue PlistValue::data(Data bytes) {
    PlistValue v;
    v.fContent = std::move(bytes);
    return v;
}

// bytes must point to at least length readable bytes.
PlistValue PlistValue::data(const std::uint8_t* bytes, std::size_t length) {
    return data(Data(bytes, bytes + length));
}

PlistValue PlistValue::string(std::string text) {
    PlistValue v;
    v.fContent = std::move(text);
    return v;
}

// The value's bits are truncated to the width before storing. For example, integer(-1, Bits32)
// stores all ones with isSigned true, and toInt64() later returns -1.
PlistValue PlistValue::integer(std::int64_t value, Width width) {
    PlistValue v;
    v.fContent = Integer{truncateTo(static_cast<std::uint64_t>(value), width, true), width, true};
    return v;
}

PlistValue PlistValue::unsignedInteger(std::uint64_t value, Width width) {
    PlistValue v;
    v.fContent = Integer{truncateTo(value, width, false), width, false};
    return v;
}

PlistValue PlistValue::real(double value) {
    PlistValue v;
    v.fContent = value;
    return v;
}

PlistValue PlistValue::boolean(bool value) {
    PlistValue v;
    v.fContent = value;
    return v;
}

// "unknown" is reached only for a Type value outside the enumerators.
const char* PlistValue::typeName(Type type) {
    switch (type) {
    case Type::None:
        return "none";
    case Type::Dictionary:
        return "dictionary";
    case Type::Array:
        return "array";
    case Type::Data:
        return "data";
    case Type::String:
        return "string";
    case Type::Integer:
        return "integer";
    case Type::Real:
        return "real";
    case Type::Boolean:
        return "boolean";
    }
    return "unknown";
}

// Integer bits are read as signed, so an unsigned 2^64-1 gives -1. For reals, NaN gives the
// fallback, and anything at or beyond ±2^63 saturates, because casting an out-of-range double to
// int64 is undefined behaviour. Other reals truncate toward zero, so -2.7 gives -2.
std::int64_t PlistValue::toInt64(std::int64_t fallback) const {
    if (const auto* i = std::get_if<Integer>(&fContent)) {
        return static_cast<std::int64_t>(i->bits);
    }
    if (const auto* d = std::get_if<double>(&fContent)) {
        if (std::isnan(*d)) {
            return fallback;
        }
        if (*d >= 9.2233720368547758e18) {
            return std::numeric_limits<std::int64_t>::max();
        }
        if (*d <= -9.2233720368547758e18) {
            return std::numeric_limits<std::int64_t>::min();
        }
        return static_cast<std::int64_t>(*d);
    }
    return fallback;
}

// Integers return their raw bits, so a signed -1 reads as 2^64-1. Reals reuse toInt64's truncation
// and saturation, so a real yields at most 2^63-1; a NaN returns fallback after a round trip
// through int64 that keeps its bits.
std::uint64_t PlistValue::toUInt64(std::uint64_t fallback) const {
    if (const auto* i = std::get_if<Integer>(&fContent)) {
        return i->bits;
    }
    if (isReal()) {
        return static_cast<std::uint64_t>(toInt64(static_cast<std::int64_t>(fallback)));
    }
    return fallback;
}

// The signedness flag picks how the bits are read: all-ones bits give about 1.8e19 unsigned but
// -1.0 signed. Magnitudes above 2^53 round to the nearest double.
double PlistValue::toReal(double fallback) const {
    if (const auto* i = std::get_if<Integer>(&fContent)) {
        return i->isSigned ? static_cast<double>(static_cast<std::int64_t>(i->bits))
                           : static_cast<double>(i->bits);
    }
    if (const auto* d = std::get_if<double>(&fContent)) {
        return *d;
    }
    return fallback;
}

// Numbers are true when non-zero; a NaN real compares unequal to 0.0 and so reads as true.
// Strings, data and containers give the fallback.
bool PlistValue::toBool(bool fallback) const {
    if (const auto* b = std::get_if<bool>(&fContent)) {
        return *b;
    }
    if (const auto* i = std::get_if<Integer>(&fContent)) {
        return i->bits != 0;
    }
    if (const auto* d = std::get_if<double>(&fContent)) {
        return *d != 0.0;
    }
    return fallback;
}

std::string PlistValue::toString(std::string fallback) const {
    if (const auto* s = std::get_if<std::string>(&fContent)) {
        return *s;
    }
    return fallback;
}

// For a non-integer, this returns the same defaults an Integer starts with (Bits64, signed).
PlistValue::Width PlistValue::integerWidth() const {
    if (const auto* i = std::get_if<Integer>(&fContent)) {
        return i->width;
    }
    return Width::Bits64;
}

bool PlistValue::integerIsSigned() const {
    if (const auto* i = std::get_if<Integer>(&fContent)) {
        return i->isSigned;
    }
    return true;
}

const PlistValue::Dictionary& PlistValue::dict() const {
    if (const auto* d = std::get_if<Dictionary>(&fContent)) {
        return *d;
    }
    return sEmptyDict;
}

// Any other content, such as a string or an array, is discarded and replaced by an empty
// dictionary. This is what lets set() work on a None or on a value of another kind.
PlistValue::Dictionary& PlistValue::dict() {
    if (!isDictionary()) {
        fContent = Dictionary{};
    }
    return std::get<Dictionary>(fContent);
}

const PlistValue::Array& PlistValue::items() const {
    if (const auto* a = std::get_if<Array>(&fContent)) {
        return *a;
    }
    return sEmptyArray;
}

// Converts the value the same way as dict(); append() depends on this.
PlistValue::Array& PlistValue::items() {
    if (!isArray()) {
        fContent = Array{};
    }
    return std::get<Array>(fContent);
}

const PlistValue::Data& PlistValue::bytes() const {
    if (const auto* d = std::get_if<Data>(&fContent)) {
        return *d;
    }
    return sEmptyData;
}

const std::string& PlistValue::text() const {
    if (const auto* s = std::get_if<std::string>(&fContent)) {
        return *s;
    }
    return sEmptyString;
}

// A string gives 0 here, not its length; use text().size() for that.
std::size_t PlistValue::size() const {
    switch (type()) {
    case Type::Dictionary:
        return std::get<Dictionary>(fContent).size();
    case Type::Array:
        return std::get<Array>(fContent).size();
    case Type::Data:
        return std::get<Data>(fContent).size();
    default:
        return 0;
    }
}

// Unlike set(), lookup never converts the value: a non-dictionary simply has no keys.
const PlistValue* PlistValue::find(std::string_view key) const {
    if (const auto* d = std::get_if<Dictionary>(&fContent)) {
        return d->find(key);
    }
    return nullptr;
}

PlistValue* PlistValue::find(std::string_view key) {
    if (auto* d = std::get_if<Dictionary>(&fContent)) {
        return d->find(key);
    }
    return nullptr;
}

// The reference stays valid only until the dictionary changes. An insert that reallocates the
// entries, or a remove(), invalidates it.
const PlistValue& PlistValue::get(std::string_view key) const {
    const PlistValue* v = find(key);
    return v ? *v : sNone;
}

// Goes through the mutable dict(), so a non-dictionary value loses its old content and becomes a
// one-entry dictionary.
void PlistValue::set(std::string_view key, PlistValue value) {
    dict().set(key, std::move(value));
}

// Does not convert: a non-dictionary returns false and keeps its content.
bool PlistValue::remove(std::string_view key) {
    auto* d = std::get_if<Dictionary>(&fContent);
    return d != nullptr && d->remove(key);
}

// A missing key, a non-dictionary receiver and a value of the wrong kind all end in the fallback.
// For example, intFor("n") on {"n" = 2.9} gives 2.
std::int64_t PlistValue::intFor(std::string_view key, std::int64_t fallback) const {
    return get(key).toInt64(fallback);
}

double PlistValue::realFor(std::string_view key, double fallback) const {
    return get(key).toReal(fallback);
}

bool PlistValue::boolFor(std::string_view key, bool fallback) const {
    return get(key).toBool(fallback);
}

std::string PlistValue::stringFor(std::string_view key, std::string fallback) const {
    return get(key).toString(std::move(fallback));
}

void PlistValue::append(PlistValue value) {
    items().push_back(std::move(value));
}

// An index past the end yields the shared None instead of throwing.
const PlistValue& PlistValue::at(std::size_t index) const {
    const Array& a = items();
    return index < a.size() ? a[index] : sNone;
}

// The types must match first, so integer 1 differs from real 1.0 and from boolean true. Integers
// compare bits and sign but not width or the signedness flag: an int8 -1 equals an int64 -1, while
// an unsigned 2^64-1 has the same bits but is not negative, so it differs.
bool PlistValue::operator==(const PlistValue& other) const {
    if (type() != other.type()) {
        return false;
    }
    if (const auto* i = std::get_if<Integer>(&fContent)) {
        const auto& o = std::get<Integer>(other.fContent);
        return i->bits == o.bits && isNegative(*i) == isNegative(o);
    }
    if (const auto* d = std::get_if<double>(&fContent)) {
        const double o = std::get<double>(other.fContent);
        // Unlike the built-in ==, NaN counts as equal to NaN here, so a value holding NaN equals
        // itself; 0.0 and -0.0 compare equal.
        return *d == o || (std::isnan(*d) && std::isnan(o));
    }
    if (const auto* d = std::get_if<Dictionary>(&fContent)) {
        return *d == std::get<Dictionary>(other.fContent);
    }
    if (const auto* a = std::get_if<Array>(&fContent)) {
        const auto& o = std::get<Array>(other.fContent);
        // The size check comes first because this form of std::equal reads only as many elements
        // as the first range holds. Elements compare recursively through this operator.
        return a->size() == o.size() && std::equal(a->begin(), a->end(), o.begin());
    }
    // The remaining kinds (none, data, string, boolean) compare with the variant's own ==.
    return fContent == other.fContent;
}

// Each level indents its entries by two more spaces than its own pad and closes at its pad. For
// example, {"a" = [1]} prints the key line at two spaces, "1 (int64)" at four and "]" at two.
void PlistValue::debugPrint(std::string& out, int indent) const {
    const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
    char buf[64];
    switch (type()) {
    case Type::None:
        out += "(none)";
        break;
    case Type::Dictionary: {
        const auto& d = std::get<Dictionary>(fContent);
        if (d.empty()) {
            out += "{}";
            break;
        }
        out += "{\n";
        for (const auto& [k, v] : d) {
            out.append(pad).append("  \"").append(k).append("\" = ");
            v.debugPrint(out, indent + 1);
            out += "\n";
        }
        out += pad + "}";
        break;
    }
    case Type::Array: {
        const auto& a = std::get<Array>(fContent);
        if (a.empty()) {
            out += "[]";
            break;
        }
        out += "[\n";
        for (const auto& v : a) {
            out += pad + "  ";
            v.debugPrint(out, indent + 1);
            out += "\n";
        }
        out += pad + "]";
        break;
    }
    case Type::Data: {
        out += "<";
        const auto& d = std::get<Data>(fContent);
        for (std::size_t n = 0; n < d.size(); ++n) {
            // Bytes print as lowercase two-digit hex separated by single spaces, so 1 and 255 give
            // <01 ff>.
            std::snprintf(buf, sizeof buf, n ? " %02x" : "%02x", d[n]);
            out += buf;
        }
        out += ">";
        break;
    }
    case Type::String:
        out += "\"" + std::get<std::string>(fContent) + "\"";
        break;
    case Type::Integer: {
        const auto& i = std::get<Integer>(fContent);
        if (i.isSigned) {
            // Width's enumerator values are bit counts, so they print directly, as in "-56 (int8)"
            // or "255 (uint8)".
            std::snprintf(buf, sizeof buf, "%lld (int%d)",
                          static_cast<long long>(static_cast<std::int64_t>(i.bits)),
                          static_cast<int>(i.width));
        } else {
            std::snprintf(buf, sizeof buf, "%llu (uint%d)", static_cast<unsigned long long>(i.bits),
                          static_cast<int>(i.width));
        }
        out += buf;
        break;
    }
    case Type::Real:
        // %.17g gives enough significant digits to reproduce any double exactly.
        std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(fContent));
        out += buf;
        break;
    case Type::Boolean:
        out += std::get<bool>(fContent) ? "true" : "false";
        break;
    }
}

std::string PlistValue::debugString() const {
    std::string out;
    debugPrint(out, 0);
    return out;
}

void PrintTo(const PlistValue& value, std::ostream* os) {
    *os << value.debugString();
}
