#include "cloud/RestPool.h"

#include "base/ThreadName.h"

#include <utility>

namespace Cloud {

RestPool::RestPool()
{
    _pool.setMaxThreadCount(cThreads);
}

RestPool::~RestPool()
{
    _pool.waitForDone();
}

void RestPool::start(std::function<void()> task)
{
    // A pool thread cannot be named when it starts; each task names the one it runs on.
    _pool.start([task = std::move(task)] {
        setCurrentThreadName("vtrl-rest");
        task();
    });
}

bool RestPool::waitForDone(int timeoutMs)
{
    return _pool.waitForDone(timeoutMs);
}

int RestPool::activeThreadCount() const
{
    return _pool.activeThreadCount();
}

} // namespace Cloud
