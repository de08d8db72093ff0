/*
 * Runs RtAudioBackend against a live PulseAudio server, on a sink and a source created for the
 * test. It looks both up by name, compares the rates they report, then has two opens refused to
 * see which error type reaches the callback. Last it takes one output stream through open, start,
 * stop and close, checking the state after each step. The stream's callback only counts periods,
 * which proves that audio is really being pulled.
 */
#include "PulseDevices.h"
#include "common/Wait.h"

#include "audio/RtAudioBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace {

using AudioTest::PulseDevices;
using Core::Audio::IAudioBackend;
using Core::Audio::RtAudioBackend;
using Direction = IAudioBackend::Direction;

// Streams are opened by index, so the name has to be turned into one first. The first match wins;
// nullopt means the server does not list the device.
std::optional<unsigned> find(IAudioBackend& backend, const QString& name)
{
    const unsigned count = backend.deviceCount();
    for (unsigned i = 0; i < count; ++i) {
        if (QString::fromStdString(backend.deviceInfo(i).name) == name)
            return i;
    }
    return std::nullopt;
}

// `user` must point to a std::atomic<int> that outlives the stream, because the count is raised
// off the test's thread. Returning 0 keeps the stream going.
int countPeriods(void*, void*, unsigned frames, double, unsigned, void* user)
{
    if (frames > 0)
        ++*static_cast<std::atomic<int>*>(user);
    return 0;
}

TEST(RtAudioBackend, ReadsCurrentRatesAndClassifiesRefusedChannelCounts)
{
    ASSERT_TRUE(PulseDevices::serverAnswers()) << "needs the sound server of the test rig (scripts/rig)";
    PulseDevices pulse;
    const QString speaker = pulse.unique(QStringLiteral("vtrl-rate"));
    const QString mic = pulse.unique(QStringLiteral("vtrl-mono-mic"));
    pulse.addSink(speaker, 16000, 1);
    pulse.addSource(mic, 22050, 1);

    RtAudioBackend output(Direction::Output);
    RtAudioBackend input(Direction::Input);
    EXPECT_EQ(output.apiName(), "pulse");
    const auto out = find(output, speaker);
    const auto in = find(input, mic);
    // Both indices are dereferenced from here on.
    ASSERT_TRUE(out && in);
    const IAudioBackend::DeviceInfo outInfo = output.deviceInfo(*out);
    EXPECT_TRUE(outInfo.probed);
    EXPECT_EQ(outInfo.outputChannels, 1u);
    EXPECT_EQ(outInfo.currentSampleRate, 16000u);
    EXPECT_EQ(input.deviceInfo(*in).currentSampleRate, 22050u);

    std::optional<IAudioBackend::ErrorType> reported;
    auto onError = [&](IAudioBackend::ErrorType type, const std::string&) { reported = type; };
    std::atomic<int> periods{0};
    unsigned frames = 320;
    // Two channels are asked of a source made with one.
    const IAudioBackend::StreamParameters stereoMic{*in, 2, 0};
    const IAudioBackend::Result refused =
        input.openStream(nullptr, &stereoMic, 22050, &frames, &countPeriods, &periods, onError);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.text.empty());
    EXPECT_EQ(reported, IAudioBackend::ErrorType::ChannelCountRefused);
    EXPECT_FALSE(input.isStreamOpen());

    // Cleared so that the type left by the first refusal cannot pass for the second.
    reported.reset();
    const IAudioBackend::StreamParameters nowhere{9999, 2, 0};
    EXPECT_FALSE(output.openStream(&nowhere, nullptr, 48000, &frames, &countPeriods, &periods, onError).ok());
    EXPECT_EQ(reported, IAudioBackend::ErrorType::Error);

    const IAudioBackend::StreamParameters mono{*out, 1, 0};
    // The opens take a pointer to this value and may change it, so it is set again: 160 frames at
    // 16000 Hz are 10 ms.
    frames = 160;
    ASSERT_TRUE(output.openStream(&mono, nullptr, 16000, &frames, &countPeriods, &periods, onError).ok());
    EXPECT_TRUE(output.isStreamOpen());
    EXPECT_FALSE(output.isStreamRunning());
    EXPECT_EQ(output.streamSampleRate(), 16000u);
    ASSERT_TRUE(output.startStream().ok());
    EXPECT_TRUE(output.isStreamRunning());
    // More than five periods take about 60 ms at that size; the 5 seconds are only the limit for a
    // slow machine.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return periods > 5; }, 5000));
    EXPECT_TRUE(output.stopStream().ok());
    EXPECT_FALSE(output.isStreamRunning());
    output.closeStream();
    EXPECT_FALSE(output.isStreamOpen());
    EXPECT_EQ(output.streamSampleRate(), 0u);
    // Starting a closed stream is a failure with its text, not an exception.
    const IAudioBackend::Result closed = output.startStream();
    EXPECT_FALSE(closed.ok());
    EXPECT_FALSE(closed.text.empty());
}

} // namespace
