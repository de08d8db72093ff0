// The microphone through the engine over the scripted device layer: the capture callback at
// the device formats it converts, the uplink thread's 20 ms Opus frames, the gain, the clip
// recorder fed from the uplink thread, the statistics line.
#include "OpusSource.h"
#include "ScriptedEngine.h"
#include "Signals.h"

#include "base/ThreadName.h"

#include <opus/opus.h>

#include <gtest/gtest.h>

#include <pthread.h>

#include <mutex>
#include <set>

namespace {

using AudioTest::Direction;
using AudioTest::Script;
using AudioTest::ScriptedEngine;
using AudioTest::Signals::level;
using AudioTest::Signals::tone;
using TestEnv::waitUntil;
using namespace std::chrono_literals;

std::string threadName()
{
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

// What the streamer's send function would put on the wire.
struct Wire
{
    std::mutex lock;
    std::vector<std::vector<std::uint8_t>> packets;

    std::size_t count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return packets.size();
    }
    // Each packet decoded alone by a mono decoder; the frame counts, and the audio joined.
    std::vector<std::int16_t> decode(std::vector<int>& frames)
    {
        std::lock_guard<std::mutex> guard(lock);
        int error = 0;
        OpusDecoder* decoder = opus_decoder_create(48000, 1, &error);
        std::vector<std::int16_t> out;
        std::vector<std::int16_t> block(5760);
        for (const auto& packet : packets) {
            const int n =
                opus_decode(decoder, packet.data(), static_cast<opus_int32>(packet.size()), block.data(), 5760, 0);
            frames.push_back(n);
            if (n > 0)
                out.insert(out.end(), block.begin(), block.begin() + n);
        }
        opus_decoder_destroy(decoder);
        return out;
    }
};

class RecordingRecorder : public Core::Audio::IAudioRecorder
{
public:
    bool isRecordingInProgress() const override { return recording; }
    void addAudioOutData(void*, unsigned count) override { note(outThreads, outSamples, count); }
    void addAudioInData(void*, unsigned count) override { note(inThreads, inSamples, count); }

    std::atomic<bool> recording{true};
    std::mutex lock;
    std::set<std::string> outThreads, inThreads;
    std::set<unsigned> outSamples, inSamples;

private:
    void note(std::set<std::string>& threads, std::set<unsigned>& counts, unsigned count)
    {
        std::lock_guard<std::mutex> guard(lock);
        threads.insert(threadName());
        counts.insert(count);
    }
};

class Uplink : public ScriptedEngine
{
protected:
    // The uplink thread sends to the wire until the engine goes.
    void TearDown() override { engine.reset(); }
    void captureFrom(unsigned rate, unsigned channels)
    {
        make({Script::device("Speaker", 2, 0, 48000), Script::device("Mic", 0, channels, rate, {rate})}, 0, 1);
        engine->setSendInputFn([this](void* data, unsigned long size) {
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            std::lock_guard<std::mutex> guard(wire.lock);
            wire.packets.emplace_back(bytes, bytes + size);
            return true;
        });
        engine->setSessionActive(true);
        engine->start();
        ASSERT_TRUE(waitUntil([&] { return engine->isPlaying() && engine->hasMic(); }, 5000));
    }
    // A second of a tone into the microphone in blocks of that many frames.
    void speak(unsigned blockFrames, double amplitude = 0.25, double frequency = 440)
    {
        const auto [channels, rate] = script->format(Direction::Input);
        for (std::size_t done = 0; done < rate; done += blockFrames) {
            std::vector<std::int16_t> block = tone(rate, channels, blockFrames, frequency, amplitude, done);
            ASSERT_TRUE(script->tick(Direction::Input, 0, blockFrames, &block));
        }
    }

