/*
 * Sends a short H.264 clip of colour bars through the whole video path and compares the window's
 * pixels with a raw decode of the same clip. The sender puts encrypted datagrams on loopback UDP,
 * the streamer passes them to the receiver, and the decoder's own thread takes the frames from
 * there and hands pictures to the scene's video item. Setup starts the decode thread last and
 * teardown stops it first, because it works through raw pointers to the receiver and to the item's
 * renderer.
 */
#include "GlFixture.h"
#include "ItemScene.h"

#include "common/Wait.h"
#include "net/NetFixture.h"
#include "net/Streamer.h"
#include "peers/AnnexBSplitter.h"
#include "peers/UdpMediaPeer.h"
#include "peers/VideoDatagramBuilder.h"
#include "peers/VideoSender.h"
#include "video/FBOContext.h"
#include "video/KeyFrameRoute.h"
#include "video/ffmpeg/MacosDecoder.h"
#include "video/rs/Decoder.h"

#include <QFile>
#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <memory>

using Core::Video::FFMPEG::MacosDecoder;
using GlTest::expectedColour;
using GlTest::ItemScene;
using GlTest::near;
using Peers::AnnexBSplitter;
using Peers::UdpMediaPeer;
using Peers::VideoDatagramBuilder;
using Peers::VideoSender;
using TestEnv::waitUntil;

namespace {

// The raw file is read by offsets alone, so these must be the clip's real dimensions: a 4:2:0
// picture takes 640 x 360 x 3 / 2 = 345600 bytes, the ten of them 3456000.
constexpr int cWidth = 640;
constexpr int cHeight = 360;

// The host's colour bars over real UDP, through the streamer, the receiver and the
// decode thread, onto the screen by the real video item.
class VideoItemEndToEndTest : public NetTest::SessionTest
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        QLoggingCategory::setFilterRules(QStringLiteral("RS Decoder.debug=false\nStreamer.debug=false\n"
                                                        "UDP Receiver Mac.debug=false\nffmpeg decoder.debug=false\n"
                                                        "default.debug=false\nGL Render.debug=false"));
        scene = std::make_unique<ItemScene>(QSize(cWidth, cHeight));
        ASSERT_TRUE(scene->ok()) << scene->errors.toStdString();
        units = AnnexBSplitter(AnnexBSplitter::H264).splitFile(QStringLiteral(VTRL_BARS));
        ASSERT_EQ(units.size(), 10u);
        QFile raw(QStringLiteral(VTRL_BARS ".yuv"));
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        oracle = raw.readAll();
        ASSERT_EQ(oracle.size(), static_cast<int>(units.size()) * cWidth * cHeight * 3 / 2);
        datagrams = builder.buildStream(units);

        ASSERT_TRUE(connectClient());
        receiver = std::make_unique<Core::Video::RS::Decoder>(client.get());
        // The payloads were encrypted with the builder's key, so the receiver needs the same one.
        // Neither side is given a packet size here: the two defaults have to agree.
        ASSERT_TRUE(receiver->setEncKey(builder.keyText()));
        receiver->setCodecType(0);
        Core::Video::routeKeyFrameRequests(receiver.get(), client.get());
        ASSERT_TRUE(media.ok());
        streamer = std::make_unique<Core::Net::Streaming::Streamer>(client.get());
        streamer->setDecoders(nullptr, receiver.get());
        streamer->init("127.0.0.1", media.audioPort(), media.videoPort());
        streamer->start();
        ASSERT_TRUE(media.waitUntil([](const auto& all) { return all.size() >= 20; }, 3000));
        // Video is handed on only once audio has arrived too, so one audio datagram goes ahead of
        // the first picture.
        ASSERT_TRUE(media.send(UdpMediaPeer::Audio, UdpMediaPeer::binary(100, 1)));
        ASSERT_TRUE(waitUntil([&] { return streamer->audioDataSeen.load(); }, 2000));
        ASSERT_TRUE(sender.setTarget(QHostAddress::LocalHost, static_cast<quint16>(streamer->localVideoPort())));

