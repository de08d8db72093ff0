// The session's sound with real parts: a stream host sends Opus in RTP over UDP through the
// streamer, the engine plays it on a sink of the run's sound server and the test hears the
// sink's monitor; a tone played into a sink is the microphone (its monitor), and the host
// receives it as RTP.
#include "OpusSource.h"
#include "PulseDevices.h"
#include "PulseStream.h"
#include "Signals.h"
#include "common/LogCapture.h"
#include "common/Wait.h"

#include "audio/AudioRender.h"
#include "net/IClientInfo.h"
#include "net/Streamer.h"
#include "peers/UdpMediaPeer.h"

#include <opus/opus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using AudioTest::OpusSource;
using AudioTest::PulseDevices;
using AudioTest::PulseStream;
using AudioTest::Signals::level;
using Core::Audio::AudioRender;
using Peers::UdpMediaPeer;
using TestEnv::LogCapture;
using TestEnv::settle;
using TestEnv::waitUntil;
using namespace std::chrono_literals;

class ConnectedClient : public Core::Net::Websocket::IClientInfo
{
public:
    bool isConnected() const override { return true; }
    std::uint32_t getIdCmd() const override { return 0; }
};

std::optional<unsigned> indexIn(const std::optional<AudioRender::DeviceList>& list, const QString& name)
{
    if (list) {
        for (const auto& [index, device] : *list) {
            if (QString::fromStdString(device) == name)
                return index;
        }
    }
    return std::nullopt;
}

class SessionAudio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PulseDevices::serverAnswers()) << "needs the sound server of the test rig (scripts/rig)";
        ASSERT_TRUE(peer.ok());
        engine = std::make_unique<AudioRender>();
        engine->setTimings({2ms, 10ms, 5ms, 20ms, 10000ms, 5000ms});
        streamer = std::make_unique<Core::Net::Streaming::Streamer>(&client);
        streamer->setDecoders(engine.get(), nullptr);
        streamer->init("127.0.0.1", peer.audioPort(), peer.videoPort());
        // As the client does: the output starts when the session's sound begins to arrive.
        QObject::connect(streamer.get(), &Core::Net::Streaming::Streamer::dataStarted, &context,
                         [this] { engine->start(); });
    }
    // The receive threads call the engine and the uplink thread calls the streamer's
    // sender: the receive threads end first, then the engine, then the streamer.
    void TearDown() override
    {
        streamer->stop();
        engine.reset();
        streamer.reset();
    }
    unsigned deviceIndex(bool input, const QString& name)
    {
        std::optional<unsigned> index;
        waitUntil(
            [&] {
                index = indexIn(input ? engine->inDevices() : engine->outDevices(), name);
                return index.has_value();
            },
            10000);
        EXPECT_TRUE(index) << name.toStdString();
        return index.value_or(0);
    }
    // Pings heard, and both media past their first binary datagram.
    void openPath()
    {
        streamer->start();
        ASSERT_TRUE(peer.waitUntil([](const auto& all) { return all.size() >= 20; }, 2000));
        ASSERT_TRUE(peer.send(UdpMediaPeer::Video, UdpMediaPeer::binary(100, 2)));
        ASSERT_TRUE(waitUntil([this] { return streamer->videoDataSeen.load(); }, 2000));
    }

    QObject context;
    LogCapture log;
    PulseDevices pulse;
    UdpMediaPeer peer;
    ConnectedClient client;
    std::unique_ptr<AudioRender> engine;
    std::unique_ptr<Core::Net::Streaming::Streamer> streamer;
};

