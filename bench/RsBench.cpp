#include "IsalCode.h"
#include "video/rs/GaloisField.h"
#include "video/rs/ReedSolomon.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

// One repair of a frame group: the decode rows for the erasure pattern and the missing data
// shards, by our code and by ISA-L on the same group. Each of ours runs right after ISA-L's
// and reports its throughput against it ("vs_isal"); "worst_us" is the slowest single repair.
// The Kernel pairs compare the multiply-accumulate alone.

namespace {

using Clock = std::chrono::steady_clock;
using VideoTests::IsalCode;

constexpr int cShardSize = 1410;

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
        : k(dataShards)
        , m(parityFor(dataShards))
        , e(lost)
        , code(reed_solomon_new(k, m))
        , shards(k + m, std::vector<std::uint8_t>(cShardSize))
        , marks(k + m, 0)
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
        for (std::uint8_t* shard : lostShards)
            std::memset(shard, 0, cShardSize);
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
};

std::map<std::pair<int, int>, double>& isalRates()
{
    static std::map<std::pair<int, int>, double> rates;
    return rates;
}

// Times every repair: the throughput over all of them and the slowest one.
template <typename Repair>
double timeRepairs(benchmark::State& state, int k, Repair&& repair)
{
    Clock::duration total{};
    Clock::duration worst{};
    for (auto _ : state) {
        const auto start = Clock::now();
        repair();
        const auto took = Clock::now() - start;
        total += took;
        worst = std::max(worst, took);
    }
    const double bytes = static_cast<double>(state.iterations()) * k * cShardSize;
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["worst_us"] = std::chrono::duration<double, std::micro>(worst).count();
    return bytes / std::chrono::duration<double>(total).count();
}

void BM_IsalReconstruct(benchmark::State& state, int k, int e)
{
    Bench bench(k, e);
    IsalCode isal(k, bench.m, bench.code->parity_matrix);
    bench.lose();
    if (isal.reconstruct(bench.pointers.data(), bench.marks.data(), cShardSize) != 0 || !bench.intact()) {
        state.SkipWithError("ISA-L did not rebuild the group");
        return;
    }
    const double rate = timeRepairs(state, k, [&] {
        isal.reconstruct(bench.pointers.data(), bench.marks.data(), cShardSize);
        benchmark::ClobberMemory();
    });
    isalRates()[{k, e}] = rate;
}

void BM_RsReconstruct(benchmark::State& state, int k, int e)
{
    Bench bench(k, e);
    auto repair = [&] {
        bench.lose();
        reed_solomon_reconstruct(bench.code.get(), bench.pointers.data(), bench.marks.data(), k + bench.m,
                                 cShardSize);
        benchmark::ClobberMemory();
    };
    repair();
    if (!bench.intact()) {
        state.SkipWithError("the group was not rebuilt");
        return;
    }
    const double rate = timeRepairs(state, k, repair);
    const auto isal = isalRates().find({k, e});
    if (isal != isalRates().end())
        state.counters["vs_isal"] = rate / isal->second;
    state.SetLabel(Core::Video::RS::GaloisField::name(Core::Video::RS::GaloisField::best()));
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
        benchmark::ClobberMemory();
    });
}

// The multiply-accumulate alone, both sides with their tables ready: e outputs from k
// inputs of one shard each, the same coefficients.
struct KernelWork
{
    KernelWork(int k, int e)
        : inputs(k, std::vector<std::uint8_t>(cShardSize))
        , outputs(e, std::vector<std::uint8_t>(cShardSize))
        , matrix(static_cast<std::size_t>(k) * e)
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

std::map<std::pair<int, int>, double>& isalKernelRates()
{
    static std::map<std::pair<int, int>, double> rates;
    return rates;
}

void BM_IsalKernel(benchmark::State& state, int k, int e)
{
    KernelWork work(k, e);
    IsalCode isal(k, e, work.matrix.data());
    isalKernelRates()[{k, e}] = timeRepairs(state, k, [&] {
        isal.encode(work.inputPointers.data(), work.outputPointers.data(), cShardSize);
        benchmark::ClobberMemory();
    });
}

void BM_RsKernel(benchmark::State& state, int k, int e)
{
    KernelWork work(k, e);
    const double rate = timeRepairs(state, k, [&] {
        code_some_shards(work.matrix.data(), work.inputPointers.data(), work.outputPointers.data(), k, e,
                         cShardSize);
        benchmark::ClobberMemory();
    });
    state.counters["vs_isal"] = rate / isalKernelRates()[{k, e}];
}

std::vector<int> lossesFor(int k)
{
    std::vector<int> losses;
    for (int e : {1, 2, k / 10, parityFor(k)})
        if (e > 0 && e <= parityFor(k) && std::find(losses.begin(), losses.end(), e) == losses.end())
            losses.push_back(e);
    return losses;
}

const bool registered = [] {
    reed_solomon_init();
    for (int k : {4, 16, 64, 128, 200})
        for (int e : lossesFor(k)) {
            const std::string args = "/" + std::to_string(k) + "/" + std::to_string(e);
            benchmark::RegisterBenchmark(("BM_IsalReconstruct" + args).c_str(), BM_IsalReconstruct, k, e)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("BM_RsReconstruct" + args).c_str(), BM_RsReconstruct, k, e)
                ->Unit(benchmark::kMicrosecond);
        }
    for (int e : lossesFor(200)) {
        const std::string args = "/200/" + std::to_string(e);
        benchmark::RegisterBenchmark(("BM_IsalKernel" + args).c_str(), BM_IsalKernel, 200, e)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_RsKernel" + args).c_str(), BM_RsKernel, 200, e)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_RsRepairWithNewCode/200/50", BM_RsRepairWithNewCode, 200, 50)
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
