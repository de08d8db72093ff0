#include "SessionFixture.h"

#include "audio/AudioRender.h"
#include "controllers/ModalsController.h"
#include "events/Controllers.h"
#include "events/Events.h"
#include "events/VirtualPad.h"
#include "net/Client.h"
#include "net/NetManager.h"
#include "net/Streamer.h"
#include "net/Tracert.h"
#include "net/WSClientMessage.h"
#include "net/WSPinger.h"
#include "video/ffmpeg/MacosDecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

using Global::Controller;
using TestEnv::waitUntil;

namespace {

// Lines of the session road: none of them may follow the end of a session.
const QStringList cRoadLines = {
    "Sending pings...",
    "Pings are ready, let's go",
    "Stream parameters, URL:",
    "WS client start for",
    "Twin defined:",
    "Received StatusType",
    "Sending initial info to the server",
    "Trace route to",
    "Audio data started",
    "Video data started",
    "Controller has sync",
    "reconnectNextHost",
    "Retrying twin connection",
    "Seems no sync after",
    "Seems no stream after 40s",
    "Checking errors",
    "Stopping everything...",
};

const Controller::Timer cSessionTimers[] = {
    Controller::Timer::NoSync,
    Controller::Timer::ReconnectWindow,
    Controller::Timer::TwinRetry,
    Controller::Timer::Idle,
    Controller::Timer::KeepAlive,
    Controller::Timer::StreamStats,
    Controller::Timer::InactivityCountdown,
    Controller::Timer::PriorityCountdown,
};

// The local ports of this process's own UDP sockets: the machine's other processes may hold
// the same numbers.
std::set<unsigned> ownUdpPorts()
{
    std::set<QByteArray> inodes;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System)) {
        const QByteArray target = QFile::symLinkTarget(fd.filePath()).toUtf8();
        const int at = target.indexOf("socket:[");
        if (at >= 0)
            inodes.insert(target.mid(at + 8, target.indexOf(']', at) - at - 8));
    }
    std::set<unsigned> ports;
    for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // "sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode ..."
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (int i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines[i].simplified().split(' ');
            if (fields.size() > 9 && inodes.count(fields[9]))
                ports.insert(fields[1].mid(fields[1].indexOf(':') + 1).toUInt(nullptr, 16));
        }
    }
    return ports;
}

class SessionEndTest : public SessionFixture
{
protected:
    std::vector<int> sessionsNow() const
    {
        std::vector<int> counts;
        for (int i = 0; i < service->gatewayCount(); ++i)
            counts.push_back(service->gateway(i).sessions());
        return counts;
    }

    bool ended() const { return !controller->sessionActive() && controller->wsConnState() == Controller::Idle; }

    // Nothing the session started is left.
    void expectNothingLeft() const
    {
        EXPECT_TRUE(ended());
        EXPECT_FALSE(controller->wsClient()->isConnected()) << "a control socket is open";
        const std::set<unsigned> bound = ownUdpPorts();
        for (const unsigned port : {controller->streamer()->localAudioPort(), controller->streamer()->localVideoPort()})
            EXPECT_TRUE(port == 0 || bound.count(port) == 0) << "UDP port " << port << " is still bound";
        for (const Controller::Timer timer : cSessionTimers)
            EXPECT_FALSE(controller->isTimerActive(timer)) << "timer " << static_cast<int>(timer) << " runs";
        EXPECT_FALSE(controller->events()->isStarted()) << "input capture is on";
        EXPECT_EQ(controller->modalsCtrl()->current(), -1) << "a dialog of the session is shown";
        EXPECT_FALSE(controller->videoDecoder()->isPlaying());
        EXPECT_FALSE(controller->audioRender()->isPlaying());
    }

    static void expectNoRoadLines(const QStringList& lines)
    {
        for (const QString& road : cRoadLines)
            EXPECT_TRUE(lines.filter(road).isEmpty()) << road.toStdString() << "\n" << lines.join('\n').toStdString();
    }
};

