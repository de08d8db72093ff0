#include "net/IBaseDecoder.h"
#include "net/IClientInfo.h"
#include "net/Streamer.h"
#include "net/UDPReceiver.h"
#include "peers/UdpMediaPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstring>

namespace {

using Peers::UdpMediaPeer;

// What a real consumer does at the least: keep its own copy of the datagram.
class CopyingDecoder : public Core::IBaseDecoder
{
public:
    bool decodePacket(const void* data, unsigned length) override
    {
        std::memcpy(copy.data(), data, std::min<size_t>(length, copy.size()));
        taken.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    bool isPlaying() const override { return true; }

    std::array<char, 1600> copy{};
    std::atomic<long> taken{0};
};

class Connected : public Core::Net::Websocket::IClientInfo
{
public:
    bool isConnected() const override { return true; }
    std::uint32_t getIdCmd() const override { return 0; }
};

void quietLogs()
{
    QLoggingCategory::setFilterRules(QStringLiteral("UDP Receiver Mac.info=false\nUDP Receiver Mac.debug=false\n"
                                                    "Streamer.info=false\nStreamer.debug=false\n"
                                                    "UDP Control.info=false"));
}

} // namespace

// Datagrams per second from a peer on loopback through one receive socket into a
// consuming copy; the "lost" counter must stay at 0.
static void BM_UdpIntake(benchmark::State& state)
{
    quietLogs();
    const int count = static_cast<int>(state.range(0));
    const int rate = static_cast<int>(state.range(1));
    UdpMediaPeer peer;
    CopyingDecoder decoder;
    Core::Net::UDPReceiver receiver("VIDEO");
    receiver.setServerAddress("127.0.0.1");
    receiver.setOnPacket([&decoder](const char* data, unsigned length) { decoder.decodePacket(data, length); });
    for (unsigned short port = 24000; !receiver.bind(0, port); port += 2) {
    }
    receiver.start();
    receiver.send("127.0.0.1", peer.videoPort(), "ping", 4);
    peer.waitForCount(UdpMediaPeer::Video, 1, 2000);

    long lost = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long before = decoder.taken;
        QElapsedTimer timer;
        timer.start();
        peer.blast(UdpMediaPeer::Video, 1400, rate, count);
        while (decoder.taken - before < count && timer.elapsed() < 10000) {
            if (peer.waitBlastDone(0) && timer.elapsed() > 0) {
                // The blast is out; give the receive thread a moment to drain.
                const long seen = decoder.taken;
                QThread::msleep(20);
                if (decoder.taken == seen)
                    break;
            }
            QThread::usleep(200);
        }
        peer.waitBlastDone(10000);
        const auto stats = peer.blastStats(UdpMediaPeer::Video);
        seconds += stats.seconds;
        lost += count - (decoder.taken - before);
    }
    receiver.stop();
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["datagrams_per_s"] =
        seconds > 0 ? static_cast<double>(count) * static_cast<double>(state.iterations()) / seconds : 0;
}
BENCHMARK(BM_UdpIntake)->Args({100000, 200000})->Args({100000, 250000})->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The hand-off after the switch: receive-thread entry, connection check, probe check,
// consumer. No allocation, no copy, no lock on this path.
static void BM_StreamerHandOff(benchmark::State& state)
{
    quietLogs();
    UdpMediaPeer peer;
    Connected client;
    CopyingDecoder audio;
    CopyingDecoder video;
    Core::Net::Streaming::Streamer streamer(&client);
    streamer.setDecoders(&audio, &video);
    streamer.init("127.0.0.1", peer.audioPort(), peer.videoPort());
    streamer.start();
    auto* audioReceiver = streamer.findChild<Core::Net::UDPReceiver*>(QStringLiteral("AUDIO"));
    auto* videoReceiver = streamer.findChild<Core::Net::UDPReceiver*>(QStringLiteral("VIDEO"));
    const QByteArray datagram = UdpMediaPeer::binary(1400, 3);
    // Both media past their first binary datagram.
    audioReceiver->packetFn()(datagram.constData(), 1400);
    videoReceiver->packetFn()(datagram.constData(), 1400);
    audioReceiver->packetFn()(datagram.constData(), 1400);
    const auto& entry = videoReceiver->packetFn();
    for (auto _ : state)
        entry(datagram.constData(), 1400);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    streamer.stop();
}
BENCHMARK(BM_StreamerHandOff);
