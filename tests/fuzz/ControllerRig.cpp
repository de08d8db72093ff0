/*
 * Runs the real application controller and its view models against local peers, so that a fuzz
 * input arrives as a message from a server would. The rig is built once per process and shared by
 * every input. deliver() opens the wanted channel if need be, sends the input and then a marker,
 * and waits until the marker comes back through the client or the channel ends. settle() then lets
 * the work an input started run out before the next one. Counters in the private part link the
 * client's signals to the waiting deliver().
 */
#include "ControllerRig.h"

#include "FuzzEnv.h"

#include "base/CrossThread.h"
#include "cloud/RestPool.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "controller/Controller.h"
#include "controllers/ModalsController.h"
#include "controllers/QueueController.h"
#include "controllers/UserController.h"
#include "net/Client.h"
#include "net/LoopSocket.h"
#include "net/WSClientMessage.h"
#include "peers/QueuePeer.h"
#include "peers/RawHttpsPeer.h"
#include "peers/TestCa.h"
#include "peers/WsPeer.h"
#include "platform/IPlatform.h"
#include "view/AlertModel.h"
#include "view/AudioModel.h"
#include "view/ChangelogModel.h"
#include "view/QueueModel.h"
#include "view/SettingsModel.h"
#include "view/SpeedtestModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"
#include "view/VideoRecordingModel.h"

#include <QCoreApplication>
#include <QSettings>
#include <QThreadPool>

#include <atomic>

namespace {

constexpr int cWaitMs = 20000;
// The attempts share one cWaitMs for opening: 20000 / 4 gives each 5000 ms.
constexpr int cOpenAttempts = 4;
// Must match the id in the user record the constructor serves, as the queue peer expects it
// together with cAccess.
const QByteArray cUid = "42";
const QByteArray cAccess = "rig-access";

} // namespace

struct ControllerRig::Private
{
    // Receiver of the marker connections: their handlers run on the thread that built the rig, and
    // only while it processes events.
    QObject context;
    Platform::IPlatform* platform = nullptr;
    Global::Controller* controller = nullptr;
    VtrlUI::UIModel* model = nullptr;
    Peers::RawHttpsPeer api;
    Peers::WsPeer control;
    Peers::QueuePeer queue;
    // Markers seen so far on each channel. They only grow, so deliver() compares with the value it
    // read before sending.
    std::atomic<int> controlMarks{0};
    std::atomic<int> queueMarks{0};
    // Numbers the markers across both channels; the fifth delivery sends rig-mark-5 whichever
    // channel it takes.
    int sent = 0;
};

// The fuzzer calls this once before the first input. The environment starts first, since the rig
// creates Qt objects, and building the rig here keeps its cost out of the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::start(argc, argv, FuzzEnv::App::Widgets);
    ControllerRig::instance();
    return 0;
}

ControllerRig& ControllerRig::instance()
{
    // Lives as long as the process: its peers' and the controller's threads may run to the end.
    static ControllerRig* rig = new ControllerRig;
    return *rig;
}

ControllerRig::ControllerRig()
    : d(std::make_unique<Private>())
{
    const Peers::TestCa& ca = Peers::TestCa::instance();
    // The peers present certificates from the test's own authority, so both the HTTP and the
    // WebSocket side have to trust it before anything connects.
    Cloud::Http::TrustStore::addCaCertificates(ca.caCertificate().toPem().toStdString());
    Core::Net::Websocket::LoopSocket::addTrustedCaCertificates({ca.caCertificate()});
    if (!d->api.listen() || !d->control.listen() || !d->queue.listen())
        FuzzEnv::fail("a peer does not listen");
    // The API host is stored without a port, so requests to localhost:443 are led to the port the
    // peer really listens on.
    Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", d->api.port());
    {
        // The crash-report question stays unanswered: crash reporting, which would take the
        // fatal signals, stays off, and the fuzzer's own handlers see every crash.
        QSettings store;
        store.setValue(QStringLiteral("Service/apiHost"), QStringLiteral("localhost"));
        // The changelog comes from the same peer.
        store.setValue(QStringLiteral("Service/updateRepository"), QStringLiteral("https://localhost/macos/client"));
        // Written out before the controller is constructed below, so the peer's addresses are
        // already in the store by then.
        store.sync();
    }
    d->platform = Platform::IPlatform::makePlatform(nullptr);
    d->controller = new Global::Controller(nullptr, nullptr, d->platform);
    d->model = new VtrlUI::UIModel(d->controller);
    d->model->setSettingsModel(new VtrlUI::SettingsModel(d->model));
    d->model->setStreamModel(new VtrlUI::StreamModel(d->model));
    d->model->setUpdModel(new VtrlUI::UpdaterModel(d->model));
    d->model->setSpeedtestModel(new VtrlUI::SpeedtestModel(d->model));
    d->model->setAudioModel(new VtrlUI::AudioModel(d->model));
    d->model->setChangelogModel(new VtrlUI::ChangelogModel(d->model));
    d->model->setQueueModel(new VtrlUI::QueueModel(d->model));
    d->model->setAlertModel(new VtrlUI::AlertModel(d->model));
    d->model->setVideoRecordingModel(new VtrlUI::VideoRecordingModel(d->model));
    // The controller is handed the model here, so its sub-models are all attached beforehand.
    d->controller->init(nullptr, d->model);
    d->controller->setRemoteServer("localhost");
    d->controller->sender()->setTokens(cAccess.toStdString(), "rig-user-data", "rig-refresh");
    // As after a sign-in: failed requests are reported.
    d->controller->errorSender()->setEnabled(true);
    // The answer has to be in place before updateInfo() asks for the record.
    d->api.setAnswer(Peers::RawHttpsPeer::answer("200 OK", R"({"data":{"id":42}})"));
    if (!d->controller->userCtrl()->updateInfo())
        FuzzEnv::fail("the user's record did not come");
    Controllers::QueueController::Timings timings;
    // Only the port is changed; the other timings keep their defaults.
    timings.port = std::to_string(d->queue.port());
    d->controller->queueCtrl()->setTimings(timings);
    d->queue.expectCredentials(cUid, cAccess);
    d->controller->modalsCtrl()->hideAllDialogs();

    // After the controller's own connections: a marker seen here was taken there first.
    Core::Net::Websocket::Client* client = d->controller->wsClient();
    QObject::connect(
        client, &Core::Net::Websocket::Client::message, &d->context,
        [this](const Core::Net::WSClientMessage& message) {
            // The marker travels as the name of a cursor message, so it takes the same reading
            // path as the input before it.
            if (message.action == Core::Net::WSClientMessage::Cursor && message.text.startsWith("rig-mark-"))
                ++d->controlMarks;
        },
        Qt::QueuedConnection);
    QObject::connect(
        client, &Core::Net::Websocket::Client::queueMessage, &d->context,
        [this](const QString& text) {
            if (text.contains(QLatin1String("rig-mark-")))
                ++d->queueMarks;
        },
        Qt::QueuedConnection);
}

