#pragma once

#include "net/IReceiverStats.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>

namespace Core::Video::RS {

// The receive statistics. The receive thread counts under its intake lock and publishes its
// counts at the end of every intake call; readers on other threads work from the published
// copy and reference points of their own, so they never wait for intake nor change what it
// counts.
class ReceiveStats
{
public:
    using NetworkStats = Core::Net::IReceiverStats::NetworkStats;

    static constexpr int cSeenFlags = 128;
    static constexpr std::uint32_t cMaxNackGroups = 24;

    ReceiveStats();

    // ---- Receive thread, under the intake lock.
    void start(std::uint16_t group);
    void countDatagram(std::uint16_t sequence);
    void noteGroup(std::uint16_t group);
    // The first datagram of a group: its share of parity.
    void countGroupShape(int dataShards, int totalShards);
    void countDataBytes(std::uint32_t bytes) { _active.dataBytes += bytes; }
    void countFrame() { ++_active.frames; }
    void countKeyFrame() { ++_active.keyFrames; }
    void countDecryptFail() { ++_active.decryptFails; }
    void publish(std::uint16_t nextGroup, std::uint16_t lastGroup);
    // Everything back to a stream not started yet, readers' references too.
    void reset();

    // ---- Readers, any thread.
    // A measurement of the interval since the last one; false before the stream started.
    // The first call only takes the reference; redundancy is set when an interval was measured.
    bool measure(std::int64_t now, std::optional<float>& redundancy);
    NetworkStats last() const;
    std::uint32_t totalFrames() const;
    std::uint32_t failedFrames() const;
    std::uint32_t keyFrames() const;
    std::uint32_t incomingSize() const;
    std::uint32_t decryptFails() const;
    // Groups between the one due and the newest, at most cMaxNackGroups.
    std::uint32_t nackGroups() const;
    void resetFrameCounters();
    void resetIncomingSize();
    // Groups of which a datagram arrived since the last call.
    std::uint32_t takeReceivedFrames();

private:
    static constexpr std::int64_t cUnset = std::numeric_limits<std::int64_t>::max();

    // Totals since the stream started; they wrap, and readers take differences.
    struct Counts
    {
        std::uint32_t started = 0;
        std::uint32_t frames = 0;
        std::uint32_t failedFrames = 0;
        std::uint32_t keyFrames = 0;
        std::uint32_t decryptFails = 0;
        std::uint32_t dataBytes = 0;
        std::uint32_t packets = 0;
        // Of the groups with more than one parity shard.
        std::uint32_t parityShards = 0;
        std::uint32_t dataShards = 0;
        std::uint32_t newestSequence = 0;
        std::uint32_t newestGroup = 0;
        std::uint32_t nextGroup = 0;
        std::uint32_t lastGroup = 0;
    };
    static constexpr std::size_t cWords = sizeof(Counts) / sizeof(std::uint32_t);

    // Where readers measure from, under _readLock.
    struct References
    {
        std::uint32_t frames = 0;
        std::uint32_t failedFrames = 0;
        std::uint32_t keyFrames = 0;
        std::uint32_t dataBytes = 0;
        std::uint32_t measuredFrames = 0;
        std::uint32_t packets = 0;
        std::uint32_t parityShards = 0;
        std::uint32_t dataShards = 0;
        std::uint32_t group = 0;
        std::uint32_t sequence = 0;
        std::int64_t time = cUnset;
    };

    Counts _read() const;

    Counts _active;
    bool _sequenceSeen = false;

    // A sequence lock: odd while the receive thread writes.
    std::atomic<std::uint32_t> _version{0};
    // Counts word by word: wider loads of what intake has just stored would wait for the
    // stores to retire.
    std::array<std::atomic<std::uint32_t>, cWords> _published{};

    mutable std::mutex _readLock;
    References _from;
    NetworkStats _last;

    std::array<std::atomic<std::uint8_t>, cSeenFlags> _groupSeen{};
};

} // namespace Core::Video::RS
