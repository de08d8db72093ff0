#pragma once

#include <cstdint>

namespace Core::Net {

// What the session statistics read of the video receiver; the receiver, in the video
// folder above, implements it.
class IReceiverStats
{
public:
    // The last measurement: percent, percent, bits per second.
    struct NetworkStats
    {
        float frameLoss = 0.0f;
        float packetLoss = 0.0f;
        float bitrate = 0.0f;
    };

    virtual ~IReceiverStats() = default;
    // True when a new measurement was taken; NS_Stats then holds it.
    virtual bool measureNS() = 0;
    virtual NetworkStats NS_Stats() const = 0;
    virtual std::uint32_t totalFrames() const = 0;
    virtual std::uint32_t failedFrames() const = 0;
    virtual std::uint32_t keyFrames() const = 0;
    virtual std::uint32_t framesBufferSize() const = 0;
    virtual std::uint32_t calcReceivedFrames() = 0;
    virtual void resetFrameCounters() = 0;
    virtual void resetIncomingSize() = 0;
};

} // namespace Core::Net
