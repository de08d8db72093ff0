#pragma once

#include "video/rs/DatagramHeader.h"
#include "video/rs/GroupSlots.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Core::Video::RS {

// The one copy of every datagram: slots of the largest packet, written in turn and reused
// once the ring comes round. The group slots point into it, so a pointer is trusted only
// after the header in front of it was read again. Not thread-safe: intake only.
//
// The memory of the largest ring is reserved once and stays where it is; only the slots in
// use are ever touched, so a ring that grows neither moves nor copies a shard.
class DatagramRing
{
public:
    static constexpr std::size_t cSlotBytes = DatagramHeader::cMaxPacketSize;
    static constexpr std::size_t cMinSlots = 1024;
    // Whole groups of the most shards in every group slot.
    static constexpr std::size_t cMaxSlots =
        static_cast<std::size_t>(DatagramHeader::cMaxShards) * static_cast<std::size_t>(GroupSlots::cMaxSlots);

    DatagramRing();

    // Slots for every datagram that arrives while the oldest of groups in flight is still
    // waited for: frames of bitsPerSecond / framesPerSecond bytes in shards of payload bytes,
    // with room for parity and repair placeholders of up to half the data. cMinSlots ..
    // cMaxSlots; cMinSlots when the bit rate is not known (0).
    static std::size_t slotsFor(std::uint64_t bitsPerSecond, int framesPerSecond, int payload, int groups);

    std::size_t size() const { return _slots; }
    // Uses count slots (cMinSlots .. cMaxSlots). Growing keeps every slot and where the next
    // datagram goes, so pointers stay good; the slots taken up are zeroed now rather than
    // faulted in by the datagrams that reach them. Shrinking voids pointers into the slots
    // given up and starts again at slot 0.
    void resize(std::size_t count);
    // Zeroes every slot, so no header of an earlier stream is read as one of this stream.
    void clear();

    // Where the next datagram goes; it stays there until advance.
    std::uint8_t* current() const { return _at(_write); }
    // Asks for the next slot's cache lines at once: on a busy machine the ring has left the
    // caches by the time it comes round, and the next datagram's copy would wait on memory.
    void advance()
    {
        _write = _write + 1 == _slots ? 0 : _write + 1;
        const std::uint8_t* next = current();
        for (std::size_t at = 0; at < cSlotBytes; at += cCacheLine)
            __builtin_prefetch(next + at, 1);
    }
    // Gives back the last count slots taken.
    void rewind(std::size_t count) { _write = (_write + _slots - count % _slots) % _slots; }

    // A shard pointer that starts a slot's shard.
    bool holds(const std::uint8_t* shard) const;
    // ... and the header in front of it still names that group and index.
    bool shardIs(const std::uint8_t* shard, std::uint16_t group, std::uint16_t index) const;

private:
    static constexpr std::size_t cCacheLine = 64;

    std::uint8_t* _at(std::size_t slot) const { return _bytes.get() + slot * cSlotBytes; }

    std::unique_ptr<std::uint8_t[]> _bytes;
    std::size_t _slots = cMinSlots;
    std::size_t _write = 0;
};

} // namespace Core::Video::RS
