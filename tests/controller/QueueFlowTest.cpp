/*
 * Drives the client's queue handling from end to end: a signed-in controller talks to a scripted
 * local service, and the tests read the outcome from the view models, the service's recorded
 * requests, the log and, in some tests, the loaded dialog. The fixture signs in, shortens the
 * timings and tells the queue peer which credentials to accept; a test then usually opens the
 * socket, sends messages and waits. Most effects arrive through the event loop, so an expected
 * change is awaited with waitUntil, while an expected absence is checked after settle has given it
 * time to happen. Request and handshake counts run on through a test, so loops compare with a
 * count taken just before the step.
 */
#include "SessionFixture.h"

#include "base/GTexts.h"
#include "base/Settings.h"
#include "common/LogCapture.h"
#include "controllers/ModalsController.h"
#include "controllers/QueueController.h"
#include "controllers/StreamingController.h"
#include "controllers/UserController.h"
#include "net/Client.h"
#include "view/AlertModel.h"
#include "view/DetachedLayer.h"
#include "view/QueueModel.h"
#include "view/StreamModel.h"
#include "view/TextsQml.h"
#include "view/User.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>

using TestEnv::settle;
using TestEnv::waitUntil;

namespace {

// The same id as in the GET /user reply that SetUp scripts, kept as text because the socket's
// target carries it as uid=42.
const QByteArray cUid = "42";
// SetUp asserts that the stored user holds this token, so a change in the service's default script
// shows there and not as a refused socket later.
const QByteArray cAccess = "service-access";

// Expected texts come from the table by id, not from literals, so rewording a text leaves the
// tests valid. The table is built on the first call and shared by later ones.
QString text(GTexts::TextIDs id)
{
    static const GTexts table;
    return table.get(id);
}

// The real controller signed in to the local service, its queue socket on the service's
// queue peer, the queue's intervals short.
class QueueFlowTest : public SessionFixture
{
protected:
    // The order matters: the service must run before its replies are scripted, and the user must
    // be signed in before a socket can carry an id and a token. A fatal failure here makes the
    // test framework skip the test body but still run TearDown.
    void SetUp() override
    {
        SessionFixture::SetUp();
        startService(Peers::LocalService::defaultScript(1));
        model->setQueueModel(new VtrlUI::QueueModel(model));
        model->setAlertModel(new VtrlUI::AlertModel(model));
        // Must be scripted before updateInfo() below, which asks for the user and has to succeed.
        // The later refreshes after a refused socket get this same reply unless a test scripts
        // another.
        service->rest().script("GET", "/user", Peers::RestPeer::Reply::of(200, R"({"data":{"id":42}})"));
        ASSERT_TRUE(controller->userCtrl()->updateInfo());
        ASSERT_EQ(controller->settings()->loadUser().accessToken.toUtf8(), cAccess);
        queue = controller->queueCtrl();
        // Fields not set here keep their defaults. The port is known only once the service runs,
        // so it is read from the peer. Several tests work out their waits from these values: the
        // 100 ms ping, the 50 ms close retry and the 100 ms first step of the unauthenticated
        // back-off.
        Controllers::QueueController::Timings timings;
        timings.port = std::to_string(service->queue().port());
        timings.pingMs = 100;
        timings.pingTimeoutRetryMs = 50;
        timings.closeRetryMs = 50;
        timings.unauthenticatedRetryMs = 100;
        timings.dequeueFinishMs = 50;
        queue->setTimings(timings);
        // A test gets an unauthenticated socket by making the peer expect another token than this
        // one; the client's own token stays as it is.
        service->queue().expectCredentials(cUid, cAccess);
        // The first-run dialogs of a fresh store would stand in front of the queue's.
        controller->modalsCtrl()->hideAllDialogs();
        queueModel = model->queueModel();
        ASSERT_NE(queueModel, nullptr);
    }

    void TearDown() override
    {
        // The pointer is still null when SetUp failed before assigning it. The socket is stopped
        // first, while the controller and the service that the base class takes down still exist.
        if (queue)
            queue->stopQueueWS(true);
        SessionFixture::TearDown();
    }

    // A socket the client counts as open; a reconnection may be on its way already.
    void connectQueue()
    {
        // Starting only when no socket is open or on its way keeps a forced start from adding a
        // handshake that the counting tests would see. A fatal failure in this helper returns from
        // the helper alone, not from the test that called it.
        Core::Net::Websocket::Client* client = controller->wsClient();
        if (!client->isQueueConnected() && !client->isQueueConnecting())
            queue->startQueueWS(true);
        ASSERT_TRUE(waitUntil([&] { return client->isQueueConnected(); }, 10000));
    }

    // True when one of the six states is set. It says nothing about visibility, so tests check
    // gameQueueVisible() beside it.
    bool anyState() const
    {
        return queueModel->looking() || queueModel->machineFound() || queueModel->timesOut() || queueModel->oops() ||
               queueModel->oopsAdmin() || queueModel->launchedElsewhere();
    }

    // Goes through the recorded start requests and skips those of other versions. The result is a
    // running total: a loop stores it as "before" and expects before + 1.
    int v2Starts() const
    {
        int count = 0;
        for (const Peers::RestPeer::Request& request : service->rest().requests("/streaming/session/start"))
            if (request.version == "v2")
                ++count;
        return count;
    }

    Controllers::StreamingController* streaming() const { return controller->streamingCtrl(); }

