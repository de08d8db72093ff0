/*
 * Drives a UDPReceiver against a peer on the loopback address and checks what it hands on, when it
 * reports silence and how its RTP uplink behaves. The peer can send only after bindAndStart,
 * because it learns the receiver's port from the first datagram. Packets then go from the peer
 * through the receiver's callback into the recording decoder, while silence reports raise a
 * counter through a signal. Several tests measure real time, so their waits and bounds must be
 * changed together.
 */
#include "MediaFixture.h"
#include "common/LogCapture.h"

#include "net/UDPReceiver.h"
#include "peers/ForeignSender.h"
#include "peers/UdpMediaPeer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace MediaTest;
using Core::Net::UDPReceiver;
using Peers::UdpMediaPeer;

namespace {

// Members are destroyed in reverse order, so the receiver goes before the decoder that its packet
// callback writes to. Keep it declared after the decoder.
class UdpReceiverTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.ok());
        receiver = std::make_unique<UDPReceiver>("VIDEO");
        receiver->setServerAddress("127.0.0.1");
        receiver->setOnPacket([this](const char* data, unsigned length) { decoder.decodePacket(data, length); });
        // With context as the receiving object, a report emitted on another thread is queued to
        // the test's thread. The plain int therefore needs no lock, but it grows only while events
        // are processed.
        QObject::connect(receiver.get(), &UDPReceiver::outOfPackets, &context, [this] { ++silences; });
    }

    // Binds a free even port in the media range and makes the peer learn it.
    void bindAndStart()
    {
        // Process 4321 starts at 20000 + 2 * 321 = 20642, so processes running side by side tend
        // to start on different ports. A bind that fails at 30000 ends the search.
        for (unsigned port = 20000 + 2 * (QCoreApplication::applicationPid() % 1000);; port += 2) {
            if (receiver->bind(0, static_cast<unsigned short>(port)))
                break;
            ASSERT_LT(port, 30000u);
        }
        receiver->start();
        ASSERT_TRUE(receiver->send("127.0.0.1", peer.videoPort(), "ping", 4));
        ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Video, 1, 2000));
    }

    QObject context;
    UdpMediaPeer peer;
    RecordingDecoder decoder;
    std::unique_ptr<UDPReceiver> receiver;
    int silences = 0;
};

TEST_F(UdpReceiverTest, HandsOnWhatTheServerSendsAndNothingElse)
{
    bindAndStart();
    Peers::ForeignSender foreign;
    ASSERT_TRUE(foreign.ok());
    foreign.send(peer.client(UdpMediaPeer::Video)->port, "from a stranger");

    ASSERT_TRUE(peer.send(UdpMediaPeer::Video, QByteArray("abc")));
    ASSERT_TRUE(peer.send(UdpMediaPeer::Video, QByteArray()));
    ASSERT_TRUE(peer.send(UdpMediaPeer::Video, UdpMediaPeer::binary(2000, 7)));
    ASSERT_TRUE(waitUntil([this] { return decoder.count() == 3; }, 2000));
    // The three expected packets may arrive before the stranger's, so a late fourth gets time to
    // show up.
    settle(100);
    const auto got = decoder.received();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], QByteArray("abc"));
    EXPECT_TRUE(got[1].isEmpty());
    EXPECT_EQ(got[2], UdpMediaPeer::binary(2000, 7).left(1600)); // the rest is cut off
}

TEST_F(UdpReceiverTest, ReportsSilenceOnceAndRestartsTheWindowOnReset)
{
    receiver->setNoPacketTimeoutBase(300);
    bindAndStart();
    QElapsedTimer timer;
    timer.start();
    settle(200);
    receiver->resetNoPacketCounter();
    ASSERT_TRUE(waitUntil([this] { return silences == 1; }, 3000));
    EXPECT_GE(timer.elapsed(), 500); // 200 ms, then a whole window from the reset
    // Two more windows of 300 ms pass here, enough for a repeated report to be seen.
    settle(600);
    EXPECT_EQ(silences, 1);
    EXPECT_TRUE(receiver->isRunning()); // until stopped

    // Traffic keeps it quiet.
    receiver->stop();
    silences = 0;
    bindAndStart();
    // Ten ticks 100 ms apart span about a second, more than three windows, while each gap is a
    // third of one.
    for (int i = 0; i < 10; ++i) {
        peer.send(UdpMediaPeer::Video, QByteArray("tick"));
        settle(100);
    }
    EXPECT_EQ(silences, 0);
}

TEST_F(UdpReceiverTest, RealSilenceWindowIsTwelveSeconds)
{
    bindAndStart();
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(waitUntil([this] { return silences == 1; }, 16000));
    // The window opens at the first wake of the loop, a second after the start when
    // nothing arrives, and silence is noticed within another second.
    EXPECT_GE(timer.elapsed(), 12000);
    // One second to open the window, twelve of silence and one to notice make 14 s, plus 700 ms of
    // slack.
    EXPECT_LT(timer.elapsed(), 14700);
}

