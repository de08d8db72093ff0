#include "DecodeFixture.h"

#include "common/LogCapture.h"
#include "common/ThreadSleeps.h"
#include "common/Wait.h"
#include "peers/AnnexBSplitter.h"
#include "peers/VideoFixtures.h"
#include "video/FBOContext.h"
#include "video/ffmpeg/Decoder.h"

#include <gtest/gtest.h>

#include <chrono>

using Core::Video::FBOContext;
using Core::Video::FFMPEG::Decoder;
using DecodeTest::cDecoderLog;
using DecodeTest::QueueSource;
using DecodeTest::RecorderLog;
using Peers::AnnexBSplitter;
using TestEnv::LogCapture;
using TestEnv::waitUntil;

namespace {

// An access unit whose first NAL header byte after the start code is nal; only the
// key-frame rules look at it.
QByteArray unitWithNal(std::uint8_t nal)
{
    QByteArray unit = QByteArray::fromRawData("\0\0\0\1", 4);
    unit.append(static_cast<char>(nal));
    unit.append(QByteArray(8, '\xff'));
    unit.append('\x80');
    return unit;
}

// A key frame that decodes on its own, again and again.
QByteArray standalone()
{
    static const QByteArray unit =
        AnnexBSplitter(AnnexBSplitter::H264).splitFile(QString::fromLatin1(Peers::VideoFixtures::h264Path)).at(0);
    return unit;
}

class DecoderThreadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        decoder.setVideoRecorder(&recorder);
        decoder.setRefreshRate(30.0f); // no pacing
        ASSERT_TRUE(decoder.openCodec(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264));
    }
    void TearDown() override { decoder.stop(); }

    // Queues frames before the thread starts, so the first take sees all of them.
    void startWith(const std::vector<std::pair<std::uint16_t, QByteArray>>& frames)
    {
        for (const auto& f : frames)
            source.push(f.first, f.second);
        decoder.start(&source);
    }
    bool allTaken(int count)
    {
        return waitUntil([&] { return source.taken() >= count && source.hasFrames() == 0; }, 3000);
    }

    QueueSource source;
    RecorderLog recorder;
    Decoder decoder;
};

TEST_F(DecoderThreadTest, ABacklogOverHalfTheFrameRateIsDroppedForAKeyFrame)
{
    struct Case
    {
        int fps, queued;
        bool cleared;
    };
    for (const Case& c : {Case{60, 31, true}, Case{60, 30, false}, Case{30, 16, true}, Case{30, 15, false},
                          Case{0, 1, false}, Case{-5, 1, false}}) {
        QueueSource s;
        Decoder d;
        RecorderLog r;
        d.setVideoRecorder(&r);
        d.setRefreshRate(30.0f);
        d.setSvcType(0);
        d.setMaxFramerate(c.fps);
        ASSERT_TRUE(d.openCodec(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264));
        for (int i = 0; i < c.queued; ++i)
            s.push(static_cast<std::uint16_t>(i), standalone());
        d.start(&s);
        ASSERT_TRUE(waitUntil([&] { return s.hasFrames() == 0; }, 3000));
        d.stop();
        EXPECT_EQ(s.clears(), c.cleared ? 1 : 0) << c.fps << "/" << c.queued;
        EXPECT_EQ(r.units.load(), c.cleared ? 0 : c.queued) << c.fps << "/" << c.queued;
    }
}

