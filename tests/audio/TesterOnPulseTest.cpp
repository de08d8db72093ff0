// The device tester's output tests, heard on a sink of the run's sound server.
#include "PulseDevices.h"
#include "PulseStream.h"
#include "Signals.h"
#include "common/LogCapture.h"
#include "common/Wait.h"

#include "audio/RtAudioBackend.h"
#include "audio/Tester.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <optional>

namespace {

using AudioTest::PulseDevices;
using AudioTest::PulseStream;
using AudioTest::Signals::level;
using Core::Audio::Tester;
using TestEnv::LogCapture;
using TestEnv::settle;
using TestEnv::waitUntil;

// The backend is made anew on each call, so a poll that repeats this lookup carries no device list
// over from the time before. The first device with an equal name wins, and nullopt means that the
// sink is not listed yet.
std::optional<unsigned> outputIndex(const QString& name)
{
    Core::Audio::RtAudioBackend backend(Core::Audio::IAudioBackend::Direction::Output);
    const unsigned count = backend.deviceCount();
    for (unsigned i = 0; i < count; ++i) {
        if (QString::fromStdString(backend.deviceInfo(i).name) == name)
            return i;
    }
    return std::nullopt;
}

// Each built-in sound plays once at the device's own rate and channels, then the test
// stops itself through its queued request.
TEST(TesterOnPulse, OutputTestIsHeardThenStopsItself)
{
    ASSERT_TRUE(PulseDevices::serverAnswers()) << "needs the sound server of the test rig (scripts/rig)";
    struct Case
    {
        Tester::OutFile sound;
        double frequency;
        double seconds;
        int sinkChannels;
    };
    // The seconds become a count of loud windows below: 0.6 s is 60 windows of 10 ms, and the
    // tolerance of 4 accepts 56 to 64.
    const std::vector<Case> cases = {
        {Tester::OutFile::Wav3, 880, 0.6, 2},
        {Tester::OutFile::Wav2, 660, 0.4, 1},
        {Tester::OutFile::VMFound, 1046, 0.5, 2},
    };
    LogCapture log;
    PulseDevices pulse;
    Tester tester(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        const QString sink = pulse.unique(QStringLiteral("vtrl-tester"));
        const int module = pulse.addSink(sink, 48000, c.sinkChannels);
        std::optional<unsigned> index;
        // The lambda assigns index on each poll, so the value that ended the wait is the one used
        // from here on.
        ASSERT_TRUE(waitUntil([&] { return (index = outputIndex(sink)).has_value(); }, 5000));
        // The tester was built before this sink was added, so it has to look at the devices again
        // before an index among them is handed to it.
        tester.reinit();
        // Recording starts before the run, or the beginning of the sound would be missing from the
        // count.
        PulseStream monitor = PulseStream::recordMonitor(PulseDevices::sinkName(sink), c.sinkChannels);
        QSignalSpy running(&tester, &Tester::outTestRunningChanged);
        tester.setupTest(*index, c.sound);
        tester.run();
        ASSERT_TRUE(waitUntil([&] { return tester.outTestRunning(); }, 5000));
        EXPECT_EQ(tester.currentOutDevice(), *index);
        ASSERT_TRUE(waitUntil([&] { return !tester.outTestRunning(); }, 5000));
        // The end of the sound may still be on its way through the server when the tester reports
        // that it has stopped.
        settle(200);

        const std::vector<std::int16_t> heard = monitor.samples();
        std::size_t loud = 0;
        // A window is 480 frames, 10 ms at 48000 Hz, which is 960 samples on a stereo sink. A
        // remainder shorter than a window is left out.
        for (std::size_t at = 0; at + 480 * c.sinkChannels <= heard.size(); at += 480 * c.sinkChannels) {
            if (level(heard.data() + at, 480, c.sinkChannels, 48000, c.frequency) > 0.3)
                ++loud;
        }
        // In 10 ms steps, the fades and the edges aside.
        EXPECT_NEAR(static_cast<double>(loud), c.seconds * 100, 4);
        EXPECT_FALSE(tester.inTestRunning());
        pulse.remove(module);
    }
    EXPECT_EQ(tester.inputLevel(), 0.0f);
    EXPECT_EQ(tester.outputLevel(), 0.0f);
    EXPECT_FALSE(log.hasPrefix(QStringLiteral("AudioTester: Wrong device")));
}

} // namespace
