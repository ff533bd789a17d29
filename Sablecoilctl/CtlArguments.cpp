// SPDX-License-Identifier: MIT
// CtlArguments: reading sablecoilctl's command line (see the header).
#include "CtlArguments.h"

#include "MacroSyntax.h"
#include "Model/InputFunctions.h"

#include "Platform/driver/DeviceProtocol.h"

#include <array>

namespace {

using Setting = CtlArguments::Setting;

struct SettingName {
    const char* name;
    Setting setting;
};
// On/off settings take "on" or "off"; "master-sensitivity" and
// "acceleration" take a number too, for the value behind the switch.
constexpr std::array<SettingName, 15> sSettings = {{
    {"profile", Setting::Profile},
    {"resolution", Setting::Resolution},
    {"report-rate", Setting::ReportRate},
    {"lights", Setting::Lights},
    {"wheel-light", Setting::WheelLight},
    {"hand", Setting::Hand},
    {"tracking", Setting::Tracking},
    {"master-sensitivity", Setting::MasterSensitivity},
    {"master-x", Setting::MasterX},
    {"master-y", Setting::MasterY},
    {"acceleration", Setting::Acceleration},
    {"scroll-speed", Setting::ScrollSpeed},
    {"double-click-speed", Setting::DoubleClickSpeed},
    {"otf-display", Setting::OnTheFlyDisplay},
    {"otf-sensitivity", Setting::OnTheFlySensitivity},
}};

// The functions that take no text, by their words on the command line.
struct FunctionName {
    const char* name;
    int mapType;
};
// "left" and "right" are other words for click and menu; "off" also answers to "none", through a
// check in parseFunction rather than through this table. "otf-sensitivity" here is a button
// function, apart from the setting of the same name.
constexpr std::array<FunctionName, 10> sFunctions = {{
    {"click", kMapClick},
    {"left", kMapClick},
    {"menu", kMapMenu},
    {"right", kMapMenu},
    {"double-click", kMapDoubleClick},
    {"pass-through", kMapPassThrough},
    {"otf-sensitivity", kMapOtfs},
    {"scroll-up", kMapScrollUp},
    {"scroll-down", kMapScrollDown},
    {"off", kMapButtonOff},
}};

// The text comes from qtTrId(key), with %1 filled from arg only when arg is not null.
sc::Status usage(const char* key, const QString& arg = QString()) {
    const QString text = arg.isNull() ? qtTrId(key) : qtTrId(key).arg(arg);
    return sc::Status::fail(text.toStdString());
}

// Only these exact lower-case words count; "ON", "1" or "yes" give no answer.
std::optional<bool> onOff(const QString& word) {
    if (word == QLatin1String("on")) {
        return true;
    }
    if (word == QLatin1String("off")) {
        return false;
    }
    return std::nullopt;
}

// An exact, case-sensitive match against the seven command words.
std::optional<CtlArguments::Command> commandNamed(const QString& word) {
    using C = CtlArguments::Command;
    static const std::array<std::pair<const char*, C>, 7> names = {{{"help", C::Help},
                                                                    {"list", C::List},
                                                                    {"show", C::Show},
                                                                    {"set", C::Set},
                                                                    {"export", C::Export},
                                                                    {"import", C::Import},
                                                                    {"reset", C::Reset}}};
    for (const auto& [name, command] : names) {
        if (word == QLatin1String(name)) {
            return command;
        }
    }
    return std::nullopt;
}

} // namespace

// Searches the input functions' command list; the key loses its first five characters before it is
// lower-cased and its underscores become hyphens.
QString CtlArguments::commandWord(int code) {
    for (const InputFunctions::Command& c : InputFunctions::commands()) {
        if (c.code == code) {
            // "MENU_SELECT_ALL" is "select-all".
            return QString::fromLatin1(c.key).mid(5).toLower().replace(QLatin1Char('_'),
                                                                       QLatin1Char('-'));
        }
    }
    return {};
}

