// The session sound's hot paths beside their peers: decodePacket into the playback ring
// against libopus alone on the same packets, the output callback per period, and the two
// latencies of the session: microphone to wire and the playback ring after its trim.
#include "OpusSource.h"
#include "PulseDevices.h"
#include "PulseStream.h"
#include "ScriptedBackend.h"
#include "Signals.h"

#include "audio/AudioRender.h"
#include "net/IClientInfo.h"
#include "net/Streamer.h"
#include "peers/UdpMediaPeer.h"

#include <opus/opus.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

using AudioTest::Direction;
using AudioTest::OpusSource;
using AudioTest::Script;
using Clock = std::chrono::steady_clock;

constexpr int cPackets = 250;

// Five seconds of a two-tone sound at the bitrate of a game's stereo sound.
const std::vector<OpusSource::Bytes>& packets()
{
    static const std::vector<OpusSource::Bytes> made = [] {
        OpusSource source(440, 0.4, 128000);
        return source.packets(cPackets);
    }();
    return made;
}

void quiet()
{
    QLoggingCategory::setFilterRules(QStringLiteral("AudioRender*=false\nStreamer*=false\nUDP*=false"));
}

// An engine on one scripted output of that format, its first period past.
struct ScriptedPlayback
{
    ScriptedPlayback(unsigned rate, unsigned channels)
        : engine(nullptr,
                 (script->setDevices({Script::device("Speaker", channels, 0, rate, {rate})}, 0, 0), script->factory()))
    {
        quiet();
        engine.init();
        engine.start();
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!engine.isPlaying() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        script->tick(Direction::Output, 0, 16);
    }
    void decode(std::size_t index)
    {
        const OpusSource::Bytes datagram =
            OpusSource::datagram(static_cast<std::uint16_t>(index), packets()[index % packets().size()]);
        engine.decodePacket(datagram.data(), static_cast<unsigned>(datagram.size()));
    }

    std::shared_ptr<Script> script = std::make_shared<Script>();
    Core::Audio::AudioRender engine;
};

