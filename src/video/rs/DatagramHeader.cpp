/*
 * Converts the header between wire bytes and fields independently of host byte order.
 */
#include "video/rs/DatagramHeader.h"

namespace Core::Video::RS {

// The caller guarantees 12 readable bytes; the values are unchecked until valid() is asked.
DatagramHeader DatagramHeader::read(const std::uint8_t* bytes)
{
    DatagramHeader h;
    h.sequence = readLe16(bytes);
    h.group = readLe16(bytes + 2);
    h.index = readLe16(bytes + 4);
    h.dataCount = readLe16(bytes + 6);
    h.total = readLe16(bytes + 8);
    h.length = readLe16(bytes + 10);
    return h;
}

void DatagramHeader::writeBeforeShard(std::uint8_t* bytes) const
{
    writeLe16(bytes, sequence);
    writeLe16(bytes + 2, group);
    writeLe16(bytes + 4, index);
    writeLe16(bytes + 6, dataCount);
    writeLe16(bytes + 8, total);
}

} // namespace Core::Video::RS
