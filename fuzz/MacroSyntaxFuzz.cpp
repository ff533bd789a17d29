// SPDX-License-Identifier: MIT
// Fuzz target for sablecoilctl's macro syntax. The first byte picks what the
// rest (UTF-8, or raw bytes for an action string) is read as:
//   a macro: what parseMacro accepts is at most 32 fields, and its readable
//            form (formatMacro, what `show` prints) reads back as the same
//            action string (MacroRoundTrip);
//   a key:   what parseKey accepts is one key press field, and the key's name
//            (keyName) reads back as a key of that name;
//   an action string as stored: formatMacro reads anything without fault.
#include "MacroRoundTrip.h"
#include "MacroSyntax.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int sKeyDown = 0x200;
constexpr int sMaxFields = 32;

void checkMacro(const QString& text) {
    const sc::Result<std::string> macro = MacroSyntax::parseMacro(text);
    if (!macro) {
        return;
    }
    const QStringList fields = QString::fromStdString(*macro).split(QLatin1Char(','));
    if (macro->empty() || fields.size() > sMaxFields) {
        std::abort();
    }
    if (!MacroRoundTrip::readsBack(*macro)) {
        std::abort();
    }
}

void checkKey(const QString& name) {
    const sc::Result<std::string> key = MacroSyntax::parseKey(name);
    if (!key) {
        return;
    }
    bool ok = false;
    const int field = QString::fromStdString(*key).toInt(&ok);
    if (!ok || field < sKeyDown || field > sKeyDown + 0xFF) {
        std::abort();
    }
    const auto code = static_cast<std::uint8_t>(field - sKeyDown);
    // The key's name reads back as a key of that name (the right-hand
    // modifiers share the left ones' names).
    const QString named = MacroSyntax::keyName(code);
    const auto back = MacroSyntax::keyCode(named);
    if (!back || MacroSyntax::keyName(*back) != named) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char* text = reinterpret_cast<const char*>(data + 1);
    const auto length = static_cast<qsizetype>(size - 1);
    switch (data[0] % 3) {
    case 0:
        checkMacro(QString::fromUtf8(text, length));
        break;
    case 1:
        checkKey(QString::fromUtf8(text, length));
        break;
    default:
        (void)MacroSyntax::formatMacro(std::string(text, static_cast<std::size_t>(length)));
        break;
    }
    return 0;
}
