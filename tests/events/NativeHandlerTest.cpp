#include "StreamFixture.h"

#include "events/CursorCommander.h"
#include "events/NativeHandler_Mac.h"
#include "platform/mac/os/NativeEvents.h"

#include <QGuiApplication>

#include <linux/input-event-codes.h>

#include <chrono>
#include <cmath>

namespace {

using Platform::Mac::Os::NativeEvent;
using Platform::Mac::Os::NativeEvents;
using namespace std::chrono_literals;

bool cursorBlank()
{
    return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BlankCursor;
}

} // namespace

// The pointer as the native handler reads it: the display's raw motion and the cursor's
// place, the picture of the video item as its last paint left it.
class NativePointer : public StreamFixture
{
protected:
    void SetUp() override
    {
        StreamFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(NativeEvents::instance()->rawMotion());
        ASSERT_TRUE(handler()->pointerFromNative());
        // The picture fills the item: 800x500 from the window's bottom.
        video->_viewportSize = QSize(800, 500);
        video->_viewportPos = QPoint(0, 0);
        media.clearDatagrams();
    }

    Core::Events::NativeHandler_Mac* native() const
    {
        return static_cast<Core::Events::NativeHandler_Mac*>(controller->events()->nativeHandler());
    }

    struct Move
    {
        double x;
        double y;
        int dx;
        int dy;
        bool visible;
        bool operator==(const Move& o) const
        {
            return std::abs(x - o.x) < 1e-6 && std::abs(y - o.y) < 1e-6 && dx == o.dx && dy == o.dy &&
                   visible == o.visible;
        }
    };

    std::vector<Move> moves() const
    {
        std::vector<Move> result;
        for (const auto& m : sent("mouse", "move"))
            result.push_back({m["X"].get<double>(), m["Y"].get<double>(), m["offsetX"].get<int>(),
                              m["offsetY"].get<int>(), m["isVisible"].get<bool>()});
        return result;
    }

    bool waitForMoves(size_t count) const
    {
        return TestEnv::waitUntil([&] { return moves().size() >= count; }, 3000);
    }

    size_t udpMoves() const
    {
        size_t count = 0;
        for (const auto& datagram : media.datagrams(Peers::UdpMediaPeer::Video))
            count += datagram.payload.contains("\"move\"") ? 1 : 0;
        return count;
    }

    // The handler's warps go over a connection of their own, which the server may serve
    // after the test's question.
    bool pointerReaches(const QPoint& at) const
    {
        return TestEnv::waitUntil([&] { return keys.pointer() == at; }, 1000);
    }

    // A motion event as the system would hand it over, at a time of the test's choosing.
    static bool deliver(double dx, double dy, std::chrono::steady_clock::time_point at)
    {
        NativeEvent event;
        event.type = NativeEvent::MouseMoved;
        event.deltaX = dx;
        event.deltaY = dy;
        event.time = at;
        return NativeEvents::deliver(event);
    }
};

TEST_F(NativePointer, RelativeMotionSendsTheRawDeltasScaledAndTheCursorStaysPut)
{
    struct Case
    {
        float sense;
        int dx;
        int dy;
        int count;
        int sentX; // per event
        int sentY;
    };
    // With no delay every event is sent; the fractions stay for the next.
    const Case cases[] = {{1.0f, 3, -2, 6, 3, -2}, {2.0f, -1, 4, 5, -2, 8}};
    controller->cursorCommander()->showCursor(false);
    controller->events()->enableRealMouse(false);
    controller->events()->setMouseSendDelay(0ms);
    for (const Case& c : cases) {
        controller->events()->updateMouseSens(c.sense);
        framesBefore = peer.frames().size();
        media.clearDatagrams();
        const QPoint before = keys.pointer();
        for (int i = 0; i < c.count; ++i) {
            keys.moveBy(c.dx, c.dy);
            TestEnv::settle(10);
        }
        ASSERT_TRUE(waitForMoves(static_cast<size_t>(c.count))) << c.sense;
        TestEnv::settle(50);
        const std::vector<Move> expected(static_cast<size_t>(c.count), Move{0.5, 0.5, c.sentX, c.sentY, false});
        EXPECT_EQ(moves(), expected) << c.sense;
        EXPECT_EQ(udpMoves(), static_cast<size_t>(c.count)) << c.sense;
        EXPECT_TRUE(pointerReaches(before)) << c.sense;
    }
}

