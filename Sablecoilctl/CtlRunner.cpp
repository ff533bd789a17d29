// SPDX-License-Identifier: MIT
// CtlRunner: sablecoilctl's commands (see the header).
#include "CtlRunner.h"

#include "MacroSyntax.h"
#include "Model/APrefsController.h"
#include "Model/InputFunctions.h"
#include "Model/KeyNames.h"
#include "MouseList.h"

#include "Platform/driver/DeviceProtocol.h"
#include "Platform/keys/KeyboardLayout.h"
#include "Shared/ActionString.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <memory>

namespace {

// The inputs' names in JSON and their text keys.
constexpr std::array<const char*, kInputCount> sInputIds = {
    "button1", "button2", "button3", "button4", "button5", "wheel-up", "wheel-down"};
// Both input tables hold kInputCount entries and are indexed by input number.
constexpr std::array<const char*, kInputCount> sInputKeys = {
    "LABEL_BUTTON_1", "LABEL_BUTTON_2", "LABEL_BUTTON_3",  "LABEL_BUTTON_4",
    "LABEL_BUTTON_5", "LABEL_WHEEL_UP", "LABEL_WHEEL_DOWN"};

// The map types' words on the command line and in JSON, by map type 0-13.
constexpr std::array<const char*, 14> sTypeWords = {"click",
                                                    "menu",
                                                    "double-click",
                                                    "key",
                                                    "macro",
                                                    "otf-macro",
                                                    "resolution-switch",
                                                    "profile-switch",
                                                    "otf-sensitivity",
                                                    "pass-through",
                                                    "scroll-up",
                                                    "scroll-down",
                                                    "off",
                                                    "advanced-function"};

// Every text the user sees comes from a text id through qtTrId.
QString tr(const char* key) {
    return qtTrId(key);
}

QString onOffText(int value) {
    return tr(value != 0 ? "CTL_ON" : "CTL_OFF");
}

// One decimal place: 0.8 shows as "0.8", 2 as "2.0".
QString number(double value) {
    return QString::number(value, 'f', 1);
}

// What one input does, for JSON.
QJsonObject inputJson(int input, const ButtonMapping& mapping, const QString& words) {
    // Fields "input", "function" and "type", plus "command", "key" or "macro" depending on the
    // type.
    QJsonObject o;
    o[QStringLiteral("input")] = QLatin1String(sInputIds[static_cast<std::size_t>(input)]);
    o[QStringLiteral("function")] = words;
    const int type = mapping.mapType();
    // A map type outside the table's 0-13 becomes "unknown" rather than reading past its end.
    QString typeWord = type >= 0 && type < static_cast<int>(sTypeWords.size())
                           ? QLatin1String(sTypeWords[static_cast<std::size_t>(type)])
                           : QStringLiteral("unknown");
    // A key mapping whose first action field is a command code is reported as type "command" with
    // its command word; otherwise the field's low byte is named as a key.
    if (type == kMapKey) {
        const int field = FirstActionField(mapping.auxData());
        const QString command = CtlArguments::commandWord(field);
        if (!command.isEmpty()) {
            typeWord = QStringLiteral("command");
            o[QStringLiteral("command")] = command;
        } else {
            o[QStringLiteral("key")] =
                MacroSyntax::keyName(static_cast<std::uint8_t>(field & 0xFF));
        }
    } else if (type == kMapMacro) {
        o[QStringLiteral("macro")] = MacroSyntax::formatMacro(mapping.auxData());
    } else if (type == kMapMacroOtfs && mapping.advMapping() != nullptr) {
        o[QStringLiteral("macro")] = MacroSyntax::formatMacro(mapping.advMapping()->auxData());
    }
    o[QStringLiteral("type")] = typeWord;
    return o;
}

// Makes sure the broadcast has left this process before it ends: a call on
// the same connection is answered only after everything sent before it.
void flushSessionBus() {
    // With no session bus there is nothing to flush; the call blocks for at most 5 seconds.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        (void)bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus.Peer"),
                                                      QStringLiteral("Ping")),
                       QDBus::Block, 5000); // only the ordering matters, not the answer
    }
}

} // namespace

// The message goes to the error stream behind the program's name; the status is passed through so
// callers can return fail(...) directly.
int CtlRunner::fail(int status, const QString& message) {
    fErr << "sablecoilctl: " << message << Qt::endl;
    return status;
}

