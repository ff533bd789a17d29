// SPDX-License-Identifier: MIT
// The check the macro fuzz targets share: an accepted macro's readable form
// (what `sablecoilctl show` prints) reads back as the same action string.
// Left and right modifiers share the editor's names ("Shift", "Ctrl", "Opt",
// "Cmd") and read back as the left ones, as the tool documents; every other
// field, pauses included, must come back as it was.
#pragma once

#include "MacroSyntax.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

namespace MacroRoundTrip {

// The action string with each key field's code as its name reads back.
inline std::string byNames(const std::string& actionString) {
    constexpr int keyKind = 0x300;
    constexpr int shortPause = 0x400;
    constexpr int timedPause = 0x800;
    const QStringList fields = QString::fromStdString(actionString).split(QLatin1Char(','));
    std::string out;
    // A timed pause's field is followed by its value, a number of
    // milliseconds that is not a field (a value may have any bits set).
    bool pauseValue = false;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        int v = fields[i].toInt();
        if (pauseValue) {
            pauseValue = false;
        } else if ((v & timedPause) != 0) {
            pauseValue = true;
        } else if ((v & shortPause) == 0 && (v & keyKind) != 0 && (v & keyKind) != keyKind) {
            const auto code = static_cast<std::uint8_t>(v & 0xFF);
            const auto named = MacroSyntax::keyCode(MacroSyntax::keyName(code));
            v = (v & ~0xFF) | (named ? *named : code);
        }
        out += (i > 0 ? "," : "") + std::to_string(v);
    }
    return out;
}

// Whether the readable form of an accepted macro reads back as it.
inline bool readsBack(const std::string& actionString) {
    const sc::Result<std::string> again =
        MacroSyntax::parseMacro(MacroSyntax::formatMacro(actionString));
    return again && *again == byNames(actionString);
}

} // namespace MacroRoundTrip
