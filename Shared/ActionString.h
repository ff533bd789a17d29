// SPDX-License-Identifier: MIT
// ActionString: the fields of a keyboard assignment's action string, the
// ASCII payload of a key, macro, resolution-switch or profile-switch mapping
// record: comma-separated integers that the application and sablecoilctl
// write and the agent plays. Every reader of an action string goes through
// ParseActionString, so that the window, the tool and the agent read a
// stored string alike.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// A key press is the key code + kKeyDown, a release + kKeyUp, both +
// kKeyDownUp; kShortPause waits 50 ms, kTimedPause is followed by the pause
// in milliseconds; kFirstCommand and above are commands.
inline constexpr int kKeyUp = 0x100;
inline constexpr int kKeyDown = 0x200;
inline constexpr int kKeyDownUp = 0x300;
inline constexpr int kShortPause = 0x400;
inline constexpr int kTimedPause = 0x800;
inline constexpr int kFirstCommand = 0x1000;

// The fields of an action string, read leniently: blanks and a sign may
// lead, digits run to the first other character, a field without digits is 0.
std::vector<int> ParseActionString(std::string_view text);
// The first field alone, read as ParseActionString reads it (a command
// code, a resolution or profile target, a single key).
int FirstActionField(std::string_view text);
// The action string of fields: decimal, joined by commas.
std::string FormatActionString(std::span<const int> fields);
