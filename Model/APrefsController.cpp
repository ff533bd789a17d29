// SPDX-License-Identifier: MIT
// APrefsController: the application's settings model (see the header).
#include "Model/APrefsController.h"

#include "Model/InputFunctions.h"
#include "Shared/HidSystemUtils.h"

#include "Platform/services/NotificationCenter.h"
#include "Platform/services/PlatformServices.h"
#include "Platform/value/PlistCodec.h"

#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

// A programming error: the caller used the model before a profile was set up.
[[noreturn]] void failedAssertion(const char* file, unsigned line, const char* condition) {
    // Prints the failed condition with its source position to standard error, then ends the
    // process. It never returns, so code after a failed PREFS_ASSERT never runs.
    std::fprintf(stderr, "%s:%u: failed assertion `%s'\n", file, line, condition);
    // Flushed before the abort, since std::abort ends the process without flushing stdio buffers
    // and the message could otherwise be lost.
    std::fflush(stderr);
    std::abort();
}

// The do-while(false) wrapper makes the macro one statement that takes a trailing semicolon, even
// as the body of an if without braces. Unlike assert it does not depend on NDEBUG, so the check
// runs in every build.
#define PREFS_ASSERT(condition)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            failedAssertion(__FILE__, __LINE__, #condition);                                       \
        }                                                                                          \
    } while (false)

// The configuration file's keys for profiles 1 to 5, with profile i stored under sProfileKeys[i -
// 1]. Entry 0 of the profile array, the template, has no key here, so getConfigDict never exports
// it.
const char* const sProfileKeys[APrefsController::kProfileCount] = {"1", "2", "3", "4", "5"};

// The profile list has the template and five profiles; a shorter stored list
// is padded with empty profiles and entries of another kind become empty, so
// that every profile number indexes a dictionary.
PlistValue normalizedProfileArray(const PlistValue& stored) {
    PlistValue result = PlistValue::array();
    // The bound is inclusive, so the result always has kProfileCount + 1 entries (six with five
    // profiles): index 0 is the template and 1 to 5 are the profiles. A stored list of three
    // dictionaries comes out as those three plus three empty ones, and entries past index 5 are
    // dropped.
    for (int i = 0; i <= APrefsController::kProfileCount; ++i) {
        const PlistValue& entry = stored.at(static_cast<std::size_t>(i));
        result.append(entry.isDictionary() ? entry : PlistValue::dictionary());
    }
    return result;
}

// The first key or string of a value (at any depth) that is not valid UTF-8:
// a settings file must stay readable by every property-list tool.
sc::Status checkUtf8(const PlistValue& value, const std::string& where) {
    const auto valid = [](const std::string& text) {
        return QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8();
    };
    // The search is depth-first in the order of items and keys, and the first bad string or key
    // ends it, so one dictionary reports at most one.
    if (value.isString() && !valid(value.text())) {
        return sc::Status::fail(where + " holds a string that is not valid UTF-8 text");
    }
    if (value.isArray()) {
        for (const PlistValue& item : value.items()) {
            if (sc::Status s = checkUtf8(item, where); !s) {
                return s;
            }
        }
    }
    if (value.isDictionary()) {
        for (const auto& [key, item] : value.dict()) {
            if (!valid(key)) {
                return sc::Status::fail(where + " holds a key that is not valid UTF-8 text");
            }
            // Each level adds its key in quotes to the path used in the message. A bad string
            // under key "Name" of profile "3" is reported as held by it "3" "Name".
            std::string inner = where;
            inner.append(" \"").append(key).append("\"");
            if (sc::Status s = checkUtf8(item, inner); !s) {
                return s;
            }
        }
    }
    return sc::Status::success();
}

// The settings with a documented range, as the sliders and menus offer them.
struct SettingRange {
    const char* key;
    double lowest;
    double highest;
};
// Keys not listed here are not range-checked. Resolution 0 to 3 and PollingRate 0 to 2 are the
// same ranges the driver's checkRanges refuses values outside of.
const SettingRange sRanges[] = {
    {APrefsController::kSensitivity, APrefsController::kSensitivityMin,
     APrefsController::kSensitivityMax},
    {APrefsController::kMasterSensitivityX, APrefsController::kSensitivityMin,
     APrefsController::kSensitivityMax},
    {APrefsController::kMasterSensitivityY, APrefsController::kSensitivityMin,
     APrefsController::kSensitivityMax},
    {APrefsController::kMasterAccel, APrefsController::kAccelMin, APrefsController::kAccelMax},
    {APrefsController::kScrollWheelSpeed, APrefsController::kScrollSpeedMin,
     APrefsController::kScrollSpeedMax},
    {APrefsController::kDblClickSpeed, APrefsController::kDblClickMin,
     APrefsController::kDblClickMax},
    {APrefsController::kResolution, 0.0, 3.0},
    {APrefsController::kPollingRate, 0.0, 2.0},
};

