/*
 * Runs a real Streamer against a UDP peer in the same process and checks what it sends, what it
 * relays and what it hands to its decoders. SetUp points the streamer at the peer's two ports and
 * turns its signals into counters. A test calls startStreaming first, so the peer learns the local
 * ports from the pings, and often switchBoth next, so that media is delivered. It then sends
 * datagrams and polls the counters with waitUntil. Where nothing may happen, it settles for a
 * while and checks that the counts stand still.
 */
#include "MediaFixture.h"
#include "common/LogCapture.h"

#include "net/Streamer.h"
#include "net/UDPReceiver.h"
#include "peers/ForeignSender.h"
#include "peers/UdpMediaPeer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <QProcess>
#include <QScopeGuard>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

using namespace MediaTest;
using Core::Net::Streaming::Streamer;
using Peers::UdpMediaPeer;

namespace {

class StreamerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.ok());
        // The streamer works with this very object: tests change client.connected and client.idCmd
        // later and expect it to notice.
        streamer = std::make_unique<Streamer>(&client);
        streamer->setDecoders(&audio, &video);
        streamer->init("127.0.0.1", peer.audioPort(), peer.videoPort());
        // With context as receiver, a signal raised on another thread is queued to the test's
        // thread, so the counters can be plain ints.
        QObject::connect(streamer.get(), &Streamer::jsonReceived, &context, [this] { ++jsons; });
        QObject::connect(streamer.get(), &Streamer::dataStarted, &context, [this] { ++audioStarts; });
        QObject::connect(streamer.get(), &Streamer::videoStarted, &context, [this] { ++videoStarts; });
        QObject::connect(streamer.get(), &Streamer::streamOutOfPackets, &context, [this] { ++outOfPackets; });
        QObject::connect(streamer.get(), &Streamer::needStop, &context, [this] { ++needStops; });
    }

    // Ends the streamer while the decoders, the client state and the peer it works with still
    // exist.
    void TearDown() override { streamer.reset(); }

    // Starts and waits for the 20 pings, so the peer knows where to send.
    void startStreaming()
    {
        // Pings of an earlier start must not count towards the 20, because some tests start the
        // streamer several times.
        peer.clearDatagrams();
        streamer->start();
        ASSERT_TRUE(peer.waitUntil([](const auto& all) { return all.size() >= 20; }, 2000));
    }

    // Both media past their first binary datagram: from then on everything is delivered.
    void switchBoth()
    {
        peer.send(UdpMediaPeer::Audio, UdpMediaPeer::binary(100, 1)); // dropped: video has sent nothing
        // Audio and video arrive on separate sockets, so their order is not fixed by the sends.
        // Without this wait the video datagram could be handled first; it would then be the one
        // dropped, and video.count() would never reach 1.
        ASSERT_TRUE(waitUntil([this] { return streamer->audioDataSeen.load(); }, 2000));
        peer.send(UdpMediaPeer::Video, UdpMediaPeer::binary(100, 2));
        ASSERT_TRUE(waitUntil([this] { return video.count() == 1 && videoStarts == 1; }, 2000));
        // The dropped audio datagram was not kept, so audio needs a new one to start. Afterwards
        // each decoder holds exactly one datagram, and later counts build on that.
        peer.send(UdpMediaPeer::Audio, UdpMediaPeer::binary(100, 3));
        ASSERT_TRUE(waitUntil([this] { return audio.count() == 1 && audioStarts == 1; }, 2000));
    }

    // Finds a receiver by its object name, "AUDIO" or "VIDEO". The receivers exist before the
    // first start, so a test can adjust them beforehand; an unknown name gives null.
    Core::Net::UDPReceiver* receiver(const char* name)
    {
        return streamer->findChild<Core::Net::UDPReceiver*>(QString::fromLatin1(name));
    }

    QObject context;
    UdpMediaPeer peer;
    ClientState client;
    RecordingDecoder audio;
    RecordingDecoder video;
    // Declared after the objects it is given pointers to, so it is destroyed before them.
    std::unique_ptr<Streamer> streamer;
    int jsons = 0, audioStarts = 0, videoStarts = 0, outOfPackets = 0, needStops = 0;
};

