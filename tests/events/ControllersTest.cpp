#include "StreamFixture.h"

#include "VirtualPad.h"

#include "common/ThreadSleeps.h"

#include "events/Controllers.h"
#include "peers/VideoDatagramBuilder.h"
#include "peers/VideoSender.h"
#include "video/ffmpeg/MacosDecoder.h"
#include "video/rs/Decoder.h"
#include "view/IControllerReceiver.h"
#include "view/INavigationController.h"
#include "view/NavigationManager.h"
#include "view/User.h"

#include <QElapsedTimer>
#include <QTimer>

#include <linux/input-event-codes.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>

namespace {

using namespace std::chrono_literals;
using Pads = Core::Events::Controllers;

struct Received : Core::Events::IControllerReceiver
{
    void receive(int type, int code, int value) override
    {
        std::lock_guard<std::mutex> guard(lock);
        events.emplace_back(type, code, value);
    }
    std::vector<std::tuple<int, int, int>> taken()
    {
        std::lock_guard<std::mutex> guard(lock);
        return events;
    }
    std::mutex lock;
    std::vector<std::tuple<int, int, int>> events;
};

} // namespace

// Pads of SDL's virtual driver plugged into the client while a control peer plays the host.
class GamePads : public StreamFixture
{
protected:
    void SetUp() override
    {
        StreamFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Adopting the video item leaves the pads on the interface; the start of a stream
        // hands them to the host, as the test does here.
        controller->setControllersOperateMode(Core::Events::Controllers::Server);
        // The menu chord over 20 passes instead of 500; the other waits as the host has them.
        Pads::Timings timings;
        timings.menuPasses = 20;
        restart(timings);
    }

    Pads* pads() const { return controller->events()->controllers(); }

    void restart(const Pads::Timings& timings)
    {
        controller->events()->deinit();
        pads()->setTimings(timings);
        controller->events()->init();
        controller->events()->start();
    }

    std::vector<nlohmann::json> pad(const char* action) const { return sent("controller", action); }

    // The host's answer to a registration.
    bool plugAndName(VirtualPad& p, unsigned id)
    {
        if (!p.ok())
            return false;
        const std::string name = p.padName();
        auto registered = [&] {
            for (const auto& m : pad("connected"))
                if (m["name"] == name)
                    return true;
            return false;
        };
        if (!TestEnv::waitUntil(registered, 3000))
            return false;
        nlohmann::json reply = {{"type", "controller"}, {"action", "connected"}, {"name", name}, {"id", id}};
        peer.sendText(QByteArray::fromStdString(reply.dump()));
        return TestEnv::waitUntil(
            [&] {
                for (const auto& known : pads()->pads())
                    if (known.name == name && known.hostId == id)
                        return true;
                return false;
            },
            3000);
    }

    using Sent = std::tuple<std::string, int, int>; // action, code, value
    std::vector<Sent> inputs() const
    {
        std::vector<Sent> result;
        for (const auto& m : sent("controller", "button"))
            result.emplace_back("button", m["button"].get<int>(), m["value"].get<int>());
        for (const auto& m : sent("controller", "axes"))
            result.emplace_back("axes", m["axes"].get<int>(), m["value"].get<int>());
        for (const auto& m : sent("controller", "pad"))
            result.emplace_back("pad", 0, m["hat"].get<int>());
        return result;
    }

    bool waitForInputs(size_t count, int timeoutMs = 3000) const
    {
        return TestEnv::waitUntil([&] { return inputs().size() >= count; }, timeoutMs);
    }
};