// A point of the road where the user stops the session.
struct StopPoint
{
    const char* name;
    int gateways;
    std::function<void(Peers::ServiceScript&)> script;
    // Waits until the road is at the point; false when it never got there.
    std::function<bool(Controller&, Peers::LocalService&, const TestEnv::LogCapture&)> reach;
    // How the session ends there; the user's stop when empty.
    std::function<void(Controller&)> end = nullptr;
    // When the end comes: once reach returns, or on the GUI thread at once with the event
    // (the first video, before its picture can be painted; the host's status request, while
    // its report is still being made).
    enum At { Reached, FirstVideo, StatusRequest };
    At at = Reached;
};

void PrintTo(const StopPoint& point, std::ostream* out)
{
    *out << point.name;
}

bool logged(const TestEnv::LogCapture& log, const char* line, int timeoutMs = 20000)
{
    return waitUntil([&] { return log.contains(QString::fromLatin1(line)); }, timeoutMs);
}

bool channelOpen(Controller& controller)
{
    return waitUntil([&] { return controller.sessionActive() && controller.wsClient()->isConnected(); }, 20000);
}

const StopPoint cStopPoints[] = {
    {"DuringThePings", 1, [](Peers::ServiceScript& s) { s.gateways[0].pingDelayMs = 600; },
     [](Controller&, Peers::LocalService&, const TestEnv::LogCapture& log) {
         if (!logged(log, "Sending pings..."))
             return false;
         TestEnv::settle(300);
         return !log.contains(QStringLiteral("Pings are ready"));
     }},
    {"WithThePriorityDialogUp", 2,
     [](Peers::ServiceScript& s) {
         s.gateways[0].refuseAfterPings = true;
         s.gateways[1].priority = false;
     },
     [](Controller& c, Peers::LocalService&, const TestEnv::LogCapture&) {
         return waitUntil([&] { return c.modalsCtrl()->current() == Global::ModalsController::PriorityDialog; }, 20000);
     }},
    {"DuringAHostProbe", 1, [](Peers::ServiceScript& s) { s.gateways[0].silentAfterPings = true; },
     [](Controller& c, Peers::LocalService&, const TestEnv::LogCapture& log) {
         if (!logged(log, "Stream parameters, URL:"))
             return false;
         TestEnv::settle(200);
         return !c.sessionActive();
     }},
    {"AfterTheChannelOpenedBeforeTheStatusRequest", 1,
     [](Peers::ServiceScript& s) { s.gateways[0].sendUdpForward = false; },
     [](Controller& c, Peers::LocalService& service, const TestEnv::LogCapture& log) {
         return channelOpen(c) && waitUntil([&] { return service.gateway(0).sessions() == 1; }, 5000) &&
                !log.contains(QStringLiteral("Received StatusType"));
     }},
    {"DuringTheStatusReport", 1, [](Peers::ServiceScript&) {},
     [](Controller&, Peers::LocalService&, const TestEnv::LogCapture& log) {
         return logged(log, "Received StatusType");
     },
     nullptr, StopPoint::StatusRequest},
    {"BeforeTheFirstPicture", 1, [](Peers::ServiceScript&) {},
     [](Controller&, Peers::LocalService&, const TestEnv::LogCapture& log) {
         return logged(log, "Video data started, set up video stream");
     },
     nullptr, StopPoint::FirstVideo},
    // The control channel went away while the media's settings still arrive, before any picture
    // stopped the reconnection window: the streamer asks for the stop.
    {"TheStreamersStopRequestBeforeTheFirstPicture", 1,
     [](Peers::ServiceScript& s) { s.gateways[0].withheld = Peers::GatewayScript::VideoData; },
     [](Controller&, Peers::LocalService&, const TestEnv::LogCapture& log) {
         return logged(log, "Progress: SG found, start connection");
     },
     [](Controller& c) {
         c.wsClient()->stop();
         emit c.streamer()->needStop();
     }},
    // The host went away while its stream ran, and its twin has no server.
    {"DuringAReconnection", 1, [](Peers::ServiceScript& s) { s.gateways[0].vanishAfterFrames = 20; },
     [](Controller& c, Peers::LocalService&, const TestEnv::LogCapture&) {
         return waitUntil([&] { return c.wsConnState() == Controller::ProbeTwin; }, 20000);
     }},
    // The next gateway is probed at once; its port keeps the probe waiting.
    {"RightAfterNoResources", 2,
     [](Peers::ServiceScript& s) {
         s.gateways[0].terminateCode = "no_res";
         s.gateways[1].name = "gw05.vtrl.test";
         s.gateways[1].pingDelayMs = 40;
         s.gateways[1].silentAfterPings = true;
     },
     [](Controller&, Peers::LocalService&, const TestEnv::LogCapture& log) { return logged(log, "Received TERM"); }},
};

