// The engine on the run's PulseAudio: null sinks and sources plugged in and out by the test,
// the streams seen from the sound server's side.
#include "PulseDevices.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/Wait.h"

#include "audio/AudioRender.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using AudioTest::PulseDevices;
using Core::Audio::AudioRender;
using TestEnv::LogCapture;
using TestEnv::settle;
using TestEnv::waitUntil;
using namespace std::chrono_literals;

// Compares names as UTF-8 decoded text and returns the first match. A list that is not there yet
// and a name that is not in it both give nullopt, so callers can simply poll until a value
// appears.
std::optional<unsigned> indexIn(const std::optional<AudioRender::DeviceList>& list, const QString& name)
{
    if (list) {
        for (const auto& [index, device] : *list) {
            if (QString::fromStdString(device) == name)
                return index;
        }
    }
    return std::nullopt;
}

// Tests plug in their devices through pulse first, then call make(), then pick devices by name.
// Checks compare what the engine reports with what the sound server sees.
class PulseEngine : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so without a server each test
    // stops here instead of timing out later.
    void SetUp() override
    {
        ASSERT_TRUE(PulseDevices::serverAnswers()) << "needs the sound server of the test rig (scripts/rig)";
    }
    // With fast, shortened timings replace the engine's own before init(). Tests that depend on
    // the real pauses pass false.
    void make(bool fast = true)
    {
        engine = std::make_unique<AudioRender>();
        if (fast)
            engine->setTimings({2ms, 10ms, 5ms, 20ms});
        engine->init();
        // The device list is an optional that may still be empty after init(), so the test goes on
        // only once there is one.
        ASSERT_TRUE(waitUntil([this] { return engine->outDevices().has_value(); }, 10000));
    }
    // The device's index once the engine lists it, after telling it the devices changed.
    unsigned outIndex(const QString& name)
    {
        // This only polls the engine's list and does not itself tell the engine to look again.
        // After a device change, devicesMayHaveChanged() or the watcher has to do that.
        std::optional<unsigned> index;
        waitUntil(
            [&] {
                index = indexIn(engine->outDevices(), name);
                return index.has_value();
            },
            10000);
        // ASSERT_TRUE cannot be used in a function that returns a value. A timeout is recorded as
        // a failure and the test carries on with index 0.
        EXPECT_TRUE(index) << name.toStdString();
        return index.value_or(0);
    }
    unsigned inIndex(const QString& name)
    {
        std::optional<unsigned> index;
        waitUntil(
            [&] {
                index = indexIn(engine->inDevices(), name);
                return index.has_value();
            },
            10000);
        EXPECT_TRUE(index) << name.toStdString();
        return index.value_or(0);
    }
    // All four conditions must hold in the same poll: the engine plays with no reinit under way,
    // and both the server and the engine name this device. A state passed through halfway does not
    // count.
    bool playingOn(const QString& name)
    {
        return waitUntil(
            [&] {
                return engine->isPlaying() && !engine->isReinitingNow() && pulse.playbackDevice() == name &&
                       QString::fromStdString(engine->openedOutput().name) == name;
            },
            10000);
    }
    bool recordingFrom(const QString& name)
    {
        return waitUntil([&] { return engine->hasMic() && pulse.recordingDevice() == name; }, 10000);
    }

    // Members are destroyed in reverse order, so the engine goes first, while the plugged devices
    // and the log capture still exist.
    LogCapture log;
    PulseDevices pulse;
    std::unique_ptr<AudioRender> engine;
};

