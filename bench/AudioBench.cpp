#include "audio/AudioRender.h"
#include "audio/CBuffer.h"
#include "audio/NoiseGate.h"

#include <benchmark/benchmark.h>

#include <QLoggingCategory>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t cFrames = 512;

// Speech-like: a tone in bursts with quiet between, so the gate opens, holds and releases.
std::vector<std::int16_t> gatedSignal(std::size_t frames)
{
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const bool loud = (i / 4800) % 2 == 0;
        const auto value = static_cast<std::int16_t>((loud ? 6000 : 20) * std::sin(static_cast<double>(i) * 0.05));
        samples[2 * i] = samples[2 * i + 1] = value;
    }
    return samples;
}

void perFrame(benchmark::State& state)
{
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations() * cFrames),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The capture callback's gate on a 48 kHz stereo block; allocates nothing (tests/audio
// counts the allocations of this path).
void BM_NoiseGate(benchmark::State& state)
{
    Core::Audio::NoiseGate gate(48000, 2, 0.7f, 25, 150, 200);
    const std::vector<std::int16_t> signal = gatedSignal(48000);
    std::vector<std::int16_t> block(cFrames * 2);
    std::size_t at = 0;
    for (auto _ : state) {
        std::copy_n(signal.begin() + static_cast<long>(at), block.size(), block.begin());
        at = (at + block.size()) % (signal.size() - block.size());
        gate.process(block.data(), cFrames);
        benchmark::DoNotOptimize(block.data());
    }
    perFrame(state);
}
BENCHMARK(BM_NoiseGate);

// 512 stereo frames into the playback ring and out again, each side under its own lock.
void BM_RingWriteRead(benchmark::State& state)
{
    auto ring = std::make_unique<Core::Net::CBuffer<std::int16_t, 102400>>();
    const std::vector<std::int16_t> in = gatedSignal(cFrames);
    std::vector<std::int16_t> out(in.size());
    for (auto _ : state) {
        ring->write(in.data(), in.size());
        ring->read(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    perFrame(state);
}
BENCHMARK(BM_RingWriteRead);

template <typename Done>
bool waitFor(Done done, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// From reinit() to the first period of the reopened output stream, on the run's sound
// server (its default sink): closing, new device contexts, opening and starting.
void BM_AudioReinitToFirstCallback(benchmark::State& state)
{
    // The engine's device log would bury the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("AudioRender*=false"));
    Core::Audio::AudioRender engine;
    engine.init();
    engine.start();
    if (!waitFor([&] { return engine.isPlaying() && engine.playbackCallbacks() > 0; }, std::chrono::seconds(20))) {
        state.SkipWithError("no output device plays (needs the sound server of scripts/rig)");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.reinit();
        if (!waitFor([&] { return !engine.isReinitingNow() && engine.playbackCallbacks() > 0; },
                     std::chrono::seconds(20))) {
            state.SkipWithError("the output did not reopen");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_AudioReinitToFirstCallback)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
