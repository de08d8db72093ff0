#pragma once

#include "ScriptedBackend.h"
#include "common/LogCapture.h"
#include "common/Wait.h"

#include "audio/AudioRender.h"
#include "net/RtpHeader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace AudioTest {

using namespace std::chrono_literals;

// An RTP datagram of the session's payload type; its payload is no Opus packet.
inline std::vector<std::uint8_t> opusDatagram()
{
    std::vector<std::uint8_t> packet(Core::Net::RtpHeader::cFixedSize + 40, 0);
    Core::Net::RtpHeader header;
    header.sequence = 1;
    header.write(packet.data());
    return packet;
}

// The engine over a scripted device layer, with the device pauses shortened and its clock
// still until a test moves it.
class ScriptedEngine : public ::testing::Test
{
protected:
    using AudioRender = Core::Audio::AudioRender;
    using IAudioBackend = Core::Audio::IAudioBackend;
    static constexpr unsigned cUnderflow = IAudioBackend::cOutputUnderflow;
    static constexpr unsigned cOverflow = IAudioBackend::cInputOverflow;

    void make(std::vector<IAudioBackend::DeviceInfo> devices, unsigned defaultOut, unsigned defaultIn, bool fast = true)
    {
        script->setDevices(std::move(devices), defaultOut, defaultIn);
        engine = std::make_unique<AudioRender>(nullptr, script->factory());
        engine->setClock([this] { return clockNs.load(); });
        if (fast)
            engine->setTimings({2ms, 10ms, 5ms, 20ms, 10000ms, 5000ms});
        engine->init();
        ASSERT_TRUE(TestEnv::waitUntil([this] { return engine->outDevices().has_value(); }, 5000));
    }
    // A microphone and two speakers, playing on the second ("Speaker B", index 2).
    void playOnSecondSpeaker()
    {
        make({Script::device("Mic", 0, 2, 48000), Script::device("Speaker A", 2, 0, 48000),
              Script::device("Speaker B", 2, 0, 48000)},
             1, 0);
        engine->start();
        ASSERT_TRUE(TestEnv::waitUntil([&] { return engine->isPlaying(); }, 5000));
        engine->setOutDevice(2);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return engine->openedOutput().name == "Speaker B"; }, 5000));
    }
    // A speaker and a microphone, each at 48 kHz stereo.
    void makePair() { make({Script::device("Speaker", 2, 0, 48000), Script::device("Mic", 0, 2, 48000)}, 0, 1); }
    std::size_t opensOf(Direction direction) const
    {
        std::size_t n = 0;
        for (const Script::Open& open : script->opens())
            n += open.direction == direction;
        return n;
    }
    Script::Open lastOpen(Direction direction) const
    {
        Script::Open last{};
        for (const Script::Open& open : script->opens()) {
            if (open.direction == direction)
                last = open;
        }
        return last;
    }
    // Moves the engine's clock of the statistics, trim and xrun windows.
    void advance(std::chrono::nanoseconds by) { clockNs += by.count(); }
    void burst(Direction direction, int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(script->tick(direction, direction == Direction::Output ? cUnderflow : cOverflow));
    }
    // Reopens after a reinit the engine asked itself for, started by the next datagram.
    void reopenByDatagram(std::size_t opensBefore)
    {
        const auto datagram = opusDatagram();
        EXPECT_FALSE(engine->decodePacket(datagram.data(), static_cast<unsigned>(datagram.size())));
        ASSERT_TRUE(TestEnv::waitUntil(
            [&] {
                return opensOf(Direction::Output) > opensBefore && engine->isPlaying() && !engine->isReinitingNow();
            },
            5000));
    }

    std::atomic<std::int64_t> clockNs{1000000000000};
    TestEnv::LogCapture log;
    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::unique_ptr<AudioRender> engine;
};

} // namespace AudioTest