// An empty or unknown topic gives the general help; parse already refuses an unknown topic after
// "help".
QString CtlRunner::helpText(const QString& command) {
    static const std::array<std::pair<const char*, const char*>, 6> topics = {{
        {"list", "CTL_HELP_LIST"},
        {"show", "CTL_HELP_SHOW"},
        {"set", "CTL_HELP_SET"},
        {"export", "CTL_HELP_EXPORT"},
        {"import", "CTL_HELP_IMPORT"},
        {"reset", "CTL_HELP_RESET"},
    }};
    for (const auto& [name, key] : topics) {
        if (command == QLatin1String(name)) {
            return tr(key);
        }
    }
    return tr("CTL_HELP_MAIN");
}

int CtlRunner::run(const CtlArguments& args) {
    switch (args.command()) {
    // Help, Version and List need no stored settings, so they run before the preferences are
    // opened.
    case CtlArguments::Command::Help:
        fOut << helpText(args.helpTopic()) << Qt::endl;
        return kExitOk;
    case CtlArguments::Command::Version:
        fOut << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
             << Qt::endl;
        return kExitOk;
    case CtlArguments::Command::List:
        return list(args.json());
    default:
        break;
    }
    APrefsController prefs;
    // Without stored settings there is nothing to show or change; initPrefs runs only when they
    // exist.
    if (!prefs.prefsExist()) {
        return fail(kExitSettings, tr("CTL_ERR_NO_SETTINGS"));
    }
    prefs.initPrefs();
    int status = kExitOk;
    // Show and Export return directly; set, import and reset fall through to destroyPrefs below.
    switch (args.command()) {
    case CtlArguments::Command::Show:
        return show(prefs, args.json());
    case CtlArguments::Command::Export:
        return exportFile(prefs, args.file());
    case CtlArguments::Command::Set:
        status = set(prefs, args);
        break;
    case CtlArguments::Command::Import:
        status = importFile(prefs, args.file());
        break;
    case CtlArguments::Command::Reset:
        status = reset(prefs, args.profile());
        break;
    default:
        break;
    }
    // As the application at quit: a double-click speed tried but not written
    // goes back to the stored one.
    prefs.destroyPrefs();
    return status;
}

int CtlRunner::list(bool json) {
    sc::Result<std::vector<MouseList::Mouse>> mice = MouseList::attached();
    if (!mice) {
        return fail(kExitSettings,
                    tr("CTL_ERR_NO_HOST").arg(QString::fromStdString(mice.message())));
    }
    if (json) {
        QJsonArray array;
        for (const MouseList::Mouse& m : *mice) {
            array.append(QJsonObject{{QStringLiteral("path"), m.path},
                                     {QStringLiteral("generation"), m.generation},
                                     {QStringLiteral("firmware"), m.firmware}});
        }
        fOut << QJsonDocument(array).toJson(QJsonDocument::Indented);
    } else {
        for (const MouseList::Mouse& m : *mice) {
            // Generation 1 is the first generation and any other value the second; empty firmware
            // shows the "not available" text.
            fOut << m.path << "  " << tr(m.generation == 1 ? "CTL_LIST_FIRST" : "CTL_LIST_SECOND")
                 << "  "
                 << tr("CTL_LIST_FIRMWARE").arg(m.firmware.isEmpty() ? tr("MENU_NA") : m.firmware)
                 << Qt::endl;
        }
    }
    // Flushed before a possible error, so the list (an empty "[]" with --json) reaches standard
    // output ahead of the message.
    fOut.flush();
    // No attached mouse is an error exit even though the listing itself worked.
    if (mice->empty()) {
        return fail(kExitSettings, tr("CTL_ERR_NO_MOUSE"));
    }
    return kExitOk;
}

