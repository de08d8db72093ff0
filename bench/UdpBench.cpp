/*
 * Measures how many UDP datagrams a second the receiver takes in from loopback, how many a bare
 * recvmmsg loop takes, and what the streamer's hand-off costs per datagram when called directly.
 * Both intake benchmarks follow one path: PacedBlaster sends about a second of traffic and returns
 * when its threads are done, the benchmark waits until the consumer's count stands still, and sent
 * minus taken is booked as lost. The count is atomic because a receive thread raises it while the
 * benchmark thread reads it.
 */
#include "net/IBaseDecoder.h"
#include "net/IClientInfo.h"
#include "net/Streamer.h"
#include "net/UDPReceiver.h"
#include "peers/UdpMediaPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Peers::UdpMediaPeer;

// What a real consumer does at the least: keep its own copy of the datagram.
class CopyingDecoder : public Core::IBaseDecoder
{
public:
    bool decodePacket(const void* data, unsigned length) override
    {
        // The smaller length wins, so a datagram over 1600 bytes is cut instead of running past
        // the array; the 1400-byte payloads used here fit whole.
        std::memcpy(copy.data(), data, std::min<size_t>(length, copy.size()));
        // Relaxed order is enough: readers only compare counts and never look at the copied bytes
        // on the strength of them.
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

// Called before a receiver or streamer is built, so that writing these log lines does not count
// into the measured time.
void quietLogs()
{
    QLoggingCategory::setFilterRules(QStringLiteral("UDP Receiver Mac.info=false\nUDP Receiver Mac.debug=false\n"
                                                    "Streamer.info=false\nStreamer.debug=false\n"
                                                    "UDP Control.info=false"));
}

} // namespace

// Senders on loopback, paced together at the given rate in batches of 32 (one thread
// cannot reach these rates here: a send costs several microseconds).
class PacedBlaster
{
public:
    // The constructor does the whole run and blocks until every sender is joined, so sent() and
    // seconds() are final once the object exists. The count is split over the threads: 200000 on 2
    // threads is 100000 each.
    PacedBlaster(unsigned short port, int threads, int rate, int count)
    {
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
        // One start time for all threads keeps their schedules together.
        const auto start = std::chrono::steady_clock::now();
        for (int t = 0; t < threads; ++t) {
            _threads.emplace_back([this, target, threads, rate, count, start] {
                const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
                ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target);
                std::array<char, 1400> payload{};
                std::array<iovec, 32> vectors{};
                std::array<mmsghdr, 32> messages{};
                // All 32 messages share one payload, which sending only reads. They carry no
                // address, since the socket is connected.
                for (size_t i = 0; i < messages.size(); ++i) {
                    vectors[i] = {payload.data(), payload.size()};
                    messages[i].msg_hdr.msg_iov = &vectors[i];
                    messages[i].msg_hdr.msg_iovlen = 1;
                }
                const double perThread = static_cast<double>(rate) / threads;
                for (int sent = 0; sent < count / threads;) {
                    // The due time is counted from the start, not from the last batch, so a late
                    // thread catches up instead of drifting. At 200000 a second on 2 threads each
                    // sends 100000 a second, and its second batch is due 0.32 ms after the start.
                    const auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(sent / perThread));
                    std::this_thread::sleep_until(due);
                    // A call may send fewer than 32, so the loop advances by what it returns. The
                    // last batch is not trimmed: a share of 125000 ends at 3907 batches, 125024
                    // datagrams, which is why losses are reckoned from sent() and not from the
                    // requested count.
                    const int n = ::sendmmsg(fd, messages.data(), 32, 0);
                    if (n <= 0)
                        break;
                    sent += n;
                    _sent += n;
                }
                ::close(fd);
            });
        }
        for (auto& thread : _threads)
            thread.join();
        _seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    long sent() const { return _sent; }
    double seconds() const { return _seconds; }

private:
    std::vector<std::thread> _threads;
    std::atomic<long> _sent{0};
    double _seconds = 0;
};

