/*
 * Checks the builder's datagrams against results worked out separately: headers are read byte by
 * byte, payloads are decrypted with plain OpenSSL calls, and parity is recomputed with field
 * arithmetic. The helpers turn datagrams back into full-size shards and shards back into frame
 * bytes, which the tests compare with the units that went in. Further checks cover refused
 * settings, number wrap-around, and repair after as many losses as there are parity shards.
 */
#include "peers/VideoDatagramBuilder.h"
#include "peers/AnnexBSplitter.h"
#include "peers/VideoFixtures.h"

#include "video/rs/ReedSolomon.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using Peers::AnnexBSplitter;
using Peers::VideoDatagramBuilder;
using Datagram = VideoDatagramBuilder::Datagram;

namespace {

// Each byte goes through quint8 first; where char is signed, a low byte of 0xff would otherwise
// sign-extend and overwrite the high byte.
std::uint16_t le16(const QByteArray& bytes, int at)
{
    return static_cast<std::uint16_t>(static_cast<quint8>(bytes[at]) | static_cast<quint8>(bytes[at + 1]) << 8);
}

QByteArray randomUnit(int size, unsigned seed)
{
    // The standard fixes the output of mt19937 for a given seed, so a failing case repeats with
    // the same bytes on every platform.
    std::mt19937 random(seed);
    QByteArray unit(size, Qt::Uninitialized);
    for (char& c : unit)
        c = static_cast<char>(random());
    return unit;
}

// Decrypts a data shard's whole blocks with OpenSSL alone and keeps its frame bytes.
QByteArray frameBytes(const VideoDatagramBuilder& builder, const std::uint8_t* shard, int cipherBytes,
                      std::uint16_t group, std::uint16_t index)
{
    // The length field isn't encrypted, so it can be read before decryption; it later cuts off the
    // zero fill behind the frame bytes.
    const std::uint16_t length = static_cast<std::uint16_t>(shard[0] | shard[1] << 8);
    // Written out here rather than taken from the builder, so a wrong IV there shows.
    unsigned char iv[16] = {};
    iv[6] = group & 0xff;
    iv[7] = group >> 8;
    iv[14] = index & 0xff;
    iv[15] = index >> 8;
    QByteArray plain(cipherBytes, Qt::Uninitialized);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0;
    EXPECT_EQ(EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, builder.key().data(), iv), 1);
    // With padding left on, OpenSSL would hold back the final block as possible padding and
    // written would come out 16 short.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EXPECT_EQ(EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &written, shard + 2, cipherBytes),
              1);
    EXPECT_EQ(written, cipherBytes);
    EVP_CIPHER_CTX_free(ctx);
    return plain.left(length);
}

// The group's shards as a receiver holds them: payload + 2 bytes each, short datagrams zero-tailed.
std::vector<std::vector<std::uint8_t>> shardsOf(const VideoDatagramBuilder& builder, const std::vector<Datagram>& group)
{
    std::vector<std::vector<std::uint8_t>> shards;
    for (const Datagram& d : group) {
        // Zero-filled at full size, so a truncated datagram ends up with the same tail the builder
        // assumed when it computed the parity. The equal lengths also let the parity loop index
        // all shards alike.
        std::vector<std::uint8_t> shard(builder.shardSize(), 0);
        std::memcpy(shard.data(), d.bytes.constData() + VideoDatagramBuilder::kLengthOffset,
                    d.bytes.size() - VideoDatagramBuilder::kLengthOffset);
        shards.push_back(std::move(shard));
    }
    return shards;
}

} // namespace