    // The queue's dialog from its source, over the real queue controller and its model.
    std::unique_ptr<QQuickItem> loadDialog(QQmlEngine& engine)
    {
        // The initialiser of a function-local static runs once per process, so the types are
        // registered a single time however many tests load the dialog.
        static const bool registered = [] {
            VtrlUI::DetachedLayer::registerQmlType();
            VtrlUI::registerTextsSingleton();
            return true;
        }();
        (void)registered;
        // The names must be in the context before create(), because the dialog's bindings are
        // evaluated while it is being built. The engine has to outlive the returned item, so
        // callers declare the engine first and the item is destroyed before it.
        QQmlContext* context = engine.rootContext();
        context->setContextProperty(QStringLiteral("queueModel"), queueModel);
        context->setContextProperty(QStringLiteral("queueCtrl"), queue);
        context->setContextProperty(QStringLiteral("theUser"), controller->theUser()->view());
        context->setContextProperty(QStringLiteral("modalsCtrl"), controller->modalsCtrl());
        // A null value still defines the name: looking it up in QML gives null instead of a
        // ReferenceError.
        context->setContextProperty(QStringLiteral("cppModalDialogs"), nullptr);
        context->setContextProperty(QStringLiteral("cppUIModel"), model);
        QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(VTRL_QML_DIR "/desktop/GameQueue.qml")));
        // On a load error create() returns null, the cast passes it on, and the expectation below
        // records the component's error text. The caller gets the null and must assert on it
        // before using the dialog.
        std::unique_ptr<QQuickItem> dialog(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(dialog) << component.errorString().toStdString();
        return dialog;
    }

    // The dialog waits nowhere in the dialog queue.
    bool queueDialogGone() const
    {
        return !controller->modalsCtrl()->queue().contains(Global::ModalsController::QueueDialog);
    }

    // Starts from the timings in force, so a test changes one field and keeps the fixture's short
    // values for the rest. The tests call it before they open the socket.
    void setTimings(const std::function<void(Controllers::QueueController::Timings&)>& change)
    {
        Controllers::QueueController::Timings timings = queue->timings();
        change(timings);
        queue->setTimings(timings);
    }

    // Both pointers are borrowed from the controller and the model, and stay null until SetUp
    // reaches them.
    Controllers::QueueController* queue = nullptr;
    VtrlUI::QueueModel* queueModel = nullptr;
};