TEST_F(StreamerTest, OpensThePathWithTwentyPings)
{
    startStreaming();
    EXPECT_TRUE(peer.pingOrderOk());
    const auto pings = peer.datagrams();
    // The explicit length 6 keeps the bytes 0 and 1 after "ping"; without it the text would end at
    // the zero byte.
    EXPECT_EQ(pings.front().payload, QByteArray("ping\x00\x01", 6));
    // The source port the peer saw is the streamer's own local port, so what the peer sends back
    // reaches the socket the pings came from.
    EXPECT_EQ(peer.client(UdpMediaPeer::Audio)->port, streamer->localAudioPort());
    EXPECT_EQ(peer.client(UdpMediaPeer::Video)->port, streamer->localVideoPort());
    for (unsigned port : {streamer->localAudioPort(), streamer->localVideoPort()}) {
        // Ports are even and lie in 10240..30238, which gives (30238 - 10240) / 2 + 1 = 10000
        // candidates.
        EXPECT_EQ(port % 2, 0u);
        EXPECT_GE(port, 10240u);
        EXPECT_LE(port, 30238u);
    }
    EXPECT_NE(streamer->localAudioPort(), streamer->localVideoPort());
}

// A port in use is drawn again, and meeting one is a warning: with two in five of the
// range's ports taken, every start still binds free ports.
TEST_F(StreamerTest, PortInUseIsDrawnAgain)
{
    std::set<unsigned> taken;
    std::vector<int> squatters;
    for (unsigned port = 10240; port <= 30238; port += 2) {
        // Keeps remainders 0 and 1: of 10240, 10242, 10244, 10246 and 10248 it takes 10240 and
        // 10246, so about 4000 of the 10000 candidates.
        if (port % 5 >= 2)
            continue;
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(static_cast<std::uint16_t>(port));
        // The zeroed address means all interfaces, so the port is blocked whichever local address
        // the streamer binds. Ports some other program already holds fail here and stay out of the
        // set.
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0)
            taken.insert(port);
        squatters.push_back(fd);
    }
    // Set up before the first assertion, so the sockets are closed on an early return too.
    const auto release = qScopeGuard([&] {
        for (int fd : squatters)
            ::close(fd);
    });
    // A low limit on open files would leave too few ports taken for the rounds below to prove
    // anything.
    ASSERT_GT(taken.size(), 3000u);
    TestEnv::LogCapture log({"UDP Receiver Mac", "Streamer"}, {QtWarningMsg, QtCriticalMsg});
    // Twenty starts draw at least 40 ports. If two in five are taken and draws are even, the
    // chance of never meeting one is 0.6^40, about one in a billion.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        startStreaming();
        EXPECT_EQ(taken.count(streamer->localAudioPort()), 0u);
        EXPECT_EQ(taken.count(streamer->localVideoPort()), 0u);
        EXPECT_EQ(peer.client(UdpMediaPeer::Audio)->port, streamer->localAudioPort());
        EXPECT_EQ(peer.client(UdpMediaPeer::Video)->port, streamer->localVideoPort());
    }
    // 98 is EADDRINUSE on Linux. At least one such line proves that a taken port was really met;
    // the loop after it allows no other warning or critical message.
    EXPECT_GT(log.count(QStringLiteral("Failed to bind socket: 98")), 0);
    for (const QString& line : log.lines())
        EXPECT_TRUE(line.contains(QLatin1String("Failed to bind socket: 98"))) << line.toStdString();
}

