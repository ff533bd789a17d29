// SPDX-License-Identifier: MIT
// InputFunctions: the inputs' functions and their names (see the header).
#include "Model/InputFunctions.h"

#include "Shared/ActionString.h"

#include <algorithm>
#include <array>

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
    return CommandNames();
}

std::optional<InputFunctions::Command> InputFunctions::commandForCode(int code) {
    if (const char* key = CommandTextKey(code)) {
        return Command{code, key};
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
        const int value = FirstActionField(mapping.auxData());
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