TEST_F(QueueFlowTest, AMachineFoundStartsTheSessionWithTheOneTimeTokenOnce)
{
    TestEnv::LogCapture log;
    // One gateway is listed, so gatewaysCount(true) must be 1 after the start. The session id is
    // checked against the user in the same way.
    service->rest().script("POST", "/streaming/session/start",
                           Peers::RestPeer::Reply::of(200,
                                                      R"({"data":{"sessionId":"sess-q1","gateways":[)"
                                                      R"({"url":"https://gw09.vtrl.test:443","priority":true}]}})"));
    connectQueue();
    // The newest handshake's target. Only its beginning is compared, so further parameters may
    // follow the token.
    const QByteArray target = service->queue().targets().back();
    EXPECT_TRUE(target.startsWith("/ws?uid=42&token=service-access")) << target.toStdString();

    // Play passed its checks: the queue start is under way.
    streaming()->setStreamStartingV2(true);
    // A result of 1 means the service accepted. With the start flag set above, this makes game 7
    // the one that is waited for, so a later start message for 7 goes ahead without a press of the
    // button.
    EXPECT_EQ(queue->enqueue(7), 1);
    const auto enqueued = service->rest().requests("/streaming/session/enqueue");
    ASSERT_EQ(enqueued.size(), 1);
    EXPECT_EQ(enqueued[0].version, "v2");
    EXPECT_EQ(QJsonDocument::fromJson(enqueued[0].body).object().value("appId").toInt(), 7);

    ASSERT_TRUE(service->queue().sendAdded());
    VtrlUI::AlertModel* alert = model->alertModel();
    ASSERT_TRUE(waitUntil([&] { return alert->alertVisible(); }, 5000));
    EXPECT_EQ(alert->type(), "Done");
    EXPECT_EQ(alert->description(), text(GTexts::Txt_Cpp_YouGotInLine));

    // 25 h 1 min 1 s: the hours are the whole wait's, not a time of day's.
    ASSERT_TRUE(service->queue().sendState(3, 90061));
    ASSERT_TRUE(waitUntil([&] { return queueModel->gameQueueVisible() && queueModel->looking(); }, 5000));
    EXPECT_EQ(queueModel->numberInQueue(), 3);
    // 90061 s divided by 3600 gives 25 whole hours and leaves 61 s, which is one whole minute. A
    // time of day would wrap the 25 hours round to 1.
    EXPECT_EQ(queueModel->waitTimeHours(), 25);
    EXPECT_EQ(queueModel->waitTimeMinutes(), 1);

    // The spy must exist before the start message is sent, or it could miss the signal. The
    // signal's first argument is the game's id.
    QSignalSpy starts(model, &VtrlUI::UIModel::requestStartSteraming);
    ASSERT_TRUE(service->queue().sendStart("one-time-token-x", 7));
    ASSERT_TRUE(waitUntil([&] { return starts.size() == 1; }, 10000));
    EXPECT_EQ(starts[0][0].toInt(), 7);
    ASSERT_EQ(v2Starts(), 1);
    const auto started = service->rest().requests("/streaming/session/start");
    EXPECT_EQ(QJsonDocument::fromJson(started.back().body).object().value("sessionToken").toString(),
              "one-time-token-x");
    EXPECT_EQ(controller->theUser()->streamSessionID(), "sess-q1");
    EXPECT_EQ(streaming()->gatewaysCount(true), 1) << "the start's gateways are the session's";
    EXPECT_FALSE(queueModel->gameQueueVisible());
    EXPECT_FALSE(anyState());

    // The queue says it again: the token is spent.
    ASSERT_TRUE(service->queue().sendStart("one-time-token-x", 7));
    // There is no event to wait for when a repeated message is dropped, so a fixed pause gives a
    // wrong second request time to appear.
    settle(400);
    EXPECT_EQ(v2Starts(), 1);
    EXPECT_EQ(starts.size(), 1);

    // The capture was created before the socket opened, so this also covers the connection, whose
    // target contains the access token.
    EXPECT_FALSE(log.contains("one-time-token-x"));
    EXPECT_FALSE(log.contains(QString::fromLatin1(cAccess)));
}

TEST_F(QueueFlowTest, AMachineForAnotherGameWaitsForStartAndTwoPressesSendOneStart)
{
    service->rest().script("POST", "/streaming/session/start",
                           Peers::RestPeer::Reply::of(200, R"({"data":{"sessionId":"sess-q2"}})"));
    connectQueue();
    // The pending start is for game 7. The start message for 9 below does not match it, so the
    // machine is only reported as found and no request goes out until the user presses the button.
    streaming()->setStreamStartingV2(true);
    ASSERT_EQ(queue->enqueue(7), 1);
    ASSERT_TRUE(service->queue().sendState(2, 60));
    ASSERT_TRUE(waitUntil([&] { return queueModel->gameQueueVisible() && queueModel->looking(); }, 5000));
    // Another dialog waits behind the queue's: the machine found must not send it to the back.
    controller->modalsCtrl()->showDialog(Global::ModalsController::UpdateDialog);
    ASSERT_TRUE(service->queue().sendStart("token-for-nine", 9));
    ASSERT_TRUE(waitUntil([&] { return queueModel->machineFound(); }, 5000));
    EXPECT_EQ(controller->modalsCtrl()->current(), Global::ModalsController::QueueDialog);
    EXPECT_TRUE(queueModel->gameQueueVisible());
    EXPECT_FALSE(queueModel->looking());
    EXPECT_EQ(v2Starts(), 0);

    // A position while the machine waits changes nothing.
    ASSERT_TRUE(service->queue().sendState(5, 60));
    settle(300);
    EXPECT_TRUE(queueModel->machineFound());
    EXPECT_NE(queueModel->numberInQueue(), 5);

    QSignalSpy starts(model, &VtrlUI::UIModel::requestStartSteraming);
    // The presses follow each other with no wait between them. The pause after the first signal
    // gives a second request time to show up before the count is checked.
    queue->startPressed();
    queue->startPressed();
    ASSERT_TRUE(waitUntil([&] { return starts.size() == 1; }, 10000));
    EXPECT_EQ(starts[0][0].toInt(), 9);
    settle(300);
    EXPECT_EQ(v2Starts(), 1);
}

TEST_F(QueueFlowTest, MissingPongsReconnectOnTheFourthTickAndAStreamSendsNoPings)
{
    connectQueue();
    Peers::QueuePeer& peer = service->queue();
    // Answered pings keep the one socket.
    ASSERT_TRUE(peer.waitForPings(8, 10000));
    // Eight pings are twice the four missed ticks that lead to a reconnection, so pongs that went
    // uncounted would have shown up here as a second handshake.
    EXPECT_EQ(peer.handshakes(), 1);

    peer.setAnswerPings(false);
    // Taken after the answers are switched off, so the difference below holds the pings that got
    // no answer. One tick that still finds a pong and four that find none make five; the limits of
    // 4 and 6 allow for where the switch falls between two ticks.
    const int before = peer.pings();
    ASSERT_TRUE(peer.waitForHandshakes(2, 10000));
    const int unanswered = peer.pings() - before;
    // The tick after the last pong still finds it; the next four find none.
    EXPECT_GE(unanswered, 4);
    EXPECT_LE(unanswered, 6);

    // While a stream runs the socket is left alone, pongs or not.
    model->streamModel()->setStreamStarted(true);
    // Longer than one 100 ms tick, so a ping already on its way is in the baseline. The second
    // that follows would hold about ten ticks, enough both for new pings and for four misses to
    // cause a reconnection.
    settle(150);
    const int streaming = peer.pings();
    settle(1000);
    EXPECT_EQ(peer.pings(), streaming);
    EXPECT_EQ(peer.handshakes(), 2);
    model->streamModel()->setStreamStarted(false);
}

TEST_F(QueueFlowTest, RejectingClosesStopTheRetriesAndOthersRetryUnderThePolicy)
{
    struct Case
    {
        const char* name;
        int code; // 0: the TCP connection dropped; -1: the upgrade refused
        bool retries;
    };
    const Case cases[] = {
        {"4400", 4400, false}, {"4402", 4402, false},         {"1000", 1000, true},
        {"TCP drop", 0, true}, {"refused upgrade", -1, true},
    };
    Peers::QueuePeer& peer = service->queue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A retrying case leaves a reconnection behind it and a rejected one is reopened by the
        // focus, so this usually waits for that socket. The handshake count is read afterwards and
        // belongs to this case.
        connectQueue();
        const int opened = peer.handshakes();
        if (c.code > 0) {
            ASSERT_TRUE(peer.closeWith(static_cast<quint16>(c.code), "closing"));
        } else if (c.code == 0) {
            ASSERT_TRUE(peer.dropTcp());
        } else {
            // The next attempt meets a refusal; the one after it gets through.
            peer.setRefuseUpgrade(true);
            // The refusal is switched on before the drop, so the attempt that follows the drop
            // cannot slip through.
            ASSERT_TRUE(peer.dropTcp());
            settle(800);
            peer.setRefuseUpgrade(false);
        }
        if (c.retries) {
            // The close comes right after an open: deferred to the end of the attempt's wait.
            EXPECT_TRUE(peer.waitForHandshakes(opened + 1, 10000));
            EXPECT_FALSE(queue->noReconnect());
        } else {
            // Many times the 50 ms close retry, so a retry that was wrongly scheduled would have
            // reached the peer by now.
            settle(2500);
            EXPECT_EQ(peer.handshakes(), opened);
            EXPECT_TRUE(queue->noReconnect());
            // Focus back on a window whose socket is closed forces a start.
            emit queueModel->focusIn();
            EXPECT_TRUE(peer.waitForHandshakes(opened + 1, 10000));
        }
    }
}

// The user moving between the fields of a form in the main window moves no focus of the
// window: a queue the service refused with 4400 stays closed. The window's own focus coming
// back is one, and forces a start.
TEST_F(QueueFlowTest, FieldsTakingTheFocusNeverReopenARefusedQueue)
{
    QQuickWindow* window = scene->window.get();
    QQmlComponent form(&scene->engine);
    form.setData("import QtQuick 2.15\nItem { width: 200; height: 60\n"
                 "  TextInput { objectName: 'email'; width: 200; height: 20 }\n"
                 "  TextInput { objectName: 'password'; y: 30; width: 200; height: 20 } }\n",
                 QUrl());
    std::unique_ptr<QQuickItem> fields(qobject_cast<QQuickItem*>(form.create()));
    ASSERT_NE(fields, nullptr) << form.errorString().toStdString();
    // This places the fields in the window's scene but does not hand over ownership: the
    // unique_ptr still deletes them, while the window is still there.
    fields->setParentItem(window->contentItem());
    QQuickItem* email = fields->findChild<QQuickItem*>(QStringLiteral("email"));
    QQuickItem* password = fields->findChild<QQuickItem*>(QStringLiteral("password"));
    ASSERT_TRUE(email && password);
    // The window is activated before the socket is refused. If it happened later, the activation
    // itself would be a focus coming back and would reopen the queue.
    window->requestActivate();
    ASSERT_TRUE(waitUntil([&] { return window->isActive(); }, 5000));

    Peers::QueuePeer& peer = service->queue();
    connectQueue();
    const int opened = peer.handshakes();
    ASSERT_TRUE(peer.closeWith(4400, "closing"));
    ASSERT_TRUE(waitUntil([&] { return queue->noReconnect(); }, 5000));
    // Even steps focus the first field and odd steps the second, so each step is a real move
    // between fields. Waiting for the active focus makes sure that the move has happened before
    // the next one.
    for (int i = 0; i < 6; ++i) {
        (i % 2 == 0 ? email : password)->forceActiveFocus();
        ASSERT_TRUE(waitUntil([&] { return (i % 2 == 0 ? email : password)->hasActiveFocus(); }, 3000));
    }
    settle(2500);
    EXPECT_EQ(peer.handshakes(), opened);
    EXPECT_TRUE(queue->noReconnect());

    // Activating a window that is already active changes nothing. The second window takes the
    // activation away first, so that the main window then truly gains it.
    QWindow other;
    other.setGeometry(400, 0, 100, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(waitUntil([&] { return other.isActive(); }, 5000));
    window->requestActivate();
    ASSERT_TRUE(waitUntil([&] { return window->isActive(); }, 5000));
    EXPECT_TRUE(peer.waitForHandshakes(opened + 1, 10000));
}

TEST_F(QueueFlowTest, MalformedMessagesChangeNothingAndKeepTheirTokensOutOfTheLog)
{
    TestEnv::LogCapture log;
    connectQueue();
    streaming()->setStreamStartingV2(true);
    ASSERT_EQ(queue->enqueue(7), 1);
    // The list goes from outside in: text that is no JSON object, a wrong or missing type or
    // action, unknown names, then state, start and closed messages whose value is absent,
    // incomplete or of the wrong type. A position sent as text or below zero is malformed too.
    const QByteArray messages[] = {
        "{",
        "[1,2]",
        R"({"type":5,"action":"start"})",
        R"({"type":"queues","action":7})",
        R"({"type":"queues"})",
        R"({"type":"queues","action":"jump"})",
        R"({"type":"nothing","action":"added"})",
        R"({"type":"queues","action":"state"})",
        R"({"type":"queues","action":"state","value":{"position":"3","eta":10}})",
        R"({"type":"queues","action":"state","value":{"position":-1,"eta":10}})",
        R"({"type":"queues","action":"state","value":{"eta":10}})",
        R"({"type":"queues","action":"start","value":{"token":"secret-token-m"}})",
        R"({"type":"queues","action":"start","value":{"token":"secret-token-m","appId":"7"}})",
        R"({"type":"queues","action":"start","value":{"token":7,"appId":7}})",
        R"({"type":"queues","action":"start","value":"secret-token-m"})",
        R"({"type":"websocket","action":"closed"})",
        R"({"type":"websocket","action":"closed","value":{"reason":"Unauthenticated"}})",
    };
    for (const QByteArray& message : messages)
        ASSERT_TRUE(service->queue().send(message));
    // A good message behind them shows they all went through the handler.
    ASSERT_TRUE(service->queue().send(Peers::QueuePeer::message("games", "added")));
    ASSERT_TRUE(waitUntil([&] { return log.contains("Queue message: \"games\" \"added\""); }, 5000));
    EXPECT_FALSE(queueModel->gameQueueVisible());
    EXPECT_FALSE(anyState());
    EXPECT_EQ(v2Starts(), 0);
    // A start message that cannot be read must not use up the pending start: a good one may still
    // follow, and the flow has to be waiting for it.
    EXPECT_TRUE(streaming()->isStreamStartingV2());
    EXPECT_FALSE(queue->noReconnect());
    EXPECT_EQ(service->queue().handshakes(), 1);
    // These two checks belong together: the missing field is reported, yet the value that lacked
    // it is not printed. Three of the messages above carry the token, one of them as the bare
    // value.
    EXPECT_TRUE(log.contains("[value] field dont have [token] or [appId] field : "));
    EXPECT_FALSE(log.contains("secret-token-m"));
}

TEST_F(QueueFlowTest, UnauthenticatedRefreshesTheUserAndOnlyARefusalSignsOut)
{
    struct Case
    {
        const char* name;
        int userStatus;
        bool signsOut;
    };
    // The refused case has to come last, because it signs the user out and nothing connects
    // without a user. A 503 says nothing about the user, so it leads to another attempt just as a
    // successful refresh does.
    const Case cases[] = {{"refreshed", 200, false}, {"network fault", 503, false}, {"refused", 401, true}};
    Peers::QueuePeer& peer = service->queue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what earlier cases recorded, so the checks for /user and /user/logout below see
        // this case's requests. The reply is scripted after it.
        service->rest().clear();
        service->rest().script("GET", "/user",
                               Peers::RestPeer::Reply::of(c.userStatus, c.userStatus == 200 ? R"({"data":{"id":42}})"
                                                                                            : R"({"error_code":1})"));
        // This socket's token is refused.
        peer.expectCredentials(cUid, "another-token");
        // Closing the socket of the case before makes the start below open a new one, which meets
        // the changed expectation. The count is read between the two calls, so opened + 1 is the
        // refused handshake.
        queue->stopQueueWS(false);
        const int opened = peer.handshakes();
        queue->startQueueWS(true);
        ASSERT_TRUE(peer.waitForHandshakes(opened + 1, 10000));
        ASSERT_TRUE(waitUntil([&] { return !service->rest().requests("/user").isEmpty(); }, 10000));
        // Put right as soon as the refresh is seen, so that the next attempt, handshake opened +
        // 2, is accepted.
        peer.expectCredentials(cUid, cAccess);
        if (c.signsOut) {
            EXPECT_TRUE(waitUntil([&] { return !service->rest().requests("/user/logout").isEmpty(); }, 10000));
            settle(500);
            EXPECT_EQ(peer.handshakes(), opened + 1);
        } else {
            EXPECT_TRUE(peer.waitForHandshakes(opened + 2, 10000));
            EXPECT_TRUE(service->rest().requests("/user/logout").isEmpty());
        }
    }
}

TEST_F(QueueFlowTest, RepeatedUnauthenticatedNoticesBackOff)
{
    // Every socket is refused; each refresh succeeds, so the client keeps trying.
    Peers::QueuePeer& peer = service->queue();
    peer.expectCredentials(cUid, "never-this-token");
    queue->startQueueWS(true);
    ASSERT_TRUE(peer.waitForHandshakes(3, 10000));
    // 100, 200, 400, 800 ms and on: a steady 100 ms would give twenty tries in two seconds.
    settle(2000);
    // Leaving out connection time, tries fall at 0, 100, 300, 700, 1500 and 3100 ms. The third
    // comes at 300 ms and the pause ends near 2300 ms, so about five are expected; the limit of 8
    // leaves room and is still far below a steady rate.
    EXPECT_LE(peer.handshakes(), 8);
    EXPECT_TRUE(service->rest().requests("/user/logout").isEmpty());
}

TEST_F(QueueFlowTest, ARefusedStartClearsTheQueueStartAndTellsTheUser)
{
    struct Case
    {
        const char* name;
        int status;
        QByteArray body;
        QByteArray contentType;
        // What the user sees: "subscription", "blocked", "elsewhere", "oops" or "" (nothing).
        const char* shown;
    };
    // The outcome follows the error code where it is a known one. Unknown codes, a body that is no
    // JSON and even a 200 without a session id all count as a failed start and show the general
    // message. Maintenance clears the pending start without showing anything.
    const Case cases[] = {
        {"subscription", 403, R"({"error_code":340001})", "application/json", "subscription"},
        {"blocked", 403, R"({"error_code":340003})", "application/json", "blocked"},
        {"maintenance", 403, R"({"error_code":340004})", "application/json", ""},
        {"launched elsewhere", 409, R"({"error_code":340005})", "application/json", "elsewhere"},
        {"unknown code", 400, R"({"error_code":340099})", "application/json", "oops"},
        {"no JSON", 502, "<html>bad gateway</html>", "text/html", "oops"},
        {"no session id", 200, R"({"data":{}})", "application/json", "oops"},
    };
    QSignalSpy subscription(queue, &Controllers::QueueController::subscriptionNeeded);
    QSignalSpy blocked(queue, &Controllers::QueueController::userBlocked);
    QSignalSpy starts(model, &VtrlUI::UIModel::requestStartSteraming);
    int token = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        subscription.clear();
        blocked.clear();
        // Clears the state that the case before left, such as launchedElsewhere or oops, which
        // would otherwise satisfy this case's checks too early.
        queue->dequeueFinish();
        service->rest().script("POST", "/streaming/session/start",
                               Peers::RestPeer::Reply::of(c.status, c.body, c.contentType));
        streaming()->setStreamStartingV2(true);
        const int before = v2Starts();
        // Calls the start directly instead of sending a message. The token differs in each case
        // because a token already used within the same wait is dropped and no request would
        // follow.
        queue->startStreaming("refused-token-" + std::to_string(++token), 7);
        // The cleared flag shows that the refusal has reached the start flow. What the user sees
        // may come a little later, so each outcome below has its own wait.
        ASSERT_TRUE(waitUntil([&] { return v2Starts() == before + 1 && !streaming()->isStreamStartingV2(); }, 10000));
        // Made a std::string so that the comparisons look at the characters and not at pointers.
        const std::string shown = c.shown;
        if (shown == "subscription")
            EXPECT_TRUE(waitUntil([&] { return subscription.size() == 1; }, 5000));
        else if (shown == "blocked")
            EXPECT_TRUE(waitUntil([&] { return blocked.size() == 1; }, 5000));
        else if (shown == "elsewhere")
            EXPECT_TRUE(waitUntil([&] { return queueModel->launchedElsewhere(); }, 5000));
        else if (shown == "oops")
            EXPECT_TRUE(waitUntil(
                [&] {
                    return queueModel->oops() && queueModel->oopsReason() == text(GTexts::Txt_Cpp_WeUnableToStartGame);
                },
                5000));
        else
            settle(300);
        EXPECT_EQ(queueModel->oops(), shown == "oops");
        EXPECT_EQ(subscription.size(), shown == "subscription" ? 1 : 0);
        EXPECT_EQ(blocked.size(), shown == "blocked" ? 1 : 0);
    }
    EXPECT_EQ(starts.size(), 0);
}