class SessionStopTest : public SessionEndTest, public testing::WithParamInterface<StopPoint>
{};

// Stopped anywhere on its road, a session leaves nothing behind: 5 s later (the controller's
// waits run at a tenth) no socket, timer, engine, input capture or dialog of it is left, no
// gateway counted a session since, and nothing of the road ran again.
TEST_P(SessionStopTest, NothingTheSessionStartedOutlivesItsStop)
{
    const StopPoint& point = GetParam();
    TestEnv::LogCapture log;
    Peers::ServiceScript script = Peers::LocalService::defaultScript(point.gateways);
    point.script(script);
    startService(script);
    QSignalSpy terminated(controller.get(), &Controller::terminateMessage);
    QSignalSpy failed(controller.get(), &Controller::ooops);
    QSignalSpy noConnection(controller.get(), &Controller::noconnect);
    const auto ends = [&] { return terminated.size() + failed.size() + noConnection.size(); };
    std::vector<int> sessions;
    bool stopped = false;
    const auto stopHere = [&] {
        if (stopped)
            return;
        stopped = true;
        sessions = sessionsNow();
        if (point.end)
            point.end(*controller);
        else
            controller->stopSession(false);
    };
    QMetaObject::Connection atFirstVideo;
    if (point.at == StopPoint::FirstVideo)
        atFirstVideo = QObject::connect(controller.get(), &Controller::streamStarted, stopHere);
    // The status report has just been handed to its task when the listeners hear the request.
    auto statusHeard = std::make_shared<std::function<void()>>(stopHere);
    if (point.at == StopPoint::StatusRequest)
        controller->addWSMessageListener([statusHeard](const Core::Net::WSClientMessage& message) {
            if (message.action == Core::Net::WSClientMessage::Status && *statusHeard)
                (*statusHeard)();
        });
    ASSERT_TRUE(startSession());
    ASSERT_TRUE(point.reach(*controller, *service, log)) << "the road never got there";
    QObject::disconnect(atFirstVideo);
    *statusHeard = nullptr;
    ASSERT_TRUE(point.at != StopPoint::Reached || ends() == 0);
    stopHere();
    ASSERT_TRUE(waitUntil([&] { return ended(); }, 5000));
    const int linesAtEnd = log.lines().size();
    const int endsAtStop = ends();
    const int reportsAtStop = sessionLog().size();

    TestEnv::settle(5000);
    expectNothingLeft();
    EXPECT_EQ(sessionsNow(), sessions) << "a gateway counted a session after the stop";
    EXPECT_EQ(ends(), endsAtStop) << "the session ended once more";
    EXPECT_EQ(sessionLog().size(), reportsAtStop) << sessionLog().join(',').toStdString();
    expectNoRoadLines(log.lines().mid(linesAtEnd));
}

INSTANTIATE_TEST_SUITE_P(StopPoints, SessionStopTest, testing::ValuesIn(cStopPoints),
                         [](const testing::TestParamInfo<StopPoint>& info) { return std::string(info.param.name); });

