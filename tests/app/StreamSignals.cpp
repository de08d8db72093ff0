/*
 * Reduces captured sound and a captured picture to a few numbers that a test can compare, without
 * keeping any state between calls.
 */
#include "StreamSignals.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace StreamSignals {

Tone measureTone(const std::vector<qint16>& samples)
{
    Tone tone;
    if (samples.empty())
        return tone;
    double sum = 0;
    int crossings = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += double(samples[i]) * samples[i];
        if (i > 0 && (samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    tone.rms = std::sqrt(sum / double(samples.size()));
    // A wave crosses zero twice per period: 880 crossings in 48000 samples, one second, give 440
    // Hz. A sample of 0 counts as positive.
    tone.hertz = crossings / 2.0 / (double(samples.size()) / 48000.0);
    return tone;
}

int barsInOrder(const QImage& screen, int y)
{
    const QRgb bars[] = {qRgb(191, 191, 0), qRgb(0, 191, 191), qRgb(0, 191, 0),
                         qRgb(191, 0, 191), qRgb(191, 0, 0),   qRgb(0, 0, 191)};
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 60 && std::abs(qGreen(a) - qGreen(b)) < 60 &&
               std::abs(qBlue(a) - qBlue(b)) < 60;
    };
    int next = 0;
    int run = 0;
    for (int x = 0; x < screen.width() && next < int(std::size(bars)); ++x) {
        // Only the next expected bar is looked for, and one pixel off its colour starts the count
        // again, so a missing bar stops the result at the bars before it.
        run = near(screen.pixel(x, y), bars[next]) ? run + 1 : 0;
        // A bar is a stretch of its colour, not a pixel of blending between two others.
        if (run >= 20) {
            ++next;
            run = 0;
        }
    }
    return next;
}

} // namespace StreamSignals
