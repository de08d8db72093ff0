#include "IsalCode.h"
#include "SideBySide.h"
#include "video/rs/GaloisField.h"
#include "video/rs/ReedSolomon.h"

#include <benchmark/benchmark.h>

#include <QLoggingCategory>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

// One repair of a frame group: the decode rows for the erasure pattern and the missing data
// shards. BM_RsReconstruct/<level> is our code with the kernel of one instruction-set level,
// BM_IsalReconstruct/<level> ISA-L's entry point of the same level (ec_encode_data_sse,
// _avx2, _avx512). Each of ours also runs the peer's repair in turns with its own, on the same
// group, so both meet the same load, and reports its throughput against it ("vs_isal") and the
// peer's time per repair ("isal_us"); its Time column is ours alone, its CPU column both.
// Debian's ISA-L has no GFNI kernels, so the GFNI levels compare against its best older path,
// avx512. "worst_us" is the slowest single repair. The Kernel pairs compare the
// multiply-accumulate alone.

namespace {

using Clock = SideBySide::Clock;
using Core::Video::RS::GaloisField;
using VideoTests::IsalCode;

constexpr int cShardSize = 1410;

struct Level
{
    GaloisField::Kernel kernel;
    IsalCode::Path peer;
    bool peerOfItsOwn; // else the peer's figures are those of the level it is borrowed from
};

const Level cLevels[] = {
    {GaloisField::Kernel::Ssse3, IsalCode::Path::Sse, true},
    {GaloisField::Kernel::Avx2, IsalCode::Path::Avx2, true},
    {GaloisField::Kernel::Avx512, IsalCode::Path::Avx512, true},
    {GaloisField::Kernel::Gfni128, IsalCode::Path::Avx512, false},
    {GaloisField::Kernel::Gfni256, IsalCode::Path::Avx512, false},
    {GaloisField::Kernel::Gfni512, IsalCode::Path::Avx512, false},
};

struct CodeDeleter
{
    void operator()(reed_solomon_code* code) const { reed_solomon_release(code); }
};

int parityFor(int k)
{
    return std::max(2, k / 4);
}

// A group of k data and m parity shards with e data shards lost, spread over the group.
struct Bench
{
    Bench(int dataShards, int lost)
        : k(dataShards),
          m(parityFor(dataShards)),
          e(lost),
          code(reed_solomon_new(k, m)),
          shards(k + m, std::vector<std::uint8_t>(cShardSize)),
          marks(k + m, 0)
    {
        std::mt19937 random(static_cast<unsigned>(k * 100 + e));
        for (int i = 0; i < k; ++i)
            for (auto& byte : shards[i])
                byte = static_cast<std::uint8_t>(random());
        for (auto& shard : shards)
            pointers.push_back(shard.data());
        reed_solomon_encode(code.get(), pointers.data(), k + m, cShardSize);
        original = shards;
        for (int i = 0; i < e; ++i)
            marks[i * k / e] = 1;
        for (int i = 0; i < k; ++i)
            if (marks[i])
                lostShards.push_back(shards[i].data());
    }

    void lose()
    {
        ++losses;
        for (std::uint8_t* shard : lostShards)
            std::memset(shard, losses, cShardSize);
    }

    bool intact() const { return std::equal(shards.begin(), shards.begin() + k, original.begin()); }

    int k;
    int m;
    int e;
    std::unique_ptr<reed_solomon_code, CodeDeleter> code;
    std::vector<std::vector<std::uint8_t>> shards;
    std::vector<std::vector<std::uint8_t>> original;
    std::vector<std::uint8_t*> pointers;
    std::vector<std::uint8_t*> lostShards;
    std::vector<std::uint8_t> marks;
    std::uint8_t losses = 0;
};

void report(benchmark::State& state, int k, Clock::duration worst)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * k * cShardSize);
    state.counters["worst_us"] = std::chrono::duration<double, std::micro>(worst).count();
}

