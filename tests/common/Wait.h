#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdlib>
#include <functional>

namespace TestEnv {

// A wait's bound is what an idle machine needs; a busy machine or instrumented code gets a
// multiple of it: VTRL_TEST_SLACK, 4 unless set. Only a wait that fails lasts longer for it.
inline qint64 slackBound(qint64 timeoutMs)
{
    static const int slack = [] {
        const char* value = std::getenv("VTRL_TEST_SLACK");
        const int parsed = value ? std::atoi(value) : 0;
        return parsed > 0 ? parsed : 4;
    }();
    return timeoutMs * slack;
}

// Bounded wait that keeps the test thread's events running: signals from other threads
// arrive there as queued calls.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const qint64 bound = slackBound(timeoutMs);
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > bound)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Lets a short while of events run, for checks that something does not happen.
inline void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

} // namespace TestEnv