int CtlRunner::show(APrefsController& prefs, bool json) {
    // A stored index outside the tables shows as 0 dpi or 0 Hz instead of reading past them.
    const auto dpi = [&] {
        const int r = prefs.resolution();
        return r >= 0 && r < 4 ? APrefsController::kResolutionDpi[static_cast<std::size_t>(r)] : 0;
    }();
    const auto hz = [&] {
        const int p = prefs.pollingRate();
        return p >= 0 && p < 3 ? APrefsController::kPollingRateHz[static_cast<std::size_t>(p)] : 0;
    }();
    const bool left = prefs.leftHanded() != 0;
    // The window names a key by what it types in the desktop's layout; a
    // terminal has no window system to ask, so the layout named by the
    // environment's XKB variables (else libxkbcommon's default) is used.
    auto layout = KeyboardLayout::fromNames({}, {});
    // keys stays null when fromNames gives no layout, and key names are then made with that null.
    const KeyboardLayout* keys = layout ? layout->get() : nullptr;
    const auto keyName = [keys](int code) {
        return KeyNames::keyName(static_cast<std::uint16_t>(code), keys);
    };
    if (json) {
        QJsonArray inputs;
        for (int i = 0; i < kInputCount; ++i) {
            const ButtonMapping& m = *prefs.mappingForButton(i);
            // "function" holds the same words the text output prints for the input.
            inputs.append(inputJson(i, m, InputFunctions::nameOf(m, keyName)));
        }
        // Switches become JSON booleans; generation is 1 for a first-generation device and 2
        // otherwise.
        const QJsonObject o{
            {QStringLiteral("profile"), prefs.currentProfile()},
            {QStringLiteral("generation"), prefs.isV1Device() ? 1 : 2},
            {QStringLiteral("resolution"), dpi},
            {QStringLiteral("reportRate"), hz},
            {QStringLiteral("lights"), prefs.glowLogo() != 0},
            {QStringLiteral("wheelLight"), prefs.scrollButton() != 0},
            {QStringLiteral("hand"), left ? QStringLiteral("left") : QStringLiteral("right")},
            {QStringLiteral("tracking"), prefs.sensitivity()},
            {QStringLiteral("masterSensitivity"), prefs.masterSensitivityOn() != 0},
            {QStringLiteral("masterX"), prefs.masterSensitivityX()},
            {QStringLiteral("masterY"), prefs.masterSensitivityY()},
            {QStringLiteral("accelerationOn"), prefs.masterAccelOn() != 0},
            {QStringLiteral("acceleration"), prefs.masterAccel()},
            {QStringLiteral("scrollSpeed"), prefs.scrollWheelSpeed()},
            {QStringLiteral("doubleClickSpeed"), prefs.dblClickSpeed()},
            {QStringLiteral("otfSensitivity"), prefs.otfs() != 0},
            {QStringLiteral("otfDisplay"), prefs.otfsOnScreen() != 0},
            {QStringLiteral("inputs"), inputs},
        };
        fOut << QJsonDocument(o).toJson(QJsonDocument::Indented);
        return kExitOk;
    }
    // One "label: value" line per setting, with the label translated.
    const auto line = [&](const char* key, const QString& value) {
        fOut << tr(key) << ": " << value << Qt::endl;
    };
    line("CTL_SHOW_PROFILE", QString::number(prefs.currentProfile()));
    line("CTL_SHOW_RESOLUTION", QStringLiteral("%1 dpi").arg(dpi));
    line("CTL_SHOW_REPORT_RATE", QStringLiteral("%1 Hz").arg(hz));
    line("CTL_SHOW_LIGHTS", onOffText(prefs.glowLogo()));
    line("CTL_SHOW_WHEEL_LIGHT", onOffText(prefs.scrollButton()));
    line("CTL_SHOW_HAND", tr(left ? "CTL_HAND_LEFT" : "CTL_HAND_RIGHT"));
    line("LABEL_SENSITIVITY", number(prefs.sensitivity()));
    // The switch's on/off text, then X and Y with one decimal each.
    line("CTL_SHOW_MASTER",
         QStringLiteral("%1 (X %2, Y %3)")
             .arg(onOffText(prefs.masterSensitivityOn()), number(prefs.masterSensitivityX()),
                  number(prefs.masterSensitivityY())));
    line("LABEL_ACCELERATION", QStringLiteral("%1 (%2)").arg(onOffText(prefs.masterAccelOn()),
                                                             number(prefs.masterAccel())));
    line("LABEL_WHEEL_SPEED", number(prefs.scrollWheelSpeed()));
    line("LABEL_DOUBLE_CLICK", number(prefs.dblClickSpeed()));
    line("MENU_OTF_SEN", onOffText(prefs.otfs()));
    line("CTL_SHOW_OTF_DISPLAY", onOffText(prefs.otfsOnScreen()));
    for (int i = 0; i < kInputCount; ++i) {
        const ButtonMapping& m = *prefs.mappingForButton(i);
        QString words = InputFunctions::nameOf(m, keyName);
        // The text output uses the JSON detail only to learn the macro text, which follows the
        // function's words in parentheses.
        const QJsonObject detail = inputJson(i, m, words);
        if (detail.contains(QStringLiteral("macro"))) {
            words += QStringLiteral(" (%1)").arg(detail[QStringLiteral("macro")].toString());
        }
        line(sInputKeys[static_cast<std::size_t>(i)], words);
    }
    return kExitOk;
}

