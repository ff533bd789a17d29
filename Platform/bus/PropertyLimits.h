// SPDX-License-Identifier: MIT
// PropertyLimits: the size limits on the dictionaries that arrive from the
// bus, one place for the driver host's SetProperties and the agent's
// "PrefsChange" user information. A real profile has about twenty keys and
// its largest value, "ButtonMappings", a few kilobytes; a dictionary beyond
// the limits is refused whole, cheaply, before anything of it is applied.
// docs/dbus.md states the same limits. Header only, so that the agent and
// the driver host use it without linking each other's bus code.
#pragma once

#include "Platform/value/PlistValue.h"
#include "Platform/value/Result.h"

#include <cstddef>
#include <string>
#include <string_view>

class PropertyLimits {
public:
    // Entries of one dictionary (known and unknown keys alike).
    static constexpr std::size_t kMaxEntries = 64;
    // Bytes of one value, as valueBytes() counts them.
    static constexpr std::size_t kMaxValueBytes = std::size_t{16} * 1024;

    // What a value weighs: the bytes of data and strings (keys included),
    // 8 for a number or a boolean, and 1 more for every value, so that an
    // array of empty items counts too. Counting stops early once the limit
    // is passed; the result is then above kMaxValueBytes, not exact.
    static std::size_t valueBytes(const PlistValue& value) {
        std::size_t total = 0;
        addBytes(value, kMaxValueBytes, total);
        return total;
    }

    // Refuses a dictionary count above kMaxEntries.
    static sc::Status checkEntries(std::size_t count) {
        if (count > kMaxEntries) {
            return sc::Status::fail("the dictionary has " + std::to_string(count) +
                                    " entries, more than the " + std::to_string(kMaxEntries) +
                                    " allowed");
        }
        return sc::Status::success();
    }
    // Refuses a value above kMaxValueBytes; the message names the key.
    static sc::Status checkValue(std::string_view key, const PlistValue& value) {
        if (valueBytes(value) > kMaxValueBytes) {
            return sc::Status::fail("the value of \"" + std::string(key) + "\" is larger than " +
                                    std::to_string(kMaxValueBytes) + " bytes");
        }
        return sc::Status::success();
    }
    // Both for a whole dictionary: its entry count and each of its values.
    static sc::Status check(const PlistValue& dictionary) {
        if (sc::Status entries = checkEntries(dictionary.size()); !entries) {
            return entries;
        }
        for (const auto& [key, value] : dictionary.dict()) {
            if (sc::Status one = checkValue(key, value); !one) {
                return one;
            }
        }
        return sc::Status::success();
    }

private:
    static constexpr std::size_t kScalarBytes = 8;

    // Adds value's weight to total, stopping once total passes limit.
    static void addBytes(const PlistValue& value, std::size_t limit, std::size_t& total) {
        total += 1;
        switch (value.type()) {
        case PlistValue::Type::Dictionary:
            for (const auto& [key, item] : value.dict()) {
                if (total > limit) {
                    return;
                }
                total += key.size();
                addBytes(item, limit, total);
            }
            break;
        case PlistValue::Type::Array:
            for (const PlistValue& item : value.items()) {
                if (total > limit) {
                    return;
                }
                addBytes(item, limit, total);
            }
            break;
        case PlistValue::Type::Data:
            total += value.bytes().size();
            break;
        case PlistValue::Type::String:
            total += value.text().size();
            break;
        case PlistValue::Type::Integer:
        case PlistValue::Type::Real:
        case PlistValue::Type::Boolean:
            total += kScalarBytes;
            break;
        case PlistValue::Type::None:
            break;
        }
    }
};