    Wire wire;
};

TEST_F(Uplink, EveryMicrophoneFormatBecomesTwentyMillisecondFrames)
{
    struct Case
    {
        unsigned rate;
        unsigned channels;
        unsigned block;
    };
    for (const Case& c :
         std::vector<Case>{{48000, 2, 480}, {48000, 1, 512}, {48000, 1, 2400}, {44100, 2, 441}, {16000, 1, 160}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels, blocks of " << c.block);
        wire.packets.clear();
        script = std::make_shared<Script>();
        captureFrom(c.rate, c.channels);
        speak(c.block);
        // A second of sound is fifty frames, less what the resampler still holds.
        ASSERT_TRUE(waitUntil([&] { return wire.count() >= 49; }, 5000));
        std::this_thread::sleep_for(30ms);
        EXPECT_LE(wire.count(), 50u);
        std::vector<int> frames;
        const std::vector<std::int16_t> heard = wire.decode(frames);
        EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](int n) { return n == 960; }));
        // Past the gate's attack and the codec's start; the microphone gain is 0.5.
        EXPECT_NEAR(level(heard.data() + 9600, 19200, 1, 48000, 440), 0.125, 0.03);
        EXPECT_LT(level(heard.data() + 9600, 19200, 1, 48000, 1500), 0.01);
        engine.reset();
    }
}

TEST_F(Uplink, GainClampsAndThePeakIsReported)
{
    captureFrom(48000, 2);
    AudioRender::Timings timings{2ms, 10ms, 5ms, 20ms, 100ms, 5000ms};
    engine->setTimings(timings);
    engine->setMicGain(2.0f);
    const auto datagram = AudioTest::opusDatagram();
    engine->decodePacket(datagram.data(), static_cast<unsigned>(datagram.size()));
    speak(480, 0.99);
    ASSERT_TRUE(waitUntil([&] { return wire.count() >= 50; }, 5000));
    advance(99ms);
    engine->decodePacket(datagram.data(), static_cast<unsigned>(datagram.size()));
    EXPECT_FALSE(log.hasPrefix(QStringLiteral("AudioRender IN: TX 10s:")));
    advance(1ms);
    engine->decodePacket(datagram.data(), static_cast<unsigned>(datagram.size()));
    EXPECT_TRUE(
        log.hasPrefix(QStringLiteral("AudioRender IN: TX 10s: sent 50 frames, peak 0.0 dBFS | capture cb 100,")));
}

// The capture callback only fills the ring; the clip recorder gets the microphone from the
// uplink thread and the session from the receive thread, 20 ms at a time.
TEST_F(Uplink, ClipRecorderIsFedOffTheDeviceThreads)
{
    RecordingRecorder recorder;
    captureFrom(48000, 2);
    engine->setVideoRecorder(&recorder);
    speak(480);
    ASSERT_TRUE(waitUntil([&] { return wire.count() >= 49; }, 5000));
    AudioTest::OpusSource source(1000, 0.3);
    const auto datagram = AudioTest::OpusSource::datagram(1, source.packets(1)[0]);
    ASSERT_TRUE(engine->decodePacket(datagram.data(), static_cast<unsigned>(datagram.size())));
    {
        std::lock_guard<std::mutex> guard(recorder.lock);
        EXPECT_EQ(recorder.inThreads, std::set<std::string>{"vtrl-audio-tx"});
        EXPECT_EQ(recorder.inSamples, std::set<unsigned>{1920});
        EXPECT_EQ(recorder.outThreads, std::set<std::string>{threadName()});
        EXPECT_EQ(recorder.outSamples, std::set<unsigned>{1920});
    }
    engine.reset();
}

TEST_F(Uplink, NotRecordingHandsNothingOver)
{
    RecordingRecorder recorder;
    recorder.recording = false;
    captureFrom(48000, 2);
    engine->setVideoRecorder(&recorder);
    speak(480);
    ASSERT_TRUE(waitUntil([&] { return wire.count() >= 49; }, 5000));
    const auto datagram = AudioTest::opusDatagram();
    engine->decodePacket(datagram.data(), static_cast<unsigned>(datagram.size()));
    engine.reset();
    EXPECT_TRUE(recorder.inThreads.empty());
    EXPECT_TRUE(recorder.outThreads.empty());
}

} // namespace
