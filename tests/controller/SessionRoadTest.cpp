#include "PaintLatency.h"
#include "SessionFixture.h"
#include "events/CurFile.h"
#include "events/Events.h"

#include "net/Client.h"
#include "net/NetManager.h"
#include "net/Streamer.h"
#include "net/WSClientMessage.h"
#include "video/ffmpeg/MacosDecoder.h"
#include "view/AudioModel.h"
#include "view/StreamModel.h"

#include "base/Gzip.h"
#include "controllers/ModalsController.h"
#include "controllers/StreamingController.h"
#include "view/SettingsModel.h"

#include <QBuffer>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
// Xlib's names that the toolkit's own share.
#undef Bool
#undef CursorShape
#undef FocusIn
#undef FocusOut
#undef KeyPress
#undef KeyRelease
#undef None
#undef Status

using Global::Controller;
using TestEnv::waitUntil;

namespace {

class SessionRoadTest : public SessionFixture
{
protected:
    // Where each line first appears in the log; -1 when it does not.
    static std::vector<int> positions(const QStringList& log, const QStringList& lines)
    {
        std::vector<int> at;
        for (const QString& line : lines) {
            int found = -1;
            for (int i = 0; i < log.size() && found < 0; ++i)
                if (log[i].contains(line))
                    found = i;
            at.push_back(found);
        }
        return at;
    }

    // Input and the host's cursor messages go nowhere while something covers the stream, as
    // the notice of a failed hardware decoder may for a while here: what the test does is done
    // again once nothing covers it, until its effect shows.
    bool deliverWhileUncovered(const std::function<bool()>& act, const std::function<bool()>& done)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!waitUntil([&] { return model->noAnyOverlayVisible() && model->streamModel()->streamStarted(); },
                           10000) ||
                !act())
                return false;
            if (waitUntil(done, 3000))
                return true;
        }
        return false;
    }

    // A session that reached its first synchronised picture.
    void runSession(const Peers::ServiceScript& script)
    {
        startService(script);
        ASSERT_TRUE(startSession());
        ASSERT_TRUE(waitUntil([&] { return controller->hadSync(); }, 20000));
    }

    static QByteArray pngOf(int side)
    {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QStringList streamingCalls() const { return service->restCalls().filter(QStringLiteral(" /streaming/")); }
};

