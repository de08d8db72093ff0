// The engine over the scripted device layer: the cases a real sound server cannot produce
// (failing opens and starts, refused channel counts, rates and channels changing under one
// device, xrun statuses, an open held while other requests arrive).
#include "ScriptedEngine.h"

#include "audio/AudioRender.h"
#include "net/RtpHeader.h"

#include <opus/opus.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cmath>
#include <memory>
#include <thread>

namespace {

using AudioTest::Direction;
using AudioTest::opusDatagram;
using AudioTest::Script;
using AudioTest::ScriptedEngine;
using Core::Audio::AudioRender;
using Core::Audio::IAudioBackend;
using TestEnv::settle;
using TestEnv::waitUntil;
using namespace std::chrono_literals;

TEST_F(ScriptedEngine, OutputOpeningRetriesAndFallsBackToMono)
{
    struct Case
    {
        const char* what;
        int openFailures;
        int startFailures;
        bool plays;
        std::vector<unsigned> channelsAsked;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"stereo refused", 1, 0, true, {2, 1}, "AudioRender OUT: Trying with 1 channel..."},
        {"start fails twice", 0, 2, true, {2, 2, 2}, "AudioRender OUT: Failed to start stream: 2"},
        {"never opens",
         10,
         0,
         false,
         {2, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         "AudioRender OUT: Failed to start stream after 10 tries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script = std::make_shared<Script>();
        makePair();
        script->failOpens(Direction::Output, c.openFailures);
        script->failStarts(Direction::Output, c.startFailures);
        engine->start();
        ASSERT_TRUE(waitUntil(
            [&] { return opensOf(Direction::Output) == c.channelsAsked.size() && log.hasPrefix(c.logged); }, 5000));
        settle(30);
        std::vector<unsigned> asked;
        for (const Script::Open& open : script->opens())
            asked.push_back(open.channels);
        EXPECT_EQ(asked, c.channelsAsked);
        EXPECT_EQ(engine->isPlaying(), c.plays);
        if (c.plays) {
            EXPECT_EQ(engine->openedOutput().channels, c.channelsAsked.back());
        }
        engine.reset();
    }
    // The mono device still gets 48 kHz stereo from the playback path, through a resampler.
    EXPECT_TRUE(log.hasPrefix(
        QStringLiteral("AudioRender OUT: Resampler OUT prealloc: samplerate 48000 channels 1 max samples 2560")));
}

TEST_F(ScriptedEngine, NoOutputDeviceLeavesPlaybackOff)
{
    make({Script::device("Mic", 0, 2, 48000)}, 5, 0);
    EXPECT_EQ(engine->getCurrentOutIndex(), 0u);
    EXPECT_TRUE(engine->outDevices()->empty());
    engine->start();
    ASSERT_TRUE(waitUntil(
        [&] { return log.hasPrefix(QStringLiteral("AudioRender OUT: Output device was not found.")); }, 5000));
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_EQ(opensOf(Direction::Output), 0u);
    // Datagrams are still taken.
    const auto datagram = opusDatagram();
    EXPECT_TRUE(engine->decodePacket(datagram.data(), static_cast<unsigned>(datagram.size())));
}

TEST_F(ScriptedEngine, RefusedMicrophoneChannelCountIsRetriedOnceWithTheOther)
{
    make({Script::device("Speaker", 2, 0, 48000), Script::device("Mic", 0, 1, 48000)}, 0, 1);
    script->failOpens(Direction::Input, 1, IAudioBackend::ErrorType::ChannelCountRefused);
    engine->setSessionActive(true);
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return engine->hasMic() && engine->isPlaying(); }, 5000));
    std::vector<unsigned> asked;
    for (const Script::Open& open : script->opens()) {
        if (open.direction == Direction::Input)
            asked.push_back(open.channels);
    }
    // The first attempt gives up at once; no 1 s retries on the refusing count.
    EXPECT_EQ(asked, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(engine->openedInput().channels, 2u);
    EXPECT_EQ(log.countPrefix(QStringLiteral("AudioRender IN: Try to start stream")), 2);
}

