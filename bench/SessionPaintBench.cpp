#include "ItemScene.h"
#include "PaintLatency.h"
#include "ViewModels.h"

#include "cloud/http/HostOverrides.h"
#include "cloud/messages/Sender.h"
#include "common/Wait.h"
#include "controller/Controller.h"
#include "peers/LocalService.h"
#include "peers/TestCa.h"
#include "peers/VideoFixtures.h"
#include "platform/IPlatform.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

using TestEnv::waitUntil;

// A full-rate stream: the gateway sends this many frames a second.
constexpr int cStreamFps = 60;

// One gateway streaming the given clip (the suite's small one when empty) at the full rate.
Peers::ServiceScript fullRateScript(const QString& videoFile)
{
    Peers::ServiceScript script = Peers::LocalService::defaultScript(1);
    script.gateways[0].framesPerSecond = cStreamFps;
    script.videoFile = videoFile;
    return script;
}

// How long each figure samples the running stream; the paint end's tail needs more frames
// (its p99 is the fourth-worst of about 300).
constexpr int cSampleMs = 3000;
constexpr int cPaintEndSampleMs = 5000;

// The frames a window swaps from now on, and the pictures first painted meanwhile.
struct SwapCount
{
    explicit SwapCount(QQuickWindow& window)
        : startNs(PaintLatency::nowNs())
    {
        connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [this] { ++count; });
    }
    ~SwapCount() { QObject::disconnect(connection); }

    // Ends the count.
    void stop()
    {
        QObject::disconnect(connection);
        endNs = PaintLatency::nowNs();
    }
    double seconds() const { return static_cast<double>(endNs - startNs) / 1e9; }
    // The pictures whose first paint ended within the count (paint times are steady clock).
    int pictures(const PaintLatency& latency) const
    {
        return static_cast<int>(std::count_if(latency.frames.begin(), latency.frames.end(), [this](const auto& frame) {
            return frame.second[4] >= startNs && frame.second[4] <= endNs;
        }));
    }

    int count = 0;
    std::int64_t startNs;
    std::int64_t endNs = 0;
    QMetaObject::Connection connection;
};

// The CPU time this process's threads have used so far, in seconds, summed by role: the GUI
// thread (which paints), Mesa's rasteriser threads, the decode thread, and the rest.
std::map<std::string, double> threadSeconds()
{
    std::map<std::string, double> byRole;
    const double tick = static_cast<double>(::sysconf(_SC_CLK_TCK));
    const QString self = QString::number(::getpid());
    for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream stat(("/proc/self/task/" + tid + "/stat").toStdString());
        std::string line;
        std::getline(stat, line);
        const std::size_t open = line.find('(');
        const std::size_t close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        const std::string name = line.substr(open + 1, close - open - 1);
        // After the name: state, then 10 fields up to utime and stime.
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        for (int i = 0; i < 11; ++i)
            rest >> field;
        double user = 0, system = 0;
        rest >> user >> system;
        const std::string role = tid == self                      ? "gui"
                                 : name.rfind("llvmpipe", 0) == 0 ? "rasteriser"
                                 : name == "vtrl-decode"          ? "decode"
                                                                  : "other";
        byRole[role] += (user + system) / tick;
    }
    return byRole;
}

// The real controller with its video item in a window, signed in to the local service of one
// gateway, in a settings home of its own.
struct SessionRig
{
    explicit SessionRig(QSize window = QSize(320, 240), const QString& videoFile = {})
        : service(fullRateScript(videoFile)),
          scene(window)
    {
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        const QString caPath = home.filePath(QStringLiteral("service-ca.pem"));
        QFile ca(caPath);
        if (!ca.open(QIODevice::WriteOnly))
            return;
        ca.write(Peers::TestCa::instance().caCertificate().toPem());
        ca.close();
        QSettings store;
        store.clear();
        store.setValue("Network/extraCaFile", caPath);
        store.setValue("Service/apiHost", "localhost");
        store.sync();
        if (!service.start() || !scene.ok())
            return;
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", service.restPort());
        platform = Platform::IPlatform::makePlatform(nullptr);
        controller = std::make_unique<Global::Controller>(nullptr, nullptr, platform);
        model = TestEnv::makeViewModel(controller.get(), true);
        controller->init(scene.window.get(), model);
        controller->updateEventsTarget(scene.item);
        controller->setRemoteServer("localhost");
        controller->sender()->setTokens("service-access", "user-data", "service-refresh");
        ready = true;
    }

    ~SessionRig()
    {
        controller.reset();
        service.stop();
        Cloud::Http::HostOverrides::clear();
    }

    // Starts a session and waits for its first synchronised picture.
    bool startSession()
    {
        auto outcome = std::make_shared<std::atomic<int>>(-1);
        controller->startStreaming(7, [outcome](bool ok) { outcome->store(ok ? 1 : 0); });
        return waitUntil([&] { return outcome->load() >= 0; }, 10000) && outcome->load() == 1 &&
               waitUntil([&] { return controller->hadSync(); }, 20000);
    }