// A number outside its setting's range (infinities and NaN included).
sc::Status checkRanges(const PlistValue& profile, const char* profileKey) {
    // A missing key, or a value that is not a number, is skipped; only numbers are compared with
    // their range.
    for (const SettingRange& range : sRanges) {
        const PlistValue* v = profile.find(range.key);
        if (v == nullptr || !v->isNumber()) {
            continue;
        }
        // An unsigned integer is compared as unsigned against the upper bound. A value beyond the
        // signed 64-bit range is therefore refused without relying on its conversion through
        // toInt64.
        const bool hugeUnsigned = v->isInteger() && !v->integerIsSigned() &&
                                  v->toUInt64() > static_cast<std::uint64_t>(range.highest);
        const double value = v->isReal() ? v->toReal() : static_cast<double>(v->toInt64());
        // The negated form also refuses NaN, for which every comparison is false. Example: a value
        // of 4 for the resolution key in profile 2 fails with its profile 2 has that key 4,
        // outside 0 to 3. Integers are printed with std::to_string and reals with QString::number.
        if (hugeUnsigned || !(value >= range.lowest && value <= range.highest)) {
            return sc::Status::fail(std::string("its profile ") + profileKey + " has \"" +
                                    range.key + "\" " +
                                    (hugeUnsigned     ? std::to_string(v->toUInt64())
                                     : v->isInteger() ? std::to_string(v->toInt64())
                                                      : QString::number(value).toStdString()) +
                                    ", outside " + QString::number(range.lowest).toStdString() +
                                    " to " + QString::number(range.highest).toStdString());
        }
    }
    return sc::Status::success();
}

// Profile numbers run from 1 to kProfileCount. Neither 0, the template's slot, nor a negative
// number is a profile number.
bool isProfileNumber(std::int64_t n) {
    return n >= 1 && n <= APrefsController::kProfileCount;
}

} // namespace

APrefsController::APrefsController(QObject* parent) : QObject(parent) {}

// An observer id below 0 means none is registered. The mappings are detached so none keeps a
// pointer to the destroyed controller; null entries are skipped here, unlike in destroyPrefs.
APrefsController::~APrefsController() {
    if (fOtfsObserver >= 0) {
        PlatformServices::current().notifications().removeObserver(fOtfsObserver);
    }
    for (auto& mapping : fMappings) {
        if (mapping) {
            mapping->setPrefsController(nullptr);
        }
    }
}

// ---- Properties ---------------------------------------------------------------

double APrefsController::doubleFor(const char* key, double fallback) const {
    return fPrefs.realFor(key, fallback);
}

int APrefsController::intFor(const char* key, int fallback) const {
    return static_cast<int>(fPrefs.intFor(key, fallback));
}

// A setter given the value the profile already holds (stored, or meant by
// the key's absence) edits nothing: the working copy stays equal to what is
// stored, so that showing a value is no change and Apply writes nothing. The
// control is told either way.
void APrefsController::setDouble(const char* key, double value) {
    const PlistValue* stored = fPrefs.find(key);
    // A missing key counts as 0.0, except the double-click speed. Its absence means no stored
    // speed at all, so any value for it is written. A stored value that is not a number never
    // counts as the same and is replaced. Example: setSensitivity(0.0) on a profile without the
    // key writes nothing.
    const bool same = stored != nullptr ? stored->isNumber() && stored->toReal() == value
                                        : value == 0.0 && std::string_view(key) != kDblClickSpeed;
    if (!same) {
        fPrefs.set(key, PlistValue::real(value));
        notifyPrefsChange();
    }
    emit propertyChanged(QString::fromLatin1(key));
}

void APrefsController::setInt(const char* key, int value) {
    const std::string_view name(key);
    // The value a missing key means (none for the hand: the system's).
    const int absent = name == kOtfs || name == kOtfsOnScreen || name == kUniversalScroll ? 1 : 0;
    const PlistValue* stored = fPrefs.find(key);
    // Example: setOtfs(1) on a profile without the key writes nothing, while setOtfs(0) stores 0.
    // The hand is always written when missing, since its absence means the system's setting.
    const bool same = stored != nullptr ? stored->isNumber() && stored->toInt64() == value
                                        : value == absent && name != kLeftHanded;
    if (!same) {
        fPrefs.set(key, PlistValue::int32(value));
        notifyPrefsChange();
    }
    emit propertyChanged(QString::fromLatin1(key));
}

double APrefsController::sensitivity() const {
    return doubleFor(kSensitivity, 0.0);
}
void APrefsController::setSensitivity(double value) {
    setDouble(kSensitivity, value);
}
int APrefsController::otfs() const {
    // The fallback 1 is the same value setInt takes a missing key to mean, so the getter and the
    // no-change rule agree. otfsOnScreen and universalScroll do the same.
    return intFor(kOtfs, 1);
}
void APrefsController::setOtfs(int value) {
    setInt(kOtfs, value);
}
int APrefsController::otfsOnScreen() const {
    return intFor(kOtfsOnScreen, 1);
}
void APrefsController::setOtfsOnScreen(int value) {
    setInt(kOtfsOnScreen, value);
}
double APrefsController::scrollWheelSpeed() const {
    return doubleFor(kScrollWheelSpeed, 0.0);
}
void APrefsController::setScrollWheelSpeed(double value) {
    setDouble(kScrollWheelSpeed, value);
}

double APrefsController::dblClickSpeed() const {
    if (!fPrefs.contains(kDblClickSpeed)) {
        return 0.0;
    }
    // The stored speed is the shown one reversed: a stored 3 reads as 7. A profile without the key
    // reads as 0.0.
    return 10.0 - doubleFor(kDblClickSpeed, 0.0);
}

void APrefsController::setDblClickSpeed(double value) {
    // Example: the control's 7 is stored as 3, and the getter gives 7 back.
    const double stored = 10.0 - value;
    // The user tries the new speed at once; destroyPrefs undoes it unless written.
    SetDblClickSpeed(stored);
    // Goes through setDouble, so setting the speed the profile already holds marks nothing
    // changed. The system speed above is applied either way.
    setDouble(kDblClickSpeed, stored);
}