// With the real pause between attempts.
TEST_F(ScriptedEngine, OpenRetriesWaitOneSecond)
{
    make({Script::device("Speaker", 2, 0, 48000)}, 0, 0, false);
    script->failOpens(Direction::Output, 1);
    QElapsedTimer timer;
    timer.start();
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
    EXPECT_GE(timer.elapsed(), 1000);
    EXPECT_LT(timer.elapsed(), 3000);
}

// Five underruns within 501 ms raise the buffer one step and reopen both streams with it;
// the level stops at 512 frames, and stop brings it back to 160.
TEST_F(ScriptedEngine, XRunBurstsEscalateTheBufferSize)
{
    makePair();
    engine->setSessionActive(true);
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying() && engine->hasMic(); }, 5000));
    EXPECT_EQ(lastOpen(Direction::Output).bufferFrames, 160u);

    burst(Direction::Output, 4);
    EXPECT_EQ(engine->bufferSizeLevel(), 0u);
    burst(Direction::Output, 1);
    EXPECT_EQ(engine->bufferSizeLevel(), 1u);
    EXPECT_TRUE(log.hasPrefix(
        QStringLiteral("AudioRender: \tRequest reinit with new buffer size: 256 asked for by the output stream")));
    reopenByDatagram(1);
    EXPECT_EQ(lastOpen(Direction::Output).bufferFrames, 256u);
    EXPECT_EQ(lastOpen(Direction::Input).bufferFrames, 256u);

    // The input side asks too; the encoder's next frame starts the reopen.
    ASSERT_TRUE(waitUntil([&] { return engine->hasMic(); }, 5000));
    burst(Direction::Input, 5);
    EXPECT_TRUE(log.hasPrefix(
        QStringLiteral("AudioRender: \tRequest reinit with new buffer size: 384 asked for by the input stream")));
    const std::size_t opens = opensOf(Direction::Output);
    std::vector<std::int16_t> frame(960);
    engine->encodeAndSend(frame.data(), 960);
    ASSERT_TRUE(waitUntil([&] { return opensOf(Direction::Output) > opens && engine->isPlaying(); }, 5000));
    EXPECT_EQ(lastOpen(Direction::Output).bufferFrames, 384u);

    burst(Direction::Output, 5);
    reopenByDatagram(opensOf(Direction::Output));
    EXPECT_EQ(lastOpen(Direction::Output).bufferFrames, 512u);
    EXPECT_EQ(engine->bufferSizeLevel(), 3u);

    // At the cap a burst only counts.
    burst(Direction::Output, 5);
    EXPECT_EQ(engine->bufferSizeLevel(), 3u);
    const auto datagram = opusDatagram();
    EXPECT_TRUE(engine->decodePacket(datagram.data(), static_cast<unsigned>(datagram.size())));
    EXPECT_EQ(engine->xrunTotal(false), 15u);
    EXPECT_EQ(engine->xrunTotal(true), 5u);

    engine->stop();
    ASSERT_TRUE(waitUntil([&] { return !engine->isPlaying() && engine->bufferSizeLevel() == 0; }, 5000));
    ASSERT_TRUE(waitUntil(
        [&] { return log.hasPrefix(QStringLiteral("AudioRender: Buffer size escalation reset: 512 -> 160")); }, 5000));
    EXPECT_EQ(engine->xrunTotal(false), 0u);
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
    EXPECT_EQ(lastOpen(Direction::Output).bufferFrames, 160u);
}

// An underrun 501 ms or more after the window opened starts a new window and is not
// counted in it.
TEST_F(ScriptedEngine, XRunWindowLasts501Milliseconds)
{
    makePair();
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
    burst(Direction::Output, 4);
    // The xrun that comes 501 ms after the window opened opens the next one.
    advance(501ms);
    burst(Direction::Output, 5);
    EXPECT_EQ(engine->bufferSizeLevel(), 0u);
    burst(Direction::Output, 1);
    EXPECT_EQ(engine->bufferSizeLevel(), 1u);
}