// What the transport, the decoder, the pinger and the traceroute emitted just before a stop
// reaches the controller after it, and changes nothing there.
TEST_F(SessionEndTest, MilestonesDeliveredAfterAStopChangeNothing)
{
    TestEnv::LogCapture log;
    startService(Peers::LocalService::defaultScript(1));
    QSignalSpy streamStarts(controller.get(), &Controller::streamStarted);
    ASSERT_TRUE(startSession());
    ASSERT_TRUE(waitUntil([&] { return controller->hadSync(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return controller->events()->isStarted(); }, 10000));
    EXPECT_EQ(ownUdpPorts().count(controller->streamer()->localVideoPort()), 1u) << "the media's sockets unseen";
    // While the session's video runs, input capture follows the interface's wish.
    controller->enableEvents(false);
    EXPECT_FALSE(controller->events()->isStarted());
    controller->enableEvents(true);
    EXPECT_TRUE(controller->events()->isStarted());
    controller->stopSession(false);
    ASSERT_TRUE(waitUntil([&] { return ended(); }, 5000));
    TestEnv::settle(300);
    const int starts = streamStarts.size();
    const std::vector<int> sessions = sessionsNow();

    Core::Net::Websocket::Client* client = controller->wsClient();
    Core::Net::Streaming::Streamer* media = controller->streamer();
    struct Late
    {
        const char* name;
        std::function<void()> deliver;
        // The delayed stop check waits a second before it acts.
        int settleMs = 300;
    };
    const std::vector<Late> lates = {
        {"media description", [&] { emit client->descriptionReceived(); }},
        {"media settings", [&] { emit media->jsonReceived(); }},
        {"first audio", [&] { emit media->dataStarted(); }},
        {"first video", [&] { emit media->videoStarted(); }},
        {"first synchronised picture", [&] { emit controller->videoDecoder()->hasSync(); }},
        {"the streamer's stop request", [&] { emit media->needStop(); }, 1500},
        {"inactivity warning", [&] { emit client->inactivityTimer(2); }},
        {"socket closed", [&] { emit client->socketClosed(0); }},
        {"socket failure", [&] { emit client->socketFailure(); }},
        {"media out of packets", [&] { emit media->streamOutOfPackets(); }},
        {"gateway pings ready", [&] { emit controller->netManager()->pinger()->pingsReady(); }},
        {"traceroute done", [&] { emit controller->tracert()->traceDone(); }},
    };
    for (const Late& late : lates) {
        SCOPED_TRACE(late.name);
        const int lines = log.lines().size();
        const int frames = service->gateway(0).control().frames().size();
        late.deliver();
        TestEnv::settle(late.settleMs);
        expectNothingLeft();
        EXPECT_FALSE(controller->hadSync());
        EXPECT_EQ(streamStarts.size(), starts);
        EXPECT_EQ(sessionsNow(), sessions);
        EXPECT_EQ(service->gateway(0).control().frames().size(), frames);
        expectNoRoadLines(log.lines().mid(lines));
        controller->enableEvents(true);
        EXPECT_FALSE(controller->events()->isStarted()) << "input capture followed a video that ended";
    }
}

// The host's messages of one action on the gateway's control socket.
std::vector<nlohmann::json> sentTo(Peers::ServiceGateway& gateway, const char* type, const char* action)
{
    std::vector<nlohmann::json> found;
    for (const auto& frame : gateway.control().frames()) {
        const nlohmann::json message = nlohmann::json::parse(frame.payload.toStdString(), nullptr, false);
        if (message.is_object() && message.value("type", "") == type && message.value("action", "") == action)
            found.push_back(message);
    }
    return found;
}

// A virtual pad plugged throughout two sessions on two hosts, and a traceroute still running
// when the first session ends: each host hears of the pad and gets its input under the id it
// gave, its rumble reaches the pad, and no host hears the other's route.
TEST_F(SessionEndTest, TwoSessionsInOneProcessEachKeepToTheirOwnHost)
{
    VirtualPad pad;
    ASSERT_TRUE(pad.ok());
    QTemporaryDir tools;
    const QString first = tools.filePath(QStringLiteral("first"));
    QFile(first).open(QIODevice::WriteOnly);
    QFile trace(tools.filePath(QStringLiteral("traceroute")));
    ASSERT_TRUE(trace.open(QIODevice::WriteOnly));
    // The first run takes its time; the later ones answer at once.
    trace.write("#!/bin/sh\necho 'traceroute to host (10.9.9.9), 30 hops max, 60 byte packets'\n"
                "if [ -f '" +
                first.toUtf8() + "' ]; then rm -f '" + first.toUtf8() +
                "'; sleep 2; echo ' 1  first-route (192.0.2.1)  1.0 ms  2.0 ms  3.0 ms'\n"
                "else echo ' 1  second-route (192.0.2.2)  1.0 ms  2.0 ms  3.0 ms'; fi\n");
    trace.close();
    trace.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    Peers::ServiceScript script = Peers::LocalService::defaultScript(2);
    // Not the first one's twin, and ranked behind it.
    script.gateways[1].name = "gw05.vtrl.test";
    script.gateways[1].pingDelayMs = 40;
    // Nothing here waits for one of the controller's intervals to run out.
    startService(script, 1.0);
    controller->tracert()->setProgram(trace.fileName());
    // The pads' input goes out only while the client's window has the focus.
    scene->window->requestActivate();
    ASSERT_TRUE(waitUntil([&] { return scene->window->isActive(); }, 5000));
    Core::Events::Controllers* pads = controller->events()->controllers();

    const auto play = [&](Peers::ServiceGateway& gateway, unsigned id) {
        const std::string name = pad.padName();
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const auto& m : sentTo(gateway, "controller", "connected"))
                    if (m.value("name", "") == name)
                        return true;
                return false;
            },
            10000))
            << "the host never heard of the pad";
        const nlohmann::json reply = {{"type", "controller"}, {"action", "connected"}, {"name", name}, {"id", id}};
        ASSERT_TRUE(gateway.sendControl(QByteArray::fromStdString(reply.dump())));
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const auto& known : pads->pads())
                    if (known.name == name && known.hostId == id)
                        return true;
                return false;
            },
            5000));
        // SDL reports the state it finds at each pass: the release waits until the press is out.
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        ASSERT_TRUE(waitUntil([&] { return !sentTo(gateway, "controller", "button").empty(); }, 5000));
        pad.button(SDL_CONTROLLER_BUTTON_A, false);
        ASSERT_TRUE(waitUntil([&] { return sentTo(gateway, "controller", "button").size() >= 2; }, 5000));
        for (const auto& button : sentTo(gateway, "controller", "button"))
            EXPECT_EQ(button.value("id", 0u), id) << button.dump();
        const int rumbles = pad.rumbles;
        const nlohmann::json rumble = {
            {"type", "controller"}, {"action", "rumble"}, {"id", id}, {"left", 10922}, {"right", 10923}};
        ASSERT_TRUE(gateway.sendControl(QByteArray::fromStdString(rumble.dump())));
        EXPECT_TRUE(waitUntil([&] { return pad.rumbles > rumbles; }, 5000)) << "no rumble";
    };

    ASSERT_TRUE(startSession());
    ASSERT_TRUE(waitUntil([&] { return controller->hadSync(); }, 20000));
    play(service->gateway(0), 5);
    ASSERT_TRUE(waitUntil([&] { return !QFile::exists(first); }, 5000)) << "the first traceroute never began";
    controller->stopSession(false);
    ASSERT_TRUE(waitUntil([&] { return ended(); }, 5000));

    // The second session's details name the other gateway.
    const QJsonObject details{{QStringLiteral("queryString"), QString::fromLatin1(script.queryString)},
                              {QStringLiteral("gw"), QString::fromLatin1(service->gateway(1).url())}};
    service->rest().script(
        "POST", "/streaming/session/details",
        Peers::RestPeer::Reply::of(
            200, QJsonDocument(QJsonObject{{QStringLiteral("data"), details}}).toJson(QJsonDocument::Compact)));
    ASSERT_TRUE(startSession());
    ASSERT_TRUE(waitUntil([&] { return controller->hadSync() && service->gateway(1).sessions() == 1; }, 20000));
    play(service->gateway(1), 9);
    const auto routes = [&] {
        QList<QByteArray> found;
        for (const auto& frame : service->gateway(1).control().frames())
            if (frame.payload.contains(R"("route")"))
                found << frame.payload;
        return found;
    };
    ASSERT_TRUE(waitUntil([&] { return !routes().isEmpty(); }, 10000));
    // Past the end of the first traceroute.
    TestEnv::settle(2500);
    ASSERT_EQ(routes().size(), 1);
    EXPECT_TRUE(routes().first().contains("second-route")) << routes().first().toStdString();
    EXPECT_EQ(service->gateway(0).sessions(), 1);
}

} // namespace
