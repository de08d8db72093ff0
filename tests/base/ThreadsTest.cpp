#include "base/CrossThread.h"
#include "base/LoopThread.h"
#include "base/ThreadName.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// A thread with an event loop and an object living on it.
struct Loop
{
    Loop()
    {
        thread.start();
        object.moveToThread(&thread);
    }
    ~Loop() { thread.stop(); }
    LoopThread thread{QStringLiteral("vtrl-test-loop")};
    QObject object;
};

TEST(CrossThread, CallRunsOnTheTargetThreadAndReturnsItsResult)
{
    Loop loop;
    const Qt::HANDLE caller = QThread::currentThreadId();
    const Qt::HANDLE ranOn = CrossThread::call(&loop.object, [] { return QThread::currentThreadId(); });
    EXPECT_NE(ranOn, caller);
    EXPECT_EQ(CrossThread::call(&loop.object, [] { return 42; }), 42);
}

// A blocking queued call from the loop's own thread would wait for itself.
TEST(CrossThread, CallFromTheTargetThreadItselfRunsAtOnce)
{
    Loop loop;
    const int nested =
        CrossThread::call(&loop.object, [&loop] { return CrossThread::call(&loop.object, [] { return 7; }) + 1; });
    EXPECT_EQ(nested, 8);
}

TEST(CrossThread, CallOnAThreadThatIsNotRunningRunsHere)
{
    QThread stopped;
    auto object = std::make_unique<QObject>();
    object->moveToThread(&stopped);
    EXPECT_EQ(CrossThread::call(object.get(), [] { return QThread::currentThreadId(); }), QThread::currentThreadId());
}

TEST(CrossThread, PostNeverWaitsAndRunsOnTheTarget)
{
    Loop loop;
    std::atomic<Qt::HANDLE> ranOn{nullptr};
    std::atomic<bool> release{false};
    // The first task holds the loop; the post must return while it still does.
    CrossThread::post(&loop.object, [&release] {
        while (!release.load())
            std::this_thread::yield();
    });
    CrossThread::post(&loop.object, [&ranOn] { ranOn = QThread::currentThreadId(); });
    EXPECT_EQ(ranOn.load(), nullptr);
    release = true;
    CrossThread::call(&loop.object, [] {});
    EXPECT_NE(ranOn.load(), nullptr);
    EXPECT_NE(ranOn.load(), QThread::currentThreadId());
}

// The bounded call gives up on a thread that does not come to it, and then the work never
// runs; work that has begun is waited for, however long it takes.
TEST(CrossThread, CallWithinRunsInTimeOrNotAtAll)
{
    Loop loop;
    EXPECT_EQ(CrossThread::callWithin(&loop.object, 5000, [] { return 42; }), std::optional<int>(42));
    EXPECT_EQ(CrossThread::callWithin(&loop.object, 1000,
                                      [] {
                                          QThread::msleep(1500);
                                          return 7;
                                      }),
              std::optional<int>(7));

    std::atomic<bool> release{false};
    std::atomic<bool> ran{false};
    CrossThread::post(&loop.object, [&release] {
        while (!release.load())
            std::this_thread::yield();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(CrossThread::callWithin(&loop.object, 200,
                                      [&ran] {
                                          ran = true;
                                          return 1;
                                      }),
              std::nullopt);
    EXPECT_GE(clock.elapsed(), 200);
    release = true;
    CrossThread::call(&loop.object, [] {});
    EXPECT_FALSE(ran.load());
    // At once on the target's own thread.
    EXPECT_EQ(
        CrossThread::call(&loop.object, [&loop] { return CrossThread::callWithin(&loop.object, 0, [] { return 3; }); }),
        std::optional<int>(3));
}

TEST(ThreadName, NamesTheCallingThreadCutToFifteenBytes)
{
    char name[32] = {};
    std::thread([&name] {
        setCurrentThreadName("vtrl-a-rather-long-thread-name");
        pthread_getname_np(pthread_self(), name, sizeof name);
    }).join();
    EXPECT_STREQ(name, "vtrl-a-rather-l");
}

TEST(ThreadName, LoopThreadsTakeTheirName)
{
    Loop loop;
    char name[32] = {};
    CrossThread::call(&loop.object, [&name] { pthread_getname_np(pthread_self(), name, sizeof name); });
    EXPECT_STREQ(name, "vtrl-test-loop");
}

} // namespace