TEST_F(DecoderThreadTest, DroppableTemporalLayerFramesGoWhenTheQueueGrows)
{
    struct Case
    {
        int svc;
        std::uint16_t group;
        int queued; // at the take of that frame
        bool decoded;
    };
    for (const Case& c :
         {Case{2, 7, 3, false}, Case{2, 7, 2, true}, Case{2, 8, 3, true}, Case{0, 7, 3, true}, Case{3, 9, 4, false}}) {
        QueueSource s;
        Decoder d;
        RecorderLog r;
        d.setVideoRecorder(&r);
        d.setRefreshRate(30.0f);
        d.setSvcType(c.svc);
        ASSERT_TRUE(d.openCodec(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264));
        s.push(c.group, standalone());
        // Even groups behind it are always decoded.
        for (int i = 1; i < c.queued; ++i)
            s.push(static_cast<std::uint16_t>(100 + 2 * i), standalone());
        d.start(&s);
        ASSERT_TRUE(waitUntil([&] { return s.taken() == c.queued; }, 3000));
        d.stop();
        EXPECT_EQ(r.units.load(), c.queued - (c.decoded ? 0 : 1)) << c.svc << " " << c.group << " " << c.queued;
    }
}

TEST_F(DecoderThreadTest, AfterALossOnlyAKeyFrameEndsTheWait)
{
    struct Case
    {
        int codec;
        std::uint8_t nal;
        bool key;
    };
    for (const Case& c : {Case{0, 0x67, true}, Case{0, 0x65, false}, Case{0, 0x41, false}, Case{1, 0x40, true},
                          Case{1, 0x26, false}, Case{1, 0x42, false}}) {
        LogCapture log(cDecoderLog);
        QueueSource s;
        s.setCodecType(c.codec);
        Decoder d;
        d.setRefreshRate(30.0f);
        d.setSvcType(0);
        ASSERT_TRUE(d.openCodec(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264));
        d.start(&s);
        d.requestKeyFrame();
        EXPECT_EQ(s.clears(), 1);
        EXPECT_TRUE(d.needKeyFrame());
        s.push(2, unitWithNal(c.nal));
        ASSERT_TRUE(waitUntil([&] { return s.taken() == 1; }, 3000));
        d.stop();
        EXPECT_EQ(log.count("Got key frame, continue decoding."), c.key ? 1 : 0) << c.codec << " " << int(c.nal);
        EXPECT_EQ(log.count("Not a key frame, skip."), c.key ? 0 : 1) << c.codec << " " << int(c.nal);
    }
}

TEST_F(DecoderThreadTest, GroupNumbersWrapIntoASkipLineAndDecodeOn)
{
    LogCapture log(cDecoderLog);
    decoder.setSvcType(0);
    startWith({{65535, standalone()}, {0, standalone()}});
    ASSERT_TRUE(allTaken(2));
    decoder.stop();
    EXPECT_EQ(recorder.units.load(), 2);
    EXPECT_EQ(log.count("diff:  -65535"), 1);
}

TEST_F(DecoderThreadTest, StartWithoutASourceOrTwiceChangesNothing)
{
    decoder.start(nullptr);
    EXPECT_FALSE(decoder.isPlaying());
    decoder.start(&source);
    QueueSource other;
    decoder.start(&other);
    source.push(0, standalone());
    ASSERT_TRUE(allTaken(1));
    other.push(0, standalone());
    TestEnv::settle(50);
    EXPECT_EQ(other.taken(), 0);
}

TEST_F(DecoderThreadTest, StopReturnsPromptlyWhileTheThreadWaitsAndStartsAgain)
{
    LogCapture log(cDecoderLog);
    decoder.start(&source);
    TestEnv::settle(30);
    const auto before = std::chrono::steady_clock::now();
    decoder.stop();
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_LT(took, std::chrono::milliseconds(100));
    EXPECT_FALSE(decoder.isPlaying());
    EXPECT_EQ(log.count("Finishing decode thread..."), 1);
    EXPECT_EQ(log.count("ffmpeg decoder:   Done."), 1);
    EXPECT_EQ(log.count("Decode thread finished"), 1);

    decoder.start(&source);
    source.push(0, standalone());
    // Taken from the queue comes before handed to the recorder; wait for the hand-off.
    EXPECT_TRUE(waitUntil([&] { return recorder.units.load() == 1; }, 3000));
}

