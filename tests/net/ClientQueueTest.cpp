#include "NetFixture.h"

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
        QObject::connect(client.get(), &Client::queueMessage, &context, [this](const QString& m) { received << m; });
        QObject::connect(client.get(), &Client::queueSocketClosed, &context,
                         [this](bool force, int code, const QString& reason) {
                             queueCloses.push_back({force, code, reason});
                         });
    }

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
    EXPECT_TRUE(client->startQueueConnection("127.0.0.1", portText().toStdString(), "other", "x"));
    settle(200);
    EXPECT_EQ(peer->connectionsAccepted(), 1);
    const auto request = peer->requests().front();
    EXPECT_EQ(request.target, QByteArray("/ws?uid=user%201&token=t%C3%B6k"));
    EXPECT_TRUE(request.header("User-Agent").startsWith("VantreliumMacOSClient v."));
}

TEST_F(ClientQueue, DeliversJsonTextsUnchanged)
{
    ASSERT_TRUE(openQueue());
    const QByteArray exact = " {\"type\":\"position\", \"place\":3}\n";
    peer->sendText("queue is not json");
    peer->sendText(exact);
    peer->sendText(R"(/* note */ {"type":"found"})");
    ASSERT_TRUE(waitUntil([this] { return received.size() == 2; }, 3000));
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
        queueCloses.clear();
        ASSERT_TRUE(openQueue());
        if (row.code)
            peer->closeWith(static_cast<quint16>(row.code), row.reason);
        else
            peer->dropTcp();
        ASSERT_TRUE(waitUntil([this] { return !queueCloses.empty(); }, 3000)) << row.code;
        EXPECT_FALSE(queueCloses.front().force);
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
    EXPECT_TRUE(queueCloses.empty());
    EXPECT_FALSE(client->isQueueConnected());
    EXPECT_FALSE(client->isQueueConnecting());
}

TEST_F(ClientQueue, SilentServerTimesOutAndGetsNoPing)
{
    peer->setHandshakeMode(Peers::WsPeer::NeverRespond);
    ASSERT_TRUE(client->startQueueConnection("127.0.0.1", portText().toStdString(), "42", "tok"));
    EXPECT_TRUE(client->isQueueConnecting());
    ASSERT_TRUE(peer->waitForRequests(1, 3000));
    client->sendQueuePing();
    ASSERT_TRUE(waitUntil([this] { return !queueCloses.empty(); }, 3000));
    EXPECT_EQ(queueCloses.front().code, 0);
    EXPECT_TRUE(peer->frames().isEmpty());
    EXPECT_FALSE(client->isQueueConnecting());
}

} // namespace