TEST_F(QueueFlowTest, EnqueueErrorCodesGiveTheStartFlowItsResult)
{
    struct Case
    {
        int status;
        QByteArray body;
        int result;
    };
    // Accepted gives 1, and four codes have results of their own: 340001 gives 2, 340003 gives 3,
    // 340004 gives 4 and 340006 gives 5. The rest give 0, including errors without a code and
    // bodies that are no JSON. 340005 is among them, although a refused start shows it as launched
    // elsewhere.
    const Case cases[] = {
        {200, R"({"data":{}})", 1},           {403, R"({"error_code":340001})", 2},
        {403, R"({"error_code":340002})", 0}, {403, R"({"error_code":340003})", 3},
        {403, R"({"error_code":340004})", 4}, {403, R"({"error_code":340005})", 0},
        {403, R"({"error_code":340006})", 5}, {403, R"({"error_code":340007})", 0},
        {400, R"({"error":"x"})", 0},         {502, "not json", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        service->rest().script("POST", "/streaming/session/enqueue", Peers::RestPeer::Reply::of(c.status, c.body));
        EXPECT_EQ(queue->enqueue(11), c.result);
    }
}

} // namespace

namespace {

// The queue's dialog from its source, over the real queue controller and its model.
TEST_F(QueueFlowTest, TheDialogFollowsTheQueueAndItsStartButtonStartsTheSession)
{
    service->rest().script("POST", "/streaming/session/start",
                           Peers::RestPeer::Reply::of(200, R"({"data":{"sessionId":"sess-qml"}})"));
    // Declared before the dialog, so it is destroyed after it.
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> dialog = loadDialog(engine);
    ASSERT_TRUE(dialog);
    const auto child = [&](const char* name) { return dialog->findChild<QQuickItem*>(QString::fromLatin1(name)); };
    const auto shownText = [&](const char* name) { return child(name)->property("text").toString(); };
    EXPECT_FALSE(dialog->isVisible());

    connectQueue();
    ASSERT_TRUE(service->queue().sendState(4, 2 * 3600 + 5 * 60));
    ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }, 5000));
    EXPECT_EQ(shownText("gameQueue.title"), text(GTexts::Txt_Queue_LookingForNext));
    EXPECT_TRUE(shownText("gameQueue.position").endsWith(" 4"));
    // The 7500 s sent above are 2 hours and 5 minutes. The spaces around the digits keep a number
    // such as 25 from passing for either of them.
    EXPECT_TRUE(shownText("gameQueue.wait").contains(" 2 ") && shownText("gameQueue.wait").contains(" 5 "));
    EXPECT_EQ(shownText("gameQueue.main"), text(GTexts::Txt_Global_Leave).toUpper());

    // No start of this game is pending: the machine waits for the user.
    ASSERT_TRUE(service->queue().sendStart("qml-token", 5));
    ASSERT_TRUE(waitUntil([&] { return queueModel->machineFound(); }, 5000));
    EXPECT_EQ(shownText("gameQueue.title"), text(GTexts::Txt_Queue_VirtualMachineFound));
    EXPECT_EQ(shownText("gameQueue.countdown"), "120 " + text(GTexts::Txt_Queue_Seconds));
    QQuickItem* start = child("gameQueue.main");
    EXPECT_EQ(start->property("text").toString(), text(GTexts::Txt_Global_Start).toUpper());

    QSignalSpy starts(model, &VtrlUI::UIModel::requestStartSteraming);
    // Raises the button's signal by name, with no mouse event. The handler runs before the call
    // returns, so the next line already sees the button disabled, which stops a second press while
    // the request is under way.
    ASSERT_TRUE(QMetaObject::invokeMethod(start, "clicked"));
    EXPECT_FALSE(start->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return starts.size() == 1; }, 10000));
    EXPECT_EQ(starts[0][0].toInt(), 5);
    EXPECT_EQ(v2Starts(), 1);
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace

