// SPDX-License-Identifier: MIT
// PlistCodec: libplist-backed reading and writing of property lists, with the
// input checks that keep libplist away from inputs it cannot handle safely
// (its binary parser and its tree release recurse once per nesting level, and
// its binary parser expands shared objects once per use).
#include "Platform/value/PlistCodec.h"

#include <plist/plist.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

// Deleter that lets PlistPtr own a libplist node and free the whole tree once, when the pointer is
// dropped; nodes handed to a container with release() are no longer owned here.
struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Deleter for buffers that must be released with std::free; used below for each dictionary key
// string and for the dictionary iterator that libplist hands back.
struct MallocFree {
    void operator()(void* p) const { std::free(p); }
};
using CharPtr = std::unique_ptr<char, MallocFree>;

// The eight-byte header of the only binary version read. It also sets the lowest valid object
// offset (8), and parseTrailer adds it to the 32-byte trailer to get the smallest accepted binary
// input (40 bytes).
const std::string_view sBinaryMagic = "bplist00";
// Built once from the limit and shared by the XML scan, the binary walk and both tree conversions,
// so every depth failure reads alike; toNode prefixes it with "cannot write ".
const std::string sDepthMessage =
    "nesting deeper than " + std::to_string(PlistCodec::kMaxDepth) + " levels";

// Only the four ASCII whitespace characters count; checkXml uses this to trim the end of the text.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The subtraction is unsigned, so at must not exceed s.size(); every caller passes the position of
// a '<' that find just returned, which is always inside s.
bool startsWith(std::string_view s, std::size_t at, std::string_view prefix) {
    return s.size() - at >= prefix.size() && s.compare(at, prefix.size(), prefix) == 0;
}

// --- XML pre-checks -------------------------------------------------------

// Checks that the text looks like a complete XML property list and that its
// containers do not nest deeper than the limit. Comments, CDATA sections,
// processing instructions and declarations are skipped as a parser would.
sc::Status checkXml(std::string_view xml) {
    // Trailing whitespace and NUL bytes are ignored, so a file ending in "</plist>\n" or padded
    // with NULs still passes the closing-tag test.
    std::size_t end = xml.size();
    while (end > 0 && (isSpace(xml[end - 1]) || xml[end - 1] == '\0')) {
        --end;
    }
    // "<plist" may appear anywhere, so a leading XML declaration or doctype is allowed.
    if (xml.find("<plist") == std::string_view::npos) {
        return sc::Status::fail("not a property list");
    }
    // The closing tag must be the last non-space content; without it the text is taken as cut
    // short rather than malformed.
    if (end < 8 || xml.substr(end - 8, 8) != "</plist>") {
        return sc::Status::fail("truncated: the closing </plist> is missing");
    }
    // Counts currently open array and dict elements; the scan does not check that closing tags
    // match their openers.
    int depth = 0;
    std::size_t i = 0;
    // Each pass jumps to the next '<'; text between tags is never examined.
    while ((i = xml.find('<', i)) != std::string_view::npos) {
        // Moves past the terminator, or to the end when it is missing. From the end, find returns
        // npos and the loop stops, so an unterminated comment ends the scan without error.
        const auto skipTo = [&](std::string_view terminator) {
            const std::size_t at = xml.find(terminator, i);
            i = at == std::string_view::npos ? xml.size() : at + terminator.size();
        };
        // Comments and CDATA are tested before the general "<!" case, so a "<dict" written inside
        // them is never counted as nesting.
        if (startsWith(xml, i, "<!--")) {
            skipTo("-->");
        } else if (startsWith(xml, i, "<![CDATA[")) {
            skipTo("]]>");
        } else if (startsWith(xml, i, "<!") || startsWith(xml, i, "<?")) {
            skipTo(">");
        } else if (startsWith(xml, i, "</array") || startsWith(xml, i, "</dict")) {
            // Clamped at zero, so stray closing tags cannot build up negative depth that would let
            // later nesting go past the limit unnoticed.
            depth = depth > 0 ? depth - 1 : 0;
            ++i;
        } else if (startsWith(xml, i, "<array") || startsWith(xml, i, "<dict")) {
            const std::size_t close = xml.find('>', i);
            if (close == std::string_view::npos) {
                return sc::Status::fail("truncated: an element is not closed");
            }
            // A self-closing "<dict/>" or "<array/>" opens nothing. Otherwise depth rises first,
            // so with limit L the (L+1)th nested container fails. close is at least i+5 here, so
            // close-1 is in range.
            if (xml[close - 1] != '/' && ++depth > PlistCodec::kMaxDepth) {
                return sc::Status::fail(sDepthMessage);
            }
            i = close + 1;
        } else {
            ++i;
        }
    }
    return sc::Status::success();
}

