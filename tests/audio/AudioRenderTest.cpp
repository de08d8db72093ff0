#include "audio/AudioRender.h"
#include "net/RtpHeader.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

std::vector<std::uint8_t> rtp(std::uint8_t payloadType, std::size_t payload)
{
    std::vector<std::uint8_t> packet(Core::Net::RtpHeader::cFixedSize + payload, 0xAB);
    Core::Net::RtpHeader header;
    header.payloadType = payloadType;
    header.sequence = 7;
    header.write(packet.data());
    return packet;
}

TEST(AudioRender, TakesOpusRtpOnly)
{
    Core::Audio::AudioRender audio;
    const auto opus = rtp(105, 80);
    const auto other = rtp(96, 80);
    const std::array<std::uint8_t, 5> shortPacket = {0x80, 105, 0, 1, 2};
    EXPECT_TRUE(audio.decodePacket(opus.data(), static_cast<unsigned>(opus.size())));
    EXPECT_FALSE(audio.decodePacket(other.data(), static_cast<unsigned>(other.size())));
    EXPECT_FALSE(audio.decodePacket(shortPacket.data(), static_cast<unsigned>(shortPacket.size())));
    EXPECT_FALSE(audio.decodePacket(opus.data(), 0));
    EXPECT_EQ(audio.packetsTaken(), 1u);
    EXPECT_FALSE(audio.isPlaying());
}

} // namespace