    QTemporaryDir home;
    Peers::LocalService service;
    GlTest::ItemScene scene;
    Platform::IPlatform* platform = nullptr;
    std::unique_ptr<Global::Controller> controller;
    VtrlUI::UIModel* model = nullptr;
    bool ready = false;
};

// A session against the local service: each frame's time from its last datagram to the end
// of its first paint, beside the peer, the decode time of the same frames. The target is
// paint end at most decode time + 1 ms + one refresh interval.
void BM_SessionPaintEnd(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    SessionRig rig;
    if (!rig.ready || !rig.startSession()) {
        state.SkipWithError("no session: the local service, a display and OpenGL are needed");
        return;
    }
    // Past the start's one-off work (the first key frame, the renderer's set-up, the decoder's
    // first tick): the figure is the running stream's.
    TestEnv::settle(2000);
    PaintLatency latency;
    SwapCount swaps(*rig.scene.window);
    for (auto _ : state)
        latency.sample(*rig.controller, rig.scene.context(), cPaintEndSampleMs);
    const std::vector<double> toPaint = latency.toPaintEnd();
    const std::vector<double> decode = latency.decode();
    const double refreshMs = 1000.0 / rig.controller->refreshRate();
    const double target = PaintLatency::percentile(decode, 0.5) + 1.0 + refreshMs;
    state.counters["frames"] = static_cast<double>(toPaint.size());
    state.counters["paint_end_p50_ms"] = PaintLatency::percentile(toPaint, 0.5);
    state.counters["paint_end_p99_ms"] = PaintLatency::percentile(toPaint, 0.99);
    state.counters["decode_p50_ms"] = PaintLatency::percentile(decode, 0.5);
    state.counters["decode_p99_ms"] = PaintLatency::percentile(decode, 0.99);
    state.counters["target_ms"] = target;
    // Where the time goes: to the decoder, the decode and hand-off, the wait for the paint,
    // the paint itself (medians).
    state.counters["to_codec_ms"] = PaintLatency::percentile(latency.span(0, 1), 0.5);
    state.counters["to_paint_ms"] = PaintLatency::percentile(latency.span(2, 3), 0.5);
    state.counters["paint_ms"] = PaintLatency::percentile(latency.span(3, 4), 0.5);
    // Frames the window swapped beside the pictures the stream brought, both per second.
    swaps.stop();
    const double seconds = swaps.seconds();
    state.counters["swaps_per_s"] = swaps.count / seconds;
    state.counters["pictures_per_s"] = swaps.pictures(latency) / seconds;
    state.counters["stream_fps"] = cStreamFps;
    std::printf("session paint end over %zu frames: p50 %.2f ms, p99 %.2f ms; decode p50 %.2f ms, p99 %.2f ms; "
                "target %.2f ms (decode + 1 ms + one refresh interval)\n",
                toPaint.size(), PaintLatency::percentile(toPaint, 0.5), PaintLatency::percentile(toPaint, 0.99),
                PaintLatency::percentile(decode, 0.5), PaintLatency::percentile(decode, 0.99), target);
    rig.controller->stop(true);
}
BENCHMARK(BM_SessionPaintEnd)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The render side of a 1080p stream at the full rate in a 1920 x 1080 window: the share of a
// core the GUI thread (the paint, the scene, the swap) and Mesa's rasteriser threads take, per
// second and per picture shown, beside the frames swapped and the pictures the stream brought.
// The peer is the bare side of BM_PaintFrame/yuv420p ("bare_ms"): one bare upload and draw of the
// same picture size.
void BM_SessionRender1080(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    SessionRig rig(QSize(1920, 1080),
                   QString::fromLatin1(Peers::VideoFixtures::decodeDir) + QStringLiteral("/bench_h264_1920x1080.h264"));
    if (!rig.ready || !rig.startSession()) {
        state.SkipWithError("no session: the local service, a display and OpenGL are needed");
        return;
    }
    waitUntil([] { return false; }, 2000);
    PaintLatency latency;
    const std::map<std::string, double> before = threadSeconds();
    SwapCount swaps(*rig.scene.window);
    for (auto _ : state)
        latency.sample(*rig.controller, rig.scene.context(), cSampleMs);
    swaps.stop();
    const double seconds = swaps.seconds();
    std::map<std::string, double> used = threadSeconds();
    for (auto& [role, cpu] : used)
        cpu -= before.count(role) ? before.at(role) : 0.0;
    const double pictures = swaps.pictures(latency);
    state.counters["stream_fps"] = cStreamFps;
    state.counters["pictures_per_s"] = pictures / seconds;
    state.counters["swaps_per_s"] = swaps.count / seconds;
    state.counters["gui_core_pct"] = 100.0 * used["gui"] / seconds;
    state.counters["rasteriser_core_pct"] = 100.0 * used["rasteriser"] / seconds;
    state.counters["decode_core_pct"] = 100.0 * used["decode"] / seconds;
    state.counters["render_ms_per_picture"] =
        pictures > 0 ? 1000.0 * (used["gui"] + used["rasteriser"]) / pictures : 0.0;
    state.counters["paint_ms"] = PaintLatency::percentile(latency.span(3, 4), 0.5);
    rig.controller->stop(true);
}
BENCHMARK(BM_SessionRender1080)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