int CtlRunner::set(APrefsController& prefs, const CtlArguments& args) {
    using S = CtlArguments::Setting;
    // Bounds are inclusive: a value equal to lo or hi is accepted.
    const auto inRange = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    // A range refusal names both bounds with one decimal and exits with kExitUsage, before
    // anything is written.
    const auto outOfRange = [&](double lo, double hi) {
        return fail(kExitUsage, tr("CTL_ERR_RANGE").arg(number(lo), number(hi)));
    };
    const double real = args.realValue();
    switch (args.setting()) {
    case S::Profile:
        if (args.intValue() < 1 || args.intValue() > APrefsController::kProfileCount) {
            return fail(kExitUsage, tr("CTL_ERR_PROFILE").arg(args.intValue()));
        }
        // As the window's profile buttons: the profile's stored settings become current.
        prefs.setupProfile(args.intValue());
        // setupProfile is followed by notifyPrefsChange here, before the apply step shared by
        // every setting writes the settings.
        prefs.notifyPrefsChange();
        break;
    case S::Resolution: {
        QStringList allowed;
        int index = -1;
        // Only the first prefs.resolutionCount() entries of kResolutionDpi are accepted; a refusal
        // names the asked value and lists the allowed ones, joined by commas.
        for (int i = 0; i < prefs.resolutionCount(); ++i) {
            const int dpi = APrefsController::kResolutionDpi[static_cast<std::size_t>(i)];
            allowed << QString::number(dpi);
            if (dpi == args.intValue()) {
                index = i;
            }
        }
        if (index < 0) {
            return fail(
                kExitUsage,
                tr("CTL_ERR_ALLOWED").arg(args.intValue()).arg(allowed.join(QStringLiteral(", "))));
        }
        // The index into the table is stored, not the dpi.
        prefs.setResolution(index);
        break;
    }
    case S::ReportRate: {
        QStringList allowed;
        int index = -1;
        // Every report rate in the table is allowed, and the stored value is its index.
        for (std::size_t i = 0; i < APrefsController::kPollingRateHz.size(); ++i) {
            allowed << QString::number(APrefsController::kPollingRateHz[i]);
            if (APrefsController::kPollingRateHz[i] == args.intValue()) {
                index = static_cast<int>(i);
            }
        }
        if (index < 0) {
            return fail(
                kExitUsage,
                tr("CTL_ERR_ALLOWED").arg(args.intValue()).arg(allowed.join(QStringLiteral(", "))));
        }
        prefs.setPollingRate(index);
        break;
    }
    case S::Lights:
        prefs.setGlowLogo(args.intValue());
        break;
    case S::WheelLight:
        prefs.setScrollButton(args.intValue());
        break;
    case S::OnTheFlyDisplay:
        prefs.setOtfsOnScreen(args.intValue());
        break;
    case S::OnTheFlySensitivity:
        prefs.setOtfs(args.intValue());
        break;
    case S::Hand:
        // A first-generation device refuses the hand setting.
        if (prefs.isV1Device()) {
            return fail(kExitUsage, tr("CTL_ERR_HAND"));
        }
        prefs.setLeftHanded(args.intValue());
        break;
    case S::MasterSensitivity:
        prefs.setMasterSensitivityOn(args.intValue());
        break;
    case S::AccelerationOn:
        prefs.setMasterAccelOn(args.intValue());
        break;
    // Tracking, master X and master Y share one range.
    case S::Tracking:
    case S::MasterX:
    case S::MasterY:
        if (!inRange(real, APrefsController::kSensitivityMin, APrefsController::kSensitivityMax)) {
            return outOfRange(APrefsController::kSensitivityMin, APrefsController::kSensitivityMax);
        }
        if (args.setting() == S::Tracking) {
            prefs.setSensitivity(real);
        } else if (args.setting() == S::MasterX) {
            prefs.setMasterSensitivityX(real);
        } else {
            prefs.setMasterSensitivityY(real);
        }
        break;
    case S::Acceleration:
        if (!inRange(real, APrefsController::kAccelMin, APrefsController::kAccelMax)) {
            return outOfRange(APrefsController::kAccelMin, APrefsController::kAccelMax);
        }
        prefs.setMasterAccel(real);
        break;
    case S::ScrollSpeed:
        if (!inRange(real, APrefsController::kScrollSpeedMin, APrefsController::kScrollSpeedMax)) {
            return outOfRange(APrefsController::kScrollSpeedMin, APrefsController::kScrollSpeedMax);
        }
        prefs.setScrollWheelSpeed(real);
        break;
    case S::DoubleClickSpeed:
        if (!inRange(real, APrefsController::kDblClickMin, APrefsController::kDblClickMax)) {
            return outOfRange(APrefsController::kDblClickMin, APrefsController::kDblClickMax);
        }
        prefs.setDblClickSpeed(real);
        break;
    case S::Input:
        switch (prefs.setInputFunction(args.input(), args.mapType(), args.text())) {
        case APrefsController::InputChange::Done:
            break;
        // NoClickLeft has its own message; the other refusals share one that names the input.
        case APrefsController::InputChange::NoClickLeft:
            return fail(kExitUsage, tr("CTL_ERR_NO_CLICK"));
        case APrefsController::InputChange::NotForInput:
        case APrefsController::InputChange::TextMismatch:
        case APrefsController::InputChange::NoSuchInput:
            // The clamp keeps the label lookup inside the table even for an input index outside
            // 0..kInputCount-1.
            return fail(kExitUsage, tr("CTL_ERR_NOT_FOR_INPUT")
                                        .arg(tr(sInputKeys[static_cast<std::size_t>(
                                            std::clamp(args.input(), 0, kInputCount - 1))])));
        }
        break;
    }
    // Every accepted change ends in apply; every refusal above returns before it, so nothing is
    // written.
    return apply(prefs);
}

