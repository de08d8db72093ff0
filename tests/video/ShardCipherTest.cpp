#include "video/rs/ShardCipher.h"
#include "peers/VideoDatagramBuilder.h"

#include <gtest/gtest.h>

#include <vector>

using Core::Video::RS::ShardCipher;
using Peers::VideoDatagramBuilder;

namespace {

// Every data shard has an IV of its own, so what one call decrypts must not depend on the
// calls before it: other groups, other shards, a first block alone, a refused call.
TEST(ShardCipherTest, EachShardDecryptsUnderItsOwnIvWhateverCameBefore)
{
    VideoDatagramBuilder builder;
    const int payload = builder.payloadSize();
    struct Group
    {
        std::uint16_t number;
        QByteArray unit;
        std::vector<VideoDatagramBuilder::Datagram> datagrams;
    };
    std::vector<Group> groups = {{7, {}, {}}, {65535, {}, {}}};
    for (Group& g : groups) {
        g.unit.resize(3 * payload);
        for (int i = 0; i < g.unit.size(); ++i)
            g.unit[i] = static_cast<char>((i * 29 + g.number) & 0xff);
        ASSERT_TRUE(builder.append(g.unit, g.number, &g.datagrams));
    }

    ShardCipher cipher;
    ASSERT_TRUE(cipher.setKey(builder.key().data()));
    struct Call
    {
        int group;
        std::uint16_t index;
        int bytes;
        int result;
    };
    const Call calls[] = {
        {1, 1, payload, payload},
        {0, 0, ShardCipher::cBlock, ShardCipher::cBlock}, // a key frame's first block
        {0, 2, payload, payload},
        {0, 1, 20, -1}, // a part of a block
        {0, 0, payload, payload},
        {1, 0, 0, 0},
        {1, 0, 5 * ShardCipher::cBlock, 5 * ShardCipher::cBlock},
        {0, 1, payload, payload},
        {0, 1, payload, payload}, // the same shard again
        {1, 2, payload, payload},
    };
    for (const Call& c : calls) {
        const Group& g = groups[c.group];
        const auto* in = reinterpret_cast<const std::uint8_t*>(g.datagrams[c.index].bytes.constData()) +
                         VideoDatagramBuilder::kHeaderSize;
        QByteArray out(payload, '\0');
        EXPECT_EQ(cipher.decrypt(g.number, c.index, in, c.bytes, reinterpret_cast<std::uint8_t*>(out.data())), c.result)
            << g.number << " " << c.index << " " << c.bytes;
        if (c.result > 0) {
            EXPECT_EQ(out.left(c.bytes), g.unit.mid(c.index * payload, c.bytes)) << g.number << " " << c.index;
        }
    }
}

} // namespace
