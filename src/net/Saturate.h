#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Core::Net {

// A measured value as a 32-bit field of a report: truncated toward zero, pinned to the
// range, and 0 for not-a-number, so no conversion is ever undefined.
inline std::int32_t saturatedInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace Core::Net