TEST_F(PulseEngine, PlaysOnTheChosenDeviceAndFollowsItByName)
{
    const QString dummy = pulse.unique(QStringLiteral("vtrl-dummy"));
    const QString speaker = pulse.unique(QStringLiteral("vtrl-speaker"));
    // Plugged in before the speaker so that it is listed ahead of it; removing it later must lower
    // the speaker's index.
    const int dummyModule = pulse.addSink(dummy, 48000, 2);
    pulse.addSink(speaker, 48000, 2);
    make();
    // PulseAudio gives every sink a monitor source, which the engine lists among its inputs.
    EXPECT_TRUE(indexIn(engine->inDevices(), QStringLiteral("Monitor of ") + speaker));

    const unsigned before = outIndex(speaker);
    engine->setOutDevice(before);
    engine->start();
    ASSERT_TRUE(playingOn(speaker));
    EXPECT_EQ(pulse.playbackFormat(), QStringLiteral("s16le 2ch 48000Hz"));
    // getCurrentOutIndex() is a position in the list, while setOutDevice() takes the device index
    // stored as the pair's first value. The two numbers need not be equal.
    EXPECT_EQ((*engine->outDevices())[engine->getCurrentOutIndex()].first, before);
    EXPECT_FALSE(engine->shouldReinitAfterDeviceChange());

    // The device in use again, and an index past the list, change nothing.
    const int stream = pulse.playbackStreamIndex();
    engine->setOutDevice(before);
    engine->setOutDevice(9999);
    // The logged rejection shows that the second request has been dealt with, so the checks below
    // do not run too early.
    ASSERT_TRUE(waitUntil(
        [&] { return log.hasPrefix(QStringLiteral("AudioRender OUT: setOutDevice: Wrong index 9999")); }, 5000));
    // The server numbers each new stream afresh, so an equal index means the stream was never
    // reopened.
    EXPECT_EQ(pulse.playbackStreamIndex(), stream);
    EXPECT_FALSE(engine->isReinitingNow());

    // Unplugging the device listed before it moves it to another index.
    pulse.remove(dummyModule);
    engine->devicesMayHaveChanged();
    // Wait for the new stream first: playingOn() alone could be satisfied at once by the old one.
    ASSERT_TRUE(waitUntil([&] { return pulse.playbackStreamIndex() != stream; }, 10000));
    ASSERT_TRUE(playingOn(speaker));
    const unsigned after = outIndex(speaker);
    EXPECT_LT(after, before);
    EXPECT_EQ((*engine->outDevices())[engine->getCurrentOutIndex()].first, after);
}

// The platform's sound-server watcher tells the engine; nobody else asks it to look.
TEST_F(PulseEngine, UnpluggedOutputIsFoundAgainByNameOrFallsBackToTheDefault)
{
    const QString speaker = pulse.unique(QStringLiteral("vtrl-speaker"));
    int module = pulse.addSink(speaker, 48000, 2);
    // The real settling time: the unplug and the plug below must reach it as one change.
    make(false);
    engine->watchDeviceChanges(TestEnv::platform());
    engine->setOutDevice(outIndex(speaker));
    engine->start();
    ASSERT_TRUE(playingOn(speaker));

    // Back before the engine looked, at another index.
    const int stream = pulse.playbackStreamIndex();
    pulse.remove(module);
    // The same name returns at 44100 Hz instead of 48000, so the format check below can tell the
    // new sink from the old.
    module = pulse.addSink(speaker, 44100, 2);
    ASSERT_TRUE(waitUntil([&] { return pulse.playbackStreamIndex() != stream; }, 10000));
    ASSERT_TRUE(playingOn(speaker));
    EXPECT_EQ(pulse.playbackFormat(), QStringLiteral("s16le 2ch 44100Hz"));

    // This time the name does not come back, which leaves the default sink as the only right
    // answer.
    pulse.remove(module);
    ASSERT_TRUE(playingOn(pulse.defaultSinkDescription()));
}

TEST_F(PulseEngine, MuteAndUnmuteOnSeparateDevicesTouchOnlyTheMicrophone)
{
    const QString speaker = pulse.unique(QStringLiteral("vtrl-speaker"));
    const QString mic = pulse.unique(QStringLiteral("vtrl-mic"));
    pulse.addSink(speaker, 48000, 2);
    pulse.addSource(mic, 48000, 2);
    make();
    engine->setOutDevice(outIndex(speaker));
    engine->setInDevice(inIndex(mic));
    // Muted before start, so the output opens alone and the microphone can come and go beside it.
    engine->setMicMuted(true);
    engine->setSessionActive(true);
    engine->start();
    ASSERT_TRUE(playingOn(speaker));
    // Absence cannot be waited for; this pause gives an unwanted recording stream time to show up.
    // An index of -1 means there is none.
    settle(100);
    EXPECT_FALSE(engine->hasMic());
    EXPECT_EQ(pulse.recordingStreamIndex(), -1);
    const int stream = pulse.playbackStreamIndex();

    engine->setMicMuted(false);
    ASSERT_TRUE(recordingFrom(mic));
    EXPECT_EQ(engine->openedInput().rate, 48000u);
    engine->setMicMuted(true);
    ASSERT_TRUE(waitUntil([&] { return !engine->hasMic() && pulse.recordingStreamIndex() == -1; }, 10000));
    engine->setMicMuted(false);
    ASSERT_TRUE(recordingFrom(mic));
    // After unmute, mute and unmute again, the same playback stream is still running.
    EXPECT_EQ(pulse.playbackStreamIndex(), stream);
    EXPECT_FALSE(log.hasPrefix(QStringLiteral("AudioRender: Mic unmute on same BT device")));

    engine->stop();
    ASSERT_TRUE(
        waitUntil([&] { return pulse.playbackStreamIndex() == -1 && pulse.recordingStreamIndex() == -1; }, 10000));
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_FALSE(engine->hasMic());
}

