#include "common/Wait.h"
#include "peers/QueuePeer.h"
#include "peers/RestPeer.h"
#include "peers/TestCa.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace {

// A fixed port another server holds is refused, never shared: a second server there would
// answer part of the first one's connections.
TEST(RestPeerTest, AFixedPortThatIsTakenIsRefused)
{
    Peers::RestPeer first;
    ASSERT_TRUE(first.listen());
    Peers::RestPeer second;
    EXPECT_FALSE(second.listen(first.port()));
    const quint16 port = first.port();
    first.stop();
    Peers::RestPeer third;
    EXPECT_TRUE(third.listen(port));
    EXPECT_EQ(third.port(), port);
}

// The line waits for the user's connection, then walks it: in line, each place ahead, the
// start with the line's token for the game.
TEST(QueuePeerTest, ALinePlaysFromAddedThroughEveryPlaceToTheStart)
{
    Peers::QueuePeer queue;
    ASSERT_TRUE(queue.listen());
    queue.playLine(7, "line-token", 2, 500);

    QWebSocket user;
    user.setSslConfiguration(Peers::TestCa::instance().clientConfiguration());
    QList<QJsonObject> received;
    QObject::connect(&user, &QWebSocket::textMessageReceived, &user,
                     [&](const QString& text) { received << QJsonDocument::fromJson(text.toUtf8()).object(); });
    user.open(QUrl(QStringLiteral("wss://127.0.0.1:%1/ws?uid=1&token=t").arg(queue.port())));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return received.size() >= 4; }, 15000)) << received.size();

    const auto parsed = [](const QByteArray& text) { return QJsonDocument::fromJson(text).object(); };
    EXPECT_EQ(received,
              QList<QJsonObject>(
                  {parsed(Peers::QueuePeer::message("queues", "added")),
                   parsed(Peers::QueuePeer::message("queues", "state", QJsonObject{{"position", 2}, {"eta", 1}})),
                   parsed(Peers::QueuePeer::message("queues", "state", QJsonObject{{"position", 1}, {"eta", 0}})),
                   parsed(Peers::QueuePeer::message("queues", "start",
                                                    QJsonObject{{"token", "line-token"}, {"appId", 7}}))}));
    user.close();
}

} // namespace