TEST_F(SessionAudio, HostSoundIsPlayedOnTheSink)
{
    const QString sink = pulse.unique(QStringLiteral("vtrl-session"));
    pulse.addSink(sink, 48000, 2);
    // A new null sink stalls at its first stream unless something already plays on it.
    PulseStream silence = PulseStream::playTone(PulseDevices::sinkName(sink), 0, 0);
    engine->init();
    engine->setOutDevice(deviceIndex(false, sink));
    PulseStream monitor = PulseStream::recordMonitor(PulseDevices::sinkName(sink), 2);
    // The sink runs once its monitor delivers.
    ASSERT_TRUE(waitUntil([&] { return monitor.samples().size() >= 2 * 9600; }, 10000));
    openPath();

    OpusSource source(1000, 0.5);
    const auto packets = source.packets(100);
    const std::vector<std::int16_t> reference = OpusSource::decode(packets);
    std::vector<QByteArray> datagrams;
    for (const auto& datagram : OpusSource::datagrams(packets, 1000))
        datagrams.emplace_back(reinterpret_cast<const char*>(datagram.data()), static_cast<int>(datagram.size()));
    ASSERT_TRUE(peer.blast(UdpMediaPeer::Audio, datagrams, 50));
    // The start arrives as a queued call: events must run meanwhile.
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
    ASSERT_TRUE(peer.waitBlastDone(5000));
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying() && engine->playbackBuffered() == 0; }, 5000));
    settle(200);
    EXPECT_TRUE(log.hasPrefix(QStringLiteral("Streamer: Audio: First binary packet, switch handler.")));

    // Where the tone is heard, it is the reference's tone at the reference's level.
    const std::vector<std::int16_t> heard = monitor.samples();
    const double expected = level(reference.data() + 2 * 9600, 9600, 2, 48000, 1000);
    std::size_t loud = 0;
    std::vector<double> levels;
    for (std::size_t at = 0; at + 2 * 960 <= heard.size(); at += 2 * 960) {
        const double left = level(heard.data() + at, 960, 2, 48000, 1000, 0);
        if (left > expected / 2) {
            ++loud;
            levels.push_back(left);
            EXPECT_NEAR(level(heard.data() + at, 960, 2, 48000, 1000, 1), left, 0.02);
            EXPECT_LT(level(heard.data() + at, 960, 2, 48000, 2500, 0), 0.02);
        }
    }
    // Two seconds were sent; the start of the output may cut a little.
    EXPECT_GE(loud, 85u);
    EXPECT_LE(loud, 102u);
    ASSERT_GT(levels.size(), 20u);
    std::sort(levels.begin(), levels.end());
    EXPECT_NEAR(levels[levels.size() / 2], expected, 0.03);
    EXPECT_FLOAT_EQ(engine->dropRate(), 0);
}

TEST_F(SessionAudio, MicrophoneReachesTheHostAsRtp)
{
    const QString mic = pulse.unique(QStringLiteral("vtrl-room"));
    pulse.addSink(mic, 48000, 2);
    PulseStream talker = PulseStream::playTone(PulseDevices::sinkName(mic), 440, 0.25);
    engine->init();
    engine->setInDevice(deviceIndex(true, QStringLiteral("Monitor of ") + mic));
    engine->setSessionActive(true);
    openPath();
    OpusSource source(1000, 0.5);
    const auto first = OpusSource::datagram(1, source.packets(1)[0]);
    ASSERT_TRUE(peer.send(UdpMediaPeer::Audio,
                          QByteArray(reinterpret_cast<const char*>(first.data()), static_cast<int>(first.size()))));
    ASSERT_TRUE(waitUntil([&] { return engine->hasMic(); }, 10000));

    auto rtp = [](const std::vector<UdpMediaPeer::Datagram>& all) {
        std::vector<UdpMediaPeer::Datagram> out;
        for (const auto& datagram : all) {
            const auto parsed = UdpMediaPeer::parseRtp(datagram.payload);
            if (datagram.medium == UdpMediaPeer::Audio && parsed && parsed->payloadType == 105)
                out.push_back(datagram);
        }
        return out;
    };
    ASSERT_TRUE(peer.waitUntil([&](const auto& all) { return rtp(all).size() >= 150; }, 10000));
    const auto frames = rtp(peer.datagrams());
    // Fifty a second, from the second second on.
    const auto from = frames[50].received;
    const auto count =
        std::count_if(frames.begin() + 50, frames.end(), [&](const auto& d) { return d.received - from < 1s; });
    EXPECT_GE(count, 46);
    EXPECT_LE(count, 54);

    int error = 0;
    OpusDecoder* decoder = opus_decoder_create(48000, 1, &error);
    std::vector<std::int16_t> heard;
    std::vector<std::int16_t> block(5760);
    std::uint16_t previous = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto parsed = UdpMediaPeer::parseRtp(frames[i].payload);
        if (i > 0) {
            EXPECT_EQ(static_cast<std::uint16_t>(parsed->sequence - previous), 1);
        }
        previous = parsed->sequence;
        const int n = opus_decode(decoder, reinterpret_cast<const unsigned char*>(parsed->payload.constData()),
                                  parsed->payload.size(), block.data(), 5760, 0);
        EXPECT_EQ(n, 960);
        heard.insert(heard.end(), block.begin(), block.begin() + std::max(n, 0));
    }
    opus_decoder_destroy(decoder);
    // The microphone gain is 0.5.
    EXPECT_NEAR(level(heard.data() + 48000, 48000, 1, 48000, 440), 0.125, 0.03);
}

} // namespace