// One whole session: the start sequence, the host search, the control channel and the
// media up to the first painted picture, then the user's stop and the fixed teardown.
TEST_F(SessionRoadTest, AFullSessionRunsFromStartToTeardown)
{
    TestEnv::LogCapture log;
    // The system's traceroute stands in by a script of two hops; the route reaches the host.
    QTemporaryDir tools;
    QFile trace(tools.filePath(QStringLiteral("traceroute")));
    ASSERT_TRUE(trace.open(QIODevice::WriteOnly));
    trace.write("#!/bin/sh\necho 'traceroute to host (10.9.9.9), 30 hops max, 60 byte packets'\n"
                "echo ' 1  router-a (192.0.2.1)  1.0 ms  2.0 ms  3.0 ms'\n"
                "echo ' 2  * * *'\necho ' 3  edge (192.0.2.9)  4.5 ms  5.5 ms  6.5 ms'\n");
    trace.close();
    trace.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    startService(Peers::LocalService::defaultScript(1), 1.0);
    controller->tracert()->setProgram(trace.fileName());
    int painted = 0;
    QObject::connect(scene->item, &Core::UI::GLUnderItem::streamStarted, [&] { ++painted; });
    QSignalSpy terminated(controller.get(), &Controller::terminateMessage);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(startSession());
    ASSERT_TRUE(waitUntil([&] { return painted > 0; }, 20000)) << "no picture painted";
    const qint64 firstPictureMs = clock.elapsed();
    EXPECT_TRUE(waitUntil([&] { return controller->hadSync(); }, 5000));
    EXPECT_EQ(controller->wsConnState(), Controller::HaveStream);
    EXPECT_TRUE(controller->sessionActive());
    EXPECT_TRUE(model->streamModel()->streamStarted());
    const auto route = [&]() -> QByteArray {
        for (const auto& frame : service->gateway(0).control().frames())
            if (frame.payload.contains(R"("route")"))
                return frame.payload;
        return {};
    };
    EXPECT_TRUE(waitUntil([&] { return !route().isEmpty(); }, 10000)) << "no traceroute report";
    // Hops are numbered by their line after the header; the line of stars gives none.
    EXPECT_TRUE(route().contains(
        R"("value":{"route":[{"0":"router-a (192.0.2.1) 2.000 ms"},{"2":"edge (192.0.2.9) 5.500 ms"}]})"))
        << route().toStdString();
    // The once-a-second statistics: the decoder's formats and the sound's losses.
    EXPECT_TRUE(waitUntil([&] { return model->streamModel()->fPixFmt() == QLatin1String("yuv420p"); }, 3000))
        << model->streamModel()->fPixFmt().toStdString();
    EXPECT_TRUE(model->audioModel()->audioDropRate().startsWith(QLatin1String("Audio drops: ")))
        << model->audioModel()->audioDropRate().toStdString();
    std::printf("[ figure ] startStreaming to first painted picture: %lld ms\n",
                static_cast<long long>(firstPictureMs));

    // Each frame's way from its last datagram to its paint end, beside its decode time; the
    // benchmarks hold the target.
    PaintLatency latency;
    latency.sample(*controller, scene->context(), 2000);
    const std::vector<double> toPaint = latency.toPaintEnd();
    const std::vector<double> decode = latency.decode();
    ASSERT_GE(toPaint.size(), 20u) << "too few frames painted";
    const double refreshMs = 1000.0 / controller->refreshRate();
    std::printf("[ figure ] last datagram to paint end over %zu frames: p50 %.2f ms, p99 %.2f ms; decode p50 %.2f ms, "
                "p99 %.2f ms; target p50 <= %.2f ms (decode + 1 ms + one refresh interval)\n",
                toPaint.size(), PaintLatency::percentile(toPaint, 0.5), PaintLatency::percentile(toPaint, 0.99),
                PaintLatency::percentile(decode, 0.5), PaintLatency::percentile(decode, 0.99),
                PaintLatency::percentile(decode, 0.5) + 1.0 + refreshMs);

    controller->stopSession(false);
    ASSERT_TRUE(waitUntil([&] { return terminated.size() == 1; }, 5000));
    ASSERT_TRUE(waitUntil([&] { return !controller->sessionActive(); }, 5000));
    EXPECT_EQ(controller->wsConnState(), Controller::Idle);
    EXPECT_FALSE(model->streamModel()->streamStarted());

    const QStringList milestones = {
        "Starting stream, game ID:",
        "Fetching gateways...",
        "Sending pings...",
        "Pings are ready, let's go",
        "Set progress to WSConnection",
        "WS client start for",
        "Twin defined:",
        "Received StatusType",
        "Received enc key",
        "Video data started, set up video stream",
        "Controller has sync, performing start operations...",
        "Received TERM",
        "Stopping everything...",
        "Stopping statistics...",
        "Stopping WS client and UDP listeners...",
        "Stopping audio/video decoders...",
        "Restore system cursor and disable clipping...",
        "Stopping events...",
        "Stopping visual stats timers...",
    };
    const std::vector<int> at = positions(log.lines(), milestones);
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_GE(at[i], 0) << milestones[static_cast<int>(i)].toStdString();
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << milestones[static_cast<int>(i)].toStdString();
        }
    }
    // Audio and video switch to their data together, in either order.
    const std::vector<int> audio = positions(log.lines(), {"Audio data started, starting audio", "Received TERM"});
    EXPECT_GE(audio[0], 0);
    EXPECT_LT(audio[0], audio[1]);
    EXPECT_EQ(streamingCalls(), (QStringList{"POST /streaming/session/start", "POST /streaming/session/details",
                                             "GET /streaming/gateways"}));
    // The key of the stream never reaches the log.
    EXPECT_FALSE(log.contains(QString::fromStdString(service->gateway(0).keyText())));
}

// The statistics panel of the stream view, during a session: received frames, datagrams
// and the pointer's round trip are the session's own figures.
TEST_F(SessionRoadTest, TheStatisticsPanelShowsTheSessionsFigures)
{
    Peers::ServiceScript script = Peers::LocalService::defaultScript(1);
    script.gateways[0].pingDelayMs = 15;
    ASSERT_NO_FATAL_FAILURE(runSession(script));
    // The pointer moves over the stream; the host answers the positions that carry a time.
    for (int i = 0; i < 80; ++i)
        controller->wsClient()->sendCursorPosition(0.5, 0.5, 1, 0, true);
    VtrlUI::StreamModel* stream = model->streamModel();
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("streamModel"), stream);
    QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(VTRL_QML_DIR "/desktop/Streaming/Stats.qml")));
    std::unique_ptr<QObject> panel(component.create());
    ASSERT_TRUE(panel) << component.errorString().toStdString();
    ASSERT_TRUE(waitUntil([&] { return stream->rstotal() > 0 && stream->udp() > 0 && stream->mouseRTT() > 0; }, 10000))
        << stream->rstotal() << " " << stream->udp() << " " << stream->mouseRTT();
    QStringList lines;
    for (QQuickItem* line : panel->findChildren<QQuickItem*>())
        if (line->metaObject()->indexOfProperty("text") >= 0)
            lines << line->property("text").toString();
    const QString shown = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(shown.contains(QStringLiteral(" R: %1 ").arg(stream->rstotal()))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral(" MR: %1").arg(stream->mouseRTT()))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral(" %1 HW: ").arg(stream->udp()))) << shown.toStdString();
    EXPECT_GE(stream->mouseRTT(), 15);
    EXPECT_GE(stream->udp(), static_cast<qulonglong>(stream->rstotal()));
}