// Times every repair: the throughput over all of them and the slowest one.
template <typename Repair>
void timeRepairs(benchmark::State& state, int k, Repair&& repair)
{
    Clock::duration worst{};
    for (auto _ : state)
        worst = std::max(worst, SideBySide::timed(repair));
    report(state, k, worst);
}

// Ours and the peer's in turns on the same group; prepare runs untimed before ours.
template <typename Prepare, typename Ours, typename Peer>
void timeSideBySide(benchmark::State& state, int k, Prepare&& prepare, Ours&& ours, Peer&& peer)
{
    SideBySide turns(state, SideBySide::Timing::Manual);
    turns.run(
        state, prepare, ours, [] {}, peer);
    report(state, k, turns.oursWorst());
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["isal_us"] = std::chrono::duration<double, std::micro>(turns.peerTotal()).count() / iterations;
    if (turns.oursTotal().count() > 0)
        state.counters["vs_isal"] =
            std::chrono::duration<double>(turns.peerTotal()) / std::chrono::duration<double>(turns.oursTotal());
}

void BM_IsalReconstruct(benchmark::State& state, IsalCode::Path path, int k, int e)
{
    Bench bench(k, e);
    IsalCode isal(k, bench.m, bench.code->parity_matrix, path);
    bench.lose();
    if (isal.reconstruct(bench.pointers.data(), bench.marks.data(), cShardSize) != 0 || !bench.intact()) {
        state.SkipWithError("ISA-L did not rebuild the group");
        return;
    }
    timeRepairs(state, k, [&] { isal.reconstruct(bench.pointers.data(), bench.marks.data(), cShardSize); });
    state.SetLabel(IsalCode::name(path));
}

void BM_RsReconstruct(benchmark::State& state, Level level, int k, int e)
{
    Bench bench(k, e);
    bench.code->dot_product = GaloisField::dotProduct(level.kernel);
    IsalCode isal(k, bench.m, bench.code->parity_matrix, level.peer);
    // The lost blocks hold other bytes before each repair, so every repair rebuilds them.
    auto lose = [&] { bench.lose(); };
    auto ours = [&] {
        reed_solomon_reconstruct(bench.code.get(), bench.pointers.data(), bench.marks.data(), k + bench.m, cShardSize);
    };
    auto peer = [&] { isal.reconstruct(bench.pointers.data(), bench.marks.data(), cShardSize); };
    lose();
    ours();
    if (!bench.intact()) {
        state.SkipWithError("the group was not rebuilt");
        return;
    }
    timeSideBySide(state, k, lose, ours, peer);
    state.SetLabel(std::string("vs ") + IsalCode::name(level.peer));
}

// The receiver's whole repair attempt: a fresh code object, the repair, its release.
void BM_RsRepairWithNewCode(benchmark::State& state, int k, int e)
{
    Bench bench(k, e);
    timeRepairs(state, k, [&] {
        bench.lose();
        reed_solomon_code* code = reed_solomon_new(k, bench.m);
        reed_solomon_reconstruct(code, bench.pointers.data(), bench.marks.data(), k + bench.m, cShardSize);
        reed_solomon_release(code);
    });
    state.SetLabel(GaloisField::name(GaloisField::chosen()));
}

// The multiply-accumulate alone, both sides with their tables ready: e outputs from k
// inputs of one shard each, the same coefficients.
struct KernelWork
{
    KernelWork(int k, int e)
        : inputs(k, std::vector<std::uint8_t>(cShardSize)),
          outputs(e, std::vector<std::uint8_t>(cShardSize)),
          matrix(static_cast<std::size_t>(k) * e)
    {
        std::mt19937 random(static_cast<unsigned>(k + e));
        for (auto& block : inputs) {
            for (auto& byte : block)
                byte = static_cast<std::uint8_t>(random());
            inputPointers.push_back(block.data());
        }
        for (auto& block : outputs)
            outputPointers.push_back(block.data());
        for (auto& c : matrix)
            c = static_cast<std::uint8_t>(random());
    }

