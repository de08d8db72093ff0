#include "ControllerFixture.h"
#include "ControllerInternals.h"

#include "common/LogCapture.h"
#include "common/Wait.h"
#include "controllers/ModalsController.h"
#include "controllers/StreamingController.h"
#include "events/Events.h"
#include "events/shortcuts/Sequence.h"
#include "events/shortcuts/Shortcuts.h"
#include "net/NetManager.h"
#include "net/Streamer.h"
#include "video/GLUnderItem.h"
#include "video/ffmpeg/MacosDecoder.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <vector>

using Global::Controller;
using VtrlUI::StreamModel;

namespace {

class ControllerCore : public ControllerFixture
{
protected:
    // Runs work as a task of the global pool, as the session's blocking work runs, and waits
    // for the task itself, not for what it posts.
    static void onPool(const std::function<void()>& work)
    {
        std::atomic<bool> done{false};
        QThreadPool::globalInstance()->start([&] {
            work();
            done.store(true);
        });
        while (!done.load())
            QThread::msleep(1);
    }

    // The start-up decoder benchmark ends first (this program has no sample streams, so it
    // ends at once): the tests that play a running benchmark own the flag after it.
    void playBenchmarkRunning()
    {
        ASSERT_TRUE(TestEnv::waitUntil([this] { return !controller->videoDecoder()->isTesting(); }, 10000));
        controller->videoDecoder()->testing = true;
    }
};

// Timers live on the GUI thread; a pool task's request reaches them there, and a start
// queued by a session that ended before it ran is dropped.
TEST_F(ControllerCore, TimerRequestsFromAPoolTaskRunOnTheGuiThreadAndNotAfterAStop)
{
    struct Case
    {
        const char* name;
        Controller::Timer timer;
        bool stopBetween;
        bool active;
    };
    const std::vector<Case> cases = {
        {"no-sync", Controller::Timer::NoSync, false, true},
        {"reconnect window", Controller::Timer::ReconnectWindow, false, true},
        {"keep-alive", Controller::Timer::KeepAlive, false, true},
        {"no-sync, session stopped first", Controller::Timer::NoSync, true, false},
        {"twin retry, session stopped first", Controller::Timer::TwinRetry, true, false},
    };
    TestEnv::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const quint64 generation = controller->sessionGeneration();
        onPool([&] { controller->requestTimerStart(c.timer, generation); });
        EXPECT_FALSE(controller->isTimerActive(c.timer)) << "started on the pool's thread";
        if (c.stopBetween)
            controller->stop(false);
        TestEnv::settle(30);
        EXPECT_EQ(controller->isTimerActive(c.timer), c.active);
        onPool([&] { controller->requestTimerStop(c.timer); });
        ASSERT_TRUE(TestEnv::waitUntil([&] { return !controller->isTimerActive(c.timer); }, 2000));
    }
    EXPECT_FALSE(log.contains("Timers cannot be started from another thread"));
    EXPECT_FALSE(log.contains("Timers cannot be stopped from another thread"));
}

TEST_F(ControllerCore, SessionResultsOfAnEndedSessionAreDropped)
{
    std::vector<int> applied;
    const quint64 first = controller->sessionGeneration();
    onPool([&] { controller->runForSession(first, [&] { applied.push_back(1); }); });
    controller->stop(false);
    const quint64 second = controller->sessionGeneration();
    EXPECT_NE(first, second);
    onPool([&] { controller->runForSession(second, [&] { applied.push_back(2); }); });
    TestEnv::settle(30);
    EXPECT_EQ(applied, std::vector<int>{2});
}

// The first painted picture while the saves load brings the progress to its end, and the
// stream counts as started a moment later; otherwise at once.
TEST_F(ControllerCore, FirstPictureFinishesTheLoadingProgressFirst)
{
    struct Case
    {
        const char* name;
        StreamModel::StreamStartState state;
        int current;
        bool delayed;
        bool stopBetween;
    };
    const std::vector<Case> cases = {
        {"pinging", StreamModel::Pinging, 50, false, false},
        {"connecting", StreamModel::WSConnection, 80, false, false},
        {"saves at 80", StreamModel::LoadingSaves, 80, true, false},
        {"saves done", StreamModel::LoadingSaves, 100, false, false},
        {"saves at 80, session stopped", StreamModel::LoadingSaves, 80, true, true},
    };
    controller->setIntervals(Controller::Intervals().scaled(0.1));
    Core::UI::GLUnderItem item;
    controller->updateEventsTarget(&item);
    StreamModel* stream = model->streamModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stream->setStreamStarted(false);
        controller->streamingCtrl()->setStreamStartProgress(c.state, c.current, 100);
        emit item.streamStarted();
        EXPECT_EQ(stream->streamStarted(), !c.delayed);
        if (!c.delayed)
            continue;
        EXPECT_EQ(controller->streamingCtrl()->streamStartProgress_Curr(), 100);
        if (c.stopBetween) {
            controller->stop(false);
            TestEnv::settle(100);
            EXPECT_FALSE(stream->streamStarted()) << "the finish of an ended session landed";
        } else {
            ASSERT_TRUE(TestEnv::waitUntil([&] { return stream->streamStarted(); }, 2000));
        }
    }
}

