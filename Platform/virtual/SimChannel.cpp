// SPDX-License-Identifier: MIT
// SimChannel: encoding and decoding of the report channel's datagrams.
#include "Platform/virtual/SimChannel.h"

#include <cstring>

namespace {

// Writes little-endian: byte i holds bits 8i to 8i+7, so 0x01020304 becomes 04 03 02 01 on any
// host. getU32 reverses this.
void putU32(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint32_t getU32(const std::uint8_t* in) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    }
    return value;
}

// Writes the two's complement bits, so -1 becomes eight 0xFF bytes and getI64 restores -1.
void putI64(std::uint8_t* out, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

std::int64_t getI64(const std::uint8_t* in) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    }
    return static_cast<std::int64_t>(bits);
}

} // namespace

// Layout is a kind byte, a 4-byte seq, then the report. Returns the datagram size, or 0 for an
// empty report, one over kMaxReport, or too small a buffer; a 3-byte report needs a capacity of 8.
std::size_t SimChannel::encodeInputReport(std::uint32_t seq, const std::uint8_t* report,
                                          std::size_t length, std::uint8_t* out,
                                          std::size_t capacity) {
    if (length == 0 || length > kMaxReport || capacity < 5 + length) {
        return 0;
    }
    out[0] = kInputReport;
    putU32(out + 1, seq);
    std::memcpy(out + 5, report, length);
    return 5 + length;
}

// Layout is a kind byte, an 8-byte value, then the key bytes with no terminator. The key's length
// is implied by the datagram length.
std::size_t SimChannel::encodeParameter(std::string_view key, std::int64_t value, std::uint8_t* out,
                                        std::size_t capacity) {
    if (key.empty() || key.size() > kMaxKey || capacity < 9 + key.size()) {
        return 0;
    }
    out[0] = kParameter;
    putI64(out + 1, value);
    std::memcpy(out + 9, key.data(), key.size());
    return 9 + key.size();
}

// A delivered report may be empty; memcpy is skipped at length 0, so report may then be null.
std::size_t SimChannel::encodeDelivered(const std::uint8_t* report, std::size_t length,
                                        std::uint8_t* out, std::size_t capacity) {
    if (length > kMaxReport || capacity < 1 + length) {
        return 0;
    }
    out[0] = kDelivered;
    if (length > 0) {
        std::memcpy(out + 1, report, length);
    }
    return 1 + length;
}

std::size_t SimChannel::encodeHandled(std::uint32_t seq, std::uint8_t* out, std::size_t capacity) {
    if (capacity < 5) {
        return 0;
    }
    out[0] = kHandled;
    putU32(out + 1, seq);
    return 5;
}

// out is reset first, so fields that do not belong to the decoded kind are zero. bytes and key
// point into data and stay valid only as long as data does. The minimum lengths mirror the
// encoders: an input report needs one report byte (6 in total), a parameter needs one key byte
// (10), and handled must be exactly 5.
bool SimChannel::decode(const std::uint8_t* data, std::size_t length, Datagram& out) {
    if (data == nullptr || length == 0) {
        return false;
    }
    out = Datagram{};
    switch (data[0]) {
    case kInputReport:
        if (length < 6 || length - 5 > kMaxReport) {
            return false;
        }
        out.kind = kInputReport;
        out.seq = getU32(data + 1);
        out.bytes = data + 5;
        out.length = length - 5;
        return true;
    case kParameter:
        if (length < 10 || length - 9 > kMaxKey) {
            return false;
        }
        out.kind = kParameter;
        out.value = getI64(data + 1);
        out.key = std::string_view(reinterpret_cast<const char*>(data + 9), length - 9);
        return true;
    case kDelivered:
        // length is at least 1 here, so length - 1 cannot wrap; a lone kind byte decodes as an
        // empty delivered report.
        if (length - 1 > kMaxReport) {
            return false;
        }
        out.kind = kDelivered;
        out.bytes = data + 1;
        out.length = length - 1;
        return true;
    case kHandled:
        if (length != 5) {
            return false;
        }
        out.kind = kHandled;
        out.seq = getU32(data + 1);
        return true;
    default:
        return false;
    }
}
