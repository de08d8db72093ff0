#include "audio/NoiseGate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Core::Audio::NoiseGate;

// The gate output of a steady mono level held long enough to open.
std::int16_t steadyOutput(float sensitivity, std::int16_t level)
{
    NoiseGate gate(48000, 1, sensitivity, 25, 150, 200);
    std::vector<std::int16_t> block(4000, level);
    gate.process(block.data(), block.size());
    return block.back();
}

TEST(NoiseGate, OpensAtTheThresholdOfItsSensitivity)
{
    struct Case
    {
        float sensitivity;
        std::int16_t below;
        std::int16_t atOrAbove;
    };
    // Thresholds: -60 dBFS at 0 (32.8 of 32768), -42.5 at 0.5 (245.7), -28.5 at 0.9 (1231.4).
    for (const Case& c : {Case{0.0f, 32, 33}, Case{-0.4f, 32, 33}, Case{0.5f, 245, 246}, Case{0.9f, 1231, 1232},
                          Case{1.5f, 1231, 1232}}) {
        SCOPED_TRACE(c.sensitivity);
        EXPECT_EQ(steadyOutput(c.sensitivity, c.below), 0);
        EXPECT_EQ(steadyOutput(c.sensitivity, c.atOrAbove), c.atOrAbove);
    }
}

TEST(NoiseGate, SensitivityChangesTakeEffectOnTheNextBlock)
{
    NoiseGate gate(48000, 1, 0.9f, 25, 150, 200);
    std::vector<std::int16_t> block(4000, 500);
    gate.process(block.data(), block.size());
    EXPECT_EQ(block.back(), 0);
    gate.setSensitivity(0.0f);
    std::fill(block.begin(), block.end(), 500);
    gate.process(block.data(), block.size());
    EXPECT_EQ(block.back(), 500);
}

// 48 kHz, attack 25 ms, hold 200 ms, release 150 ms: the gain reaches 1 after 1200 open
// frames, stays 9600 frames after the gate closed, then falls to 0 in 7200 frames.
TEST(NoiseGate, AttackHoldAndReleaseFrameCounts)
{
    NoiseGate gate(48000, 1, 0.9f, 25, 150, 200);
    constexpr std::size_t cLoud = 3000;
    constexpr std::size_t cQuiet = 20000;
    // Loud above the open level, then a level below the close level that shows the gain.
    std::vector<std::int16_t> samples(cLoud + cQuiet, 600);
    std::fill(samples.begin(), samples.begin() + cLoud, 1300);
    gate.process(samples.data(), samples.size());

    std::size_t fullGain = 0;
    while (fullGain < cLoud && samples[fullGain] != 1300)
        ++fullGain;
    EXPECT_GE(fullGain, 1199u);
    EXPECT_LE(fullGain, 1203u);

    std::size_t falling = cLoud;
    while (falling < samples.size() && samples[falling] == 600)
        ++falling;
    std::size_t silent = falling;
    while (silent < samples.size() && samples[silent] != 0)
        ++silent;
    // The envelope first decays to the close level (under 800 frames from this level).
    EXPECT_GE(falling - cLoud, 9600u);
    EXPECT_LE(falling - cLoud, 9600u + 800u);
    EXPECT_GE(silent - falling, 7180u);
    EXPECT_LE(silent - falling, 7201u);
}

TEST(NoiseGate, ScalesSamplesByTheGainTruncatingTowardZero)
{
    // 1 kHz with a 2 ms attack: the gain steps by 0.5 per open frame.
    NoiseGate half(1000, 2, 0.0f, 2, 150, 200);
    std::vector<std::int16_t> frames = {20000, 3, 20000, 3, -20000, -3};
    half.process(frames.data(), 3);
    // The first loud frame after quiet opens and closes the gate again; it opens for good
    // on the next one.
    EXPECT_EQ(frames, (std::vector<std::int16_t>{0, 0, 10000, 1, -20000, -3}));

    NoiseGate full(48000, 1, 0.0f, 25, 150, 200);
    std::vector<std::int16_t> loud(2000, -32768);
    full.process(loud.data(), loud.size());
    EXPECT_EQ(loud.back(), -32768);
    std::vector<std::int16_t> top(10, 32767);
    full.process(top.data(), top.size());
    EXPECT_EQ(top.back(), 32767);
}

TEST(NoiseGate, NothingHappensWithoutFramesOrChannels)
{
    NoiseGate none(48000, 0, 0.0f, 25, 150, 200);
    std::vector<std::int16_t> block(100, 5000);
    none.process(block.data(), block.size());
    EXPECT_EQ(block, std::vector<std::int16_t>(100, 5000));
    NoiseGate gate(48000, 1, 0.0f, 25, 150, 200);
    gate.process(block.data(), 0);
    EXPECT_EQ(block, std::vector<std::int16_t>(100, 5000));
}

} // namespace
