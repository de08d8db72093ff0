// The audio controller on the run's PulseAudio: null sinks plugged in and out with pactl,
// the platform's notices of them, a real engine and tester.
#include "../audio/OpusSource.h"
#include "../audio/PulseDevices.h"
#include "common/ChildTest.h"
#include "common/GuiGaps.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/Wait.h"

#include "audio/AudioRender.h"
#include "controllers/AudioController.h"
#include "platform/IPlatform.h"
#include "view/AudioDevicesModel.h"
#include "view/AudioModel.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using AudioTest::PulseDevices;
using Controllers::AudioController;
using TestEnv::settle;
using TestEnv::waitUntil;

class AudioControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PulseDevices::serverAnswers()) << "needs the sound server of the test rig (scripts/rig)";
        engine.init();
        ASSERT_TRUE(waitUntil([&] { return engine.outDevices().has_value(); }, 10000));
        controller.setSession({[this] { return streaming; }, [this] { return streaming; },
                               [this](bool enabled) { micStates.push_back(enabled); }});
        controller.reinit();
        controller.updateAudioDevices();
    }
    VtrlUI::AudioDevicesModel* outList() { return qobject_cast<VtrlUI::AudioDevicesModel*>(model.audioOutDevices()); }
    bool listed(const QString& name)
    {
        VtrlUI::AudioDevicesModel* list = outList();
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->data(list->index(row), VtrlUI::AudioDevicesModel::NameRole).toString() == name)
                return true;
        return false;
    }
    std::optional<unsigned> engineIndex(const QString& name)
    {
        if (const auto list = engine.outDevices())
            for (const auto& [index, device] : *list)
                if (QString::fromStdString(device) == name)
                    return index;
        return std::nullopt;
    }
    int handled() const { return log.count(QStringLiteral("Audio Controller: Audio devices changed")); }
    // A test's answer, which comes on this thread once the tester's thread has tried.
    using Start = std::function<void(AudioController::Answer)>;
    std::shared_ptr<std::optional<bool>> asked(const Start& start)
    {
        auto answer = std::make_shared<std::optional<bool>>();
        start([answer](bool started) { *answer = started; });
        return answer;
    }
    std::optional<bool> answerOf(const Start& start)
    {
        const auto answer = asked(start);
        waitUntil([&] { return answer->has_value(); }, 20000);
        return *answer;
    }

    TestEnv::LogCapture log;
    PulseDevices pulse;
    bool streaming = false;
    std::vector<bool> micStates;
    VtrlUI::AudioModel model;
    Core::Audio::AudioRender engine;
    AudioController controller{&engine, TestEnv::platform(), &model};
};

TEST_F(AudioControllerTest, ABurstOfNoticesIsHandledOnceTheSettlingDelayAfterTheLast)
{
    settle(AudioController::cSettleMs * 2);
    const int before = handled();
    QElapsedTimer sinceLast;
    // The sound server's watcher calls from a thread of its own.
    std::thread watcher([&] {
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            controller.startReinitTimer();
        }
    });
    watcher.join();
    sinceLast.start();
    ASSERT_TRUE(waitUntil([&] { return handled() > before; }, 3000));
    EXPECT_GE(sinceLast.elapsed(), AudioController::cSettleMs - 60);
    settle(AudioController::cSettleMs * 2);
    EXPECT_EQ(handled(), before + 1);
}

TEST_F(AudioControllerTest, PluggingAndUnpluggingASinkReachesTheListThroughThePlatformsNotices)
{
    ASSERT_NE(TestEnv::platform(), nullptr);
    QObject::connect(TestEnv::platform(), &Platform::IPlatform::audioDeviceChanged, &controller,
                     &AudioController::startReinitTimer);
    const QString name = pulse.unique(QStringLiteral("vtrl-ctrl-headset"));
    const int before = handled();
    const int module = pulse.addSink(name, 48000, 2);
    ASSERT_TRUE(waitUntil([&] { return listed(name); }, 10000));
    EXPECT_GE(handled(), before + 1);
    pulse.remove(module);
    ASSERT_TRUE(waitUntil([&] { return !listed(name); }, 10000));
}

