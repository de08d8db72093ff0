#include "StreamFixture.h"

#include "controllers/ModalsController.h"
#include "events/CursorCommander.h"
#include "net/Utf8.h"
#include "platform/mac/os/Keyboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWheelEvent>

#include <linux/input-event-codes.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Key = std::pair<bool, unsigned>;

struct Physical
{
    int evdev;
    unsigned scan;
};

// Keys whose letters move between the layouts, and keys the host tells apart by the
// extended prefix.
const Physical cPhysicalKeys[] = {
    {KEY_Z, 0x2C},          {KEY_Y, 0x15},          {KEY_A, 0x1E},           {KEY_SEMICOLON, 0x27},
    {KEY_102ND, 0x56},      {KEY_MINUS, 0x0C},      {KEY_RIGHTCTRL, 0xE01D}, {KEY_KPENTER, 0xE01C},
    {KEY_HOME, 0xE047},     {KEY_RIGHTALT, 0xE038}, {KEY_KPSLASH, 0xE035},   {KEY_LEFTSHIFT, 0x2A},
    {KEY_RIGHTSHIFT, 0x36}, {KEY_F11, 0x57},        {KEY_PAUSE, 0x45},       {KEY_SYSRQ, 0xE037},
    {KEY_UP, 0xE048},       {KEY_KP7, 0x47},
};

} // namespace

TEST_F(StreamFixture, PhysicalKeysGiveTheSameScanCodesUnderEveryLayout)
{
    for (const char* layout : {"us", "de"}) {
        // The host hears of each change (with a Control release) before the keys.
        framesBefore = peer.frames().size();
        const bool change = Platform::Mac::Os::Keyboard::currentSource().identifier != QLatin1String(layout);
        ASSERT_TRUE(keys.setLayout(QString::fromLatin1(layout)));
        if (change) {
            ASSERT_TRUE(waitForLayoutReports(1)) << layout;
        }
        TestEnv::settle(30);
        framesBefore = peer.frames().size();
        std::vector<Key> expected;
        for (const Physical& key : cPhysicalKeys) {
            keys.tap(key.evdev);
            expected.emplace_back(true, key.scan);
            expected.emplace_back(false, key.scan);
        }
        ASSERT_TRUE(waitForKeys(expected.size())) << layout;
        EXPECT_EQ(keysSent(), expected) << layout;
    }
}

TEST_F(StreamFixture, ModifiersReachTheHostAndTheCommandKeyNeverDoes)
{
    keys.key(KEY_LEFTSHIFT, true);
    keys.tap(KEY_A);
    keys.key(KEY_LEFTSHIFT, false);
    keys.key(KEY_LEFTMETA, true);
    keys.tap(KEY_Z);
    keys.key(KEY_LEFTMETA, false);
    keys.key(KEY_LEFTCTRL, true);
    keys.tap(KEY_ESC);
    keys.key(KEY_LEFTCTRL, false);
    const std::vector<Key> expected = {{true, 0x2A}, {true, 0x1E},  {false, 0x1E}, {false, 0x2A},
                                       {true, 0x2C}, {false, 0x2C}, {true, 0x1D},  {false, 0x1D}};
    ASSERT_TRUE(waitForKeys(expected.size()));
    TestEnv::settle(100);
    EXPECT_EQ(keysSent(), expected);
}

TEST_F(StreamFixture, AnUnmappedKeyIsDroppedNotSentAsZero)
{
    keys.tap(KEY_PROG1);
    keys.tap(KEY_A);
    ASSERT_TRUE(waitForKeys(2));
    TestEnv::settle(100);
    EXPECT_EQ(keysSent(), (std::vector<Key>{{true, 0x1E}, {false, 0x1E}}));
}

