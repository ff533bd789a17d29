// SPDX-License-Identifier: MIT
// APrefsController: the application's model of the stored settings. It reads
// the per-user settings domain the agent created, keeps a working copy of the
// current profile and of its seven button mapping records, lets the window,
// the menus, the dialogs and the sliders read and change every setting through
// named properties, and writes the domain back and broadcasts "PrefsChange"
// only when the user confirms (OK, Apply, a configuration load or a reset).
// It also builds and reads the configuration file (a whole configuration as
// one property list) and answers which device generation is attached.
//
// No widget lives here. Every setter emits propertyChanged(key) after storing
// its value, and every replacement of the working copy (a profile switch, a
// load, a reset) emits profileSetUp(), so that the controls that show a
// property follow it whoever changed it.
#pragma once

#include "Model/ButtonMapping.h"
#include "Model/ButtonMappingOwner.h"
#include "Model/ButtonMappingSupport.h"

#include "Platform/settings/SettingsDomain.h"
#include "Platform/value/PlistValue.h"
#include "Platform/value/Result.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class APrefsController : public QObject, public ButtonMappingOwner {
    Q_OBJECT

public:
    // Number of inputs (buttons 1 to 5, wheel up, wheel down) and of profiles.
    static constexpr int kInputCount = 7;
    static constexpr int kProfileCount = 5;
    // The application's own default for the macro delay field, in ms.
    static constexpr int kDefaultMacroDelay = 50;
    // The longest pause a macro may hold, in ms, and the most fields a
    // recorded action string holds (a pause takes two).
    static constexpr int kMaxMacroDelayMs = 99999;
    static constexpr int kMaxKeyFields = 32;
    // Ranges of the sliders' values: the tracking and master sensitivities,
    // the acceleration, the scroll speed and the double-click speed.
    static constexpr double kSensitivityMin = 1.0;
    static constexpr double kSensitivityMax = 10.0;
    static constexpr double kAccelMin = 0.0;
    static constexpr double kAccelMax = 3.0;
    static constexpr double kScrollSpeedMin = 1.0;
    static constexpr double kScrollSpeedMax = 20.0;
    static constexpr double kDblClickMin = 0.0;
    static constexpr double kDblClickMax = 10.0;
    // The resolution steps in dpi and the report rates in Hz, by stored value.
    static constexpr std::array<int, 4> kResolutionDpi = {450, 900, 1800, 3500};
    static constexpr std::array<int, 3> kPollingRateHz = {125, 500, 1000};

    // What became of a request to change an input's function.
    enum class InputChange {
        Done,
        NoSuchInput,  // not one of the seven inputs, or no profile set up
        NotForInput,  // the input's menu does not offer that function
        TextMismatch, // a key, macro, resolution or profile switch needs its text; others take none
        NoClickLeft,  // no input would click any more
    };

    // The profile keys the properties edit.
    static constexpr const char* kSensitivity = "Sensitivity";
    static constexpr const char* kOtfs = "Otfs";
    static constexpr const char* kOtfsOnScreen = "OtfsOnScreen";
    static constexpr const char* kScrollWheelSpeed = "ScrollWheelSpeed";
    static constexpr const char* kDblClickSpeed = "DblClickSpeed";
    static constexpr const char* kUniversalScroll = "UniversalScroll";
    static constexpr const char* kMasterSensitivityOn = "MasterSensitivityOn";
    static constexpr const char* kMasterSensitivityX = "MasterSensitivityX";
    static constexpr const char* kMasterSensitivityY = "MasterSensitivityY";
    static constexpr const char* kMasterAccelOn = "MasterAccelOn";
    static constexpr const char* kMasterAccel = "MasterAccel";
    static constexpr const char* kResolution = "Resolution";
    static constexpr const char* kPollingRate = "PollingRate";
    static constexpr const char* kScrollLightOn = "ScrollLightOn";
    static constexpr const char* kGlowLogoOn = "GlowLogoOn";
    static constexpr const char* kLeftHanded = "LeftHanded";
    static constexpr const char* kButtonMappings = "ButtonMappings";
    static constexpr const char* kProfileNumber = "ProfileNumber";
    // The broadcasts shared with the agent: one name, the kind in the object.
    static constexpr const char* kNotificationName = "OrvixSablecoil";
    static constexpr const char* kPrefsChange = "PrefsChange";
    static constexpr const char* kOtfsChange = "OtfsChange";
    static constexpr const char* kProfileChange = "ProfileChange";
    static constexpr const char* kDpiChange = "DpiChange";
    // Top-level keys of the domain.
    static constexpr const char* kPrefIsActive = "PrefIsActive";
    static constexpr const char* kProfileArray = "ProfileArray";
    static constexpr const char* kFirmwareVersion = "FirmwareVersion";

    explicit APrefsController(QObject* parent = nullptr);
    ~APrefsController() override;

    APrefsController(const APrefsController&) = delete;
    APrefsController& operator=(const APrefsController&) = delete;

    // ---- Properties of the current profile ---------------------------------
    double sensitivity() const;
    void setSensitivity(double value);
    int otfs() const;
    void setOtfs(int value);
    int otfsOnScreen() const;
    void setOtfsOnScreen(int value);
    double scrollWheelSpeed() const;
    void setScrollWheelSpeed(double value);
    // Stored as 10 - value; setting it applies the stored value to the system.
    double dblClickSpeed() const;
    void setDblClickSpeed(double value);
    // The double-click time in ms that the current speed sets; 0 without one.
    int doubleClickIntervalMs() const;
    int universalScroll() const;
    void setUniversalScroll(int value);
    int masterSensitivityOn() const;
    void setMasterSensitivityOn(int value);
    double masterSensitivityX() const;
    void setMasterSensitivityX(double value);
    double masterSensitivityY() const;
    void setMasterSensitivityY(double value);
    int masterAccelOn() const;
    void setMasterAccelOn(int value);
    double masterAccel() const;
    void setMasterAccel(double value);
    // 0..3 = 450, 900, 1800, 3500 dpi.
    int resolution() const;
    // How many of the resolution steps the attached generation has: three on
    // a first-generation device (450 to 1800 dpi), four on a second.
    int resolutionCount();
    void setResolution(int value);
    // 0..2 = 125, 500, 1000 Hz.
    int pollingRate() const;
    void setPollingRate(int value);
    // The wheel light.
    int scrollButton() const;
    void setScrollButton(int value);
    // The logo light.
    int glowLogo() const;
    void setGlowLogo(int value);
    // Always 0 on a first-generation device; the system's primary button when absent.
    int leftHanded();
    void setLeftHanded(int value);

    // ---- Life cycle and storage --------------------------------------------
    // The whole top level of the domain in use, read on first use. Until the
    // agent has created the settings ("ProfileNumber" present), every call
    // reads the stored domains again, so the start-up wait sees them appear.
    PlistValue& defaultsDictionary();
    const QString& bundleId();

    // Observes "OtfsChange", sets the application's defaults and sets up the
    // stored current profile (1 when none is stored).
    void initPrefs();
    // At quit: restores the stored double-click speed of the current profile.
    void destroyPrefs();
    // Whether the agent has created the settings.
    bool prefsExist();

    // Marks the settings changed; nothing is written.
    void notifyPrefsChange();
    // Writes the domain and broadcasts "PrefsChange" when what would be written
    // differs from what is stored; edits that end where they began write
    // nothing. A failed write is returned and nothing is broadcast; the edits
    // stay. A write whose broadcast failed is returned as a failure with
    // broadcastPending() set: the settings are saved, and the next call sends
    // the broadcast again even without edits.
    sc::Status performPrefsChange();
    bool areControlsChanged() const { return fAreControlsChanged; }
    bool broadcastPending() const { return fBroadcastPending; }
    // Whether the working copy differs from what is stored (a setter that
    // stores a property's own value marks a change but edits nothing).
    bool hasUnappliedEdits() const;

    // Another program's "PrefsChange" or write: reads the stored settings
    // again and answers whether they differ from what this controller last
    // read or wrote (its own broadcasts come back too, and change nothing). A
    // new firmware version (the agent's) is taken into the cache at once.
    bool storedSettingsChanged();
    // Whether the settings read by storedSettingsChanged are what the working
    // copy shows (the agent wrote what the window already follows: a profile
    // switch, an on-the-fly sensitivity).
    bool storedSettingsMatchWorkingCopy() const;
    // The folder the settings files live in (watched for other writers).
    static QString settingsFolder();
    // Takes the stored settings read by storedSettingsChanged. Without
    // keepEdits the working copy becomes the stored current profile; with it
    // the working copy (the user's unapplied edits) stays and only the other
    // profiles and the base a later write starts from are the new ones.
    void takeStoredSettings(bool keepEdits);

    // The "OtfsChange" observer: takes the new sensitivities into the working copy.
    void otfsChanged(const PlistValue& userInfo);

    // ---- Profiles and mappings ----------------------------------------------
    // Replaces the working copy with profile n as last written (unwritten
    // edits are dropped); a "ButtonMappings" of fewer than seven records is
    // completed with click records.
    void setupProfile(int profileNumber);
    int currentProfile() const { return fCurrentProfileNumber; }
    // Counts the set-ups of the working copy: a caller holding a mapping across
    // the event loop sees whether the mappings were replaced meanwhile.
    int profileGeneration() const { return fProfileGeneration; }
    // The working copy of the current profile.
    const PlistValue& prefs() const { return fPrefs; }
    // The profile list as last written (entry 0 is the template).
    const PlistValue& profileArray() const { return fProfileArray; }

    void setCurrentMapping(int inputIndex);
    ButtonMapping* currentMapping() const;
    ButtonMapping* button1Mapping() const { return mappingForButton(0); }
    ButtonMapping* button2Mapping() const { return mappingForButton(1); }
    ButtonMapping* button3Mapping() const { return mappingForButton(2); }
    ButtonMapping* button4Mapping() const { return mappingForButton(3); }
    ButtonMapping* button5Mapping() const { return mappingForButton(4); }
    ButtonMapping* wheel1Mapping() const { return mappingForButton(5); }
    ButtonMapping* wheel2Mapping() const { return mappingForButton(6); }
    ButtonMapping* mappingForButton(int inputIndex) const;

    // A menu's change request: makes the input current and gives it the map
    // type unless the click rule refuses it (answer false, nothing changes).
    bool doCurrentMappingChanged(int inputIndex, int mapType);

    // Gives an input a function as the menus and the editor do: the map type
    // must be one its menu offers, text carries the payload of a key, macro,
    // resolution switch or profile switch (none for the others), and one
    // input must still click. A macro with on-the-fly sensitivity (type 5)
    // stores text as its nested macro. Anything refused changes nothing.
    [[nodiscard]] InputChange setInputFunction(int inputIndex, int mapType,
                                               const std::optional<std::string>& text);

    // ButtonMappingOwner: valid when at least one input stays a click.
    bool isValidMapTypeForMapping(int mapType, const ButtonMapping& mapping) override;
    void notifyMappingPrefsChange() override;

    // ---- Configuration file and resets ---------------------------------------
    // The configuration as last written: "ProfileNumber" and profiles "1".."5".
    PlistValue getConfigDict() const;
    // Whether d is a configuration this controller can take; the reason when not.
    static sc::Status validateConfigDict(const PlistValue& d);
    // Takes a configuration, writes it and broadcasts at once. A dictionary
    // that validateConfigDict refuses changes and writes nothing.
    sc::Status setConfigDict(const PlistValue& d);
    // Reads a configuration file (XML or binary property list) and takes it.
    sc::Status loadConfigFile(const QString& path);
    // Writes getConfigDict to path as an XML property list.
    sc::Status saveConfigFile(const QString& path) const;
    // All five profiles, or the current one, back to the template; written at once.
    sc::Status resetConfig();
    sc::Status resetCurrentProfile();

    // ---- Device ----------------------------------------------------------------
    // "major.minor" of the stored firmware version, or the "MENU_NA" text.
    QString firmwareVersion();
    // "major.minor" of a stored firmware version, or the "MENU_NA" text.
    static QString firmwareVersionText(std::int64_t storedVersion);
    void setFirmwareVersion(const QString&) {}
    bool isV1Device();

    // The application's own default macro delay in ms ("DefaultMacroDelay").
    static int defaultMacroDelay();

signals:
    // A property's key (as stored) changed in the working copy.
    void propertyChanged(const QString& key);
    // The working copy was replaced (profile switch, load, reset).
    void profileSetUp();
    // The settings were written and broadcast.
    void prefsWritten();

private:
    double doubleFor(const char* key, double fallback) const;
    int intFor(const char* key, int fallback) const;
    void setDouble(const char* key, double value);
    void setInt(const char* key, int value);
    // Reads the stored domains and chooses the one in use.
    void readDefaults();

    PlistValue fProfileArray = PlistValue::array();
    PlistValue fPrefs;
    bool fHasPrefs = false;
    QString fBundleId;
    std::unique_ptr<SettingsDomain> fDomain;
    ButtonMappingSupport::MappingList fMappings;
    ButtonMapping* fCurrMapping = nullptr;
    int fCurrentProfileNumber = 0;
    int fProfileGeneration = 0;
    PlistValue fDefaults;
    bool fDefaultsRead = false;
    bool fDefaultsTaken = false; // initPrefs took the cache; no more re-reads
    bool fAreControlsChanged = false;
    bool fBroadcastPending = false;
    PlistValue fIncoming;
    int fOtfsObserver = -1;
};