TEST_F(AudioControllerTest, UnpluggingTheSessionsDeviceReinitialisesOnceAndTellsTheHostTheMicrophone)
{
    const QString name = pulse.unique(QStringLiteral("vtrl-ctrl-speaker"));
    const int module = pulse.addSink(name, 48000, 2);
    engine.devicesMayHaveChanged();
    ASSERT_TRUE(waitUntil([&] { return engineIndex(name).has_value(); }, 10000));
    engine.setOutDevice(*engineIndex(name));
    engine.start();
    ASSERT_TRUE(waitUntil([&] { return engine.isPlaying() && pulse.playbackDevice() == name; }, 10000));
    streaming = true;

    pulse.remove(module);
    for (int i = 0; i < 3; ++i)
        controller.startReinitTimer();
    ASSERT_TRUE(waitUntil([&] { return micStates.size() == 1; }, 10000));
    ASSERT_TRUE(waitUntil([&] { return engine.isPlaying() && !engine.isReinitingNow(); }, 10000));
    settle(AudioController::cSettleMs * 2);
    EXPECT_EQ(log.count(QStringLiteral("re-initialising the session's audio")), 1);
    EXPECT_EQ(micStates.size(), 1u);
    EXPECT_EQ(micStates.at(0), engine.hasMic() && !engine.micMuted());
    engine.stop();
}

TEST_F(AudioControllerTest, TheListsShowTheSessionsDeviceDuringASessionElseTheTestersElseTheFirst)
{
    const AudioController::DeviceList list{{3, "a"}, {5, "b"}, {9, "c"}};
    struct Case
    {
        bool streaming;
        unsigned render, tester;
        AudioController::DeviceList list;
        unsigned shown;
    };
    const unsigned none = Core::Audio::AudioRender::cNoDevice;
    for (const Case& c :
         {Case{true, 5, 9, list, 5}, Case{false, 5, 9, list, 9}, Case{true, 7, 9, list, 9},
          Case{true, none, 3, list, 3}, Case{false, 5, 4, list, 3}, Case{true, 5, 9, {}, static_cast<unsigned>(-1)},
          Case{false, none, none, {}, static_cast<unsigned>(-1)}}) {
        streaming = c.streaming;
        EXPECT_EQ(controller.resolveDeviceIndex(c.render, c.tester, c.list), c.shown)
            << c.streaming << " " << c.render << " " << c.tester;
    }
}

TEST_F(AudioControllerTest, StoppingTheTestsDuringTheInactivitySoundEndsItOnce)
{
    // The tester has found its devices (the default output is not the list's first).
    ASSERT_TRUE(waitUntil([&] { return controller.tester()->currentOutDevice() != 0; }, 5000));
    engine.start();
    ASSERT_TRUE(waitUntil([&] { return engine.isPlaying(); }, 10000));
    QSignalSpy finished(&controller, &AudioController::inactivitySoundFinished);
    controller.playInactiv();
    ASSERT_FALSE(log.contains(QStringLiteral("Failed to play the inactivity sound.")));
    controller.stopAudioTests();
    controller.stopAudioTests();
    EXPECT_EQ(finished.count(), 1);

    // Left to play, it ends 100 ms after its own length.
    QElapsedTimer played;
    played.start();
    controller.playInactiv();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 2; }, 10000));
    EXPECT_GE(played.elapsed(), 100);
    EXPECT_TRUE(log.contains(QStringLiteral("playInactiv: inactivity sound finished.")));
    engine.stop();
}

TEST_F(AudioControllerTest, AnOutputTestStartsOnAListedDeviceAndFailsOnAnother)
{
    const auto list = engine.outDevices();
    ASSERT_TRUE(list && !list->empty());
    EXPECT_EQ(answerOf([&](auto answer) { controller.testAudioOutput(list->front().first, answer); }), true);
    ASSERT_TRUE(waitUntil([&] { return controller.tester()->outTestRunning(); }, 5000));
    controller.stopAudioTests();
    ASSERT_TRUE(waitUntil([&] { return !controller.tester()->outTestRunning(); }, 5000));
    EXPECT_EQ(answerOf([&](auto answer) { controller.testAudioOutput(4000, answer); }), false);
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to setup in audio test: 4000")));
}

