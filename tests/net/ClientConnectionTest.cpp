#include "NetFixture.h"
#include "TestResolver.h"
#include "common/LogCapture.h"

#include "net/Messages.h"
#include "net/NetManager.h"

#include "common/TestMain.h"
#include "platform/Common.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>

#include <chrono>
#include <mutex>
#include <thread>

using TestEnv::LogCapture;

using namespace NetTest;
using Core::Net::Websocket::Client;

namespace {

class ClientConnection : public SessionTest
{
protected:
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A name of its own for every use: Qt keeps the answers it got.
    static std::string freshName(const char* what)
    {
        static int counter = 0;
        return what + std::to_string(QCoreApplication::applicationPid()) + "-" + std::to_string(++counter) +
               ".vtrl.test";
    }

    // The frames the peer got on one connection.
    std::vector<Peers::WsPeer::Frame> framesOf(int connection) const
    {
        std::vector<Peers::WsPeer::Frame> result;
        for (const auto& frame : peer->frames()) {
            if (frame.connection == connection)
                result.push_back(frame);
        }
        return result;
    }
};

bool isKeyRelease(const QByteArray& frame)
{
    return frame.contains(R"("action":"button","isPressed":false)") && frame.contains(R"("type":"keyboard")");
}

TEST_F(ClientConnection, OpensWithTheSessionUrlAndSendsPing)
{
    ASSERT_TRUE(client->startCloudConversation("127.0.0.1", portText().toStdString(), "sid=ab%20cd&k=%2Fx", 2560, 1440,
                                               true, 59.94f));
    ASSERT_TRUE(waitUntil([this] { return connects == 1; }, 3000));
    ASSERT_TRUE(peer->waitForFrames(1, 3000));
    EXPECT_EQ(peer->frames().front().payload, QByteArray(R"({"type":"ping"})"));
    EXPECT_TRUE(client->isConnected());
    EXPECT_TRUE(client->wasConnected);

    const auto request = peer->requests().front();
    EXPECT_EQ(request.target, QByteArray("/native?sid=ab%20cd&k=%2Fx&x=2560&y=1440&rs=0&mobile=0&refreshRate=59.94"));
    const QByteArray agent = request.header("User-Agent");
    EXPECT_TRUE(agent.startsWith("VantreliumMacOSClient v.1.10.24 (Beta);")) << agent.toStdString();
    EXPECT_EQ(request.headerValues("User-Agent").size(), 1);

    // A second start replaces the first socket silently and carries the same agent.
    ASSERT_TRUE(client->startCloudConversation("127.0.0.1", portText().toStdString(), "sid=2", 800, 600, true, 60.0f));
    ASSERT_TRUE(waitUntil([this] { return connects == 2; }, 3000));
    ASSERT_TRUE(peer->waitForRequests(2, 3000));
    EXPECT_EQ(peer->requests().at(1).header("User-Agent"), agent);
    EXPECT_TRUE(peer->requests().at(1).target.endsWith("refreshRate=60"));
    settle(200);
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(failures, 0);
}

// The query is the service's, signed as it is: no byte of it may change on the way.
TEST_F(ClientConnection, TheQueryTravelsByteForByte)
{
    struct Row
    {
        std::string query;
        QByteArray onWire;
    };
    const std::vector<Row> rows = {
        {"sid=a%7Eb&t=%7e~", "sid=a%7Eb&t=%7e~"},
        {"pct=100%&k=%zz&end=%", "pct=100%&k=%zz&end=%"},
        {"hex=%2f%2F%41%61", "hex=%2f%2F%41%61"},
        {"sig=a+b/c==&at=@:;,!*'()&frag=#x", "sig=a+b/c==&at=@:;,!*'()&frag=#x"},
        // Only what no request line can carry is encoded: nothing gets past it into the head.
        {"sp=a b&nl=x\r\nHost: evil&u=\xC3\xA9&tab=\t", "sp=a%20b&nl=x%0D%0AHost:%20evil&u=%C3%A9&tab=%09"},
    };
    int requests = 0;
    for (const Row& row : rows) {
        ASSERT_TRUE(
            client->startCloudConversation("127.0.0.1", portText().toStdString(), row.query, 1280, 720, true, 60.0f))
            << row.query;
        ASSERT_TRUE(peer->waitForRequests(++requests, 3000)) << row.query;
        const auto request = peer->requests().back();
        const QByteArray target = "/native?" + row.onWire + "&x=1280&y=720&rs=0&mobile=0&refreshRate=60";
        EXPECT_EQ(request.target, target) << row.query;
        EXPECT_EQ(request.requestLine, "GET " + target + " HTTP/1.1") << row.query;
        EXPECT_EQ(request.headerValues("Host"), QList<QByteArray>{"127.0.0.1:" + portText()}) << row.query;
    }
    // The peer takes all of them, and a session goes on over the last.
    ASSERT_TRUE(waitUntil([&] { return client->isConnected(); }, 3000));
}

TEST_F(ClientConnection, StopClosesWithStatus1000)
{
    ASSERT_TRUE(connectClient());
    client->stop();
    ASSERT_TRUE(waitUntil([this] { return !closes.empty(); }, 3000));
    EXPECT_EQ(closes, std::vector<unsigned>{1000});
    EXPECT_TRUE(peer->waitForCloses(1, 3000));
    EXPECT_EQ(peer->lastCloseCode(), 1000);
    EXPECT_FALSE(client->isConnected());
    // The remote machine is never left with a key held down: the releases went out
    // ahead of the close frame.
    const auto released = sentFrames();
    EXPECT_EQ(released.size(), 7u);
    for (const QByteArray& frame : released)
        EXPECT_TRUE(frame.contains(R"("action":"button","isPressed":false)")) << frame.toStdString();
}

TEST_F(ClientConnection, ServerEndingAnOpenSocketReportsCodeZero)
{
    for (const bool withFrame : {true, false}) {
        closes.clear();
        ASSERT_TRUE(connectClient());
        if (withFrame)
            peer->closeWith(4000);
        else
            peer->dropTcp();
        ASSERT_TRUE(waitUntil([this] { return !closes.empty(); }, 3000)) << withFrame;
        EXPECT_EQ(closes, std::vector<unsigned>{0}) << withFrame;
        EXPECT_EQ(failures, 0);
    }
}

TEST_F(ClientConnection, TerminateWithoutResourcesSuppressesTheNextClose)
{
    auto terminate = [this](const char* code) {
        const size_t before = messages.size();
        peer->sendText(QByteArray(R"({"type":"settings","action":"terminating","reason":"busy","code":")") + code +
                       R"("})");
        return waitUntil([&] { return messages.size() == before + 1; }, 3000);
    };