// --- Binary pre-checks ----------------------------------------------------

// The layout of a binary property list ("bplist00"): objects, an offset table
// and a 32-byte trailer. Every read is bounds-checked.
class BinaryLayout {
public:
    // Keeps only a pointer to the caller's bytes, so those bytes must outlive the layout.
    explicit BinaryLayout(std::string_view bytes)
        : fData(reinterpret_cast<const std::uint8_t*>(bytes.data())), fSize(bytes.size()) {}

    // The trailer's byte 6 is the offset width and byte 7 the reference width; then come three
    // big-endian 8-byte fields: object count, root index and offset-table position.
    sc::Status parseTrailer() {
        if (fSize < sBinaryMagic.size() + 32) {
            return sc::Status::fail("truncated binary property list");
        }
        const std::size_t t = fSize - 32;
        fOffsetSize = fData[t + 6];
        fRefSize = fData[t + 7];
        fObjectCount = readBigEndian(t + 8, 8);
        fRoot = readBigEndian(t + 16, 8);
        fTableOffset = readBigEndian(t + 24, 8);
        // Widths of 1 to 8 bytes keep every readBigEndian result inside 64 bits.
        if (fOffsetSize < 1 || fOffsetSize > 8 || fRefSize < 1 || fRefSize > 8) {
            return sc::Status::fail("corrupt binary property list (bad trailer)");
        }
        if (fObjectCount == 0 || fRoot >= fObjectCount) {
            return sc::Status::fail("corrupt binary property list (bad object count)");
        }
        // The cap is applied before checkBinary sizes three vectors by the object count.
        if (fObjectCount > PlistCodec::kMaxNodes) {
            return sc::Status::fail("binary property list has too many objects");
        }
        // The table must lie between the header and the trailer and hold one entry per object.
        // Dividing avoids overflowing count times width: with t = 100, table at 60 and width 2
        // there is room for 20 entries, so a count of 21 fails.
        if (fTableOffset < sBinaryMagic.size() || fTableOffset > t ||
            (t - fTableOffset) / fOffsetSize < fObjectCount) {
            return sc::Status::fail("truncated binary property list (offset table out of range)");
        }
        return sc::Status::success();
    }

    std::uint64_t objectCount() const { return fObjectCount; }
    std::uint64_t root() const { return fRoot; }
    std::uint64_t refSize() const { return fRefSize; }

    // Where object `index` starts; 0 when the offset lies outside the objects.
    std::uint64_t objectOffset(std::uint64_t index) const {
        // parseTrailer guarantees this entry lies inside the table for any index below the object
        // count.
        const std::uint64_t offset = readBigEndian(fTableOffset + index * fOffsetSize, fOffsetSize);
        // Valid objects start at 8 or later, so 0 can double as the failure marker.
        return offset >= sBinaryMagic.size() && offset < fTableOffset ? offset : 0;
    }

    // The decoded shape of one object, from which checkBinary gets its references and stringHasNul
    // its bytes.
    struct Object {
        std::uint8_t kind = 0;      // high nibble of the marker
        bool isContainer = false;   // array, set or dictionary
        std::uint64_t refs = 0;     // references that follow (keys and values)
        std::uint64_t refStart = 0; // where they start
        std::uint64_t payloadStart = 0;
        std::uint64_t payloadLength = 0;
    };

