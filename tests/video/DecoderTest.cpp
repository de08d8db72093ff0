/*
 * Feeds the receiver with datagrams and checks the frames, signals, log lines and counters that
 * come out. A typical test lets the builder cut an access unit into k data shards plus parity with
 * group(), passes chosen ones to decodePacket() through send() or sendExcept(), then empties the
 * queue with drain() and compares it with expectedFrame(), the unit behind two bytes of group
 * number. A new decoder starts at the first group it receives and hands nothing on before a key
 * frame, so the order in which groups are sent matters. Table-driven tests call makeDecoder()
 * again for a case, while the builder's settings and the fake clock carry over from one case to
 * the next.
 */
#include "VideoFixture.h"

#include "base/ThreadName.h"
#include "common/LogCapture.h"
#include "common/Wait.h"
#include "peers/AnnexBSplitter.h"
#include "peers/VideoDatagramBuilder.h"
#include "video/FrameTimestamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <random>
#include <set>
#include <thread>

using Core::Video::RS::Decoder;
using Peers::VideoDatagramBuilder;
using TestEnv::LogCapture;
using VideoTest::accessUnit;
using VideoTest::drain;
using Datagram = VideoDatagramBuilder::Datagram;

namespace {

// The largest datagram of 1420 bytes less its 12-byte header, which is 88 cipher blocks of 16
// bytes. A unit of n bytes fills n / 1408 data shards, rounded up, and many expected shard counts
// below rest on that.
constexpr int cPayload = 1408;
// The fake clock counts nanoseconds, so this is one millisecond and 1000 * cMs is one second.
constexpr std::int64_t cMs = 1000000;

// Builds a datagram with a header of the caller's choice, valid or not, and with one repeated byte
// as its payload. The header is six 16-bit fields, low byte first: n = 1025 becomes the bytes 01
// 04.
QByteArray rawDatagram(std::uint16_t seq, std::uint16_t group, std::uint16_t index, std::uint16_t k, std::uint16_t n,
                       std::uint16_t length, int bytes, char fill = 0)
{
    QByteArray d(bytes, fill);
    const std::uint16_t fields[] = {seq, group, index, k, n, length};
    // A field is written if both its bytes fit. With 11 bytes the sixth field would need byte 11,
    // so it is left out and the write stays inside the array.
    for (int i = 0; i < 6 && 2 * i + 1 < bytes; ++i) {
        d[2 * i] = static_cast<char>(fields[i] & 0xff);
        d[2 * i + 1] = static_cast<char>(fields[i] >> 8);
    }
    return d;
}

// A keyed receiver with a fake clock, fed from the tests' datagram builder.
class DecoderTest : public testing::Test
{
protected:
    void SetUp() override { decoder = makeDecoder(); }

    std::unique_ptr<Decoder> makeDecoder()
    {
        // The decoder gets its clock and key before any datagram, and setEncKey() empties the
        // queue, so the key has to come first. Decoders made here share the fixture's clock and
        // wrongPackets, which is why tests that compare the count for each case set it back to
        // zero themselves.
        auto d = std::make_unique<Decoder>(nullptr);
        d->setClock([this] { return now.load(); });
        EXPECT_TRUE(d->setEncKey(builder.keyText()));
        QObject::connect(d.get(), &Decoder::wrongPacket, [this] { ++wrongPackets; });
        return d;
    }

    std::vector<Datagram> group(const QByteArray& unit, std::uint16_t number)
    {
        std::vector<Datagram> out;
        // A failed append is reported here but does not stop the test; the caller then gets
        // whatever was appended.
        EXPECT_TRUE(builder.append(unit, number, &out));
        return out;
    }

    bool send(const Datagram& d) { return send(d.bytes); }
    // Returns what decodePacket() returns: true when this datagram led to a frame being handed on,
    // false when it was merely stored or was dropped.
    bool send(const QByteArray& bytes) { return decoder->decodePacket(bytes.constData(), bytes.size()); }

    // Sends the group's datagrams except those at the given indices; true when the last
    // call handed something on.
    bool sendExcept(const std::vector<Datagram>& datagrams, const std::set<int>& dropped = {})
    {
        bool moved = false;
        for (const Datagram& d : datagrams)
            if (!dropped.count(d.index))
                moved = send(d);
        return moved;
    }

    // A complete key group: the receiver starts there and stops waiting.
    void startWithKeyGroup(std::uint16_t number)
    {
        // 3000 bytes make three data shards (1408 + 1408 + 184). The ASSERT that follows leaves
        // this helper when it fails, not the test that called it.
        sendExcept(group(accessUnit(3000, true), number));
        ASSERT_EQ(drain(*decoder).size(), 1u);
    }

