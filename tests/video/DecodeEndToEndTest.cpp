/*
 * Sends video clips through the client's receiving path and compares every decoded picture with a
 * stored checksum. SetUp() splits the clip into units, packs them into datagrams, joins client,
 * receiver, streamer, decoder and painter, and starts the decoder last. The test body then sends
 * one unit's datagrams at a time and waits for its picture before sending the next. The parts are
 * handed raw pointers to one another, so TearDown() takes them apart from the decoder back to the
 * session.
 */
#include "DecodeFixture.h"

#include "common/Wait.h"
#include "net/NetFixture.h"
#include "net/Streamer.h"
#include "peers/AnnexBSplitter.h"
#include "peers/UdpMediaPeer.h"
#include "peers/VideoDatagramBuilder.h"
#include "peers/VideoFixtures.h"
#include "peers/VideoSender.h"
#include "video/FBOContext.h"
#include "video/KeyFrameRoute.h"
#include "video/ffmpeg/MacosDecoder.h"
#include "video/rs/Decoder.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <memory>

using Core::Video::FBOContext;
using Core::Video::FFMPEG::MacosDecoder;
using DecodeTest::PaintingConsumer;
using DecodeTest::RecorderLog;
using Peers::AnnexBSplitter;
using Peers::UdpMediaPeer;
using Peers::VideoDatagramBuilder;
using Peers::VideoSender;
using TestEnv::waitUntil;

namespace {

struct Clip
{
    const char* name;
    const char* file; // in the fixtures' decode folder
    AnnexBSplitter::Codec codec;
    int sizes; // picture sizes in the clip
};

QString fixture(const char* file)
{
    return QLatin1String(Peers::VideoFixtures::decodeDir) + QLatin1Char('/') + QLatin1String(file);
}

// The whole road: the host's datagrams over real UDP into the streamer and the receiver,
// the decode thread, and a real hand-off whose painter notes every picture. Each picture
// equals the ffmpeg tool's decode of the same frame.
class DecodeEndToEndTest : public NetTest::SessionTest, public testing::WithParamInterface<Clip>
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        QLoggingCategory::setFilterRules(QStringLiteral("RS Decoder.debug=false\nStreamer.debug=false\n"
                                                        "UDP Receiver Mac.debug=false\nffmpeg decoder.debug=false\n"
                                                        "default.debug=false"));
        // A name starting with a slash is taken as a full path; others are looked up in the decode
        // folder. The checksum list lies beside the clip, under the same name plus .framemd5.
        const QString path =
            GetParam().file[0] == '/' ? QString::fromLatin1(GetParam().file) : fixture(GetParam().file);
        units = AnnexBSplitter(GetParam().codec).splitFile(path);
        expected = DecodeTest::readFrameMd5(path + QStringLiteral(".framemd5"));
        ASSERT_FALSE(units.empty());
        // Unit i, picture i and checksum i belong together, so a clip must hold exactly one
        // picture per unit.
        ASSERT_EQ(units.size(), expected.size());
        datagrams = builder.buildStream(units);
        ASSERT_TRUE(connectClient());
        receiver = std::make_unique<Core::Video::RS::Decoder>(client.get());
        ASSERT_TRUE(receiver->setEncKey(builder.keyText()));
        receiver->setCodecType(GetParam().codec == AnnexBSplitter::H265 ? 1 : 0);
        Core::Video::routeKeyFrameRequests(receiver.get(), client.get());

        ASSERT_TRUE(media.ok());
        streamer = std::make_unique<Core::Net::Streaming::Streamer>(client.get());
        streamer->setDecoders(nullptr, receiver.get());
        streamer->init("127.0.0.1", media.audioPort(), media.videoPort());
        streamer->start();
        ASSERT_TRUE(media.waitUntil([](const auto& all) { return all.size() >= 20; }, 3000));
        // Audio goes first: once audioDataSeen is set, the streamer has taken in something from
        // the peer, and only then is the sender aimed at its local video port.
        ASSERT_TRUE(media.send(UdpMediaPeer::Audio, UdpMediaPeer::binary(100, 1)));
        ASSERT_TRUE(waitUntil([&] { return streamer->audioDataSeen.load(); }, 2000));
        ASSERT_TRUE(sender.setTarget(QHostAddress::LocalHost, static_cast<quint16>(streamer->localVideoPort())));

        decoder.setPreferredCodec(GetParam().codec == AnnexBSplitter::H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
        decoder.setSvcType(0); // the test host sends no temporal layers
        decoder.setVideoRecorder(&recorder);
        decoder.setStreamRenderer(&context);
        ASSERT_TRUE(decoder.openCodec(AV_HWDEVICE_TYPE_NONE, decoder.preferredCodec()));
        // The painter has to be there before decoding starts, or the first pictures could go
        // unrecorded.
        painter = std::make_unique<PaintingConsumer>(context);
        decoder.start(receiver.get());
    }

