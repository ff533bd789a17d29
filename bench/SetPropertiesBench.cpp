// SPDX-License-Identifier: MIT
// Benchmarks of the driver host's property intake for large dictionaries: a
// SetProperties call of 10,000 keys (refused at the bus boundary by its entry
// count), a real profile's dictionary (converted and applied), and the
// conversion of a 10,000-key a{sv} into a PlistValue, which the agent's
// notification centre does for every broadcast before the limits are checked.
// Each iteration builds the call's dictionary as it arrives from the bus and
// hands it to a driver instance (not exported; the call runs synchronously).
#include "DriverInstance.h"

#include "Platform/bus/DBusPlist.h"
#include "Platform/driver/DeviceProtocol.h"
#include "Platform/driver/DeviceSource.h"

#include <benchmark/benchmark.h>

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDBusConnection>

#include <memory>

namespace {

// A mouse without reports whose requests succeed at once.
class QuietDevice : public SourceDevice {
public:
    const std::string& key() const override { return fKey; }
    std::uint16_t vendorId() const override { return kSablecoilVendorId; }
    std::uint16_t productId() const override { return kSablecoilV2ProductId; }
    Read readReport(std::uint8_t*, std::size_t) override { return Read{true, 0, 0}; }
    IoStatus deliverReport(const std::uint8_t*, std::size_t) override { return kIoSuccess; }
    bool hidSystemParameter(std::string_view, std::int64_t&) const override { return false; }
    void shutdown() override {}
    bool wantsReportHandled() const override { return false; }
    void reportHandled(std::uint32_t) override {}
    bool hasControlPipe() const override { return true; }
    IoStatus controlRequest(DeviceRequest&) override { return kIoSuccess; }

private:
    const std::string fKey = "bench:1";
};

QVariantMap manyKeys(int count) {
    QVariantMap map;
    for (int i = 0; i < count; ++i) {
        map.insert(QStringLiteral("Key%1").arg(i), i);
    }
    return map;
}

QVariantMap profile(int round) {
    QByteArrayList records;
    for (const int type : {0, 1, 0, 3, 4, 10, 11}) {
        records.append(QByteArray(1, static_cast<char>(type)) + QByteArray("522,266,523,267"));
    }
    return {{QStringLiteral("Sensitivity"), 0x50000},
            {QStringLiteral("MasterSensitivityX"), 0x50000},
            {QStringLiteral("MasterSensitivityY"), 0x50000},
            {QStringLiteral("MasterSensitivityOn"), 0},
            {QStringLiteral("HIDPointerAcceleration"), 0x10000},
            {QStringLiteral("MasterAccelOn"), 1},
            {QStringLiteral("Otfs"), 1},
            {QStringLiteral("OtfsOnScreen"), 1},
            {QStringLiteral("ScrollWheelSpeed"), 0x10000},
            {QStringLiteral("Resolution"), round % 4},
            {QStringLiteral("PollingRate"), 1},
            {QStringLiteral("GlowLogoOn"), 1},
            {QStringLiteral("ScrollLightOn"), 1},
            {QStringLiteral("ProfileNumber"), 1},
            {QStringLiteral("DeviceVersion"), 2},
            {QStringLiteral("ButtonMappings"), QVariant::fromValue(records)}};
}

void BM_SetProperties10000Keys(benchmark::State& state) {
    DriverInstance instance(std::make_unique<QuietDevice>(), QDBusConnection(QString()),
                            QStringLiteral("/bench/1"));
    for (auto _ : state) {
        const QVariantMap properties = manyKeys(10000);
        benchmark::DoNotOptimize(instance.SetProperties(properties));
    }
}
BENCHMARK(BM_SetProperties10000Keys)->Unit(benchmark::kMillisecond);

void BM_SetPropertiesProfile(benchmark::State& state) {
    DriverInstance instance(std::make_unique<QuietDevice>(), QDBusConnection(QString()),
                            QStringLiteral("/bench/1"));
    int round = 0;
    for (auto _ : state) {
        const QVariantMap properties = profile(round++);
        benchmark::DoNotOptimize(instance.SetProperties(properties));
    }
}
BENCHMARK(BM_SetPropertiesProfile)->Unit(benchmark::kMicrosecond);

void BM_ConvertDictionary(benchmark::State& state) {
    const QVariantMap properties = manyKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DBusPlist::fromVariantMap(properties));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConvertDictionary)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
