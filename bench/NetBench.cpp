#include "net/Client.h"
#include "net/LoopSocket.h"
#include "net/Messages.h"
#include "peers/TestCa.h"
#include "peers/WsPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <memory>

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
