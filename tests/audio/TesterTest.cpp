// The device tester's loopbacks, device choice and threads over the scripted device layer.
#include "ScriptedBackend.h"
#include "Signals.h"
#include "common/LogCapture.h"
#include "common/Wait.h"

#include "audio/Tester.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using AudioTest::Direction;
using AudioTest::Script;
using AudioTest::Signals::level;
using AudioTest::Signals::tone;
using Core::Audio::Tester;
using TestEnv::LogCapture;
using TestEnv::waitUntil;
using namespace std::chrono_literals;

// Holds a tester whose devices come from a script instead of the machine. Members are destroyed in
// reverse order, so the tester goes before the script and the log capture do.
class ScriptedTester : public ::testing::Test
{
protected:
    // Devices are scripted before the tester is built, so the reinit at the end already finds
    // them. The two defaults are indexes into the given list, output first. A second call replaces
    // the tester.
    void make(std::vector<Core::Audio::IAudioBackend::DeviceInfo> devices, unsigned defaultOut, unsigned defaultIn)
    {
        script->setDevices(std::move(devices), defaultOut, defaultIn);
        tester = std::make_unique<Tester>(nullptr, nullptr, script->factory());
        tester->setTimings({5ms, 5ms});
        tester->reinit();
    }

    LogCapture log;
    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::unique_ptr<Tester> tester;
};

// The microphone is heard at once on the output, converted to its rate and channels.
TEST_F(ScriptedTester, LoopbackConvertsRatesAndChannels)
{
    struct Case
    {
        unsigned inRate, inChannels, outRate, outChannels;
    };
    for (const Case& c :
         std::vector<Case>{{16000, 1, 48000, 2}, {48000, 1, 48000, 2}, {48000, 2, 48000, 1}, {48000, 2, 44100, 2}}) {
        SCOPED_TRACE(testing::Message() << c.inRate << "/" << c.inChannels << " -> " << c.outRate << "/"
                                        << c.outChannels);
        // A new script for each case keeps devices and streams of the last one out of this one. It
        // has to be in place before make, which takes the factory from the current script.
        script = std::make_shared<Script>();
        make({Script::device("Mic", 0, c.inChannels, c.inRate, {c.inRate}),
              Script::device("Speaker", c.outChannels, 0, c.outRate, {c.outRate})},
             1, 0);
        // Two unsigned arguments select the loopback form of setupTest, input index first: the
        // microphone is device 0 and the speaker device 1.
        tester->setupTest(0u, 1u);
        tester->run();
        ASSERT_TRUE(waitUntil([&] { return tester->inTestRunning(); }, 5000));
        EXPECT_FALSE(tester->outTestRunning());

        // 10 ms periods of both sides, one after the other, for half a second.
        std::vector<std::int16_t> heard;
        std::vector<std::int16_t> period;
        bool silentFirst = false;
        for (int i = 0; i < 50; ++i) {
            // The last argument is the first frame of this block, so the sine runs on without a
            // jump between periods. At 16000 Hz a block is 160 frames, and block 3 starts at frame
            // 480.
            std::vector<std::int16_t> block =
                tone(c.inRate, c.inChannels, c.inRate / 100, 500, 0.5, i * c.inRate / 100);
            // The input period goes in before the output period is asked for, so the output has
            // fresh samples to draw on in each round.
            ASSERT_TRUE(script->tick(Direction::Input, 0, c.inRate / 100, &block));
            ASSERT_TRUE(script->tick(Direction::Output, 0, c.outRate / 100, &period));
            if (i == 0)
                silentFirst = std::all_of(period.begin(), period.end(), [](std::int16_t s) { return s == 0; });
            heard.insert(heard.end(), period.begin(), period.end());
        }
        // Just the two cases that resample, 16000 to 48000 and 48000 to 44100, must begin with a
        // silent period. Nothing is demanded of the first period at equal rates.
        if (c.inRate != c.outRate) {
            EXPECT_TRUE(silentFirst) << "nothing is pending before the first conversion";
        }
        // Skips the first 100 ms, where the loopback is still starting: 4800 frames, or 9600
        // samples, for 48000 Hz stereo. The 200 ms measured after it hold exactly 100 periods of
        // 500 Hz at either output rate, so the level is not blurred by a cut period.
        const std::size_t from = std::size_t{c.outRate} / 10 * c.outChannels;
        for (unsigned channel = 0; channel < c.outChannels; ++channel)
            EXPECT_NEAR(level(heard.data() + from, c.outRate / 5, c.outChannels, c.outRate, 500, channel), 0.5, 0.03);
        // The tester is destroyed while its own script is still the current one, before the next
        // round replaces the script.
        tester.reset();
    }
}

