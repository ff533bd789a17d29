// SPDX-License-Identifier: MIT
// KeyCombination: keys to post as one shortcut, in the suite's virtual key
// codes: the modifiers pressed in order (released in reverse), the key down
// and up between them. A modifier as the key with no modifiers is that
// modifier pressed and released on its own (Super for a desktop's search).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KeyCombination {
    std::vector<std::uint8_t> modifiers;
    std::uint8_t key = 0;

    bool operator==(const KeyCombination&) const = default;
};
