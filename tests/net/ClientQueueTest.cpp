/*
 * Runs a Client's queue connection against the fixture's websocket peer and checks the URL it asks
 * for, the texts it hands on and the way an ending is reported. The fixture turns the queueMessage
 * and queueSocketClosed signals into two lists, and the tests wait on those lists, or on the peer,
 * before they look. openQueue returns once the connection is up; tests about the connecting stage
 * call startQueueConnection themselves. Where nothing is expected, a settle gives a wrong event
 * time to show up first.
 */
#include "NetFixture.h"
#include "TestResolver.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <thread>

using namespace NetTest;
using Core::Net::Websocket::Client;

namespace {

struct QueueClose
{
    bool force;
    int code;
    QString reason;
};

class ClientQueue : public SessionTest
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // With context as the receiver, Qt drops both connections when it is destroyed, so the
        // lambdas cannot outlive it while holding this.
        QObject::connect(client.get(), &Client::queueMessage, &context, [this](const QString& m) { received << m; });
        QObject::connect(client.get(), &Client::queueSocketClosed, &context,
                         [this](bool force, int code, const QString& reason) {
                             queueCloses.push_back({force, code, reason});
                         });
    }

    // A refused start returns false straight away; the three seconds are spent waiting on an
    // accepted one.
    bool openQueue(const std::string& uid = "42", const std::string& token = "tok")
    {
        return client->startQueueConnection("127.0.0.1", portText().toStdString(), uid, token) &&
               waitUntil([this] { return client->isQueueConnected(); }, 3000);
    }

    QStringList received;
    std::vector<QueueClose> queueCloses;
};

TEST_F(ClientQueue, OpensOnceWithAnEncodedUrl)
{
    ASSERT_TRUE(openQueue("user 1", "t\xC3\xB6k"));
    // A start while the queue is already open still answers true, yet its uid and token are
    // ignored and the peer counts one connection.
    EXPECT_TRUE(client->startQueueConnection("127.0.0.1", portText().toStdString(), "other", "x"));
    settle(200);
    EXPECT_EQ(peer->connectionsAccepted(), 1);
    const auto request = peer->requests().front();
    // The value is encoded byte by byte: the two UTF-8 bytes C3 B6 become %C3%B6, and a space
    // becomes %20 rather than a plus.
    EXPECT_EQ(request.target, QByteArray("/ws?uid=user%201&token=t%C3%B6k"));
    EXPECT_TRUE(request.header("User-Agent").startsWith("VantreliumMacOSClient v."));
}

// Query syntax inside a value stays the value's.
TEST_F(ClientQueue, ValuesArriveIntact)
{
    ASSERT_TRUE(openQueue("a#b&c+d=e", "t0k/#&+=%~ ?"));
    // Left raw, the & would end the uid and the # would cut off the rest of the URL. The tilde is
    // an unreserved character and stays as it is.
    EXPECT_EQ(peer->requests().front().target,
              QByteArray("/ws?uid=a%23b%26c%2Bd%3De&token=t0k%2F%23%26%2B%3D%25~%20%3F"));
}

TEST_F(ClientQueue, DeliversJsonTextsUnchanged)
{
    ASSERT_TRUE(openQueue());
    const QByteArray exact = " {\"type\":\"position\", \"place\":3}\n";
    // Sent ahead of the two JSON texts, so if it were passed on it would sit at index 0 of the
    // list.
    peer->sendText("queue is not json");
    peer->sendText(exact);
    peer->sendText(R"(/* note */ {"type":"found"})");
    ASSERT_TRUE(waitUntil([this] { return received.size() == 2; }, 3000));
    // The leading space and the final newline survive, so the signal carries the text as received
    // and not a parsed and rewritten copy.
    EXPECT_EQ(received.at(0), QString::fromUtf8(exact));
    EXPECT_EQ(received.at(1), QStringLiteral(R"(/* note */ {"type":"found"})"));

    client->sendQueuePing();
    ASSERT_TRUE(peer->waitForFrames(1, 3000));
    EXPECT_EQ(peer->frames().back().payload, QByteArray(R"({"type":"ping"})"));
}

TEST_F(ClientQueue, ReportsHowTheServerEndedIt)
{
    struct Row
    {
        int code; // 0: drop the connection
        QByteArray reason;
    };
    for (const Row& row : {Row{4001, "kicked"}, Row{4002, ""}, Row{0, ""}}) {
        // The rows share one client, so old entries must go or front() would describe the row
        // before. Reopening also shows that a reported end leaves the client able to connect
        // again.
        queueCloses.clear();
        ASSERT_TRUE(openQueue());
        if (row.code)
            peer->closeWith(static_cast<quint16>(row.code), row.reason);
        else
            peer->dropTcp();
        ASSERT_TRUE(waitUntil([this] { return !queueCloses.empty(); }, 3000)) << row.code;
        EXPECT_FALSE(queueCloses.front().force);
        // The row's 0 serves twice: it selects the drop and is also the code reported for an end
        // without a close frame.
        EXPECT_EQ(queueCloses.front().code, row.code);
        EXPECT_EQ(queueCloses.front().reason, QString::fromUtf8(row.reason));
        EXPECT_FALSE(client->isQueueConnected());
    }
}