    ASSERT_TRUE(connectClient());
    ASSERT_TRUE(terminate("no_apps"));
    peer->closeWith(1000);
    ASSERT_TRUE(waitUntil([this] { return !client->isConnected(); }, 3000));
    settle(200);
    EXPECT_TRUE(closes.empty());

    // Case matters.
    ASSERT_TRUE(connectClient());
    ASSERT_TRUE(terminate("NO_RES"));
    peer->closeWith(1000);
    ASSERT_TRUE(waitUntil([this] { return closes.size() == 1; }, 3000));

    // A suppression left over from a connection that was replaced does not swallow the
    // next connection's close.
    ASSERT_TRUE(connectClient());
    ASSERT_TRUE(terminate("no_res"));
    ASSERT_TRUE(connectClient());
    peer->closeWith(1000);
    ASSERT_TRUE(waitUntil([this] { return closes.size() == 2; }, 3000));
    EXPECT_EQ(closes, (std::vector<unsigned>{0, 0}));
}

TEST_F(ClientConnection, RefusedAndSilentHostsFail)
{
    QTcpServer closedPort;
    ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost));
    const std::string refused = std::to_string(closedPort.serverPort());
    closedPort.close();
    ASSERT_TRUE(client->startCloudConversation("127.0.0.1", refused, "q", 1, 1, true, 60.0f));
    ASSERT_TRUE(waitUntil([this] { return failures == 1; }, 3000));

    peer->setHandshakeMode(Peers::WsPeer::NeverRespond);
    for (const bool fast : {true, false}) {
        failures = 0;
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(client->startCloudConversation("127.0.0.1", portText().toStdString(), "q", 1, 1, fast, 60.0f));
        ASSERT_TRUE(waitUntil([this] { return failures == 1; }, 5000)) << fast;
        EXPECT_GE(timer.elapsed(), fast ? 800 : 1600) << fast;
        EXPECT_LT(timer.elapsed(), fast ? 1600 : 3000) << fast;
    }
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(connects, 0);
}

