/*
 * Writes one RTP header and parses it back, then edits the same buffer by hand to check how the
 * optional parts move the payload and which packets are refused.
 */
#include "net/RtpHeader.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(RtpHeader, ReadsWhatItWritesAndSkipsOptionalParts)
{
    Core::Net::RtpHeader header;
    header.marker = true;
    header.sequence = 0xBEEF;
    header.timestamp = 0x01020304;
    header.ssrc = 0xCAFEF00D;
    std::array<std::uint8_t, 32> packet{};
    header.write(packet.data());
    auto parsed = Core::Net::RtpHeader::parse(packet.data(), 20);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->header.marker);
    EXPECT_EQ(parsed->header.payloadType, 105);
    EXPECT_EQ(parsed->header.sequence, 0xBEEF);
    EXPECT_EQ(parsed->header.timestamp, 0x01020304u);
    EXPECT_EQ(parsed->header.ssrc, 0xCAFEF00Du);
    EXPECT_EQ(parsed->payloadOffset, 12u);
    EXPECT_EQ(parsed->payloadLength, 8u);

    // One CSRC, an extension of one word and two bytes of padding.
    packet[0] = 0x80 | 0x20 | 0x10 | 0x01;
    // The 12 header bytes and the 4 of the CSRC put the extension at 16. Its own 4 bytes and one
    // word of data end at 24, and 32 - 24 - 2 leaves 6.
    packet[16] = 0xBE;
    packet[17] = 0xDE;
    packet[18] = 0;
    packet[19] = 1;
    packet[31] = 2;
    parsed = Core::Net::RtpHeader::parse(packet.data(), packet.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->payloadOffset, 24u);
    EXPECT_EQ(parsed->payloadLength, 6u);

    packet[31] = 40; // padding longer than the payload
    EXPECT_FALSE(Core::Net::RtpHeader::parse(packet.data(), packet.size()));
    // This clears the padding bit too, so the 40 in the last byte plays no part.
    packet[0] = 0x40; // version 1
    EXPECT_FALSE(Core::Net::RtpHeader::parse(packet.data(), packet.size()));
}

} // namespace