    // Decodes the marker and length of one object and checks that its payload
    // lies inside the object area.
    sc::Result<Object> object(std::uint64_t index) const {
        const std::uint64_t offset = objectOffset(index);
        if (offset == 0) {
            return sc::Result<Object>::fail(
                "corrupt binary property list (object offset out of range)");
        }
        // offset is below the table position here, so the marker byte is in range.
        const std::uint8_t marker = fData[offset];
        Object o;
        o.kind = marker >> 4;
        std::uint64_t count = marker & 0x0F;
        std::uint64_t pos = offset + 1;
        const bool sized = o.kind == 0x4 || o.kind == 0x5 || o.kind == 0x6 || o.kind == 0xA ||
                           o.kind == 0xC || o.kind == 0xD;
        // Low nibble 0xF means the real length follows as an integer object: a marker 0x1n
        // followed by 2^n bytes; for example 0x11 means a two-byte length.
        if (sized && count == 0x0F) {
            if (pos >= fTableOffset || (fData[pos] >> 4) != 0x1) {
                return sc::Result<Object>::fail("corrupt binary property list (bad length)");
            }
            // A low nibble of 4 or more asks for 16 bytes or more and is refused, because the
            // length must fit a 64-bit read.
            const unsigned width = 1u << (fData[pos] & 0x0F);
            if (width > 8 || pos + 1 + width > fTableOffset) {
                return sc::Result<Object>::fail("corrupt binary property list (bad length)");
            }
            count = readBigEndian(pos + 1, width);
            pos += 1 + width;
        }
        // Bytes left before the offset table; pos never passes the table position here, so this
        // cannot wrap.
        const std::uint64_t room = fTableOffset - pos;
        std::uint64_t payload = 0;
        switch (o.kind) {
        // Kind 0 takes no bytes after its marker.
        case 0x0:
            break;
        case 0x1:
        case 0x2:
            // Payload length is 2 raised to the low three bits; for example, low nibble 3 gives 8
            // bytes.
            payload = std::uint64_t{1} << (count & 0x7);
            break;
        case 0x3:
            payload = 8;
            break;
        case 0x4:
        case 0x5:
            payload = count;
            break;
        case 0x6:
            // Kind 0x6 uses two bytes per unit. The length is compared against room/2 before
            // doubling, so a huge count cannot overflow the multiplication.
            if (count > room / 2) {
                return sc::Result<Object>::fail("truncated binary property list (string too long)");
            }
            payload = count * 2;
            break;
        // Kind 0x8 stores count+1 bytes.
        case 0x8:
            payload = count + 1;
            break;
        case 0xA:
        case 0xC:
        // A dictionary holds two references per entry (all keys, then all values). Dividing first
        // avoids overflow: with room 10 and 2-byte references, a dictionary may have at most 2
        // entries, so a count of 3 fails.
        case 0xD: {
            const std::uint64_t refs = o.kind == 0xD ? 2 : 1;
            if (count > room / fRefSize / refs) {
                return sc::Result<Object>::fail(
                    "truncated binary property list (container too long)");
            }
            o.isContainer = true;
            o.refs = count * refs;
            o.refStart = pos;
            payload = o.refs * fRefSize;
            break;
        }
        // Kinds 0x7, 0x9, 0xB, 0xE and 0xF are refused.
        default:
            return sc::Result<Object>::fail("corrupt binary property list (unknown object type)");
        }
        // This single check bounds kinds whose payload was taken from the count unchecked, such as
        // 0x4 and 0x5.
        if (payload > room) {
            return sc::Result<Object>::fail("truncated binary property list (object too long)");
        }
        o.payloadStart = pos;
        o.payloadLength = payload;
        return o;
    }

    // Whether a string object holds a NUL character, which libplist cannot
    // represent (it asserts on such dictionary keys and cuts such strings).
    bool stringHasNul(const Object& o) const {
        const std::uint8_t* p = fData + o.payloadStart;
        if (o.kind == 0x5) {
            return std::memchr(p, 0, o.payloadLength) != nullptr;
        }
        for (std::uint64_t k = 0; o.kind == 0x6 && k + 1 < o.payloadLength; k += 2) {
            if (p[k] == 0 && p[k + 1] == 0) {
                return true;
            }
        }
        return false;
    }

    // Does no range check on n; the caller keeps n below o.refs.
    std::uint64_t ref(const Object& o, std::uint64_t n) const {
        return readBigEndian(o.refStart + n * fRefSize, fRefSize);
    }

private:
    // Reads most-significant byte first. It checks no bounds itself; parseTrailer and object()
    // verify each range before calling it.
    std::uint64_t readBigEndian(std::uint64_t at, std::uint64_t width) const {
        std::uint64_t v = 0;
        for (std::uint64_t k = 0; k < width; ++k) {
            v = (v << 8) | fData[at + k];
        }
        return v;
    }

