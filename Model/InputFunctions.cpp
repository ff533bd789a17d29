// SPDX-License-Identifier: MIT
// InputFunctions: the inputs' functions and their names (see the header).
#include "Model/InputFunctions.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The label key of each map type 0-14; a key assignment is labelled by its key.
constexpr std::array<const char*, 15> sMapTypeKeys = {
    "MENU_CLICK",      "MENU_MENU",    "MENU_DBL_CLICK", nullptr,         "MENU_MACRO",
    "MENU_MACRO_OTFS", "MENU_DPI_SET", "MENU_SWT_PROF",  "MENU_OTF_SEN",  "MENU_PASS_THR",
    "MENU_SCR_UP",     "MENU_SCR_DWN", "MENU_BTN_OFF",   "MENU_ADV_FUNC", "MENU_NA"};

// The map types of the button menu and of the wheel menu, the advanced
// function entry standing for the types its editor writes.
constexpr std::array<int, 11> sButtonTypes = {
    kMapClick,     kMapMenu,   kMapPassThrough,   kMapDoubleClick, kMapKey,      kMapMacro,
    kMapMacroOtfs, kMapDpiSet, kMapProfileSwitch, kMapOtfs,        kMapButtonOff};
constexpr std::array<int, 8> sWheelTypes = {kMapClick,      kMapMenu,     kMapDoubleClick,
                                            kMapKey,        kMapMacro,    kMapScrollUp,
                                            kMapScrollDown, kMapButtonOff};

// The basic commands, the additional commands and the media functions.
constexpr std::array<InputFunctions::Command, 37> sCommands = {{
    {0x1000, "MENU_CUT"},
    {0x1100, "MENU_COPY"},
    {0x1200, "MENU_PASTE"},
    {0x1300, "MENU_UNDO"},
    {0x1400, "MENU_SELECT_ALL"},
    {0x1500, "MENU_NEW"},
    {0x1600, "MENU_SAVE"},
    {0x1700, "MENU_SAVE_AS"},
    {0x1800, "MENU_PRINT"},
    {0x1900, "MENU_FIND"},
    {0x2B00, "MENU_EXPOSE_ALL_WIN"},
    {0x2C00, "MENU_EXPOSE_APP_WIN"},
    {0x2D00, "MENU_EXPOSE_SHOW_DESK"},
    {0x2E00, "MENU_DASHBOARD"},
    {0x2000, "MENU_HIDE_WIN"},
    {0x2100, "MENU_CYCLE_WIN"},
    {0x2200, "MENU_CLOSE_WIN"},
    {0x2300, "MENU_CLOSE_ALL_WIN"},
    {0x2400, "MENU_MIN_WIN"},
    {0x2500, "MENU_ZOOM_IN"},
    {0x2600, "MENU_ZOOM_OUT"},
    {0x2700, "MENU_OPEN_SPOT"},
    {0x2800, "MENU_APP_HELP"},
    {0x2900, "MENU_FULL_SCREENSHOT"},
    {0x2A00, "MENU_INVERT"},
    {0x3000, "MENU_PLAY_PAUSE"},
    {0x3100, "MENU_STOP"},
    {0x3300, "MENU_PREV_TRACK"},
    {0x3200, "MENU_NEXT_TRACK"},
    {0x3500, "MENU_PREV_CHAP"},
    {0x3400, "MENU_NEXT_CHAP"},
    {0x3600, "MENU_TOG_REP"},
    {0x3700, "MENU_SHUF"},
    {0x3800, "MENU_VOL_UP"},
    {0x3900, "MENU_VOL_DWN"},
    {0x3A00, "MENU_MUTE"},
    {0x3B00, "MENU_EJECT"},
}};

// The leading integer of a payload, as the stored texts are read ("12,34" is
// 12, a text without digits 0).
int leadingInt(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = std::min<long long>(value * 10 + (s[i] - '0'), 0x7fffffffLL);
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

bool InputFunctions::isWheel(int inputIndex) {
    return inputIndex == kInputWheelUp || inputIndex == kInputWheelDown;
}

bool InputFunctions::allowsMapType(int inputIndex, int mapType) {
    if (inputIndex < 0 || inputIndex >= kInputCount) {
        return false;
    }
    if (isWheel(inputIndex)) {
        return std::find(sWheelTypes.begin(), sWheelTypes.end(), mapType) != sWheelTypes.end();
    }
    return std::find(sButtonTypes.begin(), sButtonTypes.end(), mapType) != sButtonTypes.end();
}

std::span<const InputFunctions::Command> InputFunctions::commands() {
    return sCommands;
}

std::optional<InputFunctions::Command> InputFunctions::commandForCode(int code) {
    for (const Command& c : sCommands) {
        if (c.code == code) {
            return c;
        }
    }
    return std::nullopt;
}

const char* InputFunctions::labelKey(int mapType) {
    if (mapType < 0 || mapType >= static_cast<int>(sMapTypeKeys.size())) {
        return nullptr;
    }
    return sMapTypeKeys[static_cast<std::size_t>(mapType)];
}

QString InputFunctions::nameOf(const ButtonMapping& mapping,
                               const std::function<QString(int keyCode)>& keyName) {
    const int type = mapping.mapType();
    if (type == kMapKey) {
        const int value = leadingInt(mapping.auxData());
        if (mapping.hasAuxData() && !mapping.auxData().empty()) {
            if (const auto command = commandForCode(value)) {
                return qtTrId(command->key);
            }
        }
        const int code = value & 0xFF;
        return QStringLiteral("<%1>").arg(keyName ? keyName(code) : QString::number(code));
    }
    const char* key = labelKey(type);
    // A type this suite does not know: the input is shown unassigned.
    return qtTrId(key != nullptr ? key : "MENU_NA");
}
