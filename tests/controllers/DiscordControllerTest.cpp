/*
 * Checks the Discord presence client from the outside, by the bytes it writes to a local socket
 * and the log lines it leaves. Most tests go through a fixture that scripts game records on a REST
 * peer and listens on a socket in a temporary folder. A controller from make() connects there, and
 * the tests wait for its handshake and a ping-pong before they set or clear a game. The last two
 * tests work without the fixture: one checks which folders are searched for the socket, the other
 * drives DiscordIpc directly against a raw socket.
 */
#include "controllers/DiscordController.h"
#include "cloud/RestFixture.h"
#include "common/LogCapture.h"
#include "common/Wait.h"
#include "controllers/DiscordIpc.h"
#include "peers/DiscordIpcPeer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Peers::DiscordIpcPeer;
using std::chrono::milliseconds;

// Opcodes of the frames. The tests pass them to encode() and filter the recorded frames by them,
// so a wait for commands is not satisfied by a handshake or a pong.
constexpr std::uint32_t cHandshake = 0;
constexpr std::uint32_t cFrame = 1;
constexpr std::uint32_t cPing = 3;
constexpr std::uint32_t cPong = 4;

// The record served for application 42. Its name and icon reappear in the expected activity below.
const QByteArray cPortal = R"({"data":{"id":42,"name":"Portal Q","icon":"https://img.example/p.png"}})";
// The activity expected for that record. Frames are compared as raw bytes, so key order and the
// absence of spaces count as much as the values. The %1 takes the start time, which portalAt()
// fills in.
const QByteArray cPortalActivity =
    R"({"assets":{"large_image":"https://img.example/p.png","large_text":"Portal Q","small_image":"vantrelium_logo",)"
    R"("small_text":"Vantrelium"},"details":"Portal Q","instance":true,"timestamps":{"start":%1}})";

// The game's REST peer, a Discord socket of the test's own and a controller looking there.
class DiscordTest : public CloudTest::RestFixture
{
protected:
    // The socket is listening before a test calls make(), so the controller's first attempt can
    // already find it. The reply for 42 is scripted here because nearly all tests of the fixture
    // start from that game.
    void SetUp() override
    {
        RestFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        discord = std::make_unique<DiscordIpcPeer>(dir.path() + QStringLiteral("/discord-ipc-0"));
        ASSERT_TRUE(discord->listen());
        peer.script("GET", "/vanstore/applications/42", Peers::RestPeer::Reply::of(200, cPortal));
    }

    // Controllers are locals of the test bodies, so they are gone by now and the socket closes
    // without a client that would try to reconnect.
    void TearDown() override
    {
        discord.reset();
        RestFixture::TearDown();
    }

    // Each call builds a separate controller with its own connection. The short default delay
    // keeps the reconnecting tests quick; a test that measures the delay passes its own.
    std::unique_ptr<Controllers::DiscordController> make(milliseconds reconnect = milliseconds(20),
                                                         std::string id = "1234567890")
    {
        Controllers::DiscordController::Config config;
        config.applicationId = std::move(id);
        // A folder without a socket first: the search goes on to the next.
        config.socketDirectories = {(dir.path() + QStringLiteral("/none")).toStdString(), dir.path().toStdString()};
        config.reconnectDelay = reconnect;
        return std::make_unique<Controllers::DiscordController>(nullptr, sender(), config);
    }

    // A ping answered proves that everything the peer sent before it was dispatched.
    bool pingPong(const QByteArray& payload)
    {
        // Counted before the ping goes out, so that a pong from an earlier call cannot satisfy the
        // wait. With 2 pongs recorded, the wait ends at the third.
        const int before = discord->frames(cPong).size();
        // A failed send returns false at once instead of waiting out the 3 seconds.
        return discord->send(cPing, payload) &&
               TestEnv::waitUntil([&] { return discord->frames(cPong).size() > before; }, 3000);
    }

