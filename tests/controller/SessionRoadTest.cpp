#include "SessionFixture.h"

#include "net/Client.h"
#include "net/NetManager.h"
#include "net/Streamer.h"
#include "net/WSClientMessage.h"
#include "video/FBOContext.h"
#include "video/ffmpeg/MacosDecoder.h"
#include "view/StreamModel.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <algorithm>
#include <cstdio>
#include <vector>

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

    QStringList streamingCalls() const { return service->restCalls().filter(QStringLiteral(" /streaming/")); }
};

// One whole session: the start sequence, the host search, the control channel and the
// media up to the first painted picture, then the user's stop and the fixed teardown.
TEST_F(SessionRoadTest, AFullSessionRunsFromStartToTeardown)
{
    TestEnv::LogCapture log;
    startService(Peers::LocalService::defaultScript(1), 1.0);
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
    std::printf("[ figure ] startStreaming to first painted picture: %lld ms\n",
                static_cast<long long>(firstPictureMs));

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

// The first gateway refuses; it is skipped and the second is taken in the same window.
TEST_F(SessionRoadTest, ARefusedGatewayIsSkippedAndTheNextTaken)
{
    Peers::ServiceScript script = Peers::LocalService::defaultScript(2);
    script.gateways[0].refuseAfterPings = true;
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
    TestEnv::LogCapture log;
    startService(Peers::LocalService::defaultScript(1));
    ASSERT_TRUE(startSession());
    ASSERT_TRUE(waitUntil([&] { return controller->hadSync(); }, 20000));
    emit controller->wsClient()->socketFailure();
    emit controller->streamer()->streamOutOfPackets();
    ASSERT_TRUE(waitUntil([&] { return service->gateway(0).sessions() == 2; }, 20000));
    EXPECT_EQ(log.count(QStringLiteral("reconnectNextHost, WS Current state:")),
              log.count(QStringLiteral("Retrying twin connection while the 40s window is active...")) + 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Had stream, try next twin: \"https://gw03.vtrl.test:")));
    EXPECT_TRUE(waitUntil([&] { return controller->wsConnState() == Controller::HaveStream; }, 5000));
}

} // namespace
