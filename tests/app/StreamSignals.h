#pragma once

#include <QImage>
#include <QtGlobal>

#include <vector>

// What the local service's stream shows and plays, as a user's screen and speaker get it.
namespace StreamSignals {

struct Tone
{
    double rms = 0;
    double hertz = 0;
};

// The loudness and the pitch (from the zero crossings) of mono samples at 48 kHz.
Tone measureTone(const std::vector<qint16>& samples);

// How many of the colour bars of the stream's test pattern, left to right, a line across the
// screen at height y passes in order (6 when the picture is there).
int barsInOrder(const QImage& screen, int y);

} // namespace StreamSignals
