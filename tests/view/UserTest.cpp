#include "view/User.h"
#include "common/Wait.h"
#include "view/UserView.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(UserTest, PageSpinnerCountsExactlyUnderConcurrentRaisesAndLowers)
{
    Core::User user;
    constexpr int cThreads = 8;
    constexpr int cRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < cThreads; ++t) {
        threads.emplace_back([&user] {
            for (int i = 0; i < cRounds; ++i) {
                user.enablePageSpinner(true);
                user.enablePageSpinner(true);
                user.enablePageSpinner(false);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(user.pageSpinner(), cThreads * cRounds);
}

TEST(UserTest, PageSpinnerNeverGoesBelowZero)
{
    Core::User user;
    user.enablePageSpinner(false);
    user.enablePageSpinner(false);
    EXPECT_EQ(user.pageSpinner(), 0);
    user.enablePageSpinner(true);
    EXPECT_EQ(user.pageSpinner(), 1);
}

TEST(UserTest, PageSpinnerChangeArrivesOnTheUsersThread)
{
    Core::User user;
    QThread* seenOn = nullptr;
    std::vector<int> counts;
    QObject::connect(
        &user, &Core::User::pageSpinnerChanged, &user,
        [&](int count) {
            seenOn = QThread::currentThread();
            counts.push_back(count);
        },
        Qt::DirectConnection);
    std::thread worker([&user] { user.enablePageSpinner(true); });
    worker.join();
    EXPECT_TRUE(counts.empty()) << "delivered before the user's thread ran its events";
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !counts.empty(); }, 2000));
    EXPECT_EQ(seenOn, user.thread());
    EXPECT_EQ(counts, std::vector<int>{1});
}

TEST(UserTest, ViewIsAChildThatStartsSignedOut)
{
    Core::User user;
    ASSERT_NE(user.view(), nullptr);
    EXPECT_EQ(user.view()->parent(), &user);
    EXPECT_FALSE(user.view()->signedIn());
}

} // namespace
