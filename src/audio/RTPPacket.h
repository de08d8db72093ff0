#pragma once

#include <array>
#include <cstdint>

namespace Core::Net {

// One received RTP datagram (RFC 3550) and what was read from it. The payload is what lies
// between the header (with its CSRC list and any extension) and the padding, so neither
// reaches the Opus decoder. The payload type and the marker bit are not read: hosts number
// their Opus payloads as they like.
class RTPPacket
{
public:
    static constexpr int cCapacity = 1504;

    RTPPacket(const void* data, int length);

    void init(int length);

    bool isValid() const { return _valid; }
    std::uint16_t sequenceNumber() const { return _sequence; }
    std::uint32_t timeStamp() const { return _timeStamp; }
    int capacity() const { return cCapacity; }

    // The two flags run in opposite senses: the payload is data(true) and its length
    // size(false); data(false) is the datagram's first byte and size(true) its length.
    const std::uint8_t* data(bool payload) const { return payload ? _buffer.data() + _headerLength : _buffer.data(); }
    int size(bool whole) const { return whole ? _length : _payloadLength; }

    // Fragmentation marks of an H.264 payload (RFC 6184); session audio does not use them.
    std::uint8_t nalType() const { return _nalType; }
    bool isPartialFrame() const { return _partialFrame; }
    bool isFirst() const { return _first; }
    bool isLast() const { return _last; }
    std::uint8_t buildNal() const;

private:
    std::array<std::uint8_t, cCapacity> _buffer{};
    std::uint8_t _nalType = 0;
    std::uint16_t _sequence = 0;
    std::int32_t _headerLength = 0;
    std::int32_t _length = 0;
    std::int32_t _payloadLength = 0;
    std::uint32_t _timeStamp = 0;
    bool _valid = false;
    bool _partialFrame = false;
    bool _first = false;
    bool _last = false;
};

} // namespace Core::Net