    // Atomic because one test moves the clock on from a statistics thread while another thread is
    // inside intake. It is declared before the decoder, so it outlives the decoder whose clock
    // function reads it.
    std::atomic<std::int64_t> now{1000 * cMs};
    VideoDatagramBuilder builder;
    std::unique_ptr<Decoder> decoder;
    // A plain int is enough: the signal is connected without a context object, so the lambda runs
    // in the thread that calls decodePacket(), and the tests that read the count send from their
    // own thread.
    int wrongPackets = 0;
};

// Group numbers are 16 bits and wrap, so order is judged by distance modulo 65536. A value is
// older when the reference lies 1 to 32767 steps ahead of it, and replaces the newest when it lies
// 1 to 32767 steps ahead of the reference.
TEST(DecoderRules, WrapAwareComparisons)
{
    struct Case
    {
        std::uint16_t value, reference;
        bool older, replaces;
    };
    // The pairs around 32768 fix the edge. From 0 to 32767 the distance is 32767, so 0 is older;
    // at exactly 32768 neither function says true; from 32769 on to 0 it is 32767 again, this time
    // in the other direction. Across the wrap, 65000 is 636 steps behind 100.
    const Case cases[] = {
        {5, 6, true, false},      {6, 6, false, false},      {7, 6, false, true},       {65535, 0, true, false},
        {0, 65535, false, true},  {65000, 100, true, false}, {100, 65000, false, true}, {0, 32767, true, false},
        {0, 32768, false, false}, {0, 32769, false, true},   {32769, 0, true, false},   {40000, 0, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decoder::olderThan(c.value, c.reference), c.older) << c.value << " vs " << c.reference;
        EXPECT_EQ(Decoder::replacesNewest(c.value, c.reference), c.replaces) << c.value << " vs " << c.reference;
    }
}

// The size less the 12-byte header must be a whole, non-zero number of 16-byte blocks: 28 leaves
// 16 and 1404 leaves 1392 = 87 * 16, while 12 leaves nothing, 27 leaves 15 and 1000 leaves 988,
// which is 61.75 blocks. Zero selects the default of 1420.
TEST(DecoderRules, PacketSizesWhosePayloadIsWholeCipherBlocks)
{
    struct Case
    {
        std::uint16_t size;
        bool accepted;
        // The size in force after the call. A refused size leaves the default of 1420 as it was.
        std::uint16_t packet;
    };
    const Case cases[] = {
        {0, true, 1420},   {1420, true, 1420}, {28, true, 28},      {1404, true, 1404},  {13, false, 1420},
        {12, false, 1420}, {27, false, 1420},  {1000, false, 1420}, {1421, false, 1420}, {1419, false, 1420},
    };
    for (const Case& c : cases) {
        Decoder decoder(nullptr);
        EXPECT_EQ(Decoder::packetSizeAcceptable(c.size), c.accepted) << c.size;
        EXPECT_EQ(decoder.setPacketSize(c.size), c.accepted) << c.size;
        EXPECT_EQ(decoder.packetSize(), c.packet) << c.size;
        EXPECT_EQ(decoder.payloadSize(), c.packet - 12) << c.size;
    }
}

// The expected count is the frame rate divided by 5, held between 1 and 24: 60 gives 12 and 30
// gives 6, 4 gives 0 and is raised to 1, 125 gives 25 and is lowered to 24. Zero and negative
// rates end at 1 as well.
TEST(DecoderRules, SlotCountFollowsTheFrameRateWithinOneToTwentyFour)
{
    const std::pair<int, int> cases[] = {{60, 12}, {120, 24}, {30, 6},   {5, 1},    {4, 1},
                                         {0, 1},   {-10, 1},  {125, 24}, {1000, 24}};
    for (const auto& [fps, count] : cases) {
        Decoder decoder(nullptr);
        decoder.setMaxFramerate(fps);
        EXPECT_EQ(decoder.slotCount(), count) << fps;
    }
}

// A key longer than 32 hexadecimal digits is its first 16 bytes; one too short or not
// hexadecimal is refused with one line that says why and never shows the key.
TEST_F(DecoderTest, StreamKeyIsTheFirstSixteenBytesOfItsHexDigits)
{
    struct Case
    {
        std::string key;
        const char* refusal; // the line's start, none when accepted
    };
    const std::string good = builder.keyText();
    std::string upper = good;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    const char* tooShort = "Stream key refused: it has";
    const char* notHex = "Stream key refused: it is not hexadecimal";
    // Digits beyond the 32nd do not change the key but are still checked: one extra "0" is
    // accepted, an extra "0g" is not. The case with a space has the right length, so it shows that
    // blanks are not skipped as some hex parsers do.
    const Case cases[] = {
        {good, nullptr},
        {upper, nullptr},
        {good + "0", nullptr},
        {good + "00112233445566778899aabbccddeeff", nullptr},
        {good.substr(0, 31), tooShort},
        {"", tooShort},
        {"g" + good.substr(1), notHex},
        {good.substr(0, 30) + " 1", notHex},
        {good + "0g", notHex},
    };
    for (const Case& c : cases) {
        LogCapture log({"RS Decoder"});
        // The new decoder already holds the builder's good key. A refused key must therefore put
        // that one out of use too, since the group sent next has to yield no frame in the refused
        // cases.
        decoder = makeDecoder();
        EXPECT_EQ(decoder->setEncKey(c.key), c.refusal == nullptr) << c.key;
        sendExcept(group(accessUnit(2000, true), 1));
        EXPECT_EQ(drain(*decoder).size(), c.refusal ? 0u : 1u) << c.key;
        EXPECT_EQ(log.count("Stream key refused"), c.refusal ? 1 : 0) << c.key;
        if (c.refusal) {
            EXPECT_EQ(log.count(c.refusal), 1) << c.key;
        }
        // Every text contains the empty string, so the check below would fail for the empty key
        // whatever the log says.
        if (!c.key.empty()) {
            EXPECT_FALSE(log.contains(QString::fromStdString(c.key))) << "the key reached the log";
        }
    }
}

// A datagram of the wrong length is dropped silently, while one of acceptable length whose header
// makes no sense also raises wrongPacket once. Neither may set the starting group, or a single
// stray datagram could make the receiver wait at a group number that is not in the stream.
TEST_F(DecoderTest, MalformedAndInvalidDatagramsChangeNothing)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool wrong; // an invalid header rather than a bad length
    };
    // The two lengths lie just outside the accepted range of 12 to 1420 bytes. The four headers
    // each break one bound: n from 1 to 1024, k at most n, index below n.
    const Case cases[] = {
        {"11 bytes", rawDatagram(0, 1, 0, 1, 2, 0, 11), false},
        {"packet size + 1", rawDatagram(0, 1, 0, 1, 2, 0, 1421), false},
        {"n = 0", rawDatagram(0, 1, 0, 0, 0, 0, 100), true},
        {"n = 1025", rawDatagram(0, 1, 0, 1, 1025, 0, 100), true},
        {"k > n", rawDatagram(0, 1, 0, 3, 2, 0, 100), true},
        {"index = n", rawDatagram(0, 1, 2, 1, 2, 0, 100), true},
    };
    for (const Case& c : cases) {
        decoder = makeDecoder();
        wrongPackets = 0;
        EXPECT_FALSE(send(c.bytes)) << c.what;
        EXPECT_EQ(wrongPackets, c.wrong ? 1 : 0) << c.what;
        EXPECT_FALSE(decoder->measureNS()) << c.what << ": the receiver must not have started";
        EXPECT_EQ(decoder->totalFrames(), 0u) << c.what;
    }

    // Twelve bytes with a valid header are a shard with nothing in it, kept and completed.
    decoder = makeDecoder();
    LogCapture log({"RS Decoder"});
    // With k = n = 1 this one datagram completes its group, so the group is counted. Its frame is
    // empty and has no start code, hence the error line and an empty queue. The incoming size of
    // 12 shows that header bytes are counted.
    send(rawDatagram(0, 1, 0, 1, 1, 0, 12));
    EXPECT_EQ(decoder->incomingSize(), 12u);
    EXPECT_EQ(decoder->totalFrames(), 1u);
    EXPECT_EQ(decoder->hasFrames(), 0);
    EXPECT_EQ(log.count("Frame decrypted error"), 1);
}

// A group without data shards is complete at once and holds no frame. However many of them
// come, each line they cause is written at most once a second.
TEST_F(DecoderTest, GroupsWithoutDataShardsWriteEachLineOnceASecond)
{
    struct Case
    {
        std::uint16_t index, total;
        int firstShardLines; // per second: without shard 0 the key frame cannot be looked for
    };
    // In the first case shard 0 arrives as the single shard of its group. In the second the
    // datagram is shard 1 of 2, so shard 0 is never there and the key frame line is due as well.
    for (const Case c : {Case{0, 1, 0}, Case{1, 2, 1}}) {
        decoder = makeDecoder();
        LogCapture log({"RS Decoder"});
        std::uint16_t number = 0;
        for (int second = 0; second < 2; ++second) {
            // The clock stands still during these 60 groups, so one line is due for them. It then
            // moves on by exactly one second, which must be enough for the next line: 120 groups,
            // 2 lines.
            for (int i = 0; i < 60; ++i, ++number)
                send(rawDatagram(number, number, c.index, 0, c.total, 0, 100));
            now += 1000 * cMs;
        }
        EXPECT_EQ(decoder->totalFrames(), 120u) << c.total;
        EXPECT_EQ(decoder->hasFrames(), 0) << c.total;
        EXPECT_EQ(log.count("Memory pointer error. Key frame not detect"), 2 * c.firstShardLines) << c.total;
        EXPECT_EQ(log.count("Frame decrypted error"), 2) << c.total;
    }
}