int APrefsController::doubleClickIntervalMs() const {
    if (!fPrefs.contains(kDblClickSpeed)) {
        return 0;
    }
    // As SetDblClickSpeed chooses the time from the stored speed.
    const double stored = doubleFor(kDblClickSpeed, 0.0);
    // Clamps to 0 to 10. A negative value gives 0, and so does NaN, which fails the >= test.
    const double clamped = stored >= 0.0 ? std::min(stored, 10.0) : 0.0;
    // Truncation picks the table entry: a stored 3.7 uses clickSpeeds[3], and that entry divided
    // by 1,000,000 is the result.
    const auto index = static_cast<std::size_t>(clamped);
    return static_cast<int>(clickSpeeds[index] / 1000000U);
}

int APrefsController::universalScroll() const {
    return intFor(kUniversalScroll, 1);
}
void APrefsController::setUniversalScroll(int value) {
    setInt(kUniversalScroll, value);
}
int APrefsController::masterSensitivityOn() const {
    return intFor(kMasterSensitivityOn, 0);
}
void APrefsController::setMasterSensitivityOn(int value) {
    setInt(kMasterSensitivityOn, value);
}
double APrefsController::masterSensitivityX() const {
    return doubleFor(kMasterSensitivityX, 0.0);
}
void APrefsController::setMasterSensitivityX(double value) {
    setDouble(kMasterSensitivityX, value);
}
double APrefsController::masterSensitivityY() const {
    return doubleFor(kMasterSensitivityY, 0.0);
}
void APrefsController::setMasterSensitivityY(double value) {
    setDouble(kMasterSensitivityY, value);
}
int APrefsController::masterAccelOn() const {
    return intFor(kMasterAccelOn, 0);
}
void APrefsController::setMasterAccelOn(int value) {
    setInt(kMasterAccelOn, value);
}
double APrefsController::masterAccel() const {
    return doubleFor(kMasterAccel, 0.0);
}
void APrefsController::setMasterAccel(double value) {
    setDouble(kMasterAccel, value);
}
int APrefsController::resolution() const {
    return intFor(kResolution, 0);
}
void APrefsController::setResolution(int value) {
    setInt(kResolution, value);
}
int APrefsController::resolutionCount() {
    // Firmware whose version text starts with 1 offers three resolutions, any other four. Four
    // resolutions match the 0 to 3 range accepted for Resolution.
    return isV1Device() ? 3 : 4;
}
int APrefsController::pollingRate() const {
    return intFor(kPollingRate, 0);
}
void APrefsController::setPollingRate(int value) {
    setInt(kPollingRate, value);
}
int APrefsController::scrollButton() const {
    return intFor(kScrollLightOn, 0);
}
void APrefsController::setScrollButton(int value) {
    setInt(kScrollLightOn, value);
}
int APrefsController::glowLogo() const {
    return intFor(kGlowLogoOn, 0);
}
void APrefsController::setGlowLogo(int value) {
    setInt(kGlowLogoOn, value);
}

int APrefsController::leftHanded() {
    // First-generation devices are never left-handed here, whatever is stored.
    if (isV1Device()) {
        return 0;
    }
    if (!fPrefs.contains(kLeftHanded)) {
        // Without a stored hand the system's button setting decides: 1 when the right button is
        // primary.
        return IsRightButtonPrimary() ? 1 : 0;
    }
    return intFor(kLeftHanded, 0);
}

void APrefsController::setLeftHanded(int value) {
    setInt(kLeftHanded, value);
}

// ---- Storage --------------------------------------------------------------------

void APrefsController::readDefaults() {
    // The first-generation domain is chosen only when it reads as a dictionary whose active flag
    // is non-zero. Otherwise the second-generation domain is read, whether present or not.
    SettingsDomain first(SettingsDomain::kFirstGeneration);
    PlistValue firstAll = first.copyAll();
    if (firstAll.isDictionary() && firstAll.intFor(kPrefIsActive, 0) != 0) {
        fBundleId = QString::fromLatin1(SettingsDomain::kFirstGeneration);
        fDefaults = std::move(firstAll);
    } else {
        fBundleId = QString::fromLatin1(SettingsDomain::kSecondGeneration);
        SettingsDomain second(fBundleId);
        fDefaults = second.copyAll();
    }
    // A missing or unreadable domain becomes an empty dictionary, so later lookups find missing
    // keys rather than a value of another kind.
    if (!fDefaults.isDictionary()) {
        fDefaults = PlistValue::dictionary();
    }
    // fDomain is opened on the domain just chosen, and performPrefsChange writes through it.
    // fDefaultsRead records that the choice has been made.
    fDomain = std::make_unique<SettingsDomain>(fBundleId);
    fDefaultsRead = true;
}

PlistValue& APrefsController::defaultsDictionary() {
    // Until initPrefs takes the cache, a domain without settings is read again
    // each time: the agent may be creating it while the application waits.
    if (!fDefaultsRead || (!fDefaultsTaken && !fDefaults.contains(kProfileNumber))) {
        readDefaults();
    }
    return fDefaults;
}

const QString& APrefsController::bundleId() {
    (void)defaultsDictionary(); // chooses the domain on first use
    return fBundleId;
}