    const std::uint8_t* fData;
    std::size_t fSize;
    std::uint64_t fOffsetSize = 0;
    std::uint64_t fRefSize = 0;
    std::uint64_t fObjectCount = 0;
    std::uint64_t fRoot = 0;
    std::uint64_t fTableOffset = 0;
};

// Walks the object graph from the root without recursion: refuses cycles,
// references out of range, dictionary keys that are not strings, nesting
// deeper than the limit and graphs that expand (shared objects counted once
// per use) to more values than the limit.
sc::Status checkBinary(std::string_view bytes) {
    // Nothing here allocates before parseTrailer has bounded the object count.
    BinaryLayout layout(bytes);
    if (sc::Status s = layout.parseTrailer(); !s) {
        return s;
    }
    // kOnPath marks the containers on the current path from the root, so meeting one again means a
    // cycle.
    enum : std::uint8_t { kUnvisited, kOnPath, kDone };
    const std::size_t n = layout.objectCount();
    std::vector<std::uint8_t> state(n, kUnvisited);
    // Height of each finished object's subtree: 0 for a scalar, 1 for a container with no
    // containers inside.
    std::vector<std::uint8_t> depth(n, 0);
    // Number of values an object expands to when shared objects are counted once per use; the
    // root's total is what libplist would build.
    std::vector<std::uint32_t> expanded(n, 0);
    // Saturates just above the limit, so 32-bit sums never wrap and an oversized total still
    // compares as too large.
    const auto saturatingAdd = [](std::uint32_t a, std::uint32_t b) {
        const std::uint64_t sum = std::uint64_t{a} + b;
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, PlistCodec::kMaxNodes + 1));
    };

    // One open container on the explicit stack; next is the index of its next reference to follow.
    struct Frame {
        std::uint64_t index;
        BinaryLayout::Object object;
        std::uint64_t next = 0;
    };
    std::vector<Frame> path;
    // Scalars finish at once with a count of 1. Containers are pushed and finished later, in the
    // loop.
    const auto enter = [&](std::uint64_t index) -> sc::Status {
        sc::Result<BinaryLayout::Object> o = layout.object(index);
        if (!o) {
            return sc::Status::fail(o.message());
        }
        if (layout.stringHasNul(*o)) {
            return sc::Status::fail("a string contains a NUL character");
        }
        if (!o->isContainer) {
            state[index] = kDone;
            expanded[index] = 1;
            return sc::Status::success();
        }
        // With kMaxDepth containers already on the path, entering one more container fails.
        if (static_cast<int>(path.size()) >= PlistCodec::kMaxDepth) {
            return sc::Status::fail(sDepthMessage);
        }
        state[index] = kOnPath;
        expanded[index] = 1;
        path.push_back(Frame{index, *o});
        return sc::Status::success();
    };

    if (sc::Status s = enter(layout.root()); !s) {
        return s;
    }
    while (!path.empty()) {
        Frame& top = path.back();
        // All references are done: the height grows by this level, and the height and count are
        // folded into the parent. The root is popped without a parent.
        if (top.next == top.object.refs) {
            const std::uint64_t done = top.index;
            state[done] = kDone;
            depth[done] = static_cast<std::uint8_t>(depth[done] + 1);
            path.pop_back();
            if (!path.empty()) {
                const std::uint64_t parent = path.back().index;
                depth[parent] = std::max(depth[parent], depth[done]);
                expanded[parent] = saturatingAdd(expanded[parent], expanded[done]);
            }
            continue;
        }
        // In a dictionary the first half of the references are keys; with 3 entries, references 0
        // to 2 are keys.
        const bool isKey = top.object.kind == 0xD && top.next < top.object.refs / 2;
        const std::uint64_t child = layout.ref(top.object, top.next++);
        if (child >= n) {
            return sc::Status::fail("corrupt binary property list (reference out of range)");
        }
        // Keys are checked even when already visited, because the same object may also be reached
        // as a value.
        if (isKey) {
            sc::Result<BinaryLayout::Object> key = layout.object(child);
            if (!key) {
                return sc::Status::fail(key.message());
            }
            if (key->kind != 0x5 && key->kind != 0x6) {
                return sc::Status::fail(
                    "corrupt binary property list (dictionary key is not a string)");
            }
            if (layout.stringHasNul(*key)) {
                return sc::Status::fail("a dictionary key contains a NUL character");
            }
        }
        // A child still on the path is one of its own ancestors.
        if (state[child] == kOnPath) {
            return sc::Status::fail("corrupt binary property list (an object contains itself)");
        }
        // A child already finished, or a scalar entered just now, falls through to be added to its
        // parent immediately.
        if (state[child] == kUnvisited) {
            if (sc::Status s = enter(child); !s) {
                return s;
            }
            if (state[child] == kOnPath) {
                continue; // descend first; the parent is updated when the child is done
            }
        }
        // The child was not pushed, so the top frame is its parent.
        Frame& parent = path.back();
        // A shared object reached again deeper down can push total nesting past the limit; for
        // example, a path of 3 with a child of height 2 makes 5 levels.
        if (static_cast<int>(path.size()) + depth[child] > PlistCodec::kMaxDepth) {
            return sc::Status::fail(sDepthMessage);
        }
        depth[parent.index] = std::max(depth[parent.index], depth[child]);
        expanded[parent.index] = saturatingAdd(expanded[parent.index], expanded[child]);
        // Stops early once a parent's total passes the limit.
        if (expanded[parent.index] > PlistCodec::kMaxNodes) {
            return sc::Status::fail("binary property list expands to too many values");
        }
    }
    // Totals folded in when a container is popped are not compared there, so the root's final
    // total is checked here.
    if (expanded[layout.root()] > PlistCodec::kMaxNodes) {
        return sc::Status::fail("binary property list expands to too many values");
    }
    return sc::Status::success();
}

