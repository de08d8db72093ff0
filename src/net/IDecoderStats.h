#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Core::Net {

// What the session statistics read of the video decoder; the decoder, in the video
// folder above, implements it.
class IDecoderStats
{
public:
    // Average milliseconds of each stage of the pipeline and of the whole path.
    struct Timings
    {
        std::uint32_t stage1 = 0;
        std::uint32_t stage2 = 0;
        std::uint32_t stage3 = 0;
        std::uint32_t stage4 = 0;
        std::uint32_t total = 0;
    };

    // One decoder's result in the start-up benchmark.
    struct BenchmarkResult
    {
        std::int32_t fps = 0;   // default-bit-rate sample
        std::int32_t fps80 = 0; // 80 Mbit/s sample
        std::string name;
        std::string codec;
    };

    virtual ~IDecoderStats() = default;
    virtual std::uint32_t decodedFrames() const = 0;
    // Frames the renderer showed in the last second.
    virtual std::uint32_t realFrames() const = 0;
    virtual std::uint32_t brokenFrames() const = 0;
    virtual nlohmann::json decoderErrors() const = 0;
    virtual Timings timings() const = 0;
    virtual void resetFrameCounters() = 0;

    virtual std::int32_t bestFps() const = 0;
    virtual std::int32_t bestFps80() const = 0;
    virtual QString bestDecName() const = 0;
    virtual QString bestCodecType() const = 0;
    // Both codecs' results, H.265 first, each in test order.
    virtual std::vector<BenchmarkResult> results() const = 0;
};

} // namespace Core::Net