// Every client process draws its own ports: a second client, or a test beside it, is not
// handed the first one's.
TEST_F(StreamerTest, PortsDifferBetweenProcesses)
{
    std::set<QByteArray> drawn;
    // The children run one after another, so an earlier child's ports are free again and only the
    // draw itself can make the results differ.
    for (int child = 0; child < 3; ++child) {
        QProcess process;
        // Starts this same test program again, limited to the one test that prints its ports.
        // Disabled tests are skipped unless the first flag is given.
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_also_run_disabled_tests"),
                       QStringLiteral("--gtest_filter=StreamerTest.DISABLED_PrintsItsPorts")});
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0);
        const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
        // The test framework writes to standard output as well, so the line is found by its
        // prefix.
        const auto ports =
            std::find_if(lines.begin(), lines.end(), [](const QByteArray& line) { return line.startsWith("ports "); });
        ASSERT_NE(ports, lines.end());
        drawn.insert(*ports);
    }
    // Generators that all began from the same seed would print the same line in each child and
    // leave one entry in the set.
    EXPECT_GT(drawn.size(), 1u);
}

// The child of PortsDifferBetweenProcesses.
TEST_F(StreamerTest, DISABLED_PrintsItsPorts)
{
    startStreaming();
    // The parent looks for a line starting with "ports ", so the two must change together.
    std::printf("ports %u %u\n", streamer->localAudioPort(), streamer->localVideoPort());
}

TEST_F(StreamerTest, RelaysTheSettingsPairOncePerStart)
{
    startStreaming();
    const QByteArray audioSettings = UdpMediaPeer::settingsDatagram(UdpMediaPeer::Audio);
    const QByteArray videoSettings = UdpMediaPeer::settingsDatagram(UdpMediaPeer::Video);
    peer.send(UdpMediaPeer::Audio, audioSettings);
    // One half of the pair alone must not be relayed, and only waiting can show that nothing
    // comes.
    settle(100);
    EXPECT_EQ(jsons, 0);
    // The bytes 0xFF and 0xFE never occur in UTF-8, so this datagram does not complete the pair
    // although it looks like settings.
    peer.send(UdpMediaPeer::Video, QByteArray("{\"type\":\"settings\",\"bad\":\"\xff\xfe\"}"));
    settle(100);
    EXPECT_EQ(jsons, 0); // not text: never relayed
    peer.send(UdpMediaPeer::Video, videoSettings);
    ASSERT_TRUE(waitUntil([this] { return jsons == 1; }, 2000));
    // A further settings text after the relay neither signals again nor replaces the stored one:
    // the pair below still holds the first audio text.
    peer.send(UdpMediaPeer::Audio, QByteArray(R"({"settings":2,"type":"again"})"));
    settle(100);
    EXPECT_EQ(jsons, 1);
    const auto pair = streamer->jsonPortInfo();
    EXPECT_EQ(QByteArray::fromStdString(pair.first), audioSettings);
    EXPECT_EQ(QByteArray::fromStdString(pair.second), videoSettings);
    EXPECT_TRUE(streamer->audioSettingsSeen);
    EXPECT_TRUE(streamer->videoSettingsSeen);
    EXPECT_EQ(audio.count() + video.count(), 0u);

    streamer->stop();
    EXPECT_EQ(streamer->jsonPortInfo(), pair); // the texts outlive the stop
}

TEST_F(StreamerTest, DeliversOnlyOnceBothMediaCarryData)
{
    startStreaming();
    // The lengths 50, 60 and 70 tell the datagrams apart when the decoder's content is compared.
    peer.send(UdpMediaPeer::Audio, UdpMediaPeer::binary(50, 9)); // video has sent nothing yet
    ASSERT_TRUE(waitUntil([this] { return streamer->audioDataSeen.load(); }, 2000));
    settle(100);
    EXPECT_EQ(audio.count(), 0u);

    peer.send(UdpMediaPeer::Video, UdpMediaPeer::binary(60, 1));
    ASSERT_TRUE(waitUntil([this] { return video.count() == 1 && videoStarts == 1; }, 2000));
    // Audio has been seen but not delivered; its start is announced only with the first datagram
    // handed over.
    EXPECT_EQ(audioStarts, 0);
    peer.send(UdpMediaPeer::Audio, UdpMediaPeer::binary(70, 2));
    ASSERT_TRUE(waitUntil([this] { return audio.count() == 1 && audioStarts == 1; }, 2000));
    // The 70-byte datagram comes first, so the 50-byte one was dropped and not queued.
    EXPECT_EQ(audio.received().front(), UdpMediaPeer::binary(70, 2));

    // After the switch even a settings datagram is media.
    peer.send(UdpMediaPeer::Video, UdpMediaPeer::settingsDatagram(UdpMediaPeer::Video));
    ASSERT_TRUE(waitUntil([this] { return video.count() == 2; }, 2000));
    // Of both media: the audio one and the two video ones handed over.
    EXPECT_EQ(streamer->receivedDatagrams(), 3u);
    EXPECT_EQ(jsons, 0);
}

