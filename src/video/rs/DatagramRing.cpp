#include "video/rs/DatagramRing.h"

#include <cstring>

namespace Core::Video::RS {

DatagramRing::DatagramRing()
    : _bytes(new std::uint8_t[cMinSlots * cSlotBytes]())
{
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