// Only the data shards are sent, so completion depends on the seventh one and not on repair.
// Earlier shards must return false and leave the queue empty, whatever their order.
TEST_F(DecoderTest, ADataGroupInAnyOrderIsHandedOnOnceAfterItsLastShard)
{
    const QByteArray unit = accessUnit(6 * cPayload + 321, true);
    const auto datagrams = group(unit, 7);
    // Six full shards and one of 321 bytes give k = 7, the count that the index lists below are
    // written for.
    const int k = datagrams.front().dataCount;
    ASSERT_EQ(k, 7);
    std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}};
    // A fixed seed, so a failing order comes up again on the next run with the same standard
    // library.
    std::mt19937 random(5);
    for (int i = 0; i < 3; ++i) {
        std::vector<int> order = orders.front();
        std::shuffle(order.begin(), order.end(), random);
        orders.push_back(order);
    }
    for (const auto& order : orders) {
        decoder = makeDecoder();
        for (std::size_t i = 0; i < order.size(); ++i) {
            const bool moved = send(datagrams[order[i]]);
            EXPECT_EQ(moved, i + 1 == order.size());
            EXPECT_EQ(decoder->hasFrames(), i + 1 == order.size() ? 1 : 0);
        }
        EXPECT_EQ(drain(*decoder), std::vector<QByteArray>{VideoDatagramBuilder::expectedFrame(unit, 7)});
    }
}

TEST_F(DecoderTest, ARepeatedShardIsDroppedWithAWarning)
{
    LogCapture log({"RS Decoder"});
    const QByteArray unit = accessUnit(3 * cPayload, true);
    const auto datagrams = group(unit, 3);
    send(datagrams[0]);
    // The shard is already marked as received for group 3, so the copy is dropped and must not
    // count towards k. The sendExcept() below sends shard 0 a third time; the frame still has to
    // come out exactly once and intact.
    EXPECT_FALSE(send(datagrams[0]));
    EXPECT_EQ(log.count("!_marks group: 3 index: 0"), 1);
    sendExcept(datagrams);
    EXPECT_EQ(drain(*decoder), std::vector<QByteArray>{VideoDatagramBuilder::expectedFrame(unit, 3)});
}

// Any k of the n shards are enough, so the frame must be there after the k-th arrival, before the
// remaining parity is sent, and must not appear at all when fewer than k arrive.
TEST_F(DecoderTest, RepairHappensWhenExactlyKShardsArrived)
{
    struct Case
    {
        int bytes;
        int parity;
        std::set<int> dropped;
        bool repaired;
    };
    // For 20 data and 4 parity shards, four losses leave 20 and are repaired, five leave 19 and
    // are not. In the tenfold case the last shard holds 108 bytes (14080 - 1300 = 12780 = 9 * 1408
    // + 108), and its length has to be rebuilt along with its content, or the frame would end in
    // the wrong place. The last case has 200 + 55 = 255 shards.
    const Case cases[] = {
        {1000, 1, {0}, true}, // k = 1: the parity is a copy
        {4 * cPayload, 1, {2}, true},
        {4 * cPayload - 700, 2, {0, 2}, true},
        {4 * cPayload, 2, {0, 2, 4}, false},  // one parity for two losses
        {10 * cPayload - 1300, 3, {9}, true}, // the short last shard, length and all
        {20 * cPayload, 4, {1, 5, 7, 19}, true},
        {20 * cPayload, 4, {1, 5, 7, 19, 20}, false},
        {200 * cPayload - 5, 55, {0, 3, 50, 100, 150, 199}, true},
    };
    for (const Case& c : cases) {
        decoder = makeDecoder();
        // The count stays set in the builder, so each case must set its own before its group is
        // built.
        builder.setParityCount(c.parity);
        const QByteArray unit = accessUnit(c.bytes, true, 0, static_cast<std::uint8_t>(c.bytes));
        const auto datagrams = group(unit, 40);
        const int k = datagrams.front().dataCount;
        int sent = 0;
        int completedAt = 0;
        for (const Datagram& d : datagrams) {
            if (c.dropped.count(d.index))
                continue;
            send(d);
            ++sent;
            // Keeps the number of datagrams sent when the first frame appeared. Later shards of
            // the same group leave it alone, so a frame that comes too late gives a number above
            // k.
            if (!completedAt && decoder->hasFrames())
                completedAt = sent;
        }
        const auto frames = drain(*decoder);
        if (c.repaired) {
            EXPECT_EQ(completedAt, k) << c.bytes;
            EXPECT_EQ(frames, std::vector<QByteArray>{VideoDatagramBuilder::expectedFrame(unit, 40)}) << c.bytes;
        } else {
            EXPECT_TRUE(frames.empty()) << c.bytes;
        }
    }
}

TEST_F(DecoderTest, AShortDatagramLeavesNoStaleBytesForTheRepair)
{
    // The last data shard travels without padding up to the full payload. The parity covers whole
    // shards, so the receiver has to treat the missing tail as zeros when it repairs.
    builder.setShortLastShard(true);
    builder.setParityCount(1);
    const QByteArray unit = accessUnit(3 * cPayload + 100, true);
    const auto datagrams = group(unit, 1);
    // If the datagram were of full size it would overwrite the whole slot, and the test would pass
    // without checking anything.
    ASSERT_LT(datagrams[3].bytes.size(), 200);
    send(datagrams[1]);
    send(datagrams[2]);
    // Not kept, but copied into the ring slot that the short datagram lands in next.
    EXPECT_FALSE(send(rawDatagram(0, 0, 0, 0, 0, 0, 1420, '\xff')));
    send(datagrams[3]);
    send(datagrams[4]); // the parity rebuilds shard 0 from the three data shards
    EXPECT_EQ(drain(*decoder), std::vector<QByteArray>{VideoDatagramBuilder::expectedFrame(unit, 1)});
}