namespace {

// The keyboard messages from frame index from on, as "down:29", "up:47", "text:...".
std::vector<std::string> keyboardOrder(const Peers::WsPeer& peer, int from)
{
    std::vector<std::string> order;
    const auto frames = peer.frames();
    for (int i = from; i < frames.size(); ++i) {
        const auto m = nlohmann::json::parse(frames[i].payload.toStdString(), nullptr, false);
        if (!m.is_object() || m.value("type", "") != "keyboard")
            continue;
        if (m.value("action", "") == "clipboard")
            order.push_back("text:" + m["text"].get<std::string>());
        else if (m.value("action", "") == "button")
            order.push_back((m["isPressed"].get<bool>() ? "down:" : "up:") + std::to_string(m["scancode"].get<int>()));
    }
    return order;
}

// The keys the host holds after the messages of an order.
std::set<std::string> hostHolds(const std::vector<std::string>& order)
{
    std::set<std::string> held;
    for (const std::string& m : order) {
        if (m.rfind("down:", 0) == 0)
            held.insert(m.substr(5));
        else if (m.rfind("up:", 0) == 0)
            held.erase(m.substr(3));
    }
    return held;
}

} // namespace

// A paste, then Z, with the Control still held: the host pastes with its own Control+V and
// then gets Control+Z, its keys the user's all the way. A Control the host was never told of
// (pressed while the overlay covered the stream) is pressed for it, the text follows its
// pause, and it goes up with the user's; the GUI thread never waits for the pause.
TEST_F(StreamFixture, APasteLeavesTheHostsKeysAsTheUsersAre)
{
    const QString text = QStringLiteral("grüße, 世界");
    const std::string pasted = "text:" + text.toStdString();
    QGuiApplication::clipboard()->setText(text);
    TestEnv::settle(50);
    // A pause far longer than the messages' own jitter on the way, even under a sanitizer.
    handler()->setSendPause(std::chrono::milliseconds(200));
    struct Case
    {
        const char* name;
        int control;
        bool coveredPress;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"left Control", KEY_LEFTCTRL, false, {"down:29", pasted, "down:47", "up:47", "down:44", "up:44", "up:29"}},
        {"right Control",
         KEY_RIGHTCTRL,
         false,
         {"down:57373", pasted, "down:47", "up:47", "down:44", "up:44", "up:57373"}},
        {"right Control the host was never told of",
         KEY_RIGHTCTRL,
         true,
         {"down:29", pasted, "down:47", "up:47", "down:44", "up:44", "up:29", "up:57373"}},
    };
    // When the paste's text and its Control press reached the peer, on the peer's thread.
    struct Arrivals
    {
        std::mutex lock;
        std::chrono::steady_clock::time_point control, text;
    };
    const auto arrivals = std::make_shared<Arrivals>();
    QObject::connect(
        &peer, &Peers::WsPeer::frameReceived, &peer,
        [arrivals](const QByteArray& payload, int) {
            const auto now = std::chrono::steady_clock::now();
            std::lock_guard<std::mutex> hold(arrivals->lock);
            if (payload.contains("\"clipboard\""))
                arrivals->text = now;
            else if (payload.contains("\"isPressed\":true,\"scancode\":29,"))
                arrivals->control = now;
        },
        Qt::DirectConnection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.coveredPress) {
            controller->showStreamingOverlay(true);
            keys.key(c.control, true);
            TestEnv::settle(100);
            controller->showStreamingOverlay(false);
            // The keyboard's announcement (which lets go of every key first) comes before V.
            ASSERT_TRUE(TestEnv::waitUntil([this] { return !sent("keyboard", "connected").empty(); }, 3000));
            TestEnv::settle(100);
        }
        const int from = peer.frames().size();
        if (!c.coveredPress)
            keys.key(c.control, true);
        keys.key(KEY_V, true);
        keys.key(KEY_V, false);
        keys.tap(KEY_Z);
        keys.key(c.control, false);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return keyboardOrder(peer, from).size() >= c.expected.size(); }, 3000));
        TestEnv::settle(100);
        EXPECT_EQ(keyboardOrder(peer, from), c.expected);
        if (c.coveredPress) {
            std::lock_guard<std::mutex> hold(arrivals->lock);
            EXPECT_GE(arrivals->text - arrivals->control, std::chrono::milliseconds(150));
        }
        framesBefore = peer.frames().size();
    }
}

