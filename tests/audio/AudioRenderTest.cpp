#include "OpusSource.h"

#include "audio/AudioRender.h"
#include "net/RtpHeader.h"

#include <opus/opus.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using AudioTest::OpusSource;

// Hosts number their Opus payloads as they like and mark talk spurts: every RTP datagram is
// the session's sound whatever its payload type and marker bit; only what is no RTP is dropped.
TEST(AudioRender, TakesOpusRtpWhateverItsPayloadTypeAndMarker)
{
    Core::Audio::AudioRender audio;
    audio.init();
    OpusSource source(1000, 0.3);
    const auto packets = source.packets(3);
    const std::array<std::uint8_t, 5> shortPacket = {0x80, 105, 0, 1, 2};
    EXPECT_FALSE(audio.decodePacket(shortPacket.data(), static_cast<unsigned>(shortPacket.size())));
    const auto first = OpusSource::datagram(7, packets[0]);
    EXPECT_FALSE(audio.decodePacket(first.data(), 0));
    EXPECT_EQ(audio.playbackBuffered(), 0u);
    const std::uint8_t typeAndMarker[] = {105, 0x80 | 96, 0};
    for (std::size_t i = 0; i < packets.size(); ++i) {
        auto datagram = OpusSource::datagram(static_cast<std::uint16_t>(7 + i), packets[i]);
        datagram[1] = typeAndMarker[i];
        EXPECT_TRUE(audio.decodePacket(datagram.data(), static_cast<unsigned>(datagram.size()))) << int(datagram[1]);
        // Each 20 ms packet of 48 kHz stereo waits for the output.
        EXPECT_EQ(audio.playbackBuffered(), 1920u * (i + 1)) << int(datagram[1]);
    }
    EXPECT_FALSE(audio.isPlaying());
}

// The longest packet Opus has, 120 ms, decodes whole into the ring.
TEST(AudioRender, DecodesTheLongestOpusPacket)
{
    Core::Audio::AudioRender audio;
    audio.init();
    int error = 0;
    OpusEncoder* encoder = opus_encoder_create(48000, 2, OPUS_APPLICATION_AUDIO, &error);
    const std::vector<std::int16_t> pcm(5760 * 2, 1000);
    std::vector<std::uint8_t> packet(1400);
    const opus_int32 length = opus_encode(encoder, pcm.data(), 5760, packet.data(), 1400);
    opus_encoder_destroy(encoder);
    ASSERT_GT(length, 0);
    packet.resize(static_cast<std::size_t>(length));
    const auto datagram = OpusSource::datagram(1, packet);
    EXPECT_TRUE(audio.decodePacket(datagram.data(), static_cast<unsigned>(datagram.size())));
    EXPECT_EQ(audio.playbackBuffered(), 11520u);
}

} // namespace
