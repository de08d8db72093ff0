#include "ClientProbe.h"
#include "ClientProcess.h"
#include "UserDesk.h"
#include "common/ConsentAsked.h"
#include "common/ExtraDisplay.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "peers/LocalService.h"
#include "peers/StoreCatalogue.h"
#include "peers/TestCa.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSettings>

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// Last: Xlib's macros would break the headers above.
#include <X11/keysym.h>

namespace {

using TestEnv::settle;
using TestEnv::waitUntil;

const QByteArray cEmail = "roadrunner@example.com";
const QByteArray cPassword = "Road-pass1";
// The gateway's name is its address: the client resolves it like any host, without overrides.
const QByteArray cGateway = "127.0.0.61";

// A PulseAudio server of this test's own with one null sink and one null source, so that no
// other program's sound is taken for the client's.
class Pulse
{
public:
    Pulse()
        : _dir(QDir(TestEnv::home()).filePath(QStringLiteral("road-pulse")))
    {
        QDir(_dir).removeRecursively();
        QDir().mkpath(_dir + QStringLiteral("/runtime"));
        QFile::setPermissions(_dir + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _dir + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("HOME"), _dir);
        _daemon.setProcessEnvironment(env);
        _daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _daemon.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("--daemonize=no"), QStringLiteral("--use-pid-file=no"), QStringLiteral("-n"),
                       QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-target=stderr"),
                       QStringLiteral("--log-level=error"), QStringLiteral("-L"),
                       "module-native-protocol-unix socket=" + socket(), QStringLiteral("-L"),
                       QStringLiteral("module-null-sink sink_name=road_sink"), QStringLiteral("-L"),
                       QStringLiteral("module-null-source source_name=road_mic")});
        _up = _daemon.waitForStarted(5000) &&
              waitUntil(
                  [&] {
                      QProcess info;
                      info.start(QStringLiteral("pactl"),
                                 {QStringLiteral("--server=") + server(), QStringLiteral("info")});
                      return info.waitForFinished(3000) && info.exitCode() == 0;
                  },
                  10000);
    }
    ~Pulse()
    {
        _daemon.kill();
        _daemon.waitForFinished(5000);
    }
    bool ok() const { return _up; }
    QString server() const { return QStringLiteral("unix:") + socket(); }
    // What the sink played for that long, mono signed 16-bit at 48 kHz, from its monitor.
    std::vector<qint16> record(int ms)
    {
        QProcess parec;
        parec.start(QStringLiteral("parec"),
                    {QStringLiteral("--server=") + server(), QStringLiteral("--device=road_sink.monitor"),
                     QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                     QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        if (!parec.waitForStarted(5000))
            return {};
        QByteArray data;
        waitUntil(
            [&] {
                parec.waitForReadyRead(5);
                data += parec.readAllStandardOutput();
                return data.size() >= 48 * 2 * ms;
            },
            ms + 10000);
        parec.kill();
        parec.waitForFinished(3000);
        std::vector<qint16> samples(static_cast<std::size_t>(data.size() / 2));
        std::memcpy(samples.data(), data.constData(), samples.size() * 2);
        return samples;
    }

private:
    QString socket() const { return _dir + QStringLiteral("/native"); }

    QString _dir;
    QProcess _daemon;
    bool _up = false;
};

struct Tone
{
    double rms = 0;
    double hertz = 0;
};

Tone measure(const std::vector<qint16>& samples)
{
    Tone tone;
    if (samples.empty())
        return tone;
    double sum = 0;
    int crossings = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += double(samples[i]) * samples[i];
        if (i > 0 && (samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    tone.rms = std::sqrt(sum / double(samples.size()));
    tone.hertz = crossings / 2.0 / (double(samples.size()) / 48000.0);
    return tone;
}

// The colour bars of the stream's test pattern, left to right, and how many of them a line
// across the picture passes in order.
int barsInOrder(const QImage& screen, int y)
{
    const QRgb bars[] = {qRgb(191, 191, 0), qRgb(0, 191, 191), qRgb(0, 191, 0),
                         qRgb(191, 0, 191), qRgb(191, 0, 0),   qRgb(0, 0, 191)};
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 60 && std::abs(qGreen(a) - qGreen(b)) < 60 &&
               std::abs(qBlue(a) - qBlue(b)) < 60;
    };
    int next = 0;
    int run = 0;
    for (int x = 0; x < screen.width() && next < int(std::size(bars)); ++x) {
        run = near(screen.pixel(x, y), bars[next]) ? run + 1 : 0;
        // A bar is a stretch of its colour, not a pixel of blending between two others.
        if (run >= 20) {
            ++next;
            run = 0;
        }
    }
    return next;
}

// The real client signs in, plays a game through the queue and streams from the local
// service's gateway on 127.0.0.61, all on loopback and on an X server of its own.
class MainRoad : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pulse.ok()) << "no sound server for the client";
        display = std::make_unique<TestEnv::ExtraDisplay>(1920, 1080);
        ASSERT_FALSE(display->name().isEmpty()) << "no X server for the client";

        Peers::ServiceScript script;
        Peers::GatewayScript gateway;
        gateway.name = cGateway;
        gateway.address = cGateway;
        // Fast enough that no unstable-connection notice covers the stream.
        gateway.ndtBitsPerSecond = 200'000'000;
        script.gateways.push_back(gateway);
        script.videoFile = QStringLiteral(VTRL_ROAD_STREAM);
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
            save(desk ? desk->grab() : QImage(), QStringLiteral("road-failure.png"));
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

    void click(const QByteArray& objectName)
    {
        QRect at;
        ASSERT_TRUE(waitUntil([&] { return !(at = probe.locate(objectName)).isEmpty(); }, 10000)) << objectName.data();
        desk->click(at.center());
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
        save(desk->grab(), QStringLiteral("road-home.png"));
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
        save(desk->grab(), QStringLiteral("road-queue.png"));

        // A machine for this game: the stream starts without another press.
        ASSERT_TRUE(service->queue().sendStart("road-token", gameId));
        ASSERT_TRUE(waitUntil([&] { return service->gateway(0).framesSent() > 30; }, 30000));
        ASSERT_TRUE(probe.waitGone("streaming.loadingPanel", 15000));
    }

    void save(const QImage& image, const QString& name)
    {
        QDir().mkpath(QStringLiteral(VTRL_SCREENSHOT_DIR));
        image.save(QStringLiteral(VTRL_SCREENSHOT_DIR "/") + name);
    }

    Pulse pulse;
    ClientProbe probe{QStringLiteral("road-probe")};
    unsigned long window = 0;
    std::unique_ptr<TestEnv::ExtraDisplay> display;
    std::unique_ptr<UserDesk> desk;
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
            return barsInOrder(screen, screen.height() / 3) == 6;
        },
        10000))
        << "the bars seen in order: " << barsInOrder(screen, screen.height() / 3);
    save(screen, QStringLiteral("road-stream.png"));

    // The sound: the gateway's 440 Hz tone on the client's sink.
    const Tone tone = measure(pulse.record(1000));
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
    save(desk->grab(), QStringLiteral("road-overlay.png"));
    desk->tap(XK_e, XK_Alt_L);
    ASSERT_TRUE(probe.waitGone("streaming.overlay", 5000));
    desk->tap(XK_e, XK_Alt_L);
    ASSERT_TRUE(probe.waitShown("streaming.overlay", 5000));
    click("overlay.btnEndSession");
    ASSERT_TRUE(probe.waitShown("modalDialog", 5000));
    save(desk->grab(), QStringLiteral("road-end-session.png"));
    click("modalDialog.btn1");

    // The terminate page: four stars, then on.
    ASSERT_TRUE(probe.waitShown("terminate.stars", 15000));
    const QRect stars = probe.locate("terminate.stars");
    desk->click(QPoint(stars.left() + 3 * (35 + 12) + 17, stars.center().y()));
    save(desk->grab(), QStringLiteral("road-terminate.png"));
    click("terminate.home");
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

// The system asks the client to end (a logout, a shut-down: SIGTERM) in the middle of a
// session: it quits as the user's quit does, so the host hears the session end, the store
// is written (the picture settings only at the quit) and the exit code is 0.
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