// A session plays (its sound decoded as the UDP thread hands it over) and the tester loops
// the microphone back while sinks are plugged in and out and the user switches devices: the
// engine's control thread and the tester's work thread list the devices at the same moments.
// Each step is bounded; the parent bounds the whole, so a listing that never returns fails.
TEST_F(AudioControllerTest, DISABLED_DeviceChangesDuringATestAndASessionChild)
{
    ASSERT_NE(TestEnv::platform(), nullptr);
    QObject::connect(TestEnv::platform(), &Platform::IPlatform::audioDeviceChanged, &controller,
                     &AudioController::startReinitTimer);
    engine.start();
    ASSERT_TRUE(waitUntil([&] { return engine.isPlaying(); }, 10000));
    streaming = true;
    // The session's sound, 100 ms at a time, from a thread of its own as the UDP thread.
    struct Receiver
    {
        explicit Receiver(Core::Audio::AudioRender& engine)
            : thread([this, &engine] {
                  AudioTest::OpusSource tone(440, 0.3);
                  std::uint16_t sequence = 1;
                  while (running.load()) {
                      for (const auto& datagram : AudioTest::OpusSource::datagrams(tone.packets(5), sequence)) {
                          engine.decodePacket(datagram.data(), static_cast<unsigned>(datagram.size()));
                          ++sequence;
                      }
                      std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  }
              })
        {
        }
        ~Receiver()
        {
            running = false;
            thread.join();
        }
        std::atomic<bool> running{true};
        std::thread thread;
    } receiver(engine);
    const auto in = engine.inDevices();
    const auto out = engine.outDevices();
    ASSERT_TRUE(in && !in->empty() && out && !out->empty());
    ASSERT_EQ(answerOf([&](auto answer) { controller.testAudioInput(in->front().first, out->front().first, answer); }),
              true);
    ASSERT_TRUE(waitUntil([&] { return controller.tester()->inTestRunning(); }, 5000));

    for (int i = 0; i < 3; ++i) {
        const QString name = pulse.unique(QStringLiteral("vtrl-ctrl-plug-%1").arg(i));
        const int module = pulse.addSink(name, 48000, 2);
        ASSERT_TRUE(waitUntil([&] { return listed(name) && engineIndex(name).has_value(); }, 10000)) << i;
        const unsigned device = *engineIndex(name);
        // Both switch at once, each listing on its own thread; then the tester plays on the
        // new sink while the session moves there.
        controller.changeAudioOutput(device);
        EXPECT_EQ(answerOf([&](auto answer) { controller.testAudioOutput(device, answer); }), true) << i;
        pulse.remove(module);
        ASSERT_TRUE(waitUntil([&] { return !listed(name) && !engineIndex(name); }, 10000)) << i;
    }

    // Both threads still answer, and the session still plays.
    EXPECT_EQ(answerOf([&](auto answer) { controller.testAudioInput(in->front().first, out->front().first, answer); }),
              true);
    engine.refreshDevices();
    ASSERT_TRUE(waitUntil([&] { return engine.isPlaying() && !engine.isReinitingNow(); }, 10000));
    const std::uint64_t periods = engine.playbackCallbacks();
    EXPECT_TRUE(waitUntil([&] { return engine.playbackCallbacks() > periods + 5; }, 5000));
    controller.stopAudioTests();
    engine.stop();
}

// During a session the session's own device goes away twice, a third comes and goes, and
// device tests start while the engine re-initialises: the device checks, the listing and
// the tests' preparation all wait for the sound server, the GUI thread for none of them.
TEST_F(AudioControllerTest, TheGuiThreadWaitsForNoDevice)
{
    QObject::connect(TestEnv::platform(), &Platform::IPlatform::audioDeviceChanged, &controller,
                     &AudioController::startReinitTimer);
    engine.start();
    ASSERT_TRUE(waitUntil([&] { return engine.isPlaying(); }, 10000));
    streaming = true;
    const auto out = engine.outDevices();
    ASSERT_TRUE(out && !out->empty());
    const int before = handled();
    TestEnv::GuiGaps gaps;
    std::vector<std::shared_ptr<std::optional<bool>>> answers;
    for (int i = 0; i < 3; ++i) {
        const QString name = pulse.unique(QStringLiteral("vtrl-ctrl-gone-%1").arg(i));
        const int module = pulse.addSink(name, 48000, 2);
        ASSERT_TRUE(waitUntil([&] { return listed(name) && engineIndex(name).has_value(); }, 10000)) << i;
        if (i < 2) {
            controller.changeAudioOutput(*engineIndex(name));
            ASSERT_TRUE(waitUntil([&] { return pulse.playbackDevice() == name; }, 10000)) << i;
        }
        engine.reinit(true);
        answers.push_back(asked([&](auto answer) { controller.testAudioOutput(out->front().first, answer); }));
        pulse.remove(module);
        ASSERT_TRUE(waitUntil([&] { return !listed(name); }, 10000)) << i;
    }
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::all_of(answers.begin(), answers.end(), [](const auto& answer) { return answer->has_value(); });
        },
        30000));
    ASSERT_TRUE(waitUntil([&] { return engine.isPlaying() && !engine.isReinitingNow(); }, 10000));
    settle(AudioController::cSettleMs * 2);
    EXPECT_LT(gaps.longest(), TestEnv::GuiGaps::cBoundMs);
    // Each plug and unplug was a check of the session's devices.
    EXPECT_GE(handled(), before + 3);
    for (const auto& answer : answers)
        EXPECT_EQ(*answer, true);
    controller.stopAudioTests();
    engine.stop();
}

TEST(AudioControllerRig, DeviceChangesDuringATestAndASessionNeverHang)
{
    EXPECT_TRUE(TestEnv::runChildTest(
        QStringLiteral("AudioControllerTest.DISABLED_DeviceChangesDuringATestAndASessionChild"), 45000));
}

} // namespace
