#include "VideoFixture.h"

#include "net/NetFixture.h"
#include "net/Streamer.h"
#include "peers/AnnexBSplitter.h"
#include "peers/UdpMediaPeer.h"
#include "peers/VideoDatagramBuilder.h"
#include "peers/VideoFixtures.h"
#include "peers/VideoLossPlan.h"
#include "peers/VideoSender.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

using Core::Video::RS::Decoder;
using Peers::AnnexBSplitter;
using Peers::UdpMediaPeer;
using Peers::VideoDatagramBuilder;
using Peers::VideoLossPlan;
using Peers::VideoSender;
using Datagram = VideoDatagramBuilder::Datagram;

using TestEnv::settle;
using TestEnv::waitUntil;

namespace {

constexpr int cPacketSize = 12 + 25 * 16;

struct Codec
{
    const char* name;
    AnnexBSplitter::Codec splitter;
    int codecType;
    const char* path;
};

// The whole road of the video: the host's datagrams sent over real UDP into the streamer's
// receive path and the receiver, whose requests go to the loopback control peer through a
// real control client.
class VideoRoadTest : public NetTest::SessionTest
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        QLoggingCategory::setFilterRules(QStringLiteral("RS Decoder.debug=false\nStreamer.debug=false\n"
                                                        "UDP Receiver Mac.debug=false"));
    }

    void TearDown() override
    {
        peer->setAutoReply(nullptr);
        if (streamer)
            streamer->stop();
        streamer.reset();
        decoder.reset();
        SessionTest::TearDown();
    }

    // The receiver as the session sets it up for the stream, and the road to it.
    void startRoad(int codecType, int packetSize, std::uint64_t bitsPerSecond)
    {
        ASSERT_TRUE(connectClient());
        decoder = std::make_unique<Decoder>(client.get());
        ASSERT_TRUE(decoder->setEncKey(builder.keyText()));
        decoder->setCodecType(codecType);
        ASSERT_TRUE(decoder->setPacketSize(static_cast<std::uint16_t>(packetSize)));
        decoder->setMaxFramerate(60);
        decoder->setMaxBitrate(bitsPerSecond);

        ASSERT_TRUE(media.ok());
        streamer = std::make_unique<Core::Net::Streaming::Streamer>(client.get());
        streamer->setDecoders(nullptr, decoder.get());
        streamer->init("127.0.0.1", media.audioPort(), media.videoPort());
        streamer->start();
        ASSERT_TRUE(media.waitUntil([](const auto& all) { return all.size() >= 20; }, 3000));
        // Datagrams reach the consumers once both media carry data.
        ASSERT_TRUE(media.send(UdpMediaPeer::Audio, UdpMediaPeer::binary(100, 1)));
        ASSERT_TRUE(waitUntil([&] { return streamer->audioDataSeen.load(); }, 2000));
        ASSERT_TRUE(sender.ok());
        ASSERT_TRUE(sender.setTarget(QHostAddress::LocalHost, static_cast<quint16>(streamer->localVideoPort())));
    }

    // The host sends again what the receiver asks for.
    void resendOnRequest()
    {
        peer->setAutoReply([this](const QByteArray& message) {
            sender.answerControlMessage(message);
            return QByteArray();
        });
    }

    std::vector<int> droppedOf(const VideoLossPlan::Result& plan, const std::vector<std::uint16_t>& groups) const
    {
        std::vector<int> result;
        for (int seq : plan.dropped)
            for (const Datagram& d : datagrams)
                if (d.sequence == seq && std::count(groups.begin(), groups.end(), d.group))
                    result.push_back(seq);
        std::sort(result.begin(), result.end());
        return result;
    }

    std::vector<int> requestedOnWire() const
    {
        std::vector<int> all;
        for (const std::string& text : wireMessages())
            if (auto ids = VideoSender::parseMissingPackets(QByteArray::fromStdString(text)))
                all.insert(all.end(), ids->begin(), ids->end());
        std::sort(all.begin(), all.end());
        return all;
    }

    // Frames as the decode thread takes them, until count came or the wait ran out, then a
    // moment more for anything extra.
    std::vector<QByteArray> takeFrames(std::size_t count, int timeoutMs)
    {
        std::vector<QByteArray> frames;
        auto take = [&] {
            while (decoder->hasFrames())
                frames.push_back(decoder->nextFrame());
            return frames.size() >= count;
        };
        waitUntil(take, timeoutMs);
        settle(200);
        take();
        return frames;
    }

    std::vector<QByteArray> expectedFrames() const
    {
        std::vector<QByteArray> expected;
        for (std::size_t i = 0; i < units.size(); ++i)
            expected.push_back(VideoDatagramBuilder::expectedFrame(
                units[i], static_cast<std::uint16_t>(datagrams.front().group + static_cast<int>(i))));
        return expected;
    }

    std::vector<QByteArray> units;
    VideoDatagramBuilder builder;
    std::vector<Datagram> datagrams;
    std::unique_ptr<Decoder> decoder;
    UdpMediaPeer media;
    VideoSender sender;
    std::unique_ptr<Core::Net::Streaming::Streamer> streamer;
};

