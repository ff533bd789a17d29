// SPDX-License-Identifier: MIT
// MouseList: the attached mice (see the header).
#include "MouseList.h"

#include "Model/APrefsController.h"

#include "Platform/driver/DeviceProtocol.h"
#include "Platform/services/PlatformServices.h"
#include "Platform/services/ServiceRegistry.h"
#include "Platform/settings/SettingsDomain.h"

// Failure comes only from the matching query; a service whose properties cannot be read, or whose
// product id is not one of the two known ones, is skipped.
sc::Result<std::vector<MouseList::Mouse>> MouseList::attached() {
    ServiceRegistry& registry = PlatformServices::current().registry();
    auto services = registry.matchingServices(kSablecoilClassName);
    if (!services) {
        return sc::Result<std::vector<Mouse>>::fail(services.message());
    }
    std::vector<Mouse> mice;
    for (const ServiceHandle& service : *services) {
        auto properties = registry.copyProperties(service);
        if (!properties) {
            continue; // gone between the two questions
        }
        // A missing idProduct reads as 0 and so is skipped.
        const std::int64_t product = properties->intFor("idProduct", 0);
        if (product != kSablecoilV1ProductId && product != kSablecoilV2ProductId) {
            continue;
        }
        const int generation = product == kSablecoilV1ProductId ? 1 : 2;
        // The settings domain depends only on the generation, so two mice of the same generation
        // report the same stored firmware.
        SettingsDomain domain(QString::fromLatin1(generation == 1
                                                      ? SettingsDomain::kFirstGeneration
                                                      : SettingsDomain::kSecondGeneration));
        const std::int64_t stored = domain.copyValue(APrefsController::kFirmwareVersion).toInt64(0);
        // When the low 16 bits of the stored value are zero, the firmware is left empty; otherwise
        // the text comes from the whole stored value.
        mice.push_back(
            {QString::fromStdString(service), generation,
             (stored & 0xFFFF) != 0 ? APrefsController::firmwareVersionText(stored) : QString()});
    }
    return mice;
}
