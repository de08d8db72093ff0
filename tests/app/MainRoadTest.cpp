#include "ClientDeskTest.h"
#include "ClientProcess.h"
#include "StreamSignals.h"
#include "common/ConsentAsked.h"
#include "common/ExtraDisplay.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "peers/LocalService.h"
#include "peers/StoreCatalogue.h"
#include "peers/TestCa.h"
#include "peers/VideoFixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>

#include <sys/types.h>

// Last: Xlib's macros would break the headers above.
#include <X11/keysym.h>

namespace {

using TestEnv::settle;
using TestEnv::waitUntil;

const QByteArray cEmail = "roadrunner@example.com";
const QByteArray cPassword = "Road-pass1";
// The gateway's name is its address: the client resolves it like any host, without overrides.
const QByteArray cGateway = "127.0.0.61";

// The real client signs in, plays a game through the queue and streams from the local
// service's gateway on 127.0.0.61, all on loopback and on an X server of its own.
class MainRoad : public ClientDeskTest
{
protected:
    MainRoad()
        : ClientDeskTest(QStringLiteral("road"))
    {
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ClientDeskTest::SetUp());

        Peers::ServiceScript script;
        Peers::GatewayScript gateway;
        gateway.name = cGateway;
        gateway.address = cGateway;
        // Fast enough that no unstable-connection notice covers the stream.
        gateway.ndtBitsPerSecond = 200'000'000;
        script.gateways.push_back(gateway);
        script.videoFile = QString::fromLatin1(Peers::VideoFixtures::barsPath);
        service = std::make_unique<Peers::LocalService>(script);
        Peers::RestPeer& rest = service->rest();
        rest.setAccount({cEmail, cPassword});
        ASSERT_TRUE(service->start());
        catalogue->setImageHost(QStringLiteral("https://localhost:%1").arg(service->restPort()));
        rest.serveCatalogue(catalogue);
        rest.script("GET", "/user",
                    Peers::RestPeer::Reply::of(200, R"({"data":{"id":77,"email":")" + cEmail + R"(","name":"Road"}})"));
        rest.script("GET", "/payments/subscriptions/active",
                    Peers::RestPeer::Reply::of(200, R"({"data":[{"id":1,"name":"Monthly"}]})"));
        rest.script("GET", "/streaming/user/last-session",
                    Peers::RestPeer::Reply::of(200, R"({"data":{"status":"EN","appId":1}})"));
        rest.script("POST", "/streaming/session/enqueue", Peers::RestPeer::Reply::of(200, R"({"data":{}})"));
        // The queue's start names the session and its gateway.
        const QJsonObject start{
            {"sessionId", QString::fromLatin1(script.sessionId)},
            {"gateways",
             QJsonArray{QJsonObject{{"address", QString::fromLatin1(service->gateway(0).url())}, {"priority", true}}}}};
        rest.script("POST", "/streaming/session/start",
                    Peers::RestPeer::Reply::of(
                        200, QJsonDocument(QJsonObject{{"data", start}}).toJson(QJsonDocument::Compact)));
        rest.script("POST", "/streaming/session/finish", Peers::RestPeer::Reply::of(200, R"({"data":{}})"));
        rest.script("POST", "/streaming/session/evaluation", Peers::RestPeer::Reply::of(200, R"({"data":{}})"));

        const std::unique_ptr<QSettings> fresh = ClientProcess::freshStore();
        QSettings& store = *fresh;
        store.setValue(QStringLiteral("Service/apiHost"), QStringLiteral("localhost:%1").arg(service->restPort()));
        store.setValue(QStringLiteral("Service/queuePort"), service->queue().port());
        // A returning user: the home page's tour was seen.
        // The overlay on its shortcut (Option+E, Alt here) rather than a three-second Escape.
        store.setValue(QStringLiteral("User/useLongEsc"), false);
        store.setValue(QStringLiteral("Tutorial_HomeScreen/") +
                           QString::fromLatin1(QCryptographicHash::hash(cEmail, QCryptographicHash::Sha256).toHex()),
                       99);
    }

