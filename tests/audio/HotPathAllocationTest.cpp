/*
 * Replaces malloc, calloc and realloc for the whole test program with versions that count and then
 * forward to glibc. Counting is per thread and happens only while that thread's flag is set, so
 * work the engine or tester does on threads of its own stays out of the result. The tests build
 * everything first, set the flag, repeat the work many times, clear the flag and expect a count of
 * zero. The two tests with device streams also run a few uncounted rounds before that.
 */
#include "OpusSource.h"
#include "ScriptedBackend.h"
#include "Signals.h"
#include "common/Wait.h"

#include "audio/AudioRender.h"
#include "audio/CBuffer.h"
#include "audio/NoiseGate.h"
#include "audio/RTPPacket.h"
#include "audio/Tester.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

// Every heap allocation of the thread that counts, whoever makes it.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);

namespace {

// Plain constant initial values matter here: both variables are touched inside malloc, and no
// initialiser has to run on a thread's first access.
thread_local bool tCounting = false;
thread_local long tAllocations = 0;

void note()
{
    if (tCounting)
        ++tAllocations;
}

} // namespace

// The program's own definition takes precedence over the C library's, and operator new of the
// standard library ends up here too, so vectors and make_unique are counted. Forwarding to
// __libc_malloc avoids calling itself, and since the memory still comes from glibc, free needs no
// replacement.
extern "C" void* malloc(std::size_t size)
{
    note();
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    note();
    return __libc_calloc(count, size);
}

// Counts one for every call, even when the block shrinks or stays where it is.
extern "C" void* realloc(void* pointer, std::size_t size)
{
    note();
    return __libc_realloc(pointer, size);
}