// The overlay opened while a paste waits out its pause lets go of everything the paste
// pressed, after it: nothing stays down on the host.
TEST_F(StreamFixture, AnOverlayOpenedInAPastesPauseLeavesNoKeyDown)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("paste"));
    TestEnv::settle(50);
    handler()->setSendPause(std::chrono::milliseconds(400));
    controller->showStreamingOverlay(true);
    keys.key(KEY_LEFTCTRL, true);
    TestEnv::settle(100);
    controller->showStreamingOverlay(false);
    ASSERT_TRUE(TestEnv::waitUntil([this] { return !sent("keyboard", "connected").empty(); }, 3000));
    TestEnv::settle(100);
    const int from = peer.frames().size();
    keys.key(KEY_V, true);
    ASSERT_TRUE(TestEnv::waitUntil([this] { return controller->wsClient()->isKeyPressed(47); }, 3000));
    controller->showStreamingOverlay(true);
    keys.key(KEY_V, false);
    keys.key(KEY_LEFTCTRL, false);
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] { return hostHolds(keyboardOrder(peer, from)).empty() && keyboardOrder(peer, from).size() >= 3; }, 3000));
    TestEnv::settle(200);
    const std::vector<std::string> order = keyboardOrder(peer, from);
    EXPECT_TRUE(hostHolds(order).empty());
    const auto at = [&order](const std::string& m) { return std::find(order.begin(), order.end(), m) - order.begin(); };
    ASSERT_LT(at("down:47"), static_cast<std::ptrdiff_t>(order.size()));
    EXPECT_LT(at("text:paste"), at("down:47"));
    EXPECT_LT(at("down:47"), at("up:47"));
    EXPECT_LT(at("down:29"), at("up:29"));
    controller->showStreamingOverlay(false);
}

TEST_F(StreamFixture, ALongClipboardIsCutAtACharacter)
{
    const QString text(70000, QChar(0x00E9));
    QGuiApplication::clipboard()->setText(text);
    TestEnv::settle(50);
    keys.key(KEY_LEFTCTRL, true);
    keys.tap(KEY_V);
    keys.key(KEY_LEFTCTRL, false);
    ASSERT_TRUE(TestEnv::waitUntil([this] { return !sent("keyboard", "clipboard").empty(); }, 3000));
    const std::string got = sent("keyboard", "clipboard").front()["text"].get<std::string>();
    EXPECT_LE(got.size(), static_cast<size_t>(Core::Events::WindowHandler::cMaxClipboardBytes));
    EXPECT_GT(got.size(), static_cast<size_t>(Core::Events::WindowHandler::cMaxClipboardBytes) - 2);
    EXPECT_TRUE(Core::Net::isUtf8(got));
    EXPECT_EQ(text.toStdString().compare(0, got.size(), got), 0);
}

TEST_F(StreamFixture, FocusLossReleasesHeldKeysOnTheHost)
{
    keys.key(KEY_A, true);
    ASSERT_TRUE(waitForKeys(1));
    QWindow other;
    other.setGeometry(900, 0, 200, 200);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return other.isActive(); }, 3000));
    ASSERT_TRUE(TestEnv::waitUntil(
        [this] {
            const auto sentKeys = keysSent();
            return std::find(sentKeys.begin(), sentKeys.end(), Key{false, 0x1E}) != sentKeys.end();
        },
        3000));
    keys.key(KEY_A, false);
    // The keys a lost focus most often leaves stuck go up as well.
    const auto sentKeys = keysSent();
    EXPECT_NE(std::find(sentKeys.begin(), sentKeys.end(), Key{false, 1}), sentKeys.end());
    EXPECT_FALSE(sent("stream", "page").empty());
}

