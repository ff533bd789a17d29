// SPDX-License-Identifier: MIT
// UnavailableHidSystem: no pointer parameters, and why.
#include "Platform/linux/UnavailableHidSystem.h"

UnavailableHidSystem::UnavailableHidSystem(std::string reason) : fReason(std::move(reason)) {}

// Never available: copyParameters fails with the reason given at construction, and setParameters
// answers kIoNoDevice whatever it is given.
bool UnavailableHidSystem::isAvailable() {
    return false;
}

sc::Result<PlistValue> UnavailableHidSystem::copyParameters() {
    return sc::Result<PlistValue>::fail(fReason);
}

IoStatus UnavailableHidSystem::setParameters(const PlistValue& /*parameters*/) {
    return kIoNoDevice;
}
