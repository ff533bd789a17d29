// SPDX-License-Identifier: MIT
// ActionString: the lenient reading of an action string's fields, and their writing.
#include "Shared/ActionString.h"

#include <algorithm>
#include <cctype>

// Every comma starts a field, so an empty text gives one 0, and "1,,2" gives 1, 0, 2. Within a
// field, leading blanks and one sign are skipped and digits are read up to the first non-digit, so
// " 12ab" gives 12.
std::vector<int> ParseActionString(std::string_view text) {
    std::vector<int> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::string_view field = text.substr(start, end - start);
        std::size_t i = 0;
        while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) {
            ++i;
        }
        bool negative = false;
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
            negative = field[i] == '-';
            ++i;
        }
        // Saturates instead of overflowing on absurdly long digit runs.
        long long value = 0;
        while (i < field.size() && field[i] >= '0' && field[i] <= '9') {
            // Clamped at each digit, so an overlong run gives 2147483647, or its negation.
            value = std::min(value * 10 + (field[i] - '0'), 0x7FFFFFFFll);
            ++i;
        }
        fields.push_back(static_cast<int>(negative ? -value : value));
        if (end >= text.size()) {
            break;
        }
        start = end + 1;
    }
    return fields;
}

// Only the first field is parsed. front() always has an element, because ParseActionString pushes
// at least one field.
int FirstActionField(std::string_view text) {
    return ParseActionString(text.substr(0, std::min(text.find(','), text.size()))).front();
}

// Joins with bare commas; an empty span gives an empty string, which ParseActionString reads back
// as a single 0.
std::string FormatActionString(std::span<const int> fields) {
    std::string text;
    for (const int field : fields) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(field);
    }
    return text;
}