TEST_F(NativePointer, BatchedMotionKeepsFractionsAndWarpEchoesAreSpikes)
{
    using Clock = std::chrono::steady_clock;
    struct Event
    {
        int atMs; // after the warp
        double dy;
    };
    struct Case
    {
        const char* what;
        float sense;
        int delayMs;
        bool warp; // a warp 82 px down first: the picture's top is at 100, the cursor at 20
        std::vector<Event> events;
        std::vector<int> sentDy;
    };
    const Case cases[] = {
        {"1.5 x 1 px over 4 ms",
         1.5f,
         4,
         false,
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}},
         {7, 6}},
        {"echo within the guard", 1.0f, 0, true, {{50, 85}, {60, 5}}, {3, 5}},
        {"four echoes dropped, then motion",
         1.0f,
         0,
         true,
         {{150, 2}, {151, 2}, {152, 2}, {153, 2}, {154, 2}, {155, 2}},
         {0, 0, 0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        controller->cursorCommander()->showCursor(true);
        controller->events()->setMouseSendDelay(std::chrono::milliseconds(c.delayMs));
        controller->events()->updateMouseSens(c.sense);
        Clock::time_point t0 = Clock::now() + 1h;
        if (c.warp) {
            // Out of the picture, the cursor is warped 2 px inside its top edge.
            controller->events()->stop();
            controller->events()->enableRealMouse(true);
            keys.moveTo(400, 20);
            TestEnv::settle(50);
            controller->events()->start();
            ASSERT_TRUE(deliver(0, 0, t0)) << c.what;
            ASSERT_TRUE(native()->pinned()) << c.what;
            ASSERT_TRUE(pointerReaches(QPoint(400, 102))) << c.what;
            TestEnv::settle(50);
        }
        controller->cursorCommander()->showCursor(false);
        framesBefore = peer.frames().size();
        for (const Event& e : c.events)
            ASSERT_TRUE(deliver(0, e.dy, t0 + std::chrono::milliseconds(e.atMs))) << c.what;
        TestEnv::settle(50);
        std::vector<int> sentDy;
        for (const Move& m : moves())
            sentDy.push_back(m.dy);
        EXPECT_EQ(sentDy, c.sentDy) << c.what;
        controller->events()->updateMouse(true);
    }
}

TEST_F(NativePointer, AbsolutePositionsAreFractionsOfThePictureAndTheFirstAfterAStartIsIgnored)
{
    controller->events()->streamStarted(true);
    keys.moveTo(200, 350);
    TestEnv::settle(50);
    keys.moveTo(600, 225);
    ASSERT_TRUE(waitForMoves(1));
    TestEnv::settle(50);
    const std::vector<Move> got = moves();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_DOUBLE_EQ(got[0].x, 0.75);
    EXPECT_DOUBLE_EQ(got[0].y, 0.25);
    // From where the start found the cursor.
    EXPECT_EQ(got[0].dx, 200);
    EXPECT_EQ(got[0].dy, -75);
    EXPECT_TRUE(got[0].visible);
    EXPECT_TRUE(TestEnv::waitUntil([this] { return udpMoves() >= 1; }, 1000));
}

// No picture yet: no position at all, never a division by zero.
TEST_F(NativePointer, NothingIsSentWhileThePictureHasNoSize)
{
    for (const QSize size : {QSize(0, 500), QSize(800, 0), QSize(-1, -1)}) {
        video->_viewportSize = size;
        framesBefore = peer.frames().size();
        keys.moveTo(300, 300);
        keys.moveTo(310, 320);
        TestEnv::settle(60);
        EXPECT_TRUE(moves().empty()) << size.width() << "x" << size.height();
    }
}