    void TearDown() override
    {
        // What the client said, beside the screenshots, when the road broke somewhere.
        if (client && HasFailure()) {
            save(desk ? desk->grab() : QImage(), QStringLiteral("failure.png"));
            QFile log(QStringLiteral(VTRL_SCREENSHOT_DIR "/road-failure.log"));
            if (log.open(QIODevice::WriteOnly))
                log.write(service->restCalls().join('\n').toUtf8() + '\n' + client->output().toUtf8());
        }
        client.reset();
        if (service)
            service->stop();
        QSettings(TestEnv::userStorePath(), QSettings::IniFormat).clear();
    }

    void start()
    {
        client =
            std::make_unique<ClientProcess>(QStringList{}, QMap<QString, QString>{{"DISPLAY", display->name()},
                                                                                  {"VTRL_UI_PROBE", probe.name()},
                                                                                  {"PULSE_SERVER", pulse.server()}});
    }

    // The control messages the client sent the gateway.
    QList<QJsonObject> controlMessages()
    {
        QList<QJsonObject> messages;
        for (const Peers::WsPeer::Frame& frame : service->gateway(0).control().framesFrom(0))
            messages << QJsonDocument::fromJson(frame.payload).object();
        return messages;
    }

    // The streaming calls in order, without the session log's reports.
    QStringList streamingCalls() const
    {
        QStringList calls;
        for (const QString& call : service->restCalls())
            if (call.contains(QLatin1String("/streaming/")) && !call.endsWith(QLatin1String("/session/log")))
                calls << call;
        return calls;
    }

    // Signs in with the keyboard and plays the first card through the queue until the
    // stream's pictures arrive.
    void streamFromTheFirstCard()
    {
        start();
        ASSERT_TRUE(probe.connected(30000));
        window = client->waitForWindow(1200);
        ASSERT_NE(window, 0u);
        desk = std::make_unique<UserDesk>(display->name());
        ASSERT_TRUE(desk->open());

        // Sign in with the keyboard.
        ASSERT_TRUE(probe.waitShown("loginPage", 20000));
        settle(300);
        desk->focus(window);
        desk->type(cEmail);
        desk->tap(XK_Tab);
        desk->type(cPassword);
        desk->tap(XK_Return);

        // Play on the first card: the buttons show while the pointer is over it.
        QRect card;
        ASSERT_TRUE(waitUntil([&] { return !(card = probe.locate("home.gameCard.frame0")).isEmpty(); }, 30000));
        // The cards' pictures came from the service, over its own authority.
        EXPECT_TRUE(waitUntil(
            [&] {
                const QStringList calls = service->restCalls();
                return std::any_of(calls.begin(), calls.end(),
                                   [](const QString& call) { return call.contains("/img/"); });
            },
            10000));
        desk->hover(card.center());
        save(desk->grab(), QStringLiteral("home.png"));
        click("home.gameCard.play0");

        // The notice, then the queue.
        ASSERT_TRUE(probe.waitShown("modalDialog", 10000));
        click("modalDialog.btn1");
        ASSERT_TRUE(
            waitUntil([&] { return !service->rest().requests("/streaming/session/enqueue").isEmpty(); }, 15000));
        const int gameId = QJsonDocument::fromJson(service->rest().requests("/streaming/session/enqueue").first().body)
                               .object()
                               .value("appId")
                               .toInt();
        ASSERT_GT(gameId, 0);
        ASSERT_TRUE(service->queue().waitForHandshakes(1, 15000));
        ASSERT_TRUE(service->queue().sendAdded());
        ASSERT_TRUE(service->queue().sendState(2, 95));
        ASSERT_TRUE(probe.waitShown("gameQueue", 10000));
        save(desk->grab(), QStringLiteral("queue.png"));

        // A machine for this game: the stream starts without another press.
        ASSERT_TRUE(service->queue().sendStart("road-token", gameId));
        ASSERT_TRUE(waitUntil([&] { return service->gateway(0).framesSent() > 30; }, 30000));
        ASSERT_TRUE(probe.waitGone("streaming.loadingPanel", 15000));
    }

    unsigned long window = 0;
    std::unique_ptr<ClientProcess> client;
    std::shared_ptr<Peers::StoreCatalogue> catalogue = std::make_shared<Peers::StoreCatalogue>();
    std::unique_ptr<Peers::LocalService> service;
};