TEST_F(GamePads, InputReachesTheHostUnderTheFullIdTheHostGave)
{
    VirtualPad p;
    ASSERT_TRUE(plugAndName(p, 256));
    // SDL reports one state per update: the test makes one change at a time.
    using Act = std::function<void()>;
    struct Step
    {
        const char* what;
        std::vector<Act> acts;
        std::vector<Sent> expected;
    };
    auto press = [&](int button, bool down) -> Act { return [&p, button, down] { p.button(button, down); }; };
    auto move = [&](int axis, short value) -> Act { return [&p, axis, value] { p.axis(axis, value); }; };
    const Step steps[] = {
        {"A",
         {press(SDL_CONTROLLER_BUTTON_A, true), press(SDL_CONTROLLER_BUTTON_A, false)},
         {{"button", 0, 1}, {"button", 0, 0}}},
        {"right shoulder and guide share 5",
         {press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true), press(SDL_CONTROLLER_BUTTON_GUIDE, true)},
         {{"button", 5, 1}, {"button", 5, 1}}},
        {"left stick X", {move(SDL_CONTROLLER_AXIS_LEFTX, 12000)}, {{"axes", 0, 12000}}},
        {"right stick Y exactly 5000", {move(SDL_CONTROLLER_AXIS_RIGHTY, 5000)}, {{"axes", 4, 5000}}},
        {"left trigger pressed", {move(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)}, {{"axes", 2, 32767}}},
        {"left trigger released", {move(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768)}, {{"axes", 2, -32767}}},
        {"d-pad buttons as one mask",
         {press(SDL_CONTROLLER_BUTTON_DPAD_UP, true), press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true),
          press(SDL_CONTROLLER_BUTTON_DPAD_UP, false)},
         {{"pad", 0, 1}, {"pad", 0, 3}, {"pad", 0, 2}}},
    };
    for (const Step& step : steps) {
        framesBefore = peer.frames().size();
        media.clearDatagrams();
        for (const Act& act : step.acts) {
            act();
            TestEnv::settle(15);
        }
        ASSERT_TRUE(waitForInputs(step.expected.size())) << step.what;
        TestEnv::settle(30);
        EXPECT_EQ(inputs(), step.expected) << step.what;
        for (const auto& m : sent("controller", "button"))
            EXPECT_EQ(m["id"], 256) << step.what;
    }
    // Axes also go over the media control channel.
    media.clearDatagrams();
    p.axis(SDL_CONTROLLER_AXIS_LEFTX, -12000);
    EXPECT_TRUE(media.waitUntil(
        [](const auto& all) {
            return std::any_of(all.begin(), all.end(), [](const auto& d) { return d.payload.contains("\"axes\""); });
        },
        1000));
}

TEST_F(GamePads, RumbleFromTheHostDrivesThePadOnTheControllerThread)
{
    VirtualPad p;
    ASSERT_TRUE(plugAndName(p, 3));
    nlohmann::json rumble = {
        {"type", "controller"}, {"action", "rumble"}, {"id", 3}, {"left", 10922}, {"right", 10923}};
    peer.sendText(QByteArray::fromStdString(rumble.dump()));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return p.rumbles >= 1; }, 3000));
    EXPECT_EQ(p.rumbleLow, 65532u);
    EXPECT_EQ(p.rumbleHigh, 65535u);
    EXPECT_EQ(p.rumbleThread(), "vtrl-sdl");
    // An id no pad has drives nothing.
    rumble["id"] = 4;
    peer.sendText(QByteArray::fromStdString(rumble.dump()));
    TestEnv::settle(100);
    EXPECT_EQ(p.rumbles, 1);
}

TEST_F(GamePads, ARestingStickSaysZeroNineTimesThenIsQuiet)
{
    VirtualPad p;
    ASSERT_TRUE(plugAndName(p, 7));
    framesBefore = peer.frames().size();
    p.axis(SDL_CONTROLLER_AXIS_LEFTY, 9000);
    ASSERT_TRUE(waitForInputs(1));
    for (int i = 0; i < 14; ++i) {
        p.axis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<short>(i % 2 ? 100 : -200));
        TestEnv::settle(8);
    }
    p.axis(SDL_CONTROLLER_AXIS_LEFTY, -5000);
    ASSERT_TRUE(waitForInputs(11));
    TestEnv::settle(50);
    std::vector<Sent> expected{{"axes", 1, 9000}};
    expected.insert(expected.end(), 9, Sent{"axes", 1, 0});
    expected.emplace_back("axes", 1, -5000);
    EXPECT_EQ(inputs(), expected);
}

TEST_F(GamePads, InputBeforeTheIdIsDroppedAndRegistrationIsRepeatedAtMostOncePerWait)
{
    Pads::Timings timings;
    timings.reRegister = 300ms;
    restart(timings);
    VirtualPad p;
    ASSERT_TRUE(p.ok());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pad("connected").size() == 1; }, 3000));
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 40; ++i) {
        p.button(SDL_CONTROLLER_BUTTON_A, i % 2 == 0);
        TestEnv::settle(10);
    }
    const qint64 elapsed = clock.elapsed();
    TestEnv::settle(50);
    EXPECT_TRUE(inputs().empty());
    const auto registrations = static_cast<qint64>(pad("connected").size());
    EXPECT_GE(registrations, 2);
    EXPECT_LE(registrations, 1 + elapsed / 300 + 1);
}