    void TearDown() override
    {
        // The decoder works on the receiver and the context, so it stops first. The streamer goes
        // before the receiver it was given. It can be null here, as googletest runs TearDown()
        // even after a failed assertion in SetUp().
        decoder.stop();
        painter.reset();
        if (streamer)
            streamer->stop();
        streamer.reset();
        receiver.reset();
        SessionTest::TearDown();
    }

    std::vector<QByteArray> units;
    std::vector<std::string> expected;
    VideoDatagramBuilder builder;
    std::vector<VideoDatagramBuilder::Datagram> datagrams;
    std::unique_ptr<Core::Video::RS::Decoder> receiver;
    UdpMediaPeer media;
    VideoSender sender;
    std::unique_ptr<Core::Net::Streaming::Streamer> streamer;
    // Recorder and context are declared before the decoder, which gets pointers to them, so they
    // are destroyed after it.
    RecorderLog recorder;
    FBOContext context;
    MacosDecoder decoder;
    std::unique_ptr<PaintingConsumer> painter;
};

TEST_P(DecodeEndToEndTest, EveryPictureEqualsTheToolsDecodeFrameForFrame)
{
    // Frame by frame, each once the one before is on the screen, so a slow machine (or an
    // instrumented build) drops nothing that the comparison would then miss.
    std::vector<std::vector<std::size_t>> groups(units.size());
    // Sorts datagram indices by unit: if 0 to 4 carry group 0 and 5 to 6 carry group 1, groups[1]
    // holds 5 and 6.
    for (std::size_t i = 0; i < datagrams.size(); ++i)
        groups[datagrams[i].group].push_back(i);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        ASSERT_EQ(sender.send(datagrams, groups[g]), static_cast<int>(groups[g].size()));
        // Pictures are counted from one and g from zero: after group 0, one picture must have
        // arrived.
        ASSERT_TRUE(waitUntil([&] { return painter->count() >= g + 1; }, 5000))
            << "picture " << g << ": " << painter->count() << " of " << expected.size();
    }
    // Leaves time for a surplus picture to turn up, which the exact count below would catch.
    TestEnv::settle(100);
    const auto pictures = painter->pictures();
    ASSERT_EQ(pictures.size(), expected.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].frameNo, static_cast<int>(i));
        EXPECT_EQ(pictures[i].md5, expected[i])
            << "frame " << i << " " << pictures[i].size.width() << "x" << pictures[i].size.height();
    }
    EXPECT_TRUE(decoder.isSync());
    EXPECT_EQ(decoder.hwType(), QString()) << "no hardware here: software is not reported as hardware";
    EXPECT_EQ(recorder.units.load(), static_cast<int>(units.size()));
    // The decoder has not been stopped at this point, so the size list is read under its lock.
    std::lock_guard<std::mutex> guard(recorder.lock);
    EXPECT_EQ(static_cast<int>(recorder.sizes.size()), GetParam().sizes);
}

// The clip's name becomes part of the test's name, where googletest takes just letters, digits and
// underscores and no duplicates. The resize clips are the ones that expect two picture sizes.
INSTANTIATE_TEST_SUITE_P(Clips, DecodeEndToEndTest,
                         testing::Values(Clip{"H264_640x360", "h264_640x360.h264", AnnexBSplitter::H264, 1},
                                         Clip{"H264_1280x720", "h264_1280x720.h264", AnnexBSplitter::H264, 1},
                                         Clip{"H264_854x480", "h264_854x480.h264", AnnexBSplitter::H264, 1},
                                         Clip{"H264_Resize", "h264_resize.h264", AnnexBSplitter::H264, 2},
                                         Clip{"H264_FullRange", Peers::VideoFixtures::fullRangePath,
                                              AnnexBSplitter::H264, 1},
                                         Clip{"H265_640x360", "h265_640x360.h265", AnnexBSplitter::H265, 1},
                                         Clip{"H265_1280x720", "h265_1280x720.h265", AnnexBSplitter::H265, 1},
                                         Clip{"H265_854x480", "h265_854x480.h265", AnnexBSplitter::H265, 1},
                                         Clip{"H265_Resize", "h265_resize.h265", AnnexBSplitter::H265, 2},
                                         Clip{"H265_10bit", Peers::VideoFixtures::deepPath, AnnexBSplitter::H265, 1}),
                         [](const testing::TestParamInfo<Clip>& info) { return std::string(info.param.name); });

} // namespace