    // The count is the total recorded since the last clear(), not the number of further frames:
    // after one command, waiting for the next one takes a count of 2.
    bool waitForFrames(std::uint32_t opcode, int count)
    {
        return TestEnv::waitUntil([&] { return discord->frames(opcode).size() >= count; }, 5000);
    }

    // The whole frame expected for a command. The nonce is written as a JSON string and counts the
    // commands of one controller, so the first carries "1" and the next "2".
    static QByteArray setActivity(const QByteArray& args, int nonce)
    {
        return DiscordIpcPeer::encode(cFrame, R"({"args":)" + args + R"(,"cmd":"SET_ACTIVITY","nonce":")" +
                                                  QByteArray::number(nonce) + R"("})");
    }
    // The controller runs inside the test program, so the process id it reports is the test's own.
    static QByteArray activityArgs(const QByteArray& activity)
    {
        return R"({"activity":)" + activity + R"(,"pid":)" + QByteArray::number(::getpid()) + "}";
    }
    static QByteArray portalAt(long long start) { return QString::fromLatin1(cPortalActivity).arg(start).toLatin1(); }

    // The start time the client put in a frame, which the test cannot know in advance.
    static long long startOf(const DiscordIpcPeer::Frame& frame)
    {
        // Walks args, activity, timestamps and start. A missing level gives an empty object and in
        // the end 0, which the range check in the first test would reject.
        const QJsonObject args = QJsonDocument::fromJson(frame.payload).object().value("args").toObject();
        return args.value("activity").toObject().value("timestamps").toObject().value("start").toVariant().toLongLong();
    }

    // The socket path made from this folder has to fit into sockaddr_un::sun_path, 108 bytes on
    // Linux, so the template stays short.
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vtrl-dsc-XXXXXX")};
    std::unique_ptr<DiscordIpcPeer> discord;
};

// The handshake, the presence of a game and its clearing, byte for byte.
TEST_F(DiscordTest, FramesOfAGameAndItsEnd)
{
    auto presence = make();
    ASSERT_TRUE(waitForFrames(cHandshake, 1));
    EXPECT_EQ(discord->frames().front().raw, DiscordIpcPeer::encode(cHandshake, R"({"client_id":"1234567890","v":1})"));
    // The pong has to repeat the ping's payload unchanged. It also shows that a handshake answer
    // sent earlier was dispatched, so the presence below is set on a connection that is ready.
    ASSERT_TRUE(pingPong("{\"n\":1}"));
    EXPECT_EQ(discord->frames(cPong).front().raw, DiscordIpcPeer::encode(cPong, "{\"n\":1}"));

    // The start time has whole seconds. It is bounded by the clock before and after the call, and
    // only then put into the expected bytes, which by themselves would accept any start.
    const long long before = std::time(nullptr);
    presence->setPresence(42);
    ASSERT_TRUE(waitForFrames(cFrame, 1));
    const DiscordIpcPeer::Frame set = discord->frames(cFrame).front();
    const long long start = startOf(set);
    EXPECT_GE(start, before);
    EXPECT_LE(start, std::time(nullptr));
    EXPECT_EQ(set.raw, setActivity(activityArgs(portalAt(start)), 1));

    presence->clearPresence();
    ASSERT_TRUE(waitForFrames(cFrame, 2));
    // Clearing sends the same command with the process id alone and no activity key, as the
    // controller's second command.
    EXPECT_EQ(discord->frames(cFrame).at(1).raw, setActivity(R"({"pid":)" + QByteArray::number(::getpid()) + "}", 2));
    // The name outlasts the clearing, and the whole sequence cost a single REST request.
    EXPECT_EQ(presence->getLastGameName(), QStringLiteral("Portal Q"));
    EXPECT_EQ(peer.requests("/vanstore/applications/42").size(), 1);
}

