// Session sound through the engine over the scripted device layer: the loss count, the
// output callback at the device formats it converts for, gain, mute, the trim, the
// notification and the statistics lines.
#include "OpusSource.h"
#include "ScriptedEngine.h"
#include "Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

using AudioTest::Direction;
using AudioTest::OpusSource;
using AudioTest::Script;
using AudioTest::ScriptedEngine;
using AudioTest::Signals::level;
using TestEnv::waitUntil;
using namespace std::chrono_literals;

class Playback : public ScriptedEngine
{
protected:
    // One output device of that format; the engine playing on it with its first period past.
    void playOn(unsigned rate, unsigned channels)
    {
        make({Script::device("Speaker", channels, 0, rate, {rate})}, 0, 0);
        engine->start();
        ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
        ASSERT_TRUE(script->tick(Direction::Output, 0, 16));
    }
    void feed(const std::vector<OpusSource::Bytes>& datagrams)
    {
        for (const auto& datagram : datagrams)
            ASSERT_TRUE(engine->decodePacket(datagram.data(), static_cast<unsigned>(datagram.size())));
    }
    void feedSequence(const std::vector<std::uint16_t>& sequence)
    {
        for (std::uint16_t number : sequence) {
            const auto datagram = OpusSource::datagram(number, OpusSource::Bytes(20, 0xFF));
            ASSERT_TRUE(engine->decodePacket(datagram.data(), static_cast<unsigned>(datagram.size())));
        }
    }
    // That many frames out of the output, in periods of 10 ms of the device's rate.
    std::vector<std::int16_t> play(std::size_t frames)
    {
        const auto [channels, rate] = script->format(Direction::Output);
        std::vector<std::int16_t> out;
        std::vector<std::int16_t> period;
        for (std::size_t done = 0; done < frames; done += rate / 100) {
            EXPECT_TRUE(script->tick(Direction::Output, 0, rate / 100, &period));
            out.insert(out.end(), period.begin(), period.end());
        }
        return out;
    }
};

TEST_F(Playback, LossIsCountedOverWrappingSequenceNumbers)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint16_t> sequence;
        float ratio;
    };
    const std::vector<Case> cases = {
        {"first after start", {500}, 0},
        {"in order", {1, 2, 3}, 0},
        {"gap", {10, 11, 14}, 2.0f / 3},
        {"duplicate", {10, 10}, 0},
        {"one below", {10, 9}, 0},
        {"late after a gap", {10, 13, 11, 14}, 2.0f / 4},
        {"65535 to 0", {65535, 0}, 0},
        {"65534 to 1", {65534, 1}, 1},
        {"gap longer than what arrived", {1, 200}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script = std::make_shared<Script>();
        playOn(48000, 2);
        feedSequence(c.sequence);
        EXPECT_FLOAT_EQ(engine->dropRate(), c.ratio);
        engine.reset();
    }
    EXPECT_EQ(log.countPrefix(QStringLiteral("AudioRender OUT: Weird, same sequence ID 10")), 1);

    // After a restart the first number follows nothing.
    script = std::make_shared<Script>();
    playOn(48000, 2);
    feedSequence({100, 101});
    engine->stop();
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return opensOf(Direction::Output) == 2 && engine->isPlaying(); }, 5000));
    feedSequence({5000, 5001});
    EXPECT_FLOAT_EQ(engine->dropRate(), 0);
}

TEST_F(Playback, DropRateAveragesWithThePreviousRatio)
{
    playOn(48000, 2);
    EXPECT_FLOAT_EQ(engine->dropRate(), 0);
    feedSequence({0, 1, 2, 3, 4, 6, 7, 8, 9, 10});
    EXPECT_FLOAT_EQ(engine->dropRate(), 0.1f);
    feedSequence({11, 12, 14, 16, 17, 18, 20, 21, 22, 23});
    EXPECT_FLOAT_EQ(engine->dropRate(), 0.2f);
    EXPECT_FLOAT_EQ(engine->dropRate(), 0);
}