    std::vector<std::vector<std::uint8_t>> inputs;
    std::vector<std::vector<std::uint8_t>> outputs;
    std::vector<std::uint8_t*> inputPointers;
    std::vector<std::uint8_t*> outputPointers;
    std::vector<std::uint8_t> matrix;
};

void BM_IsalKernel(benchmark::State& state, IsalCode::Path path, int k, int e)
{
    KernelWork work(k, e);
    IsalCode isal(k, e, work.matrix.data(), path);
    timeRepairs(state, k, [&] { isal.encode(work.inputPointers.data(), work.outputPointers.data(), cShardSize); });
    state.SetLabel(IsalCode::name(path));
}

void BM_RsKernel(benchmark::State& state, Level level, int k, int e)
{
    KernelWork work(k, e);
    IsalCode isal(k, e, work.matrix.data(), level.peer);
    const GaloisField::DotProduct dotProduct = GaloisField::dotProduct(level.kernel);
    // Both replace what the outputs held.
    auto ours = [&] {
        dotProduct(work.matrix.data(), work.inputPointers.data(), work.outputPointers.data(), k, e, cShardSize,
                   GaloisField::Mode::Overwrite);
    };
    auto peer = [&] { isal.encode(work.inputPointers.data(), work.outputPointers.data(), cShardSize); };
    timeSideBySide(
        state, k, [] {}, ours, peer);
    state.SetLabel(std::string("vs ") + IsalCode::name(level.peer));
}

std::vector<int> lossesFor(int k)
{
    std::vector<int> losses;
    for (int e : {1, 2, k / 10, parityFor(k)})
        if (e > 0 && e <= parityFor(k) && std::find(losses.begin(), losses.end(), e) == losses.end())
            losses.push_back(e);
    return losses;
}

// A VTRL_GF_KERNEL that this CPU refuses must not put a warning among the figures.
QLoggingCategory::CategoryFilter gEarlierFilter = nullptr;

void quietKernelChoice(QLoggingCategory* category)
{
    if (gEarlierFilter)
        gEarlierFilter(category);
    if (std::strcmp(category->categoryName(), "RS Kernel") == 0)
        category->setEnabled(QtWarningMsg, false);
}

const bool registered = [] {
    gEarlierFilter = QLoggingCategory::installFilter(quietKernelChoice);
    reed_solomon_init();
    const auto suffix = [](int k, int e) { return "/" + std::to_string(k) + "/" + std::to_string(e); };
    for (const Level& level : cLevels) {
        if (!GaloisField::supported(level.kernel) || !IsalCode::supported(level.peer))
            continue;
        const std::string name = GaloisField::name(level.kernel);
        for (int k : {4, 16, 64, 128, 200})
            for (int e : lossesFor(k)) {
                if (level.peerOfItsOwn)
                    benchmark::RegisterBenchmark(("BM_IsalReconstruct/" + name + suffix(k, e)).c_str(),
                                                 BM_IsalReconstruct, level.peer, k, e)
                        ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark(("BM_RsReconstruct/" + name + suffix(k, e)).c_str(), BM_RsReconstruct,
                                             level, k, e)
                    ->Unit(benchmark::kMicrosecond)
                    ->UseManualTime();
            }
    }
    for (const Level& level : cLevels) {
        if (!GaloisField::supported(level.kernel) || !IsalCode::supported(level.peer))
            continue;
        const std::string name = GaloisField::name(level.kernel);
        for (int e : lossesFor(200)) {
            if (level.peerOfItsOwn)
                benchmark::RegisterBenchmark(("BM_IsalKernel/" + name + suffix(200, e)).c_str(), BM_IsalKernel,
                                             level.peer, 200, e)
                    ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("BM_RsKernel/" + name + suffix(200, e)).c_str(), BM_RsKernel, level, 200, e)
                ->Unit(benchmark::kMicrosecond)
                ->UseManualTime();
        }
    }
    benchmark::RegisterBenchmark("BM_RsRepairWithNewCode/200/50", BM_RsRepairWithNewCode, 200, 50)
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
