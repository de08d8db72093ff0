#include "net/Client.h"
#include "net/LoopSocket.h"
#include "net/Messages.h"
#include "peers/TestCa.h"
#include "peers/WsPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Core::Net::Websocket::Client;

// One client connected to a loopback peer for all network benchmarks.
struct Session
{
    Session()
    {
        quiet();
        Core::Net::Websocket::LoopSocket::addTrustedCaCertificates({Peers::TestCa::instance().caCertificate()});
        peer.listen();
        client.startCloudConversation("127.0.0.1", std::to_string(peer.port()), "bench=1", 1920, 1080, true, 60.0f);
        QElapsedTimer timer;
        timer.start();
        while (!client.isConnected() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        peer.waitForFrames(1, 5000);
    }

    // Later benchmarks set rules of their own: the client's farewell at exit stays quiet too.
    ~Session() { quiet(); }

    static void quiet()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("Net::WSClient.debug=false\nNet::WSClient.info=false"));
    }

    bool drain(int frames) { return peer.waitForFrames(frames, 60000); }

    Peers::WsPeer peer;
    Client client;
};

Session& session()
{
    static Session s;
    return s;
}

} // namespace

// Building and serialising one message, without a socket behind it.
static void BM_BuildMouseMove(benchmark::State& state)
{
    double x = 0;
    for (auto _ : state) {
        nlohmann::json m = Core::Net::Websocket::cMousePosition;
        m["X"] = x;
        m["Y"] = 0.5;
        m["offsetX"] = 3;
        m["offsetY"] = -2;
        m["id_cmd"] = 17u;
        benchmark::DoNotOptimize(Core::Net::Websocket::toWire(m));
        x += 0.001;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_BuildMouseMove);

// The sender's cost to the calling thread (input capture's), hand-off to the loop included.
static void BM_SendMouseMove(benchmark::State& state)
{
    Session& s = session();
    const int before = s.peer.frames().size();
    for (auto _ : state)
        s.client.sendCursorPosition(0.25, 0.75, 1, -1, true);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    // Timing has stopped with the loop; let the peer catch up before the next run.
    s.drain(before + static_cast<int>(state.iterations()));
}
BENCHMARK(BM_SendMouseMove);

static void BM_SendKey(benchmark::State& state)
{
    Session& s = session();
    const int before = s.peer.frames().size();
    bool pressed = true;
    for (auto _ : state) {
        s.client.sendKey(pressed, 30);
        pressed = !pressed;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    // Timing has stopped with the loop; let the peer catch up before the next run.
    s.drain(before + static_cast<int>(state.iterations()));
}
BENCHMARK(BM_SendKey);

// End to end: messages per second until the peer on loopback has received them all.
static void BM_SocketFramesPerSecond(benchmark::State& state)
{
    Session& s = session();
    constexpr int cBatch = 2000;
    for (auto _ : state) {
        const int before = s.peer.frames().size();
        for (int i = 0; i < cBatch; ++i)
            s.client.sendCursorPosition(i, i, 0, 0, true);
        s.drain(before + cBatch);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * cBatch);
}
BENCHMARK(BM_SocketFramesPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

// Three threads at once, as a session has them: the typist's keys (GUI), a pad's axes (SDL)
// and the video receiver's loss lists (UDP), each 2000 messages a second. lost counts the
// messages that never reached the peer; p50_us and p99_us are from a sender's call to its
// frame's arrival at the peer on loopback TLS.
static void BM_ConcurrentSenders(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    constexpr int cEach = 1000;
    constexpr int cSenders = 3;
    Session& s = session();
    std::array<std::vector<Clock::time_point>, cSenders> sent;
    std::array<std::vector<Clock::time_point>, cSenders> arrived;
    for (int k = 0; k < cSenders; ++k) {
        sent[k].resize(cEach);
        arrived[k].resize(cEach);
    }
    std::atomic<int> received{0};
    QObject context;
    // On the peer's thread: each message names its sender and its place in that one's order.
    QObject::connect(
        &s.peer, &Peers::WsPeer::frameReceived, &context,
        [&](const QByteArray& payload, int) {
            const auto now = Clock::now();
            const nlohmann::json m = nlohmann::json::parse(payload.toStdString(), nullptr, false);
            if (!m.is_object())
                return;
            int k = -1;
            int i = -1;
            if (m.value("type", "") == "keyboard") {
                k = 0;
                i = 2 * (m.value("scancode", 0) - 1000) + (m.value("isPressed", false) ? 0 : 1);
            } else if (m.value("type", "") == "controller") {
                k = 1;
                i = m.value("value", -1);
            } else if (m.value("action", "") == "lostpackets") {
                k = 2;
                i = m["value"][0].get<int>();
            }
            if (k < 0 || i < 0 || i >= cEach)
                return;
            arrived[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = now;
            ++received;
        },
        Qt::DirectConnection);
    const auto paced = [&sent](int k, const std::function<void(int)>& send) {
        return std::thread([&sent, k, send] {
            const auto start = Clock::now();
            for (int i = 0; i < cEach; ++i) {
                std::this_thread::sleep_until(start + std::chrono::microseconds(500) * i);
                sent[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = Clock::now();
                send(i);
            }
        });
    };
    Client& client = s.client;
    std::vector<double> samples;
    long lost = 0;
    for (auto _ : state) {
        for (auto& list : arrived)
            std::fill(list.begin(), list.end(), Clock::time_point());
        received = 0;
        std::thread typist = paced(0, [&client](int i) { client.sendKey(i % 2 == 0, 1000 + unsigned(i / 2)); });
        std::thread player =
            paced(1, [&client](int i) { client.sendPadAxis(1, Core::Controls::LeftX, static_cast<std::int16_t>(i)); });
        std::thread receiver = paced(2, [&client](int i) { client.requestMissingPackets({i}); });
        typist.join();
        player.join();
        receiver.join();
        QElapsedTimer wait;
        wait.start();
        while (received.load() < cSenders * cEach && wait.elapsed() < 5000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int k = 0; k < cSenders; ++k) {
            for (int i = 0; i < cEach; ++i) {
                const auto at = arrived[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
                if (at == Clock::time_point())
                    ++lost;
                else
                    samples.push_back(std::chrono::duration<double, std::micro>(
                                          at - sent[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)])
                                          .count());
            }
        }
    }
    QObject::disconnect(&s.peer, nullptr, &context, nullptr);
    std::sort(samples.begin(), samples.end());
    const auto at = [&samples](double q) {
        return samples.empty() ? 0.0 : samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
    };
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * cSenders * cEach);
}
BENCHMARK(BM_ConcurrentSenders)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