TEST_F(GamePads, StartAndBackTogetherSendNeitherAndHeldOpenAndCloseTheMenu)
{
    // A quick chord must not reach the menu: the hold is the host's own second here.
    restart(Pads::Timings());
    VirtualPad p;
    ASSERT_TRUE(plugAndName(p, 9));
    auto step = [&](int button, bool down) {
        p.button(button, down);
        TestEnv::settle(15);
    };
    framesBefore = peer.frames().size();

    // A lone Start: held back, then sent.
    QElapsedTimer clock;
    clock.start();
    p.button(SDL_CONTROLLER_BUTTON_START, true);
    ASSERT_TRUE(waitForInputs(1));
    EXPECT_GE(clock.elapsed(), 55);
    p.button(SDL_CONTROLLER_BUTTON_START, false);
    ASSERT_TRUE(waitForInputs(2));
    EXPECT_EQ(inputs(), (std::vector<Sent>{{"button", 7, 1}, {"button", 7, 0}}));

    // Both within 60 ms: neither press nor release.
    framesBefore = peer.frames().size();
    step(SDL_CONTROLLER_BUTTON_BACK, true);
    step(SDL_CONTROLLER_BUTTON_START, true);
    step(SDL_CONTROLLER_BUTTON_START, false);
    step(SDL_CONTROLLER_BUTTON_BACK, false);
    TestEnv::settle(150);
    EXPECT_TRUE(inputs().empty());
    EXPECT_FALSE(controller->streamingOverlayVisible());

    Pads::Timings quick;
    quick.menuPasses = 20;
    restart(quick);
    for (const bool open : {true, false}) {
        framesBefore = peer.frames().size();
        step(SDL_CONTROLLER_BUTTON_START, true);
        step(SDL_CONTROLLER_BUTTON_BACK, true);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return controller->streamingOverlayVisible() == open; }, 3000)) << open;
        step(SDL_CONTROLLER_BUTTON_BACK, false);
        step(SDL_CONTROLLER_BUTTON_START, false);
        TestEnv::settle(150);
        for (const Sent& s : inputs())
            EXPECT_EQ(std::get<2>(s), 0) << "no press of Start or Back reaches the host";
    }
}

TEST_F(GamePads, PlugsAndUnplugsAreSeenWhilePausedAndInputIsNot)
{
    controller->events()->stop();
    {
        VirtualPad p;
        ASSERT_TRUE(p.ok());
        ASSERT_TRUE(TestEnv::waitUntil([&] { return pad("connected").size() == 1; }, 3000));
        EXPECT_EQ(pad("connected")[0]["name"], p.padName());
        p.button(SDL_CONTROLLER_BUTTON_A, true);
        TestEnv::settle(50);
        p.unplug();
        // Never given an id: the host hears of the removal with 0.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return pad("disconnected").size() == 1; }, 3000));
        EXPECT_EQ(pad("disconnected")[0]["id"], 0);
        EXPECT_TRUE(inputs().empty());
        EXPECT_TRUE(pads()->pads().empty());
    }
    controller->events()->start();
    VirtualPad again;
    ASSERT_TRUE(plugAndName(again, 12));
    again.button(SDL_CONTROLLER_BUTTON_B, true);
    ASSERT_TRUE(waitForInputs(1));
    EXPECT_EQ(inputs(), (std::vector<Sent>{{"button", 1, 1}}));
}

// A gated event costs no wait: what comes after it is handled at once.
TEST_F(GamePads, EventsBehindTheSpinnerAreDroppedWithoutWaiting)
{
    VirtualPad p;
    ASSERT_TRUE(plugAndName(p, 5));
    framesBefore = peer.frames().size();
    model->user()->enablePageSpinner(true);
    TestEnv::settle(20);
    for (int i = 0; i < 30; ++i) {
        p.axis(SDL_CONTROLLER_AXIS_RIGHTX, static_cast<short>(10000 + i));
        TestEnv::settle(2);
    }
    model->user()->enablePageSpinner(false);
    TestEnv::settle(20);
    QElapsedTimer clock;
    clock.start();
    p.button(SDL_CONTROLLER_BUTTON_X, true);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !sent("controller", "button").empty(); }, 3000));
    EXPECT_LT(clock.elapsed(), 300);
    EXPECT_TRUE(sent("controller", "axes").empty());
}