TEST_F(NativePointer, PinnedAtThePictureEdgeUntilTheMouseComesBackInside)
{
    model->streamModel()->setPinCursorW(16);
    keys.moveTo(400, 20);
    ASSERT_TRUE(TestEnv::waitUntil([this] { return native()->pinned(); }, 2000));
    EXPECT_TRUE(pointerReaches(QPoint(400, 102)));
    EXPECT_TRUE(model->streamModel()->pinCursorOn());
    EXPECT_TRUE(cursorBlank());

    // Still at the edge: the host's cursor is drawn where the mouse would be.
    keys.moveBy(0, 5);
    ASSERT_TRUE(TestEnv::waitUntil([this] { return !moves().empty() && moves().back().y > 0; }, 2000));
    EXPECT_TRUE(native()->pinned());
    EXPECT_NEAR(moves().back().y, 5.0 / 500, 1e-6);
    EXPECT_FLOAT_EQ(model->streamModel()->pinCursorY(), 105.0f);

    // More than 8 px inside the inset: the system cursor comes back there.
    keys.moveBy(0, 10);
    ASSERT_TRUE(TestEnv::waitUntil([this] { return !native()->pinned(); }, 2000));
    EXPECT_TRUE(pointerReaches(QPoint(400, 115)));
    EXPECT_FALSE(model->streamModel()->pinCursorOn());
    EXPECT_FALSE(cursorBlank());
}

// Left and right come from the native events, the others from the window; each once.
TEST_F(NativePointer, ButtonsAreSentOnceWhicheverRoadTheyTake)
{
    for (unsigned button : {1u, 3u, 2u}) {
        keys.button(button, true);
        keys.button(button, false);
        TestEnv::settle(30);
    }
    ASSERT_TRUE(TestEnv::waitUntil([this] { return sent("mouse", "button").size() >= 6; }, 3000));
    TestEnv::settle(100);
    std::vector<std::pair<int, bool>> got;
    for (const auto& m : sent("mouse", "button"))
        got.emplace_back(m["btn"].get<int>(), m["isPressed"].get<bool>());
    EXPECT_EQ(got,
              (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {2, true}, {2, false}, {1, true}, {1, false}}));
}

TEST_F(NativePointer, WithTheOverlayNoPointerButtonOrLayoutGoesOut)
{
    model->setOverlayVisible(true);
    keys.moveTo(500, 400);
    keys.button(1, true);
    keys.button(1, false);
    ASSERT_TRUE(keys.setLayout(QStringLiteral("fr")));
    TestEnv::settle(100);
    EXPECT_TRUE(moves().empty());
    EXPECT_TRUE(sent("mouse", "button").empty());
    EXPECT_TRUE(sent("keyboard", "language").empty());
    model->setOverlayVisible(false);
}

// Every change of layout reaches the host once, also one to a layout with the language id
// sent last, followed by a left Control release; loading the same layout again is no change.
TEST_F(NativePointer, LayoutChangesReachTheHostOnceEach)
{
    struct Case
    {
        const char* layout;
        int code; // -1: nothing reaches the host
    };
    const Case cases[] = {{"de", 0x407}, {"de nodeadkeys", 0x407}, {"ch fr", 0x100C}, {"us", 0x409}, {"us", -1}};
    for (const Case& c : cases) {
        framesBefore = peer.frames().size();
        ASSERT_TRUE(keys.setLayout(QString::fromLatin1(c.layout))) << c.layout;
        if (c.code < 0) {
            keys.tap(KEY_A);
            ASSERT_TRUE(waitForKeys(2)) << c.layout;
            TestEnv::settle(150);
            EXPECT_TRUE(sent("keyboard", "language").empty()) << c.layout;
            continue;
        }
        ASSERT_TRUE(waitForLayoutReports(1)) << c.layout;
        TestEnv::settle(150);
        const auto layouts = sent("keyboard", "language");
        ASSERT_EQ(layouts.size(), 1u) << c.layout;
        EXPECT_EQ(layouts[0]["code"].get<int>(), c.code) << c.layout;
        EXPECT_EQ(keysSent(), (std::vector<Key>{{false, 29}})) << c.layout;
    }
}
