/*
 * Mutes the quiet stretches of 16-bit sound in place, frame by frame. The constructor turns the
 * times into per-frame steps and setSensitivity derives the levels, so process is left with
 * comparing, adding and scaling. Open state, envelope and gain carry over from call to call, so a
 * stream can be passed in consecutive blocks.
 */
#include "audio/NoiseGate.h"

#include <algorithm>
#include <cmath>

namespace Core::Audio {

namespace {

float toUnit(std::int16_t sample)
{
    return std::clamp(static_cast<float>(sample) / 32768.0f, -1.0f, 1.0f);
}

} // namespace

NoiseGate::NoiseGate(float sampleRate, int channels, float sensitivity, int attackMs, int releaseMs, int holdMs)
    : _samplePeriod(1.0f / sampleRate),
      _decayFrames(sampleRate / 75.0f),
      _attackStep(1.0f / (sampleRate * static_cast<float>(attackMs) / 1000.0f)),
      _releaseStep(1.0f / (sampleRate * static_cast<float>(releaseMs) / 1000.0f)),
      _holdTime(static_cast<float>(holdMs) / 1000.0f),
      _channels(channels)
{
    setSensitivity(sensitivity);
}

void NoiseGate::setSensitivity(float sensitivity)
{
    // The powers of ten are taken here only, never per sample.
    _sensitivity = std::clamp(sensitivity, 0.0f, 0.9f);
    // Sensitivity 0.5 opens at 35 * 0.5 - 60 = -42.5 dB and closes at -48.5 dB.
    _openThresholdDb = 35.0f * _sensitivity - 60.0f;
    _closeThresholdDb = _openThresholdDb - 6.0f;
    _openLevel = std::pow(10.0f, _openThresholdDb / 20.0f);
    _closeLevel = std::pow(10.0f, _closeThresholdDb / 20.0f);
    // The envelope falls from the open to the close level in _decayFrames frames, 640 at 48 kHz,
    // so the dips between wave peaks do not close the gate.
    _envelopeDecay = (_openLevel - _closeLevel) / _decayFrames;
}

void NoiseGate::process(std::int16_t* samples, std::uint64_t frames)
{
    if (_channels <= 0)
        return;
    const auto channels = static_cast<std::uint64_t>(_channels);
    for (std::uint64_t frame = 0; frame < frames; ++frame) {
        std::int16_t* s = samples + frame * channels;
        float peak = 0;
        for (std::uint64_t c = 0; c < channels; ++c)
            peak = std::max(peak, std::fabs(toUnit(s[c])));
        if (!_open && peak >= _openLevel)
            _open = true;
        // The envelope as the previous frame left it.
        if (_open && _envelope < _closeLevel) {
            _open = false;
            _timeSinceClose = 0;
        }
        _envelope = std::max(_envelope, peak) - _envelopeDecay;
        if (_open) {
            _gain = std::min(_gain + _attackStep, 1.0f);
        } else {
            _timeSinceClose += _samplePeriod;
            // Until the hold has passed the gain stays where it was; only then does it ramp down.
            if (_timeSinceClose > _holdTime)
                _gain = std::max(_gain - _releaseStep, 0.0f);
        }
        for (std::uint64_t c = 0; c < channels; ++c) {
            const float value = std::clamp(toUnit(s[c]) * _gain * 32768.0f, -32768.0f, 32767.0f);
            s[c] = static_cast<std::int16_t>(value);
        }
    }
}

} // namespace Core::Audio