// Datagrams per second through one receive socket into a consumer that copies them;
// the "lost" counter must stay at 0.
static void BM_UdpIntake(benchmark::State& state)
{
    quietLogs();
    const int rate = static_cast<int>(state.range(0));
    const int count = rate; // one second of traffic
    // Declared before the receiver and so destroyed after it, because the packet callback refers
    // to it.
    CopyingDecoder decoder;
    Core::Net::UDPReceiver receiver("VIDEO");
    receiver.setServerAddress("127.0.0.1");
    receiver.setOnPacket([&decoder](const char* data, unsigned length) { decoder.decodePacket(data, length); });
    // Tries 24000, 24002 and so on until a bind succeeds; port then holds the bound number the
    // senders need.
    unsigned short port = 24000;
    while (!receiver.bind(0, port))
        port = static_cast<unsigned short>(port + 2);
    receiver.start();

    long lost = 0;
    long sent = 0;
    double seconds = 0;
    for (auto _ : state) {
        // The decoder's count runs on through all iterations, so each one takes the difference
        // from here.
        const long before = decoder.taken;
        PacedBlaster blast(port, 2, rate, count);
        // Let the receive thread drain what is still queued.
        for (long seen = -1; seen != decoder.taken;) {
            // Ends once 30 ms bring no new datagram. The start value -1 matches no count, so there
            // is at least one sleep. This wait is part of the reported iteration time but not of
            // blast.seconds().
            seen = decoder.taken;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        sent += blast.sent();
        seconds += blast.seconds();
        lost += blast.sent() - (decoder.taken - before);
    }
    receiver.stop();
    state.counters["lost"] = static_cast<double>(lost);
    // Datagrams sent over sending time, so it equals the rate taken in only when nothing is lost.
    state.counters["datagrams_per_s"] = seconds > 0 ? static_cast<double>(sent) / seconds : 0;
}
BENCHMARK(BM_UdpIntake)->Arg(200000)->Arg(250000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same traffic into a bare recvmmsg loop with the same receive buffer: what this
// machine's loopback allows at all, to read the figure above against.
static void BM_RawUdpIntake(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &local.sin_addr);
    unsigned short port = 25000;
    do {
        local.sin_port = htons(port);
        // The port has already moved on when the loop ends, so the bound one is read back from
        // local.sin_port below.
        port = static_cast<unsigned short>(port + 2);
    } while (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0);
    const int buffer = 524288;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    // Receiving gives up after 100 ms without traffic, so the reader gets to check its running
    // flag; otherwise it could block for good and the join would hang.
    timeval wait{0, 100000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);

    std::atomic<bool> running{true};
    std::atomic<long> taken{0};
    std::thread reader([&] {
        static std::array<std::array<char, 1600>, 32> buffers;
        std::array<iovec, 32> vectors{};
        std::array<mmsghdr, 32> messages{};
        for (size_t i = 0; i < messages.size(); ++i) {
            vectors[i] = {buffers[i].data(), buffers[i].size()};
            messages[i].msg_hdr.msg_iov = &vectors[i];
            messages[i].msg_hdr.msg_iovlen = 1;
        }
        while (running) {
            // Waits for the first datagram, then takes whatever else is queued, up to 32. A
            // timeout returns -1, which must not reach the count.
            const int n = ::recvmmsg(fd, messages.data(), 32, MSG_WAITFORONE, nullptr);
            if (n > 0)
                taken += n;
        }
    });
    long lost = 0;
    long sent = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long before = taken;
        PacedBlaster blast(ntohs(local.sin_port), 2, rate, rate);
        for (long seen = -1; seen != taken;) {
            seen = taken;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        sent += blast.sent();
        seconds += blast.seconds();
        lost += blast.sent() - (taken - before);
    }
    // The reader must be out of its loop before the socket is closed under it.
    running = false;
    reader.join();
    ::close(fd);
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["datagrams_per_s"] = seconds > 0 ? static_cast<double>(sent) / seconds : 0;
}
BENCHMARK(BM_RawUdpIntake)->Arg(200000)->Arg(250000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    // Found by type and object name, so this works only while the streamer's receivers are its
    // children under these names.
    auto* audioReceiver = streamer.findChild<Core::Net::UDPReceiver*>(QStringLiteral("AUDIO"));
    auto* videoReceiver = streamer.findChild<Core::Net::UDPReceiver*>(QStringLiteral("VIDEO"));
    const QByteArray datagram = UdpMediaPeer::binary(1400, 3);
    // Both media past their first binary datagram.
    audioReceiver->packetFn()(datagram.constData(), 1400);
    videoReceiver->packetFn()(datagram.constData(), 1400);
    audioReceiver->packetFn()(datagram.constData(), 1400);
    // Taken once outside the loop, so the timing covers the call itself and not the lookup. The
    // loop runs on the benchmark thread with no socket involved.
    const auto& entry = videoReceiver->packetFn();
    for (auto _ : state)
        entry(datagram.constData(), 1400);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    streamer.stop();
}
BENCHMARK(BM_StreamerHandOff);