TEST_F(DecoderTest, ShardLengthDecidesWhatAShardContributes)
{
    // The last shard may be short: one byte of it is one byte of the frame.
    const QByteArray unit = accessUnit(cPayload + 1, true);
    // The unit needs two data shards, 1408 bytes and 1 byte, and index 2 is parity. Leaving it out
    // makes the frame come from the data shards as they were received.
    sendExcept(group(unit, 1), {2});
    EXPECT_EQ(drain(*decoder), std::vector<QByteArray>{VideoDatagramBuilder::expectedFrame(unit, 1)});

    // A middle shard that is not full adds nothing.
    const QByteArray next = accessUnit(3 * cPayload, false, 0, 9);
    auto datagrams = group(next, 2);
    // Sets the length field of the middle shard, bytes 10 and 11 of the header, to 1407, which is
    // 7f 05 with the low byte first. One byte short of full is enough for the shard to add
    // nothing, so the expected frame is the first and third shard joined.
    datagrams[1].bytes[10] = static_cast<char>((cPayload - 1) & 0xff);
    datagrams[1].bytes[11] = static_cast<char>((cPayload - 1) >> 8);
    // The parity at index 3 is held back here too, so the group completes with the altered shard
    // and nothing is rebuilt.
    sendExcept(datagrams, {3});
    const QByteArray expected = VideoDatagramBuilder::expectedFrame(next.left(cPayload) + next.mid(2 * cPayload), 2);
    EXPECT_EQ(drain(*decoder), std::vector<QByteArray>{expected});
}

TEST_F(DecoderTest, KeyFramesByCodecAndStartCode)
{
    struct Case
    {
        const char* what;
        int codec;
        // Built with an explicit length, because the bytes contain zeros and a plain C string
        // would end at the first one.
        QByteArray start;
        bool key;
        bool valid;
    };
    // The codec decides how the byte after the start code is read. H.264 takes the low five bits,
    // so 0x67 is type 7, an SPS; H.265 takes the six bits above the lowest, so 0x40 is type 32, a
    // VPS. Read the other way they give 51 and 0, which are not key frames. An IDR slice without
    // an SPS in front does not count as one either.
    const Case cases[] = {
        {"H.264 SPS", 0, QByteArray("\x00\x00\x00\x01\x67", 5), true, true},
        {"H.264 SPS, 3-byte start", 0, QByteArray("\x00\x00\x01\x67", 4), true, true},
        {"H.264 IDR slice first", 0, QByteArray("\x00\x00\x00\x01\x65", 5), false, true},
        {"H.265 VPS", 1, QByteArray("\x00\x00\x00\x01\x40\x01", 6), true, true},
        {"H.265 VPS, 3-byte start", 1, QByteArray("\x00\x00\x01\x40\x01", 5), true, true},
        {"H.265 VPS read as H.264", 0, QByteArray("\x00\x00\x00\x01\x40\x01", 6), false, true},
        {"H.264 SPS read as H.265", 1, QByteArray("\x00\x00\x00\x01\x67", 5), false, true},
        {"no start code", 0, QByteArray("\x00\x01\x00\x01\x67", 5), false, false},
    };
    for (const Case& c : cases) {
        decoder = makeDecoder();
        decoder->setCodecType(c.codec);
        LogCapture log({"RS Decoder"});
        // The first eight bytes of the generated unit give way to the start under test, so its own
        // start code cannot decide the result.
        const QByteArray unit = c.start + accessUnit(2500, false).mid(8);
        sendExcept(group(unit, 11));
        EXPECT_EQ(drain(*decoder).size(), c.key ? 1u : 0u) << c.what;
        EXPECT_EQ(decoder->keyFrames(), c.key ? 1u : 0u) << c.what;
        EXPECT_EQ(log.count("Key frame incoming, group: 11"), c.key ? 1 : 0) << c.what;
        // A frame without a start code is reported as badly decrypted. One that has a start code
        // but is no key frame is dropped for the wait alone, without that line.
        EXPECT_EQ(log.count("Frame decrypted error"), c.valid ? 0 : 1) << c.what;
    }
}

TEST_F(DecoderTest, FramesBeforeTheFirstKeyFrameAreDroppedAndAKeyFrameIsAskedForAgain)
{
    LogCapture log({"RS Decoder"});
    std::vector<QByteArray> units;
    for (int i = 0; i < 6; ++i)
        units.push_back(accessUnit(2000 + i, i == 3, 0, static_cast<std::uint8_t>(i)));
    // The three frames arrive at 1000, 1300 and 1600 ms on the fake clock. Two requests in all
    // mean that 300 ms was too soon for another one and 600 ms was long enough.
    for (int i = 0; i < 3; ++i) {
        sendExcept(group(units[i], static_cast<std::uint16_t>(100 + i)));
        now += 300 * cMs;
    }
    EXPECT_EQ(decoder->hasFrames(), 0);
    // Asked at the first dropped frame and again once the wait had lasted.
    EXPECT_EQ(log.count("Request keyframe"), 2);
    // These requests come from waiting for a key frame and do not raise wrongPacket; a request of
    // the lag rule does.
    EXPECT_EQ(wrongPackets, 0);
    for (int i = 3; i < 6; ++i)
        sendExcept(group(units[i], static_cast<std::uint16_t>(100 + i)));
    const auto frames = drain(*decoder);
    ASSERT_EQ(frames.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frames[i], VideoDatagramBuilder::expectedFrame(units[3 + i], static_cast<std::uint16_t>(103 + i)));
    EXPECT_EQ(decoder->keyFrames(), 1u);
    EXPECT_EQ(decoder->totalFrames(), 6u);
    EXPECT_EQ(log.count("-=> Seems first (after wait) key frame arrived <=-"), 1);
    EXPECT_EQ(log.count("Request keyframe"), 2);

    // The decoder's restart: the queue goes and the wait starts again.
    sendExcept(group(accessUnit(1000, false), 106));
    // The connection ends with this object, which dies before the fixture's decoder, so the lambda
    // cannot be called once needs is gone.
    QObject context;
    int needs = 0;
    QObject::connect(decoder.get(), &Decoder::needKeyFrame, &context, [&] { ++needs; });
    decoder->clear();
    EXPECT_EQ(needs, 1);
    EXPECT_EQ(decoder->hasFrames(), 0);
    // Group 107 is complete and valid, yet it must not be queued: after clear() the receiver waits
    // for a key frame as it did at the start.
    sendExcept(group(accessUnit(1000, false), 107));
    EXPECT_EQ(decoder->hasFrames(), 0);
}

