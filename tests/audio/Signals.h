#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Tones to feed the engine and the measure of what came out.
namespace AudioTest::Signals {

// Interleaved, every channel the same tone; amplitude as a share of full scale.
inline std::vector<std::int16_t> tone(unsigned rate, unsigned channels, std::size_t frames, double frequency,
                                      double amplitude, std::size_t firstFrame = 0)
{
    std::vector<std::int16_t> samples(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(firstFrame + i) / rate;
        const auto value =
            static_cast<std::int16_t>(std::lround(32767.0 * amplitude * std::sin(2 * M_PI * frequency * t)));
        for (unsigned c = 0; c < channels; ++c)
            samples[i * channels + c] = value;
    }
    return samples;
}

// The amplitude (share of full scale) of one frequency in one channel, by Goertzel.
inline double level(const std::int16_t* samples, std::size_t frames, unsigned channels, unsigned rate, double frequency,
                    unsigned channel = 0)
{
    if (frames == 0)
        return 0;
    const double w = 2 * M_PI * frequency / rate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double s0 = samples[i * channels + channel] / 32768.0 + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(frames);
}

inline double level(const std::vector<std::int16_t>& samples, unsigned channels, unsigned rate, double frequency,
                    unsigned channel = 0)
{
    return level(samples.data(), samples.size() / channels, channels, rate, frequency, channel);
}

} // namespace AudioTest::Signals