void APrefsController::initPrefs() {
    NotificationCenter& center = PlatformServices::current().notifications();
    // Registered once: fOtfsObserver keeps its id until destroyPrefs or the destructor removes it.
    // The callback captures this, which is why both of them remove it.
    if (fOtfsObserver < 0) {
        fOtfsObserver =
            center.addObserver(kNotificationName, kOtfsChange,
                               [this](const std::string&, const std::string&,
                                      const PlistValue& userInfo) { otfsChanged(userInfo); });
    }
    // Calling initPrefs clears the dirty flag, so any earlier unwritten edits stop counting as
    // pending.
    fAreControlsChanged = false;
    if (!fHasPrefs) {
        PlistValue& defaults = defaultsDictionary();
        // Marking the cache taken stops defaultsDictionary from reading the domain again, even
        // when the domain has no profile number.
        fDefaultsTaken = true;
        const std::int64_t stored = defaults.intFor(kProfileNumber, 0);
        fProfileArray = normalizedProfileArray(defaults.get(kProfileArray));
        // A stored number that names no profile starts on profile 1, as none does.
        setupProfile(isProfileNumber(stored) ? static_cast<int>(stored) : 1);
    }
}

void APrefsController::destroyPrefs() {
    if (fOtfsObserver >= 0) {
        PlatformServices::current().notifications().removeObserver(fOtfsObserver);
        // Reset to -1 so a later initPrefs registers again.
        fOtfsObserver = -1;
    }
    if (fDefaultsRead) {
        // Read from the cache of what was last read or written, not from the working copy, so the
        // speed put back is the stored one.
        const std::int64_t n = fDefaults.intFor(kProfileNumber, 0);
        const PlistValue& profile = fDefaults.get(kProfileArray).at(static_cast<std::size_t>(n));
        // Undoes a double-click speed that was tried but never written. A
        // profile without the key has nothing to restore.
        if (profile.isDictionary() && profile.contains(kDblClickSpeed)) {
            const auto stored = static_cast<float>(profile.realFor(kDblClickSpeed, 0.0));
            SetDblClickSpeed(static_cast<double>(stored));
        }
    }
    // Every mapping is detached before the list is cleared. With fHasPrefs false,
    // performPrefsChange and otfsChanged do nothing until a profile is set up again.
    for (auto& mapping : fMappings) {
        mapping->setPrefsController(nullptr);
    }
    fMappings.clear();
    fCurrMapping = nullptr;
    fProfileArray = PlistValue::array();
    fPrefs = PlistValue();
    fHasPrefs = false;
}

bool APrefsController::prefsExist() {
    // Goes through defaultsDictionary, so before initPrefs each call reads the domain again. The
    // result can turn true once the agent has written settings.
    return defaultsDictionary().contains(kProfileNumber);
}

void APrefsController::notifyPrefsChange() {
    // Only marks the working copy dirty; nothing reaches the domain until performPrefsChange.
    fAreControlsChanged = true;
}

sc::Status APrefsController::performPrefsChange() {
    // Either no profile is set up, or there are no edits and no broadcast owed from an earlier
    // call: success without touching the file.
    if (!fHasPrefs || (!fAreControlsChanged && !fBroadcastPending)) {
        return sc::Status::success();
    }
    if (!isProfileNumber(fCurrentProfileNumber)) {
        return sc::Status::fail("saving the settings: there is no profile " +
                                std::to_string(fCurrentProfileNumber));
    }
    if (fAreControlsChanged) {
        (void)defaultsDictionary(); // chooses the domain on first use
        const auto n = static_cast<std::size_t>(fCurrentProfileNumber);

        // Only what this controller changed is written, into the file as it is
        // at that moment (under the domain's lock): a key another writer (the
        // agent's on-the-fly sensitivity or resolution, sablecoilctl) stored
        // since this controller read the file survives unless it was edited here.
        // The profiles as this controller last read or wrote them (a load or a
        // reset replaces fProfileArray before it comes here).
        const PlistValue base = normalizedProfileArray(fDefaults.get(kProfileArray));
        // The controller's view after the edits: its profile list with the working copy in the
        // current slot.
        PlistValue newArray = fProfileArray;
        newArray.items()[n] = fPrefs;
        // A profile switch alone counts as a change, even when no profile differs.
        const bool numberChanged = fDefaults.intFor(kProfileNumber, 0) != fCurrentProfileNumber;
        if (!numberChanged && base == newArray) {
            // The edits ended where they began: nothing to write or to tell.
            fAreControlsChanged = false;
        } else {
            // Receives the file's final top dictionary from inside the update. It becomes the new
            // cache only when the write succeeds.
            PlistValue stored;
            sc::Status written = fDomain->update([&](PlistValue& top) {
                // The file's number is overwritten only when this controller switched profile or
                // the file has none. Otherwise a number another writer stored is kept.
                if (numberChanged || !top.contains(kProfileNumber)) {
                    top.set(kProfileNumber, PlistValue::int32(fCurrentProfileNumber));
                }
                PlistValue* found = top.find(kProfileArray);
                // The file's own profiles, padded to six entries as the base was, so the merge can
                // index every slot.
                PlistValue profiles = normalizedProfileArray(found ? *found : PlistValue::array());
                // A file array longer than six entries is kept whole, and only its first six
                // entries are forced to be dictionaries.
                if (found && found->isArray() && found->size() > profiles.size()) {
                    profiles = *found; // entries beyond the five profiles stay as they are
                    for (std::size_t i = 0; i <= static_cast<std::size_t>(kProfileCount); ++i) {
                        if (!profiles.at(i).isDictionary()) {
                            profiles.items()[i] = PlistValue::dictionary();
                        }
                    }
                }
                // A three-way merge per profile. A profile unchanged from base is left as the file
                // has it. In a changed profile, each key this controller added or changed is set,
                // and each key it removed is removed. Example: base Sensitivity 5, file now 7,
                // working copy still 5 with a new Resolution; the file keeps 7 and gains the
                // Resolution.
                for (std::size_t i = 0; i <= static_cast<std::size_t>(kProfileCount); ++i) {
                    const PlistValue& was = base.at(i);
                    const PlistValue& now = newArray.at(i);
                    if (was == now) {
                        continue;
                    }
                    PlistValue& target = profiles.items()[i];
                    for (const auto& [key, value] : now.dict()) {
                        const PlistValue* before = was.find(key);
                        if (!before || *before != value) {
                            target.set(key, value);
                        }
                    }
                    for (const auto& [key, value] : was.dict()) {
                        if (!now.contains(key)) {
                            target.remove(key);
                        }
                    }
                }
                // The array is set back only when the merge changed it; otherwise the file's array
                // stays as it was.
                if (!found || *found != profiles) {
                    top.set(kProfileArray, std::move(profiles));
                }
                stored = top;
                return sc::Status::success();
            });
            if (!written) {
                // Nothing counts as written: the cache and the edits stay as they were.
                return sc::Status::fail("saving the settings (" + fBundleId.toStdString() +
                                        "): " + written.message());
            }
            // The cache becomes what the file now holds, other writers' merged keys included, only
            // after a successful write.
            fDefaults = std::move(stored);
            fProfileArray = normalizedProfileArray(fDefaults.get(kProfileArray));
            // What another writer changed in the current profile meanwhile shows in
            // the working copy too (the mapping records stay this controller's own).
            const PlistValue& current = fProfileArray.at(n);
            for (const auto& [key, value] : current.dict()) {
                if (key == kButtonMappings) {
                    continue;
                }
                if (const PlistValue* mine = fPrefs.find(key); !mine || *mine != value) {
                    fPrefs.set(key, value);
                    emit propertyChanged(QString::fromStdString(key));
                }
            }
            // The current slot takes the working copy's mapping data, so the slot and the working
            // copy carry the same mappings.
            if (const PlistValue* mappings = fPrefs.find(kButtonMappings)) {
                fProfileArray.items()[n].set(kButtonMappings, *mappings);
            }
            fAreControlsChanged = false;
            // Set before posting, so a failed post leaves the broadcast owed. The next call then
            // retries it even without edits.
            fBroadcastPending = true;
            emit prefsWritten();
        }
    }
    if (!fBroadcastPending) {
        return sc::Status::success();
    }
    // The broadcast carries the profile written and its number.
    PlistValue info = fPrefs;
    info.set(kProfileNumber, PlistValue::int32(fCurrentProfileNumber));

    sc::Status posted =
        PlatformServices::current().notifications().post(kNotificationName, kPrefsChange, info);
    // The write stands and only the broadcast is still owed, as the message says.
    if (!posted) {
        return sc::Status::fail("the settings were saved, but the agent could not be told: " +
                                posted.message());
    }
    fBroadcastPending = false;
    return sc::Status::success();
}

