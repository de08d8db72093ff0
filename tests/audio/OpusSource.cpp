/*
 * Encodes a generated tone with libopus in consecutive packets, wraps packets in RTP datagrams,
 * and decodes packets for comparison. The encoder and the tone position live in the object, so
 * repeated calls to packets() continue one stream, while the datagram and decoding helpers are
 * static and keep nothing between calls.
 */
#include "OpusSource.h"

#include "Signals.h"

#include "net/RtpHeader.h"

#include <opus/opus.h>

namespace AudioTest {

namespace {

// 20 ms at 48 kHz, used both as the encoder's frame size and as the RTP timestamp step.
constexpr int cFrames = 960;

} // namespace

OpusSource::OpusSource(double frequency, double amplitude, int bitrate)
    : _frequency(frequency),
      _amplitude(amplitude)
{
    int error = 0;
    _encoder = opus_encoder_create(48000, 2, OPUS_APPLICATION_AUDIO, &error);
    opus_encoder_ctl(_encoder, OPUS_SET_BITRATE(bitrate));
}

OpusSource::~OpusSource()
{
    opus_encoder_destroy(_encoder);
}

std::vector<OpusSource::Bytes> OpusSource::packets(int count)
{
    std::vector<Bytes> out;
    for (int i = 0; i < count; ++i) {
        // Starting the tone at _frame keeps its phase continuous across packets and calls.
        const std::vector<std::int16_t> pcm = Signals::tone(48000, 2, cFrames, _frequency, _amplitude, _frame);
        _frame += cFrames;
        Bytes packet(1500);
        const opus_int32 length = opus_encode(_encoder, pcm.data(), cFrames, packet.data(), 1500);
        // A negative length is an encoder error and leaves an empty packet, so the result still
        // has count entries.
        packet.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        out.push_back(std::move(packet));
    }
    return out;
}

OpusSource::Bytes OpusSource::datagram(std::uint16_t sequence, const Bytes& payload)
{
    Bytes datagram(Core::Net::RtpHeader::cFixedSize + payload.size());
    Core::Net::RtpHeader header;
    header.sequence = sequence;
    // Derived from the sequence number alone: sequence 3 gives 2880. The cast makes the product 32
    // bits wide and unsigned.
    header.timestamp = static_cast<std::uint32_t>(sequence) * cFrames;
    header.write(datagram.data());
    std::copy(payload.begin(), payload.end(), datagram.begin() + Core::Net::RtpHeader::cFixedSize);
    return datagram;
}

std::vector<OpusSource::Bytes> OpusSource::datagrams(const std::vector<Bytes>& packets, std::uint16_t firstSequence)
{
    std::vector<Bytes> out;
    // The cast wraps 65535 to 0, as RTP sequence numbers do.
    for (std::size_t i = 0; i < packets.size(); ++i)
        out.push_back(datagram(static_cast<std::uint16_t>(firstSequence + i), packets[i]));
    return out;
}

std::vector<std::int16_t> OpusSource::decode(const std::vector<Bytes>& packets)
{
    int error = 0;
    OpusDecoder* decoder = opus_decoder_create(48000, 2, &error);
    std::vector<std::int16_t> out;
    // 5760 frames are 120 ms at 48 kHz, the longest an Opus packet can last, for two channels.
    std::vector<std::int16_t> block(5760 * 2);
    for (const Bytes& packet : packets) {
        const int frames =
            opus_decode(decoder, packet.data(), static_cast<opus_int32>(packet.size()), block.data(), 5760, 0);
        // The decoder counts frames per channel, hence the factor of two; a packet that fails to
        // decode adds nothing.
        if (frames > 0)
            out.insert(out.end(), block.begin(), block.begin() + frames * 2);
    }
    opus_decoder_destroy(decoder);
    return out;
}

} // namespace AudioTest
