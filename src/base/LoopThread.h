#pragma once

#include <QString>
#include <QThread>

#include <atomic>

// A named thread running an event loop for the objects moved onto it. stop() ends the loop
// and waits for the thread; the end is also handed over through an atomic, because
// QThread::wait synchronises through Qt's own wait condition, which the race detector
// cannot see.
class LoopThread : public QThread
{
public:
    explicit LoopThread(const QString& name, QObject* parent = nullptr);
    ~LoopThread() override;

    void stop();

protected:
    void run() override;

private:
    std::atomic<bool> _ended{false};
};
