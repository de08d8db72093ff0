// The clip recorder's cost on the threads that feed it while a clip runs: per access unit
// on the decode thread and per 20 ms block of sound on the UDP and uplink threads, with the
// heap allocations per call. The peer is the plain way: a copy into a list of byte arrays
// under one mutex. Access units come at the highest byte rate a stream has (150 Mbit/s),
// and only the call is timed: no stream brings them faster, and the recorder's memory is
// made ready beside the feeding thread at a rate of its own.
#include "AllocationCount.h"

#include "controllers/VideoRecorderController.h"
#include "view/VideoRecordingModel.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A unit of a 20 Mbit/s stream at 60 frames a second, and 20 ms of 48 kHz stereo.
constexpr std::size_t cUnitBytes = 42000;
constexpr std::size_t cBlockSamples = 1920;
// Iterations fixed to what one clip holds, so every call lands in the clip.
constexpr int cUnits = 2000;
constexpr int cBlocks = 3000;

// One 42 KB unit's share of a second at 150 Mbit/s.
constexpr auto cUnitInterval = std::chrono::nanoseconds(std::int64_t(cUnitBytes) * 8 * 1000000000 / 150000000);

// Calls feed at the stream's pace; each call's own time is the iteration's.
template <typename Feed>
void feedPaced(benchmark::State& state, Feed&& feed)
{
    auto due = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::this_thread::sleep_until(due);
        due += cUnitInterval;
        const auto start = std::chrono::steady_clock::now();
        feed();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void report(benchmark::State& state, long allocations)
{
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_ClipRecorderVideoUnit(benchmark::State& state)
{
    QTemporaryDir folder;
    VtrlUI::VideoRecordingModel model;
    Controllers::VideoRecorderController recorder(&model);
    recorder.setRecordFolder(folder.path());
    recorder.startRecord();
    const std::vector<std::uint8_t> unit(cUnitBytes, 0x5A);
    long allocations = 0;
    feedPaced(state, [&] {
        VideoTests::startCountingAllocations();
        recorder.addVideoData(unit.data(), static_cast<unsigned>(unit.size()));
        allocations += VideoTests::stopCountingAllocations();
    });
    report(state, allocations);
    recorder.stopRecord();
}
BENCHMARK(BM_ClipRecorderVideoUnit)->Iterations(cUnits)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ClipRecorderSoundBlock(benchmark::State& state)
{
    QTemporaryDir folder;
    VtrlUI::VideoRecordingModel model;
    Controllers::VideoRecorderController recorder(&model);
    recorder.setRecordFolder(folder.path());
    recorder.startRecord();
    std::vector<std::int16_t> block(cBlockSamples, 1000);
    long allocations = 0;
    for (auto _ : state) {
        VideoTests::startCountingAllocations();
        recorder.addAudioOutData(block.data(), static_cast<unsigned>(block.size()));
        allocations += VideoTests::stopCountingAllocations();
    }
    report(state, allocations);
    recorder.stopRecord();
}
BENCHMARK(BM_ClipRecorderSoundBlock)->Iterations(cBlocks);

void BM_ClipPeerLockedListVideoUnit(benchmark::State& state)
{
    std::mutex lock;
    QList<QByteArray> units;
    const std::vector<std::uint8_t> unit(cUnitBytes, 0x5A);
    long allocations = 0;
    feedPaced(state, [&] {
        VideoTests::startCountingAllocations();
        QByteArray copy(reinterpret_cast<const char*>(unit.data()), static_cast<int>(unit.size()));
        {
            std::lock_guard<std::mutex> guard(lock);
            units.append(std::move(copy));
        }
        allocations += VideoTests::stopCountingAllocations();
    });
    report(state, allocations);
}
BENCHMARK(BM_ClipPeerLockedListVideoUnit)->Iterations(cUnits)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ClipPeerLockedArraySoundBlock(benchmark::State& state)
{
    std::mutex lock;
    QByteArray sound;
    std::vector<std::int16_t> block(cBlockSamples, 1000);
    long allocations = 0;
    for (auto _ : state) {
        VideoTests::startCountingAllocations();
        {
            std::lock_guard<std::mutex> guard(lock);
            sound.append(reinterpret_cast<const char*>(block.data()), static_cast<int>(block.size() * 2));
        }
        allocations += VideoTests::stopCountingAllocations();
    }
    report(state, allocations);
}
BENCHMARK(BM_ClipPeerLockedArraySoundBlock)->Iterations(cBlocks);

} // namespace
