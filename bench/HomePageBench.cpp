#include "CatalogueRig.h"
#include "SideBySide.h"

#include "ui/PageManager.h"
#include "ui/pages/HomePage.h"
#include "view/User.h"
#include "view/vanstore/HomeGameItemModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int cGames = 500;
constexpr int cScrollFrames = 300;

using BenchRig::processUntil;

// Frame times of a window, from its swaps.
struct FrameClock
{
    void start()
    {
        times.clear();
        clock.start();
        cpuStart = threadCpuNs();
    }
    // The GUI thread's own time: what the frames cost it, whatever else the machine runs.
    static qint64 threadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
    double cpuMs() const { return (threadCpuNs() - cpuStart) / 1e6; }
    void swapped() { times.push_back(clock.nsecsElapsed()); }
    double longestMs() const
    {
        qint64 longest = 0;
        for (size_t i = 1; i < times.size(); ++i)
            longest = std::max(longest, times[i] - times[i - 1]);
        return longest / 1e6;
    }
    QElapsedTimer clock;
    std::vector<qint64> times;
    qint64 cpuStart = 0;
};

// What the scrolls of one side gave, over all its turns.
struct ScrollFigures
{
    void add(const FrameClock& frames, double cpuMs)
    {
        if (frames.times.size() < 2)
            return;
        const qint64 span = frames.times.back() - frames.times.front();
        const auto intervals = static_cast<qint64>(frames.times.size() - 1);
        nanoseconds += span;
        this->frames += intervals;
        cpuMsTotal += cpuMs;
        longestMs = std::max(longestMs, frames.longestMs());
    }
    double fps() const { return nanoseconds > 0 ? frames * 1e9 / double(nanoseconds) : 0.0; }
    double cpuMsPerFrame() const { return frames > 0 ? cpuMsTotal / double(frames) : 0.0; }
    qint64 nanoseconds = 0;
    qint64 frames = 0;
    double cpuMsTotal = 0;
    double longestMs = 0;
};

// Scrolls the flickable from top to bottom in even steps, one step a frame, and adds the
// frames' times to the side's figures.
void scrollThrough(QQuickView& view, QObject* flickable, ScrollFigures& figures)
{
    FrameClock frames;
    const qreal end =
        std::max<qreal>(0, flickable->property("contentHeight").toReal() - flickable->property("height").toReal());
    const qreal step = end / cScrollFrames;
    int frame = 0;
    // A swap queued before the end still comes after it: it finds the scroll over.
    const auto scrolling = std::make_shared<bool>(true);
    // Queued: under the threaded render loop the swap is announced on the render thread.
    const auto connection = QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&, scrolling] {
            if (!*scrolling)
                return;
            frames.swapped();
            if (frame <= cScrollFrames) {
                flickable->setProperty("contentY", std::min(end, ++frame * step));
                view.update();
            }
        },
        Qt::QueuedConnection);
    frames.start();
    flickable->setProperty("contentY", 0.0);
    view.update();
    processUntil([&] { return frame > cScrollFrames; }, 120000);
    figures.add(frames, frames.cpuMs());
    *scrolling = false;
    QObject::disconnect(connection);
}

// The real home page over the REST peer's catalogue of 500 games: the first paint of the
// grid after the page is shown (the show's requests and the first page included), then all
// 500 cards scrolled through.
struct HomeRig : BenchRig::CatalogueRig
{
    HomeRig()
        : CatalogueRig(cGames)
    {
        start();
        pages = std::make_unique<VtrlUI::PageManager>(nullptr, controller.get(), platform, dialogs.get());
        page = std::make_unique<VtrlUI::Pages::HomePage>(
            pages.get(), VtrlUI::PageData{nullptr, controller.get(), platform, dialogs.get()});
        // The whole catalogue, without filters, is the list the show loads.
        page->gamesListTypeClicked(1, 1);
        page->waitForTasks();
        // The page the task loaded reaches the model through the event loop.
        processUntil([] { return false; }, 200);
        controller->theUser()->clearGames();

        view.engine()->addImportPath(QStringLiteral(":/"));
        QQmlContext* context = view.rootContext();
        context->setContextProperty(QStringLiteral("cppPage"), page.get());
        context->setContextProperty(QStringLiteral("theUser"), controller->theUser()->view());
        context->setContextProperty(QStringLiteral("cppUIModel"), model);
        context->setContextProperty(QStringLiteral("updModel"), model->updModel());
        context->setContextProperty(QStringLiteral("cppPageMgr"), pages.get());
        context->setContextProperty(QStringLiteral("cppModalDialogs"), dialogs.get());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1600, 900);
        // The main window's background under the page.
        view.setColor(QColor(0x06, 0x09, 0x12));
        view.setSource(QUrl(QStringLiteral("qrc:/desktop/home.qml")));
        // As the page controller gives it when it makes the page.
        if (view.rootObject())
            view.rootObject()->setProperty("cppPage", QVariant::fromValue<QObject*>(page.get()));
        view.show();
        ready = view.status() == QQuickView::Ready && processUntil([&] { return view.isExposed(); }, 5000) &&
                controller->theUser()->view()->games()->rowCount() == 0;
    }

    ~HomeRig() { page->waitForTasks(); }

    std::unique_ptr<VtrlUI::PageManager> pages;
    std::unique_ptr<VtrlUI::Pages::HomePage> page;
    QQuickView view;
    bool ready = false;
};