// A Discord client that is ready before any game publishes nothing; one that answers with
// an error is logged and kept.
TEST_F(DiscordTest, ReadyWithoutAGamePublishesNothingAndErrorsAreLogged)
{
    TestEnv::LogCapture log;
    auto presence = make();
    ASSERT_TRUE(waitForFrames(cHandshake, 1));
    ASSERT_TRUE(pingPong("{}"));
    ASSERT_TRUE(discord->send(cFrame, R"({"cmd":"SET_ACTIVITY","evt":"ERROR","data":{"code":4000,"message":"bad"}})"));
    // The error has no reply to wait for, so a second ping marks the point at which it has been
    // handled and its log line can be checked.
    ASSERT_TRUE(pingPong("{}"));
    EXPECT_TRUE(discord->frames(cFrame).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral(" Error: ")) && log.contains(QStringLiteral("4000 \"bad\"")));
    EXPECT_TRUE(discord->hasClient());
    // A single connection means that the error did not lead to a quiet reconnect.
    EXPECT_EQ(discord->connections(), 1);
}

// A Discord client that goes away and comes back gets the current game again, once it is
// ready; what changed while it was away is not replayed. The default retry runs in real time.
TEST_F(DiscordTest, ADiscordThatGoesAwayAndReturnsGetsTheCurrentGame)
{
    struct Case
    {
        const char* name;
        milliseconds reconnect;
        std::function<void(DiscordIpcPeer&)> leave;
    };
    // The two ways to leave differ in the socket: dropping the client leaves it listening, while
    // stopping it takes it away for about 100 ms. The 500 ms delay outlasts that gap, so the first
    // retry finds the socket again.
    const std::vector<Case> cases = {
        {"client dropped", milliseconds(20), [](DiscordIpcPeer& peer) { peer.dropClient(); }},
        {"socket closed and opened again", milliseconds(500),
         [](DiscordIpcPeer& peer) {
             peer.stop();
             TestEnv::settle(100);
             // A failed assertion here leaves only the lambda; the handshake wait after it then
             // ends the test.
             ASSERT_TRUE(peer.listen());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        discord->clear();
        auto presence = make(c.reconnect);
        ASSERT_TRUE(waitForFrames(cHandshake, 1));
        ASSERT_TRUE(pingPong("{}"));
        presence->setPresence(42);
        ASSERT_TRUE(waitForFrames(cFrame, 1));

        // Forgets the frames of the first connection, so the counts of 1 below can only be met by
        // the new one.
        discord->clear();
        QElapsedTimer away;
        away.start();
        c.leave(*discord);
        ASSERT_TRUE(waitForFrames(cHandshake, 1));
        // Shows that the client waited before it retried. Half the delay, 10 ms or 250 ms, leaves
        // room for timing differences.
        EXPECT_GE(away.elapsed(), c.reconnect.count() / 2);
        ASSERT_TRUE(waitForFrames(cFrame, 1));
        const DiscordIpcPeer::Frame again = discord->frames(cFrame).front();
        // The game is sent again with nonce 2: the counter goes on across connections of the same
        // controller. The start time is read from the frame and not compared with the first one.
        EXPECT_EQ(again.raw, setActivity(activityArgs(portalAt(startOf(again))), 2));

        // Gone again, the game ends meanwhile: the new connection starts with no presence.
        discord->clear();
        // Without an answer to the handshake the next connection does not become ready, so
        // clearPresence() falls into the time between two usable connections.
        discord->setAnswerHandshake(false);
        discord->dropClient();
        ASSERT_TRUE(waitForFrames(cHandshake, 1));
        presence->clearPresence();
        discord->setAnswerHandshake(true);
        discord->dropClient();
        // Two handshakes, because the unanswered one is still recorded: nothing was cleared since.
        ASSERT_TRUE(waitForFrames(cHandshake, 2));
        ASSERT_TRUE(pingPong("{}"));
        // An absent frame cannot be waited for, so a late one gets 100 ms to show up.
        TestEnv::settle(100);
        EXPECT_TRUE(discord->frames(cFrame).isEmpty());
    }
}

// A reply without the icon or without the record keeps what the presence had.
TEST_F(DiscordTest, AGameReplyThatLacksFieldsKeepsThePreviousValues)
{
    struct Case
    {
        QByteArray reply;
        const char* warning;
        QByteArray activity;
    };
    // The presence of Portal Q unchanged, expected when the reply has no data object at all.
    const QByteArray kept = R"({"assets":{"large_image":"https://img.example/p.png","large_text":"Portal Q",)"
                            R"("small_image":"vantrelium_logo","small_text":"Vantrelium"},"details":"Portal Q",)"
                            R"("instance":true,"timestamps":{"start":%1}})";
    // Name and icon are taken over separately. A reply with only the name Lumen changes both texts
    // and keeps p.png; one with only an icon changes the image to q.png and keeps the name Portal
    // Q.
    const std::vector<Case> cases = {
        {R"({"data":{"name":"Lumen"}})", "Error fetchGame. Json dont have 'icon' field",
         R"({"assets":{"large_image":"https://img.example/p.png","large_text":"Lumen","small_image":"vantrelium_logo",)"
         R"("small_text":"Vantrelium"},"details":"Lumen","instance":true,"timestamps":{"start":%1}})"},
        {R"({"data":{"icon":"https://img.example/q.png"}})", "Error fetchGame. Json dont have 'name' field",
         R"({"assets":{"large_image":"https://img.example/q.png","large_text":"Portal Q",)"
         R"("small_image":"vantrelium_logo","small_text":"Vantrelium"},"details":"Portal Q",)"
         R"("instance":true,"timestamps":{"start":%1}})"},
        {R"({"error":1})", "Failed fetchGame. Json dont have 'data' field", kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        discord->clear();
        // A new controller for each case starts from Portal Q again, so what one case took over
        // does not reach the next.
        auto presence = make();
        ASSERT_TRUE(waitForFrames(cHandshake, 1));
        ASSERT_TRUE(pingPong("{}"));
        presence->setPresence(42);
        ASSERT_TRUE(waitForFrames(cFrame, 1));
        peer.script("GET", "/vanstore/applications/7", Peers::RestPeer::Reply::of(200, c.reply));
        // Captured only from here on, so the warning must come from the request for game 7.
        TestEnv::LogCapture log;
        presence->setPresence(7);
        ASSERT_TRUE(waitForFrames(cFrame, 2));
        const DiscordIpcPeer::Frame frame = discord->frames(cFrame).at(1);
        EXPECT_EQ(frame.raw,
                  setActivity(activityArgs(QString::fromLatin1(c.activity).arg(startOf(frame)).toLatin1()), 2));
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.warning)));
    }
}

