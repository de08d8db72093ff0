#pragma once

#include <QThreadPool>

#include <functional>

namespace Cloud {

// The threads REST requests run on: a pool of their own, so that requests hanging on an
// unreachable service for their whole time-out never hold up Qt's global pool and the
// other blocking work on it. Its threads are named "vtrl-rest".
class RestPool
{
public:
    static constexpr int cThreads = 8;

    RestPool();
    // Waits for the tasks still running.
    ~RestPool();
    RestPool(const RestPool&) = delete;
    RestPool& operator=(const RestPool&) = delete;

    void start(std::function<void()> task);
    bool waitForDone(int timeoutMs = -1);
    int activeThreadCount() const;

private:
    QThreadPool _pool;
};

} // namespace Cloud