TEST_F(UdpReceiverTest, StopClosesTheSocketAndStartsOver)
{
    receiver->stop(); // not running: nothing happens
    bindAndStart();
    receiver->start(); // running: nothing happens
    receiver->stop();
    EXPECT_FALSE(receiver->isRunning());
    EXPECT_FALSE(receiver->send("127.0.0.1", peer.videoPort(), "late", 4));
    EXPECT_FALSE(receiver->send("not an address", peer.videoPort(), "x", 1));

    // bindAndStart waits for one datagram, so the list is emptied to make that wait depend on the
    // new ping.
    peer.clearDatagrams();
    bindAndStart();
    ASSERT_TRUE(peer.send(UdpMediaPeer::Video, QByteArray("again")));
    ASSERT_TRUE(waitUntil([this] { return decoder.count() == 1; }, 2000));
}

TEST_F(UdpReceiverTest, PortInUseFailsTheBind)
{
    bindAndStart();
    UDPReceiver other("AUDIO");
    EXPECT_FALSE(other.bind(0, peer.client(UdpMediaPeer::Video)->port));
}

// Real time: an uplink that fails frame after frame writes one warning a second that
// counts the frames it stands for, instead of one a frame.
TEST_F(UdpReceiverTest, FailingUplinkWarnsOnceASecondWithACount)
{
    TestEnv::LogCapture log;
    const auto lines = [&](const char* text) { return log.lines().filter(QLatin1String(text)); };
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(receiver->send_rtp("opus", 4)); // no session
    EXPECT_EQ(lines("UVG Session is empty!").size(), 1);

    bindAndStart();
    ASSERT_TRUE(receiver->bindRTP("127.0.0.1", peer.audioPort()));
    const QByteArray tooLong(2000, 'x');
    // The first failure is logged at once as 1 frame and the other 49 are held back. After the
    // pause the next failure reports 49 + 1 = 50, and the nine behind it stay silent.
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(receiver->send_rtp(tooLong.constData(), unsigned(tooLong.size())));
    ASSERT_EQ(lines("Failed to send RTP frame").size(), 1);
    EXPECT_TRUE(lines("Failed to send RTP frame").front().contains(QLatin1String(" 1 frame(s) failed")));
    settle(1050);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(receiver->send_rtp(tooLong.constData(), unsigned(tooLong.size())));
    ASSERT_EQ(lines("Failed to send RTP frame").size(), 2);
    EXPECT_TRUE(lines("Failed to send RTP frame").back().contains(QLatin1String(" 50 frame(s) failed")))
        << lines("Failed to send RTP frame").back().toStdString();
    // A frame of normal size still goes out, so the failures have not cost the session.
    EXPECT_TRUE(receiver->send_rtp("opus-frame", 10));
}

TEST_F(UdpReceiverTest, RtpUplinkFromItsOwnEvenPort)
{
    EXPECT_FALSE(receiver->send_rtp("opus", 4)); // no session yet
    bindAndStart();
    ASSERT_TRUE(receiver->bindRTP("127.0.0.1", peer.audioPort()));
    const unsigned short local = receiver->localRtpPort();
    EXPECT_EQ(local % 2, 0);
    EXPECT_GE(local, 10240);
    EXPECT_LE(local, 30238);

    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(receiver->send_rtp("opus-frame", 10));
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Audio, 5, 2000));
    const auto datagrams = peer.datagrams(UdpMediaPeer::Audio);
    std::optional<UdpMediaPeer::RtpPacket> previous;
    for (const auto& d : datagrams) {
        EXPECT_EQ(d.sourcePort, local);
        const auto rtp = UdpMediaPeer::parseRtp(d.payload);
        ASSERT_TRUE(rtp);
        EXPECT_EQ(rtp->version, 2);
        EXPECT_EQ(rtp->payloadType, 105);
        EXPECT_EQ(rtp->payload, QByteArray("opus-frame"));
        if (previous) {
            // The cast makes the comparison wrap as the 16-bit field does: 65535 is followed by 0.
            EXPECT_EQ(static_cast<uint16_t>(previous->sequence + 1), rtp->sequence);
            // The frames leave back to back, so the step of 960 goes by frame and not by elapsed
            // time.
            EXPECT_EQ(previous->timestamp + 960, rtp->timestamp);
            EXPECT_EQ(previous->ssrc, rtp->ssrc);
        }
        previous = rtp;
    }
    receiver->stop();
    EXPECT_FALSE(receiver->send_rtp("opus", 4));
}

} // namespace