bool APrefsController::hasUnappliedEdits() const {
    // With no profile set up, no dirty flag or an out-of-range profile number, there are no
    // unapplied edits.
    if (!fHasPrefs || !fAreControlsChanged || !isProfileNumber(fCurrentProfileNumber)) {
        return false;
    }
    // The dirty flag alone is not enough: edits that returned to the stored values compare equal
    // and count as none, while a profile switch counts.
    return fPrefs != fProfileArray.at(static_cast<std::size_t>(fCurrentProfileNumber)) ||
           fDefaults.intFor(kProfileNumber, 0) != fCurrentProfileNumber;
}

QString APrefsController::settingsFolder() {
    return SettingsDomain::directory();
}

bool APrefsController::storedSettingsChanged() {
    // Before initPrefs takes the cache there is nothing to compare with.
    if (!fDefaultsTaken || fDomain == nullptr) {
        return false;
    }
    PlistValue stored = fDomain->copyAll();
    if (!stored.isDictionary() || !stored.contains(kProfileNumber)) {
        // An unreadable or emptied file is no set of settings to take.
        return false;
    }
    // Only the profiles and the current number count as a change; other top-level keys do not.
    const bool changed = stored.get(kProfileArray) != fDefaults.get(kProfileArray) ||
                         stored.intFor(kProfileNumber, 0) != fDefaults.intFor(kProfileNumber, 0);
    // The firmware version is the agent's (a mouse plugged or unplugged): it
    // is taken at once, whatever the user is editing.
    if (const PlistValue* firmware = stored.find(kFirmwareVersion)) {
        fDefaults.set(kFirmwareVersion, *firmware);
    } else {
        fDefaults.remove(kFirmwareVersion);
    }
    // The stored settings wait in fIncoming until takeStoredSettings takes them, and the cache
    // keeps the old ones meanwhile.
    fIncoming = std::move(stored);
    return changed;
}

bool APrefsController::storedSettingsMatchWorkingCopy() const {
    // Requires settings waiting from storedSettingsChanged, a profile set up, and the same current
    // number.
    if (!fIncoming.isDictionary() || !fHasPrefs ||
        fIncoming.intFor(kProfileNumber, 0) != fCurrentProfileNumber) {
        return false;
    }
    const PlistValue incoming = normalizedProfileArray(fIncoming.get(kProfileArray));
    // True when the waiting settings' current profile equals the working copy, mappings included,
    // so taking them would change nothing shown.
    return incoming.at(static_cast<std::size_t>(fCurrentProfileNumber)) == fPrefs;
}

