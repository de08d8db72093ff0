#pragma once

#include <chrono>
#include <cstdint>
#include <utility>

namespace Core::Net {

// Lets a warning that could come with every frame through at most once per interval, and
// counts what it held back so that the next line tells how many there were. Not locked:
// its owner serialises the calls.
class WarningThrottle
{
public:
    explicit WarningThrottle(std::chrono::milliseconds interval = std::chrono::seconds(1))
        : _interval(interval)
    {
    }

    // The events to report, this one included, when a line is due now; 0 to stay quiet.
    std::uint64_t note()
    {
        ++_pending;
        const auto now = std::chrono::steady_clock::now();
        if (_reported && now - _last < _interval)
            return 0;
        _reported = true;
        _last = now;
        return std::exchange(_pending, 0);
    }

private:
    const std::chrono::milliseconds _interval;
    std::chrono::steady_clock::time_point _last;
    bool _reported = false;
    std::uint64_t _pending = 0;
};

} // namespace Core::Net