TEST_F(DecoderThreadTest, ALateLastFrameOfABurstIsStillTaken)
{
    // Queued without a notification, as when it falls between the check and the wait.
    decoder.start(&source);
    TestEnv::settle(20);
    source.push(0, standalone());
    ASSERT_TRUE(allTaken(1));
}

// Pictures whose references were lost come out damaged: each is counted, and the host is
// asked for a key frame at most once a second instead of the picture staying broken.
TEST_F(DecoderThreadTest, DamagedPicturesAskForOneKeyFrameASecond)
{
    const auto units =
        AnnexBSplitter(AnnexBSplitter::H264).splitFile(QString::fromLatin1(Peers::VideoFixtures::h264Path));
    ASSERT_GT(units.size(), 10u);
    std::atomic<std::int64_t> now{1000000000};
    decoder.setClock([&] { return now.load(); });
    decoder.setSvcType(0);
    FBOContext ctx;
    decoder.setStreamRenderer(&ctx);
    decoder.start(&source);
    for (std::uint16_t g = 1; g < 8; ++g)
        source.push(g, units[g]); // no key frame in front
    ASSERT_TRUE(waitUntil([&] { return decoder.brokenFrames() >= 2 || source.clears() > 0; }, 3000));
    // The first request cleared the queue; what comes next waits for a key frame.
    EXPECT_EQ(source.clears(), 1);
    EXPECT_TRUE(decoder.needKeyFrame());
    source.push(20, units[0]);
    for (std::uint16_t g = 1; g < 8; ++g)
        source.push(static_cast<std::uint16_t>(20 + g), units[g]);
    ASSERT_TRUE(waitUntil([&] { return source.hasFrames() == 0; }, 3000));
    decoder.stop();
    EXPECT_FALSE(decoder.needKeyFrame());
    EXPECT_EQ(source.clears(), 1);
}

} // namespace

// At 60 Hz the decoder waits in 1 ms steps, up to a frame's time, for the renderer to take
// the picture in the buffer it writes next, but only while no other frame waits in the
// queue: a renderer that never paints costs a backlog no pause, while frames that come one
// at a time still give it every step.
TEST(DecoderPacing, WaitsForTheRendererOnlyWhileNoFrameIsQueued)
{
    constexpr int cFrames = 20;
    for (const bool queued : {true, false}) {
        QueueSource source;
        Decoder decoder;
        FBOContext neverPainted;
        decoder.setStreamRenderer(&neverPainted);
        decoder.setRefreshRate(60.0f);
        decoder.setMaxFramerate(60);
        decoder.setSvcType(0);
        ASSERT_TRUE(decoder.openCodec(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264));
        long sleeps = 0;
        if (queued) {
            for (int i = 0; i < cFrames; ++i)
                source.push(static_cast<std::uint16_t>(i), standalone());
            decoder.start(&source);
            ASSERT_TRUE(waitUntil([&] { return decoder.decodedFrames() == cFrames; }, 10000));
            sleeps = TestEnv::sleepsOf("vtrl-decode");
        } else {
            decoder.start(&source);
            ASSERT_TRUE(waitUntil([] { return TestEnv::sleepsOf("vtrl-decode") >= 0; }, 3000));
            for (int i = 0; i < cFrames; ++i) {
                source.push(static_cast<std::uint16_t>(i), standalone());
                ASSERT_TRUE(
                    waitUntil([&] { return decoder.decodedFrames() == static_cast<std::uint32_t>(i + 1); }, 10000));
            }
            sleeps = TestEnv::sleepsOf("vtrl-decode");
        }
        decoder.stop();
        // Both buffers take a picture before either must be painted; the last frame of the
        // backlog finds the queue empty and waits.
        if (queued)
            EXPECT_LT(sleeps, 15 + cFrames);
        else
            EXPECT_GE(sleeps, 14 * (cFrames - 2));
    }
}