// The clip recorder names clips after the last game also without Discord; a failed request
// keeps that name.
TEST_F(DiscordTest, TheLastGameOutlivesItsPresenceAndNeedsNoDiscord)
{
    auto presence = make(milliseconds(20), "");
    EXPECT_TRUE(presence->getLastGameName().isEmpty());
    // Nothing waits between these calls and the name check, so the game's record must have been
    // fetched by then.
    presence->setPresence(42);
    presence->clearPresence();
    EXPECT_EQ(presence->getLastGameName(), QStringLiteral("Portal Q"));
    peer.script("GET", "/vanstore/applications/9", Peers::RestPeer::Reply::of(404, R"({"error_code":1})"));
    EXPECT_FALSE(presence->fetchGame(9));
    EXPECT_EQ(presence->getLastGameName(), QStringLiteral("Portal Q"));
    // Time for several attempts at the 20 ms delay, so a count of 0 connections means something.
    TestEnv::settle(100);
    EXPECT_EQ(discord->connections(), 0);
}

// Stopping ends the pump at once, also while the window is hidden and it pauses longest.
TEST_F(DiscordTest, StopEndsThePumpWithinItsPause)
{
    auto presence = make();
    presence->setWindowExposed(false);
    ASSERT_TRUE(waitForFrames(cHandshake, 1));
    QElapsedTimer timer;
    timer.start();
    presence->stop();
    // The destructor runs after an explicit stop and counts towards the same 200 ms.
    presence.reset();
    EXPECT_LT(timer.elapsed(), 200);
    // The peer notices the closed connection on its own time, so this is polled.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !discord->hasClient(); }, 2000));
}

