#include "video/ffmpeg/Decoder.h"

#include <algorithm>

namespace Core::Video::FFMPEG {

namespace {

const Decoder::BenchmarkResult* bestOf(const std::vector<Decoder::BenchmarkResult>& results)
{
    const Decoder::BenchmarkResult* best = nullptr;
    for (const auto& result : results)
        if (!best || result.fps > best->fps)
            best = &result;
    return best;
}

std::int64_t wholeMs(std::int64_t from, std::int64_t to)
{
    return std::max<std::int64_t>(0, (to - from) / 1000000);
}

} // namespace

void Decoder::resetFrameCounters()
{
    decoded = 0;
    broken = 0;
}

nlohmann::json Decoder::decoderErrors() const
{
    return {{"decoder", " NONE"}, {"count", 0}};
}

void Decoder::addFrameStamps(const Stamps& stamps)
{
    std::lock_guard<std::mutex> guard(timingLock);
    if (pendingStamps.size() < cMaxPendingStamps)
        pendingStamps.push_back(stamps);
}

void Decoder::refreshTimings()
{
    std::lock_guard<std::mutex> guard(timingLock);
    std::array<std::int64_t, 5> sums{};
    std::int64_t count = 0;
    for (const Stamps& s : pendingStamps) {
        if (std::any_of(s.begin(), s.end(), [](std::int64_t stamp) { return stamp == 0; }))
            continue;
        for (std::size_t stage = 0; stage < 4; ++stage)
            sums[stage] += wholeMs(s[stage], s[stage + 1]);
        sums[4] += wholeMs(s[0], s[4]);
        ++count;
    }
    pendingStamps.clear();
    if (count == 0)
        return;
    current.stage1 = static_cast<std::uint32_t>(sums[0] / count);
    current.stage2 = static_cast<std::uint32_t>(sums[1] / count);
    current.stage3 = static_cast<std::uint32_t>(sums[2] / count);
    current.stage4 = static_cast<std::uint32_t>(sums[3] / count);
    current.total = static_cast<std::uint32_t>(sums[4] / count);
}

Decoder::Timings Decoder::timings() const
{
    std::lock_guard<std::mutex> guard(timingLock);
    return current;
}

void Decoder::setBenchmarkResults(Codec codec, std::vector<BenchmarkResult> results)
{
    std::lock_guard<std::mutex> guard(benchLock);
    (codec == Codec::H264 ? h264Results : h265Results) = std::move(results);
}

Decoder::Choice Decoder::_choose() const
{
    const BenchmarkResult* h264 = bestOf(h264Results);
    const BenchmarkResult* h265 = bestOf(h265Results);
    if (h265 && (!h264 || h265->fps > h264->fps))
        return {Codec::H265, h265};
    return {Codec::H264, h264};
}

std::int32_t Decoder::bestFps() const
{
    std::lock_guard<std::mutex> guard(benchLock);
    const Choice choice = _choose();
    return choice.best ? choice.best->fps : 0;
}

std::int32_t Decoder::bestFps80() const
{
    std::lock_guard<std::mutex> guard(benchLock);
    const Choice choice = _choose();
    return choice.best ? choice.best->fps80 : 0;
}

QString Decoder::bestDecName() const
{
    std::lock_guard<std::mutex> guard(benchLock);
    const Choice choice = _choose();
    return choice.best ? QString::fromStdString(choice.best->name) : QString();
}

QString Decoder::bestCodecType() const
{
    std::lock_guard<std::mutex> guard(benchLock);
    return _choose().codec == Codec::H265 ? QStringLiteral("h265") : QStringLiteral("h264");
}

std::vector<Decoder::BenchmarkResult> Decoder::results() const
{
    std::lock_guard<std::mutex> guard(benchLock);
    std::vector<BenchmarkResult> all = h264Results;
    all.insert(all.end(), h265Results.begin(), h265Results.end());
    return all;
}

} // namespace Core::Video::FFMPEG
