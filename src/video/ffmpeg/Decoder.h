#pragma once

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
class Decoder
{
public:
    enum class Codec { H264, H265 };

    struct BenchmarkResult
    {
        std::int32_t fps = 0;   // default-bit-rate sample
        std::int32_t fps80 = 0; // 80 Mbit/s sample
        std::string name;
        std::string codec;
    };

    // Average milliseconds of each stage of the pipeline and of the whole path.
    struct Timings
    {
        std::uint32_t stage1 = 0;
        std::uint32_t stage2 = 0;
        std::uint32_t stage3 = 0;
        std::uint32_t stage4 = 0;
        std::uint32_t total = 0;
    };

    // Steady-clock nanoseconds at the five points of a frame's way; 0 = not reached.
    using Stamps = std::array<std::int64_t, 5>;

    // Frames whose stamps wait for the next refresh; a missed refresh cannot grow it.
    static constexpr std::size_t cMaxPendingStamps = 4096;

    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    virtual ~Decoder() = default;

    std::uint32_t decodedFrames() const { return decoded.load(); }
    std::uint32_t brokenFrames() const { return broken.load(); }
    void addDecodedFrame(std::uint32_t count = 1) { decoded += count; }
    void addBrokenFrame(std::uint32_t count = 1) { broken += count; }
    void resetFrameCounters();

    // Frames the renderer showed in the last second.
    std::uint32_t realFrames() const { return shown.load(); }
    void setRealFrames(std::uint32_t count) { shown = count; }

    virtual nlohmann::json decoderErrors() const;

    // Stamps of one finished frame; refreshTimings, run once a second, averages them.
    void addFrameStamps(const Stamps& stamps);
    void refreshTimings();
    Timings timings() const;

    // The start-up benchmark's results of one codec, replacing earlier ones.
    void setBenchmarkResults(Codec codec, std::vector<BenchmarkResult> results);
    std::int32_t bestFps() const;
    std::int32_t bestFps80() const;
    QString bestDecName() const;
    QString bestCodecType() const;
    // Both codecs' results, H.264 first.
    std::vector<BenchmarkResult> results() const;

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
