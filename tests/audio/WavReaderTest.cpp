/*
 * Checks a WAV reader against images built in memory, so the bytes it should return are known
 * beforehand. The small writers assemble a RIFF file from the inside out: integers into chunks,
 * then chunks into an image whose sizes are computed from its content. The tests vary or cut such
 * an image, open it from memory or from disk, and drain it in blocks until a read returns 0. What
 * came out is then compared with the audio bytes that went in.
 */
#include "audio/WavReader.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Core::Audio::WavReader;

// Low byte first, as RIFF stores its integers: 0xAC44 becomes 44 AC. The cast drops the high bits.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The low half goes first, so 44100 is written as 44 AC 00 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// The id must have four characters. The size field counts the body without its padding, and an odd
// body gets one zero byte so that the next chunk starts at an even offset. The 15-byte LIST body
// used below is written as 16 bytes with a size of 15.
void chunk(std::vector<std::uint8_t>& out, const char* id, const std::vector<std::uint8_t>& body)
{
    out.insert(out.end(), id, id + 4);
    put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2)
        out.push_back(0);
}

std::vector<std::uint8_t> format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    std::vector<std::uint8_t> body;
    put16(body, tag);
    put16(body, channels);
    put32(body, rate);
    // Bytes per second, then bytes per frame: 48000 Hz stereo at 16 bits gives 192000 and 4.
    put32(body, rate * channels * bits / 8);
    put16(body, static_cast<std::uint16_t>(channels * bits / 8));
    put16(body, bits);
    return body;
}

// A predictable pattern that starts at 1. As 7 is odd, 256 neighbouring bytes are all different,
// so a read that starts a few bytes off shows up.
std::vector<std::uint8_t> audio(std::size_t bytes)
{
    std::vector<std::uint8_t> data(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return data;
}

std::vector<std::uint8_t> wav(const std::vector<std::uint8_t>& fmt, const std::vector<std::uint8_t>& data,
                              bool withList = false)
{
    std::vector<std::uint8_t> body;
    chunk(body, "fmt ", fmt);
    if (withList)
        chunk(body, "LIST", {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 3, 0, 0, 0, 'v', 't', 0});
    chunk(body, "data", data);
    std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
    // The RIFF size also counts the four letters of WAVE. For 1000 audio bytes without a LIST
    // chunk the body is 24 + 1008 = 1032, the field says 1036 and the file has 1044 bytes.
    put32(file, static_cast<std::uint32_t>(body.size() + 4));
    file.insert(file.end(), {'W', 'A', 'V', 'E'});
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Appends just the n bytes a read reports, because the last block may be shorter than the buffer.
// A return of 0 ends the loop.
std::vector<std::uint8_t> readAll(WavReader& reader, std::size_t block)
{
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> buffer(block);
    while (const std::uint64_t n = reader.readNext(buffer.data(), buffer.size()))
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<long>(n));
    return out;
}

TEST(WavReader, TakesOnlyTheDataChunkOf16BitPcm)
{
    const auto data = audio(1000);
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> image;
        bool opens;
        std::size_t audioBytes;
    };
    auto cutInData = wav(format(1, 2, 48000, 16), data);
    // The image shrinks from 1044 to 644 bytes, so 600 audio bytes follow the 44 bytes of headers,
    // while the size fields still promise 1000.
    cutInData.resize(cutInData.size() - 400);
    auto cutInHeader = wav(format(1, 2, 48000, 16), data);
    // Thirty bytes end inside the fmt body, which starts at offset 20 and is 16 bytes long.
    cutInHeader.resize(30);
    const std::vector<Case> cases = {
        {"canonical", wav(format(1, 2, 48000, 16), data), true, 1000},
        {"with a LIST chunk", wav(format(1, 1, 44100, 16), data, true), true, 1000},
        {"data cut short", cutInData, true, 600},
        {"shorter than its header", cutInHeader, false, 0},
        {"empty", {}, false, 0},
        {"8-bit", wav(format(1, 2, 48000, 8), data), false, 0},
        {"float", wav(format(3, 2, 48000, 32), data), false, 0},
        {"no channels", wav(format(1, 0, 48000, 16), data), false, 0},
        {"not RIFF", std::vector<std::uint8_t>(64, 'x'), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WavReader reader;
        ASSERT_EQ(reader.open(c.image.data(), c.image.size()), c.opens);
        // Read after a refused open as well, where the reader must give no bytes at all.
        const auto got = readAll(reader, 256);
        ASSERT_EQ(got.size(), c.audioBytes);
        EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin()));
    }
}

TEST(WavReader, ReadsBlocksToTheEndAndRewinds)
{
    // One full block of 4096 and a rest of 1000, so that the second read is short and the third
    // finds the end.
    const auto data = audio(5096);
    const auto image = wav(format(1, 1, 16000, 16), data);
    WavReader reader;
    ASSERT_TRUE(reader.open(image.data(), image.size()));
    EXPECT_EQ(reader.header().sampleRate, 16000u);
    EXPECT_EQ(reader.header().channels, 1);
    std::vector<std::uint8_t> block(4096);
    EXPECT_EQ(reader.readNext(block.data(), 4096), 4096u);
    EXPECT_EQ(reader.readNext(block.data(), 4096), 1000u);
    EXPECT_EQ(reader.readNext(block.data(), 4096), 0u);
    reader.resetToBegin();
    EXPECT_EQ(reader.readNext(block.data(), 4096), 4096u);
    EXPECT_EQ(block[0], data[0]);
    reader.close();
    EXPECT_EQ(reader.readNext(block.data(), 4096), 0u);
    EXPECT_FALSE(reader.open(nullptr, 0));
}

TEST(WavReader, ReadsFromAFile)
{
    const auto data = audio(3000);
    const auto image = wav(format(1, 2, 44100, 16), data, true);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
    // Closing writes the buffered bytes out, so the reader sees the whole file when it opens it by
    // name. The temporary file stays on disk until its object is destroyed.
    file.close();

    WavReader reader;
    ASSERT_TRUE(reader.open(file.fileName().toStdString()));
    EXPECT_EQ(reader.header().sampleRate, 44100u);
    EXPECT_EQ(readAll(reader, 1024), data);
    reader.resetToBegin();
    // A block of 999 leaves a last read of 3 bytes, so the result must not depend on how the
    // blocks divide the audio.
    EXPECT_EQ(readAll(reader, 999), data);
    EXPECT_FALSE(reader.open(file.fileName().toStdString() + ".missing"));
}

} // namespace