// The first gateway refuses; it is skipped and the second is taken in the same window.
TEST_F(SessionRoadTest, ARefusedGatewayIsSkippedAndTheNextTaken)
{
    Peers::ServiceScript script = Peers::LocalService::defaultScript(2);
    script.gateways[0].refuseAfterPings = true;
    script.gateways[1].pingDelayMs = 40;
    startService(script);
    ASSERT_TRUE(startSession());
    ASSERT_TRUE(waitUntil([&] { return controller->wsConnState() == Controller::HaveStream; }, 20000));
    EXPECT_EQ(service->gateway(1).sessions(), 1);
    const std::vector<std::string> skipped = controller->skippedHosts();
    EXPECT_NE(std::find(skipped.begin(), skipped.end(), service->gateway(0).url().toStdString()), skipped.end());
}

// "no_res" before the first picture sends the search on to the next gateway; with none left
// the host's own message ends the session and the service hears kind 8.
TEST_F(SessionRoadTest, NoResourcesBeforeSyncTriesTheNextGateway)
{
    struct Case
    {
        const char* name;
        bool secondServes;
    };
    for (const Case& c : {Case{"second serves", true}, Case{"all busy", false}}) {
        SCOPED_TRACE(c.name);
        Peers::ServiceScript script = Peers::LocalService::defaultScript(2);
        script.gateways[0].terminateCode = "no_res";
        script.gateways[1].pingDelayMs = 40;
        // Not the first one's twin, which the search skips with it.
        script.gateways[1].name = "gw05.vtrl.test";
        if (!c.secondServes)
            script.gateways[1].terminateCode = "no_res";
        startService(script);
        QSignalSpy terminated(controller.get(), &Controller::terminateMessage);
        ASSERT_TRUE(startSession());
        if (c.secondServes) {
            ASSERT_TRUE(waitUntil([&] { return controller->wsConnState() == Controller::HaveStream; }, 20000));
            EXPECT_EQ(terminated.size(), 0);
        } else {
            ASSERT_TRUE(waitUntil([&] { return terminated.size() == 1; }, 20000));
            EXPECT_EQ(terminated.at(0).at(0).toString(), QStringLiteral("NO FREE RESOURCES"));
            EXPECT_TRUE(waitUntil([&] { return sessionLog().contains(QStringLiteral("no_res")); }, 5000))
                << sessionLog().join(',').toStdString();
        }
        EXPECT_EQ(service->gateway(0).sessions(), 1);
        EXPECT_EQ(service->gateway(1).sessions(), 1);
        controller.reset();
        service.reset();
    }
}

// A socket failure and the media running dry back to back: one reconnection. Its twin has no
// server, so the twin retries alternate with the host itself, which takes the session back.
TEST_F(SessionRoadTest, LossesBackToBackGiveOneReconnection)
{
    startService(Peers::LocalService::defaultScript(1));
    ASSERT_TRUE(startSession());
    // A busy machine may have made the start itself reconnect once; count from a settled stream.
    ASSERT_TRUE(
        waitUntil([&] { return controller->hadSync() && controller->wsConnState() == Controller::HaveStream; }, 20000));
    const int sessions = service->gateway(0).sessions();
    TestEnv::LogCapture log;
    emit controller->wsClient()->socketFailure();
    emit controller->streamer()->streamOutOfPackets();
    ASSERT_TRUE(waitUntil([&] { return service->gateway(0).sessions() == sessions + 1; }, 20000));
    EXPECT_TRUE(waitUntil([&] { return controller->wsConnState() == Controller::HaveStream; }, 20000));
    EXPECT_EQ(log.count(QStringLiteral("reconnectNextHost, WS Current state:")),
              log.count(QStringLiteral("Retrying twin connection while the 40s window is active...")) + 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Had stream, try next twin: \"https://gw03.vtrl.test:")));
}

