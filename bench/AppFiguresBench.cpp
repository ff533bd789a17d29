// SPDX-License-Identifier: MIT
// The application's two figures, on the virtual platform with the real agent,
// driver host and simulator on a private bus:
//  - ColdStartToFirstFrame: from starting the `sablecoil` program to its main
//    window's first frame on the X display (DISPLAY, e.g. Xvfb; the program's
//    SABLECOIL_FIRST_FRAME_STAMP seam prints the frame's CLOCK_MONOTONIC time),
//    one start per repetition; the counter cpu_ms is the processor time the
//    program had used by then.
//  - ApplyToMouse: from Apply in the window (in this process) to the mouse
//    having received the new settings word from the driver host, alternating
//    the resolution between 3500 and 450 dpi.
// Run it with bench/app-figures, which provides the display.
#include "ApplicationParts.h"
#include "MainController.h"
#include "MainWindowOutlets.h"
#include "tests/support/BuildPaths.h"

#include "Platform/services/PlatformFactory.h"
#include "Platform/services/PlatformServices.h"
#include "Platform/virtual/SimulatorBus.h"
#include "tests/support/SuiteHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>

#include <unistd.h>

namespace {

SuiteHarness* sSuite = nullptr;
constexpr int kLimitMs = 30000; // a start or an Apply that takes longer is an error

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The processor time (user and system) a running process has used so far;
// read when its first frame is out, it says what the start costs apart from
// the machine's load.
double ProcessCpuSeconds(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return 0.0;
    }
    const QByteArray stat = file.readAll();
    // Fields after the command name in parentheses; utime and stime are the
    // 14th and 15th fields of the line, the 12th and 13th after it.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) {
        return 0.0;
    }
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under bench/app-figures");
        return;
    }
    QProcessEnvironment env = sSuite->environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("SABLECOIL_FIRST_FRAME_STAMP"), QStringLiteral("1"));
    for (auto _ : state) {
        QProcess app;
        app.setProcessEnvironment(env);
        app.setStandardOutputFile(QProcess::nullDevice());
        const double started = MonotonicSeconds();
        app.start(BuildPaths::application(), {});
        double frame = 0.0;
        double cpu = 0.0;
        QElapsedTimer limit;
        limit.start();
        QByteArray err;
        while (frame == 0.0 && limit.elapsed() < kLimitMs && app.state() != QProcess::NotRunning) {
            app.waitForReadyRead(100);
            err += app.readAllStandardError();
            const qsizetype at = err.indexOf("first-frame ");
            const qsizetype end = at < 0 ? -1 : err.indexOf('\n', at);
            if (end > at) {
                frame = err.mid(at + 12, end - at - 12).toDouble() * 1e-9;
                cpu = ProcessCpuSeconds(app.processId());
            }
        }
        app.terminate();
        if (!app.waitForFinished(kLimitMs)) {
            app.kill();
            app.waitForFinished(kLimitMs);
        }
        if (frame == 0.0) {
            state.SkipWithError(("no first frame: " + err.toStdString()).c_str());
            return;
        }
        state.SetIterationTime(frame - started);
        state.counters["cpu_ms"] = cpu * 1e3;
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->Unit(benchmark::kMillisecond);

// The number of settings words mouse 1 has received, asked of the simulator.
int CommandCount() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(SimulatorBus::kService), QString::fromLatin1(SimulatorBus::kPath),
        QString::fromLatin1(SimulatorBus::kService), QStringLiteral("Commands"));
    call << 1U;
    const QDBusMessage reply = sSuite->connection().call(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return -1;
    }
    return static_cast<int>(qdbus_cast<QByteArrayList>(reply.arguments().at(0)).size());
}

void BM_ApplyToMouse(benchmark::State& state) {
    std::unique_ptr<PlatformServices> services =
        PlatformFactory::create(PlatformServices::Kind::Virtual);
    PlatformServices::setCurrent(services.get());
    {
        ApplicationParts parts;
        parts.mainController().setQuitRequest([] {});
        parts.mainController().setUrlOpener([](const QUrl&) { return true; });
        parts.launch();
        if (!SuiteHarness::waitUntil([&] { return parts.mainController().isStarted(); },
                                     kLimitMs)) {
            state.SkipWithError("the application did not start");
        }
        const MainWindowOutlets& w = parts.window();
        bool high = false;
        for (auto _ : state) {
            high = !high;
            (high ? w.dpi3500Button : w.dpi450Button)->click();
            const int before = CommandCount();
            const double started = MonotonicSeconds();
            w.applyButton->click();
            QElapsedTimer limit;
            limit.start();
            while (CommandCount() <= before && limit.elapsed() < kLimitMs) {
                QCoreApplication::processEvents();
            }
            const double done = MonotonicSeconds();
            if (limit.elapsed() >= kLimitMs) {
                state.SkipWithError("the mouse did not receive the new settings");
                break;
            }
            state.SetIterationTime(done - started);
        }
    }
    PlatformServices::setCurrent(nullptr);
}
BENCHMARK(BM_ApplyToMouse)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The window of the Apply figure stays off screen; the started program
    // gets the display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    SuiteHarness suite;
    sSuite = &suite;
    if (!suite.start()) {
        std::fprintf(stderr, "AppFiguresBench: %s\n", qPrintable(suite.error()));
        return 1;
    }
    // The agent runs for a logged-in user with a second-generation mouse and
    // has configured it once before anything is measured.
    qputenv("XDG_CONFIG_HOME", suite.tempPath(QStringLiteral("config")).toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", suite.busAddress().toUtf8());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", suite.busAddress().toUtf8());
    qputenv("SABLECOIL_PLATFORM", "virtual");
    const bool ready = suite
                           .sim({QStringLiteral("session"), QStringLiteral("login"),
                                 QStringLiteral("bench"), QStringLiteral("1000")})
                           .ok() &&
                       !suite.plug(2).isEmpty() &&
                       suite.startCapturedProgram(QStringLiteral("agent"), BuildPaths::agent()) &&
                       SuiteHarness::waitUntil([] { return CommandCount() >= 1; }, kLimitMs);
    if (!ready) {
        std::fprintf(stderr, "AppFiguresBench: the suite did not start: %s\n",
                     qPrintable(suite.error()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sSuite = nullptr;
    return 0;
}