void APrefsController::takeStoredSettings(bool keepEdits) {
    if (!fIncoming.isDictionary()) {
        return;
    }
    // fIncoming is emptied, so a second call does nothing until storedSettingsChanged fills it
    // again.
    fDefaults = std::exchange(fIncoming, PlistValue());
    fProfileArray = normalizedProfileArray(fDefaults.get(kProfileArray));
    if (keepEdits && fHasPrefs) {
        // The edits stay unapplied; the next Apply writes them over the new base.
        fAreControlsChanged = true;
        return;
    }
    // Without keeping edits, the profile the stored number names is set up afresh and the working
    // copy's edits are dropped. A number outside 1 to 5 falls back to profile 1.
    const std::int64_t stored = fDefaults.intFor(kProfileNumber, 0);
    setupProfile(isProfileNumber(stored) ? static_cast<int>(stored) : 1);
    fAreControlsChanged = false;
}

void APrefsController::otfsChanged(const PlistValue& userInfo) {
    if (!fHasPrefs) {
        return;
    }
    // Each number goes through its setter, so a value equal to the stored one writes nothing and
    // every value tells its control. Values that are not numbers are ignored.
    if (const PlistValue* v = userInfo.find(kSensitivity); v && v->isNumber()) {
        setSensitivity(v->toReal());
    }
    if (const PlistValue* v = userInfo.find(kMasterSensitivityX); v && v->isNumber()) {
        setMasterSensitivityX(v->toReal());
    }
    if (const PlistValue* v = userInfo.find(kMasterSensitivityY); v && v->isNumber()) {
        setMasterSensitivityY(v->toReal());
    }
}

// ---- Profiles and mappings ---------------------------------------------------------

void APrefsController::setupProfile(int profileNumber) {
    // The old mappings are detached before the list is replaced, so none keeps a pointer back to
    // this controller.
    for (auto& mapping : fMappings) {
        mapping->setPrefsController(nullptr);
    }
    fMappings.clear();
    fCurrMapping = nullptr;
    ++fProfileGeneration;
    fCurrentProfileNumber = profileNumber;
    const PlistValue& entry = fProfileArray.at(static_cast<std::size_t>(profileNumber));
    // A slot that is not a dictionary gives an empty working copy.
    fPrefs = entry.isDictionary() ? entry : PlistValue::dictionary();
    fHasPrefs = true;

    if (const PlistValue* stored = fPrefs.find(kButtonMappings); stored && stored->isArray()) {
        fMappings = ButtonMappingSupport::mappingArray(*stored);
        // Resizing to the seven inputs drops extra records and adds null entries for missing ones.
        // The loop below fills every null entry with a default mapping.
        fMappings.resize(kInputCount); // drops records beyond the seven inputs
        bool completed = false;
        for (auto& mapping : fMappings) {
            if (!mapping) {
                mapping = std::make_unique<ButtonMapping>();
                completed = true;
            }
        }
        // A short list is stored complete with the next write, so the agent,
        // the driver and the click rule all see the same seven records.
        if (completed) {
            fPrefs.set(kButtonMappings, ButtonMappingSupport::mappingDataArray(fMappings));
        }
    } else {
        // Without a stored list, or with a value that is not an array, the seven defaults stay out
        // of the working copy until a mapping is edited.
        for (int i = 0; i < kInputCount; ++i) {
            fMappings.push_back(std::make_unique<ButtonMapping>());
        }
    }
    for (auto& mapping : fMappings) {
        mapping->setPrefsController(this);
    }
    // fMappings now holds kInputCount entries on both paths, so front() exists. The current
    // mapping starts at input 0.
    fCurrMapping = fMappings.front().get();
    emit profileSetUp();
}

void APrefsController::setCurrentMapping(int inputIndex) {
    // Goes through mappingForButton, so an index outside 0 to kInputCount - 1 aborts.
    fCurrMapping = mappingForButton(inputIndex);
}

ButtonMapping* APrefsController::currentMapping() const {
    // Aborts before setupProfile or after destroyPrefs, when no mapping is current.
    PREFS_ASSERT(fCurrMapping != NULL);
    return fCurrMapping;
}

ButtonMapping* APrefsController::mappingForButton(int inputIndex) const {
    // These checks abort with a message instead of indexing past the list.
    PREFS_ASSERT(!fMappings.empty());
    PREFS_ASSERT(inputIndex >= 0 && inputIndex < kInputCount);
    return fMappings[static_cast<std::size_t>(inputIndex)].get();
}

bool APrefsController::doCurrentMappingChanged(int inputIndex, int mapType) {
    // A bad index, or no profile set up, returns false and leaves the current mapping as it was.
    if (inputIndex < 0 || inputIndex >= kInputCount || fMappings.empty()) {
        return false;
    }
    // The current mapping moves to this input even when the type is then refused.
    setCurrentMapping(inputIndex);
    if (!isValidMapTypeForMapping(mapType, *fCurrMapping)) {
        return false;
    }
    fCurrMapping->setMapType(mapType);
    return true;
}

