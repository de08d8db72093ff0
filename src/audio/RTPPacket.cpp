/*
 * Fills a packet's fields from the datagram in its buffer: the constructor copies the bytes, then
 * init clears the earlier results and parses. Sequence number and timestamp are not cleared, so
 * they count only while isValid() is true.
 */
#include "audio/RTPPacket.h"

#include "net/RtpHeader.h"

#include <cstring>

namespace Core::Net {

namespace {

constexpr std::uint8_t cFragmentationUnit = 28;

} // namespace

RTPPacket::RTPPacket(const void* data, int length)
{
    // A datagram larger than the buffer is not copied at all.
    if (data && length > 0 && length <= cCapacity)
        std::memcpy(_buffer.data(), data, static_cast<std::size_t>(length));
    init(length);
}

void RTPPacket::init(int length)
{
    _length = length;
    _valid = false;
    _headerLength = _payloadLength = 0;
    _nalType = 0;
    _partialFrame = _first = _last = false;
    if (length < 0 || length > cCapacity)
        return;
    const auto parsed = RtpHeader::parse(_buffer.data(), static_cast<std::size_t>(length));
    if (!parsed)
        return;
    _valid = true;
    _sequence = parsed->header.sequence;
    _timeStamp = parsed->header.timestamp;
    _headerLength = static_cast<std::int32_t>(parsed->payloadOffset);
    _payloadLength = static_cast<std::int32_t>(parsed->payloadLength);
    // A packet without payload stays valid, with NAL type 0.
    if (_payloadLength < 1)
        return;
    const std::uint8_t* payload = data(true);
    _nalType = payload[0] & 0x1F;
    if (_nalType == cFragmentationUnit && _payloadLength >= 2) {
        _partialFrame = true;
        _first = (payload[1] & 0x80) != 0;
        _last = (payload[1] & 0x40) != 0;
    }
}

std::uint8_t RTPPacket::buildNal() const
{
    if (_payloadLength < 2)
        return 0;
    const std::uint8_t* payload = data(true);
    // Fragment bytes 0x7C 0x85 give 0x60 | 0x05 = 0x65: the top three bits of the first, the type
    // of the second.
    return static_cast<std::uint8_t>((payload[0] & 0xE0) | (payload[1] & 0x1F));
}

} // namespace Core::Net