TEST_F(GamePads, WithoutAStreamThePadDrivesTheInterface)
{
    // Outlives the pad, whose last events it may still get.
    VtrlUI::NavigationManager manager;
    Received received;
    controller->events()->installControllerReceiver(&received);
    controller->events()->setControllersOperateMode(Pads::Navigation);
    model->setControllerUsed(false);
    VirtualPad hats(true);
    ASSERT_TRUE(hats.ok());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pads()->pads().size() == 1; }, 3000));
    // The first press only says a controller is in use.
    hats.button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return model->controllerUsed(); }, 3000));
    hats.button(SDL_CONTROLLER_BUTTON_A, false);
    TestEnv::settle(15);
    hats.hat(SDL_HAT_RIGHT);
    TestEnv::settle(15);
    // Triggers count from 500.
    hats.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768 + 2 * 400);
    TestEnv::settle(15);
    hats.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return received.taken().size() >= 3; }, 3000));
    TestEnv::settle(50);
    using E = std::tuple<int, int, int>;
    EXPECT_EQ(received.taken(), (std::vector<E>{{SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A, 0},
                                                {SDL_JOYHATMOTION, 0, SDL_HAT_RIGHT},
                                                {SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767}}));
    EXPECT_TRUE(inputs().empty());

    // The application's navigation turns them into the interface's moves and presses.
    std::vector<std::pair<int, bool>> actions;
    std::vector<int> movesMade;
    QObject::connect(
        &manager, &VtrlUI::NavigationManager::navigationAction, &manager,
        [&](VtrlUI::Navigation::ActionType a, bool down) { actions.emplace_back(static_cast<int>(a), down); });
    QObject::connect(&manager, &VtrlUI::NavigationManager::navigationMove, &manager,
                     [&](VtrlUI::Navigation::MoveDirection d) { movesMade.push_back(static_cast<int>(d)); });
    controller->navigationController()->addNavigationSender(7, &manager);
    ASSERT_TRUE(controller->navigationController()->selectNavigationWorkMode(7));
    controller->events()->installControllerReceiver(controller->navigationController());
    hats.hat(SDL_HAT_CENTERED);
    TestEnv::settle(15);
    hats.hat(SDL_HAT_DOWN);
    TestEnv::settle(15);
    hats.button(SDL_CONTROLLER_BUTTON_B, true);
    TestEnv::settle(15);
    hats.button(SDL_CONTROLLER_BUTTON_B, false);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return actions.size() >= 2; }, 3000));
    // The centred hat stops a move, then the hat moves down.
    EXPECT_EQ(movesMade, (std::vector<int>{static_cast<int>(VtrlUI::Navigation::MoveDirection::None),
                                           static_cast<int>(VtrlUI::Navigation::MoveDirection::Down)}));
    const int b = static_cast<int>(VtrlUI::Navigation::ActionType::ButtonB);
    EXPECT_EQ(actions, (std::vector<std::pair<int, bool>>{{b, true}, {b, false}}));
}

// The thread ends before any handle is closed; the registry keeps its pads.
TEST_F(GamePads, StoppingWhileAPadStreamsClosesItsHandlesAfterTheThread)
{
    VirtualPad p;
    ASSERT_TRUE(plugAndName(p, 2));
    std::atomic<bool> moving{true};
    std::thread player([&] {
        for (short v = 0; moving; v = static_cast<short>(v + 997))
            p.axis(SDL_CONTROLLER_AXIS_LEFTX, v);
    });
    TestEnv::settle(50);
    controller->events()->deinit();
    moving = false;
    player.join();
    EXPECT_FALSE(pads()->running());
    EXPECT_EQ(pads()->pads().size(), 1u);
}