// The delay with its real length.
TEST_F(ControllerCore, LoadingProgressFinishesAfterItsRealDelay)
{
    Core::UI::GLUnderItem item;
    controller->updateEventsTarget(&item);
    controller->streamingCtrl()->setStreamStartProgress(StreamModel::LoadingSaves, 80, 100);
    QElapsedTimer clock;
    clock.start();
    emit item.streamStarted();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return model->streamModel()->streamStarted(); }, 3000));
    EXPECT_GE(clock.elapsed(), 390);
}

TEST_F(ControllerCore, AdoptingTheSameVideoItemTwiceConnectsItOnce)
{
    Core::UI::GLUnderItem item;
    controller->updateEventsTarget(&item);
    controller->updateEventsTarget(&item);
    EXPECT_EQ(controller->view(), &item);
    QSignalSpy started(model->streamModel(), &StreamModel::streamStartedChanged);
    controller->streamingCtrl()->setStreamStartProgress(StreamModel::Pinging, 1, 3);
    emit item.streamStarted();
    EXPECT_EQ(started.count(), 1);
    // A second item takes over; the first one no longer reaches the controller.
    Core::UI::GLUnderItem next;
    controller->updateEventsTarget(&next);
    started.clear();
    emit item.streamStarted();
    emit next.streamStarted();
    EXPECT_EQ(started.count(), 1);
}

TEST_F(ControllerCore, TheSettingsModelShowsTheFourShortcutObjects)
{
    using namespace Core::Events::Shortcuts;
    const VtrlUI::SettingsModel* settings = model->settingsModel();
    EXPECT_EQ(settings->shortcutFull(), controller->shortcuts()->sequence(FullScreen));
    EXPECT_EQ(settings->shortcutRelease(), controller->shortcuts()->sequence(ReleaseCursor));
    EXPECT_EQ(settings->shortcutClip(), controller->shortcuts()->sequence(RecordClip));
    EXPECT_EQ(settings->shortcutMic(), controller->shortcuts()->sequence(Microphone));
}

TEST_F(ControllerCore, ASecondInitIsRefused)
{
    TestEnv::LogCapture log;
    Global::ModalsController* modals = controller->modalsCtrl();
    Core::Events::Events* events = controller->events();
    controller->init(nullptr, model);
    EXPECT_EQ(controller->modalsCtrl(), modals);
    EXPECT_EQ(controller->events(), events);
    EXPECT_TRUE(log.contains("init called again"));
}

// Input capture waits for the video of a session; a video start while no session runs is none
// (the session tests follow it through a running one).
TEST_F(ControllerCore, InputWaitsForTheSessionsVideo)
{
    controller->enableEvents(true);
    EXPECT_FALSE(controller->events()->isStarted());
    emit controller->streamer()->videoStarted();
    controller->enableEvents(true);
    EXPECT_FALSE(controller->events()->isStarted());
}

// The decoder benchmark that never ends holds the quit a bounded time, and the GUI's events
// keep running meanwhile.
TEST_F(ControllerCore, NormalCloseWaitsForTheDecoderBenchmarkABoundedTime)
{
    TestEnv::LogCapture log;
    Controller::Intervals intervals;
    intervals.shutdownSteps = 30;
    controller->setIntervals(intervals);
    playBenchmarkRunning();
    bool timerRan = false;
    QTimer::singleShot(50, [&] { timerRan = true; });
    QElapsedTimer clock;
    clock.start();
    controller->normalClose();
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(log.contains("Timeout waiting for renderer test to finish!"));
    controller->videoDecoder()->testing = false;
}

TEST_F(ControllerCore, NormalCloseReturnsWhenTheBenchmarkEnds)
{
    TestEnv::LogCapture log;
    playBenchmarkRunning();
    QTimer::singleShot(60, [this] { controller->videoDecoder()->testing = false; });
    QElapsedTimer clock;
    clock.start();
    controller->normalClose();
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(log.contains("Renderer test finished!"));
}

// The engine belongs to the controller's parent and outlives it: the clip recorder it was
// given goes with the controller, so the engine must no longer reach it. Without the fixture:
// two engines enumerating the sound server at once can stall RtAudio's PulseAudio loop.
TEST(ControllerLifetime, TheAudioEngineOutlivesTheControllerWithoutItsRecorder)
{
    ControllerFixture::SetUpTestSuite();
    QObject parent;
    auto* owned = new Controller(&parent, nullptr, ControllerFixture::sharedPlatform());
    VtrlUI::UIModel ownModel;
    ownModel.setStreamModel(new StreamModel(&ownModel));
    owned->init(nullptr, &ownModel);
    QPointer<Core::Audio::AudioRender> engine = owned->audioRender();
    ASSERT_EQ(engine->parent(), &parent);
    ASSERT_NE(engine->videoRecorder(), nullptr);
    delete owned;
    ASSERT_FALSE(engine.isNull());
    EXPECT_EQ(engine->videoRecorder(), nullptr);
}

TEST_F(ControllerCore, FullScreenRequestedAfterShutdownBeganIsOnlyLogged)
{
    TestEnv::LogCapture log;
    controller->beginShutdown();
    controller->showWindowFullScreen();
    EXPECT_TRUE(log.contains("Ignoring a queued showWindowFullScreen: shutting down"));
}

} // namespace
