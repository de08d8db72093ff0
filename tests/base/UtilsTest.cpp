/*
 * Checks the text of a currency amount and the scheduling that a running thread gets from
 * setHighPriority, each against exact expected values.
 */
#include "base/Currency.h"
#include "base/ThreadPriority.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace {

TEST(Currency, UsesGeneralFormatWithSixDigits)
{
    struct Row
    {
        const char* currency;
        double amount;
        const char* text;
    };
    // Six significant digits in all, not decimals: 1234567 has seven, so it turns into
    // 1.23457e+06, while 1000.5 fits and stays plain.
    for (const Row& row : {Row{"EUR", 9.9, "EUR 9.9"}, Row{"USD", 10, "USD 10"}, Row{"USD", 1234567, "USD 1.23457e+06"},
                           Row{"GBP", 4.99, "GBP 4.99"}, Row{"JPY", 1000.5, "JPY 1000.5"}, Row{"EUR", 0, "EUR 0"}})
        EXPECT_EQ(formatCurrency(QString::fromLatin1(row.currency), row.amount), QString::fromLatin1(row.text));
}

// The thread only waits, so raising it to real time cannot starve the machine.
TEST(ThreadPriority, RaisesToRoundRobinWhenAllowed)
{
    std::mutex lock;
    std::condition_variable cv;
    bool done = false;
    std::thread worker([&] {
        std::unique_lock<std::mutex> guard(lock);
        cv.wait(guard, [&] { return done; });
    });
    // The worker is still blocked on done here, so its handle names a live thread when the policy
    // is read back.
    setHighPriority(&worker);

    int policy = 0;
    sched_param param{};
    ASSERT_EQ(pthread_getschedparam(worker.native_handle(), &policy, &param), 0);
    if (geteuid() == 0) {
        EXPECT_EQ(policy, SCHED_RR);
        EXPECT_EQ(param.sched_priority, 70);
    } else {
        EXPECT_EQ(policy, SCHED_OTHER); // refused: the thread keeps its priority
    }
    {
        // Set under the lock, or the worker could miss the wake-up between its check and its wait.
        std::lock_guard<std::mutex> guard(lock);
        done = true;
    }
    cv.notify_one();
    worker.join();
}

} // namespace