namespace {

// After a refused start the dialog changes in place; whatever it shows then, and when the
// machine's countdown ends, its one button is the way out and leads out.
TEST_F(QueueFlowTest, EveryRefusalAndTheCountdownsEndLeaveTheWayOutOpen)
{
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> dialog = loadDialog(engine);
    ASSERT_TRUE(dialog);
    QQuickItem* main = dialog->findChild<QQuickItem*>(QStringLiteral("gameQueue.main"));
    ASSERT_NE(main, nullptr);
    struct Case
    {
        const char* name;
        int status;
        QByteArray body;
        // The dialog stays with Close; otherwise the generic dialog takes over.
        bool stays;
        // The machine stays found until its countdown ends.
        bool countdown;
    };
    const Case cases[] = {
        {"unknown code", 400, R"({"error_code":340099})", true, false},
        {"launched elsewhere", 409, R"({"error_code":340005})", true, false},
        {"no session id", 200, R"({"data":{}})", true, false},
        {"maintenance, then the countdown ends", 403, R"({"error_code":340004})", true, true},
        {"subscription", 403, R"({"error_code":340001})", false, false},
        {"blocked", 403, R"({"error_code":340003})", false, false},
    };
    connectQueue();
    int token = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->rest().script("POST", "/streaming/session/start", Peers::RestPeer::Reply::of(c.status, c.body));
        // With no start pending the machine waits for a press, even for the same game as in the
        // case before.
        streaming()->setStreamStartingV2(false);
        ASSERT_TRUE(service->queue().sendStart("refused-" + QByteArray::number(++token), 5));
        ASSERT_TRUE(waitUntil([&] { return queueModel->machineFound() && dialog->isVisible(); }, 5000));
        const int before = v2Starts();
        ASSERT_TRUE(QMetaObject::invokeMethod(main, "clicked"));
        EXPECT_FALSE(main->isEnabled()) << "one start per press";
        ASSERT_TRUE(waitUntil([&] { return v2Starts() == before + 1 && !streaming()->isStreamStartingV2(); }, 10000));
        if (!c.stays) {
            // Here the dialog has to leave both the screen and the list of waiting dialogs, or it
            // would return once the dialog that replaced it is closed. There is no Close button
            // left to test, so the case ends.
            EXPECT_TRUE(waitUntil([&] { return !dialog->isVisible() && queueDialogGone(); }, 5000));
            continue;
        }
        if (c.countdown) {
            // This refusal shows nothing, so the machine must still be found and the button still
            // disabled after a pause. The way out opens when the countdown ends; writing the
            // property below saves waiting through its 120 seconds.
            settle(300);
            ASSERT_TRUE(queueModel->machineFound());
            EXPECT_FALSE(main->isEnabled());
            // The last second of the countdown.
            dialog->setProperty("countdown", 1);
            ASSERT_TRUE(waitUntil([&] { return queueModel->timesOut(); }, 5000));
        }
        // The same button comes back enabled with a new label, so the item found at the top of the
        // test stays valid in all cases.
        ASSERT_TRUE(waitUntil([&] { return main->isEnabled(); }, 5000));
        EXPECT_EQ(main->property("text").toString(), text(GTexts::Txt_Global_Close).toUpper());
        ASSERT_TRUE(QMetaObject::invokeMethod(main, "clicked"));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(queueDialogGone());
        EXPECT_FALSE(anyState());
    }
}

