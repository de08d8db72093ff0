#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace TestEnv {

// Bounded wait that keeps the test thread's events running: signals from other threads
// arrive there as queued calls.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Lets a short while of events run, for checks that something does not happen.
inline void settle(int ms)
{
    waitUntil([] { return false; }, ms);
}

} // namespace TestEnv