// What the host sends during a session, hostile values among it: each row a message and
// what it must lead to; the session outlives every row.
TEST_F(SessionRoadTest, ControlMessagesAreActedOnWithinTheirBounds)
{
    ASSERT_NO_FATAL_FAILURE(runSession(Peers::LocalService::defaultScript(1)));
    Peers::ServiceGateway& gateway = service->gateway(0);
    QSignalSpy notices(controller.get(), &Controller::serviceMessage);
    const QByteArray huge = QByteArray(Controller::cMaxCursorBase64 + 4, 'A');
    const QByteArray zippedBig = Core::Gzip::compress(QByteArray(Controller::cMaxCursorInflated + 1, '\0')).toBase64();
    const QByteArray smallCursor = CurFile().bytes().toBase64();
    const QByteArray png = pngOf(32).toBase64();
    const QByteArray svg = QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">)"
                                      R"(<rect width="32" height="32" fill="red"/></svg>)")
                               .toBase64();
    VtrlUI::StreamModel* stream = model->streamModel();
    struct Case
    {
        const char* name;
        QByteArray message;
        QString logged; // a line the reaction writes; empty: none expected
        std::function<bool()> done;
    };
    VtrlUI::SettingsModel* settings = model->settingsModel();
    const auto cursor = [](const QByteArray& fields, const QByteArray& resource) {
        return R"({"type":"cursor","isVisible":true,)" + fields + R"(,"resource":")" + resource + R"("})";
    };
    const std::vector<Case> cases = {
        {"cursor image over the text cap", cursor(R"("name":"big")", huge), "is too large, dropped", {}},
        {"zipped cursor over the size cap",
         cursor(R"("name":"wide2","zipped":true)", zippedBig),
         "exceeds the cursor bounds",
         {}},
        {"zipped cursor that is no zlib",
         cursor(R"("name":"junk","zipped":true)", "AAAA"),
         R"(Failed to decompress a cursor: "junk")",
         {}},
        {"small cursor", cursor(R"("name":"dot")", smallCursor), R"(Cursor "dot" added successfully.)",
         [&] { return stream->pinCursorW() == 32 && stream->pinCursorH() == 32; }},
        // Only the cursor reader reads the host's bytes: a picture of another format is none.
        {"a PNG as a cursor", cursor(R"("name":"png")", png), R"(Cursor "png" added successfully.)",
         [&] { return stream->pinCursorW() == 0; }},
        {"small cursor again", cursor(R"("name":"dot2")", smallCursor), R"(Cursor "dot2" added successfully.)",
         [&] { return stream->pinCursorW() == 32; }},
        {"an SVG as a cursor", cursor(R"("name":"svg")", svg), R"(Cursor "svg" added successfully.)",
         [&] { return stream->pinCursorW() == 0; }},
        {"unknown cursor name",
         R"({"type":"cursor","name":"arrow","isVisible":true})",
         {},
         [&] {
             for (const auto& frame : gateway.control().frames())
                 if (frame.payload.contains(R"("missed")") && frame.payload.contains(R"("arrow")"))
                     return true;
             return false;
         }},
        {"cursor without its visibility", R"({"type":"cursor","name":"dot"})", "without its visibility", {}},
        // Rates the unsigned counters cannot hold are no rates: the first one read would
        // set the slider's start value.
        {"bitrate over the unsigned range", R"({"type":"stream","action":"bitrate","value":10000000000})",
         R"(Message from WSClient: "Bitrate: 10000000000")", [&] { return settings->bitrateStartValue() == 0.0f; }},
        {"bitrate one over the unsigned range", R"({"type":"stream","action":"bitrate","value":4294967296})",
         R"(Message from WSClient: "Bitrate: 4294967296")", [&] { return settings->bitrateStartValue() == 0.0f; }},
        {"bitrate",
         R"({"type":"stream","action":"bitrate","value":8388608})",
         {},
         [&] { return settings->bitrateStartValue() == 8.0f; }},
        {"service notice", R"({"type":"message","action":"notice","value":"Maintenance soon","time":5})",
         R"(Service message: "Maintenance soon")",
         [&] { return notices.size() == 1 && notices.at(0).at(1).toUInt() == 5u; }},
        {"progress above 100",
         R"({"type":"settings","action":"progress","value":150})",
         {},
         [&] {
             return controller->streamingCtrl()->streamStartProgress_State() == VtrlUI::StreamModel::LoadingSaves &&
                    controller->streamingCtrl()->streamStartProgress_Curr() == 100;
         }},
        {"progress going back",
         R"({"type":"settings","action":"progress","value":30})",
         {},
         [&] { return controller->streamingCtrl()->streamStartProgress_Curr() == 100; }},
        {"negative MTU",
         R"({"type":"stream","action":"setstatus","value":{"mtu":-5}})",
         "MTU -5 from the server is out of",
         {}},
        {"fractional MTU",
         R"({"type":"stream","action":"setstatus","value":{"mtu":1400.5}})",
         "MTU 1400.5 from the server is out of",
         {}},
        {"MTU above the datagram",
         R"({"type":"stream","action":"setstatus","value":{"mtu":70000}})",
         "MTU 70000 from the server is out of",
         {}},
        {"MTU below the header",
         R"({"type":"stream","action":"setstatus","value":{"mtu":12}})",
         "MTU 12 from the server is out of",
         {}},
        {"set-status without a value",
         R"({"type":"stream","action":"setstatus"})",
         "SetStatus doesnt have [value] field",
         {}},
        {"a frame rate the screen cannot switch to",
         R"({"type":"stream","action":"setstatus","value":{"framerate":144}})",
         {},
         [&] { return settings->fpsCanSwitch(); }},
        {"not JSON", "{not json", "Failed to accept incoming:", {}},
        {"status request", R"({"type":"stream","action":"getstatus"})", "Received StatusType", {}},
    };
    // Cursor images are not applied under the message line, which a software decoder's
    // notice may show at the start.
    ASSERT_TRUE(waitUntil([&] { return model->noAnyOverlayVisible(); }, 3000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv::LogCapture log;
        // The software decoder's notice on the message line would hold the cursor back.
        controller->videoDecoder()->dropError();
        model->setMessage_Visible(false);
        ASSERT_TRUE(gateway.sendControl(c.message));
        if (!c.logged.isEmpty()) {
            EXPECT_TRUE(waitUntil([&] { return log.contains(c.logged); }, 3000)) << c.logged.toStdString();
        }
        if (c.done) {
            EXPECT_TRUE(waitUntil(c.done, 3000));
        }
        EXPECT_TRUE(controller->sessionActive());
    }
    // A terminate whose code is "no_res" in capitals after the first picture ends the session
    // with the host's texts.
    QSignalSpy terminated(controller.get(), &Controller::terminateMessage);
    ASSERT_TRUE(gateway.sendControl(R"({"type":"settings","action":"terminating","title":"BYE","value":"Done",)"
                                    R"("icon":"happy","code":"NO_RES","time":7})"));
    ASSERT_TRUE(waitUntil([&] { return terminated.size() == 1; }, 3000));
    EXPECT_EQ(terminated.at(0).at(0).toString(), QStringLiteral("BYE"));
    EXPECT_EQ(terminated.at(0).at(3).toUInt(), 7u) << "the host's display time";
    EXPECT_TRUE(waitUntil([&] { return !controller->sessionActive(); }, 3000));
    EXPECT_FALSE(controller->hadSync());
}

