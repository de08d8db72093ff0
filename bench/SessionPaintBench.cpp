#include "ItemScene.h"
#include "PaintLatency.h"
#include "ViewModels.h"

#include "cloud/http/HostOverrides.h"
#include "cloud/messages/Sender.h"
#include "common/Wait.h"
#include "controller/Controller.h"
#include "peers/LocalService.h"
#include "peers/TestCa.h"
#include "platform/IPlatform.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

using TestEnv::waitUntil;

// The real controller with its video item in a window, signed in to the local service of one
// gateway, in a settings home of its own.
struct SessionRig
{
    SessionRig()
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
    Peers::LocalService service{Peers::LocalService::defaultScript(1)};
    GlTest::ItemScene scene{QSize(320, 240)};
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
    for (auto _ : state)
        latency.sample(*rig.controller, rig.scene.context(), 3000);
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
    std::printf("session paint end over %zu frames: p50 %.2f ms, p99 %.2f ms; decode p50 %.2f ms, p99 %.2f ms; "
                "target %.2f ms (decode + 1 ms + one refresh interval)\n",
                toPaint.size(), PaintLatency::percentile(toPaint, 0.5), PaintLatency::percentile(toPaint, 0.99),
                PaintLatency::percentile(decode, 0.5), PaintLatency::percentile(decode, 0.99), target);
    rig.controller->stop(true);
}
BENCHMARK(BM_SessionPaintEnd)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