TEST(VideoDatagramBuilder, HeaderFieldsWrapFromAnyStart)
{
    struct Case
    {
        std::uint16_t sequence;
        std::uint16_t group;
        int packetSize;
        int parity;
    };
    // The units below give 4, 1 and 1 data shards. In the first case that makes 6 datagrams in the
    // first group, so sequence 65530 reaches 0 exactly at the second group, and the groups run
    // 65534, 65535, 0. The third wraps after a single datagram and uses the smallest packet, one
    // cipher block of payload; the fourth crosses the signed 16-bit limit.
    const Case cases[] = {{65530, 65534, 1420, 2}, {0, 0, 1420, 1}, {65535, 65535, 28, 3}, {32767, 12, 604, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sequence " << c.sequence << " group " << c.group);
        VideoDatagramBuilder builder;
        ASSERT_TRUE(builder.setPacketSize(c.packetSize));
        builder.setParityCount(c.parity);
        builder.setNextSequence(c.sequence);
        builder.setNextGroup(c.group);
        const int payload = c.packetSize - 12;
        // A remainder of 5 bytes in a fourth shard, an exact fit, and a single byte: the edges of
        // the rounding in the shard count.
        const std::vector<QByteArray> units = {randomUnit(3 * payload + 5, 1), randomUnit(payload, 2),
                                               randomUnit(1, 3)};
        const std::vector<Datagram> all = builder.buildStream(units);

        std::uint16_t sequence = c.sequence;
        std::size_t at = 0;
        for (std::size_t u = 0; u < units.size(); ++u) {
            const int k = (units[u].size() + payload - 1) / payload;
            // The sequence runs on through parity shards and across groups, and wraps by itself as
            // a 16-bit value.
            for (int j = 0; j < k + c.parity; ++j, ++at, ++sequence) {
                ASSERT_LT(at, all.size());
                const Datagram& d = all[at];
                // Even the one-byte unit fills whole datagrams, since the short last shard is off
                // here.
                EXPECT_EQ(d.bytes.size(), c.packetSize);
                EXPECT_EQ(le16(d.bytes, 0), sequence);
                EXPECT_EQ(le16(d.bytes, 2), static_cast<std::uint16_t>(c.group + u));
                EXPECT_EQ(le16(d.bytes, 4), j);
                EXPECT_EQ(le16(d.bytes, 6), k);
                EXPECT_EQ(le16(d.bytes, 8), k + c.parity);
                EXPECT_EQ(le16(d.bytes, 10), d.length);
                EXPECT_EQ(d.sequence, sequence);
                EXPECT_EQ(d.isData(), j < k);
                if (j < k) {
                    // The last data shard holds what is left: for 3 * payload + 5 bytes that is 5.
                    // Parity lengths aren't byte counts, so they are left out here.
                    EXPECT_EQ(d.length, j + 1 < k ? payload : units[u].size() - (k - 1) * payload);
                }
            }
        }
        // Without this, surplus datagrams at the end would go unnoticed.
        EXPECT_EQ(at, all.size());
        EXPECT_EQ(builder.nextSequence(), sequence);
        EXPECT_EQ(builder.nextGroup(), static_cast<std::uint16_t>(c.group + units.size()));
    }
}

TEST(VideoDatagramBuilder, RefusesWhatCannotBeSent)
{
    VideoDatagramBuilder builder;
    // 12 and 27 are below the minimum of 28, 1421 is above the maximum, and 29 and 1419 leave
    // payloads of 17 and 1407, which aren't whole blocks.
    for (int size : {12, 27, 29, 1421, 1419})
        EXPECT_FALSE(builder.setPacketSize(size)) << size;
    EXPECT_EQ(builder.packetSize(), 1420);
    // Besides the empty text, these are 31 digits, 32 characters ending in a non-digit, and a full
    // key followed by a bad digit: characters beyond the 16 bytes used are still checked. The
    // 33-digit key further down shows that an odd count is no obstacle.
    for (const char* text : {"", "000102030405060708090a0b0c0d0e0", "000102030405060708090a0b0c0d0e0g",
                             "000102030405060708090a0b0c0d0e0f0g"})
        EXPECT_FALSE(builder.setKeyText(text)) << text;
    ASSERT_TRUE(builder.setKeyText("000102030405060708090A0B0C0D0E0F"));
    EXPECT_EQ(builder.keyText(), "000102030405060708090a0b0c0d0e0f");
    ASSERT_TRUE(builder.setKeyText("101112131415161718191a1b1c1d1e1f2"));
    EXPECT_EQ(builder.keyText(), "101112131415161718191a1b1c1d1e1f") << "a longer key is its first 16 bytes";

    std::vector<Datagram> out;
    // An empty unit needs 0 shards, and one byte over 255 payloads needs 256, leaving no room for
    // parity. At exactly 255 payloads the default rule asks for 51 parity shards and is clamped to
    // 1, hence 256 datagrams.
    EXPECT_FALSE(builder.append(QByteArray(), 0, &out));
    EXPECT_FALSE(builder.append(QByteArray(255 * 1408 + 1, 'x'), 0, &out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(builder.append(QByteArray(255 * 1408, 'x'), 0, &out));
    EXPECT_EQ(out.size(), 256u);
}

// Decrypting and joining the data shards gives the unit back, and any loss the parity
// covers rebuilds them, short last datagram or not.
TEST(VideoDatagramBuilder, ShardsDecryptAndRepairToTheUnit)
{
    struct Case
    {
        int unitBytes;
        int parity;
        bool shortLast;
        std::vector<int> lost; // shard indexes
    };
    // Each case loses as many shards as it has parity, the most that can be repaired. The losses
    // cover a group's only data shard, data shards alone, the short last shard, and mixes of data
    // and parity: 1408 * 60 + 1 bytes make 61 data shards, so indexes 61 to 65 there are parity.
    // In the last case 1407 bytes round up to a full payload, so the "short" datagram is as long
    // as the others.
    const std::vector<Case> cases = {
        {1, 1, false, {0}},
        {1408 * 4, 2, false, {0, 2}},
        {1408 * 10 + 17, 3, true, {3, 9, 10}},
        {1408 * 10 + 17, 3, true, {10, 11, 12}},
        {1408 * 60 + 1, 12, false, {0, 7, 20, 33, 45, 59, 60, 61, 62, 63, 64, 65}},
        {1408 * 2 + 1407, 1, true, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unitBytes << " bytes, short " << c.shortLast);
        VideoDatagramBuilder builder;
        builder.setParityCount(c.parity);
        builder.setShortLastShard(c.shortLast);
        const QByteArray unit = randomUnit(c.unitBytes, c.unitBytes);
        std::vector<Datagram> group;
        ASSERT_TRUE(builder.append(unit, 777, &group));
        const int k = group.front().dataCount;
        const int n = group.front().total;
        ASSERT_EQ(n, k + c.parity);

        // For 17 bytes in the last shard this gives 32, so a shortened datagram is 12 + 32 = 44
        // bytes long.
        const int lastCipher = (unit.size() - (k - 1) * 1408 + 15) / 16 * 16;
        EXPECT_EQ(group[k - 1].bytes.size(), c.shortLast ? 12 + lastCipher : 1420);

        std::vector<std::vector<std::uint8_t>> shards = shardsOf(builder, group);
        QByteArray joined;
        // A shortened shard is decrypted over its zero tail as well. That yields junk behind the
        // real blocks, but a CBC block depends only on its own and the preceding ciphertext, so
        // the bytes within the length field's count are intact.
        for (int j = 0; j < k; ++j)
            joined += frameBytes(builder, shards[j].data(), 1408, 777, j);
        EXPECT_EQ(joined, unit);

        // Parity shard i is the sum over j of 1 / ((n - k + j) xor i) times data shard j,
        // length fields included.
        for (int i = 0; i < n - k; ++i) {
            std::vector<std::uint8_t> parity(builder.shardSize(), 0);
            for (int j = 0; j < k; ++j) {
                // i is below n - k and n - k + j is not, so the two differ, the xor is never 0 and
                // the inverse exists. With n at most 256 both also fit in a byte.
                const std::uint8_t coefficient = gf_inverse(static_cast<std::uint8_t>((n - k + j) ^ i));
                for (int b = 0; b < builder.shardSize(); ++b)
                    parity[b] ^= gf_mul(coefficient, shards[j][b]);
            }
            EXPECT_EQ(parity, shards[k + i]) << "parity shard " << i;
            EXPECT_EQ(group[k + i].length, parity[0] | parity[1] << 8);
        }

        std::vector<std::uint8_t> marks(n, 0);
        // Copied before the lost shards are wiped, as the reference for the repair.
        const std::vector<std::vector<std::uint8_t>> original = shards;
        for (int j : c.lost) {
            // A mark of 1 tells the decoder the shard is missing. Zeroing it as well means that a
            // shard left unrepaired can't pass on its old content.
            marks[j] = 1;
            std::fill(shards[j].begin(), shards[j].end(), 0);
        }
        std::vector<std::uint8_t*> pointers;
        for (auto& shard : shards)
            pointers.push_back(shard.data());
        // A code made here from k and n - k alone, as a receiver can do from the header, rather
        // than the one the builder used.
        reed_solomon_code* code = reed_solomon_new(k, n - k);
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(reed_solomon_reconstruct(code, pointers.data(), marks.data(), n, builder.shardSize()), 0);
        reed_solomon_release(code);
        // Only data shards are compared, as the unit is made of nothing else.
        for (int j = 0; j < k; ++j)
            EXPECT_EQ(shards[j], original[j]) << "data shard " << j;
    }
}

// The encoder's units come back from their datagrams as the frames a receiver hands on,
// and shard 0's first block tells key units apart the way the receiver looks at it.
TEST(VideoDatagramBuilder, EncodedStreamsComeBackFromTheirDatagrams)
{
    struct Stream
    {
        const char* path;
        AnnexBSplitter::Codec codec;
        int packetSize;
    };
    // A packet size of 524 leaves 512 bytes of payload, or 32 blocks, so the second stream is cut
    // into smaller shards than the first.
    for (const Stream& s : {Stream{Peers::VideoFixtures::h264Path, AnnexBSplitter::H264, 1420},
                            Stream{Peers::VideoFixtures::h265Path, AnnexBSplitter::H265, 524}}) {
        SCOPED_TRACE(s.path);
        const AnnexBSplitter splitter(s.codec);
        const std::vector<QByteArray> units = splitter.splitFile(s.path);
        ASSERT_EQ(units.size(), std::size_t(Peers::VideoFixtures::frames));
        VideoDatagramBuilder builder;
        ASSERT_TRUE(builder.setPacketSize(s.packetSize));
        // From 65530 the seventh unit gets group 0, so the comparisons below run across the wrap.
        builder.setNextGroup(65530);
        builder.setNextSequence(65000);
        const std::vector<Datagram> all = builder.buildStream(units);

        std::size_t at = 0;
        for (std::size_t u = 0; u < units.size(); ++u) {
            ASSERT_LT(at, all.size());
            const std::uint16_t group = all[at].group;
            ASSERT_EQ(group, static_cast<std::uint16_t>(65530 + u));
            const int k = all[at].dataCount;
            // The header's total marks off the group, parity included; at then points to the next
            // unit's first datagram.
            const std::vector<Datagram> shards(all.begin() + at, all.begin() + at + all[at].total);
            at += shards.size();
            const auto held = shardsOf(builder, shards);
            // With an empty unit this is just the two group bytes, to which the decrypted shards
            // are added in index order.
            QByteArray frame = VideoDatagramBuilder::expectedFrame(QByteArray(), group);
            for (int j = 0; j < k; ++j)
                frame += frameBytes(builder, held[j].data(), builder.payloadSize(), group, j);
            EXPECT_EQ(frame, VideoDatagramBuilder::expectedFrame(units[u], group)) << "unit " << u;

            // The first CBC block needs only the IV and its own ciphertext, so 16 bytes can be
            // decrypted without the rest of the shard. Its first five bytes must be enough for
            // isKey() to give the same answer as for the whole unit.
            const QByteArray firstBlock = frameBytes(builder, held[0].data(), 16, group, 0);
            EXPECT_EQ(firstBlock, units[u].left(16));
            EXPECT_EQ(splitter.isKey(firstBlock.left(5)), splitter.isKey(units[u])) << "unit " << u;
        }
        EXPECT_EQ(at, all.size());
    }
}
