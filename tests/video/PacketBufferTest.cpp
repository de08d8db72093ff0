#include "video/ffmpeg/PacketBuffer.h"

extern "C" {
#include <libavcodec/defs.h>
}

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Core::Video::FFMPEG::PacketBuffer;

QByteArray bytesOf(const AVPacket* packet, int size)
{
    return QByteArray(reinterpret_cast<const char*>(packet->data), size);
}

bool paddedWithZeros(const AVPacket* packet)
{
    const std::uint8_t* end = packet->data + packet->size;
    return std::all_of(end, end + AV_INPUT_BUFFER_PADDING_SIZE, [](std::uint8_t b) { return b == 0; });
}

// Each unit goes to the codec whole and followed by zeroed padding. While the codec holds a
// unit (a reference of its own, as avcodec_send_packet takes one), the next unit goes
// elsewhere and the held one stays as it was; once the codec lets go, the buffer serves
// every unit that fits it.
TEST(PacketBuffer, AUnitTheCodecHoldsIsNeverWrittenOver)
{
    PacketBuffer input;
    AVPacket* sent = av_packet_alloc();
    AVPacket* held = av_packet_alloc();
    ASSERT_TRUE(sent && held);
    const QByteArray first(3000, 'a');
    const QByteArray second(200000, 'b');
    const QByteArray third(150000, 'c');

    ASSERT_TRUE(input.fill(sent, first.constData(), static_cast<unsigned>(first.size())));
    EXPECT_EQ(bytesOf(sent, sent->size), first);
    EXPECT_TRUE(paddedWithZeros(sent));
    ASSERT_EQ(av_packet_ref(held, sent), 0);
    EXPECT_EQ(held->data, sent->data) << "the codec refers to the unit instead of copying it";
    av_packet_unref(sent);

    ASSERT_TRUE(input.fill(sent, second.constData(), static_cast<unsigned>(second.size())));
    EXPECT_NE(sent->data, held->data);
    EXPECT_EQ(bytesOf(held, first.size()), first) << "the held unit was written over";
    EXPECT_EQ(bytesOf(sent, sent->size), second);
    EXPECT_TRUE(paddedWithZeros(sent));
    av_packet_unref(held);
    av_packet_unref(sent);

    // The codec's memory comes from av_malloc, which no allocation count sees: a buffer used
    // again is one at the same place.
    const std::uint8_t* steady = nullptr;
    for (int i = 0; i < 6; ++i) {
        const QByteArray& unit = i % 2 ? second : third;
        ASSERT_TRUE(input.fill(sent, unit.constData(), static_cast<unsigned>(unit.size())));
        EXPECT_EQ(bytesOf(sent, sent->size), unit);
        EXPECT_TRUE(paddedWithZeros(sent));
        if (i == 0)
            steady = sent->data;
        EXPECT_EQ(sent->data, steady) << "unit " << i << " got a new buffer";
        av_packet_unref(sent);
    }
    av_packet_free(&held);
    av_packet_free(&sent);
}

} // namespace