TEST_F(StreamerTest, MtuProbesAreMeasuredAndNeverDelivered)
{
    startStreaming();
    switchBoth();
    // The largest probe is neither first nor last, so the result 1400 shows that a maximum is
    // kept.
    for (int length : {600, 1400, 1000})
        peer.send(UdpMediaPeer::Video, UdpMediaPeer::mtuProbe(length));
    peer.send(UdpMediaPeer::Video, QByteArray("VTRLPMT"));           // 7 bytes: ordinary
    peer.send(UdpMediaPeer::Video, QByteArray("VTRLXMTU-and-more")); // other bytes: ordinary
    // One datagram from switchBoth plus the two ordinary ones makes 3; a delivered probe would
    // raise the count.
    ASSERT_TRUE(waitUntil([this] { return video.count() == 3; }, 2000));
    settle(100);
    EXPECT_EQ(video.count(), 3u);
    EXPECT_EQ(streamer->bestVideoPayload, 1400);

    // A new start forgets the measured size, since the path may have changed.
    startStreaming();
    EXPECT_EQ(streamer->bestVideoPayload, 0);
}

TEST_F(StreamerTest, VideoWithoutTheControlSocketAsksToStop)
{
    startStreaming();
    switchBoth();
    client.connected = false;
    for (int i = 0; i < 3; ++i)
        peer.send(UdpMediaPeer::Video, UdpMediaPeer::binary(80, 3));
    // Three datagrams during one outage ask to stop once, and none of them reaches the decoder:
    // the count stays at the 1 from switchBoth.
    ASSERT_TRUE(waitUntil([this] { return needStops == 1; }, 2000));
    settle(100);
    EXPECT_EQ(needStops, 1);
    EXPECT_EQ(video.count(), 1u);

    client.connected = true;
    peer.send(UdpMediaPeer::Video, UdpMediaPeer::binary(80, 4));
    // Waiting here makes sure the datagram is handled while still connected; that delivery ends
    // the first outage, so the next one is reported again.
    ASSERT_TRUE(waitUntil([this] { return video.count() == 2; }, 2000));
    client.connected = false;
    peer.send(UdpMediaPeer::Video, UdpMediaPeer::binary(80, 5));
    ASSERT_TRUE(waitUntil([this] { return needStops == 2; }, 2000)); // a new outage
}

TEST_F(StreamerTest, StrangersNeverReachAConsumer)
{
    startStreaming();
    switchBoth();
    Peers::ForeignSender foreign;
    ASSERT_TRUE(foreign.ok());
    for (int i = 0; i < 20; ++i) {
        foreign.send(static_cast<quint16>(streamer->localVideoPort()), UdpMediaPeer::binary(100, 8));
        foreign.send(static_cast<quint16>(streamer->localAudioPort()), UdpMediaPeer::binary(100, 8));
    }
    // Sent by the real peer after the foreign ones to the same video port, so once it arrives
    // those have been dealt with. Video then holds the one from switchBoth plus this one.
    peer.send(UdpMediaPeer::Video, QByteArray("last"));
    ASSERT_TRUE(waitUntil([this] { return video.count() == 2; }, 2000));
    settle(100);
    EXPECT_EQ(video.count(), 2u);
    EXPECT_EQ(audio.count(), 1u);
}