// While the device layer holds an open for as long as it likes, every call the GUI makes
// returns at once; the devices are opened on the engine's own control thread, never on the
// caller's or on a thread of Qt's pool.
TEST_F(ScriptedEngine, GuiCallsNeverWaitForTheDevices)
{
    makePair();
    script->holdOpens(true);
    engine->setSessionActive(true);
    engine->start();
    ASSERT_TRUE(script->waitUntilOpenHeld(5s));
    QElapsedTimer timer;
    timer.start();
    engine->setMicMuted(true);
    engine->setMicMuted(false);
    engine->setOutDevice(0);
    engine->setInDevice(1);
    engine->reinit(true);
    EXPECT_TRUE(engine->outDevices().has_value());
    EXPECT_EQ(engine->getCurrentInIndex(), 0u);
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_FALSE(engine->shouldReinitAfterDeviceChange()) << "a reinit is queued";
    engine->stop();
    engine->start();
    EXPECT_LT(timer.elapsed(), 100);
    script->holdOpens(false);
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying() && engine->hasMic() && !engine->isReinitingNow(); }, 5000));
    for (const Script::Open& open : script->opens())
        EXPECT_EQ(open.thread, "vtrl-audioctl");
}

// A start that arrives while a reinit is queued or running is never lost.
TEST_F(ScriptedEngine, StartDuringAReinitIsHonoured)
{
    for (const bool reinitRunning : {true, false}) {
        SCOPED_TRACE(reinitRunning ? "reinit running" : "reinit queued");
        script = std::make_shared<Script>();
        makePair();
        if (reinitRunning) {
            engine->start();
            ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
            script->holdOpens(true);
            engine->reinit();
        } else {
            // The control thread is held inside a start's open; the reinit waits behind it.
            script->holdOpens(true);
            engine->start();
            ASSERT_TRUE(script->waitUntilOpenHeld(5s));
            engine->reinit();
        }
        ASSERT_TRUE(script->waitUntilOpenHeld(5s));
        EXPECT_TRUE(engine->isReinitingNow());
        engine->stop();
        engine->start();
        script->holdOpens(false);
        ASSERT_TRUE(waitUntil([&] { return !engine->isReinitingNow() && engine->isPlaying(); }, 5000));
        settle(50);
        EXPECT_TRUE(engine->isPlaying());
        EXPECT_TRUE(script->running(Direction::Output));
        engine.reset();
    }
}

TEST_F(ScriptedEngine, ARequestDuringAReinitRunsAfterItAndNoneWhileStopped)
{
    makePair();
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
    script->holdOpens(true);
    engine->reinit();
    ASSERT_TRUE(script->waitUntilOpenHeld(5s));
    const std::size_t opens = opensOf(Direction::Output);
    engine->reinit(true);
    script->holdOpens(false);
    ASSERT_TRUE(waitUntil([&] { return !engine->isReinitingNow() && engine->isPlaying(); }, 5000));
    settle(50);
    // The held open is the first reinit's, which had listed its devices already: the second
    // request (a device change, with a listing) runs after it, once. Nothing is lost.
    EXPECT_EQ(opensOf(Direction::Output), opens + 2);

    engine->stop();
    ASSERT_TRUE(waitUntil([&] { return !engine->isPlaying(); }, 5000));
    engine->reinit();
    EXPECT_FALSE(engine->isReinitingNow());
    settle(50);
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_EQ(opensOf(Direction::Output), opens + 2);
}