TEST_F(ClientQueue, StopClosesQuietly)
{
    client->stopQueue(); // nothing open: nothing happens
    ASSERT_TRUE(openQueue());
    client->stopQueue();
    ASSERT_TRUE(peer->waitForCloses(1, 3000));
    EXPECT_EQ(peer->lastCloseCode(), 1000);
    settle(200);
    // A stop asked for by the client sends 1000 to the server but raises no queueSocketClosed.
    EXPECT_TRUE(queueCloses.empty());
    EXPECT_FALSE(client->isQueueConnected());
    EXPECT_FALSE(client->isQueueConnecting());
}

// A stop whose socket is replaced before its close arrives leaves nothing behind: the next
// connection's end is reported, so the queue can come back.
TEST_F(ClientQueue, RestartAfterAStopReportsTheNextEnd)
{
    ASSERT_TRUE(openQueue());
    client->stopQueue();
    ASSERT_TRUE(openQueue());
    ASSERT_TRUE(peer->waitForCloses(1, 3000));
    settle(100);
    // The old socket's close has reached the peer by now, and must not be taken for the end of the
    // new connection.
    EXPECT_TRUE(queueCloses.empty());
    peer->closeWith(4001, "kicked");
    ASSERT_TRUE(waitUntil([this] { return !queueCloses.empty(); }, 3000));
    EXPECT_EQ(queueCloses.front().code, 4001);
    EXPECT_FALSE(client->isQueueConnected());
}

// Only a close frame from the server is a close; a connection broken under it is a loss,
// known at once rather than when the keep-alive gives up.
TEST_F(ClientQueue, BrokenConnectionIsALossAtOnce)
{
    Client::Timings timings;
    // Five times the wait below, so a report within that second cannot have come from the
    // keep-alive.
    timings.keepAliveMs = 5000;
    client->setTimings(timings);
    ASSERT_TRUE(openQueue());
    ASSERT_TRUE(peer->breakTls());
    ASSERT_TRUE(waitUntil([this] { return !queueCloses.empty(); }, 1000));
    EXPECT_FALSE(queueCloses.front().force);
    EXPECT_EQ(queueCloses.front().code, 0);
    EXPECT_FALSE(client->isQueueConnected());
}

TEST_F(ClientQueue, HostNameIsLookedUpOffTheCallersThread)
{
    static int counter = 0;
    // Process id and counter make the name new for each run and repeat, so thread ids recorded for
    // an earlier name do not mix in.
    const std::string name =
        "queue-" + std::to_string(QCoreApplication::applicationPid()) + "-" + std::to_string(++counter) + ".vtrl.test";
    peer->setIdentity(Peers::TestCa::instance().issue({QString::fromStdString(name)}, {}));
    NetTest::TestResolver::answerLate(name, 500);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(client->startQueueConnection(name, portText().toStdString(), "42", "tok"));
    // The answer takes 500 ms, so a lookup made inside the call would overrun this limit.
    EXPECT_LT(timer.elapsed(), 150);
    EXPECT_TRUE(client->isQueueConnecting());
    ASSERT_TRUE(waitUntil([this] { return client->isQueueConnected(); }, 3000));
    EXPECT_GE(timer.elapsed(), 500);
    for (const std::thread::id thread : NetTest::TestResolver::lookupThreads(name))
        EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(ClientQueue, SilentServerTimesOutAndGetsNoPing)
{
    peer->setHandshakeMode(Peers::WsPeer::NeverRespond);
    ASSERT_TRUE(client->startQueueConnection("127.0.0.1", portText().toStdString(), "42", "tok"));
    EXPECT_TRUE(client->isQueueConnecting());
    ASSERT_TRUE(peer->waitForRequests(1, 3000));
    // The handshake is still unanswered here; the ping must be dropped, not kept for later, and
    // the empty frame list below checks that.
    client->sendQueuePing();
    ASSERT_TRUE(waitUntil([this] { return !queueCloses.empty(); }, 3000));
    EXPECT_EQ(queueCloses.front().code, 0);
    EXPECT_TRUE(peer->frames().isEmpty());
    EXPECT_FALSE(client->isQueueConnecting());
}

} // namespace