// Anyone who may create "discord-ipc-0" in a folder would be the Discord client this one
// talks to: only the user's private runtime folder counts, and $TMPDIR when it is as private.
TEST(DiscordSocketFolders, OnlyFoldersNoOtherUserMayWriteInto)
{
    QTemporaryDir base;
    const auto folder = [&](const QString& name, QFile::Permissions mode) {
        const QString path = base.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_TRUE(QFile::setPermissions(path, mode));
        return path.toStdString();
    };
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const std::string runtime = folder(QStringLiteral("runtime"), owner);
    // Group members may read and enter this folder but not write into it, which is enough for it
    // to count.
    const std::string temporary = folder(QStringLiteral("tmp"), owner | QFile::ReadGroup | QFile::ExeGroup);
    const std::string shared =
        folder(QStringLiteral("shared"), owner | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    struct Case
    {
        const char* name;
        std::string runtime, temporary;
        std::vector<std::string> searched;
    };
    // The order of the result matters too: the runtime folder is searched before TMPDIR.
    const Case cases[] = {
        {"the private runtime folder", runtime, {}, {runtime}},
        {"then a private TMPDIR", runtime, temporary, {runtime, temporary}},
        {"a runtime folder others may write into", shared, {}, {}},
        {"the shared temporary folder", {}, "/tmp", {}},
        {"nothing set", {}, {}, {}},
    };
    // Environment variables belong to the whole process, so both are put back after the loop for
    // later tests.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(c.runtime));
        qputenv("TMPDIR", QByteArray::fromStdString(c.temporary));
        EXPECT_EQ(Controllers::DiscordIpc::defaultDirectories(), c.searched);
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTemporary);
}

// A peer that sends and sends but reads nothing of the answers owed to it: what waits for
// it stays bounded and the connection is dropped.
TEST(DiscordIpcBounds, APeerThatReadsNothingIsDropped)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("discord-ipc-0")));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte more than the path's length, to copy the terminating zero as well.
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()) + 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Listening starts before the thread does, so a connection made before accept() waits in the
    // backlog.
    ASSERT_EQ(::listen(listener, 1), 0);
    std::thread peer([&] {
        const int client = ::accept(listener, nullptr, nullptr);
        // A hundred pings of 60000 bytes are about 6 MB, and each pong owed repeats its payload.
        // Since this side does not read, the answers pile up at the client.
        const QByteArray ping = DiscordIpcPeer::encode(cPing, QByteArray(60000, 'p'));
        // MSG_NOSIGNAL turns a write to the dropped connection into an error that ends the loop,
        // where SIGPIPE would end the program.
        for (int i = 0; i < 100; ++i)
            if (::send(client, ping.constData(), size_t(ping.size()), MSG_NOSIGNAL) != ping.size())
                break;
        ::close(client);
    });
    QString dropped;
    Controllers::DiscordIpc ipc("1234567890", {dir.path().toStdString()},
                                {{}, {}, [&](int, const QString& message) { dropped = message; }});
    // Longer than the 30 second wait below, so no second connection is tried; the thread accepts
    // just one.
    ipc.setReconnectDelay(milliseconds(60000));
    EXPECT_TRUE(TestEnv::waitUntil(
        [&] {
            ipc.runCallbacks();
            return !dropped.isEmpty();
        },
        30000));
    // Expectations, not assertions, from the thread's start on: returning before join() would
    // destroy a running std::thread and terminate the program.
    EXPECT_EQ(dropped, QStringLiteral("the Discord client reads nothing"));
    peer.join();
    ::close(listener);
}

} // namespace