// Every failure that ends a session reports the first stage it did not reach.
TEST_F(SessionRoadTest, TheSessionLogNamesTheFirstFailedStage)
{
    struct Case
    {
        const char* name;
        std::function<void(Peers::ServiceScript&)> script;
        const char* reported;
        // The end: the terminate message with this icon, or "ooops" when empty.
        const char* icon;
    };
    const std::vector<Case> cases = {
        // Nothing to ping: the pings are over at once, and no host is left.
        {"no gateways", [](Peers::ServiceScript& s) { s.gateways.clear(); }, "empty SG list error", "badConnection"},
        {"no gateway address to ping", [](Peers::ServiceScript& s) { s.gateways[0].listedWithAddress = false; },
         "ping procedure error", "badConnection"},
        {"the only gateway unreachable", [](Peers::ServiceScript& s) { s.gateways[0].refuseAfterPings = true; },
         "connection to SG error", "badConnection"},
        {"no media description", [](Peers::ServiceScript& s) { s.gateways[0].sendUdpForward = false; },
         // The audio settings datagram's absence is kind 5, whose text names video.
         "cannot connect to video UDP", "badConnection"},
        // The video settings datagram's absence is kind 4, whose text names audio.
        {"no video settings datagram",
         [](Peers::ServiceScript& s) { s.gateways[0].withheld = Peers::GatewayScript::VideoSettings; },
         "cannot connect to audio UDP", ""},
        {"no video", [](Peers::ServiceScript& s) { s.gateways[0].withheld = Peers::GatewayScript::VideoData; },
         "video stream decoding error", ""},
        {"no sound",
         [](Peers::ServiceScript& s) {
             s.gateways[0].withheld = Peers::GatewayScript::AudioData;
             s.gateways[0].vanishAfterFrames = 20;
         },
         "audio stream decoding error", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Peers::ServiceScript script = Peers::LocalService::defaultScript(1);
        c.script(script);
        startService(script);
        TestEnv::LogCapture log;
        QSignalSpy terminated(controller.get(), &Controller::terminateMessage);
        QSignalSpy failed(controller.get(), &Controller::ooops);
        ASSERT_TRUE(startSession());
        ASSERT_TRUE(waitUntil([&] { return terminated.size() + failed.size() == 1; }, 20000));
        if (*c.icon) {
            ASSERT_EQ(terminated.size(), 1);
            EXPECT_EQ(terminated.at(0).at(2).toString(), QString::fromLatin1(c.icon));
            // The host search ended it, not the reconnection window.
            EXPECT_FALSE(log.contains(QStringLiteral("Seems no stream after 40s")));
        } else {
            EXPECT_EQ(failed.size(), 1);
        }
        EXPECT_TRUE(waitUntil([&] { return sessionLog().contains(QString::fromLatin1(c.reported)); }, 5000))
            << sessionLog().join(',').toStdString();
        controller.reset();
        service.reset();
    }
}

// Every priority gateway unreachable while other regions exist: the priority dialog counts
// down and stops the reconnection window, then the other regions are pinged and one is taken.
TEST_F(SessionRoadTest, NoPriorityHostLeftAsksBeforeTheOtherRegions)
{
    Peers::ServiceScript script = Peers::LocalService::defaultScript(2);
    script.gateways[0].refuseAfterPings = true;
    script.gateways[1].priority = false;
    startService(script);
    QSignalSpy shown(model, &VtrlUI::UIModel::priorityTimerChanged);
    ASSERT_TRUE(startSession());
    ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }, 20000));
    EXPECT_EQ(shown.at(0).at(0).toInt(), 20);
    EXPECT_EQ(controller->modalsCtrl()->current(), Global::ModalsController::PriorityDialog);
    TestEnv::settle(50);
    EXPECT_FALSE(controller->isTimerActive(Controller::Timer::ReconnectWindow));
    ASSERT_TRUE(waitUntil([&] { return controller->wsConnState() == Controller::HaveStream; }, 20000));
    EXPECT_EQ(model->priorityTimer(), 0);
    EXPECT_EQ(service->gateway(1).sessions(), 1);
}