// --- libplist tree to PlistValue -------------------------------------------

// Whether an integer node whose 64 bits have the top bit set is a negative
// number: libplist keeps the sign only in a private length field, which shows
// in its XML rendering.
bool isNegativeInteger(plist_t node) {
    // Renders a standalone copy to XML, looks for a minus sign in the integer text, then frees
    // both the copy (through PlistPtr) and the text.
    PlistPtr copy(plist_copy(node));
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(copy.get(), &xml, &length);
    const bool negative =
        xml && std::string_view(xml, length).find("<integer>-") != std::string_view::npos;
    plist_to_xml_free(xml);
    return negative;
}

// Used only to name the root's type in read's error message.
const char* nodeKind(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN:
        return "a boolean";
    case PLIST_UINT:
        return "an integer";
    case PLIST_REAL:
        return "a real";
    case PLIST_STRING:
        return "a string";
    case PLIST_ARRAY:
        return "an array";
    case PLIST_DICT:
        return "a dictionary";
    case PLIST_DATE:
        return "a date";
    case PLIST_DATA:
        return "data";
    case PLIST_UID:
        return "a UID";
    case PLIST_KEY:
    case PLIST_NONE:
        break;
    }
    return "a value of unknown type";
}

// Recursion is bounded, because the input passed the pre-checks and containers here also stop at
// kMaxDepth.
sc::Result<PlistValue> fromNode(plist_t node, int depth) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return PlistValue::boolean(b != 0);
    }
    case PLIST_UINT: {
        std::uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // Only values above INT64_MAX are ambiguous. For example, -1 arrives as
        // 0xFFFFFFFFFFFFFFFF; the XML shows "-", so it is kept as int64 -1.
        if (v > static_cast<std::uint64_t>(INT64_MAX) && !isNegativeInteger(node)) {
            return PlistValue::unsignedInteger(v);
        }
        return PlistValue::int64(static_cast<std::int64_t>(v));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return PlistValue::real(d);
    }
    case PLIST_STRING: {
        std::uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        // A string node without a text pointer becomes an empty string.
        if (!s) {
            return PlistValue::string({});
        }
        // The length comes from libplist, so an embedded NUL is found here and refused; toNode
        // refuses the same on write.
        if (std::memchr(s, '\0', length) != nullptr) {
            return sc::Result<PlistValue>::fail("a string contains a NUL character");
        }
        return PlistValue::string(std::string(s, length));
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* d = plist_get_data_ptr(node, &length);
        // A null data pointer is treated as zero bytes.
        return PlistValue::data(reinterpret_cast<const std::uint8_t*>(d), d ? length : 0);
    }
    case PLIST_ARRAY: {
        if (depth >= PlistCodec::kMaxDepth) {
            return sc::Result<PlistValue>::fail(sDepthMessage);
        }
        const std::uint32_t count = plist_array_get_size(node);
        PlistValue::Array items;
        items.reserve(count);
        for (std::uint32_t k = 0; k < count; ++k) {
            sc::Result<PlistValue> item = fromNode(plist_array_get_item(node, k), depth + 1);
            if (!item) {
                return item;
            }
            items.push_back(std::move(item).value());
        }
        return PlistValue::array(std::move(items));
    }
    case PLIST_DICT: {
        if (depth >= PlistCodec::kMaxDepth) {
            return sc::Result<PlistValue>::fail(sDepthMessage);
        }
        PlistValue dict = PlistValue::dictionary();
        PlistValue::Dictionary& entries = dict.dict();
        entries.reserve(plist_dict_get_size(node));
        // The first time a key appears it is appended directly; only repeats go through set.
        std::unordered_set<std::string> seen; // a later duplicate key replaces the earlier one
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        // Owns the iterator so that every return path frees it.
        std::unique_ptr<void, MallocFree> iterOwner(iter);
        for (;;) {
            char* rawKey = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, &rawKey, &value);
            CharPtr key(rawKey);
            // A null value marks the end of the iteration; the key is freed by CharPtr even then.
            if (!value) {
                break;
            }
            sc::Result<PlistValue> converted = fromNode(value, depth + 1);
            if (!converted) {
                return converted;
            }
            // A missing key pointer becomes the empty key.
            std::string name = key ? key.get() : "";
            if (seen.insert(name).second) {
                entries.emplace_back(name, std::move(converted).value());
            } else {
                dict.set(name, std::move(converted).value());
            }
        }
        return dict;
    }
    // Dates and UIDs are refused rather than converted, so the whole read fails.
    case PLIST_DATE:
        return sc::Result<PlistValue>::fail("contains a date, which is not a supported value");
    case PLIST_UID:
        return sc::Result<PlistValue>::fail("contains a UID, which is not a supported value");
    case PLIST_KEY:
    case PLIST_NONE:
        break;
    }
    return sc::Result<PlistValue>::fail("contains a value of unknown type");
}