// One headset for both directions: unmuting reopens both and the output follows the headset
// into its 16 kHz mono profile; muting waits for it to report stereo again.
TEST_F(ScriptedEngine, HeadsetProfileWaitsOnMuteAndUnmute)
{
    make({Script::device("Headset", 2, 0, 48000, {16000, 48000}), Script::device("Headset", 0, 1, 16000, {16000})}, 0,
         1);
    engine->setMicMuted(true);
    engine->setSessionActive(true);
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
    EXPECT_FALSE(engine->hasMic());

    script->setProfile(0, {{0ms, 2, 48000}, {60ms, 1, 16000}});
    engine->setMicMuted(false);
    ASSERT_TRUE(waitUntil([&] { return engine->hasMic() && engine->isPlaying() && !engine->isReinitingNow(); }, 5000));
    EXPECT_TRUE(log.hasPrefix(
        QStringLiteral("AudioRender: Mic unmute on same BT device as output — full reinit to handle profile switch")));
    EXPECT_TRUE(
        log.hasPrefix(QStringLiteral("AudioRender OUT: Waiting for BT output profile switch before opening output:")));
    EXPECT_TRUE(
        log.hasPrefix(QStringLiteral("AudioRender OUT: BT output profile switched: 1 channels samplerate: 16000")));
    // Level 0 at 16 kHz would be 54 frames; the headset gets the unscaled 160.
    const AudioRender::StreamInfo handsFree = engine->openedOutput();
    EXPECT_EQ(handsFree.rate, 16000u);
    EXPECT_EQ(handsFree.channels, 1u);
    EXPECT_EQ(handsFree.bufferFrames, 160u);
    EXPECT_EQ(engine->openedInput().bufferFrames, 160u);

    script->setProfile(0, {{0ms, 1, 16000}, {60ms, 2, 48000}});
    engine->setMicMuted(true);
    ASSERT_TRUE(waitUntil(
        [&] { return !engine->hasMic() && engine->isPlaying() && engine->openedOutput().rate == 48000; }, 5000));
    EXPECT_TRUE(log.hasPrefix(
        QStringLiteral("AudioRender: Mic mute on same BT device as output — reinit to restore AAC profile")));
    EXPECT_TRUE(
        log.hasPrefix(QStringLiteral("AudioRender OUT: Waiting for BT output to restore AAC profile after mic mute:")));
    EXPECT_TRUE(
        log.hasPrefix(QStringLiteral("AudioRender OUT: BT output AAC profile restored: 2 channels samplerate: 48000")));
    EXPECT_EQ(engine->openedOutput().channels, 2u);
}

