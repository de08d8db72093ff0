#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace TestEnv {

// Whether the GUI thread keeps drawing: a 10 ms timer on it and the longest time between
// two of its ticks, up to now. The bound checks hold it to is generous, since a busy
// machine delays timers, yet far below the waits it guards against (seconds).
class GuiGaps : public QObject
{
public:
    static constexpr qint64 cBoundMs = 500;

    GuiGaps()
    {
        _clock.start();
        _timer.setTimerType(Qt::PreciseTimer);
        connect(&_timer, &QTimer::timeout, this, [this] {
            const qint64 now = _clock.elapsed();
            _longest = std::max(_longest, now - _last);
            _last = now;
        });
        _timer.start(10);
    }

    qint64 longest() const { return std::max(_longest, _clock.elapsed() - _last); }

private:
    QElapsedTimer _clock;
    QTimer _timer;
    qint64 _last = 0;
    qint64 _longest = 0;
};

} // namespace TestEnv