// The host's inactivity warning: the dialog in front at once with its countdown, the user's
// answer reaching the host with the input announced again. A new refresh rate of the screen
// reaches the host while the stream runs; one out of range does not.
TEST_F(SessionRoadTest, InactivityWarningAndRefreshRateDuringAStream)
{
    ASSERT_NO_FATAL_FAILURE(runSession(Peers::LocalService::defaultScript(1)));
    Peers::WsPeer& control = service->gateway(0).control();
    auto sent = [&](const QByteArray& part) {
        int n = 0;
        for (const auto& frame : control.frames())
            n += frame.payload.contains(part) ? 1 : 0;
        return n;
    };
    Global::ModalsController* modals = controller->modalsCtrl();
    ASSERT_TRUE(service->gateway(0).sendControl(R"({"type":"message","action":"activity","time":2})"));
    ASSERT_TRUE(waitUntil([&] { return modals->current() == Global::ModalsController::TimeoutDialog; }, 3000));
    EXPECT_LE(model->timeout(), 120);
    EXPECT_TRUE(waitUntil([&] { return model->timeout() < 120 && model->timeout() > 0; }, 3000)) << "no countdown";
    const int keyboardBefore = sent(R"("keyboard")");
    controller->timeoutHere();
    EXPECT_NE(modals->current(), Global::ModalsController::TimeoutDialog);
    EXPECT_TRUE(waitUntil([&] { return sent(R"("I am here")") == 1; }, 3000));
    EXPECT_TRUE(waitUntil([&] { return sent(R"("keyboard")") > keyboardBefore; }, 3000));
    const int at = model->timeout();
    TestEnv::settle(1300);
    EXPECT_EQ(model->timeout(), at) << "the countdown goes on after the answer";

    const int ratesBefore = sent(R"("refreshRate")");
    controller->saveRefreshRate(75.0f);
    EXPECT_TRUE(waitUntil([&] { return sent(R"("refreshRate")") == ratesBefore + 1; }, 3000));
    controller->saveRefreshRate(300.0f);
    TestEnv::settle(300);
    EXPECT_EQ(sent(R"("refreshRate")"), ratesBefore + 1);
    EXPECT_TRUE(controller->sessionActive());
}

// Leaving the application during a stream: the close request reaches the host before the
// socket closes.
// The user leaves with a key held: the host hears the key go up, then the close request,
// and only then does the socket close.
TEST_F(SessionRoadTest, ExitSessionReleasesTheKeysAndSendsTheCloseRequestBeforeTheSocketCloses)
{
    ASSERT_NO_FATAL_FAILURE(runSession(Peers::LocalService::defaultScript(1)));
    Peers::WsPeer& control = service->gateway(0).control();
    ASSERT_TRUE(waitUntil([&] { return controller->events()->enabled(); }, 5000));
    const auto at = [&control](const char* text) {
        const auto frames = control.frames();
        for (int i = 0; i < frames.size(); ++i)
            if (frames[i].payload.contains(text))
                return i;
        return -1;
    };
    // The A key (X key code 38) held down on the stream.
    ASSERT_TRUE(deliverWhileUncovered(
        [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 0x61, 0);
            QCoreApplication::sendEvent(scene->window.get(), &press);
            return true;
        },
        [&] { return at(R"("isPressed":true,"scancode":30)") >= 0; }));
    // The pings' sockets closed before.
    const int closesBefore = control.closesReceived();
    controller->exitSession();
    ASSERT_TRUE(control.waitForCloses(closesBefore + 1, 5000));
    // A frame sent after the close would never have reached the peer.
    const int closeRequest = at(R"("action":"terminating")");
    EXPECT_GE(closeRequest, 0);
    const int released = at(R"("isPressed":false,"scancode":30)");
    EXPECT_GE(released, 0);
    EXPECT_LT(released, closeRequest);
    EXPECT_TRUE(waitUntil([&] { return !controller->sessionActive(); }, 3000));
}