sc::Result<CtlArguments> CtlArguments::parse(const QStringList& words) {
    CtlArguments args;
    QStringList rest;
    bool helpAsked = false;
    bool commandSeen = false;
    QString commandText;
    // One pass: options are taken wherever they stand, the first other word becomes the command,
    // and every later word is kept in rest for that command's own checks.
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // The options go anywhere; after the command, other words starting
        // with a hyphen are operands ("-5" is a value that `set` refuses).
        if (word == QLatin1String("--json")) {
            args.fJson = true;
            continue;
        }
        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            helpAsked = true;
            continue;
        }
        // --version wins at once and ignores every other word, before or after it, even one that
        // would otherwise be refused.
        if (word == QLatin1String("--version") || word == QLatin1String("-V")) {
            args.fCommand = Command::Version;
            return args;
        }
        // Takes "--profile=N" or "--profile N"; as the last word it leaves value empty, which
        // fails the number check, as does anything outside 1-5.
        if (word == QLatin1String("--profile") || word.startsWith(QLatin1String("--profile="))) {
            QString value;
            if (word.contains(QLatin1Char('='))) {
                // section(…, 1) keeps everything after the first '=', so "--profile=2=3" reads
                // "2=3" and is refused.
                value = word.section(QLatin1Char('='), 1);
            } else if (i + 1 < words.size()) {
                value = words[++i];
            }
            bool ok = false;
            const int n = value.toInt(&ok);
            if (!ok || n < 1 || n > 5) {
                return sc::Result<CtlArguments>::fail(usage("CTL_ERR_PROFILE", value).message());
            }
            args.fProfile = n;
            continue;
        }
        if (!commandSeen) {
            // Before the command, a word starting with a hyphen can only be an unknown option.
            if (word.startsWith(QLatin1Char('-'))) {
                return sc::Result<CtlArguments>::fail(usage("CTL_ERR_OPTION", word).message());
            }
            const auto command = commandNamed(word);
            if (!command) {
                return sc::Result<CtlArguments>::fail(usage("CTL_ERR_COMMAND", word).message());
            }
            args.fCommand = *command;
            commandText = word;
            commandSeen = true;
            continue;
        }
        rest << word;
    }
    // Without a command word the result is general help, even alongside --help or --json.
    if (!commandSeen) {
        args.fCommand = Command::Help;
        return args;
    }
    // "COMMAND --help" asks about that command; "help" takes at most one known command word: "help
    // set" gives topic "set", while "help bogus" or "help set show" is refused.
    if (helpAsked || args.fCommand == Command::Help) {
        if (args.fCommand == Command::Help) {
            if (rest.size() > 1 || (rest.size() == 1 && !commandNamed(rest.front()))) {
                return sc::Result<CtlArguments>::fail(
                    usage("CTL_ERR_COMMAND", rest.join(QLatin1Char(' '))).message());
            }
            args.fHelpTopic = rest.value(0);
        } else {
            args.fHelpTopic = commandText;
        }
        args.fCommand = Command::Help;
        return args;
    }
    // --profile belongs to reset alone; since help is handled first, "show --help --profile 2"
    // still gives help.
    if (args.fProfile && args.fCommand != Command::Reset) {
        return sc::Result<CtlArguments>::fail(
            usage("CTL_ERR_OPTION", QStringLiteral("--profile")).message());
    }
    switch (args.fCommand) {
    case Command::List:
    case Command::Show:
    case Command::Reset:
        if (!rest.isEmpty()) {
            return sc::Result<CtlArguments>::fail(usage("CTL_ERR_EXTRA", rest.front()).message());
        }
        break;
    case Command::Export:
    case Command::Import:
        // Exactly one file word, and not an empty one: "export ''" is refused.
        if (rest.size() != 1 || rest.front().isEmpty()) {
            return sc::Result<CtlArguments>::fail(usage("CTL_ERR_FILE").message());
        }
        args.fFile = rest.front();
        break;
    case Command::Set:
        if (sc::Status set = args.parseSet(rest); !set) {
            return sc::Result<CtlArguments>::fail(set.message());
        }
        break;
    case Command::Help:
    case Command::Version:
        break;
    }
    return args;
}

