#pragma once

#include <cstdint>
#include <limits>

namespace Core::Video {

// The five moments of one video frame's way to the screen, in steady-clock nanoseconds:
// group complete, handed to the codec, handed to the renderer, paint start, paint end.
struct frameTimestamp
{
    static constexpr std::int64_t cUnset = std::numeric_limits<std::int64_t>::max();
    static constexpr int cPoints = 5;

    std::int64_t points[cPoints] = {cUnset, cUnset, cUnset, cUnset, cUnset};
};

} // namespace Core::Video
