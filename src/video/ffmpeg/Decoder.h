#pragma once

#include "net/IDecoderStats.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Core::Video::FFMPEG {

// The video decoder's counters, per-stage timings and start-up benchmark results, as
// the statistics read them. The decode thread writes, the GUI thread reads.
class Decoder : public Core::Net::IDecoderStats
{
public:
    enum class Codec { H264, H265 };

    // Steady-clock nanoseconds at the five points of a frame's way; 0 = not reached.
    using Stamps = std::array<std::int64_t, 5>;

    // Frames whose stamps wait for the next refresh; a missed refresh cannot grow it.
    static constexpr std::size_t cMaxPendingStamps = 4096;

    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() override = default;

    std::uint32_t decodedFrames() const override { return decoded.load(); }
    std::uint32_t brokenFrames() const override { return broken.load(); }
    void addDecodedFrame(std::uint32_t count = 1) { decoded += count; }
    void addBrokenFrame(std::uint32_t count = 1) { broken += count; }
    void resetFrameCounters() override;

    std::uint32_t realFrames() const override { return shown.load(); }
    void setRealFrames(std::uint32_t count) { shown = count; }

    nlohmann::json decoderErrors() const override;

    // Stamps of one finished frame; refreshTimings, run once a second, averages them.
    void addFrameStamps(const Stamps& stamps);
    void refreshTimings();
    Timings timings() const override;

    // The start-up benchmark's results of one codec, replacing earlier ones.
    void setBenchmarkResults(Codec codec, std::vector<BenchmarkResult> results);
    std::int32_t bestFps() const override;
    std::int32_t bestFps80() const override;
    QString bestDecName() const override;
    QString bestCodecType() const override;
    std::vector<BenchmarkResult> results() const override;

private:
    struct Choice
    {
        Codec codec = Codec::H264;
        const BenchmarkResult* best = nullptr;
    };
    Choice _choose() const; // with benchLock held

    std::atomic<std::uint32_t> decoded{0};
    std::atomic<std::uint32_t> broken{0};
    std::atomic<std::uint32_t> shown{0};

    mutable std::mutex timingLock;
    std::vector<Stamps> pendingStamps;
    Timings current;

    mutable std::mutex benchLock;
    std::vector<BenchmarkResult> h264Results;
    std::vector<BenchmarkResult> h265Results;
};

} // namespace Core::Video::FFMPEG