// Scene graph on OpenGL (llvmpipe under the rig) for these two, whatever ran before.
struct OpenGLScene
{
    OpenGLScene()
        : before(QQuickWindow::sceneGraphBackend())
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::OpenGL);
        if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
            qputenv("QSG_RENDER_LOOP", "basic");
    }
    ~OpenGLScene() { QQuickWindow::setSceneGraphBackend(before); }
    QString before;
};

// The peer: a bare QML grid of 500 cells of the same size, each the same picture as a card
// shows (drawn as a card draws it at rest) with a line of text under it.
struct BareGrid
{
    BareGrid()
    {
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1600, 900);
        QStringList pictures;
        for (int id = 1; id <= cGames; ++id)
            pictures << QUrl::fromLocalFile(Peers::StoreCatalogue::iconFile(id)).toString();
        view.rootContext()->setContextProperty(QStringLiteral("pictures"), pictures);
        QFile qml(dir.filePath(QStringLiteral("grid.qml")));
        qml.open(QIODevice::WriteOnly);
        qml.write("import QtQuick 2.15\n"
                  "GridView { cellWidth: 219; cellHeight: 235; model: pictures\n"
                  "  delegate: Image { width: 195; height: 195; source: modelData; sourceSize.width: 195\n"
                  "    sourceSize.height: 195; fillMode: Image.PreserveAspectCrop; asynchronous: true; smooth: false\n"
                  "    Text { anchors.top: parent.bottom; text: \"Game \" + index; color: \"white\" } } }\n");
        qml.close();
        view.setSource(QUrl::fromLocalFile(qml.fileName()));
        view.show();
        ready = view.status() == QQuickView::Ready && processUntil([&] { return view.isExposed(); }, 5000);
    }
    QTemporaryDir dir;
    QQuickView view;
    bool ready = false;
};

// The first paint of the home page, then its scroll over all 500 cards and the bare grid's
// over its 500 cells in turns, each side's window raised for its own turn.
void BM_HomePage(benchmark::State& state)
{
    OpenGLScene scene;
    HomeRig rig;
    if (!rig.ready) {
        state.SkipWithError("no window: the home page needs a display");
        return;
    }
    auto* grid = rig.view.rootObject()->findChild<QObject*>(QStringLiteral("home.grid"));
    Core::View::Vanstore::HomeGameItemModel* games = rig.controller->theUser()->view()->games();
    // First paint: from the show to the first frame with cards.
    QElapsedTimer shown;
    bool painted = false;
    const auto connection = QObject::connect(
        &rig.view, &QQuickWindow::frameSwapped, &rig.view,
        [&] {
            if (!painted && games->rowCount() > 0)
                painted = true;
        },
        Qt::QueuedConnection);
    shown.start();
    rig.page->beforeShow();
    processUntil([&] { return painted; }, 30000);
    state.counters["first_paint_ms"] = shown.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);

    // Every page of the list, then the scrolls.
    processUntil(
        [&] {
            QMetaObject::invokeMethod(grid, "positionViewAtEnd");
            return games->rowCount() == cGames;
        },
        60000);
    state.counters["cards"] = games->rowCount();
    // A shorter list scrolls faster: figures from one would not be the page's.
    if (games->rowCount() != cGames) {
        state.SkipWithError("the grid did not page through the whole catalogue");
        return;
    }
    BareGrid bare;
    if (!bare.ready) {
        state.SkipWithError("no window: the grid needs a display");
        return;
    }
    ScrollFigures ours;
    ScrollFigures peer;
    SideBySide turns(state, SideBySide::Timing::Manual);
    turns.run(
        state,
        [&] {
            rig.view.raise();
            processUntil([] { return false; }, 500);
        },
        [&] { scrollThrough(rig.view, grid, ours); },
        [&] {
            bare.view.raise();
            processUntil([] { return false; }, 300);
        },
        [&] { scrollThrough(bare.view, bare.view.rootObject(), peer); });
    // 1 when the scene graph paints with OpenGL (llvmpipe under the rig), 0 with the software
    // renderer an earlier benchmark of the run may have chosen for the process.
    state.counters["opengl"] = rig.view.rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL ? 1 : 0;
    state.counters["fps"] = ours.fps();
    state.counters["bare_fps"] = peer.fps();
    state.counters["vs_bare"] = peer.fps() > 0 ? ours.fps() / peer.fps() : 0.0;
    state.counters["longest_frame_ms"] = ours.longestMs;
    state.counters["bare_longest_frame_ms"] = peer.longestMs;
    state.counters["longest_vs_bare"] = peer.longestMs > 0 ? ours.longestMs / peer.longestMs : 0.0;
    state.counters["gui_cpu_ms_per_frame"] = ours.cpuMsPerFrame();
    state.counters["bare_gui_cpu_ms_per_frame"] = peer.cpuMsPerFrame();
}
// Two turns: each side first once.
BENCHMARK(BM_HomePage)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
