#pragma once

#include <cstdint>

namespace Core::Audio {

// Silences the microphone between words: an envelope follower with open and close
// thresholds 6 dB apart, a hold after closing and linear gain ramps. One thread at a time.
class NoiseGate
{
public:
    NoiseGate(float sampleRate, int channels, float sensitivity, int attackMs, int releaseMs, int holdMs);

    // 0 gives the lowest threshold (-60 dBFS), 0.9 and above the highest (-28.5 dBFS).
    void setSensitivity(float sensitivity);
    // Gates interleaved samples of the gate's channel count in place.
    void process(std::int16_t* samples, std::uint64_t frames);

private:
    float _sensitivity = 0;
    float _samplePeriod;
    float _openThresholdDb = 0;
    float _closeThresholdDb = 0;
    float _openLevel = 0;
    float _closeLevel = 0;
    float _envelopeDecay = 0;
    float _decayFrames;
    float _attackStep;
    float _releaseStep;
    float _holdTime;
    float _gain = 0;
    float _envelope = 0;
    float _timeSinceClose = 0;
    std::int32_t _channels;
    bool _open = false;
};

} // namespace Core::Audio