TEST_F(ScriptedEngine, DeviceChangeTable)
{
    using Info = IAudioBackend::DeviceInfo;
    struct Case
    {
        const char* what;
        unsigned device; // 0 the microphone, 1 the speaker
        std::function<void(Info&)> change;
        bool reopen;
    };
    const std::vector<Case> cases = {
        {"nothing changed", 1, [](Info&) {}, false},
        {"another device at the index", 1, [](Info& d) { d.name = "Other"; }, true},
        {"current rate changed", 1, [](Info& d) { d.currentSampleRate = 44100; }, true},
        {"current rate unknown, preferred unchanged", 1, [](Info& d) { d.currentSampleRate = 0; }, false},
        {"preferred rate changed, current unchanged", 1, [](Info& d) { d.preferredSampleRate = 44100; }, false},
        {"channels changed", 1, [](Info& d) { d.outputChannels = 1; }, true},
        {"more channels than used", 1, [](Info& d) { d.outputChannels = 8; }, false},
        {"not probed", 1, [](Info& d) { d.probed = false; }, true},
        {"no output channels", 1, [](Info& d) { d.outputChannels = 0; }, true},
        {"microphone rate changed", 0, [](Info& d) { d.currentSampleRate = 16000; }, true},
        {"microphone became mono", 0, [](Info& d) { d.inputChannels = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script = std::make_shared<Script>();
        make({Script::device("Mic", 0, 2, 48000), Script::device("Speaker", 2, 0, 48000)}, 1, 0);
        engine->setSessionActive(true);
        engine->start();
        ASSERT_TRUE(waitUntil([&] { return engine->isPlaying() && engine->hasMic(); }, 5000));
        script->changeDevice(c.device, c.change);
        EXPECT_EQ(engine->shouldReinitAfterDeviceChange(), c.reopen);
        engine.reset();
    }

    script = std::make_shared<Script>();
    make({Script::device("Mic", 0, 2, 48000), Script::device("Speaker", 2, 0, 48000)}, 1, 0);
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
    script->setDevices({Script::device("Mic", 0, 2, 48000)}, 0, 0);
    EXPECT_TRUE(engine->shouldReinitAfterDeviceChange()) << "the speaker is gone";
    engine->stop();
    ASSERT_TRUE(waitUntil([&] { return !engine->isPlaying(); }, 5000));
    EXPECT_FALSE(engine->shouldReinitAfterDeviceChange()) << "no stream open";
}

// The layer numbers its devices afresh on every listing: a reopen without a full listing
// (a device switch, a mute change, a bigger buffer) finds the chosen device again by name,
// else the default, and never opens whatever took its index.
TEST_F(ScriptedEngine, AReopenFindsTheChosenDeviceByNameAfterTheIndicesShifted)
{
    struct Case
    {
        const char* what;
        std::vector<IAudioBackend::DeviceInfo> after;
        unsigned defaultOut;
        unsigned opened;
        std::string name;
    };
    const auto monitor = Script::device("Monitor of Speaker B", 0, 2, 48000);
    const std::vector<Case> cases = {
        {"the chosen device moved down",
         {Script::device("Mic", 0, 2, 48000), Script::device("Speaker B", 2, 0, 48000), monitor},
         1,
         1,
         "Speaker B"},
        {"the chosen device went away",
         {Script::device("Mic", 0, 2, 48000), Script::device("Speaker A", 2, 0, 48000), monitor},
         1,
         1,
         "Speaker A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script = std::make_shared<Script>();
        ASSERT_NO_FATAL_FAILURE(playOnSecondSpeaker());
        script->setDevices(c.after, c.defaultOut, 0);
        const std::size_t before = opensOf(Direction::Output);
        engine->reinit(false);
        ASSERT_TRUE(waitUntil([&] { return opensOf(Direction::Output) > before && !engine->isReinitingNow(); }, 5000));
        EXPECT_TRUE(engine->isPlaying());
        EXPECT_EQ(lastOpen(Direction::Output).device, c.opened);
        EXPECT_EQ(engine->currentOutDevice(), c.opened);
        EXPECT_EQ(engine->openedOutput().name, c.name);
        engine.reset();
    }
}

// A device plugged in while an open fails shifts the chosen one: the retry opens it by its
// name, not whatever took its old number.
TEST_F(ScriptedEngine, AnOpenRetryFindsTheChosenDeviceByNameAfterTheIndicesShifted)
{
    ASSERT_NO_FATAL_FAILURE(playOnSecondSpeaker());

    script->holdOpens(true);
    script->failOpens(Direction::Output, 1);
    const std::size_t before = opensOf(Direction::Output);
    engine->reinit(false);
    ASSERT_TRUE(script->waitUntilOpenHeld(std::chrono::seconds(5)));
    script->setDevices({Script::device("Mic", 0, 2, 48000), Script::device("Headset", 2, 2, 48000),
                        Script::device("Speaker A", 2, 0, 48000), Script::device("Speaker B", 2, 0, 48000)},
                       1, 0);
    script->holdOpens(false);
    ASSERT_TRUE(
        waitUntil([&] { return opensOf(Direction::Output) >= before + 2 && !engine->isReinitingNow(); }, 10000));
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_EQ(lastOpen(Direction::Output).device, 3u);
    EXPECT_EQ(engine->currentOutDevice(), 3u);
    EXPECT_EQ(engine->openedOutput().name, "Speaker B");
}

TEST_F(ScriptedEngine, EncodesAndSendsOneOpusPacketPerFrame)
{
    make({}, 0, 0);
    std::vector<std::vector<std::uint8_t>> sent;
    std::vector<std::int16_t> tone(960);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / 48000));
    engine->encodeAndSend(tone.data(), 960);
    engine->setSendInputFn([&](void* data, unsigned long size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        sent.emplace_back(bytes, bytes + size);
        return true;
    });
    engine->encodeAndSend(tone.data(), 960);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_GE(sent[0].size(), 3u);
    int error = 0;
    OpusDecoder* decoder = opus_decoder_create(48000, 1, &error);
    std::vector<std::int16_t> decoded(960);
    EXPECT_EQ(opus_decode(decoder, sent[0].data(), static_cast<opus_int32>(sent[0].size()), decoded.data(), 960, 0),
              960);
    opus_decoder_destroy(decoder);

    engine->stop();
    engine->encodeAndSend(tone.data(), 960);
    EXPECT_EQ(sent.size(), 1u);
}

} // namespace