namespace {

// What the audio threads and the receive thread run per period or per datagram: the gate,
// both sides of the ring, and reading a datagram.
TEST(HotPathAllocation, GateRingAndDatagramAllocateNothing)
{
    Core::Audio::NoiseGate gate(48000, 2, 0.7f, 25, 150, 200);
    auto ring = std::make_unique<Core::Net::CBuffer<std::int16_t, 102400>>();
    std::vector<std::int16_t> block(1024, 3000);
    std::vector<std::int16_t> out(1024);
    std::vector<std::uint8_t> datagram(200, 0);
    // RTP version 2 with no padding, extension or contributing sources; the next byte, 105, leaves
    // the marker bit clear and gives payload type 105.
    datagram[0] = 0x80;
    datagram[1] = 105;

    tCounting = true;
    for (int i = 0; i < 1000; ++i) {
        // The gate takes frames and the ring takes samples: 512 stereo frames are the 1024 samples
        // of the block.
        gate.process(block.data(), 512);
        ring->write(block.data(), block.size());
        ring->keepLast(4096);
        ring->read(out.data(), out.size());
        const Core::Net::RTPPacket packet(datagram.data(), static_cast<int>(datagram.size()));
        // A passing expectation allocates nothing, so it may stand inside the counted stretch.
        EXPECT_TRUE(packet.isValid());
    }
    // Cleared before the comparison, so that whatever the test framework allocates for a report is
    // not counted.
    tCounting = false;
    EXPECT_EQ(tAllocations, 0);
}

// The device callbacks, once each path has run: the output direct and converted, with the
// notification over it, and the capture copied to stereo and converted.
TEST(HotPathAllocation, DeviceCallbacksAllocateNothing)
{
    using AudioTest::Direction;
    using AudioTest::Script;
    struct Case
    {
        unsigned outRate, outChannels, inRate, inChannels;
    };
    // 40 packets of 20 ms are 800 ms of sound, more than the 53 output ticks of 10 ms that each
    // case runs.
    AudioTest::OpusSource source(1000, 0.3);
    const auto datagrams = AudioTest::OpusSource::datagrams(source.packets(40), 1);
    // The first case plays at the stream's own 48 kHz; the second needs rate conversion in both
    // directions.
    for (const Case& c : std::vector<Case>{{48000, 2, 48000, 1}, {44100, 2, 16000, 1}}) {
        auto script = std::make_shared<Script>();
        script->setDevices({Script::device("Speaker", c.outChannels, 0, c.outRate, {c.outRate}),
                            Script::device("Mic", 0, c.inChannels, c.inRate, {c.inRate})},
                           0, 1);
        Core::Audio::AudioRender engine(nullptr, script->factory());
        engine.init();
        engine.setSessionActive(true);
        engine.start();
        // Both streams have to be up before the script can tick them, and start() alone is not
        // taken as proof of that.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return engine.isPlaying() && engine.hasMic(); }, 5000));
        for (const auto& datagram : datagrams)
            engine.decodePacket(datagram.data(), static_cast<unsigned>(datagram.size()));
        ASSERT_GT(engine.playInactivityNotification(), 0u);
        // 10 ms of interleaved output: 48000 / 100 * 2 = 960 samples in the first case, 882 in the
        // second.
        std::vector<std::int16_t> out(std::size_t{c.outRate} / 100 * c.outChannels);
        std::vector<std::int16_t> in = AudioTest::Signals::tone(c.inRate, c.inChannels, c.inRate / 100, 440, 0.3);
        std::vector<std::int16_t> captured = in;
        // Buffers that grow on first use reach their size here, uncounted. The assertions also
        // stop the test if a tick fails, since a count of zero would then prove nothing.
        for (int warmup = 0; warmup < 3; ++warmup) {
            ASSERT_TRUE(script->tick(Direction::Output, 0, c.outRate / 100, &out));
            ASSERT_TRUE(script->tick(Direction::Input, 0, c.inRate / 100, &captured));
        }
        tCounting = true;
        for (int i = 0; i < 50; ++i) {
            script->tick(Direction::Output, 0, c.outRate / 100, &out);
            // The tick gets a pointer to this buffer and may change it, so each round starts from
            // the clean tone. Both vectors have the same size, so the copy allocates nothing.
            std::copy(in.begin(), in.end(), captured.begin());
            script->tick(Direction::Input, 0, c.inRate / 100, &captured);
        }
        tCounting = false;
        EXPECT_EQ(tAllocations, 0) << c.outRate << " Hz out, " << c.inRate << " Hz in";
        // The counter belongs to the thread and outlives the case, so the next one has to start
        // from zero again.
        tAllocations = 0;
    }
}

// The tester's callbacks: a loopback converted from 16 kHz mono to 48 kHz stereo, with
// everything it converts into allocated when the test was set up.
TEST(HotPathAllocation, TesterLoopbackAllocatesNothing)
{
    using AudioTest::Direction;
    using AudioTest::Script;
    auto script = std::make_shared<Script>();
    // The microphone is device 0 and the speaker device 1, the reverse of the engine test, so the
    // two trailing indices are swapped as well.
    script->setDevices({Script::device("Mic", 0, 1, 16000, {16000}), Script::device("Speaker", 2, 0, 48000)}, 1, 0);
    Core::Audio::Tester tester(nullptr, nullptr, script->factory());
    tester.reinit();
    tester.setupTest(0u, 1u);
    tester.run();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return tester.inTestRunning(); }, 5000));
    std::vector<std::int16_t> in = AudioTest::Signals::tone(16000, 1, 160, 500, 0.5);
    std::vector<std::int16_t> captured = in;
    // 480 frames at 48 kHz last as long as the 160 captured at 16 kHz, 10 ms, so input and output
    // stay in step.
    std::vector<std::int16_t> out(480 * 2);
    for (int warmup = 0; warmup < 3; ++warmup) {
        ASSERT_TRUE(script->tick(Direction::Input, 0, 160, &captured));
        ASSERT_TRUE(script->tick(Direction::Output, 0, 480, &out));
    }
    tCounting = true;
    for (int i = 0; i < 50; ++i) {
        std::copy(in.begin(), in.end(), captured.begin());
        script->tick(Direction::Input, 0, 160, &captured);
        script->tick(Direction::Output, 0, 480, &out);
    }
    tCounting = false;
    EXPECT_EQ(tAllocations, 0);
    tAllocations = 0;
}

} // namespace
