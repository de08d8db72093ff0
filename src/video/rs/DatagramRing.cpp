/*
 * Sizes and zeroes the datagram ring and checks pointers into it. The slots in use are the first
 * _slots of one fixed block, and _write stays below that count. holds tests only the address;
 * shardIs then rereads the header, since the slot may have been reused.
 */
#include "video/rs/DatagramRing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Core::Video::RS {

DatagramRing::DatagramRing()
    // Not value-initialised: the pages of slots never used are never touched.
    : _bytes(new std::uint8_t[cMaxSlots * cSlotBytes])
{
    std::memset(_bytes.get(), 0, _slots * cSlotBytes);
}

std::size_t DatagramRing::slotsFor(std::uint64_t bitsPerSecond, int framesPerSecond, int payload, int groups)
{
    if (bitsPerSecond == 0 || payload <= 0 || groups <= 0)
        return cMinSlots;
    const double shards = std::ceil(static_cast<double>(bitsPerSecond) / 8.0 / std::max(1, framesPerSecond) / payload);
    const auto maxShards = static_cast<std::size_t>(DatagramHeader::cMaxShards);
    const std::size_t data = std::min(maxShards, static_cast<std::size_t>(shards));
    // At 100 Mbit/s, 60 frames and 1408 payload bytes, data is 148, so a group takes 148 + 74 + 1
    // = 223 slots and five take 1115 before the clamp.
    const std::size_t perGroup = std::min(maxShards, data + data / 2 + 1);
    return std::clamp(perGroup * static_cast<std::size_t>(groups), cMinSlots, cMaxSlots);
}

void DatagramRing::resize(std::size_t count)
{
    count = std::clamp(count, cMinSlots, cMaxSlots);
    if (count > _slots) {
        // These slots may still hold headers from before an earlier shrink.
        std::memset(_at(_slots), 0, (count - _slots) * cSlotBytes);
    } else if (count < _slots) {
        // The write position could lie beyond the new end.
        _write = 0;
    }
    _slots = count;
}

void DatagramRing::clear()
{
    std::memset(_bytes.get(), 0, _slots * cSlotBytes);
    _write = 0;
}

bool DatagramRing::holds(const std::uint8_t* shard) const
{
    const std::uint8_t* base = _bytes.get();
    if (!shard || shard < base + DatagramHeader::cShardOffset || shard >= base + _slots * cSlotBytes)
        return false;
    // Valid offsets are 10, 1430, 2850 and so on.
    return static_cast<std::size_t>(shard - base - DatagramHeader::cShardOffset) % cSlotBytes == 0;
}

bool DatagramRing::shardIs(const std::uint8_t* shard, std::uint16_t group, std::uint16_t index) const
{
    if (!holds(shard))
        return false;
    const std::uint8_t* header = shard - DatagramHeader::cShardOffset;
    return DatagramHeader::readLe16(header + 2) == group && DatagramHeader::readLe16(header + 4) == index;
}

} // namespace Core::Video::RS