int CtlRunner::apply(APrefsController& prefs) {
    const sc::Status written = prefs.performPrefsChange();
    // The bus is flushed whether or not the write succeeded, before the status decides the exit
    // code.
    flushSessionBus();
    if (!written) {
        return fail(kExitSettings,
                    tr("CTL_ERR_WRITE").arg(QString::fromStdString(written.message())));
    }
    return kExitOk;
}

int CtlRunner::exportFile(APrefsController& prefs, const QString& file) {
    // Export only writes the file; a failure exits with kExitSettings.
    if (const sc::Status saved = prefs.saveConfigFile(file); !saved) {
        return fail(kExitSettings,
                    tr("CTL_ERR_EXPORT").arg(file, QString::fromStdString(saved.message())));
    }
    return kExitOk;
}

int CtlRunner::importFile(APrefsController& prefs, const QString& file) {
    // Read, checked, written and broadcast by the model; a file it refuses changes nothing.
    const sc::Status loaded = prefs.loadConfigFile(file);
    // Flushed whether or not the import succeeded.
    flushSessionBus();
    if (!loaded) {
        // A refused import exits with kExitUsage, while a failed write in apply uses
        // kExitSettings.
        return fail(kExitUsage,
                    tr("CTL_ERR_IMPORT").arg(file, QString::fromStdString(loaded.message())));
    }
    return kExitOk;
}

int CtlRunner::reset(APrefsController& prefs, std::optional<int> profile) {
    sc::Status written = sc::Status::success();
    // Three cases: without --profile the whole configuration is reset, the current profile's
    // number uses the model's own reset of it, and any other number is replaced inside the stored
    // configuration.
    if (!profile) {
        written = prefs.resetConfig();
    } else if (*profile == prefs.currentProfile()) {
        written = prefs.resetCurrentProfile();
    } else {
        // Another profile: the configuration with that profile back to the
        // template, the current profile staying current.
        PlistValue config = prefs.getConfigDict();
        // Entry 0 of the profile array serves as the template; when it is not a dictionary, an
        // empty dictionary is stored instead.
        const PlistValue& templateProfile = prefs.profileArray().at(0);
        // Profiles are keyed by their number as text, so "--profile 3" replaces the entry "3".
        config.set(std::to_string(*profile),
                   templateProfile.isDictionary() ? templateProfile : PlistValue::dictionary());
        written = prefs.setConfigDict(config);
    }
    // Flushed whether or not the reset was written.
    flushSessionBus();
    if (!written) {
        return fail(kExitSettings,
                    tr("CTL_ERR_WRITE").arg(QString::fromStdString(written.message())));
    }
    return kExitOk;
}
