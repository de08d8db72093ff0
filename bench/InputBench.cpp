/*
 * Times one input event at a time, from entering the application to reaching a loopback peer: a
 * key, a window mouse move, a raw X motion and a gamepad axis. The benchmarks share one rig, built
 * on first use, so settings changed by one are put back for the next. An iteration clears the last
 * arrival, takes a start time, injects one event and waits up to a second. Key and pad arrivals
 * are stamped in a callback on the control peer; pointer arrivals come from the receive times
 * stored with the media peer's datagrams. The samples, in microseconds, end as median and 99th
 * percentile counters.
 */
#include "VirtualPad.h"
#include "XMotion.h"
#include "common/ClosedService.h"

#include "controller/Controller.h"
#include "events/Controllers.h"
#include "events/CursorCommander.h"
#include "events/Events.h"
#include "net/Client.h"
#include "net/LoopSocket.h"
#include "net/Streamer.h"
#include "peers/TestCa.h"
#include "peers/UdpMediaPeer.h"
#include "peers/WsPeer.h"
#include "platform/IPlatform.h"
#include "video/GLUnderItem.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Start and arrival times both come from this steady clock, so their difference holds across
// threads. The callers keep 0 as the mark for "nothing arrived yet".
std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Keeps the event loop turning for at least this long, where a plain sleep would leave queued
// events undelivered.
void processFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A stream window whose input goes through the real application controller to a control
// peer and a media peer on loopback, in a throw-away home.
struct InputRig
{
    InputRig()
    {
        // Set before the platform and the controller are created, so that paths they look up
        // through these variables fall inside the temporary directory.
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
        TestEnv::useClosedServiceDefaults(home.path());
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        Core::Net::Websocket::LoopSocket::addTrustedCaCertificates({Peers::TestCa::instance().caCertificate()});
        platform = Platform::IPlatform::makePlatform(nullptr);
        controller = std::make_unique<Global::Controller>(nullptr, nullptr, platform);
        model = new VtrlUI::UIModel(controller.get());
        model->setStreamModel(new VtrlUI::StreamModel(model));
        window.setGeometry(0, 0, 800, 600);
        video = new Core::UI::GLUnderItem(window.contentItem());
        video->setSize(QSizeF(800, 600));
        controller->init(&window, model);
        controller->updateEventsTarget(video);
        window.show();
        window.requestActivate();
        peer.listen();
        Core::Net::Websocket::Client* client = controller->wsClient();
        client->startCloudConversation("127.0.0.1", std::to_string(peer.port()), "bench=1", 1920, 1080, true, 60.0f);
        QElapsedTimer timer;
        timer.start();
        // The wait keeps processing events so that the connection can make progress. Running out
        // of the 5 seconds throws nothing here: ready stays false and the benchmarks skip
        // themselves.
        while (!client->isConnected() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        controller->streamer()->init(media.address().toString().toStdString(), media.audioPort(), media.videoPort());
        controller->streamer()->start();
        // Gives the streamer up to 3 seconds to get 20 datagrams across. The outcome is not part
        // of ready.
        media.waitUntil([](const auto& all) { return all.size() >= 20; }, 3000);
        model->streamModel()->setStreamStarted(true);
        controller->events()->start();
        // The pads drive the interface until a session hands them to the host.
        controller->setControllersOperateMode(Core::Events::Controllers::Server);
        processFor(100);
        ready = client->isConnected() && QGuiApplication::platformName() == QLatin1String("xcb");
    }

    // The window and both peers are declared after the controller and so are destroyed before it.
    // Events, streamer and client are therefore stopped here, while everything they talk to still
    // exists.
    ~InputRig()
    {
        controller->events()->stop();
        controller->streamer()->stop();
        controller->wsClient()->stop();
    }

    // Declared first and so destroyed last: the directory outlasts the members that may still use
    // files in it.
    QTemporaryDir home;
    Platform::IPlatform* platform = nullptr;
    std::unique_ptr<Global::Controller> controller;
    VtrlUI::UIModel* model = nullptr;
    QQuickWindow window;
    Core::UI::GLUnderItem* video = nullptr;
    Peers::WsPeer peer;
    Peers::UdpMediaPeer media;
    bool ready = false;
};

// Null before the first call of rig() and again once the application's post routine has run.
InputRig* gRig = nullptr;

// Taken down while the application object still exists: the window needs it.
InputRig& rig()
{
    if (!gRig) {
        gRig = new InputRig;
        qAddPostRoutine([] {
            delete gRig;
            gRig = nullptr;
        });
    }
    return *gRig;
}

// Sorts the caller's samples in place. With no samples, as after a loss in the first iteration, it
// sets no counters.
void reportPercentiles(benchmark::State& state, std::vector<double>& samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    // Takes the sample at the rounded-down rank, without interpolating: with 10 samples, 0.50
    // gives 4.5 and so index 4, and 0.99 gives 8.91 and so index 8, the second largest.
    auto at = [&samples](double q) {
        return samples[static_cast<size_t>(q * static_cast<double>(samples.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}

} // namespace

// From a key event entering the application's filter to its frame arriving at the control
// peer over loopback TLS.
static void BM_KeyToWire(benchmark::State& state)
{
    InputRig& r = rig();
    if (!r.ready) {
        state.SkipWithError("no X display or no control peer");
        return;
    }
    std::atomic<std::int64_t> arrived{0};
    // Declared after arrived and so destroyed first, which cuts the connection before the atomic
    // its callback writes to is gone.
    QObject context;
    // The direct connection stamps the time on the emitting thread. A queued one would never be
    // delivered, as the measuring loop below processes no events.
    QObject::connect(
        &r.peer, &Peers::WsPeer::frameReceived, &context,
        [&arrived](const QByteArray& payload, int) {
            // Other traffic shares this connection; only a key's frame may end the wait.
            if (payload.contains("scancode"))
                arrived.store(nowNs());
        },
        Qt::DirectConnection);
    std::vector<double> samples;
    samples.reserve(1 << 16);
    bool press = true;
    for (auto _ : state) {
        // The A key (X key code 38): a press, then its release, so nothing stays held.
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 38, 0x61, 0);
        press = !press;
        // Cleared before the event is sent: clearing it afterwards could wipe out the arrival of a
        // fast frame.
        arrived.store(0);
        const std::int64_t start = nowNs();
        QCoreApplication::sendEvent(&r.window, &event);
        const std::int64_t deadline = start + 1000000000;
        // Spins instead of sleeping, so that a timer's wake-up delay does not hold up the next
        // iteration.
        while (arrived.load() == 0 && nowNs() < deadline) {
        }
        if (arrived.load() == 0) {
            state.SkipWithError("frame lost");
            break;
        }
        samples.push_back(static_cast<double>(arrived.load() - start) / 1000.0);
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_KeyToWire)->UseRealTime();

// From a pointer motion event to its control datagram arriving at the media peer.
static void BM_MouseMoveToDatagram(benchmark::State& state)
{
    InputRig& r = rig();
    if (!r.ready) {
        state.SkipWithError("no X display or no media peer");
        return;
    }
    // The window's own pointer road, which the native handler leaves to it without raw motion.
    r.controller->events()->setPointerFromNative(false);
    std::vector<double> samples;
    samples.reserve(1 << 16);
    int x = 0;
    for (auto _ : state) {
        // x runs from 0 to 499 and wraps, so the pointer stays between 100 and 599 in the 800 wide
        // window and every event has a position different from the one before.
        const QPointF at(100 + x, 300);
        x = (x + 1) % 500;
        QMouseEvent event(QEvent::MouseMove, at, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        r.media.clearDatagrams();
        const Clock::time_point start = Clock::now();
        QCoreApplication::sendEvent(&r.window, &event);
        if (!r.media.waitForCount(Peers::UdpMediaPeer::Video, 1, 1000)) {
            r.controller->events()->setPointerFromNative(true);
            state.SkipWithError("datagram lost");
            break;
        }
        // The stamp stored with the datagram is used, so the time this thread takes to wake up and
        // copy the list is not counted.
        const auto datagrams = r.media.datagrams(Peers::UdpMediaPeer::Video);
        samples.push_back(std::chrono::duration<double, std::micro>(datagrams.front().received - start).count());
    }
    r.controller->events()->setPointerFromNative(true);
    reportPercentiles(state, samples);
}
BENCHMARK(BM_MouseMoveToDatagram)->UseRealTime();

// From a relative motion made through the X server's test extension, read back as the
// display's raw motion, to its control datagram arriving at the media peer. The host hides
// its cursor and asks for every move at once (a send delay of 0).
static void BM_RawMotionToDatagram(benchmark::State& state)
{
    InputRig& r = rig();
    XMotion motion;
    if (!r.ready || !motion.ok()) {
        state.SkipWithError("no X display or no media peer");
        return;
    }
    // Gives the window up to 3 seconds to become active, and goes on either way.
    QElapsedTimer wait;
    wait.start();
    while (!r.window.isActive() && wait.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    r.controller->cursorCommander()->showCursor(false);
    r.controller->events()->enableRealMouse(false);
    r.controller->events()->setMouseSendDelay(std::chrono::milliseconds(0));
    // Looks for the first datagram that carries a move, as others can arrive on the same port. A
    // default time point means that none has come yet.
    auto moved = [&r] {
        for (const auto& d : r.media.datagrams(Peers::UdpMediaPeer::Video))
            if (d.payload.contains("\"move\""))
                return d.received;
        return Clock::time_point();
    };
    std::vector<double> samples;
    samples.reserve(1 << 16);
    int step = 1;
    for (auto _ : state) {
        r.media.clearDatagrams();
        // Alternates -1 and +1, so the pointer is back in place after two iterations and cannot
        // drift to a screen edge, however long the run.
        step = -step;
        const Clock::time_point start = Clock::now();
        motion.moveBy(step, 0);
        Clock::time_point arrived;
        // Unlike the key loop, this one must process events while it waits, since the motion comes
        // back from the X server through the application's event loop.
        while ((arrived = moved()) == Clock::time_point() && Clock::now() - start < std::chrono::seconds(1))
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (arrived == Clock::time_point()) {
            state.SkipWithError("datagram lost");
            break;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(arrived - start).count());
    }
    // Undoes the three settings made before the loop. A lost datagram only breaks out of the loop,
    // so this runs then too.
    r.controller->events()->enableRealMouse(true);
    r.controller->events()->setMouseSendDelay(std::chrono::milliseconds(4));
    r.controller->cursorCommander()->showCursor(true);
    reportPercentiles(state, samples);
}
BENCHMARK(BM_RawMotionToDatagram)->UseRealTime();

// From an axis event in SDL's queue, as a driver puts it there, to its frame arriving at
// the control peer over loopback TLS.
static void BM_PadToWire(benchmark::State& state)
{
    InputRig& r = rig();
    VirtualPad pad;
    if (!r.ready || !pad.ok()) {
        state.SkipWithError("no control peer or no virtual pad");
        return;
    }
    const std::string name = pad.padName();
    Core::Events::Controllers* pads = r.controller->events()->controllers();
    // Pads are matched by name, and the list is read afresh on each call because registration
    // happens while events are processed.
    auto registered = [&] {
        for (const auto& p : pads->pads())
            if (p.name == name)
                return true;
        return false;
    };
    QElapsedTimer wait;
    wait.start();
    while (!registered() && wait.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Plays the host's part: it answers that the pad of this name is connected under id 1. Sent
    // only after the wait for registration, so that there is a pad to match the name.
    r.peer.sendText(QByteArray::fromStdString(
        nlohmann::json{{"type", "controller"}, {"action", "connected"}, {"name", name}, {"id", 1}}.dump()));
    auto named = [&] {
        for (const auto& p : pads->pads())
            if (p.name == name && p.hostId == 1)
                return true;
        return false;
    };
    wait.restart();
    while (!named() && wait.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // A pad without its host id would make every iteration run into the timeout, so the benchmark
    // stops here with a clearer message.
    if (!named()) {
        state.SkipWithError("the pad got no id");
        return;
    }
    std::atomic<std::int64_t> arrived{0};
    QObject context;
    QObject::connect(
        &r.peer, &Peers::WsPeer::frameReceived, &context,
        [&arrived](const QByteArray& payload, int) {
            if (payload.contains("\"axes\""))
                arrived.store(nowNs());
        },
        Qt::DirectConnection);
    std::vector<double> samples;
    samples.reserve(1 << 16);
    short value = 10000;
    for (auto _ : state) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        // SDL identifies the pad in axis events by its joystick instance id, not by its device
        // index.
        event.caxis.which = pad.instance();
        event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        // Out of the dead zone, a new value each time.
        value = static_cast<short>(value == 10000 ? -10000 : 10000);
        event.caxis.value = value;
        arrived.store(0);
        const std::int64_t start = nowNs();
        // SDL copies the event into its queue. The wait below runs no Qt events, so the queue has
        // to be read on another thread.
        SDL_PushEvent(&event);
        const std::int64_t deadline = start + 1000000000;
        while (arrived.load() == 0 && nowNs() < deadline) {
        }
        if (arrived.load() == 0) {
            state.SkipWithError("frame lost");
            break;
        }
        samples.push_back(static_cast<double>(arrived.load() - start) / 1000.0);
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_PadToWire)->UseRealTime();
