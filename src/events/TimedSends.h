#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>

namespace Core::Events {

// Messages to the host that must leave in order with pauses between some of them, without
// the GUI thread ever sleeping: a send with no pause ahead of it goes out at once.
class TimedSends : public QObject
{
    Q_OBJECT
public:
    explicit TimedSends(QObject* parent = nullptr);

    // Runs send after the pause, behind everything posted before.
    void post(std::chrono::milliseconds pauseBefore, std::function<void()> send);
    bool idle() const { return _queue.empty(); }

private:
    struct Pending
    {
        std::chrono::milliseconds pause;
        std::function<void()> send;
    };

    void _drain();

    std::deque<Pending> _queue;
    QTimer _timer;
};

} // namespace Core::Events
