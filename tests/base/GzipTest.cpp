/*
 * Checks zlib compression and decompression on generated data. Input for the decompressor is
 * packed by zlib directly, so its tests do not depend on the project's own compressor, which is
 * then tested by a round trip.
 */
#include "base/Gzip.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// The i / 97 term shifts the sequence as it goes on, so it does not simply repeat every 256 bytes.
QByteArray pattern(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 31 + i / 97) & 0xFF);
    return data;
}

QByteArray zlibOf(const QByteArray& data)
{
    // compressBound gives the worst case for the buffer. compress2 then overwrites size with the
    // length really used, to which the array is cut.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<int>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
              static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
    out.resize(static_cast<int>(size));
    return out;
}

TEST(Gzip, InflatesWithinTheTwoAttempts)
{
    struct Row
    {
        int size;
        bool ok;
    };
    // The limit lies at 276480, three times 92160: that size still inflates and one byte more
    // fails.
    for (const Row row : {Row{1, true}, Row{92160, true}, Row{92161, true}, Row{100000, true}, Row{276480, true},
                          Row{276481, false}, Row{300000, false}}) {
        const QByteArray original = pattern(row.size);
        // Old content shows whether output is replaced on success and emptied on failure.
        QByteArray output("stale");
        EXPECT_EQ(Core::Gzip::decompress(zlibOf(original), output), row.ok) << row.size;
        if (row.ok)
            EXPECT_EQ(output, original) << row.size;
        else
            EXPECT_TRUE(output.isEmpty()) << row.size;
    }
}

TEST(Gzip, RejectsEmptyAndDamagedInput)
{
    QByteArray output("stale");
    EXPECT_FALSE(Core::Gzip::decompress(QByteArray(), output));
    EXPECT_TRUE(output.isEmpty());

    QByteArray damaged = zlibOf(pattern(5000));
    // The XOR flips four bits in the middle, so the byte is sure to differ.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5A);
    EXPECT_FALSE(Core::Gzip::decompress(damaged, output));
    EXPECT_TRUE(output.isEmpty());

    EXPECT_FALSE(Core::Gzip::decompress(zlibOf(pattern(5000)).left(20), output));
    EXPECT_FALSE(Core::Gzip::decompress(QByteArray("not zlib at all"), output));
}

TEST(Gzip, CompressProducesZlibFormat)
{
    EXPECT_TRUE(Core::Gzip::compress(QByteArray()).isEmpty());
    const QByteArray original = pattern(70000);
    const QByteArray packed = Core::Gzip::compress(original);
    ASSERT_FALSE(packed.isEmpty());
    EXPECT_EQ(static_cast<unsigned char>(packed[0]) & 0x0F, 8); // deflate, RFC 1950 header
    QByteArray output;
    ASSERT_TRUE(Core::Gzip::decompress(packed, output));
    EXPECT_EQ(output, original);
}

} // namespace
