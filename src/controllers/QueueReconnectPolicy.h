#pragma once

#include <chrono>
#include <functional>

namespace Controllers {

// When the game-queue socket may be opened again. Attempts back off from 1 s to 70 s; a
// quiet spell of more than 140 s starts over, and an attempt that comes early is deferred to
// the end of the last attempt's wait without counting. Time is monotonic and injected, so a
// wall-clock jump changes nothing. GUI thread only.
class QueueReconnectPolicy
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Decision
    {
        // False: wait deferMs, then ask again.
        bool attempt = true;
        // The wait before the next attempt when this one fails at once.
        int delayMs = 0;
        int deferMs = 0;
    };

    explicit QueueReconnectPolicy(Clock clock = &std::chrono::steady_clock::now);

    // A forced start: the next attempt is the first.
    void reset() { _counter = 0; }
    Decision next();
    int counter() const { return _counter; }

    static constexpr int cMinDelayMs = 1000;
    static constexpr int cMaxDelayMs = 70000;
    static constexpr std::chrono::milliseconds cResetAfter{140001};

private:
    Clock _clock;
    int _counter = 0;
    int _lastDelayMs = 0;
    std::chrono::steady_clock::time_point _lastAttempt;
};

} // namespace Controllers