// What a device of each format plays is the tone libopus decodes, at its level.
TEST_F(Playback, DevicesOfOtherFormatsGetTheToneConverted)
{
    struct Case
    {
        unsigned rate;
        unsigned channels;
    };
    OpusSource source(1000, 0.5);
    const auto packets = source.packets(30);
    const std::vector<std::int16_t> reference = OpusSource::decode(packets);
    const double expected = level(reference.data() + 2 * 4800, 4800, 2, 48000, 1000);
    ASSERT_GT(expected, 0.45);
    for (const Case& c : std::vector<Case>{{48000, 2}, {44100, 2}, {48000, 1}, {16000, 1}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        script = std::make_shared<Script>();
        playOn(c.rate, c.channels);
        feed(OpusSource::datagrams(packets, 1));
        const std::vector<std::int16_t> out = play(c.rate / 2);
        // The second 100 ms, well past the decoder's start.
        const std::size_t from = std::size_t{c.rate} / 10 * c.channels;
        for (unsigned channel = 0; channel < c.channels; ++channel) {
            EXPECT_NEAR(level(out.data() + from, c.rate / 10, c.channels, c.rate, 1000, channel), expected, 0.03);
            EXPECT_LT(level(out.data() + from, c.rate / 10, c.channels, c.rate, 3000, channel), 0.01);
        }
        engine.reset();
    }
}

TEST_F(Playback, GainSaturatesInsteadOfWrapping)
{
    playOn(48000, 2);
    OpusSource source(500, 0.9);
    const auto packets = source.packets(4);
    const std::vector<std::int16_t> reference = OpusSource::decode(packets);
    engine->setOutGain(2.0f);
    feed(OpusSource::datagrams(packets, 1));
    const std::vector<std::int16_t> out = play(reference.size() / 2);
    ASSERT_GE(out.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i)
        ASSERT_EQ(out[i], std::clamp(reference[i] * 2, -32768, 32767)) << i;
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 32767);
    EXPECT_EQ(*std::min_element(out.begin(), out.end()), -32768);
}

// Muted, the session plays out at the device's pace, unheard; a notification is heard.
TEST_F(Playback, MuteDrainsTheRingSilently)
{
    playOn(48000, 2);
    OpusSource source(1000, 0.5);
    engine->setOutMuted(true);
    feed(OpusSource::datagrams(source.packets(10), 1));
    ASSERT_EQ(engine->playbackBuffered(), 19200u);
    std::vector<std::int16_t> period;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(script->tick(Direction::Output, 0, 160, &period));
        ASSERT_TRUE(std::all_of(period.begin(), period.end(), [](std::int16_t s) { return s == 0; }));
        EXPECT_EQ(engine->playbackBuffered(), 19200u - 320u * static_cast<unsigned>(i + 1));
    }
    EXPECT_GT(engine->playInactivityNotification(), 0u);
    const std::vector<std::int16_t> out = play(24000);
    EXPECT_GT(level(out, 2, 48000, 740), 0.2);
}

TEST_F(Playback, BacklogIsCutToOneHundredMillisecondsAtTheFirstPeriod)
{
    make({Script::device("Speaker", 2, 0, 48000)}, 0, 0);
    OpusSource source(1000, 0.5);
    // Sound arrives before the output opens.
    feed(OpusSource::datagrams(source.packets(30), 1));
    ASSERT_EQ(engine->playbackBuffered(), 57600u);
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
    ASSERT_TRUE(script->tick(Direction::Output, 0, 160));
    EXPECT_EQ(engine->playbackBuffered(), 9600u - 320u);
    EXPECT_TRUE(log.hasPrefix(QStringLiteral("AudioRender OUT: Syncing buffer after reopen")));
    // Later periods leave the backlog alone.
    ASSERT_TRUE(script->tick(Direction::Output, 0, 160));
    EXPECT_EQ(engine->playbackBuffered(), 9600u - 640u);
}

