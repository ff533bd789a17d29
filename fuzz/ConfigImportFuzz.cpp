// SPDX-License-Identifier: MIT
// Fuzz target for the configuration import that sablecoilctl's `import` and
// the window's load share (APrefsController::loadConfigFile): a file's bytes
// are read as a property list and checked as a configuration before anything
// is applied. Any bytes give a refusal with a reason or a configuration whose
// current profile is one of 1 to 5, whose five profiles are dictionaries with
// every ranged setting inside its range and whose mapping records decode; and
// what is accepted exports (as the XML file `export` writes) and imports
// again as the same configuration.
#include "Model/APrefsController.h"
#include "Model/ButtonMappingSupport.h"

#include "Platform/value/PlistCodec.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Range {
    const char* key;
    double lowest;
    double highest;
};
constexpr Range sRanges[] = {
    {APrefsController::kSensitivity, 1.0, 10.0},
    {APrefsController::kMasterSensitivityX, 1.0, 10.0},
    {APrefsController::kMasterSensitivityY, 1.0, 10.0},
    {APrefsController::kMasterAccel, 0.0, 3.0},
    {APrefsController::kScrollWheelSpeed, 1.0, 20.0},
    {APrefsController::kDblClickSpeed, 0.0, 10.0},
    {APrefsController::kResolution, 0.0, 3.0},
    {APrefsController::kPollingRate, 0.0, 2.0},
};

void checkProfile(const PlistValue& profile) {
    if (!profile.isDictionary()) {
        std::abort();
    }
    for (const Range& range : sRanges) {
        const PlistValue* v = profile.find(range.key);
        if (v == nullptr || !v->isNumber()) {
            continue;
        }
        const double value = v->isReal() ? v->toReal() : static_cast<double>(v->toInt64());
        const bool hugeUnsigned = v->isInteger() && !v->integerIsSigned() &&
                                  v->toUInt64() > static_cast<std::uint64_t>(range.highest);
        if (hugeUnsigned || std::isnan(value) || value < range.lowest || value > range.highest) {
            std::abort();
        }
    }
    if (const PlistValue* stored = profile.find(APrefsController::kButtonMappings);
        stored != nullptr && stored->isArray()) {
        const ButtonMappingSupport::MappingList mappings =
            ButtonMappingSupport::mappingArray(*stored);
        if (mappings.size() != stored->size()) {
            std::abort();
        }
        (void)ButtonMappingSupport::mappingDataArray(mappings);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const sc::Result<PlistValue> parsed = PlistCodec::read(bytes);
    if (!parsed) {
        return 0;
    }
    const sc::Status valid = APrefsController::validateConfigDict(*parsed);
    if (!valid) {
        if (valid.message().empty()) {
            std::abort(); // every refusal says why
        }
        return 0;
    }
    const PlistValue& config = *parsed;
    const std::int64_t number = config.intFor(APrefsController::kProfileNumber, 0);
    if (number < 1 || number > APrefsController::kProfileCount) {
        std::abort();
    }
    for (int n = 1; n <= APrefsController::kProfileCount; ++n) {
        const PlistValue* profile = config.find(std::to_string(n));
        if (profile == nullptr) {
            std::abort();
        }
        checkProfile(*profile);
    }

    // Exported and imported again: the same configuration, accepted again.
    const sc::Result<std::string> xml = PlistCodec::writeXml(config);
    if (!xml) {
        std::abort();
    }
    const sc::Result<PlistValue> again = PlistCodec::read(*xml);
    if (!again || *again != config || !APrefsController::validateConfigDict(*again)) {
        std::abort();
    }
    return 0;
}
