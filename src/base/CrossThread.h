#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <type_traits>
#include <utility>

// The one way to run work on another object's thread. Both run the call at once when the
// caller is already on that thread: a blocking queued call from the target's own thread
// would wait for itself forever.
namespace CrossThread {

// Runs work on context's thread and waits for its result. When that thread is not
// running (not started yet, or finished), nobody else can be inside the object: the
// work runs here.
template <typename Work>
auto call(QObject* context, Work&& work) -> decltype(work())
{
    QThread* target = context->thread();
    if (target == QThread::currentThread() || !target->isRunning())
        return work();
    using Result = decltype(work());
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::BlockingQueuedConnection, &result);
        return result;
    }
}

// Runs work on context's thread without waiting; at once when already there.
template <typename Work>
void post(QObject* context, Work&& work)
{
    if (context->thread() == QThread::currentThread())
        std::forward<Work>(work)();
    else
        QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::QueuedConnection);
}

} // namespace CrossThread