// A typist on the GUI thread, a player's stick on the SDL thread and the video receiver's
// lost-packet lists on the UDP thread, at once for a few seconds, through the real client
// to the control peer that plays the host (which resends what is asked for): every message
// arrives, each sender's in its order, and the host is left holding no key.
TEST_F(GamePads, KeysPadAndLossListsTogetherAllArriveInOrder)
{
    VirtualPad p;
    ASSERT_TRUE(plugAndName(p, 9));
    keys.setAutoRepeat(false);
    framesBefore = peer.frames().size();

    // Groups of four data shards and one parity; all but the first and the last lose their
    // last data shard and their parity, more than the parity repairs.
    Peers::VideoDatagramBuilder builder;
    builder.setParityCount(1);
    ASSERT_TRUE(controller->videoReceiver()->setEncKey(builder.keyText()));
    controller->videoReceiver()->setSvcType(0);
    std::vector<Peers::VideoDatagramBuilder::Datagram> stream;
    std::vector<std::vector<std::size_t>> groups; // what of each group is sent, as positions in stream
    std::vector<int> dropped;
    constexpr int cGroups = 180;
    for (int g = 0; g < cGroups; ++g) {
        const QByteArray unit(4 * builder.payloadSize(), static_cast<char>(1 + g % 200));
        std::vector<Peers::VideoDatagramBuilder::Datagram> datagrams;
        ASSERT_TRUE(builder.append(unit, static_cast<std::uint16_t>(g), &datagrams));
        ASSERT_EQ(datagrams.size(), 5u);
        groups.emplace_back();
        for (const auto& d : datagrams) {
            if (g > 0 && g < cGroups - 1 && d.index >= 3)
                dropped.push_back(d.sequence);
            else
                groups.back().push_back(stream.size());
            stream.push_back(d);
        }
    }
    // This program has no sample streams for the decoder's start-up test, whose failure the
    // stream's start would show as a notice over the stream for a while, pausing the keys.
    ASSERT_TRUE(TestEnv::waitUntil([this] { return !controller->videoDecoder()->isTesting(); }, 30000));
    controller->videoDecoder()->dropError();
    // The client hands media on once both its sockets have seen the host's first binary
    // datagram: one of sound goes first.
    Core::Net::Streaming::Streamer* streamer = controller->streamer();
    ASSERT_TRUE(media.sendTo(Peers::UdpMediaPeer::Audio, media.address(),
                             static_cast<quint16>(streamer->localAudioPort()), Peers::UdpMediaPeer::binary(172, 1)));
    ASSERT_TRUE(TestEnv::waitUntil([streamer] { return streamer->audioDataSeen.load(); }, 3000));
    // Where the client receives video, as its port information tells the host.
    Peers::VideoSender host;
    ASSERT_TRUE(host.setTarget(media.address(), static_cast<quint16>(streamer->localVideoPort())));
    peer.setAutoReply([&host](const QByteArray& message) {
        host.answerControlMessage(message);
        return QByteArray();
    });

    // A group every 15 ms or so, the rest of each after the host had the request for the one
    // before (which its first datagram brings), so a loaded machine never makes the receiver
    // give a group up; the stick moves every millisecond meanwhile, and the keys go down and up
    // as often.
    const int cKeyCodes[] = {KEY_A, KEY_S, KEY_D, KEY_F, KEY_G, KEY_H, KEY_J, KEY_K, KEY_L};
    const unsigned cScans[] = {0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26};
    constexpr int cKeyEvents = 2000;
    std::vector<Key> typed;
    int next = 0;
    QTimer typist;
    typist.setTimerType(Qt::PreciseTimer);
    typist.setInterval(1);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (next == cKeyEvents) {
            typist.stop();
            return;
        }
        const bool down = next % 2 == 0;
        const int which = next / 2 % 9;
        keys.key(cKeyCodes[which], down);
        typed.emplace_back(down, cScans[which]);
        ++next;
    });
    std::atomic<bool> playing{true};
    std::vector<short> moved;
    std::thread player([&] {
        short value = 6000;
        while (playing) {
            value = static_cast<short>(value >= 30000 ? 6000 : value + 1);
            moved.push_back(value);
            p.axis(SDL_CONTROLLER_AXIS_LEFTX, value);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    host.keep(stream);
    std::atomic<bool> streamed{true};
    std::atomic<bool> finished{false};
    std::thread streaming([&] {
        // Each step waits until the client has what it sent: the host's resend never lands
        // between two groups, where the receiver would take it for the group before.
        std::uint64_t due = streamer->videoDatagrams.load();
        const auto arrived = [&](std::size_t count) {
            due += count;
            QElapsedTimer wait;
            wait.start();
            while (streamer->videoDatagrams.load() < due && wait.elapsed() < 10000)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return streamer->videoDatagrams.load() >= due;
        };
        for (int g = 0; g < cGroups && streamed; ++g) {
            const std::vector<std::size_t>& group = groups[static_cast<std::size_t>(g)];
            // Sound beside the picture, or the client takes the stream for ended.
            media.sendTo(Peers::UdpMediaPeer::Audio, media.address(), static_cast<quint16>(streamer->localAudioPort()),
                         Peers::UdpMediaPeer::binary(172, 1));
            host.send(stream, {group.front()});
            // Its first datagram brings the request for the group before, and the host's resend.
            streamed = arrived(g >= 2 ? 3 : 1);
            host.send(stream, std::vector<std::size_t>(group.begin() + 1, group.end()));
            streamed = streamed && arrived(group.size() - 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        finished = true;
    });
    typist.start();
    // The GUI thread types meanwhile: it waits with its events running.
    const bool typedAll = TestEnv::waitUntil([&] { return next == cKeyEvents && finished; }, 60000);
    streamed = streamed && finished;
    streaming.join();
    playing = false;
    player.join();
    ASSERT_TRUE(streamed && typedAll);

    // The keys, in the order typed, with nothing left down.
    ASSERT_TRUE(waitForKeys(typed.size(), 10000));
    TestEnv::settle(300);
    EXPECT_EQ(keysSent(), typed);
    std::set<unsigned> holds;
    for (const Key& k : keysSent()) {
        if (k.first)
            holds.insert(k.second);
        else
            holds.erase(k.second);
    }
    EXPECT_TRUE(holds.empty());
    for (const unsigned scan : cScans)
        EXPECT_FALSE(controller->wsClient()->isKeyPressed(scan)) << scan;

    // Every stick message: one running number, nothing missing, in the order moved.
    const auto axes = sent("controller", "axes");
    ASSERT_GT(axes.size(), 100u);
    std::size_t at = 0;
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if (i > 0) {
            EXPECT_EQ(axes[i]["id_cmd"].get<std::uint32_t>(), axes[i - 1]["id_cmd"].get<std::uint32_t>() + 1) << i;
        }
        const short value = axes[i]["value"].get<short>();
        while (at < moved.size() && moved[at] != value)
            ++at;
        EXPECT_LT(at, moved.size()) << "stick message " << i << " out of order";
    }

    // Every loss asked for once, in the order lost.
    std::vector<int> asked;
    for (const auto& m : sent("stream", "lostpackets"))
        for (const auto& id : m["value"])
            asked.push_back(id.get<int>());
    EXPECT_EQ(asked, dropped);
    peer.setAutoReply({});
}

// With no pad and nothing scheduled the thread sleeps until something happens: it does not
// wake while nothing does, a pad plugged in wakes it at once, and so does a stop.
TEST_F(GamePads, WithoutAPadTheThreadSleepsUntilSomethingHappens)
{
    Pads::Timings timings;
    // Only what happens ends the sleep; a stop that did not wake it would take two minutes.
    timings.padless = std::chrono::minutes(2);
    timings.deviceSettle = 0ms;
    restart(timings);
    ASSERT_TRUE(TestEnv::waitUntil([] { return TestEnv::sleepsOf("vtrl-sdl") >= 0; }, 3000));
    // Past its start-up.
    TestEnv::settle(300);
    const long before = TestEnv::sleepsOf("vtrl-sdl");
    TestEnv::settle(1000);
    EXPECT_LE(TestEnv::sleepsOf("vtrl-sdl") - before, 2);

    {
        VirtualPad p;
        ASSERT_TRUE(p.ok());
        ASSERT_TRUE(TestEnv::waitUntil([&] { return pad("connected").size() == 1; }, 3000));
        p.unplug();
        ASSERT_TRUE(TestEnv::waitUntil([&] { return pad("disconnected").size() == 1; }, 3000));
    }
    TestEnv::settle(300);
    auto stopped = std::async(std::launch::async, [this] { controller->events()->deinit(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    stopped.wait();
    EXPECT_FALSE(pads()->running());
}
