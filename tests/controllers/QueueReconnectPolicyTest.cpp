#include "controllers/QueueReconnectPolicy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using Controllers::QueueReconnectPolicy;
using namespace std::chrono_literals;

namespace {

// A clock the test moves by hand.
struct ManualClock
{
    std::chrono::steady_clock::time_point now{std::chrono::hours(1000)};
    QueueReconnectPolicy::Clock fn()
    {
        return [this] { return now; };
    }
};

TEST(QueueReconnectPolicyTest, FailingAttemptsBackOffToSeventySeconds)
{
    ManualClock clock;
    QueueReconnectPolicy policy(clock.fn());
    const std::vector<int> expected = {1000, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 70000, 70000, 70000};
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        const auto decision = policy.next();
        ASSERT_TRUE(decision.attempt) << "attempt " << i;
        EXPECT_EQ(decision.delayMs, expected[i]) << "attempt " << i;
        EXPECT_LE(policy.counter(), 10);
        // Each failing attempt's retry comes when its delay is up.
        clock.now += std::chrono::milliseconds(decision.delayMs);
    }
}

TEST(QueueReconnectPolicyTest, QuietSpellsAndForcedStartsBeginAgain)
{
    struct Case
    {
        const char* name;
        std::chrono::milliseconds pause;
        bool force;
        int delayMs;
    };
    const Case cases[] = {
        {"just over 140.001 s", 140001ms, false, 1000},
        {"just under 140.001 s", 140000ms, false, 16000},
        {"forced at once", 0ms, true, 1000},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        QueueReconnectPolicy policy(clock.fn());
        // Five attempts, each when the last one's delay was up: the next delay would be 16 s.
        int last = 0;
        for (int i = 0; i < 5; ++i) {
            clock.now += std::chrono::milliseconds(last);
            last = policy.next().delayMs;
        }
        // The pause counts from the fifth attempt.
        clock.now += c.pause;
        if (c.force)
            policy.reset();
        const auto decision = policy.next();
        EXPECT_TRUE(decision.attempt) << c.name;
        EXPECT_EQ(decision.delayMs, c.delayMs) << c.name;
    }
}

TEST(QueueReconnectPolicyTest, AnEarlyAttemptIsDeferredToTheEndOfTheWaitWithoutCounting)
{
    ManualClock clock;
    QueueReconnectPolicy policy(clock.fn());
    policy.next();
    clock.now += 2000ms;
    ASSERT_EQ(policy.next().delayMs, 1000);
    clock.now += 1000ms;
    ASSERT_EQ(policy.next().delayMs, 2000);
    const int counter = policy.counter();

    // A close 300 ms after the open: 1700 ms of the 2000 ms wait remain.
    clock.now += 300ms;
    auto early = policy.next();
    EXPECT_FALSE(early.attempt);
    EXPECT_EQ(early.deferMs, 1700);
    EXPECT_EQ(policy.counter(), counter);

    // At 0.9 of the wait the attempt goes ahead with the next delay.
    clock.now += 1500ms;
    const auto due = policy.next();
    EXPECT_TRUE(due.attempt);
    EXPECT_EQ(due.delayMs, 4000);
    EXPECT_EQ(policy.counter(), counter + 1);
}

} // namespace