TEST_F(ClientConnection, RealConnectTimeoutsAreTwoAndFiveSeconds)
{
    client->setTimings(Client::Timings{});
    peer->setHandshakeMode(Peers::WsPeer::NeverRespond);
    for (const auto& [fast, expected] : {std::pair{true, 2000}, std::pair{false, 5000}}) {
        failures = 0;
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(client->startCloudConversation("127.0.0.1", portText().toStdString(), "q", 1, 1, fast, 60.0f));
        ASSERT_TRUE(waitUntil([this] { return failures == 1; }, expected + 3000));
        EXPECT_GE(timer.elapsed(), expected - 50);
        EXPECT_LT(timer.elapsed(), expected + 1500);
    }
}

TEST_F(ClientConnection, StopWhileConnectingReportsAStop)
{
    peer->setHandshakeMode(Peers::WsPeer::NeverRespond);
    ASSERT_TRUE(client->startCloudConversation("127.0.0.1", portText().toStdString(), "q", 1, 1, false, 60.0f));
    ASSERT_TRUE(peer->waitForRequests(1, 3000));
    QElapsedTimer timer;
    timer.start();
    client->stop();
    ASSERT_TRUE(waitUntil([this] { return !closes.empty(); }, 3000));
    EXPECT_EQ(closes, std::vector<unsigned>{1000});
    EXPECT_LT(timer.elapsed(), 1000); // given up at once, not at the time-out
    EXPECT_EQ(failures, 0);
}

// A stop while the upgrade is on its way ends as a stop, whichever comes first on the
// socket's loop: given up before the upgrade, or closed with 1000 after the keys went up.
// The stop follows the released upgrade after a delay that a noisy bisection keeps near the
// boundary between the two, where the open may reach the loop between the stop and its close.
TEST_F(ClientConnection, StopRacingTheHandshakeEndsAsAStop)
{
    using std::chrono::microseconds;
    peer->setHoldUpgrades(true);
    int racedOpen = 0;
    int givenUp = 0;
    int afterOpen = 0;
    microseconds early{0}; // longest delay seen to give the attempt up
    microseconds late{0};  // shortest delay seen to stop an open session; 0 while none
    for (int round = 0; round < 400 && racedOpen == 0; ++round) {
        const microseconds offset = late.count() == 0 ? early * 2 + microseconds(8) : (early + late) / 2;
        SCOPED_TRACE(round);
        closes.clear();
        const int connectsBefore = connects;
        const int peerClosesBefore = peer->closesReceived();
        const int requestsBefore = peer->requests().size();
        ASSERT_TRUE(
            client->startCloudConversation("127.0.0.1", portText().toStdString(), "sid=1", 64, 64, true, 60.0f));
        ASSERT_TRUE(peer->waitForRequests(requestsBefore + 1, 3000));
        const int connection = peer->requests().back().connection;
        ASSERT_TRUE(peer->releaseUpgrade());
        const auto stopAt = std::chrono::steady_clock::now() + offset;
        while (std::chrono::steady_clock::now() < stopAt) {
        }
        client->stop();
        ASSERT_TRUE(waitUntil([&] { return !closes.empty(); }, 3000));
        settle(5);
        EXPECT_EQ(closes, std::vector<unsigned>{1000});
        EXPECT_EQ(failures, 0);
        EXPECT_FALSE(client->isConnected());

        const bool opened = connects > connectsBefore;
        const auto frames = framesOf(connection);
        if (!opened && frames.empty()) {
            ++givenUp; // the attempt was given up before the upgrade reached the loop
            early = offset;
            // The boundary moves with the machine's load: an interval that closed opens again.
            if (late.count() != 0 && late <= early + microseconds(2))
                late = early * 2 + microseconds(8);
            continue;
        }
        // The connection was up: every key went up ahead of a close frame with 1000.
        ASSERT_TRUE(peer->waitForCloses(peerClosesBefore + 1, 3000));
        EXPECT_EQ(peer->lastCloseCode(), 1000);
        std::vector<QByteArray> releases;
        for (const auto& frame : frames) {
            if (frame.payload != R"({"type":"ping"})")
                releases.push_back(frame.payload);
        }
        EXPECT_EQ(releases.size(), 7u);
        for (const QByteArray& frame : releases)
            EXPECT_TRUE(isKeyRelease(frame)) << frame.toStdString();
        if (opened) {
            ++afterOpen; // the stop came after the open: a plain stop
            late = offset;
            if (early + microseconds(2) >= late)
                early = late / 2;
        } else {
            ++racedOpen; // stopped first, opened first on the loop
            EXPECT_EQ(frames.size(), 7u) << "no session ping after a stop";
        }
    }
    std::printf("stops racing the upgrade: %d given up, %d opened after the stop, %d plain\n", givenUp, racedOpen,
                afterOpen);
    // The upgrade reached the loop in some round (an attempt given up before it is the case
    // of StopWhileConnectingReportsAStop). How often it lands between the stop and its close
    // depends on the machine's load; every round that met it was checked above.
    EXPECT_GE(racedOpen + afterOpen, 1);
}