void perPacket(benchmark::State& state)
{
    state.counters["per_packet"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The peer: libopus alone decoding the same packets into a buffer.
void BM_LibopusDecode(benchmark::State& state)
{
    int error = 0;
    OpusDecoder* decoder = opus_decoder_create(48000, 2, &error);
    std::vector<std::int16_t> pcm(5760 * 2);
    std::size_t i = 0;
    for (auto _ : state) {
        const OpusSource::Bytes& packet = packets()[i++ % cPackets];
        benchmark::DoNotOptimize(
            opus_decode(decoder, packet.data(), static_cast<opus_int32>(packet.size()), pcm.data(), 5760, 0));
    }
    opus_decoder_destroy(decoder);
    perPacket(state);
}
BENCHMARK(BM_LibopusDecode);

// The whole of decodePacket: the datagram read, the loss count, the decode and the ring
// write. The ring is emptied, untimed, before it fills.
void BM_OpusDecodePacket(benchmark::State& state)
{
    ScriptedPlayback playback(48000, 2);
    std::vector<OpusSource::Bytes> datagrams;
    for (int i = 0; i < cPackets; ++i)
        datagrams.push_back(
            OpusSource::datagram(static_cast<std::uint16_t>(i), packets()[static_cast<std::size_t>(i)]));
    std::vector<std::int16_t> drain;
    std::size_t i = 0;
    for (auto _ : state) {
        const OpusSource::Bytes& datagram = datagrams[i++ % cPackets];
        benchmark::DoNotOptimize(playback.engine.decodePacket(datagram.data(), static_cast<unsigned>(datagram.size())));
        if (i % 40 == 0) {
            state.PauseTiming();
            playback.script->tick(Direction::Output, 0, 48000, &drain);
            state.ResumeTiming();
        }
    }
    perPacket(state);
}
BENCHMARK(BM_OpusDecodePacket);

// One output period of `frames` at the device's rate, direct (48 kHz stereo) or through the
// resampler (44.1 kHz stereo), as a share of the period's own length. A fixed count: the
// untimed refills would otherwise take the run's time up to many seconds.
void BM_PlaybackCallback(benchmark::State& state)
{
    const auto rate = static_cast<unsigned>(state.range(0));
    const auto frames = static_cast<unsigned>(state.range(1));
    ScriptedPlayback playback(rate, 2);
    std::vector<std::int16_t> out;
    std::size_t next = 0;
    for (auto _ : state) {
        if (playback.engine.playbackBuffered() < 4 * 1024) {
            state.PauseTiming();
            for (int i = 0; i < 25; ++i)
                playback.decode(next++);
            state.ResumeTiming();
        }
        playback.script->tick(Direction::Output, 0, frames, &out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(rate == 48000 ? "direct" : "resampled");
    state.counters["share_of_period"] = benchmark::Counter(static_cast<double>(state.iterations()) * frames / rate,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlaybackCallback)
    ->Args({48000, 160})
    ->Args({48000, 512})
    ->Args({44100, 160})
    ->Args({44100, 512})
    ->Iterations(100000);

class ConnectedClient : public Core::Net::Websocket::IClientInfo
{
public:
    bool isConnected() const override { return true; }
    std::uint32_t getIdCmd() const override { return 0; }
};

// From the capture callback's ring write that completes a 20 ms frame to the kernel handing
// its RTP datagram to the media server's socket: the uplink thread, the encoder, the
// streamer's sender. 10 ms capture periods, as a device delivers them.
void BM_MicToWireLatency(benchmark::State& state)
{
    quiet();
    auto script = std::make_shared<Script>();
    script->setDevices({Script::device("Speaker", 2, 0, 48000), Script::device("Mic", 0, 2, 48000)}, 0, 1);
    auto owned = std::make_unique<Core::Audio::AudioRender>(nullptr, script->factory());
    Core::Audio::AudioRender& engine = *owned;
    Peers::UdpMediaPeer peer;
    ConnectedClient client;
    Core::Net::Streaming::Streamer streamer(&client);
    streamer.setDecoders(&engine, nullptr);
    streamer.init("127.0.0.1", peer.audioPort(), peer.videoPort());
    streamer.start();
    engine.init();
    engine.setSessionActive(true);
    engine.start();
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!engine.hasMic() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!engine.hasMic()) {
        state.SkipWithError("the microphone did not open");
        streamer.stop();
        return;
    }
    // Runs with the peer's record locked.
    auto rtpCount = [](const std::vector<Peers::UdpMediaPeer::Datagram>& all) {
        return std::count_if(all.begin(), all.end(), [](const Peers::UdpMediaPeer::Datagram& datagram) {
            return datagram.medium == Peers::UdpMediaPeer::Audio &&
                   Peers::UdpMediaPeer::parseRtp(datagram.payload).has_value();
        });
    };
    std::vector<std::int16_t> block = AudioTest::Signals::tone(48000, 2, 480, 440, 0.3);
    std::vector<std::int16_t> period = block;
    std::vector<double> latencies;
    for (auto _ : state) {
        const auto before = rtpCount(peer.datagrams());
        std::copy(block.begin(), block.end(), period.begin());
        script->tick(Direction::Input, 0, 480, &period);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::copy(block.begin(), block.end(), period.begin());
        const Clock::time_point written = Clock::now();
        script->tick(Direction::Input, 0, 480, &period);
        if (!peer.waitUntil([&](const auto& all) { return rtpCount(all) > before; }, 1000)) {
            state.SkipWithError("no frame reached the peer");
            streamer.stop();
            owned.reset();
            return;
        }
        Clock::time_point arrived = written;
        for (const auto& datagram : peer.datagrams(Peers::UdpMediaPeer::Audio))
            arrived = std::max(arrived, datagram.received);
        const double seconds = std::chrono::duration<double>(arrived - written).count();
        latencies.push_back(seconds * 1000);
        state.SetIterationTime(seconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The receive threads call the engine and its uplink thread the streamer's sender.
    streamer.stop();
    owned.reset();
    std::sort(latencies.begin(), latencies.end());
    state.counters["max_ms"] = latencies.back();
    state.counters["median_ms"] = latencies[latencies.size() / 2];
}
BENCHMARK(BM_MicToWireLatency)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// The session's sound on a sink of the run's sound server, sent by a media peer at 50
// packets a second through the streamer, the output started when the sound begins to
// arrive, as the client does: what waits in the playback ring, sampled every millisecond
// from the second second on. (A new null sink runs only once a stream with a short latency
// plays on it and its monitor delivers, so the bench waits for that first.)
void BM_PlaybackLatency(benchmark::State& state)
{
    quiet();
    AudioTest::PulseDevices pulse;
    const QString sink = pulse.unique(QStringLiteral("vtrl-bench"));
    pulse.addSink(sink, 48000, 2);
    AudioTest::PulseStream silence = AudioTest::PulseStream::playTone(AudioTest::PulseDevices::sinkName(sink), 0, 0);
    AudioTest::PulseStream monitor = AudioTest::PulseStream::recordMonitor(AudioTest::PulseDevices::sinkName(sink), 2);
    auto owned = std::make_unique<Core::Audio::AudioRender>();
    Core::Audio::AudioRender& engine = *owned;
    engine.init();
    const auto ready = Clock::now() + std::chrono::seconds(10);
    std::optional<unsigned> device;
    while (Clock::now() < ready && (!device || monitor.samples().size() < 2 * 9600)) {
        if (const auto list = engine.outDevices()) {
            for (const auto& [index, name] : *list) {
                if (QString::fromStdString(name) == sink)
                    device = index;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!device) {
        state.SkipWithError("no sink to play on (needs the sound server of scripts/rig)");
        return;
    }
    engine.setOutDevice(*device);
    Peers::UdpMediaPeer peer;
    ConnectedClient client;
    Core::Net::Streaming::Streamer streamer(&client);
    streamer.setDecoders(&engine, nullptr);
    streamer.init("127.0.0.1", peer.audioPort(), peer.videoPort());
    QObject context;
    QObject::connect(&streamer, &Core::Net::Streaming::Streamer::dataStarted, &context, [&] { engine.start(); });
    streamer.start();
    peer.waitUntil([](const auto& all) { return all.size() >= 20; }, 2000);
    peer.send(Peers::UdpMediaPeer::Video, Peers::UdpMediaPeer::binary(100, 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<QByteArray> datagrams;
    for (int i = 0; i < cPackets; ++i) {
        const OpusSource::Bytes datagram =
            OpusSource::datagram(static_cast<std::uint16_t>(i), packets()[static_cast<std::size_t>(i)]);
        datagrams.emplace_back(reinterpret_cast<const char*>(datagram.data()), static_cast<int>(datagram.size()));
    }
    peer.blast(Peers::UdpMediaPeer::Audio, datagrams, 50);
    std::vector<double> buffered;
    double serverMs = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        while (Clock::now() - start < std::chrono::seconds(4)) {
            QCoreApplication::processEvents();
            if (Clock::now() - start > std::chrono::seconds(1))
                buffered.push_back(static_cast<double>(engine.playbackBuffered()) / 96.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        serverMs = pulse.playbackLatencyUs() / 1000;
    }
    peer.waitBlastDone(5000);
    const bool played = engine.isPlaying();
    streamer.stop();
    owned.reset();
    if (!played || buffered.empty()) {
        state.SkipWithError("no output device plays (needs the sound server of scripts/rig)");
        return;
    }
    std::sort(buffered.begin(), buffered.end());
    double sum = 0;
    for (double ms : buffered)
        sum += ms;
    state.counters["mean_ms"] = sum / static_cast<double>(buffered.size());
    state.counters["p99_ms"] = buffered[buffered.size() * 99 / 100];
    state.counters["max_ms"] = buffered.back();
    // Behind the ring: what the sound server holds of the stream and its sink.
    state.counters["server_ms"] = serverMs;
}
BENCHMARK(BM_PlaybackLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
