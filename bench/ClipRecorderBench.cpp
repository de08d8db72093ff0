// The clip recorder's cost on the threads that feed it while a clip runs: per access unit
// on the decode thread and per 20 ms block of sound on the UDP and uplink threads, with the
// heap allocations per call. The peer is the plain way: a copy into a list of byte arrays
// under one mutex.
#include "AllocationCount.h"

#include "controllers/VideoRecorderController.h"
#include "view/VideoRecordingModel.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include <mutex>
#include <vector>

namespace {

// A unit of a 20 Mbit/s stream at 60 frames a second, and 20 ms of 48 kHz stereo.
constexpr std::size_t cUnitBytes = 42000;
constexpr std::size_t cBlockSamples = 1920;
// Iterations fixed to what one clip holds, so every call lands in the clip.
constexpr int cUnits = 2000;
constexpr int cBlocks = 3000;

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
    for (auto _ : state) {
        VideoTests::startCountingAllocations();
        recorder.addVideoData(unit.data(), static_cast<unsigned>(unit.size()));
        allocations += VideoTests::stopCountingAllocations();
    }
    report(state, allocations);
    recorder.stopRecord();
}
BENCHMARK(BM_ClipRecorderVideoUnit)->Iterations(cUnits);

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
    for (auto _ : state) {
        VideoTests::startCountingAllocations();
        QByteArray copy(reinterpret_cast<const char*>(unit.data()), static_cast<int>(unit.size()));
        {
            std::lock_guard<std::mutex> guard(lock);
            units.append(std::move(copy));
        }
        allocations += VideoTests::stopCountingAllocations();
    }
    report(state, allocations);
}
BENCHMARK(BM_ClipPeerLockedListVideoUnit)->Iterations(cUnits);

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