TEST_F(StreamerTest, SilenceStopsTheStreamOnce)
{
    // Must be set before the start. The peer sends nothing afterwards, so both receivers fall
    // silent.
    for (const char* name : {"AUDIO", "VIDEO"})
        receiver(name)->setNoPacketTimeoutBase(200);
    startStreaming();
    ASSERT_TRUE(waitUntil([this] { return outOfPackets == 1; }, 3000));
    // Leaves time for the other receiver's timeout, which must not signal a second time.
    settle(700);
    EXPECT_EQ(outOfPackets, 1);
    EXPECT_FALSE(receiver("AUDIO")->isRunning());
    EXPECT_FALSE(receiver("VIDEO")->isRunning());
}

TEST_F(StreamerTest, ControlDatagramsAndTheMicrophoneUplink)
{
    streamer->sendKeepalive(); // no start yet: nothing to send with
    // Gives known ids: the cursor message takes 7 and the axis message 8, so the loop further down
    // begins at 9.
    client.idCmd = 7;
    startStreaming();
    // Removes the pings, so that on the video side the keepalive is index 0 and the next three
    // messages are 1 to 3.
    peer.clearDatagrams();

    streamer->sendKeepalive();
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Audio, 1, 2000));
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Video, 1, 2000));
    EXPECT_EQ(peer.datagrams(UdpMediaPeer::Audio).front().payload, QByteArray(R"({"type":"keepalive"})"));
    EXPECT_EQ(peer.datagrams(UdpMediaPeer::Video).front().payload, QByteArray(R"({"type":"keepalive"})"));

    streamer->sendCursorPosition(640.0, 12.5, 3, -2, true);
    streamer->sendPadAxis(2, 5, -32768);
    streamer->sendLostKeyFrame();
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Video, 4, 2000));
    const auto video = peer.datagrams(UdpMediaPeer::Video);
    // Compared byte for byte: the keys are in alphabetical order and 640.0 keeps its decimal.
    EXPECT_EQ(
        video[1].payload,
        QByteArray(
            R"({"X":640.0,"Y":12.5,"action":"move","from_udp":true,"id_cmd":7,"isVisible":true,"offsetX":3,"offsetY":-2,"type":"mouse"})"));
    EXPECT_EQ(
        video[2].payload,
        QByteArray(
            R"({"action":"axes","axes":5,"from_udp":true,"id":2,"id_cmd":8,"type":"controller","value":-32768})"));
    EXPECT_EQ(video[3].payload, QByteArray(R"({"action":"lostkeyframe_udp","type":"stream"})"));

    // The forty-sample: "time" rides on id_cmd 39 only.
    for (int i = 9; i < 42; ++i)
        streamer->sendCursorPosition(1.0, 1.0, 0, 0, false);
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Video, 4 + 33, 2000));
    for (const auto& d : peer.datagrams(UdpMediaPeer::Video)) {
        const auto j = nlohmann::json::parse(d.payload.toStdString());
        // The keepalive and the lost key frame message carry no id_cmd and are passed over.
        if (j.contains("id_cmd")) {
            EXPECT_EQ(j.contains("time"), j["id_cmd"] == 39) << d.payload.toStdString();
        }
    }

    ASSERT_TRUE(audio.send);
    char frame[] = "opus";
    // Length 4 leaves out the string's closing zero byte. The packet is the second on the audio
    // port, after the keepalive.
    EXPECT_TRUE(audio.send(frame, 4));
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Audio, 2, 2000));
    const auto rtp = UdpMediaPeer::parseRtp(peer.datagrams(UdpMediaPeer::Audio).back().payload);
    ASSERT_TRUE(rtp);
    EXPECT_EQ(rtp->payloadType, 105);
    EXPECT_EQ(rtp->payload, QByteArray("opus"));

    streamer->stop();
    // The decoder's send function can still be called after the stop, but reports failure.
    EXPECT_FALSE(audio.send(frame, 4));
}

} // namespace