APrefsController::InputChange
APrefsController::setInputFunction(int inputIndex, int mapType,
                                   const std::optional<std::string>& text) {
    if (inputIndex < 0 || inputIndex >= kInputCount || fMappings.empty()) {
        return InputChange::NoSuchInput;
    }
    if (!InputFunctions::allowsMapType(inputIndex, mapType)) {
        return InputChange::NotForInput;
    }
    // Types that carry text, and macro with on-the-fly, need non-empty text; every other type must
    // be given none.
    const bool needsText =
        mapTypeHasText(static_cast<std::uint32_t>(mapType)) || mapType == kMapMacroOtfs;
    // Example: a type without text given an empty string fails because a text is present, and a
    // macro given "" fails because the text is empty.
    if (needsText != text.has_value() || (text.has_value() && text->empty())) {
        return InputChange::TextMismatch;
    }
    ButtonMapping* mapping = mappingForButton(inputIndex);
    // Refused when the change would leave no input with the click type.
    if (!isValidMapTypeForMapping(mapType, *mapping)) {
        return InputChange::NoClickLeft;
    }
    // Built apart from the owner, then taken in one step and written once.
    ButtonMapping updated;
    // Macro with on-the-fly has no type of its own in storage: it becomes a macro with its
    // on-the-fly flag set.
    updated.forceMapType(mapType == kMapMacroOtfs ? kMapMacro : mapType);
    if (text.has_value()) {
        updated.setAuxData(*text);
    }
    if (mapType == kMapMacroOtfs) {
        updated.setOtfs(true);
    }
    *mapping = updated;
    // Writes all seven mappings into the working copy and marks it dirty.
    notifyMappingPrefsChange();
    return InputChange::Done;
}

bool APrefsController::isValidMapTypeForMapping(int mapType, const ButtonMapping& mapping) {
    for (const auto& entry : fMappings) {
        // The proposed type stands in for the given mapping's own type. The mapping is matched by
        // address, so it must be one of fMappings. Example: with only input 0 set to click,
        // changing input 0 to another type gives false, and changing any other input gives true.
        const int t = entry.get() == &mapping ? mapType : entry->mapType();
        if (t == kMapClick) {
            return true;
        }
    }
    return false;
}

void APrefsController::notifyMappingPrefsChange() {
    if (!fHasPrefs || fMappings.empty()) {
        return;
    }
    fPrefs.set(kButtonMappings, ButtonMappingSupport::mappingDataArray(fMappings));
    notifyPrefsChange();
    emit propertyChanged(QString::fromLatin1(kButtonMappings));
}

// ---- Configuration file and resets ------------------------------------------------------

PlistValue APrefsController::getConfigDict() const {
    PlistValue d = PlistValue::dictionary();
    d.set(kProfileNumber, PlistValue::int32(fCurrentProfileNumber));
    // Profiles 1 to 5 go under keys "1" to "5", and a slot that is not a dictionary is exported as
    // an empty one.
    for (int i = 1; i <= kProfileCount; ++i) {
        const PlistValue& entry = fProfileArray.at(static_cast<std::size_t>(i));
        d.set(sProfileKeys[i - 1], entry.isDictionary() ? entry : PlistValue::dictionary());
    }
    return d;
}

sc::Status APrefsController::validateConfigDict(const PlistValue& d) {
    // The checks run in order and the first failure is returned, its message phrased about the
    // file ("it ...").
    if (!d.isDictionary()) {
        return sc::Status::fail("it does not hold a dictionary of settings");
    }
    if (d.size() == 0) {
        return sc::Status::fail("it holds no settings");
    }
    const PlistValue* number = d.find(kProfileNumber);
    if (number == nullptr || !number->isInteger()) {
        return sc::Status::fail("it has no current profile number (\"ProfileNumber\")");
    }
    const std::int64_t n = number->toInt64();
    // An unsigned number above 5 is refused here, without relying on its signed conversion.
    if (!number->integerIsSigned() && number->toUInt64() > 5) {
        return sc::Status::fail("its current profile number is not one of 1 to 5");
    }
    // A signed number must be 1 to 5; 0 and negative numbers fail with their value in the message.
    if (!isProfileNumber(n)) {
        return sc::Status::fail("its current profile number " + std::to_string(n) +
                                " is not one of 1 to 5");
    }
    // Each of the five profile keys must be present, a dictionary and within the ranges. Other
    // keys are only checked for UTF-8.
    for (const char* key : sProfileKeys) {
        const PlistValue* profile = d.find(key);
        if (profile == nullptr) {
            return sc::Status::fail(std::string("it lacks profile ") + key);
        }
        if (!profile->isDictionary()) {
            return sc::Status::fail(std::string("its profile ") + key + " is not a dictionary");
        }
        if (sc::Status range = checkRanges(*profile, key); !range) {
            return range;
        }
    }
    // Checked on the whole dictionary: a key or text that is not UTF-8
    // anywhere would make the stored file unreadable to other tools.
    if (sc::Status text = checkUtf8(d, "it"); !text) {
        return text;
    }
    return sc::Status::success();
}

sc::Status APrefsController::setConfigDict(const PlistValue& d) {
    if (sc::Status valid = validateConfigDict(d); !valid) {
        return valid;
    }
    const auto n = static_cast<int>(d.intFor(kProfileNumber));
    PlistValue newArray = PlistValue::array();
    // The template slot is kept from the current list, and profiles 1 to 5 are replaced whole by
    // the file's.
    newArray.append(fProfileArray.at(0).isDictionary() ? fProfileArray.at(0)
                                                       : PlistValue::dictionary());
    for (const char* key : sProfileKeys) {
        newArray.append(d.get(key));
    }

    // The old list, working copy, number and dirty flag are kept so a failed write can put them
    // back.
    PlistValue oldArray = std::exchange(fProfileArray, std::move(newArray));
    PlistValue oldPrefs = fPrefs;
    const int oldNumber = std::exchange(fCurrentProfileNumber, n);
    const bool oldChanged = fAreControlsChanged;
    fPrefs = fProfileArray.at(static_cast<std::size_t>(n));
    fHasPrefs = true;
    fAreControlsChanged = true;
    sc::Status written = performPrefsChange();
    // Rolled back only when the write itself failed and the edits are still pending. When only the
    // broadcast failed the flag is clear, so the new settings are kept and set up, and the
    // broadcast's error is returned.
    if (!written && fAreControlsChanged) {
        // Not written: the configuration in use stays what it was.
        fProfileArray = std::move(oldArray);
        fPrefs = std::move(oldPrefs);
        fCurrentProfileNumber = oldNumber;
        fAreControlsChanged = oldChanged;
        return written;
    }
    // Rebuilds the mappings from the new working copy and makes input 0 current.
    setupProfile(n);
    return written;
}