namespace {

// What the display shows under the pointer, read back through the X server's cursor
// extension: the blank cursor, the host's image (the test file's 32 x 32 with its hot spot
// at 3, 5), or any other (the system's).
enum class Look { Blank, Host, System };

const char* lookName(Look look)
{
    return look == Look::Blank ? "blank" : look == Look::Host ? "host" : "system";
}

// The run's other programs share the display: the pointer is put in the middle of the window,
// which is raised first when another one covers that point. Nothing is read (System) while the
// pointer is over any other window.
Look displayedCursor(Display* display, QWindow* window)
{
    const QPoint middle = window->mapToGlobal(QPoint(window->width() / 2, window->height() / 2));
    const ::Window root = DefaultRootWindow(display);
    ::Window rootReturn = 0;
    ::Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    XWarpPointer(display, 0, root, 0, 0, 0, 0, middle.x(), middle.y());
    XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
    if (child != static_cast<::Window>(window->winId())) {
        window->raise();
        return Look::System;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image)
        return Look::System;
    bool anyVisible = false;
    for (int i = 0; i < image->width * image->height; ++i)
        anyVisible |= (image->pixels[i] >> 24) != 0;
    const bool host = image->width == 32 && image->height == 32 && image->xhot == 3 && image->yhot == 5;
    XFree(image);
    return !anyVisible ? Look::Blank : host ? Look::Host : Look::System;
}

Look overrideLook()
{
    const QCursor* top = QGuiApplication::overrideCursor();
    if (!top)
        return Look::System;
    if (top->shape() == Qt::BlankCursor)
        return Look::Blank;
    return top->shape() == Qt::BitmapCursor && top->pixmap().size() == QSize(32, 32) ? Look::Host : Look::System;
}

} // namespace