// The window's own pointer path, which a display without native pointer events leaves to
// the window handler.
TEST_F(StreamFixture, ButtonsInsideTheVideoItemAreSentAndAboveItAreNot)
{
    controller->events()->setPointerFromNative(false);
    struct Case
    {
        int y;
        unsigned xButton;
        int code; // -1: nothing sent
    };
    const Case cases[] = {{300, 1, 0}, {300, 3, 2}, {300, 2, 1}, {300, 8, 3}, {300, 9, 4}, {50, 1, -1}, {50, 3, -1}};
    for (const Case& c : cases) {
        framesBefore = peer.frames().size();
        keys.moveTo(400, c.y);
        TestEnv::settle(30);
        keys.button(c.xButton, true);
        keys.button(c.xButton, false);
        // A final click inside marks the end of what this case sent.
        keys.moveTo(400, 300);
        TestEnv::settle(30);
        keys.button(1, true);
        keys.button(1, false);
        ASSERT_TRUE(
            TestEnv::waitUntil([this, &c] { return sent("mouse", "button").size() >= (c.code < 0 ? 2u : 4u); }, 3000));
        const auto buttons = sent("mouse", "button");
        if (c.code < 0) {
            EXPECT_EQ(buttons.size(), 2u) << c.y << " " << c.xButton;
            continue;
        }
        ASSERT_EQ(buttons.size(), 4u);
        EXPECT_EQ(buttons[0]["btn"], c.code);
        EXPECT_EQ(buttons[0]["isPressed"], true);
        EXPECT_EQ(buttons[1]["btn"], c.code);
        EXPECT_EQ(buttons[1]["isPressed"], false);
    }
}

TEST_F(StreamFixture, WheelTurnsAreStepsAndZeroStepsAreNotSent)
{
    keys.button(4, true);
    keys.button(4, false);
    keys.button(5, true);
    keys.button(5, false);
    ASSERT_TRUE(TestEnv::waitUntil([this] { return sent("mouse", "wheel").size() >= 2; }, 3000));
    auto wheels = sent("mouse", "wheel");
    EXPECT_EQ(wheels[0]["deltaY"], -1);
    EXPECT_EQ(wheels[1]["deltaY"], 1);

    // A trackpad's pixels: every fourth update of 10 px is a step; the others send nothing.
    framesBefore = peer.frames().size();
    const QPointF at(400, 300);
    for (int i = 0; i < 10; ++i) {
        QWheelEvent update(at, window->mapToGlobal(at.toPoint()), QPoint(0, 10), QPoint(0, 0), Qt::NoButton,
                           Qt::NoModifier, Qt::ScrollUpdate, false);
        QCoreApplication::sendEvent(window.get(), &update);
    }
    TestEnv::settle(100);
    wheels = sent("mouse", "wheel");
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0]["deltaY"], -1);
}

TEST_F(StreamFixture, PointerMotionReachesTheMediaPeerAsAnAbsolutePosition)
{
    controller->events()->setPointerFromNative(false);
    media.clearDatagrams();
    keys.moveTo(200, 350);
    ASSERT_TRUE(TestEnv::waitUntil(
        [this] {
            const auto all = media.datagrams(Peers::UdpMediaPeer::Video);
            return std::any_of(all.begin(), all.end(), [](const auto& d) { return d.payload.contains("\"move\""); });
        },
        3000));
    for (const auto& datagram : media.datagrams(Peers::UdpMediaPeer::Video)) {
        if (!datagram.payload.contains("\"move\""))
            continue;
        const auto m = nlohmann::json::parse(datagram.payload.toStdString());
        EXPECT_DOUBLE_EQ(m["X"].get<double>(), 0.25);
        EXPECT_DOUBLE_EQ(m["Y"].get<double>(), 0.5);
        EXPECT_EQ(m["isVisible"], true);
    }
    EXPECT_EQ(controller->cursorCommander()->lastPosition(), QPoint(200, 250));
}