TEST_F(DecoderTest, ACompletingKeyFrameEmptiesOnlyOlderGroups)
{
    // Type 0 turns the temporal layer skips off, so nothing but the key frame can move the
    // receiver past group 10.
    decoder->setSvcType(0);
    startWithKeyGroup(9);
    builder.setParityCount(1);
    const QByteArray unit10 = accessUnit(3 * cPayload, false, 0, 10);
    const QByteArray unit11 = accessUnit(3 * cPayload, true, 0, 11);
    const QByteArray unit12 = accessUnit(2 * cPayload, false, 0, 12);
    const auto g10 = group(unit10, 10);
    const auto g11 = group(unit11, 11);
    const auto g12 = group(unit12, 12);
    // Group 10 has 3 data shards and 1 parity; two of the four are left out, which leaves 2 where
    // 3 are needed.
    sendExcept(g10, {0, 1}); // beyond repair
    sendExcept(g12);         // complete, waiting behind 10 and 11
    EXPECT_EQ(decoder->hasFrames(), 0);
    sendExcept(g11);
    EXPECT_EQ(drain(*decoder), (std::vector<QByteArray>{VideoDatagramBuilder::expectedFrame(unit11, 11),
                                                        VideoDatagramBuilder::expectedFrame(unit12, 12)}));
    // 10 is gone for good: its late shards are too late.
    EXPECT_FALSE(send(g10[0]));
    EXPECT_EQ(decoder->totalFrames(), 3u);
}

TEST_F(DecoderTest, StartsAtTheFirstGroupReceivedAndFollowsTheWrap)
{
    const std::uint16_t starts[] = {0, 40000, 65533};
    for (std::uint16_t start : starts) {
        decoder = makeDecoder();
        // Starts the datagram sequence near its own wrap for two of the cases: 65530 for start 0
        // and 65533 for start 65533. For 40000 it is 25530, which stays away from it. Group and
        // sequence numbers thus wrap separately as well as close together.
        builder.setNextSequence(static_cast<std::uint16_t>(65530 - start));
        std::vector<QByteArray> expected;
        for (int i = 0; i < 5; ++i) {
            const auto number = static_cast<std::uint16_t>(start + i);
            const QByteArray unit = accessUnit(1500 + 700 * i, i == 0, 0, static_cast<std::uint8_t>(i));
            // Shard 1 is a data shard in each of these units, so every group also goes through a
            // repair on its way across the wrap.
            sendExcept(group(unit, number), {1});
            expected.push_back(VideoDatagramBuilder::expectedFrame(unit, number));
        }
        EXPECT_EQ(drain(*decoder), expected) << start;
    }
}

TEST_F(DecoderTest, ANewKeyEmptiesTheQueue)
{
    sendExcept(group(accessUnit(1000, true), 1));
    sendExcept(group(accessUnit(1000, false), 2));
    EXPECT_EQ(decoder->hasFrames(), 2);
    EXPECT_EQ(decoder->framesBufferSize(), 2u);
    // It is the same key again, and the receiver still starts afresh: both queued frames go, and
    // measureNS() answers false as it does before the first datagram.
    EXPECT_TRUE(decoder->setEncKey(builder.keyText()));
    EXPECT_EQ(decoder->hasFrames(), 0);
    EXPECT_TRUE(decoder->nextFrame().isEmpty());
    EXPECT_FALSE(decoder->measureNS());
}

// Once group 100 is through, 101 is next, and a datagram of group 101 + lag shows how far behind
// the receiver is. The limit depends on round trip and frame rate: at 60 fps and rtt 0 it fires
// from 9 groups, at 120 fps and rtt 200 from 16. Firing raises wrongPacket and gives up one group.
TEST_F(DecoderTest, HopelessLagByGroupsAndTime)
{
    struct Case
    {
        unsigned rtt;
        int fps;
        int lag;
        bool fires;
    };
    const Case cases[] = {
        {0, 60, 12, true},    {0, 60, 8, false},   {0, 60, 9, true},     {200, 120, 15, false},
        {200, 120, 16, true}, {200, 60, 12, true}, {0, 60, 32767, true}, {0, 120, 8, false},
    };
    for (const Case& c : cases) {
        decoder = makeDecoder();
        decoder->setMaxFramerate(c.fps);
        decoder->updateStatRTT(c.rtt);
        startWithKeyGroup(100);
        wrongPackets = 0;
        const auto far = static_cast<std::uint16_t>(101 + c.lag);
        // A single shard of a three-shard group is enough, since the lag is judged when a datagram
        // arrives and not when a group completes.
        send(group(accessUnit(3 * cPayload, false), far).front());
        EXPECT_EQ(wrongPackets, c.fires ? 1 : 0) << c.lag << " groups at rtt " << c.rtt;
        // Fired, the next group moved one on; otherwise it stayed where it was. Half the
        // number space away is not ahead at all.
        const unsigned ahead = c.lag < 32767 ? std::min<unsigned>(c.lag - (c.fires ? 1 : 0), 24) : 0;
        EXPECT_EQ(decoder->nacBufferSize(), ahead) << c.lag;
    }
}

TEST_F(DecoderTest, KeyRequestsOfTheLagRuleWhileWaitingAreSpaced)
{
    LogCapture log({"RS Decoder"});
    // One shard of a non-key group starts the receiver at group 0 and leaves it waiting for a key
    // frame. Each group in the list below is then far enough ahead to set off the lag rule.
    send(group(accessUnit(3000, false), 0).front());
    const std::uint16_t far[] = {20, 40, 60, 80};
    // Times count from the first request. Group 40 comes at the same instant, group 60 after
    // 1000999 ns and group 80 after 1001000 ns; only the last is late enough for a second request,
    // so one nanosecond decides.
    const std::int64_t steps[] = {0, 0, 1000999, 1};
    const int requests[] = {1, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        now += steps[i];
        send(group(accessUnit(3000, false), far[i]).front());
        EXPECT_EQ(wrongPackets, requests[i]) << i;
        EXPECT_EQ(log.count("Request keyframe"), requests[i]) << i;
    }
}

// An incomplete group may be passed over if the next complete one does not depend on it, which the
// group number and the svc type decide. The base is delivered first, so the incomplete group is
// the one the receiver waits for.
TEST_F(DecoderTest, TemporalLayerSkips)
{
    struct Case
    {
        int svc;
        std::uint16_t base; // the key group before
        std::vector<std::uint16_t> incomplete;
        std::vector<std::uint16_t> complete;
        std::vector<std::uint16_t> delivered; // after the base
    };
    // With type 2 the odd group 7 is skipped for 8, but the even 6 holds back 7. With type 3 a
    // stuck 5 gives way to 6 or 8 and a stuck 6 to 8, while 4, a multiple of four, holds back 5.
    // Type 0 skips nothing.
    const Case cases[] = {
        {2, 6, {7}, {8}, {8}},         {2, 5, {6}, {7}, {}},  {3, 6, {7}, {8}, {8}}, {3, 5, {6}, {8}, {8}},
        {3, 4, {5}, {6}, {6}},         {3, 4, {5}, {8}, {8}}, {3, 3, {4}, {5}, {}},  {0, 6, {7}, {8}, {}},
        {2, 65534, {65535}, {0}, {0}}, // across the wrap: 65535 is odd, 0 follows it
    };
    for (const Case& c : cases) {
        decoder = makeDecoder();
        decoder->setSvcType(c.svc);
        builder.setNextSequence(static_cast<std::uint16_t>(1000 * c.base));
        const std::uint16_t base = c.base;
        // Runs before the log is captured, so lines about the base group cannot count as a skip.
        startWithKeyGroup(base);
        LogCapture log({"RS Decoder"});
        for (std::uint16_t g : c.incomplete)
            send(group(accessUnit(3 * cPayload, false), g).front());
        std::vector<QByteArray> expected;
        for (std::uint16_t g : c.complete) {
            const QByteArray unit = accessUnit(2 * cPayload, false, 0, static_cast<std::uint8_t>(g));
            sendExcept(group(unit, g));
            if (std::find(c.delivered.begin(), c.delivered.end(), g) != c.delivered.end())
                expected.push_back(VideoDatagramBuilder::expectedFrame(unit, g));
        }
        EXPECT_EQ(drain(*decoder), expected) << "svc " << c.svc << " base " << base;
        if (!c.delivered.empty()) {
            EXPECT_GE(log.count("skip "), 1);
        }
    }
}