// The host's cursor messages with the window on screen and in the tray: after each, the
// application's one override cursor and what the window really shows are what the host
// asked for, and raw input follows as soon as the window is on screen.
TEST_F(SessionRoadTest, TheWindowShowsTheHostsCursorWhateverCameWhileItWasHidden)
{
    ASSERT_NO_FATAL_FAILURE(runSession(Peers::LocalService::defaultScript(1)));
    Peers::ServiceGateway& gateway = service->gateway(0);
    QQuickWindow* window = scene->window.get();
    // Away from the corner where the run's other windows open.
    window->setPosition(1400, 700);
    platform->setPlatformWinId(reinterpret_cast<void*>(window->winId()));
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int eventBase = 0;
    int errorBase = 0;
    ASSERT_TRUE(XFixesQueryExtension(display, &eventBase, &errorBase));

    const QByteArray hidden = R"({"type":"cursor","name":"arrow","isVisible":false})";
    const QByteArray image =
        R"({"type":"cursor","name":"arrow","isVisible":true,"resource":")" + CurFile().bytes().toBase64() + R"("})";
    enum class Act { Message, Hide, Show };
    struct Row
    {
        const char* what;
        Act act;
        QByteArray message;
        Look look;
        bool rawInput;
    };
    const Row rows[] = {
        {"hidden", Act::Message, hidden, Look::Blank, true},
        {"visible with its image", Act::Message, image, Look::Host, false},
        {"the window goes to the tray", Act::Hide, {}, Look::Host, false},
        {"hidden while the window is in the tray", Act::Message, hidden, Look::Blank, false},
        {"the window is shown again", Act::Show, {}, Look::Blank, true},
        {"visible with its image again", Act::Message, image, Look::Host, false},
        {"the window goes to the tray again", Act::Hide, {}, Look::Host, false},
        {"hidden while in the tray again", Act::Message, hidden, Look::Blank, false},
        {"visible with its image while in the tray", Act::Message, image, Look::Host, false},
        {"the window is shown once more", Act::Show, {}, Look::Host, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        switch (row.act) {
        case Act::Message:
            ASSERT_TRUE(deliverWhileUncovered([&] { return gateway.sendControl(row.message); },
                                              [&] { return overrideLook() == row.look; }));
            break;
        case Act::Hide:
            window->hide();
            break;
        case Act::Show:
            window->show();
            ASSERT_TRUE(waitUntil([&] { return window->isExposed(); }, 5000));
            break;
        }
        EXPECT_TRUE(waitUntil([&] { return overrideLook() == row.look; }, 5000))
            << "override cursor: " << lookName(overrideLook()) << ", expected " << lookName(row.look);
        EXPECT_TRUE(waitUntil([&] { return platform->isRawInput() == row.rawInput; }, 5000));
        if (window->isVisible()) {
            Look shown = Look::System;
            EXPECT_TRUE(waitUntil(
                [&] {
                    shown = displayedCursor(display, window);
                    return shown == row.look;
                },
                5000))
                << "the window shows " << lookName(shown) << ", expected " << lookName(row.look);
        }
    }
    // The stack holds the one cursor the client set, no more.
    int entries = 0;
    while (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    XCloseDisplay(display);
    platform->setPlatformWinId(nullptr);
}

// Media that stop after the first picture, with the real no-packet wait: the stream moves to
// the host's twin, which serves on the same port under its own name.
TEST_F(SessionRoadTest, AStallAfterSyncMovesTheStreamToTheTwin)
{
    Peers::ServiceScript script = Peers::LocalService::defaultScript(2);
    script.gateways[0].stallAfterFrames = 40;
    script.gateways[1].pingDelayMs = 40;
    ASSERT_NO_FATAL_FAILURE(runSession(script));
    EXPECT_EQ(service->gateway(1).sessions(), 0);
    ASSERT_TRUE(waitUntil([&] { return service->gateway(1).sessions() == 1; }, 30000));
    ASSERT_TRUE(waitUntil([&] { return controller->wsConnState() == Controller::HaveStream; }, 10000));
    EXPECT_EQ(QString::fromStdString(controller->wsClient()->getCurrentURL()),
              QString::fromLatin1(service->gateway(1).url()));
}

// The host goes away after the first picture and its twin has no server: the retries
// alternate between the twin and the host until the reconnection window ends the session.
TEST_F(SessionRoadTest, TwinAndHostDownRetryInTurnUntilTheWindowEnds)
{
    TestEnv::LogCapture log;
    // Only after the first synchronised picture, however long the decoder takes to it.
    ASSERT_NO_FATAL_FAILURE(runSession(Peers::LocalService::defaultScript(1)));
    service->gateway(0).vanish();
    QSignalSpy failed(controller.get(), &Controller::ooops);
    QSignalSpy terminated(controller.get(), &Controller::terminateMessage);
    ASSERT_TRUE(waitUntil([&] { return failed.size() + terminated.size() == 1; }, 20000));
    EXPECT_TRUE(log.contains(QStringLiteral("Seems no stream after 40s, aborting...")));
    EXPECT_GE(log.count(QStringLiteral("Retrying twin connection while the 40s window is active...")), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("Had stream, try next twin: \"https://gw03.vtrl.test:")));
    EXPECT_TRUE(log.contains(QStringLiteral("Had stream, try next twin: \"https://gw02.vtrl.test:")));
    EXPECT_TRUE(waitUntil([&] { return !controller->sessionActive(); }, 3000));
    // Every stage had worked.
    EXPECT_TRUE(waitUntil([&] { return sessionLog().contains(QStringLiteral("other error")); }, 5000))
        << sessionLog().join(',').toStdString();
}

// The host goes silent after the first synchronised picture: its port drops every connection attempt, so
// each reconnection probe of it waits out its limit on a pool thread while the interface runs
// on. The user's stop during such a probe ends the session; the probe's late result starts
// nothing and schedules no retry.
TEST_F(SessionRoadTest, ProbesLeaveTheInterfaceRunningAndAStopDuringOneEndsIt)
{
    TestEnv::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(runSession(Peers::LocalService::defaultScript(1)));
    service->gateway(0).goSilent();
    const QString hostProbe = QString::fromLatin1(service->gateway(0).url());
    auto probesOfHost = [&] {
        return log.matching(QStringLiteral("Stream parameters, URL:")).filter(hostProbe).size();
    };
    const int before = probesOfHost();
    ASSERT_TRUE(waitUntil([&] { return probesOfHost() > before; }, 20000)) << "no reconnection probe of the host";

    // The probe blocks for two seconds: the GUI thread's timer keeps its pace meanwhile.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longestGap = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(10);
    TestEnv::settle(1000);
    tick.stop();
    EXPECT_LT(longestGap, 500) << "the GUI thread stalled during a probe";
    EXPECT_EQ(controller->wsConnState(), Controller::ProbeTwin);

    QSignalSpy terminated(controller.get(), &Controller::terminateMessage);
    controller->stopSession(true);
    ASSERT_EQ(terminated.size(), 1);
    EXPECT_EQ(terminated.at(0).at(2).toString(), QStringLiteral("happy"));
    EXPECT_TRUE(terminated.at(0).at(4).toBool()) << "the rating is asked for";
    ASSERT_TRUE(waitUntil([&] { return controller->wsConnState() == Controller::Idle; }, 3000));
    const int probesAtStop = log.count(QStringLiteral("Stream parameters, URL:"));
    const int retriesAtStop = log.count(QStringLiteral("scheduling retry"));
    // Past the probe's limit and a retry's delay.
    TestEnv::settle(3500);
    EXPECT_EQ(log.count(QStringLiteral("Stream parameters, URL:")), probesAtStop);
    EXPECT_EQ(log.count(QStringLiteral("scheduling retry")), retriesAtStop);
    EXPECT_EQ(service->gateway(0).sessions(), 1);
    EXPECT_EQ(controller->wsConnState(), Controller::Idle);
    EXPECT_EQ(terminated.size(), 1);
}

// The recommended bit rate follows the screen's pixels; sizes out of range change nothing.
TEST_F(ControllerFixture, RecommendedBitrateFollowsTheScreen)
{
    struct Case
    {
        QSize size;
        int recommended;
    };
    // First the size the statistics start from: a 1080p screen is told its rate too.
    const std::vector<Case> cases = {
        {QSize(1920, 1080), 24}, {QSize(1280, 720), 14},  {QSize(1920, 1080), 24}, {QSize(2560, 1440), 44},
        {QSize(2560, 1600), 54}, {QSize(5120, 2880), 25}, {QSize(9000, 1080), 25},
    };
    for (const Case& c : cases) {
        controller->saveScreenSize(c.size, 1.0f);
        EXPECT_EQ(model->recommendedBitrate(), c.recommended) << c.size.width() << "x" << c.size.height();
    }
}

} // namespace