// --- PlistValue to libplist tree -------------------------------------------

// An unsigned integer above the signed 64-bit range: libplist writes integers
// made by plist_new_uint as signed, but keeps one it parsed as unsigned.
plist_t newLargeUnsigned(std::uint64_t v) {
    // 96 bytes easily hold the fixed text plus the at most 20 digits of a 64-bit value. On a parse
    // failure the function returns null, which toNode reports.
    char xml[96];
    const int length =
        std::snprintf(xml, sizeof xml, "<plist><integer>%" PRIu64 "</integer></plist>", v);
    plist_t node = nullptr;
    plist_from_xml(xml, static_cast<std::uint32_t>(length), &node);
    return node;
}

// Returns null with error set on failure. Each dictionary level appends its key, innermost first:
// a NUL string at ["a"]["b"] gives "… (under key "b") (under key "a")".
PlistPtr toNode(const PlistValue& value, int depth, std::string& error) {
    switch (value.type()) {
    case PlistValue::Type::None:
        error = "cannot write an empty value";
        return nullptr;
    case PlistValue::Type::Boolean:
        return PlistPtr(plist_new_bool(value.toBool() ? 1 : 0));
    case PlistValue::Type::Integer: {
        const std::uint64_t bits = value.toUInt64();
        // Signed values pass their two's-complement bits to plist_new_uint, so -1 goes in as
        // 0xFFFFFFFFFFFFFFFF and, per the note above, is written as signed; only unsigned values
        // above INT64_MAX need the parsed node.
        if (!value.integerIsSigned() && bits > static_cast<std::uint64_t>(INT64_MAX)) {
            PlistPtr node(newLargeUnsigned(bits));
            if (!node) {
                error = "cannot encode the integer " + std::to_string(bits);
            }
            return node;
        }
        return PlistPtr(plist_new_uint(bits));
    }
    case PlistValue::Type::Real:
        return PlistPtr(plist_new_real(value.toReal()));
    case PlistValue::Type::String:
        // plist_new_string receives c_str(), which would stop at the first NUL and drop the rest
        // silently, so such text is refused.
        if (value.text().find('\0') != std::string::npos) {
            error = "cannot write a string holding a NUL character";
            return nullptr;
        }
        return PlistPtr(plist_new_string(value.text().c_str()));
    case PlistValue::Type::Data:
        return PlistPtr(plist_new_data(reinterpret_cast<const char*>(value.bytes().data()),
                                       value.bytes().size()));
    case PlistValue::Type::Array: {
        if (depth >= PlistCodec::kMaxDepth) {
            error = "cannot write " + sDepthMessage;
            return nullptr;
        }
        PlistPtr array(plist_new_array());
        for (const PlistValue& item : value.items()) {
            PlistPtr node = toNode(item, depth + 1, error);
            if (!node) {
                return nullptr;
            }
            // The array takes ownership, so the node is released from its PlistPtr.
            plist_array_append_item(array.get(), node.release());
        }
        return array;
    }
    case PlistValue::Type::Dictionary: {
        if (depth >= PlistCodec::kMaxDepth) {
            error = "cannot write " + sDepthMessage;
            return nullptr;
        }
        PlistPtr dict(plist_new_dict());
        for (const auto& [key, item] : value.dict()) {
            // Keys are also passed as C strings, so a NUL would cut them.
            if (key.find('\0') != std::string::npos) {
                error = "cannot write a key holding a NUL character";
                return nullptr;
            }
            PlistPtr node = toNode(item, depth + 1, error);
            if (!node) {
                error += " (under key \"" + key + "\")";
                return nullptr;
            }
            plist_dict_set_item(dict.get(), key.c_str(), node.release());
        }
        return dict;
    }
    }
    // Reached only for a type value outside the enumeration.
    error = "cannot write a value of unknown type";
    return nullptr;
}

} // namespace