// The encoder's access units of the fixture streams, at a low bit rate in small datagrams.
class VideoEndToEndTest : public VideoRoadTest, public testing::WithParamInterface<Codec>
{
protected:
    void SetUp() override
    {
        VideoRoadTest::SetUp();
        units = AnnexBSplitter(GetParam().splitter).splitFile(QString::fromLatin1(GetParam().path));
        ASSERT_EQ(units.size(), static_cast<std::size_t>(Peers::VideoFixtures::frames));
        builder.setNextSequence(65300); // the sequence numbers wrap within the stream
        // Small datagrams give the small test frames several shards each, as big frames have.
        ASSERT_TRUE(builder.setPacketSize(cPacketSize));
        datagrams = builder.buildStream(units);
        startRoad(GetParam().codecType, cPacketSize, 0);
    }

    // Odd groups that are not key frames and keep some shards after the plan drops too many.
    std::vector<std::uint16_t> groupsToBreak(int count) const
    {
        std::vector<std::uint16_t> chosen;
        for (const Datagram& d : datagrams)
            if (d.index == 0 && d.group % 2 == 1 && d.group > 2 && d.dataCount >= 2 && int(chosen.size()) < count &&
                !AnnexBSplitter(GetParam().splitter).isKey(units[d.group]))
                chosen.push_back(d.group);
        return chosen;
    }
};

TEST_P(VideoEndToEndTest, RecoverableGroupsComeOutExactTheOthersAreMissingAndAskedForOnce)
{
    const std::vector<std::uint16_t> broken = groupsToBreak(3);
    ASSERT_EQ(broken.size(), 3u);
    const VideoLossPlan::Result plan =
        VideoLossPlan({VideoLossPlan::Rule::dropEveryNth(37, 5), VideoLossPlan::Rule::dropBeyondRepair(broken)})
            .apply(datagrams);
    ASSERT_EQ(plan.unrecoverable, broken);
    ASSERT_GT(plan.dropped.size(), droppedOf(plan, broken).size()) << "the plan also drops repairable shards";

    // Odd groups beyond repair are passed over once the next group is complete.
    decoder->setSvcType(2);
    ASSERT_EQ(sender.send(datagrams, plan.order, 4000), int(plan.order.size()));
    std::vector<QByteArray> expected;
    for (std::size_t g = 0; g < units.size(); ++g)
        if (!std::count(broken.begin(), broken.end(), g))
            expected.push_back(VideoDatagramBuilder::expectedFrame(units[g], static_cast<std::uint16_t>(g)));
    const auto frames = takeFrames(expected.size(), 5000);
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], expected[i]) << "frame " << i;
    EXPECT_EQ(decoder->keyFrames(), 2u);
    EXPECT_EQ(requestedOnWire(), droppedOf(plan, broken));
}

TEST_P(VideoEndToEndTest, WithTheHostResendingEveryGroupComesOutExact)
{
    resendOnRequest();
    const std::vector<std::uint16_t> broken = groupsToBreak(3);
    const VideoLossPlan::Result plan =
        VideoLossPlan({VideoLossPlan::Rule::dropEveryNth(41, 3), VideoLossPlan::Rule::dropBeyondRepair(broken)})
            .apply(datagrams);
    ASSERT_EQ(plan.unrecoverable, broken);

    // Nothing is passed over: each broken group waits for what the host sends again.
    decoder->setSvcType(0);
    ASSERT_TRUE(sender.start(datagrams, plan.order, 800));
    const std::vector<QByteArray> expected = expectedFrames();
    const auto frames = takeFrames(expected.size(), 8000);
    ASSERT_TRUE(sender.waitDone(5000));
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], expected[i]) << "frame " << i;
    std::vector<int> resent = sender.resendRequests();
    std::sort(resent.begin(), resent.end());
    EXPECT_EQ(resent, droppedOf(plan, broken));
}

