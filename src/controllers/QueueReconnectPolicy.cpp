/*
 * Grants or defers each attempt by comparing the time since the last granted one with the wait set
 * then. A deferral leaves the stored state as it was.
 */
#include "controllers/QueueReconnectPolicy.h"

#include <algorithm>

namespace Controllers {

QueueReconnectPolicy::QueueReconnectPolicy(Clock clock)
    : _clock(std::move(clock)),
      _lastAttempt(_clock())
{
}

QueueReconnectPolicy::Decision QueueReconnectPolicy::next()
{
    const auto now = _clock();
    // 1000 x 2^(n-1): n = 0 and n = 1 both wait a second.
    const long long doubled = _counter <= 1 ? cMinDelayMs : (static_cast<long long>(cMinDelayMs) << (_counter - 1));
    int delay = static_cast<int>(std::clamp<long long>(doubled, cMinDelayMs, cMaxDelayMs));
    if (_counter > 0) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - _lastAttempt);
        if (elapsed >= cResetAfter) {
            _counter = 0;
            delay = cMinDelayMs;
        } else if (elapsed.count() < 0.9 * _lastDelayMs) {
            // After a wait of 4000 ms, a call at 1000 ms is deferred by 3000 ms; from 3600 ms on
            // it counts as on time.
            Decision deferred;
            deferred.attempt = false;
            deferred.delayMs = _lastDelayMs;
            deferred.deferMs = _lastDelayMs - static_cast<int>(elapsed.count());
            return deferred;
        }
    }
    _lastDelayMs = delay;
    _lastAttempt = now;
    // Stops at 10, so the shift above is at most 9 and cannot overflow.
    _counter = std::min(_counter, 9) + 1;
    Decision decision;
    decision.delayMs = delay;
    return decision;
}

} // namespace Controllers