TEST_F(DecoderTest, MeasurementsAndCounters)
{
    EXPECT_FALSE(decoder->measureNS());
    builder.setParityCount(2);
    float redundancy = -1;
    QObject::connect(decoder.get(), &Decoder::redundancy, [&](float value) { redundancy = value; });
    std::uint32_t dataBytes = 0;
    // Sends a group of 4 data and 2 parity shards without the dropped ones, and adds up the bytes
    // of the data datagrams sent. Parity is left out of the sum because incomingSize() is expected
    // to leave it out.
    auto sendGroup = [&](std::uint16_t number, std::set<int> dropped) {
        const auto datagrams =
            group(accessUnit(4 * cPayload - 300, number == 0, 0, static_cast<std::uint8_t>(number)), number);
        for (const Datagram& d : datagrams)
            if (!dropped.count(d.index) && d.isData())
                dataBytes += static_cast<std::uint32_t>(d.bytes.size());
        sendExcept(datagrams, dropped);
    };
    // The first measurement only sets the point that later ones are compared with, so the
    // redundancy signal is not sent and the loss is 0. It also starts the incoming size afresh,
    // which is why dataBytes goes back to zero here.
    sendGroup(0, {});
    EXPECT_TRUE(decoder->measureNS()); // only the reference
    EXPECT_EQ(decoder->NS_Stats().packetLoss, 0.0f);
    EXPECT_EQ(redundancy, -1.0f);
    dataBytes = 0;
    // Ten groups of 6 make 60 datagrams. Group 5 loses index 5, a parity shard, so 59 arrive:
    // packet loss is about 1.67 % while frame loss stays 0. Redundancy is 2 parity to 4 data
    // shards, 0.5.
    for (std::uint16_t g = 1; g <= 10; ++g)
        sendGroup(g, g == 5 ? std::set<int>{5} : std::set<int>{});
    // Exactly one second passes, so the bit rate equals the bytes received times eight.
    now += 1000 * cMs;
    EXPECT_EQ(decoder->incomingSize(), dataBytes);
    EXPECT_EQ(decoder->totalFrames(), 11u);
    EXPECT_EQ(decoder->keyFrames(), 1u);
    EXPECT_EQ(decoder->failedFrames(), 0u);
    EXPECT_TRUE(decoder->measureNS());
    const Decoder::NetworkStats stats = decoder->NS_Stats();
    EXPECT_FLOAT_EQ(stats.frameLoss, 0.0f);
    EXPECT_FLOAT_EQ(stats.packetLoss, 100.0f - 59.0f / 60.0f * 100.0f);
    EXPECT_FLOAT_EQ(stats.bitrate, dataBytes * 8.0f);
    EXPECT_FLOAT_EQ(redundancy, 0.5f);
    // The call returns the frames since the previous call and starts again from zero, hence 11 and
    // then 0.
    EXPECT_EQ(decoder->calcReceivedFrames(), 11u);
    EXPECT_EQ(decoder->calcReceivedFrames(), 0u);
    decoder->resetFrameCounters();
    decoder->resetIncomingSize();
    EXPECT_EQ(decoder->totalFrames(), 0u);
    EXPECT_EQ(decoder->keyFrames(), 0u);
    EXPECT_EQ(decoder->incomingSize(), 0u);

    // The distance to the newest group.
    EXPECT_EQ(decoder->nacBufferSize(), 0u);
    // Group 11 is next, so 13 is 2 ahead. Group 41 is 30 ahead of 11, and the reported distance
    // stops at 24.
    send(group(accessUnit(2 * cPayload, false), 13).front());
    EXPECT_EQ(decoder->nacBufferSize(), 2u);
    send(group(accessUnit(2 * cPayload, false), 41).front());
    EXPECT_EQ(decoder->nacBufferSize(), 24u);
}

TEST_F(DecoderTest, EachCompletedGroupGetsATimeStampUnderTheLatencyLock)
{
    VideoTest::LatencyLock renderer;
    // Sent before a renderer is set, so this group leaves no time stamp; the map below starts at
    // group 2.
    sendExcept(group(accessUnit(1000, true), 1));
    EXPECT_TRUE(decoder->getTsMap()->isEmpty());
    decoder->setRender(&renderer);
    for (std::uint16_t g = 2; g <= 4; ++g) {
        now += cMs;
        sendExcept(group(accessUnit(1000, false), g));
    }
    EXPECT_EQ(renderer.locks.load(), 3);
    const auto* map = decoder->getTsMap();
    ASSERT_EQ(map->keys(), (QList<int>{2, 3, 4}));
    for (int g : map->keys()) {
        const Core::Video::frameTimestamp* record = map->value(g);
        // The clock moves on by 1 ms before each group, so group 2 has 1001 ms and group 4 has
        // 1003 ms. The other four points belong to later stages and must still be unset.
        EXPECT_EQ(record->points[0], 1000 * cMs + (g - 1) * cMs);
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(record->points[i], Core::Video::frameTimestamp::cUnset);
    }
    // The map holds plain pointers to the records, so the test frees them and then clears the map
    // to leave no pointer to freed memory behind.
    qDeleteAll(*decoder->getTsMap());
    decoder->getTsMap()->clear();
}

