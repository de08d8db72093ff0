/*
 * Drives the input layer through its life cycle and through changes of focus. One test builds an
 * Events object of its own; the others use the fixture's controller, reading window reports from
 * the messages sent and the gesture state from the platform. Effects that arrive later are polled
 * for with a time limit.
 */
#include "StreamFixture.h"

#include "events/GamepadGesturePolicy.h"
#include "platform/mac/os/GameControllers.h"
#include "view/EventFilter.h"

#include <QKeyEvent>

#include <linux/input-event-codes.h>

#include <thread>

TEST_F(StreamFixture, BeforeInitNothingIsConsumed)
{
    Core::Events::Events events(window.get(), controller.get(), TestEnv::platform());
    events.setEventFilterTarget(window.get());
    // Starting before init() does not enable input at once, yet after the deinit() and init()
    // below input is on without another start().
    events.start();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 0x61, 0);
    EXPECT_FALSE(events.handleEvent(window.get(), &key));
    EXPECT_FALSE(events.enabled());
    events.deinit();
    EXPECT_FALSE(events.isInitialized());
    events.init();
    EXPECT_TRUE(events.handleEvent(window.get(), &key));
    EXPECT_TRUE(events.enabled());
    // A second init leaves input off until started again.
    events.init();
    EXPECT_FALSE(events.enabled());
    EXPECT_TRUE(events.isInitialized());
    events.deinit();
    EXPECT_FALSE(events.isInitialized());
}

// From another thread the report is made later on the GUI thread, with the same value;
// an unchanged one is sent only after a reset.
TEST_F(StreamFixture, WindowActivityIsReportedOnTheGuiThreadAndOnlyWhenItChanges)
{
    auto pages = [this] { return sent("stream", "page"); };
    controller->events()->resetWindowActivity();
    std::thread worker([this] { controller->events()->reportWindowActivity(false); });
    // The worker has ended before the wait begins, so the value it passed must outlive its thread.
    worker.join();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pages().size() == 1; }, 3000));
    EXPECT_EQ(pages().back()["is_focus"], false);
    EXPECT_EQ(pages().back()["is_visible"], true);

    controller->events()->reportWindowActivity(false);
    // Leaves time for an unwanted second report to arrive before the count is checked.
    TestEnv::settle(100);
    EXPECT_EQ(pages().size(), 1u);
    controller->events()->resetWindowActivity();
    controller->events()->reportWindowActivity(false);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pages().size() == 2; }, 3000));
    // Without a given value the report says is_focus true; that differs from the last false, so no
    // reset is needed.
    controller->events()->reportWindowActivity(std::nullopt);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pages().size() == 3; }, 3000));
    EXPECT_EQ(pages().back()["is_focus"], true);
}

// Controllers' system gestures are held back only while the application is active.
TEST_F(StreamFixture, GamepadGesturesFollowTheApplicationsActivity)
{
    Core::Events::installGamepadGesturePolicy();
    EXPECT_EQ(Platform::Mac::Os::GameControllers::systemGestureState(), 2);
    EXPECT_EQ(Core::Events::gamepadGestureStateForNewController(), 2);
    // The focus change arrives asynchronously, so the state is polled until it drops from 2 to 0.
    keys.focusNobody();
    ASSERT_TRUE(TestEnv::waitUntil([] { return Platform::Mac::Os::GameControllers::systemGestureState() == 0; }, 3000));
    EXPECT_EQ(Core::Events::gamepadGestureStateForNewController(), 0);
    keys.focus(window->winId());
    ASSERT_TRUE(TestEnv::waitUntil([] { return Platform::Mac::Os::GameControllers::systemGestureState() == 2; }, 3000));
}
