#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace Core::Video::RS {

// The receiving end of the video stream: counts what arrives so the statistics can
// tell loss, bit rate and frame counts. Intake is called on the video receive thread,
// the readers on the GUI thread; the counters are atomics for that reason.
class Decoder
{
public:
    // Steady-clock nanoseconds.
    using Clock = std::function<std::int64_t()>;

    // The network figures of the last closed measuring interval.
    struct NetworkStats
    {
        float frameLoss = 0.0f;  // percent
        float packetLoss = 0.0f; // percent
        float bitrate = 0.0f;    // bits per second
    };

    static constexpr unsigned cFrameSlots = 128;

    Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Tests replace the clock to make intervals exact; set it before intake starts.
    void setClock(Clock clock);

    // Intake. The first packet marks the start of reception.
    void notePacket(std::uint16_t packetNumber, unsigned bytes);
    // A frame that came out complete (after repair, if any).
    void noteFrame(std::uint16_t frameNumber, bool keyFrame);
    void noteFailedFrame();
    void setFramesBufferSize(unsigned count);
    // Reception ended; measuring waits for the next packet.
    void stopReceiving();
    bool isReceiving() const;

    // Closes the current measuring interval; false while no video has arrived.
    bool measureNS();
    NetworkStats NS_Stats() const;

    std::uint32_t totalFrames() const { return total.load(); }
    std::uint32_t failedFrames() const { return failed.load(); }
    std::uint32_t keyFrames() const { return keys.load(); }
    std::uint32_t framesBufferSize() const { return bufferSize.load(); }
    // Frames completed since the previous call; clears what it counts.
    std::uint32_t calcReceivedFrames();
    void resetFrameCounters();
    void resetIncomingSize();

private:
    // A 16-bit sequence number widened so that wraps keep counting up.
    struct Sequence
    {
        bool seen = false;
        std::int64_t highest = 0;
        std::uint16_t lastRaw = 0;
        std::int64_t base = 0;
        bool baseSet = false;
        std::uint32_t received = 0;

        void note(std::uint16_t number);
        void openInterval();
        float lossPercent() const;
    };

    mutable std::mutex intakeLock;
    Clock clock;
    bool receiving = false;
    bool intervalOpen = false;
    std::int64_t intervalStart = 0;
    Sequence frames;
    Sequence packets;
    NetworkStats stats;

    std::atomic<std::uint64_t> incomingBytes{0};
    std::atomic<std::uint32_t> total{0};
    std::atomic<std::uint32_t> failed{0};
    std::atomic<std::uint32_t> keys{0};
    std::atomic<std::uint32_t> bufferSize{0};
    std::array<std::atomic<bool>, cFrameSlots> completed{};
};

} // namespace Core::Video::RS
