#include "OpusSource.h"

#include "audio/AudioRender.h"
#include "net/RtpHeader.h"

#include <opus/opus.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using AudioTest::OpusSource;

TEST(AudioRender, TakesOpusRtpOnly)
{
    Core::Audio::AudioRender audio;
    audio.init();
    OpusSource source(1000, 0.3);
    const auto packets = source.packets(1);
    const auto opus = OpusSource::datagram(7, packets[0]);
    auto other = opus;
    other[1] = 96;
    const std::array<std::uint8_t, 5> shortPacket = {0x80, 105, 0, 1, 2};
    EXPECT_FALSE(audio.decodePacket(other.data(), static_cast<unsigned>(other.size())));
    EXPECT_FALSE(audio.decodePacket(shortPacket.data(), static_cast<unsigned>(shortPacket.size())));
    EXPECT_FALSE(audio.decodePacket(opus.data(), 0));
    EXPECT_EQ(audio.playbackBuffered(), 0u);
    EXPECT_TRUE(audio.decodePacket(opus.data(), static_cast<unsigned>(opus.size())));
    // One 20 ms packet of 48 kHz stereo waits for the output.
    EXPECT_EQ(audio.playbackBuffered(), 1920u);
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