// A backlog above 100 ms is cut again once the trim interval has passed since the last cut.
TEST_F(Playback, BacklogIsCutAgainAfterTheTrimInterval)
{
    make({Script::device("Speaker", 2, 0, 48000)}, 0, 0);
    engine->setTimings({2ms, 10ms, 5ms, 20ms, 10000ms, 50ms});
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
    ASSERT_TRUE(script->tick(Direction::Output, 0, 160));
    OpusSource source(1000, 0.5);
    feed(OpusSource::datagrams(source.packets(20), 1));
    ASSERT_TRUE(script->tick(Direction::Output, 0, 160));
    EXPECT_EQ(engine->playbackBuffered(), 38400u - 320u);
    advance(49ms);
    ASSERT_TRUE(script->tick(Direction::Output, 0, 160));
    EXPECT_EQ(engine->playbackBuffered(), 38400u - 640u);
    EXPECT_FALSE(log.hasPrefix(QStringLiteral("AudioRender OUT: Trimming buffer, readPos:")));
    advance(1ms);
    ASSERT_TRUE(script->tick(Direction::Output, 0, 160));
    EXPECT_EQ(engine->playbackBuffered(), 9600u - 320u);
    EXPECT_EQ(log.countPrefix(QStringLiteral("AudioRender OUT: Trimming buffer, readPos:")), 1);

    // The next interval counts from that cut.
    feed(OpusSource::datagrams(source.packets(20), 21));
    advance(49ms);
    ASSERT_TRUE(script->tick(Direction::Output, 0, 160));
    EXPECT_EQ(engine->playbackBuffered(), 9600u + 38400u - 640u);
    EXPECT_EQ(log.countPrefix(QStringLiteral("AudioRender OUT: Trimming buffer, readPos:")), 1);
    advance(1ms);
    ASSERT_TRUE(script->tick(Direction::Output, 0, 160));
    EXPECT_EQ(engine->playbackBuffered(), 9600u - 320u);
    EXPECT_EQ(log.countPrefix(QStringLiteral("AudioRender OUT: Trimming buffer, readPos:")), 2);
}

// Left to its own timings, the engine's statistics window is 10 s and its trim interval 5 s.
TEST_F(Playback, StatisticsAndTrimKeepTheirRealTimes)
{
    EXPECT_EQ(AudioRender::Timings{}.statisticsWindow, 10s);
    EXPECT_EQ(AudioRender::Timings{}.trimInterval, 5s);
    make({Script::device("Speaker", 2, 0, 48000)}, 0, 0, false);
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
    // The first period opens the trim's interval, the first datagram the statistics' window.
    ASSERT_TRUE(script->tick(Direction::Output, 0, 160));
    OpusSource source(1000, 0.5);
    feed(OpusSource::datagrams(source.packets(20), 1));
    advance(4999ms);
    ASSERT_TRUE(script->tick(Direction::Output, 0, 160));
    EXPECT_FALSE(log.hasPrefix(QStringLiteral("AudioRender OUT: Trimming buffer")));
    advance(1ms);
    ASSERT_TRUE(script->tick(Direction::Output, 0, 160));
    EXPECT_TRUE(log.hasPrefix(QStringLiteral("AudioRender OUT: Trimming buffer")));
    advance(4999ms);
    feed(OpusSource::datagrams(source.packets(1), 21));
    EXPECT_FALSE(log.hasPrefix(QStringLiteral("AudioRender OUT: RX 10s:")));
    advance(1ms);
    feed(OpusSource::datagrams(source.packets(1), 22));
    EXPECT_TRUE(log.hasPrefix(QStringLiteral("AudioRender OUT: RX 10s: received 21 lost 0 (0.00%)")));
}

