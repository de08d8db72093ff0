/*
 * Converts the fixed RTP header to and from network byte order. The writer emits no contributing
 * sources, extension or padding, while the parser steps over all three to find the payload,
 * rejecting packets whose stated sizes exceed the length.
 */
#include "net/RtpHeader.h"

namespace Core::Net {

namespace {

std::uint16_t read16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::uint32_t read32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void write32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

} // namespace

void RtpHeader::write(std::uint8_t* out) const
{
    out[0] = 0x80;
    out[1] = static_cast<std::uint8_t>((marker ? 0x80 : 0) | (payloadType & 0x7F));
    // Marker with payload type 96 gives 0xE0.
    out[2] = static_cast<std::uint8_t>(sequence >> 8);
    out[3] = static_cast<std::uint8_t>(sequence);
    write32(out + 4, timestamp);
    write32(out + 8, ssrc);
}

std::optional<RtpHeader::Parsed> RtpHeader::parse(const std::uint8_t* data, std::size_t length)
{
    if (length < cFixedSize || (data[0] >> 6) != 2)
        return std::nullopt;
    Parsed parsed;
    parsed.header.marker = (data[1] & 0x80) != 0;
    parsed.header.payloadType = data[1] & 0x7F;
    parsed.header.sequence = read16(data + 2);
    parsed.header.timestamp = read32(data + 4);
    parsed.header.ssrc = read32(data + 8);

    // Each contributing source takes 4 bytes: a first byte of 0x82 puts the offset at 20.
    std::size_t offset = cFixedSize + 4u * (data[0] & 0x0F);
    if (offset > length)
        return std::nullopt;
    if (data[0] & 0x10) {
        if (offset + 4 > length)
            return std::nullopt;
        // The extension's length counts 32-bit words after its own 4-byte head, which must fit
        // before it is read.
        offset += 4 + 4u * read16(data + offset + 2);
        if (offset > length)
            return std::nullopt;
    }
    std::size_t end = length;
    if (data[0] & 0x20) {
        // The last byte counts the padding including itself, so zero is invalid. Since offset
        // never exceeds length here, end - offset cannot wrap.
        const std::size_t padding = data[length - 1];
        if (padding == 0 || padding > end - offset)
            return std::nullopt;
        end -= padding;
    }
    parsed.payloadOffset = offset;
    parsed.payloadLength = end - offset;
    return parsed;
}

} // namespace Core::Net