// The queue ends while its dialog waits behind another one: nothing of it comes back.
TEST_F(QueueFlowTest, AQueueThatEndsBehindAnotherDialogLeavesNothingBehind)
{
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> dialog = loadDialog(engine);
    ASSERT_TRUE(dialog);
    Global::ModalsController* modals = controller->modalsCtrl();
    connectQueue();
    // The wait can end in two ways, by a session that has started and by a cancelled queue. Both
    // must remove the dialog although it is not the one on screen.
    for (const QByteArray& end :
         {Peers::QueuePeer::message("session", "started"), Peers::QueuePeer::message("queues", "canceled")}) {
        SCOPED_TRACE(end.toStdString());
        ASSERT_TRUE(service->queue().sendState(2, 60));
        ASSERT_TRUE(waitUntil([&] { return dialog->isVisible() && queueModel->looking(); }, 5000));
        // Unlike showDialog(), which puts a dialog behind the current one, this one takes the
        // front at once and leaves the queue's dialog waiting.
        modals->showDialogNow(Global::ModalsController::UpdateDialog);
        ASSERT_FALSE(dialog->isVisible());
        ASSERT_TRUE(service->queue().send(end));
        ASSERT_TRUE(waitUntil([&] { return queueDialogGone(); }, 5000));
        // Closing the front dialog would bring up the next one in line. A current value of -1
        // means that none was left.
        modals->dialogClosed();
        EXPECT_EQ(modals->current(), -1);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(anyState());
    }
}

