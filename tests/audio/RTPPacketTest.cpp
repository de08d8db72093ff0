/*
 * Checks how RTPPacket parses a received datagram. One table drives the limits on length and
 * header and where the payload starts and ends; a second drives the marks of a fragmented NAL unit
 * at the start of the payload. Both build their input with one helper, whose fixed sequence number
 * and timestamp are what the first test reads back.
 */
#include "audio/RTPPacket.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Core::Net::RTPPacket;

// Bytes past the header count up from 0x40, so a payload read from a wrong offset shows. Below 12
// bytes no header is written and `first` is ignored.
std::vector<std::uint8_t> datagram(std::size_t length, std::uint8_t first = 0x80)
{
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(0x40 + i % 64);
    if (length >= 12) {
        bytes[0] = first;
        bytes[1] = 105;
        bytes[2] = 0x12;
        bytes[3] = 0x34;
        bytes[4] = 0xDE;
        bytes[5] = 0xAD;
        bytes[6] = 0xBE;
        bytes[7] = 0xEF;
    }
    return bytes;
}

TEST(RTPPacket, AcceptsOnlyWhatFitsItsHeaderAndBuffer)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int length;
        bool valid;
        int payloadOffset;
        int payloadLength;
    };
    // The low four bits of the first byte count CSRCs of 4 bytes each: 0x82 moves the payload to
    // 12 + 2 * 4 = 20, while 0x8F would need 72 bytes.
    auto twoCsrc = datagram(100, 0x82);
    auto extension = datagram(100, 0x90);
    extension[14] = 0; // two words of extension after its 4-byte header
    extension[15] = 2;
    auto padding = datagram(100, 0xA0);
    // The last byte counts the padding, itself included: 100 - 12 - 3 leaves 85.
    padding[99] = 3;
    auto badPadding = datagram(100, 0xA0);
    badPadding[99] = 0;
    const std::vector<Case> cases = {
        {"11 bytes", datagram(11), 11, false, 0, 0},
        {"12 bytes, empty payload", datagram(12), 12, true, 12, 0},
        {"1504 bytes", datagram(1504), 1504, true, 12, 1492},
        {"1505 bytes", datagram(1505), 1505, false, 0, 0},
        {"1600 bytes", datagram(1600), 1600, false, 0, 0},
        {"negative length", datagram(12), -1, false, 0, 0},
        {"two CSRCs", twoCsrc, 100, true, 20, 80},
        {"CSRCs longer than the datagram", datagram(20, 0x8F), 20, false, 0, 0},
        {"version 1", datagram(100, 0x40), 100, false, 0, 0},
        {"extension skipped", extension, 100, true, 24, 76},
        {"padding removed", padding, 100, true, 12, 85},
        {"padding of 0", badPadding, 100, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RTPPacket packet(c.bytes.data(), c.length);
        ASSERT_EQ(packet.isValid(), c.valid);
        EXPECT_EQ(packet.capacity(), 1504);
        if (!c.valid)
            continue;
        EXPECT_EQ(packet.sequenceNumber(), 0x1234);
        EXPECT_EQ(packet.timeStamp(), 0xDEADBEEFu);
        // size(true) is the whole datagram, padding included, whereas data(true) points at the
        // payload.
        EXPECT_EQ(packet.size(true), c.length);
        EXPECT_EQ(packet.size(false), c.payloadLength);
        EXPECT_EQ(packet.data(false), packet.data(true) - c.payloadOffset);
        // The 12-byte datagram has no byte at offset 12 to compare.
        if (c.payloadLength > 0) {
            EXPECT_EQ(packet.data(true)[0], c.bytes[static_cast<std::size_t>(c.payloadOffset)]);
        }
    }
}

TEST(RTPPacket, ReadsFragmentationUnitMarks)
{
    struct Case
    {
        std::uint8_t indicator;
        std::uint8_t header;
        bool partial;
        bool first;
        bool last;
        std::uint8_t nal;
    };
    // 0x7C is type 28, a fragment; the next byte holds start (0x80), end (0x40) and the real type.
    // The rebuilt byte is (0x7C & 0xE0) | (0x85 & 0x1F) = 0x65. In the last row 0x88 has the top
    // bit set, but type 5 is no fragment, so it marks no start.
    for (const Case& c : {Case{0x7C, 0x85, true, true, false, 0x65}, Case{0x7C, 0x45, true, false, true, 0x65},
                          Case{0x65, 0x88, false, false, false, 0x68}}) {
        auto bytes = datagram(40);
        bytes[12] = c.indicator;
        bytes[13] = c.header;
        const RTPPacket packet(bytes.data(), 40);
        EXPECT_EQ(packet.nalType(), c.indicator & 0x1F);
        EXPECT_EQ(packet.isPartialFrame(), c.partial);
        EXPECT_EQ(packet.isFirst(), c.first);
        EXPECT_EQ(packet.isLast(), c.last);
        EXPECT_EQ(packet.buildNal(), c.nal);
    }
}

} // namespace