// Checks run from cheapest to most expensive: empty input, size, header, structural pre-check,
// libplist parse, root type, and finally conversion.
sc::Result<PlistValue> PlistCodec::read(std::string_view bytes, Root root) {
    if (bytes.empty()) {
        return sc::Result<PlistValue>::fail("empty, not a property list");
    }
    // The size is refused before any scanning; the message reports the limit in MiB (shifted right
    // by 20).
    if (bytes.size() > kMaxInputSize) {
        return sc::Result<PlistValue>::fail("larger than " + std::to_string(kMaxInputSize >> 20) +
                                            " MiB, not read");
    }
    const bool binary = bytes.substr(0, sBinaryMagic.size()) == sBinaryMagic;
    // A "bplist" header with a version other than "00" is refused, instead of being handed to the
    // XML parser.
    if (!binary && bytes.substr(0, 6) == "bplist") {
        return sc::Result<PlistValue>::fail("unsupported binary property list version");
    }
    // libplist only sees bytes that passed the depth, size and graph checks, because its own
    // parsing and freeing recurse.
    if (sc::Status s = binary ? checkBinary(bytes) : checkXml(bytes); !s) {
        return sc::Result<PlistValue>::fail(s.message());
    }

    plist_t raw = nullptr;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    if (binary) {
        plist_from_bin(bytes.data(), length, &raw);
    } else {
        plist_from_xml(bytes.data(), length, &raw);
    }
    PlistPtr node(raw);
    if (!node) {
        return sc::Result<PlistValue>::fail(binary ? "corrupt binary property list"
                                                   : "malformed XML property list");
    }
    // Root::Dictionary demands a dictionary root; any other Root accepts every type the conversion
    // supports.
    if (root == Root::Dictionary && plist_get_node_type(node.get()) != PLIST_DICT) {
        return sc::Result<PlistValue>::fail(std::string("root is ") + nodeKind(node.get()) +
                                            ", expected a dictionary");
    }
    return fromNode(node.get(), 0);
}

// Converts the value first, so an unwritable value fails before libplist renders anything. The
// text is then copied into a std::string and libplist's buffer is freed.
sc::Result<std::string> PlistCodec::writeXml(const PlistValue& value) {
    std::string error;
    PlistPtr node = toNode(value, 0, error);
    if (!node) {
        return sc::Result<std::string>::fail(error);
    }
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(node.get(), &xml, &length);
    if (!xml) {
        return sc::Result<std::string>::fail("libplist could not produce XML");
    }
    std::string text(xml, length);
    plist_to_xml_free(xml);
    return text;
}
