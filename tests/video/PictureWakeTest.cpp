#include "video/PictureWake.h"
#include "common/Wait.h"

#include <gtest/gtest.h>

#include <QThread>

#include <thread>

using Core::Video::PictureWake;
using TestEnv::settle;
using TestEnv::waitUntil;

namespace {

// Wake-ups from another thread reach the owner's thread; those that come before it looked
// fold into one, and one after it looked wakes it again.
TEST(PictureWakeTest, SignalsFromAnotherThreadWakeTheOwnerOncePerLook)
{
    PictureWake wake;
    ASSERT_TRUE(wake.ok());
    int woken = 0;
    bool onOwner = false;
    QObject::connect(&wake, &PictureWake::woken, [&] {
        ++woken;
        onOwner = QThread::currentThread() == wake.thread();
    });
    std::thread([&] {
        for (int i = 0; i < 5; ++i)
            wake.signal();
    }).join();
    ASSERT_TRUE(waitUntil([&] { return woken == 1; }, 5000));
    EXPECT_TRUE(onOwner);
    settle(50);
    EXPECT_EQ(woken, 1) << "folded signals woke more than once";
    std::thread([&] { wake.signal(); }).join();
    EXPECT_TRUE(waitUntil([&] { return woken == 2; }, 5000));
}

} // namespace
