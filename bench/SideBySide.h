#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

// Ours and a peer timed in turns within one benchmark, so both meet the machine as it is at
// that moment: a shared virtual machine's speed drifts by half within minutes, which two
// benchmarks run apart would read as a gap. Each goes first every other turn, so neither
// always finds the caches as the other left them. Ours alone is the iteration's time; the
// medians of each side's turns make a burst of other work shift one turn, not the comparison.
class SideBySide
{
public:
    using Clock = std::chrono::steady_clock;

    // How ours alone becomes the iteration's time: given to a benchmark of manual timing, or
    // with the timer paused around the rest, for one whose figures and name are those of
    // automatic timing (pausing costs a microsecond a turn).
    enum class Timing { Manual, Paused };

    template <typename Work>
    static Clock::duration timed(Work& work)
    {
        const auto start = Clock::now();
        work();
        benchmark::ClobberMemory();
        return Clock::now() - start;
    }

    SideBySide(const benchmark::State& state, Timing timing)
        : _timing(timing)
    {
        _ours.reserve(static_cast<std::size_t>(state.max_iterations));
        _peer.reserve(static_cast<std::size_t>(state.max_iterations));
    }

    // Every iteration a turn of each; prepareOurs and preparePeer run untimed before their side.
    template <typename PrepareOurs, typename Ours, typename PreparePeer, typename Peer>
    void run(benchmark::State& state, PrepareOurs&& prepareOurs, Ours&& ours, PreparePeer&& preparePeer, Peer&& peer)
    {
        const bool pause = _timing == Timing::Paused;
        const auto peerTurn = [&] {
            preparePeer();
            _peer.push_back(timed(peer));
        };
        bool peerFirst = false;
        for (auto _ : state) {
            if (pause)
                state.PauseTiming();
            if (peerFirst)
                peerTurn();
            prepareOurs();
            if (pause)
                state.ResumeTiming();
            const auto took = timed(ours);
            if (pause)
                state.PauseTiming();
            if (!peerFirst)
                peerTurn();
            peerFirst = !peerFirst;
            _ours.push_back(took);
            if (pause)
                state.ResumeTiming();
            else
                state.SetIterationTime(std::chrono::duration<double>(took).count());
        }
    }

    Clock::duration oursTotal() const { return total(_ours); }
    Clock::duration peerTotal() const { return total(_peer); }
    Clock::duration oursWorst() const
    {
        return _ours.empty() ? Clock::duration{} : *std::max_element(_ours.begin(), _ours.end());
    }
    Clock::duration oursMedian() const { return median(_ours); }
    Clock::duration peerMedian() const { return median(_peer); }

private:
    static Clock::duration total(const std::vector<Clock::duration>& turns)
    {
        Clock::duration sum{};
        for (const auto& took : turns)
            sum += took;
        return sum;
    }

    static Clock::duration median(std::vector<Clock::duration> turns)
    {
        if (turns.empty())
            return {};
        const auto middle = turns.begin() + static_cast<std::ptrdiff_t>(turns.size() / 2);
        std::nth_element(turns.begin(), middle, turns.end());
        if (turns.size() % 2 != 0)
            return *middle;
        return (*middle + *std::max_element(turns.begin(), middle)) / 2;
    }

    Timing _timing;
    std::vector<Clock::duration> _ours;
    std::vector<Clock::duration> _peer;
};