TEST_F(ClientConnection, HostNamesAreLookedUpOffTheCallersThread)
{
    const std::string slow = freshName("slow-");
    const std::string stopped = freshName("stopped-");
    peer->setIdentity(Peers::TestCa::instance().issue({QString::fromStdString(slow)}, {}));
    NetTest::TestResolver::answerLate(slow, 600);
    NetTest::TestResolver::answerLate(stopped, 800);

    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(client->startCloudConversation(slow, portText().toStdString(), "sid=1", 64, 64, false, 60.0f));
    EXPECT_LT(timer.elapsed(), 150);
    ASSERT_TRUE(waitUntil([&] { return connects == 1; }, 3000));
    EXPECT_GE(timer.elapsed(), 600);
    const auto threads = NetTest::TestResolver::lookupThreads(slow);
    ASSERT_FALSE(threads.empty());
    for (const std::thread::id thread : threads)
        EXPECT_NE(thread, std::this_thread::get_id());

    // Nothing holds the session while a name is looked up: a stop is heard at once.
    ASSERT_TRUE(client->startCloudConversation(stopped, portText().toStdString(), "sid=1", 64, 64, false, 60.0f));
    settle(100);
    timer.restart();
    client->stop();
    EXPECT_LT(timer.elapsed(), 100);
    ASSERT_TRUE(waitUntil([&] { return !closes.empty(); }, 1000));
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_EQ(closes, std::vector<unsigned>{1000});
    settle(900);
    EXPECT_EQ(peer->requests().size(), 1);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(failures, 0);
}

