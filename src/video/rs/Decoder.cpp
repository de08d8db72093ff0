#include "video/rs/Decoder.h"

#include <algorithm>
#include <chrono>

namespace Core::Video::RS {

namespace {

std::int64_t steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void Decoder::Sequence::note(std::uint16_t number)
{
    if (!seen) {
        seen = true;
        highest = number;
        lastRaw = number;
    } else {
        // Serial-number arithmetic: late packets do not move the edge backwards.
        const auto step = static_cast<std::int16_t>(static_cast<std::uint16_t>(number - lastRaw));
        if (step > 0) {
            highest += step;
            lastRaw = number;
        }
    }
    if (!baseSet) {
        // The first number of an interval with no history counts as one step forward.
        base = highest - 1;
        baseSet = true;
    }
    ++received;
}

void Decoder::Sequence::openInterval()
{
    received = 0;
    baseSet = seen;
    base = highest;
}

float Decoder::Sequence::lossPercent() const
{
    const std::int64_t advanced = baseSet ? highest - base : 0;
    if (advanced <= 0)
        return 0.0f;
    const float loss = 100.0f - static_cast<float>(received) / static_cast<float>(advanced) * 100.0f;
    return std::max(0.0f, loss);
}

Decoder::Decoder()
    : clock(steadyNow)
{
}

void Decoder::setClock(Clock value)
{
    std::lock_guard<std::mutex> guard(intakeLock);
    clock = value ? std::move(value) : Clock(steadyNow);
}

void Decoder::notePacket(std::uint16_t packetNumber, unsigned bytes)
{
    std::lock_guard<std::mutex> guard(intakeLock);
    receiving = true;
    packets.note(packetNumber);
    incomingBytes += bytes;
}

void Decoder::noteFrame(std::uint16_t frameNumber, bool keyFrame)
{
    {
        std::lock_guard<std::mutex> guard(intakeLock);
        frames.note(frameNumber);
    }
    ++total;
    if (keyFrame)
        ++keys;
    completed[frameNumber % cFrameSlots].store(true);
}

void Decoder::noteFailedFrame()
{
    ++failed;
}

void Decoder::setFramesBufferSize(unsigned count)
{
    bufferSize = count;
}

void Decoder::stopReceiving()
{
    std::lock_guard<std::mutex> guard(intakeLock);
    receiving = false;
    intervalOpen = false;
    frames = Sequence();
    packets = Sequence();
    stats = NetworkStats();
}

bool Decoder::isReceiving() const
{
    std::lock_guard<std::mutex> guard(intakeLock);
    return receiving;
}

bool Decoder::measureNS()
{
    std::lock_guard<std::mutex> guard(intakeLock);
    if (!receiving)
        return false;
    const std::int64_t now = clock();
    if (intervalOpen) {
        const std::int64_t elapsedMs = (now - intervalStart) / 1000000;
        // An empty interval measures nothing; keep counting into it rather than divide.
        if (elapsedMs <= 0)
            return true;
        stats.frameLoss = frames.lossPercent();
        stats.packetLoss = packets.lossPercent();
        stats.bitrate = static_cast<float>(static_cast<double>(incomingBytes.load()) * 8.0 * 1000.0
                                           / static_cast<double>(elapsedMs));
    }
    intervalOpen = true;
    intervalStart = now;
    frames.openInterval();
    packets.openInterval();
    incomingBytes = 0;
    return true;
}

Decoder::NetworkStats Decoder::NS_Stats() const
{
    std::lock_guard<std::mutex> guard(intakeLock);
    return stats;
}

std::uint32_t Decoder::calcReceivedFrames()
{
    std::uint32_t count = 0;
    for (auto& slot : completed)
        if (slot.exchange(false))
            ++count;
    return count;
}

void Decoder::resetFrameCounters()
{
    keys = 0;
    total = 0;
    failed = 0;
}

void Decoder::resetIncomingSize()
{
    incomingBytes = 0;
}

} // namespace Core::Video::RS