// The statistics readers never wait for intake: while a datagram is held inside intake (here
// by the renderer's latency lock) they answer from what intake published last.
TEST_F(DecoderTest, StatisticsAreReadWhileIntakeIsBusy)
{
    const QByteArray unit = accessUnit(2 * cPayload, true);
    const auto datagrams = group(unit, 5);
    sendExcept(datagrams);
    ASSERT_TRUE(decoder->measureNS());
    VideoTest::LatencyLock renderer;
    decoder->setRender(&renderer);
    // Taken before the intake thread starts, so that thread is sure to stop at the latency lock
    // when group 6 completes.
    std::unique_lock<std::mutex> held(renderer.mutex);
    auto intake = std::async(std::launch::async, [&] {
        setCurrentThreadName("vtrl-test-intake");
        sendExcept(group(accessUnit(cPayload, false), 6));
    });
    // The readers may start only when intake is really held at the lock; otherwise they could
    // finish before it was busy and prove nothing.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return renderer.entered.load() == 1; }, 5000));

    auto read = std::async(std::launch::async, [&] {
        setCurrentThreadName("vtrl-test-stats");
        now += 1000 * cMs;
        decoder->measureNS();
        decoder->resetFrameCounters();
        return std::vector<std::uint32_t>{decoder->totalFrames(),        decoder->keyFrames(),
                                          decoder->incomingSize(),       decoder->nacBufferSize(),
                                          decoder->calcReceivedFrames(), decoder->framesBufferSize()};
    });
    const std::future_status status = read.wait_for(std::chrono::seconds(5));
    // Must come before the ASSERT. When that fails the test returns, and the futures from
    // std::async wait for their threads in their destructors; with the lock still held, intake
    // would never end and neither would the test.
    held.unlock();
    intake.get();
    ASSERT_EQ(status, std::future_status::ready) << "a reader waited for intake";
    // The four zeros follow from the measurement, the reset and the absence of a gap between
    // groups. Received frames are already 2, since group 6 is counted there before the latency
    // lock, but the queue still holds group 5 alone. The total becomes 1 once intake is let go.
    EXPECT_EQ(read.get(), (std::vector<std::uint32_t>{0, 0, 0, 0, 2, 1}));
    EXPECT_EQ(decoder->totalFrames(), 1u);
    EXPECT_EQ(drain(*decoder).size(), 2u);
    decoder->setRender(nullptr);
    qDeleteAll(*decoder->getTsMap());
    decoder->getTsMap()->clear();
}

// 65536 is no multiple of 12, yet the groups on both sides of the wrap keep slots of their
// own: while one before the wrap waits, the complete ones after it are kept and follow it.
TEST_F(DecoderTest, GroupsAcrossTheWrapKeepSlotsOfTheirOwn)
{
    struct Case
    {
        std::uint16_t waiting;
        std::uint16_t last;
    };
    // A slot chosen as number modulo 12 would clash here, because 65536 leaves a remainder of 4:
    // 65532 and 0 would both be slot 0, 65535 and 3 both slot 3. Each case has such a pair among
    // its 7 or 8 groups.
    const Case cases[] = {{65531, 1}, {65532, 3}, {65535, 6}};
    for (const Case& c : cases) {
        decoder = makeDecoder();
        decoder->setSvcType(0);
        startWithKeyGroup(static_cast<std::uint16_t>(c.waiting - 1));
        std::vector<std::vector<Datagram>> groups;
        std::vector<QByteArray> expected;
        // The last number is smaller than the first, so the loop compares for inequality and lets
        // the 16-bit counter run from 65535 to 0. The cast is needed because c.last + 1 is
        // computed as an int.
        for (std::uint16_t number = c.waiting; number != static_cast<std::uint16_t>(c.last + 1); ++number) {
            const QByteArray unit =
                accessUnit(2 * cPayload + 50 * number % 700, false, 0, static_cast<std::uint8_t>(number));
            groups.push_back(group(unit, number));
            expected.push_back(VideoDatagramBuilder::expectedFrame(unit, number));
        }
        send(groups[0][0]); // the first group waits for the rest of its shards
        for (std::size_t i = 1; i < groups.size(); ++i)
            sendExcept(groups[i]);
        EXPECT_EQ(decoder->hasFrames(), 0) << c.waiting;
        sendExcept(groups[0], {0});
        const auto frames = drain(*decoder);
        // Reads the group number back from the first two bytes of each frame, low byte first, so
        // that a failure shows which groups came out.
        std::vector<int> numbers;
        for (const QByteArray& frame : frames)
            numbers.push_back(static_cast<std::uint8_t>(frame[0]) | static_cast<std::uint8_t>(frame[1]) << 8);
        ASSERT_EQ(numbers.size(), expected.size()) << c.waiting << ": " << testing::PrintToString(numbers);
        EXPECT_TRUE(frames == expected) << c.waiting;
    }
}

// At 150 Mbit/s a group is some 250 datagrams: a ring of the minimum size holds four. A resend
// several frames late, well inside the time a group is waited for, must still find the
// group's early shards, whether the bit rate was learnt before the stream or while the group
// waits (the ring grows with its shards in it), and when a lower rate follows (the ring
// stays).
TEST_F(DecoderTest, AResendFramesLateCompletesItsGroupAtTheStreamsBitRate)
{
    enum class Learnt { BeforeTheStream, WhileTheGroupWaits, ThenALowerRate };
    struct Case
    {
        Learnt learnt;
        int late;
    };
    // One frame at 60 fps is 312500 bytes, which makes 222 data shards. With the parity rule of k
    // / 8 below that adds 27, so a group has 249 datagrams.
    constexpr int cFrameBytes = 150000000 / 8 / 60;
    for (const Case& c :
         {Case{Learnt::BeforeTheStream, 4}, Case{Learnt::BeforeTheStream, 8}, Case{Learnt::WhileTheGroupWaits, 4},
          Case{Learnt::WhileTheGroupWaits, 8}, Case{Learnt::ThenALowerRate, 4}, Case{Learnt::ThenALowerRate, 8}}) {
        SCOPED_TRACE(static_cast<int>(c.learnt));
        decoder = makeDecoder();
        decoder->setSvcType(0);
        decoder->setMaxFramerate(60);
        // The third kind passes here too: it learns the high rate first and the lower one after
        // it, and the ring must keep the size it reached.
        if (c.learnt != Learnt::WhileTheGroupWaits)
            decoder->setMaxBitrate(150000000);
        if (c.learnt == Learnt::ThenALowerRate)
            decoder->setMaxBitrate(8000000);
        builder.setParityRule([](int k) { return k / 8; });
        std::vector<QByteArray> units;
        for (int i = 0; i <= 1 + c.late; ++i)
            units.push_back(accessUnit(cFrameBytes - 7 * i, i == 0, 0, static_cast<std::uint8_t>(i)));
        const auto first = group(units[0], 0);
        const auto waiting = group(units[1], 1);
        // 27 parity shards and one more make 28 lost, so 221 of the 222 needed arrive and the
        // group is one short.
        const int lost = waiting.front().total - waiting.front().dataCount + 1;
        std::set<int> dropped;
        for (int j = 0; j < lost; ++j)
            dropped.insert(j);
        sendExcept(first);
        sendExcept(waiting, dropped); // one shard more lost than the parity covers
        if (c.learnt == Learnt::WhileTheGroupWaits)
            decoder->setMaxBitrate(150000000);
        // With 8 late frames the newest group is 9 while group 1 is waited for, a lag of 8, one
        // below the 9 at which the lag rule gives a group up at 60 fps and rtt 0.
        for (int i = 2; i <= 1 + c.late; ++i)
            sendExcept(group(units[i], static_cast<std::uint16_t>(i)));
        // The one queued frame is group 0; everything from group 2 on is complete and waits behind
        // group 1.
        EXPECT_EQ(decoder->hasFrames(), 1) << c.late;
        for (int j : dropped)
            send(waiting[j]); // the resend, late frames after the loss
        std::vector<QByteArray> expected;
        for (std::size_t i = 0; i < units.size(); ++i)
            expected.push_back(VideoDatagramBuilder::expectedFrame(units[i], static_cast<std::uint16_t>(i)));
        const auto frames = drain(*decoder);
        ASSERT_EQ(frames.size(), expected.size()) << c.late << " frames late";
        EXPECT_TRUE(frames == expected) << c.late << " frames late";
    }
}