TEST_F(MainRoad, PlayFromAGameCardStreamsThroughTheQueueAndEndsWithARating)
{
    streamFromTheFirstCard();
    if (HasFatalFailure())
        return;

    // The picture: the stream's colour bars, in order, across the window.
    QImage screen;
    ASSERT_TRUE(waitUntil(
        [&] {
            screen = desk->grab();
            return StreamSignals::barsInOrder(screen, screen.height() / 3) == 6;
        },
        10000))
        << "the bars seen in order: " << StreamSignals::barsInOrder(screen, screen.height() / 3);
    save(screen, QStringLiteral("stream.png"));

    // The sound: the gateway's 440 Hz tone on the client's sink.
    const StreamSignals::Tone tone = StreamSignals::measureTone(pulse.record(1000));
    EXPECT_GT(tone.rms, 300) << "silence on the sink";
    EXPECT_NEAR(tone.hertz, 440, 60);

    // A key reaches the host as its scan code (A is 0x1E).
    desk->focus(window);
    desk->tap(XK_a);
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const QJsonObject& message : controlMessages())
                if (message.value("scancode").toInt() == 0x1E && message.value("isPressed").toBool())
                    return true;
            return false;
        },
        5000));

    // The overlay comes and goes by its shortcut, then ends the session.
    desk->tap(XK_e, XK_Alt_L);
    ASSERT_TRUE(probe.waitShown("streaming.overlay", 5000));
    save(desk->grab(), QStringLiteral("overlay.png"));
    desk->tap(XK_e, XK_Alt_L);
    ASSERT_TRUE(probe.waitGone("streaming.overlay", 5000));
    desk->tap(XK_e, XK_Alt_L);
    ASSERT_TRUE(probe.waitShown("streaming.overlay", 5000));
    ASSERT_NO_FATAL_FAILURE(endFromOverlay());

    // The terminate page: four stars, then on.
    ASSERT_NO_FATAL_FAILURE(rate(4));
    ASSERT_TRUE(waitUntil([&] { return !service->rest().requests("/streaming/session/evaluation").isEmpty(); }, 10000));
    const QJsonObject rating =
        QJsonDocument::fromJson(service->rest().requests("/streaming/session/evaluation").first().body).object();
    EXPECT_EQ(rating.value("evaluate").toInt(), 4);
    EXPECT_EQ(rating.value("sessionId").toString(), "local-session-1");

    // The host was told the session ends; the service saw the road's calls in order, the start
    // with the queue's one-time token.
    const QList<QJsonObject> sent = controlMessages();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const QJsonObject& message) {
        return message.value("type") == "settings" && message.value("action") == "terminating";
    }));
    EXPECT_EQ(streamingCalls(), QStringList({"GET /streaming/user/last-session", "POST /streaming/session/enqueue",
                                             "POST /streaming/session/start", "POST /streaming/session/details",
                                             "PATCH /streaming/session/evaluation"}));
    EXPECT_EQ(QJsonDocument::fromJson(service->rest().requests("/streaming/session/start").first().body)
                  .object()
                  .value("sessionToken")
                  .toString(),
              "road-token");

    ASSERT_TRUE(client->closeMainWindow());
    ASSERT_TRUE(client->waitForExit());
    EXPECT_EQ(client->exitCode(), 0);
}

// The system's terminate (a logout, a shutdown) during a session: the host is told the session
// ends, the store is written and the client ends in order.
TEST_F(MainRoad, TheSystemsTerminateEndsTheSessionAndTheClientInOrder)
{
    QSettings(TestEnv::userStorePath(), QSettings::IniFormat).remove(QStringLiteral("Brightness"));
    streamFromTheFirstCard();
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(
        QSettings(TestEnv::userStorePath(), QSettings::IniFormat).contains(QStringLiteral("Brightness/Preset")));

    ASSERT_EQ(::kill(pid_t(client->pid()), SIGTERM), 0);
    ASSERT_TRUE(client->waitForExit(10000)) << "still running after SIGTERM";
    EXPECT_EQ(client->exitCode(), 0);
    EXPECT_TRUE(client->output().contains(QStringLiteral("Quitting on Terminated")));
    const QList<QJsonObject> sent = controlMessages();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const QJsonObject& message) {
        return message.value("type") == "settings" && message.value("action") == "terminating";
    }));
    EXPECT_TRUE(
        QSettings(TestEnv::userStorePath(), QSettings::IniFormat).contains(QStringLiteral("Brightness/Preset")));
}

} // namespace