sc::Status CtlArguments::parseSet(const QStringList& words) {
    // At least a setting name and a value.
    if (words.size() < 2) {
        return usage("CTL_ERR_SET");
    }
    const QString& name = words.front();
    // button and wheel take more words than a setting does and have their own reader.
    if (name == QLatin1String("button") || name == QLatin1String("wheel")) {
        return parseFunction(words);
    }
    // Other settings take exactly one value; the refusal names the first extra word.
    if (words.size() != 2) {
        return usage("CTL_ERR_EXTRA", words.at(2));
    }
    const QString& value = words.at(1);
    const SettingName* found = nullptr;
    for (const SettingName& s : sSettings) {
        if (name == QLatin1String(s.name)) {
            found = &s;
        }
    }
    if (found == nullptr) {
        return usage("CTL_ERR_SETTING", name);
    }
    fSetting = found->setting;
    bool ok = false;
    switch (fSetting) {
    case Setting::Profile:
    case Setting::Resolution:
    case Setting::ReportRate:
        // Any whole number passes here; whether it is an allowed profile, dpi or rate is checked
        // by the runner.
        fInt = value.toInt(&ok);
        break;
    case Setting::Lights:
    case Setting::WheelLight:
    case Setting::OnTheFlyDisplay:
    case Setting::OnTheFlySensitivity:
        if (const auto on = onOff(value)) {
            fInt = *on ? 1 : 0;
            ok = true;
        }
        break;
    case Setting::Hand:
        // fInt is set even for a refused word, but the refusal below returns before it is used.
        ok = value == QLatin1String("left") || value == QLatin1String("right");
        fInt = value == QLatin1String("left") ? 1 : 0;
        break;
    // "master-sensitivity on|off" keeps its own setting, "acceleration on|off" becomes
    // AccelerationOn, and "acceleration 1.5" stays Acceleration with the number.
    case Setting::MasterSensitivity:
    case Setting::Acceleration:
        if (const auto on = onOff(value)) {
            fSetting = fSetting == Setting::Acceleration ? Setting::AccelerationOn
                                                         : Setting::MasterSensitivity;
            fInt = *on ? 1 : 0;
            ok = true;
            break;
        }
        // A number for master-sensitivity leaves ok false and is refused.
        if (fSetting == Setting::MasterSensitivity) {
            break; // the values are master-x and master-y
        }
        fReal = value.toDouble(&ok);
        break;
    // Tracking, master-x, master-y, scroll-speed and double-click-speed take any real number here;
    // their ranges are checked by the runner.
    default:
        fReal = value.toDouble(&ok);
        break;
    }
    if (!ok) {
        return usage("CTL_ERR_VALUE", value);
    }
    return sc::Status::success();
}

sc::Status CtlArguments::parseFunction(const QStringList& words) {
    // button N FUNCTION... | wheel up|down FUNCTION...
    if (words.size() < 3) {
        return usage("CTL_ERR_SET");
    }
    fSetting = Setting::Input;
    const QString& which = words.at(1);
    if (words.front() == QLatin1String("button")) {
        bool ok = false;
        const int n = which.toInt(&ok);
        // Buttons 1-5 become inputs 0-4; the wheel directions use their own input numbers.
        if (!ok || n < 1 || n > 5) {
            return usage("CTL_ERR_BUTTON", which);
        }
        fInput = n - 1;
    } else if (which == QLatin1String("up")) {
        fInput = kInputWheelUp;
    } else if (which == QLatin1String("down")) {
        fInput = kInputWheelDown;
    } else {
        return usage("CTL_ERR_WHEEL", which);
    }
    const QString& function = words.at(2);
    const QStringList operands = words.mid(3);
    // Functions without text; giving one an operand, as in "click 2", is refused by naming the
    // extra word.
    for (const FunctionName& f : sFunctions) {
        if (function == QLatin1String(f.name) ||
            (f.mapType == kMapButtonOff && function == QLatin1String("none"))) {
            if (!operands.isEmpty()) {
                return usage("CTL_ERR_EXTRA", operands.front());
            }
            fMapType = f.mapType;
            return sc::Status::success();
        }
    }
    // From here on every function needs operands, so a bare "key" or "macro" is reported as an
    // unknown function.
    if (operands.isEmpty()) {
        return usage("CTL_ERR_FUNCTION", function);
    }
    if (function == QLatin1String("key")) {
        if (operands.size() != 1) {
            return usage("CTL_ERR_EXTRA", operands.at(1));
        }
        // The single operand is read as a key and stored as its action string.
        sc::Result<std::string> key = MacroSyntax::parseKey(operands.front());
        if (!key) {
            return sc::Status::fail(key.message());
        }
        fMapType = kMapKey;
        fText = *key;
        return sc::Status::success();
    }
    if (function == QLatin1String("command")) {
        if (operands.size() != 1) {
            return usage("CTL_ERR_EXTRA", operands.at(1));
        }
        // "command copy": the operand is compared with commandWord of each command, and the
        // matching command's code, written in decimal, becomes the key's text.
        for (const InputFunctions::Command& c : InputFunctions::commands()) {
            if (operands.front() == commandWord(c.code)) {
                fMapType = kMapKey;
                fText = std::to_string(c.code);
                return sc::Status::success();
            }
        }
        return usage("CTL_ERR_COMMAND_NAME", operands.front());
    }
    if (function == QLatin1String("macro") || function == QLatin1String("otf-macro")) {
        // The operands are joined with single spaces, so the macro parser sees one text however
        // the shell split it.
        sc::Result<std::string> macro = MacroSyntax::parseMacro(operands.join(QLatin1Char(' ')));
        if (!macro) {
            return sc::Status::fail(macro.message());
        }
        fMapType = function == QLatin1String("macro") ? kMapMacro : kMapMacroOtfs;
        fText = *macro;
        return sc::Status::success();
    }
    return usage("CTL_ERR_FUNCTION", function);
}
