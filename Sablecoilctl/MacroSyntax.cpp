// SPDX-License-Identifier: MIT
// MacroSyntax: keys and macros as text and as action strings (see the header).
#include "MacroSyntax.h"

#include "Model/APrefsController.h"
#include "Model/KeyNames.h"

#include "Platform/keys/VirtualKeyCodes.h"
#include "Shared/ActionString.h"

#include <QStringList>

#include <libevdev/libevdev.h>

#include <vector>

namespace {

// The pause formatMacro shows for a kShortPause field, which carries no milliseconds of its own;
// parseMacro reads that text back as a timed pause of 50 ms.
constexpr int sShortPauseMs = 50;

// Other names people give the keys the editor names otherwise.
struct Alias {
    const char* name;
    const char* fixedName;
};
constexpr Alias sAliases[] = {
    {"Alt", "Opt"},   {"Super", "Cmd"},  {"Meta", "Cmd"}, {"Control", "Ctrl"},
    {"Enter", "Ret"}, {"Return", "Ret"}, {"Esc", "Esc"},  {"Space", "Spc"},
};

// The translated text of the message id key, with arg put in place of its first placeholder.
QString fail(const char* key, const QString& arg) {
    return qtTrId(key).arg(arg);
}

} // namespace

// Tries the aliases first, then the editor's fixed names, then libevdev's KEY_ names mapped
// through virtualKeyCode. For example, "enter" becomes "Ret" and is found as a fixed name, while
// "minus" becomes "KEY_MINUS" and goes through libevdev.
std::optional<std::uint8_t> MacroSyntax::keyCode(QStringView name) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    // Declared outside the loop because name is rebound to view it, so it must outlive the loop.
    QString aliased;
    for (const Alias& alias : sAliases) {
        if (name.compare(QLatin1String(alias.name), Qt::CaseInsensitive) == 0) {
            aliased = QString::fromLatin1(alias.fixedName);
            name = aliased;
            break;
        }
    }
    if (const auto code = KeyNames::codeForFixedName(name)) {
        return static_cast<std::uint8_t>(*code);
    }
    // libevdev's names are upper case, so upper-casing the name here is what makes the lookup
    // case-insensitive.
    const QByteArray evdevName = "KEY_" + name.toString().toUpper().toLatin1();
    const int linuxKey = libevdev_event_code_from_name(EV_KEY, evdevName.constData());
    // Unknown names give a negative code; 0 is rejected as well.
    if (linuxKey <= 0) {
        return std::nullopt;
    }
    return virtualKeyCode(static_cast<std::uint16_t>(linuxKey));
}

// Fixed names come first, then the libevdev name, then hex, so code 5 with neither reads "0x05".
// keyCode does not read the hex form back.
QString MacroSyntax::keyName(std::uint8_t code) {
    if (QString name = KeyNames::fixedName(code); !name.isEmpty()) {
        return name;
    }
    // A result of 0 is taken to mean that no Linux key exists for this code.
    const std::uint16_t linuxKey = linuxKeyCode(code);
    const char* evdevName =
        linuxKey != 0 ? libevdev_event_code_get_name(EV_KEY, linuxKey) : nullptr;
    if (evdevName == nullptr) {
        return QStringLiteral("0x%1").arg(code, 2, 16, QLatin1Char('0'));
    }
    QString name = QString::fromLatin1(evdevName).mid(4); // without "KEY_"
    // Only the first letter stays upper case, so "KEY_MINUS" shows as "Minus", which keyCode
    // matches case-insensitively.
    return name.left(1) + name.mid(1).toLower();
}

// A single press field: by the header's rule, key code 4 gives 0x200 + 4, written as "516".
sc::Result<std::string> MacroSyntax::parseKey(const QString& name) {
    const auto code = keyCode(name.trimmed());
    if (!code) {
        return sc::Result<std::string>::fail(fail("CTL_ERR_KEY", name).toStdString());
    }
    return std::to_string(*code + kKeyDown);
}

