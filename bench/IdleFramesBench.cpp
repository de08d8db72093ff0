#include "CatalogueRig.h"

#include "app/GlobalHelper.h"
#include "base/Conf.h"
#include "controllers/ModalsController.h"
#include "ui/Page.h"
#include "ui/PageManager.h"
#include "ui/TERMController.h"
#include "view/ChangelogModel.h"
#include "view/INavigationController.h"
#include "view/NavigationManager.h"
#include "view/QueueModel.h"
#include "view/SettingsModel.h"
#include "view/SpeedtestModel.h"
#include "view/StreamModel.h"
#include "view/TextCursorRest.h"
#include "view/User.h"
#include "view/UserView.h"
#include "view/vanstore/HomeGameItemModel.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using BenchRig::processUntil;

// How long each state is left alone before and while it is measured: an idle share is read
// over fifteen seconds, thirty of the text cursor's blinks.
constexpr int cSettleMs = 3000;
constexpr int cSampleMs = 15000;

// The main window's layers as the client has them, at its default size: the page host with
// its blur, the page controller, the page spinner and the dialog host over them.
const QByteArray cWindow = "import QtQuick 2.15\nimport QtQuick.Window 2.15\nimport \"qrc:/desktop\" as Desktop\n"
                           "Window { width: 1366; height: 768; visible: true; color: \"#060912\"\n"
                           "  Desktop.PageHost { id: host; objectName: \"pageTarget\"; anchors.fill: parent }\n"
                           "  Desktop.PageController { pageTarget: host }\n"
                           "  Desktop.PageSpinner { anchors.fill: host; visible: theUser.pageSpinnerVisible !== 0 }\n"
                           "  Desktop.DialogManager { anchors.fill: parent; z: 3 }\n"
                           "}\n";

const QByteArray cUser = R"({"data":{"name":"Mira","email":"mira@example.com","avatar":""}})";

// A new user's client on the pages and dialogs of the main window, over a real controller
// started on a store never asked about crash reports: the first-run dialog comes up first.
struct IdleRig : BenchRig::CatalogueRig
{
    IdleRig()
        : CatalogueRig(500)
    {
        model->setSettingsModel(new VtrlUI::SettingsModel(model));
        model->setStreamModel(new VtrlUI::StreamModel(model));
        model->setQueueModel(new VtrlUI::QueueModel(model));
        model->setChangelogModel(new VtrlUI::ChangelogModel(model));
        start();
        peer.script("GET", "/user", Peers::RestPeer::Reply::of(200, cUser));
        peer.script("GET", "/user/sessions", Peers::RestPeer::Reply::of(200, R"({"data":[]})"));
        peer.script("GET", "/payments/subscriptions/active", Peers::RestPeer::Reply::of(200, R"({"data":[]})"));
        pages = std::make_unique<VtrlUI::PageManager>(&conf, controller.get(), platform, dialogs.get());
        term = std::make_unique<VtrlUI::TERMController>(pages.get(), nullptr);
        helper = std::make_unique<Global::GlobalHelper>(platform, controller.get(), model, nullptr, nullptr);
        controller->navigationController()->addNavigationSender(0, &navigation);
        QQmlContext* context = engine.rootContext();
        context->setContextProperty(QStringLiteral("cppConf"), &conf);
        context->setContextProperty(QStringLiteral("cppPageMgr"), pages.get());
        context->setContextProperty(QStringLiteral("termCtrl"), term.get());
        context->setContextProperty(QStringLiteral("speedtestModel"), &speedtest);
        context->setContextProperty(QStringLiteral("theUser"), controller->theUser()->view());
        context->setContextProperty(QStringLiteral("cppUIModel"), model);
        context->setContextProperty(QStringLiteral("updModel"), model->updModel());
        context->setContextProperty(QStringLiteral("settingsModel"), model->settingsModel());
        context->setContextProperty(QStringLiteral("cppModalDialogs"), dialogs.get());
        context->setContextProperty(QStringLiteral("gHelper"), helper.get());
        context->setContextProperty(QStringLiteral("modalsCtrl"), controller->modalsCtrl());
        context->setContextProperty(QStringLiteral("streamModel"), model->streamModel());
        context->setContextProperty(QStringLiteral("queueModel"), model->queueModel());
        context->setContextProperty(QStringLiteral("changelogModel"), model->changelogModel());
        context->setContextProperty(QStringLiteral("cppNavManager"), &navigation);
        QQmlComponent component(&engine);
        component.setData(cWindow, QUrl());
        root.reset(component.create());
        window = qobject_cast<QQuickWindow*>(root.get());
        if (!window || !processUntil([&] { return window->isExposed() && pages->loadProgress() >= 1.0; }, 20000))
            return;
        helper->setSplashShown(true);
        pages->showPage(VtrlUI::Login);
        // The user's window: its text cursors blink.
        window->requestActivate();
        ready = processUntil([&] { return window->isActive(); }, 5000) && model->initialSettingsDlgVisible();
    }

