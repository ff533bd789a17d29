// SPDX-License-Identifier: MIT
// DesktopNames: reading a session's XDG_CURRENT_DESKTOP, a colon-separated
// list of desktop names that are compared without case. Shared by the
// choice of the pointer-parameters backend and of the commands' bindings.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

// The non-empty entries of an XDG_CURRENT_DESKTOP value, in order.
inline std::vector<std::string_view> CurrentDesktopEntries(std::string_view list) {
    std::vector<std::string_view> result;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (!entry.empty()) {
            result.push_back(entry);
        }
        if (colon == std::string_view::npos) {
            break;
        }
        list.remove_prefix(colon + 1);
    }
    return result;
}

// Whether two desktop names are the same, without regard to case.
inline bool SameDesktopName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
