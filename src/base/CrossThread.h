#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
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

// As call, but waits at most timeoutMs for context's thread to take the work up: a thread
// that is blocked (perhaps waiting for the caller) or whose object went gets nothing done,
// and the work then never runs. Work that has begun is waited for to its end.
template <typename Work>
auto callWithin(QObject* context, int timeoutMs, Work&& work) -> std::optional<decltype(work())>
{
    using Result = decltype(work());
    static_assert(!std::is_void_v<Result>, "the result tells whether the work ran");
    QThread* target = context->thread();
    if (target == QThread::currentThread() || !target->isRunning())
        return work();
    struct Handover
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool begun = false;
        bool abandoned = false;
        std::optional<Result> result;
    };
    auto handover = std::make_shared<Handover>();
    QMetaObject::invokeMethod(
        context,
        [handover, work = std::forward<Work>(work)]() mutable {
            {
                const std::lock_guard<std::mutex> lock(handover->mutex);
                if (handover->abandoned)
                    return;
                handover->begun = true;
            }
            Result result = work();
            const std::lock_guard<std::mutex> lock(handover->mutex);
            handover->result = std::move(result);
            handover->changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(handover->mutex);
    if (!handover->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return handover->begun || handover->result.has_value(); })) {
        handover->abandoned = true;
        return std::nullopt;
    }
    handover->changed.wait(lock, [&] { return handover->result.has_value(); });
    return std::move(handover->result);
}

} // namespace CrossThread
