// SPDX-License-Identifier: MIT
// VirtualForwardBench: the driver host's per-report cost on the virtual
// platform against a plain forwarder over the same report channel (a
// SOCK_SEQPACKET socket pair carrying SimChannel datagrams, as between
// sablecoil-sim and the host). Each iteration sends one input report and
// waits for the delivered report to come back:
//   - BM_HostReportPath: a driver instance (its report thread, the filter,
//     the virtual source device) exported on a private bus. Its main loop
//     does not run here, so the "handled" marks it queues for the simulator
//     stay queued (the ring counts them as dropped); the report thread's work
//     per report is the same;
//   - BM_PlainForwarder: a thread that reads the datagram, decodes it and
//     sends the same bytes back as delivered, with no filter.
// The ratio of the two times is the host's cost against the plain path.
#include "DriverInstance.h"

#include "Platform/driver/DeviceProtocol.h"
#include "Platform/virtual/SimChannel.h"
#include "Platform/virtual/VirtualSourceDevice.h"
#include "tests/support/PrivateDBus.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <thread>

namespace {

constexpr std::uint8_t sReport[8] = {0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};

PrivateDBus* sBus = nullptr;

// The simulator's end of the channel: sends one report, returns once its
// delivered copy is back (the host's "handled" marks are skipped).
bool roundTrip(int fd, std::uint32_t seq) {
    std::uint8_t out[SimChannel::kMaxDatagram];
    const std::size_t size =
        SimChannel::encodeInputReport(seq, sReport, sizeof sReport, out, sizeof out);
    if (::send(fd, out, size, 0) != static_cast<ssize_t>(size)) {
        return false;
    }
    std::uint8_t in[SimChannel::kMaxDatagram];
    for (;;) {
        const ssize_t received = ::recv(fd, in, sizeof in, 0);
        if (received <= 0) {
            return false;
        }
        SimChannel::Datagram decoded;
        if (SimChannel::decode(in, static_cast<std::size_t>(received), decoded) &&
            decoded.kind == SimChannel::kDelivered) {
            return true;
        }
    }
}

// The measured loop of both benchmarks: one round trip per iteration.
void measureRoundTrips(benchmark::State& state, int fd) {
    std::uint32_t seq = 0;
    for (auto _ : state) {
        if (!roundTrip(fd, ++seq)) {
            state.SkipWithError("the channel closed");
            break;
        }
    }
}

void BM_HostReportPath(benchmark::State& state) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) {
        state.SkipWithError("no socket pair");
        return;
    }
    QDBusConnection bus = sBus->connect(QStringLiteral("bench-host"));
    auto device = std::make_unique<VirtualSourceDevice>(
        1, kSablecoilVendorId, kSablecoilV2ProductId, fds[1], QDBusConnection(QString()));
    DriverInstance instance(std::move(device), bus, QStringLiteral("/bench/1"));
    if (!instance.start().ok()) {
        state.SkipWithError("the driver instance did not start");
        ::close(fds[0]);
        return;
    }
    measureRoundTrips(state, fds[0]);
    instance.stop();
    ::close(fds[0]);
}
BENCHMARK(BM_HostReportPath)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlainForwarder(benchmark::State& state) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) {
        state.SkipWithError("no socket pair");
        return;
    }
    std::thread forwarder([fd = fds[1]] {
        std::uint8_t in[SimChannel::kMaxDatagram];
        std::uint8_t out[SimChannel::kMaxDatagram];
        for (;;) {
            const ssize_t received = ::recv(fd, in, sizeof in, 0);
            if (received <= 0) {
                return;
            }
            SimChannel::Datagram decoded;
            if (!SimChannel::decode(in, static_cast<std::size_t>(received), decoded) ||
                decoded.kind != SimChannel::kInputReport) {
                continue;
            }
            const std::size_t size =
                SimChannel::encodeDelivered(decoded.bytes, decoded.length, out, sizeof out);
            if (::send(fd, out, size, 0) != static_cast<ssize_t>(size)) {
                return;
            }
        }
    });
    measureRoundTrips(state, fds[0]);
    ::shutdown(fds[0], SHUT_RDWR);
    forwarder.join();
    ::close(fds[0]);
    ::close(fds[1]);
}
BENCHMARK(BM_PlainForwarder)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PrivateDBus bus;
    if (!bus.start()) {
        std::fprintf(stderr, "VirtualForwardBench: no private bus: %s\n", qPrintable(bus.error()));
        return 1;
    }
    sBus = &bus;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