// A service that hands out one fixed token: each enqueue's start is its own. Within one
// wait a repeated start is dropped, and the wait's time-outs go on.
TEST_F(QueueFlowTest, ATokenCountsAsUsedOnlyWithinItsOwnEnqueue)
{
    // Short enough for the last part of the test to see a wait end by itself, 400 ms after its
    // state message.
    setTimings([](Controllers::QueueController::Timings& t) { t.stateMs = 400; });
    service->rest().script("POST", "/streaming/session/start",
                           Peers::RestPeer::Reply::of(200, R"({"data":{"sessionId":"sess-fixed"}})"));
    QSignalSpy starts(model, &VtrlUI::UIModel::requestStartSteraming);
    connectQueue();
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        streaming()->setStreamStartingV2(true);
        // The new enqueue is what makes the fixed token usable again: the second round sends the
        // same token and must still produce a second request.
        ASSERT_EQ(queue->enqueue(7), 1);
        ASSERT_TRUE(service->queue().sendState(1, 10));
        ASSERT_TRUE(waitUntil([&] { return queueModel->looking(); }, 5000));
        ASSERT_TRUE(service->queue().sendStart("the-one-token", 7));
        ASSERT_TRUE(waitUntil([&] { return starts.size() == session; }, 10000));
        EXPECT_EQ(v2Starts(), session);
        EXPECT_FALSE(queueModel->gameQueueVisible());
    }
    // The queue reports again and repeats the start: the wait stays a wait, and ends in time.
    ASSERT_TRUE(service->queue().sendState(1, 10));
    ASSERT_TRUE(waitUntil([&] { return queueModel->looking(); }, 5000));
    ASSERT_TRUE(service->queue().sendStart("the-one-token", 7));
    EXPECT_TRUE(waitUntil(
        [&] { return queueModel->oops() && queueModel->oopsReason() == text(GTexts::Txt_Cpp_ThisQueueNotActive); },
        5000));
    // No enqueue came before the last start message, so its token still counted as used and the
    // total stays at 2. Had the dropped message stopped the time-out, the wait above would have
    // stayed in looking and never reached oops.
    EXPECT_EQ(v2Starts(), 2);
    EXPECT_EQ(starts.size(), 2);
    queue->dequeueFinish();
}