// Shards of a group come before the group is due, after its later shards, twice, or not at all
// but within what the parity rebuilds: every frame comes out exact, in order.
TEST_P(VideoEndToEndTest, ReorderedDuplicatedAndRepairedShardsComeOutExact)
{
    const VideoLossPlan::Result plan =
        VideoLossPlan({VideoLossPlan::Rule::dropEveryNth(53, 11), VideoLossPlan::Rule::duplicateEveryNth(7, 2),
                       VideoLossPlan::Rule::reorder(9, 3)})
            .apply(datagrams);
    ASSERT_TRUE(plan.unrecoverable.empty());
    ASSERT_FALSE(plan.dropped.empty());
    ASSERT_FALSE(plan.duplicated.empty());
    decoder->setSvcType(0);
    ASSERT_EQ(sender.send(datagrams, plan.order, 4000), int(plan.order.size()));
    const std::vector<QByteArray> expected = expectedFrames();
    const auto frames = takeFrames(expected.size(), 5000);
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], expected[i]) << "frame " << i;
}

// The stream at 150 Mbit/s and 60 frames a second in full-size datagrams, from just before the
// group numbers wrap. The host sends again what is asked for four frames later: the groups
// that wait for it, whole lost groups among them, complete and come out in order, and only
// what was lost of them is asked for.
TEST_F(VideoRoadTest, AtFullRateLateResendsCompleteTheirGroupsAcrossTheWrap)
{
    constexpr int cFrameBytes = 150000000 / 8 / 60;
    constexpr int cFrames = 90;
    for (int i = 0; i < cFrames; ++i)
        units.push_back(VideoTest::accessUnit(cFrameBytes - 37 * i, i == 0, 0, static_cast<std::uint8_t>(i)));
    builder.setParityRule([](int k) { return k / 8; });
    builder.setNextGroup(65500);
    builder.setNextSequence(50000);
    datagrams = builder.buildStream(units);
    ASSERT_EQ(datagrams.back().group, static_cast<std::uint16_t>(65500 + cFrames - 1));
    const std::vector<std::uint16_t> broken = {65510, 65533, 3, 31};
    const VideoLossPlan::Result plan =
        VideoLossPlan({VideoLossPlan::Rule::randomLoss(1, 5), VideoLossPlan::Rule::dropBeyondRepair(broken),
                       VideoLossPlan::Rule::dropGroupTail({30}, 1),     // the lost tail shows what follows is lost
                       VideoLossPlan::Rule::dropGroupTail({31}, 1024)}) // whole
            .apply(datagrams);
    ASSERT_EQ(plan.unrecoverable, broken);

    startRoad(0, VideoDatagramBuilder::kDefaultPacketSize, 150000000);
    decoder->setSvcType(0); // every group waits for its resend
    sender.setResendDelay(4 * 1000 / 60);
    resendOnRequest();
    const int perSecond = static_cast<int>(datagrams.size() * 60 / cFrames);
    ASSERT_TRUE(sender.start(datagrams, plan.order, perSecond));
    const std::vector<QByteArray> expected = expectedFrames();
    const auto frames = takeFrames(expected.size(), 10000);
    ASSERT_TRUE(sender.waitDone(5000));
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_TRUE(frames[i] == expected[i]) << "frame " << i;
    std::vector<int> resent = sender.resendRequests();
    std::sort(resent.begin(), resent.end());
    EXPECT_EQ(resent, droppedOf(plan, broken));
    EXPECT_EQ(requestedOnWire(), resent);
}

INSTANTIATE_TEST_SUITE_P(Codecs, VideoEndToEndTest,
                         testing::Values(Codec{"H264", AnnexBSplitter::H264, 0, Peers::VideoFixtures::h264Path},
                                         Codec{"H265", AnnexBSplitter::H265, 1, Peers::VideoFixtures::h265Path}),
                         [](const testing::TestParamInfo<Codec>& info) { return std::string(info.param.name); });

} // namespace
