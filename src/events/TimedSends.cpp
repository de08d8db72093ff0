#include "events/TimedSends.h"

namespace Core::Events {

TimedSends::TimedSends(QObject* parent)
    : QObject(parent)
{
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, [this] {
        // The pause is over: the front send goes, then whatever needs no pause of its own.
        _queue.front().pause = std::chrono::milliseconds(0);
        _drain();
    });
}

void TimedSends::post(std::chrono::milliseconds pauseBefore, std::function<void()> send)
{
    _queue.push_back({pauseBefore, std::move(send)});
    if (!_timer.isActive())
        _drain();
}

void TimedSends::_drain()
{
    while (!_queue.empty()) {
        if (_queue.front().pause.count() > 0) {
            _timer.start(_queue.front().pause);
            return;
        }
        const std::function<void()> send = std::move(_queue.front().send);
        _queue.pop_front();
        send();
    }
}

} // namespace Core::Events
