/*
 * Measures how much CPU the process burns while several speed tests wait on connections that bring
 * no data. One in-process peer serves every iteration, and each iteration starts a fresh batch of
 * tests, waits for their handshakes, then samples CPU and wall clocks until the batch ends. The
 * sums over the iterations become the reported ratios.
 */
#include "net/LoopSocket.h"
#include "net/SpeedTester.h"
#include "peers/Ndt7Peer.h"
#include "peers/TestCa.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr int cTests = 8;

// The process clock adds up the CPU time of all threads, so work on pool threads counts as well as
// the caller's.
double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

template <typename Pred>
bool waitFor(Pred done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // The sleep keeps this polling thread's own CPU use, which the process clock also counts,
        // small.
        QThread::msleep(10);
    }
    return true;
}

} // namespace

// CPU seconds per wall second of the whole process while 8 tests poll their 1 ms loops
// against open, silent ndt7 connections: with no data to receive, what is left is the
// loops' own cost.
static void BM_SpeedTestWaitLoops(benchmark::State& state)
{
    // A static initialiser runs once per process, however often the library calls this function.
    static const bool trusted = [] {
        Core::Net::Websocket::LoopSocket::addTrustedCaCertificates({Peers::TestCa::instance().caCertificate()});
        return true;
    }();
    (void)trusted;
    QLoggingCategory::setFilterRules(QStringLiteral("Net::SpeedTester.debug=false\nNet::SpeedTester.info=false"));

    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // Raises the limit to at least 8 but never lowers it: 4 becomes 8, 16 stays 16.
    pool->setMaxThreadCount(std::max(threads, cTests));

    Peers::Ndt7Peer peer;
    if (!peer.listen()) {
        state.SkipWithError("the ndt7 peer does not listen");
        return;
    }
    Peers::Ndt7Peer::Download silent;
    silent.bitsPerSecond = 0;
    silent.durationMs = 0;
    peer.setDownload(silent);

    double cpu = 0;
    double wall = 0;
    int opened = 0;
    for (auto _ : state) {
        Core::Net::SpeedTester tester;
        tester.setPort(peer.port());
        Core::Net::SpeedTester::Timings timings;
        timings.durationMs = 1000;
        tester.setTimings(timings);
        for (int i = 0; i < cTests; ++i)
            tester.start(QStringLiteral("127.0.0.1"));
        // The peer outlives the iterations, so the awaited handshake count is cumulative: 8, 16,
        // then 24.
        opened += cTests;
        if (!peer.waitForHandshakes(opened, 5000)) {
            state.SkipWithError("the tests did not connect");
            break;
        }
        // From the moment all are open, so the TLS handshakes stay out of the figure.
        const double cpuStart = processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        if (!waitFor([&] { return !tester.isTesting(); }, 5000)) {
            state.SkipWithError("the tests did not end");
            break;
        }
        cpu += processCpuSeconds() - cpuStart;
        wall += double(clock.nsecsElapsed()) / 1e9;
    }
    pool->setMaxThreadCount(threads);
    // Wall time stays zero if the first iteration fails, which would make the division
    // meaningless. For example, 0.24 CPU seconds over 3 wall seconds give 0.08, or 0.01 per test.
    if (wall > 0) {
        state.counters["cpu_per_wall"] = benchmark::Counter(cpu / wall);
        state.counters["cpu_per_wall_per_test"] = benchmark::Counter(cpu / wall / cTests);
    }
}
BENCHMARK(BM_SpeedTestWaitLoops)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