// Big groups held back long enough for the ring to come round: the old shards are found
// overwritten, never read as the group's, and their copies sent again take their place.
TEST_F(DecoderTest, ARingThatCameRoundIsNotReadAsTheOldGroup)
{
    LogCapture log({"RS Decoder"});
    decoder->setSvcType(0);
    startWithKeyGroup(0);
    // 150 data and 30 parity shards make 180 datagrams a group. No bit rate is set in this test,
    // so the ring is not enlarged for them.
    builder.setParityCount(30);
    const QByteArray held = accessUnit(150 * cPayload, false, 0, 1);
    const auto heldDatagrams = group(held, 1);
    // The lost shards are 1, 5, 9 and so on up to 121, all of them data, 31 in number. That leaves
    // 149 of the 150 needed.
    std::set<int> lost;
    for (int j = 0; j < 31; ++j)
        lost.insert(4 * j + 1);
    sendExcept(heldDatagrams, lost); // one loss more than the parity covers
    std::vector<QByteArray> expected = {VideoDatagramBuilder::expectedFrame(held, 1)};
    // Six groups of 180 put 1080 datagrams into the ring after the held group, enough to run over
    // its early shards.
    for (std::uint16_t g = 2; g <= 7; ++g) {
        const QByteArray unit = accessUnit(150 * cPayload, false, 0, static_cast<std::uint8_t>(g));
        sendExcept(group(unit, g));
        expected.push_back(VideoDatagramBuilder::expectedFrame(unit, g));
    }
    // By count the group is now complete, but some of the shards it counts have been overwritten.
    // It must be found incomplete and those shards become open again, so that new copies are
    // accepted.
    for (int j : lost)
        send(heldDatagrams[j]);
    EXPECT_EQ(decoder->hasFrames(), 0) << "a group with overwritten shards was handed on";
    EXPECT_GE(log.count("*** Some packets are missing"), 1);
    // Sends the data shards once more, and a second time if the first pass did not complete the
    // group.
    for (int pass = 0; pass < 2 && !decoder->hasFrames(); ++pass)
        for (int j = 0; j < 150; ++j)
            send(heldDatagrams[j]);
    const auto frames = drain(*decoder);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), expected.front());
    // Later groups may have been overwritten in their turn, so their number is left open. What
    // does come out must be one of the seven groups and match it byte for byte.
    for (const QByteArray& frame : frames) {
        const int g = static_cast<std::uint8_t>(frame[0]) | static_cast<std::uint8_t>(frame[1]) << 8;
        ASSERT_GE(g, 1);
        ASSERT_LE(g, 7);
        EXPECT_EQ(frame, expected[g - 1]) << "group " << g;
    }
}

// The decode thread holds the wait mutex while it decodes and sleeps on the condition while
// the queue is empty; intake queues and wakes it without ever taking that mutex.
TEST_F(DecoderTest, QueueingWakesTheDecodeThreadWithoutItsMutex)
{
    const QByteArray first = accessUnit(5000, true);
    {
        // Stands for a decode thread that is busy decoding. Intake has to finish although this
        // mutex is held the whole time.
        std::unique_lock<std::mutex> decoding(decoder->waitMutex);
        auto intake = std::async(std::launch::async, [&] {
            setCurrentThreadName("vtrl-test-intake");
            sendExcept(group(first, 9));
        });
        EXPECT_EQ(intake.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    }
    ASSERT_EQ(decoder->nextFrame(), VideoDatagramBuilder::expectedFrame(first, 9));

    std::atomic<int> taken{0};
    std::thread consumer([&] {
        setCurrentThreadName("vtrl-test-decode");
        std::unique_lock<std::mutex> hold(decoder->waitMutex);
        // The predicate is tested before sleeping, so a frame queued before this thread gets here
        // is found without a wake-up. The time limit turns a missing frame into a failed
        // comparison rather than a test that hangs.
        if (decoder->frameAvailable.wait_for(hold, std::chrono::seconds(5), [&] { return decoder->hasFrames() > 0; }))
            taken = decoder->nextFrame().size();
    });
    const QByteArray second = accessUnit(7000, false);
    sendExcept(group(second, 10));
    consumer.join();
    // The frame is the unit plus the two bytes of group number in front.
    EXPECT_EQ(taken.load(), second.size() + 2);
}

TEST(DecoderThreads, TwoReceiversRepairAtTheSameTime)
{
    // Each thread has its own builder, decoder and random generator, so whatever the two share
    // lies inside the repair code itself. The results go to separate counters, which shows which
    // receiver went wrong.
    auto run = [](std::uint8_t seed, std::atomic<int>* exact) {
        setCurrentThreadName("vtrl-test-intake");
        VideoDatagramBuilder builder;
        builder.setParityCount(8);
        Decoder decoder(nullptr);
        decoder.setEncKey(builder.keyText());
        std::mt19937 random(seed);
        for (int g = 0; g < 150; ++g) {
            const QByteArray unit = accessUnit(40 * cPayload - g, g == 0, 0, static_cast<std::uint8_t>(seed + g));
            std::vector<Datagram> datagrams;
            builder.append(unit, static_cast<std::uint16_t>(g), &datagrams);
            std::set<int> lost;
            // Repeated draws are ignored by the set, so the loop runs until six different data
            // shards are chosen. With 8 parity shards the 42 that remain are enough for the 40
            // needed, and every group has to be repaired.
            while (lost.size() < 6)
                lost.insert(static_cast<int>(random() % 40));
            for (const Datagram& d : datagrams)
                if (!lost.count(d.index))
                    decoder.decodePacket(d.bytes.constData(), d.bytes.size());
            // nextFrame() also takes the frame out, so the queue is empty again for the next group
            // and the test for exactly one frame holds each time. A frame that is missing or
            // differs in a byte leaves the count below 150.
            if (decoder.hasFrames() == 1 && decoder.nextFrame() == VideoDatagramBuilder::expectedFrame(unit, g))
                ++*exact;
        }
    };
    std::atomic<int> first{0}, second{0};
    std::thread a(run, 1, &first);
    std::thread b(run, 2, &second);
    a.join();
    b.join();
    EXPECT_EQ(first.load(), 150);
    EXPECT_EQ(second.load(), 150);
}

} // namespace