TEST_F(StreamFixture, StatisticsCombinationFlipsTheViewAndSendsNoKeyOfItsOwn)
{
    keys.key(KEY_LEFTCTRL, true);
    keys.key(KEY_LEFTSHIFT, true);
    keys.tap(KEY_D);
    keys.key(KEY_LEFTSHIFT, false);
    keys.key(KEY_LEFTCTRL, false);
    ASSERT_TRUE(waitForKeys(4));
    TestEnv::settle(100);
    EXPECT_TRUE(model->streamModel()->showStats());
    const auto sentKeys = keysSent();
    EXPECT_EQ(std::count(sentKeys.begin(), sentKeys.end(), Key{true, 0x20}), 0);
    const auto levels = sent("command", "loglevel");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels.front()["value"], "debug");
}

TEST_F(StreamFixture, ReleaseCursorShortcutOpensTheOverlayWhichThenHoldsTheKeys)
{
    keys.key(KEY_LEFTALT, true);
    keys.tap(KEY_E);
    keys.key(KEY_LEFTALT, false);
    ASSERT_TRUE(TestEnv::waitUntil([this] { return controller->streamingOverlayVisible(); }, 3000));
    EXPECT_TRUE(model->overlayVisible());
    // What opening it sent (every held key released) is on its way first.
    TestEnv::settle(150);
    framesBefore = peer.frames().size();
    keys.tap(KEY_A);
    TestEnv::settle(150);
    EXPECT_TRUE(keysSent().empty());
    // Escape closes it again without reaching the host; only releases follow.
    keys.tap(KEY_ESC);
    ASSERT_TRUE(TestEnv::waitUntil([this] { return !controller->streamingOverlayVisible(); }, 3000));
    TestEnv::settle(100);
    for (const Key& key : keysSent())
        EXPECT_FALSE(key.first) << key.second;
}

TEST_F(StreamFixture, ClosingTheWindowAsksToExit)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(window.get(), &close);
    EXPECT_EQ(controller->modalsCtrl()->current(), Global::ModalsController::ExitDialog);
    EXPECT_TRUE(model->exit_Visible());
    EXPECT_TRUE(window->isVisible());
    keys.tap(KEY_ESC);
    ASSERT_TRUE(TestEnv::waitUntil([this] { return controller->modalsCtrl()->current() == -1; }, 3000));
    TestEnv::settle(100);
    const auto sentKeys = keysSent();
    EXPECT_EQ(std::count(sentKeys.begin(), sentKeys.end(), Key{true, 1}), 0);
}

// In real time: the replay's two halves keep their 50 ms apart, and a long hold opens the
// overlay without sending anything.
TEST_F(StreamFixture, LongEscapeModeReplaysAShortEscapeAndOpensTheOverlayOnALongOne)
{
    controller->events()->setLongEscEnabled(true);
    handler()->setSendPause(std::chrono::milliseconds(50));
    keys.setAutoRepeat(false);
    keys.key(KEY_ESC, true);
    TestEnv::settle(300);
    keys.key(KEY_ESC, false);
    ASSERT_TRUE(waitForKeys(2));
    EXPECT_EQ(keysSent(), (std::vector<Key>{{true, 1}, {false, 1}}));
    EXPECT_FALSE(controller->streamingOverlayVisible());

    framesBefore = peer.frames().size();
    keys.key(KEY_ESC, true);
    TestEnv::settle(1500);
    keys.key(KEY_ESC, false);
    TestEnv::settle(150);
    EXPECT_TRUE(keysSent().empty());

    keys.key(KEY_ESC, true);
    // The hold is measured by the events' times; a loaded machine may deliver them late.
    ASSERT_TRUE(TestEnv::waitUntil([this] { return controller->streamingOverlayVisible(); }, 10000));
    keys.key(KEY_ESC, false);
    TestEnv::settle(150);
    // Opening the overlay lets go of the recovery keys on the host; nothing is pressed.
    const auto sentKeys = keysSent();
    EXPECT_TRUE(std::none_of(sentKeys.begin(), sentKeys.end(), [](const Key& k) { return k.first; }));
    EXPECT_EQ(model->overlayTimer(), 0);
}
