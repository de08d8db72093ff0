/*
 * Sends real requests over loopback through a manager made by the factory, to check its cache
 * size, the headers that leave the client and the end of a transfer nobody answers. HeadServer
 * plays both the answering and the silent server, and its handlers run in the test's own thread
 * while waitUntil processes events.
 */
#include "app/NACacheFactory.h"
#include "app/NAManager.h"
#include "common/Wait.h"

#include <QElapsedTimer>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A loopback server that records the first request's head and then answers or stalls.
class HeadServer
{
public:
    explicit HeadServer(bool answer)
        : _answer(answer)
    {
        // No port is given, so the system picks a free one, which url() reads back.
        _server.listen(QHostAddress::LocalHost);
        QObject::connect(&_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = _server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                // The head may arrive in several pieces, so they are gathered until the blank line
                // that ends it. The silent server reads too, but never writes.
                head += socket->readAll();
                if (_answer && head.contains("\r\n\r\n"))
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
            });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/catalogue.json").arg(_server.serverPort())); }

    QByteArray head;

private:
    QTcpServer _server;
    bool _answer;
};

TEST(NAManager, RequestsCarryOnlyTheUserAgentAndAStalledTransferEnds)
{
    Global::NACacheFactory factory;
    QObject parent;
    QNetworkAccessManager* manager = factory.create(&parent);
    auto* cache = qobject_cast<QNetworkDiskCache*>(manager->cache());
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->maximumCacheSize(), 300000000);

    HeadServer server(true);
    QNetworkRequest request(server.url());
    // A header from the caller, which must not be found in what the server received.
    request.setRawHeader("X-Caller", "set by QML");
    std::unique_ptr<QNetworkReply> reply(manager->get(request));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return reply->isFinished(); }, 10000));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_TRUE(server.head.contains("User-Agent: " + Global::NAManager::userAgent() + "\r\n"));
    EXPECT_TRUE(Global::NAManager::userAgent().startsWith("VantreliumMacOSClient v.1.10.24 (Beta)"));
    EXPECT_FALSE(Global::NAManager::userAgent().contains(';'));
    EXPECT_FALSE(server.head.contains("X-Caller"));

    // One real-time run of the 5 s transfer limit.
    HeadServer silent(false);
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QNetworkReply> stalled(manager->get(QNetworkRequest(silent.url())));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return stalled->isFinished(); }, 15000));
    EXPECT_NE(stalled->error(), QNetworkReply::NoError);
    // 5 % off 5000 ms is 4750 ms, so the bound leaves another 50 ms.
    EXPECT_GE(timer.elapsed(), 4700); // a coarse timer may fire up to 5 % early
}

} // namespace
