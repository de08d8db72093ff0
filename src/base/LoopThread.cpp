/*
 * Runs an event loop until stop() and joins the thread before destruction, because Qt aborts when
 * a running QThread is destroyed.
 */
#include "base/LoopThread.h"

LoopThread::LoopThread(const QString& name, QObject* parent)
    : QThread(parent)
{
    setObjectName(name);
}

LoopThread::~LoopThread()
{
    stop();
}

void LoopThread::stop()
{
    quit();
    wait();
    _ended.load(std::memory_order_acquire);
}

void LoopThread::run()
{
    _ended.store(false, std::memory_order_relaxed);
    exec();
    _ended.store(true, std::memory_order_release);
}