        decoder.setPreferredCodec(AV_CODEC_ID_H264);
        decoder.setSvcType(0);
        decoder.setStreamRenderer(scene->item->getStreamRenderer());
        // With no hardware device type FFmpeg decodes in software, and the result does not hang on
        // the machine's video hardware.
        ASSERT_TRUE(decoder.openCodec(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264));
        decoder.start(receiver.get());
    }

    void TearDown() override
    {
        // Users go before what they use: the decode thread reads from the receiver and the
        // streamer feeds it, both by raw pointer, and streamer and receiver were built on the base
        // class's client. The streamer is still null when setup failed early, as googletest runs
        // TearDown even then.
        decoder.stop();
        if (streamer)
            streamer->stop();
        streamer.reset();
        receiver.reset();
        scene.reset();
        SessionTest::TearDown();
    }

    // Both buffers painted, read once the decode thread has let go of the hand-off.
    bool painted()
    {
        Core::Video::FBOContext& context = scene->context();
        context.lockWorking();
        const bool both = context.hasPainted(false) && context.hasPainted(true);
        context.unlockWorking();
        return both;
    }

    GlTest::Yuv oracleAt(int frame, int x, int y) const
    {
        // Planes follow each other as Y, U, V, with one chroma sample for 2 x 2 pixels. For (200,
        // 340) luma is at 340 x 640 + 200 = 217800 and chroma at 170 x 320 + 100 = 54500 of 57600;
        // picture 9 starts at byte 3110400.
        const auto* base = reinterpret_cast<const std::uint8_t*>(oracle.constData()) + frame * cWidth * cHeight * 3 / 2;
        const std::uint8_t* u = base + cWidth * cHeight;
        const std::uint8_t* v = u + cWidth * cHeight / 4;
        const int chroma = (y / 2) * (cWidth / 2) + x / 2;
        return {base[y * cWidth + x], u[chroma], v[chroma]};
    }

    std::unique_ptr<ItemScene> scene;
    std::vector<QByteArray> units;
    QByteArray oracle;
    VideoDatagramBuilder builder;
    std::vector<VideoDatagramBuilder::Datagram> datagrams;
    std::unique_ptr<Core::Video::RS::Decoder> receiver;
    UdpMediaPeer media;
    VideoSender sender;
    std::unique_ptr<Core::Net::Streaming::Streamer> streamer;
    MacosDecoder decoder;
};

TEST_F(VideoItemEndToEndTest, TheBarsOnScreenHaveTheColoursOfTheToolsDecode)
{
    // Connected before the first datagram leaves, so no start can be missed. The group numbers
    // index the vector below directly, which needs the builder to count its groups from 0.
    int started = 0;
    QObject::connect(scene->item, &Core::UI::GLUnderItem::streamStarted, [&] { ++started; });
    std::vector<std::vector<std::size_t>> groups(units.size());
    for (std::size_t i = 0; i < datagrams.size(); ++i)
        groups[datagrams[i].group].push_back(i);
    // Frame by frame, each once the one before is on the screen: the last one stays there.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        ASSERT_EQ(sender.send(datagrams, groups[g]), static_cast<int>(groups[g].size()));
        // Counting decoded pictures alone would not show that anything reached the screen, and the
        // painted flags alone would not tell which picture did.
        ASSERT_TRUE(waitUntil([&] { return decoder.decodedFrames() >= g + 1 && painted(); }, 5000))
            << "picture " << g << " of " << groups.size();
    }
    // Ten pictures make one stream: the signal must not come again with each picture.
    EXPECT_EQ(started, 1);
    const QImage grab = scene->window->grabWindow();
    grab.save(GlTest::screenshotPath(QStringLiteral("item_end_to_end_bars")));
    // Black, magenta, blue, yellow and green bars above the moving strip, two below it.
    const QPoint probes[] = {{40, 100}, {200, 100}, {280, 100}, {360, 100}, {440, 100}, {200, 340}, {360, 340}};
    const int last = static_cast<int>(units.size()) - 1;
    for (const QPoint& probe : probes) {
        // Probes are in picture coordinates. Only the grabbed pixel is mapped to the window; the
        // oracle is read at the probe itself.
        const QPoint at = scene->toWindow(probe, QSize(cWidth, cHeight), grab);
        EXPECT_TRUE(near(grab.pixelColor(at), expectedColour(oracleAt(last, probe.x(), probe.y()), {})))
            << probe.x() << "," << probe.y();
    }
}

} // namespace