sc::Status APrefsController::loadConfigFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return sc::Status::fail("it cannot be read: " + file.errorString().toStdString());
    }
    // The size is checked before reading, so an oversized file is never loaded whole.
    if (file.size() > static_cast<qint64>(PlistCodec::kMaxInputSize)) {
        return sc::Status::fail("it is too large to be a configuration file");
    }
    const QByteArray bytes = file.readAll();
    // readAll has no error result of its own, so the file's error state is checked after it.
    if (file.error() != QFileDevice::NoError) {
        return sc::Status::fail("it cannot be read: " + file.errorString().toStdString());
    }
    sc::Result<PlistValue> parsed = PlistCodec::read(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!parsed) {
        return sc::Status::fail("it is not a property list (" + parsed.message() + ")");
    }
    return setConfigDict(*parsed);
}

sc::Status APrefsController::saveConfigFile(const QString& path) const {
    // Written as XML with the current number and profiles 1 to 5, without the template.
    sc::Result<std::string> xml = PlistCodec::writeXml(getConfigDict());
    if (!xml) {
        return sc::Status::fail("the settings cannot be written as a property list: " +
                                xml.message());
    }
    // Written to a new file that replaces the old one only when complete, so a
    // failed save never leaves a torn configuration behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return sc::Status::fail(file.errorString().toStdString());
    }
    const auto size = static_cast<qint64>(xml->size());
    // A short write fails the save, as does a failed commit.
    if (file.write(xml->data(), size) != size || !file.commit()) {
        return sc::Status::fail(file.errorString().toStdString());
    }
    return sc::Status::success();
}

sc::Status APrefsController::resetConfig() {
    const PlistValue templateProfile =
        fProfileArray.at(0).isDictionary() ? fProfileArray.at(0) : PlistValue::dictionary();
    PlistValue newArray = PlistValue::array();
    // Every slot, the template's own included, becomes the template, so all five profiles start
    // alike.
    for (int i = 0; i <= kProfileCount; ++i) {
        newArray.append(templateProfile);
    }
    PlistValue oldArray = std::exchange(fProfileArray, std::move(newArray));
    PlistValue oldPrefs = std::exchange(fPrefs, templateProfile);
    const bool oldChanged = fAreControlsChanged;
    fHasPrefs = true;
    fAreControlsChanged = true;
    sc::Status written = performPrefsChange();
    // The same rollback rule as setConfigDict: only a failed write restores the old profiles and
    // working copy.
    if (!written && fAreControlsChanged) {
        fProfileArray = std::move(oldArray);
        fPrefs = std::move(oldPrefs);
        fAreControlsChanged = oldChanged;
        return written;
    }
    // The stored number stays the old one until the next write.
    setupProfile(1);
    return written;
}

sc::Status APrefsController::resetCurrentProfile() {
    // Only the current slot changes. The working copy becomes the template, and the write merges
    // it over the current profile while the others stay.
    const PlistValue templateProfile =
        fProfileArray.at(0).isDictionary() ? fProfileArray.at(0) : PlistValue::dictionary();
    PlistValue oldPrefs = std::exchange(fPrefs, templateProfile);
    const bool oldChanged = fAreControlsChanged;
    fHasPrefs = true;
    fAreControlsChanged = true;
    sc::Status written = performPrefsChange();
    if (!written && fAreControlsChanged) {
        fPrefs = std::move(oldPrefs);
        fAreControlsChanged = oldChanged;
        return written;
    }
    // Rebuilds the mappings from the template just written.
    setupProfile(fCurrentProfileNumber);
    return written;
}

// ---- Device -----------------------------------------------------------------------------

QString APrefsController::firmwareVersion() {
    // Goes through defaultsDictionary, so before initPrefs it can read the domain again.
    return firmwareVersionText(defaultsDictionary().intFor(kFirmwareVersion, 0));
}

QString APrefsController::firmwareVersionText(std::int64_t v) {
    // Only the low 16 bits count. When they are all zero the version is unknown, and the
    // translated "MENU_NA" text is returned.
    if ((v & 0xFFFF) != 0) {
        // Bits 8 to 15 are the major number and bits 0 to 7 the minor, printed with two digits:
        // 0x0105 gives 1.05 and 0x020A gives 2.10.
        return QString::asprintf("%d.%.2d", static_cast<int>((v >> 8) & 0xFF),
                                 static_cast<int>(v & 0xFF));
    }
    return qtTrId("MENU_NA");
}

bool APrefsController::isV1Device() {
    // Decided on the version text: 0x0105, shown as 1.05, is first generation, and 0x0203, shown
    // as 2.03, is not.
    return firmwareVersion().startsWith(QLatin1Char('1'));
}

int APrefsController::defaultMacroDelay() {
    SettingsDomain application = SettingsDomain::application();
    const PlistValue stored = application.copyValue("DefaultMacroDelay");
    // A DefaultMacroDelay stored in the application domain is used when it is a number; otherwise
    // the result is kDefaultMacroDelay.
    return stored.isNumber() ? static_cast<int>(stored.toInt64()) : kDefaultMacroDelay;
}