    ~IdleRig()
    {
        for (int id = VtrlUI::Login; id <= VtrlUI::Maintenance; ++id) {
            if (VtrlUI::Page* page = pages->page(static_cast<VtrlUI::PageID>(id)))
                delete page->qmlPage();
        }
        root.reset();
    }

    QQuickItem* find(const char* name) const { return window->findChild<QQuickItem*>(QLatin1String(name)); }

    Global::Conf conf;
    std::unique_ptr<VtrlUI::PageManager> pages;
    std::unique_ptr<VtrlUI::TERMController> term;
    VtrlUI::SpeedtestModel speedtest;
    std::unique_ptr<Global::GlobalHelper> helper;
    VtrlUI::NavigationManager navigation;
    // As the client's start makes it.
    VtrlUI::TextCursorRest cursorRest;
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
    bool ready = false;
};

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The event loop left to itself: it sleeps until something is due, as the client's does.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Leaves the window alone, then counts the frames it swaps and the share of one core the
// process uses while nothing happens.
void measure(benchmark::State& state, QQuickWindow& window, const char* name, int settleMs = cSettleMs)
{
    idle(settleMs);
    int swaps = 0;
    int layerSwaps = 0;
    std::vector<QMetaObject::Connection> connections;
    for (QWindow* each : QGuiApplication::allWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(each))
            connections.push_back(QObject::connect(quick, &QQuickWindow::frameSwapped,
                                                   [&, main = quick == &window] { ++(main ? swaps : layerSwaps); }));
    }
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = cpuSeconds();
    idle(cSampleMs);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    const std::string prefix(name);
    state.counters[prefix + "_swaps_per_s"] = swaps / seconds;
    state.counters[prefix + "_layer_swaps_per_s"] = layerSwaps / seconds;
    state.counters[prefix + "_cpu_pct"] = 100.0 * cpu / seconds;
    std::printf("%-12s window %6.2f frames a second, its small layers %6.2f; %5.2f %% of one core\n", name,
                swaps / seconds, layerSwaps / seconds, 100.0 * cpu / seconds);
}

// The client left alone in the states a user leaves it in: the first-run question over the
// login page, the login page, the home page with the notice before a game in front of it,
// the user page; each should swap no frame and use next to no CPU. Waiting in the queue the
// dialog's small animation runs over the blurred home page: the frames are that animation's.
void BM_IdleFrames(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    IdleRig rig;
    if (!rig.ready) {
        state.SkipWithError("no active window with the first-run dialog: the pages need a display");
        return;
    }
    for (auto _ : state) {
        measure(state, *rig.window, "first_start");

        QMetaObject::invokeMethod(rig.find("multiStepDialog.left"), "clicked");
        processUntil([&] { return !rig.model->initialSettingsDlgVisible(); }, 5000);
        // The e-mail field has the focus again: its cursor rests after a while.
        measure(state, *rig.window, "login", cSettleMs + static_cast<int>(VtrlUI::TextCursorRest::cRestAfter.count()));

        rig.controller->sender()->setTokens("user-access", "user-data", "user-refresh");
        rig.pages->showPage(VtrlUI::Home);
        processUntil(
            [&] {
                return rig.controller->theUser()->view()->games()->rowCount() > 0 &&
                       rig.controller->theUser()->view()->pageSpinnerVisible() == 0;
            },
            20000);
        measure(state, *rig.window, "home");
        rig.pages->page(VtrlUI::Home)->startStreaming(7, 6, false, false);
        processUntil([&] { return rig.model->customDialogVisible(); }, 5000);
        measure(state, *rig.window, "home_dialog");
        rig.dialogs->buttonClicked(0);
        processUntil([&] { return !rig.model->customDialogVisible(); }, 5000);

        VtrlUI::QueueModel* queue = rig.model->queueModel();
        rig.controller->modalsCtrl()->showDialog(Global::ModalsController::QueueDialog);
        queue->setNumberInQueue(12);
        queue->setLooking(true);
        processUntil([&] { return queue->gameQueueVisible(); }, 5000);
        measure(state, *rig.window, "queue");
        queue->setLooking(false);
        rig.controller->modalsCtrl()->dialogClosed(Global::ModalsController::QueueDialog);

        rig.pages->showPage(VtrlUI::User);
        measure(state, *rig.window, "user");
    }
}
BENCHMARK(BM_IdleFrames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
