#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Core::Net {

// The fixed RTP header (RFC 3550) of the session's audio in both directions.
struct RtpHeader
{
    static constexpr std::size_t cFixedSize = 12;
    static constexpr std::uint8_t cOpusPayloadType = 105;

    bool marker = false;
    std::uint8_t payloadType = cOpusPayloadType;
    std::uint16_t sequence = 0;
    std::uint32_t timestamp = 0;
    std::uint32_t ssrc = 0;

    // Writes the 12-byte header (version 2, no padding, extension or CSRCs).
    void write(std::uint8_t* out) const;

    struct Parsed;
    // The header and where the payload lies; nothing for a packet that is not RTP
    // version 2 or is cut short.
    static std::optional<Parsed> parse(const std::uint8_t* data, std::size_t length);
};

struct RtpHeader::Parsed
{
    RtpHeader header;
    std::size_t payloadOffset = 0;
    std::size_t payloadLength = 0;
};

} // namespace Core::Net
