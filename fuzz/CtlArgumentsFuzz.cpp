// SPDX-License-Identifier: MIT
// Fuzz target for sablecoilctl's command line: the input is the words after
// the program's name, separated by zero bytes (UTF-8, as the shell passes
// them). Any words give what to do or a refusal with a message. What is
// accepted holds together: a file for export and import, a profile of 1 to 5
// for reset, an input of 0 to 6 with a key's or a macro's action string that
// the macro syntax reads back.
#include "CtlArguments.h"
#include "MacroRoundTrip.h"

#include "Platform/driver/DeviceProtocol.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using Command = CtlArguments::Command;
using Setting = CtlArguments::Setting;

void checkInput(const CtlArguments& args) {
    if (args.input() < 0 || args.input() > 6) {
        std::abort();
    }
    const int type = args.mapType();
    const bool takesText = type == kMapKey || type == kMapMacro || type == kMapMacroOtfs;
    if (args.text().has_value() != takesText || (args.text() && args.text()->empty())) {
        std::abort();
    }
    if (type == kMapMacro || type == kMapMacroOtfs) {
        if (!MacroRoundTrip::readsBack(*args.text())) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            words << QString::fromUtf8(reinterpret_cast<const char*>(data) + start,
                                       static_cast<qsizetype>(i - start));
            start = i + 1;
        }
    }
    if (size == 0) {
        words.clear();
    }
    const sc::Result<CtlArguments> parsed = CtlArguments::parse(words);
    if (!parsed) {
        if (parsed.message().empty()) {
            std::abort(); // every refusal says why
        }
        return 0;
    }
    const CtlArguments& args = parsed.value();
    switch (args.command()) {
    case Command::Export:
    case Command::Import:
        if (args.file().isEmpty()) {
            std::abort();
        }
        break;
    case Command::Reset:
        if (args.profile() && (*args.profile() < 1 || *args.profile() > 5)) {
            std::abort();
        }
        break;
    case Command::Set:
        if (args.setting() == Setting::Input) {
            checkInput(args);
        }
        break;
    default:
        break;
    }
    return 0;
}