// Nobody signed in: one look, no attempt and no retries; the sign-in's forced start connects.
TEST_F(QueueFlowTest, WithoutAUserNothingConnectsUntilOneSignsIn)
{
    TestEnv::LogCapture log;
    // Removes the sign-in made by SetUp, so the forced start below finds no user to connect with.
    controller->sender()->resetTokens();
    queue->startQueueWS(true);
    settle(2500);
    EXPECT_EQ(service->queue().handshakes(), 0);
    // A single line in the log shows that the client looked once. A retry loop would have repeated
    // it during the pause.
    EXPECT_EQ(log.matching("id or at Empty").size(), 1);
    // The access token must be the one the peer expects since SetUp, or this handshake would be
    // followed by a refusal.
    controller->sender()->setTokens(cAccess.toStdString(), "user-data", "service-refresh");
    queue->startQueueWS(true);
    EXPECT_TRUE(service->queue().waitForHandshakes(1, 10000));
}

// Signing out ends the wait: the dialog goes, and no time-out of it shows over the login page.
TEST_F(QueueFlowTest, SignOutEndsTheWait)
{
    setTimings([](Controllers::QueueController::Timings& t) { t.stateMs = 300; });
    connectQueue();
    ASSERT_TRUE(service->queue().sendState(3, 60));
    ASSERT_TRUE(waitUntil([&] { return queueModel->gameQueueVisible() && queueModel->looking(); }, 5000));
    queue->stopQueueWS(false);
    // Checked straight after the stop with no wait, so the dialog has to go within the call
    // itself.
    EXPECT_FALSE(queueModel->gameQueueVisible());
    EXPECT_TRUE(queueDialogGone());
    // Well past the 300 ms time-out set above, so one that was left running would have fired and
    // shown its message.
    settle(800);
    EXPECT_FALSE(queueModel->gameQueueVisible());
    EXPECT_FALSE(anyState());
}

// The start flow leaves its spinner counted up for the wait; the wait counts it down once,
// however many of its time-outs come.
TEST_F(QueueFlowTest, TheWaitCountsTheFlowsSpinnerDownOnce)
{
    setTimings([](Controllers::QueueController::Timings& t) { t.addedMs = 300; });
    Core::User* user = controller->theUser();
    // The spinner is a counter, here raised to 1. The flow raises it to 2 below, and the wait must
    // bring it back to 1 and no further.
    user->enablePageSpinner(true); // other work's
    connectQueue();
    streaming()->setStreamStartingV2(true);
    user->enablePageSpinner(true); // the flow's
    ASSERT_EQ(queue->enqueue(7), 1);
    ASSERT_TRUE(service->queue().sendState(1, 10));
    ASSERT_TRUE(waitUntil([&] { return queueModel->looking() && user->pageSpinner() == 1; }, 5000));
    // In line again, and then silence: the added time-out.
    ASSERT_TRUE(service->queue().sendAdded());
    ASSERT_TRUE(waitUntil([&] { return queueModel->oops(); }, 5000));
    // Leaves time for a second count-down after the time-out's message. One would take the counter
    // to 0 and hide the spinner while the other work still needs it.
    settle(100);
    EXPECT_EQ(user->pageSpinner(), 1);
    user->enablePageSpinner(false);
    queue->dequeueFinish();
}

} // namespace