sc::Result<std::string> MacroSyntax::parseMacro(const QString& text) {
    // Only spaces separate steps, and SkipEmptyParts lets runs of them count as one.
    const QStringList steps = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (steps.isEmpty()) {
        return sc::Result<std::string>::fail(qtTrId("CTL_ERR_MACRO_EMPTY").toStdString());
    }
    std::vector<int> fields;
    for (const QString& step : steps) {
        // Checked before the key forms, so a step ending in "ms" is never taken for a key. "100ms"
        // adds kTimedPause and then 100.
        if (step.endsWith(QLatin1String("ms"), Qt::CaseInsensitive)) {
            bool ok = false;
            const int ms = step.chopped(2).toInt(&ok);
            // toInt fails on "abcms", and the range matches the editor's limit.
            if (!ok || ms < 1 || ms > APrefsController::kMaxMacroDelayMs) {
                return sc::Result<std::string>::fail(
                    fail("CTL_ERR_MACRO_PAUSE", step).toStdString());
            }
            fields.push_back(kTimedPause);
            fields.push_back(ms);
            continue;
        }
        const bool down = step.startsWith(QLatin1String("down:"), Qt::CaseInsensitive);
        const bool up = step.startsWith(QLatin1String("up:"), Qt::CaseInsensitive);
        if (down || up) {
            // Skips "down:" (5 characters) or "up:" (3), so "down:Shift" looks up "Shift".
            const auto code = keyCode(QStringView(step).mid(down ? 5 : 3));
            if (!code) {
                return sc::Result<std::string>::fail(fail("CTL_ERR_KEY", step).toStdString());
            }
            fields.push_back(*code + (down ? kKeyDown : kKeyUp));
            continue;
        }
        // A combination: every part a key, the last one typed while the others are held.
        const QStringList parts = step.split(QLatin1Char('+'));
        // A plain "A" is a combination of one part. "Ctrl++" yields an empty part, which keyCode
        // rejects.
        std::vector<int> codes;
        for (const QString& part : parts) {
            const auto code = keyCode(part);
            if (!code) {
                return sc::Result<std::string>::fail(fail("CTL_ERR_KEY", step).toStdString());
            }
            codes.push_back(*code);
        }
        // All presses come in order, then all releases in reverse, so "Shift+A" gives Shift down,
        // A down, A up, Shift up.
        for (int code : codes) {
            fields.push_back(code + kKeyDown);
        }
        for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
            fields.push_back(*it + kKeyUp);
        }
    }
    // Counts fields, not steps: each key and each pause takes two, so 17 plain keys already exceed
    // 32.
    if (fields.size() > static_cast<std::size_t>(APrefsController::kMaxKeyFields)) {
        return sc::Result<std::string>::fail(
            fail("CTL_ERR_MACRO_LONG", QString::number(APrefsController::kMaxKeyFields))
                .toStdString());
    }
    return FormatActionString(fields);
}

QString MacroSyntax::formatMacro(const std::string& actionString) {
    // Whole fields: a pause's milliseconds go up to 99999, past 16 bits (the
    // agent plays them whole); a key field's kind is in its low 16 bits.
    const std::vector<int> fields = ParseActionString(actionString);
    QStringList steps;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Only the low 16 bits decide the kind; a timed pause's next field is read whole.
        const int v = fields[i] & 0xFFFF;
        // Tested by bit, and before the other kinds. A pause kind in the last field has no
        // milliseconds and falls through to the remaining tests.
        if ((v & kTimedPause) != 0 && i + 1 < fields.size()) {
            steps << QStringLiteral("%1ms").arg(fields[i + 1]);
            ++i;
        } else if ((v & kShortPause) != 0) {
            steps << QStringLiteral("%1ms").arg(sShortPauseMs);
        } else if ((v & 0x300) == kKeyDown) {
            const auto code = static_cast<std::uint8_t>(v & 0xFF);
            // A press directly followed by its release reads as the key.
            if (i + 1 < fields.size() && (fields[i + 1] & 0xFFFF) == (code | kKeyUp)) {
                steps << keyName(code);
                ++i;
            } else {
                steps << QStringLiteral("down:") + keyName(code);
            }
        } else if ((v & 0x300) == kKeyUp) {
            steps << QStringLiteral("up:") + keyName(static_cast<std::uint8_t>(v & 0xFF));
        } else {
            steps << QStringLiteral("#%1").arg(v);
        }
    }
    return steps.join(QLatin1Char(' '));
}