// Each way a connection can fail says why in the log; the query never shows.
TEST_F(ClientConnection, FailuresLogTheirCause)
{
    QTcpServer closedPort;
    ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost));
    const std::string refusedPort = std::to_string(closedPort.serverPort());
    closedPort.close();
    Peers::WsPeer impostor;
    impostor.setIdentity(Peers::TestCa::instance().issue({QStringLiteral("other.example")}, {}));
    ASSERT_TRUE(impostor.listen());
    const std::string missing = freshName("missing-");
    NetTest::TestResolver::refuse(missing);

    struct Row
    {
        const char* cause;
        std::string host;
        std::string port;
        Peers::WsPeer::Mode mode;
    };
    const std::string own = portText().toStdString();
    const std::vector<Row> rows = {
        {"host name not found", missing, own, Peers::WsPeer::Normal},
        {"connection refused", "127.0.0.1", refusedPort, Peers::WsPeer::Normal},
        {"certificate rejected: ", "127.0.0.1", std::to_string(impostor.port()), Peers::WsPeer::Normal},
        {"upgrade refused: HTTP 403", "127.0.0.1", own, Peers::WsPeer::RejectUpgrade},
        {"no upgrade within 800 ms", "127.0.0.1", own, Peers::WsPeer::NeverRespond},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cause);
        LogCapture log;
        failures = 0;
        peer->setHandshakeMode(row.mode);
        ASSERT_TRUE(
            client->startCloudConversation(row.host, row.port, "sid=SECRET-Q&tok=SECRET-T", 64, 64, true, 60.0f));
        ASSERT_TRUE(waitUntil([&] { return failures == 1; }, 3000));
        EXPECT_TRUE(log.contains(QStringLiteral("Net::WebSocket: vtrl-ws-control connection failed: ") +
                                 QLatin1String(row.cause)))
            << log.lines().join(QLatin1Char('\n')).toStdString();
        for (const QString& line : log.lines()) {
            EXPECT_FALSE(line.contains(QLatin1String("SECRET"))) << line.toStdString();
            EXPECT_FALSE(line.contains(QLatin1String("/native"))) << line.toStdString();
        }
    }
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(connects, 0);
}

TEST_F(ClientConnection, UnansweredKeepAliveEndsTheSession)
{
    ASSERT_TRUE(connectClient());
    settle(500);
    EXPECT_TRUE(closes.empty()); // answered pings keep it open
    EXPECT_GT(peer->pingsReceived(), 2);

    peer->setAnswerPings(false);
    ASSERT_TRUE(waitUntil([this] { return !closes.empty(); }, 3000));
    EXPECT_EQ(closes, std::vector<unsigned>{0});
}

TEST_F(ClientConnection, RealKeepAliveGivesUpAfterThreeMissedPings)
{
    client->setTimings(Client::Timings{});
    ASSERT_TRUE(connectClient());
    peer->setAnswerPings(false);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(waitUntil([this] { return !closes.empty(); }, 16000));
    EXPECT_GE(timer.elapsed(), 8000);
    EXPECT_EQ(closes, std::vector<unsigned>{0});
}

TEST_F(ClientConnection, UnusableHostIsRefusedAtOnceWithoutSignals)
{
    EXPECT_FALSE(client->startCloudConversation("", "443", "q", 1, 1, true, 60.0f));
    EXPECT_FALSE(client->startCloudConversation("bad host name", "443", "q", 1, 1, true, 60.0f));
    client->sendRawMessage(Core::Net::Websocket::cPingPacket);
    settle(200);
    EXPECT_EQ(failures + connects + static_cast<int>(closes.size()), 0);
}

// Every line of every level is looked at, and the log file as well.
TEST_F(ClientConnection, SecretsNeverReachTheLog)
{
    LogCapture log;
    ASSERT_TRUE(connectClient("sid=SECRET-SESSION-77"));
    peer->sendText(R"({"type":"stream","action":"key","value":"SECRET-STREAM-KEY"})");
    peer->sendText(R"({"type":"stream", broken SECRET-BROKEN)");
    ASSERT_TRUE(waitUntil([this] { return messages.size() == 1; }, 3000));
    qDebug() << messages.front().message();
    ASSERT_TRUE(client->startQueueConnection("127.0.0.1", portText().toStdString(), "42", "SECRET-QUEUE-TOKEN"));
    ASSERT_TRUE(waitUntil([this] { return client->isQueueConnected(); }, 3000));
    peer->sendText(R"({"type":"queue","token":"SECRET-IN-QUEUE"})");
    settle(300);
    client->stopQueue();
    client->stop();
    settle(200);

    const QStringList lines = log.lines();
    EXPECT_GT(lines.size(), 5);
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QLatin1String("SECRET"))) << line.toStdString();

    const QString path = static_cast<Platform::Common*>(TestEnv::platform())->logFilePath();
    ASSERT_TRUE(waitUntil([&] { return readFile(path).contains("Queue Socket closed"); }, 5000));
    EXPECT_FALSE(readFile(path).contains("SECRET"));
}

} // namespace