Global::Controller& ControllerRig::controller()
{
    return *d->controller;
}

VtrlUI::UIModel& ControllerRig::model()
{
    return *d->model;
}

Peers::RawHttpsPeer& ControllerRig::api()
{
    return d->api;
}

// Returns with the channel open or ends the run through FuzzEnv::fail(). A channel that is still
// open is used again, so state left by one input can carry over to the next.
void ControllerRig::_open(Channel channel)
{
    Global::Controller* controller = d->controller;
    Core::Net::Websocket::Client* client = controller->wsClient();
    if (channel == Channel::Queue) {
        // A connection already under way is not started twice; the wait below covers it too.
        if (!client->isQueueConnected() && !client->isQueueConnecting())
            controller->queueCtrl()->startQueueWS(true);
        if (!FuzzEnv::waitUntil([&] { return client->isQueueConnected(); }, cWaitMs))
            FuzzEnv::fail("the queue socket did not open");
        return;
    }
    if (controller->sessionActive() && client->isConnected())
        return;
    // What an input set going (a reconnection, its timers, stops on their way to this
    // thread) may end the next session as it opens: a few tries.
    for (int attempt = 0; attempt < cOpenAttempts; ++attempt) {
        controller->stop(true);
        std::atomic<bool> stopped{false};
        // Stopping may not be finished when stop() returns. The flag turns true once the posted
        // function has run, and the session must be inactive as well before a new one is tried.
        CrossThread::post(controller, [&stopped] { stopped.store(true); });
        if (!FuzzEnv::waitUntil([&] { return stopped.load() && !controller->sessionActive(); }, cWaitMs))
            FuzzEnv::fail("the session did not end");
        // Taken before the try: if the peer had completed 3 handshakes, only a fourth counts, so
        // an earlier connection is not mistaken for the new one.
        const int handshakes = d->control.handshakesCompleted();
        if (!controller->tryHost("https://127.0.0.1:" + std::to_string(d->control.port())))
            FuzzEnv::fail("the host was not tried");
        if (FuzzEnv::waitUntil(
                [&] {
                    return controller->sessionActive() && client->isConnected() &&
                           d->control.handshakesCompleted() > handshakes;
                },
                cWaitMs / cOpenAttempts))
            return;
    }
    FuzzEnv::fail("no session opened");
}

// Sends one input and reports whether it was taken: true if the marker behind it arrived, false if
// the channel ended first. A socket keeps its messages in order, so the marker cannot overtake the
// input. Either end is a normal result for an input; only silence for cWaitMs fails the run.
bool ControllerRig::deliver(Channel channel, const QByteArray& text)
{
    _open(channel);
    Core::Net::Websocket::Client* client = d->controller->wsClient();
    const bool control = channel == Channel::Control;
    std::atomic<int>& marks = control ? d->controlMarks : d->queueMarks;
    const int before = marks.load();
    const QByteArray mark = "rig-mark-" + QByteArray::number(++d->sent);
    if (control) {
        d->control.sendText(text);
        d->control.sendText(R"({"type":"cursor","name":")" + mark + "\"}");
    } else {
        d->queue.send(text);
        // The queue side hands on its text whole, so the marker only has to appear somewhere in
        // it.
        d->queue.send(R"({"type":"rig","action":")" + mark + "\"}");
    }
    const auto open = [&] { return control ? client->isConnected() : client->isQueueConnected(); };
    // Watching the channel as well spares the full wait when the input makes the client hang up.
    if (!FuzzEnv::waitUntil([&] { return marks.load() > before || !open(); }, cWaitMs))
        FuzzEnv::fail("the message was neither taken nor did the channel end");
    // The counter is read again, so a marker that arrived just before the channel closed still
    // counts as taken.
    return marks.load() > before;
}

void ControllerRig::settle()
{
    Cloud::RestPool& rest = d->controller->sender()->pool();
    // Each side's work may start the other's, and post to this thread: until all is still.
    for (int round = 0; round < 3; ++round) {
        // The result is not checked: a pool still busy after cWaitMs ends the round, not the run.
        FuzzEnv::waitUntil(
            [&] { return QThreadPool::globalInstance()->activeThreadCount() == 0 && rest.activeThreadCount() == 0; },
            cWaitMs);
        // Handles what the finished workers posted to this thread, which may start new work for
        // the next round to wait on.
        QCoreApplication::processEvents();
    }
}