TEST_F(Playback, NotificationPlaysFadesAndDucksTheSession)
{
    playOn(48000, 2);
    const std::uint64_t duration = engine->playInactivityNotification();
    EXPECT_EQ(duration, 800u);
    // Stopped before a period mixed it: never heard.
    engine->stopNotification();
    std::vector<std::int16_t> out = play(4800);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));

    // Over the session: the session is silent while the sound plays at full level, and
    // back once it has ended.
    OpusSource source(1000, 0.3);
    feed(OpusSource::datagrams(source.packets(60), 1));
    EXPECT_EQ(engine->playInactivityNotification(), duration);
    out = play(48000);
    const std::int16_t* middle = out.data() + 2 * 19200;
    EXPECT_GT(level(middle, 4800, 2, 48000, 740), 0.3);
    EXPECT_LT(level(middle, 4800, 2, 48000, 1000), 0.01);
    const std::int16_t* after = out.data() + 2 * 43200;
    EXPECT_NEAR(level(after, 4800, 2, 48000, 1000), 0.3, 0.03);
    EXPECT_LT(level(after, 4800, 2, 48000, 740), 0.01);

    // Stopped while heard: it fades out within 240 frames.
    engine->stopNotification();
    EXPECT_EQ(engine->playInactivityNotification(), duration);
    out = play(4800);
    engine->stopNotification();
    out = play(480);
    const std::int16_t* tail = out.data() + 2 * 240;
    const double rest = level(tail, 240, 2, 48000, 740);
    EXPECT_LT(rest, 0.01);
}

TEST_F(Playback, NotificationIsConvertedForTheDevice)
{
    playOn(44100, 2);
    ASSERT_EQ(engine->playInactivityNotification(), 800u);
    const std::vector<std::int16_t> out = play(44100);
    EXPECT_NEAR(level(out.data() + 2 * 8820, 8820, 2, 44100, 740), 0.4, 0.04);
    // The list chunk is no sound: the first frames are the fade-in from silence.
    EXPECT_LT(std::abs(out[0]) + std::abs(out[1]), 200);
}

TEST_F(Playback, StatisticsLinesFollowEachWindow)
{
    make({Script::device("Speaker", 2, 0, 48000), Script::device("Mic", 0, 2, 48000)}, 0, 1);
    AudioRender::Timings timings{2ms, 10ms, 5ms, 20ms, 100ms, 5000ms};
    engine->setTimings(timings);
    engine->start();
    ASSERT_TRUE(waitUntil([&] { return engine->isPlaying(); }, 5000));
    OpusSource source(1000, 0.3);
    const auto datagrams = OpusSource::datagrams(source.packets(4), 1);
    feed({datagrams[0], datagrams[1]});
    advance(99ms);
    feed({datagrams[3]});
    EXPECT_FALSE(log.hasPrefix(QStringLiteral("AudioRender OUT: RX 10s:")));
    advance(1ms);
    // No capture ran and nothing underran: the playback line alone.
    feed({OpusSource::datagram(5, source.packets(1)[0])});
    ASSERT_TRUE(
        log.hasPrefix(QStringLiteral("AudioRender OUT: RX 10s: received 3 lost 1 (25.00%) | out buffer 60 ms")));
    EXPECT_FALSE(log.hasPrefix(QStringLiteral("AudioRender IN: TX 10s:")));

    // The next window counts from that line. A datagram that is no RTP counts nothing, but
    // looks at the window all the same.
    ASSERT_TRUE(script->tick(Direction::Output, cUnderflow, 160));
    const std::uint8_t noRtp[1] = {0};
    advance(99ms);
    EXPECT_FALSE(engine->decodePacket(noRtp, sizeof noRtp));
    EXPECT_EQ(log.countPrefix(QStringLiteral("AudioRender OUT: RX 10s:")), 1);
    advance(1ms);
    feed({OpusSource::datagram(6, source.packets(1)[0])});
    EXPECT_TRUE(log.hasPrefix(QStringLiteral("AudioRender OUT: RX 10s: received 1 lost 0 (0.00%)")));
    EXPECT_TRUE(
        log.hasPrefix(QStringLiteral("AudioRender IN: TX 10s: sent 0 frames, peak -inf dBFS | capture cb 0, over "
                                     "period 0 (max 0.00 ms) | xruns in 0 out 1")));
}

} // namespace