// Two devices give the valid indexes 0 and 1, so 2 is the first one past the end. The running
// loopback has to survive both refusals.
TEST_F(ScriptedTester, WrongIndexIsRefusedAndLeavesTheTestAlone)
{
    make({Script::device("Mic", 0, 2, 48000), Script::device("Speaker", 2, 0, 48000)}, 1, 0);
    tester->setupTest(0u, 1u);
    tester->run();
    ASSERT_TRUE(waitUntil([&] { return tester->inTestRunning(); }, 5000));
    tester->setupTest(2, Tester::OutFile::Wav3);
    ASSERT_TRUE(waitUntil(
        [&] { return log.hasPrefix(QStringLiteral("AudioTester: Wrong device ID supplied, Out: 2")); }, 5000));
    // The output index is valid here, so one wrong index is enough to have the pair refused.
    tester->setupTest(5u, 1u);
    ASSERT_TRUE(waitUntil(
        [&] { return log.hasPrefix(QStringLiteral("AudioTester: Wrong device IDs supplied, In: 5 Out: 1")); }, 5000));
    // Both log lines have been waited for, so the refusals are already behind us when the flags
    // and the streams are checked.
    EXPECT_TRUE(tester->inTestRunning());
    EXPECT_TRUE(script->running(Direction::Input));
    EXPECT_TRUE(script->running(Direction::Output));

    // Stopping while nothing runs still tells every indicator.
    tester->stop();
    ASSERT_TRUE(waitUntil([&] { return !tester->inTestRunning(); }, 5000));
    // The spies are made once the first stop has cleared the flag, so that they count the signals
    // of the second stop.
    QSignalSpy in(tester.get(), &Tester::inTestRunningChanged);
    QSignalSpy out(tester.get(), &Tester::outTestRunningChanged);
    QSignalSpy levels(tester.get(), &Tester::inputLevelChanged);
    tester->stop();
    ASSERT_TRUE(waitUntil([&] { return in.count() == 1 && out.count() == 1 && levels.count() == 1; }, 5000));
}

// Follows the headphones through three device lists, at index 2, then at index 0, then absent.
TEST_F(ScriptedTester, ReinitFindsTheDeviceByNameOrFallsBackToTheDefault)
{
    make({Script::device("Mic", 0, 2, 48000), Script::device("Speaker", 2, 0, 48000),
          Script::device("Headphones", 2, 0, 48000)},
         1, 0);
    ASSERT_TRUE(waitUntil([&] { return tester->currentOutDevice() == 1; }, 5000));
    tester->changeOutput(2);
    ASSERT_TRUE(waitUntil([&] { return tester->currentOutDevice() == 2; }, 5000));

    // The headphones move to another index, then go.
    script->setDevices({Script::device("Headphones", 2, 0, 48000), Script::device("Mic", 0, 2, 48000),
                        Script::device("Speaker", 2, 0, 48000)},
                       2, 1);
    // The default output of the new list is 2, the speaker, so arriving at 0 can come from the
    // name and not from the default.
    tester->reinit();
    ASSERT_TRUE(waitUntil([&] { return tester->currentOutDevice() == 0; }, 5000));
    script->setDevices({Script::device("Mic", 0, 2, 48000), Script::device("Speaker", 2, 0, 48000)}, 1, 0);
    QSignalSpy changed(tester.get(), &Tester::currentOutDeviceChanged);
    // Index 0 is now the microphone, which has no output channels. With the name gone too, the
    // tester must settle on the default, 1.
    tester->reinit();
    ASSERT_TRUE(waitUntil([&] { return changed.count() > 0 && tester->currentOutDevice() == 1; }, 5000));
}

// A headset still in its hands-free profile: the output test waits, on the tester's thread,
// for it to come back to stereo.
TEST_F(ScriptedTester, OutputTestWaitsForTheHeadsetOffTheCallersThread)
{
    // Both halves of the headset carry the same name: device 0 is the mono output and device 1 the
    // 16000 Hz microphone.
    make({Script::device("Headset", 1, 0, 48000, {16000, 48000}), Script::device("Headset", 0, 1, 16000, {16000})}, 0,
         1);
    // The tester idle first, so that its wait begins long before the headset switches.
    tester->setTimings({25ms, 5ms});
    QSignalSpy chosen(tester.get(), &Tester::currentOutDeviceChanged);
    tester->reinit();
    // Waits until reinit has taken effect, since the script's profile times should not start to
    // run before that.
    ASSERT_TRUE(waitUntil([&] { return chosen.count() > 0; }, 5000));
    script->setProfile(0, {{0ms, 1, 16000}, {150ms, 2, 48000}});
    QElapsedTimer timer;
    timer.start();
    tester->setupTest(0, Tester::OutFile::Wav3);
    tester->run();
    // The headset turns stereo after 150 ms, so returning within 30 ms shows that neither call
    // waited for it.
    EXPECT_LT(timer.elapsed(), 30);
    ASSERT_TRUE(waitUntil([&] { return tester->outTestRunning(); }, 5000));
    EXPECT_TRUE(
        log.hasPrefix(QStringLiteral("AudioTester: Wait for BT output profile to restore before output-only test:")));
    EXPECT_TRUE(log.hasPrefix(QStringLiteral("AudioTester: BT output profile restored: 2 channels samplerate: 48000")));
    // The stream must have been opened in the restored format, not in the mono 16000 Hz one that
    // was current when the test was requested.
    EXPECT_EQ(script->format(Direction::Output), std::make_pair(2u, 48000u));
    for (const Script::Open& open : script->opens())
        EXPECT_EQ(open.thread, "vtrl-audiotest");
}

} // namespace