// A sink and a source of one name are one headset: each mute change reopens both streams.
// With the real pauses.
TEST_F(PulseEngine, MuteAndUnmuteOnOneHeadsetReopenBoth)
{
    const QString headset = pulse.unique(QStringLiteral("vtrl-headset"));
    pulse.addSink(headset, 48000, 2);
    pulse.addSource(headset, 48000, 2);
    make(false);
    engine->setOutDevice(outIndex(headset));
    engine->setInDevice(inIndex(headset));
    engine->setSessionActive(true);
    engine->start();
    ASSERT_TRUE(playingOn(headset));
    ASSERT_TRUE(recordingFrom(headset));

    const int beforeMute = pulse.playbackStreamIndex();
    engine->setMicMuted(true);
    // Both must be seen together: a fresh playback stream and no microphone. Either alone could be
    // a step on the way.
    ASSERT_TRUE(waitUntil([&] { return pulse.playbackStreamIndex() != beforeMute && !engine->hasMic(); }, 10000));
    ASSERT_TRUE(playingOn(headset));
    EXPECT_TRUE(log.hasPrefix(
        QStringLiteral("AudioRender: Mic mute on same BT device as output — reinit to restore AAC profile")));
    EXPECT_EQ(pulse.recordingStreamIndex(), -1);

    // Read again, because the mute has already replaced the stream; the older index would make the
    // next wait pass at once.
    const int beforeUnmute = pulse.playbackStreamIndex();
    engine->setMicMuted(false);
    ASSERT_TRUE(waitUntil([&] { return pulse.playbackStreamIndex() != beforeUnmute; }, 10000));
    ASSERT_TRUE(recordingFrom(headset));
    ASSERT_TRUE(playingOn(headset));
    EXPECT_TRUE(log.hasPrefix(
        QStringLiteral("AudioRender: Mic unmute on same BT device as output — full reinit to handle profile switch")));
}

// A 16 kHz mono headset: both streams run at its rate with the unscaled 160 frames, and
// both directions get their resamplers.
TEST_F(PulseEngine, HandsFreeHeadsetRunsAtItsRateWithFullBuffers)
{
    const QString headset = pulse.unique(QStringLiteral("vtrl-hfp"));
    pulse.addSink(headset, 16000, 1);
    pulse.addSource(headset, 16000, 1);
    make();
    engine->setOutDevice(outIndex(headset));
    engine->setInDevice(inIndex(headset));
    engine->setSessionActive(true);
    engine->start();
    ASSERT_TRUE(playingOn(headset));
    ASSERT_TRUE(recordingFrom(headset));
    // This is the server's view of the format; the StreamInfo values below are the engine's own.
    EXPECT_EQ(pulse.playbackFormat(), QStringLiteral("s16le 1ch 16000Hz"));

    const AudioRender::StreamInfo out = engine->openedOutput();
    const AudioRender::StreamInfo in = engine->openedInput();
    EXPECT_EQ(out.rate, 16000u);
    EXPECT_EQ(out.channels, 1u);
    // At 16000 Hz, 160 frames last 10 ms. Scaled down from 48000 Hz they would be only about 53.
    EXPECT_EQ(out.bufferFrames, 160u);
    EXPECT_EQ(in.rate, 16000u);
    EXPECT_EQ(in.channels, 1u);
    EXPECT_EQ(in.bufferFrames, 160u);
    EXPECT_TRUE(
        log.hasPrefix(QStringLiteral("AudioRender OUT: Clamping BT HFP output buffer size to improve stability: 160")));
    EXPECT_TRUE(
        log.hasPrefix(QStringLiteral("AudioRender IN: Clamping BT HFP input buffer size to improve stability: 160")));
    EXPECT_TRUE(log.hasPrefix(
        QStringLiteral("AudioRender OUT: Resampler OUT prealloc: samplerate 16000 channels 1 max samples 1536")));
    EXPECT_TRUE(log.hasPrefix(
        QStringLiteral("AudioRender IN: Resampler IN prealloc: samplerate 16000 channels(in) 1 max samples 5632")));
    // Open streams alone do not prove that sound flows. More than 10 callbacks of 160 frames stand
    // for over 100 ms of playback at this rate.
    EXPECT_TRUE(waitUntil([&] { return engine->playbackCallbacks() > 10; }, 5000));
}

} // namespace