namespace Core::Net::Websocket {

// The twin rule on names, without connecting anywhere.
class ClientTwinsTest : public NetTest::SessionTest
{
protected:
    std::string twinOf(const std::string& name, bool url = false) const { return client->_makeTwinOf(name, url); }
    void setHost(const std::string& name, const std::string& portText)
    {
        std::lock_guard<std::mutex> guard(client->hostLock);
        client->host = name;
        client->port = portText;
    }
};

TEST_F(ClientTwinsTest, PairsOddAndEvenNumbers)
{
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"ab12-x", "ab13-x"},
        {"ab13-x", "ab12-x"},
        {"ab0", "ab1"},
        // The number keeps its width.
        {"ab09-x", "ab08-x"},
        {"gw07.eu", "gw06.eu"},
        {"gw099", "gw098"},
        {"a12x", "a13x"},
        {"gw1.eu.example.com", "gw0.eu.example.com"},
        {"gw2.eu.example.com", "gw3.eu.example.com"},
        {"ab2147483647", "ab2147483646"},
        // no twin
        {"abc1", ""},
        {"a1", ""},
        {"ab", ""},
        {"10.0.0.1", ""},
        {"192.168.0.10", ""},
        {"::1", ""},
        {"ab12345678901", ""},
        {"ab2147483648", ""},
        {"", ""},
        // Names of any length are read in one pass; one longer than a DNS name has no twin.
        {"ab12" + std::string(249, 'x'), "ab13" + std::string(249, 'x')},
        {"ab12" + std::string(250, 'x'), ""},
        {"ab12" + std::string(50000, 'x'), ""},
        {"ab" + std::string(50000, '1'), ""},
    };
    for (const auto& [name, twin] : rows)
        EXPECT_EQ(twinOf(name), twin) << name;
}

// One rule for the whole system: a gateway's twin is its host's twin, on its port.
TEST_F(ClientTwinsTest, GatewaysFollowTheHostsRule)
{
    for (const std::string name : {"ab12-x", "gw1.eu.example.com", "a12x", "g12.a", "abc1", "a1", "192.168.0.10",
                                   "10.0.0.1", "ab2147483647", "ab2147483648"}) {
        const std::string host = twinOf(name);
        const std::string gateway = Core::Net::NetManager::getTwin("https://" + name + ":443/x");
        EXPECT_EQ(gateway, host.empty() ? std::string() : "https://" + host + ":443") << name;
    }
}

TEST_F(ClientTwinsTest, AlternatesBetweenTwinAndHost)
{
    setHost("ab12-x", "7443");
    ASSERT_TRUE(client->updateHostTwins());
    client->resetTwinCounter();
    EXPECT_EQ(client->getTwin(false), "ab13-x");
    EXPECT_EQ(client->getTwin(false), "ab13-x");
    EXPECT_EQ(client->getTwinURL(true), "https://ab13-x:7443");
    EXPECT_EQ(client->getTwin(true), "ab12-x");
    EXPECT_EQ(client->getTwin(true), "ab13-x");
    EXPECT_EQ(client->getCurrentURL(), "https://ab12-x:7443");
    EXPECT_EQ(client->getCurrentTwinURL(), "https://ab13-x:7443");
    EXPECT_EQ(client->getJustHost(), "ab12-x");

    // A host without a twin keeps the twin found before.
    setHost("abc1", "7443");
    EXPECT_FALSE(client->updateHostTwins());
    EXPECT_EQ(client->getCurrentTwinURL(), "");
    client->resetTwinCounter();
    EXPECT_EQ(client->getTwin(true), "ab13-x");
}

} // namespace Core::Net::Websocket
