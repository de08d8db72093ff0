#pragma once

#include <cstdint>

namespace Core::Video::RS {

// One video datagram's header: six little-endian 16-bit fields. The shard follows from the
// length field on: the length again, then the payload.
struct DatagramHeader
{
    static constexpr int cSize = 12;
    static constexpr int cShardOffset = 10;
    static constexpr int cMaxShards = 1024;
    static constexpr std::uint16_t cMaxPacketSize = 1420;

    std::uint16_t sequence = 0;
    std::uint16_t group = 0;
    std::uint16_t index = 0;
    std::uint16_t dataCount = 0; // k
    std::uint16_t total = 0;     // n
    std::uint16_t length = 0;    // frame bytes in a data shard

    static DatagramHeader read(const std::uint8_t* bytes);
    // The fields in front of the shard; the length is the shard's own.
    void writeBeforeShard(std::uint8_t* bytes) const;
    bool valid() const { return total >= 1 && total <= cMaxShards && dataCount <= total && index < total; }
    // The sequence number of the group's first shard.
    std::uint16_t firstSequence() const { return static_cast<std::uint16_t>(sequence - index); }

    static std::uint16_t readLe16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }
    static void writeLe16(std::uint8_t* at, std::uint16_t value)
    {
        at[0] = static_cast<std::uint8_t>(value & 0xff);
        at[1] = static_cast<std::uint8_t>(value >> 8);
    }

    // Wrap-aware 16-bit comparisons of group and sequence numbers.
    static bool olderThan(std::uint16_t value, std::uint16_t next)
    {
        return (next > value && next - value < 32768) || (value > next && value - next > 32768);
    }
    // A plain "greater" would let a value from just before the wrap replace one after it.
    static bool replacesNewest(std::uint16_t value, std::uint16_t newest) { return olderThan(newest, value); }
};

} // namespace Core::Video::RS
