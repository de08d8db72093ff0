/*
 * Runs WsPeer, a WebSocket server over TLS, against real clients and compares what the two ends
 * saw. Client wraps a QWebSocket whose signals need this thread's event loop, which waitFor turns
 * until a condition holds or time runs out. RawClient blocks on its own QSslSocket instead and
 * keeps the plain response bytes. Connected joins one peer and one Client that are already past
 * the handshake. The order is the same throughout: configure the peer, listen, open the client,
 * wait for the outcome, then compare.
 */
#include "peers/WsPeer.h"
#include "peers/TestCa.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QThread>
#include <QUrl>
#include <QWebSocket>

#include <gtest/gtest.h>

using Peers::TestCa;
using Peers::WsPeer;

namespace {

// Tests the condition before the clock, so one that already holds returns true without running the
// event loop. A condition that must stay false costs the full timeout, which is why the negative
// checks below use short ones.
template <typename Pred>
bool waitFor(Pred pred, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        // Client flags and the queued signals of the peer are delivered here. Without this call
        // the conditions that read them would not change.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// A real QWebSocket with what it saw recorded.
struct Client
{
    // Sender and context object of the connections below, so they all end together with it.
    QWebSocket ws;
    bool connected = false;
    bool disconnected = false;
    bool failed = false;
    // The errors are recorded and not ignored, so a verification error still ends the connection.
    QList<QSslError> sslErrors;
    // Kept as UTF-8, so the tests can compare them directly with the byte arrays they sent.
    QList<QByteArray> texts;
    int pongs = 0;

    // The default configuration trusts the test authority. A test that wants an untrusting client
    // passes another one.
    explicit Client(const QSslConfiguration& config = TestCa::instance().clientConfiguration())
    {
        // Has to come before open(), which starts the TLS handshake with the configuration set by
        // then.
        ws.setSslConfiguration(config);
        QObject::connect(&ws, &QWebSocket::connected, &ws, [this] { connected = true; });
        QObject::connect(&ws, &QWebSocket::disconnected, &ws, [this] { disconnected = true; });
        // QWebSocket has a getter and a signal both called error, so the signal is picked by its
        // argument type.
        QObject::connect(&ws, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), &ws,
                         [this](QAbstractSocket::SocketError) { failed = true; });
        QObject::connect(&ws, &QWebSocket::sslErrors, &ws,
                         [this](const QList<QSslError>& errors) { sslErrors += errors; });
        QObject::connect(&ws, &QWebSocket::textMessageReceived, &ws,
                         [this](const QString& text) { texts << text.toUtf8(); });
        QObject::connect(&ws, &QWebSocket::pong, &ws, [this](quint64, const QByteArray&) { ++pongs; });
    }

    // Returns at once; the outcome shows up in the flags while the event loop runs. The port is
    // read during this call, so the peer's listen() has to come first.
    void open(const WsPeer& peer, const QByteArray& target = "/native",
              const QList<QPair<QByteArray, QByteArray>>& headers = {},
              const QString& host = QStringLiteral("127.0.0.1"))
    {
        // The target is joined to the address as text and parsed with it, so it may carry a query
        // such as "/native?abc%20d&x=1".
        QNetworkRequest request(
            QUrl(QStringLiteral("wss://%1:%2").arg(host).arg(peer.port()) + QString::fromLatin1(target)));
        for (const auto& header : headers)
            request.setRawHeader(header.first, header.second);
        ws.open(request);
    }

    // Any of the three outcomes ends the wait, so a refused client returns false early instead of
    // after the full time. The connected flag is not reset on a disconnect, so a connection that
    // opened and closed again still counts as connected.
    bool waitConnected(int ms = 5000)
    {
        return waitFor([this] { return connected || failed || disconnected; }, ms) && connected;
    }
    bool waitDisconnected(int ms = 5000)
    {
        return waitFor([this] { return disconnected; }, ms);
    }
};

// A hand-written client, for what QWebSocket does not show: raw response bytes and
// whether anything at all arrived before the connection ended.
struct RawClient
{
    QSslSocket socket;
    QByteArray received;

    // Blocks this thread without running its event loop, so the peer has to make progress by
    // itself meanwhile. Returns the response header with its closing blank line, an empty array if
    // TLS fails, or whatever came if the blank line did not arrive in time. Each extra header must
    // end in a line break, because the blank line that ends the request follows directly.
    QByteArray handshake(const WsPeer& peer, const QByteArray& extraHeaders = QByteArray())
    {
        socket.setSslConfiguration(TestCa::instance().clientConfiguration());
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), peer.port());
        if (!socket.waitForEncrypted(5000))
            return QByteArray();
        // The key is fixed, which makes the accept value predictable for
        // UpgradeResponseFollowsRfc.
        socket.write("GET /ndt/v7/download HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                     "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                     "Sec-WebSocket-Version: 13\r\n" +
                     extraHeaders + "\r\n");
        // The header may arrive in pieces, so its end is sought in everything read so far. Fifty
        // waits of 100 ms give it about 5 seconds.
        for (int i = 0; i < 50 && !received.contains("\r\n\r\n"); ++i) {
            if (socket.waitForReadyRead(100))
                received += socket.readAll();
        }
        const int end = received.indexOf("\r\n\r\n");
        const QByteArray head = end < 0 ? received : received.left(end + 4);
        // Bytes that came in the same read but belong after the header stay in received, where the
        // caller can check for stray frames.
        received.remove(0, head.size());
        return head;
    }

    // Keeps reading until the socket is unconnected, so a frame sent just before the end still
    // lands in received. Returns false if the connection outlives the timeout.
    bool waitClosed(int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (socket.state() != QAbstractSocket::UnconnectedState && clock.elapsed() < timeoutMs) {
            // The result is not used, because a timeout and a closed connection both give false.
            // The loop condition tells them apart.
            socket.waitForReadyRead(50);
            received += socket.readAll();
        }
        // Also picks up buffered bytes when the socket was already closed on entry and the loop
        // did not run.
        received += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }
};

// The client is declared after the peer and is therefore destroyed first. Its socket is the
// context of the peer's signals, so those connections are gone before the peer is.
struct Connected
{
    WsPeer peer;
    Client client;
    // Filled through queued connections, so only this thread touches them.
    int peerConnected = 0;
    QList<int> peerFrameOpcodes;
    QList<quint16> peerCloseCodes;

    Connected()
    {
        // The three connections are made before listen(), so the signals of the first client
        // cannot be missed.
        QObject::connect(&peer, &WsPeer::connected, &client.ws, [this] { ++peerConnected; });
        QObject::connect(&peer, &WsPeer::frameReceived, &client.ws,
                         [this](const QByteArray&, int opcode) { peerFrameOpcodes << opcode; });
        QObject::connect(&peer, &WsPeer::clientClosed, &client.ws, [this](quint16 code) { peerCloseCodes << code; });
        // The fatal ASSERT macros cannot be used in a constructor. A failure here is recorded and
        // the test body still runs.
        EXPECT_TRUE(peer.listen());
        client.open(peer);
        EXPECT_TRUE(client.waitConnected());
    }
};

// Fills the array with characters from '!' (33) to 'z' (122), one UTF-8 byte each, so text and
// byte lengths agree. With salt 3, index 0 gives 33 + 3 = '$', and index 13 gives (91 + 3) % 90 =
// 4, so '%'. A lost or shifted byte changes what follows it.
QByteArray pattern(int size, int salt)
{
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        out[i] = char('!' + (i * 7 + salt) % 90);
    return out;
}

} // namespace

TEST(TestCa, IssuesLeafSignedByTheCaWithEveryName)
{
    const TestCa& ca = TestCa::instance();
    EXPECT_EQ(&ca, &TestCa::instance());
    ASSERT_FALSE(ca.caCertificate().isNull());
    EXPECT_TRUE(ca.caCertificate().isSelfSigned());

    const TestCa::ServerIdentity id = ca.issue({"localhost", "twin12.test"}, {"127.0.0.1", "127.0.0.2"});
    ASSERT_FALSE(id.cert.isNull());
    ASSERT_FALSE(id.key.isNull());
    // This compares names. That the signature verifies is shown by the accepted handshake in
    // TlsVerificationStaysOn.
    EXPECT_EQ(id.cert.issuerDisplayName(), ca.caCertificate().subjectDisplayName());
    EXPECT_EQ(id.key.type(), QSsl::PrivateKey);
    EXPECT_EQ(id.cert.publicKey().algorithm(), id.key.algorithm());
    const auto alt = id.cert.subjectAlternativeNames();
    EXPECT_EQ(QStringList(alt.values(QSsl::DnsEntry)).size(), 2);
    EXPECT_TRUE(alt.values(QSsl::DnsEntry).contains("twin12.test"));
    EXPECT_TRUE(alt.values(QSsl::IpAddressEntry).contains("127.0.0.1"));
    EXPECT_TRUE(alt.values(QSsl::IpAddressEntry).contains("127.0.0.2"));

    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Validity has to begin an hour before now and end 24 hours after it, each within 120 seconds.
    // A start 3590 seconds ago gives |3590 - 3600| = 10 and passes.
    EXPECT_LE(qAbs(id.cert.effectiveDate().secsTo(now) - 3600), 120);
    EXPECT_LE(qAbs(now.secsTo(id.cert.expiryDate()) - 24 * 3600), 120);

    const QSslConfiguration config = ca.clientConfiguration();
    EXPECT_TRUE(config.caCertificates().contains(ca.caCertificate()));
    EXPECT_EQ(config.peerVerifyMode(), QSslSocket::VerifyPeer);
}

TEST(WsPeer, TlsVerificationStaysOn)
{
    struct Case
    {
        const char* name;
        QStringList dns;
        QStringList ips;
        bool trustCa;
        bool connects;
        QSslError::SslError error;
    };
    // The client dials 127.0.0.1. The last certificate comes from the trusted authority but names
    // twin12.test and no address, so the name check alone has to refuse it.
    const Case cases[] = {
        {"ip SAN matches", {"localhost"}, {"127.0.0.1"}, true, true, QSslError::NoError},
        {"CA not trusted", {"localhost"}, {"127.0.0.1"}, false, false, QSslError::UnableToGetLocalIssuerCertificate},
        {"name mismatch", {"twin12.test"}, {}, true, false, QSslError::HostNameMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WsPeer peer;
        peer.setIdentity(TestCa::instance().issue(c.dns, c.ips));
        ASSERT_TRUE(peer.listen());
        // Without the test authority in the configuration, the chain ends at an issuer the client
        // does not know.
        Client client(c.trustCa ? TestCa::instance().clientConfiguration() : QSslConfiguration::defaultConfiguration());
        client.open(peer);
        EXPECT_EQ(client.waitConnected(), c.connects);
        if (c.connects) {
            EXPECT_TRUE(client.sslErrors.isEmpty());
            EXPECT_EQ(peer.handshakesCompleted(), 1);
        } else {
            QList<QSslError::SslError> kinds;
            for (const QSslError& e : qAsConst(client.sslErrors))
                kinds << e.error();
            // One handshake can report several errors, so the expected kind has to be among them,
            // not the sole one.
            EXPECT_TRUE(kinds.contains(c.error)) << client.ws.errorString().toStdString();
            // Verification fails before the client sends its HTTP request, so the peer has neither
            // a handshake nor a request to show.
            EXPECT_EQ(peer.handshakesCompleted(), 0);
            EXPECT_TRUE(peer.requests().isEmpty());
        }
    }
}

TEST(WsPeer, RecordsRequestExactly)
{
    WsPeer peer;
    ASSERT_TRUE(peer.listen());
    Client client;
    client.open(peer, "/native?abc%20d&x=1", {{"User-Agent", "Vantrelium/1.10.24 (Linux; x86_64)"}});
    ASSERT_TRUE(client.waitConnected());
    const QList<WsPeer::Request> requests = peer.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].connection, 1);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/native?abc%20d&x=1");
    EXPECT_EQ(requests[0].requestLine, "GET /native?abc%20d&x=1 HTTP/1.1");
    // Sent as User-Agent and looked up in lower case, so header() has to ignore case.
    EXPECT_EQ(requests[0].header("user-agent"), "Vantrelium/1.10.24 (Linux; x86_64)");
    EXPECT_EQ(requests[0].header("Upgrade").toLower(), "websocket");
    EXPECT_EQ(peer.connectionsAccepted(), 1);
}

TEST(WsPeer, RecordsClientFramesByteForByte)
{
    Connected t;
    QList<QPair<int, QByteArray>> sent;
    // Lengths around the 7-, 16- and 64-bit encodings.
    for (int size : {0, 1, 125, 126, 65535, 65536, 70000})
        sent.append({WsPeer::Text, pattern(size, size)});
    QByteArray binary;
    // 300 bytes cover all 256 values and then 0 to 43 again, so zero bytes and invalid UTF-8 are
    // included.
    for (int i = 0; i < 300; ++i)
        binary.append(char(i & 0xff));
    sent.append({WsPeer::Binary, binary});

    for (const auto& frame : qAsConst(sent)) {
        if (frame.first == WsPeer::Text)
            t.client.ws.sendTextMessage(QString::fromLatin1(frame.second));
        else
            t.client.ws.sendBinaryMessage(frame.second);
    }
    // Fatal on failure, since the loop below indexes both lists by the same position.
    ASSERT_TRUE(t.peer.waitForFrames(sent.size(), 5000));
    const QList<WsPeer::Frame> frames = t.peer.frames();
    ASSERT_EQ(frames.size(), sent.size());
    for (int i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].opcode, sent[i].first);
        // Even the 70000-byte message has to arrive as one unfragmented frame. A split one would
        // also shift the indexes of those after it.
        EXPECT_TRUE(frames[i].fin);
        EXPECT_EQ(frames[i].payload.size(), sent[i].second.size());
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole payloads.
        EXPECT_TRUE(frames[i].payload == sent[i].second);
    }
    // The signals are queued to this thread and can lag behind frames(), so the event loop has to
    // run before they are counted.
    EXPECT_TRUE(waitFor([&] { return t.peerFrameOpcodes.size() == sent.size(); }, 2000));
    EXPECT_EQ(t.peerFrameOpcodes.last(), int(WsPeer::Binary));
    EXPECT_EQ(t.peerConnected, 1);
}

TEST(WsPeer, ServerFramesAndDelayedAutoReplyReachClient)
{
    Connected t;
    const QList<int> sizes{0, 125, 126, 65536, 70000};
    for (int size : sizes)
        ASSERT_TRUE(t.peer.sendText(pattern(size, 3)));
    ASSERT_TRUE(waitFor([&] { return t.client.texts.size() == sizes.size(); }, 5000));
    for (int i = 0; i < sizes.size(); ++i)
        EXPECT_TRUE(t.client.texts[i] == pattern(sizes[i], 3)) << sizes[i];

    t.client.texts.clear();
    // An empty result means no reply, which the first of the two messages checks.
    t.peer.setAutoReply([](const QByteArray& frame) {
        return frame.startsWith("{") ? "{\"type\":\"pong\",\"echo\":" + frame + "}" : QByteArray();
    });
    t.peer.setReplyDelayMs(200);
    // Started before the messages are sent, so it covers the whole 200 ms delay. The check for 190
    // leaves room for coarse timers.
    QElapsedTimer clock;
    clock.start();
    t.client.ws.sendTextMessage(QStringLiteral("no reply for this"));
    t.client.ws.sendTextMessage(QStringLiteral("{\"time\":12345}"));
    ASSERT_TRUE(waitFor([&] { return !t.client.texts.isEmpty(); }, 3000));
    EXPECT_GE(clock.elapsed(), 190);
    // Comparing the whole list also shows that the first message, sent earlier, got no reply ahead
    // of this one.
    EXPECT_EQ(t.client.texts, QList<QByteArray>{"{\"type\":\"pong\",\"echo\":{\"time\":12345}}"});
}

TEST(WsPeer, CloseCodesTravelBothWays)
{
    {
        Connected t;
        // 4000 is in the range that RFC 6455 leaves to applications, so the client cannot have
        // produced it by default.
        ASSERT_TRUE(t.peer.closeWith(4000, "bye"));
        ASSERT_TRUE(t.client.waitDisconnected());
        EXPECT_EQ(int(t.client.ws.closeCode()), 4000);
        ASSERT_TRUE(t.peer.waitForCloses(1, 2000));
        EXPECT_EQ(t.peer.lastCloseCode(), 4000); // the client's answer echoes it
        EXPECT_TRUE(waitFor([&] { return !t.peerCloseCodes.isEmpty(); }, 2000));
        EXPECT_EQ(t.peerCloseCodes, QList<quint16>{4000});
    }
    {
        Connected t;
        t.client.ws.close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("leaving"));
        ASSERT_TRUE(t.peer.waitForCloses(1, 2000));
        // 1001 is the number behind CloseCodeGoingAway.
        EXPECT_EQ(t.peer.lastCloseCode(), 1001);
        ASSERT_TRUE(t.client.waitDisconnected());
    }
}

TEST(WsPeer, DropTcpLeavesNoCloseFrame)
{
    {
        Connected t;
        ASSERT_TRUE(t.peer.dropTcp());
        ASSERT_TRUE(t.client.waitDisconnected());
        EXPECT_TRUE(t.client.ws.closeReason().isEmpty());
        EXPECT_EQ(t.peer.closesReceived(), 0);
    }
    // QWebSocket does not tell a missing close frame apart, so check the bytes.
    WsPeer peer;
    ASSERT_TRUE(peer.listen());
    RawClient raw;
    ASSERT_TRUE(raw.handshake(peer).startsWith("HTTP/1.1 101 "));
    ASSERT_TRUE(peer.dropTcp());
    ASSERT_TRUE(raw.waitClosed(3000));
    // A close frame would leave bytes here, for instance 88 02 03 e8 for code 1000. Data that
    // arrived together with the response header would show as well.
    EXPECT_TRUE(raw.received.isEmpty()) << raw.received.toHex().constData();
}

TEST(WsPeer, BreakTlsEndsTheClientsSideWithAnError)
{
    Connected t;
    ASSERT_TRUE(t.peer.breakTls());
    ASSERT_TRUE(waitFor([&] { return t.client.failed; }, 3000));
    // The kind of error tells a damaged TLS stream from a connection that merely ended.
    EXPECT_EQ(t.client.ws.error(), QAbstractSocket::SslInternalError);
    EXPECT_EQ(t.peer.closesReceived(), 0);
}

TEST(WsPeer, HeldUpgradesWaitForTheirRelease)
{
    WsPeer peer;
    peer.setHoldUpgrades(true);
    ASSERT_TRUE(peer.listen());
    EXPECT_FALSE(peer.releaseUpgrade()); // nothing held yet
    RawClient raw;
    // The request is written by hand because RawClient::handshake() would spend its whole wait on
    // a response that is being held back.
    raw.socket.setSslConfiguration(TestCa::instance().clientConfiguration());
    raw.socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), peer.port());
    ASSERT_TRUE(raw.socket.waitForEncrypted(5000));
    raw.socket.write("GET /held HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    ASSERT_TRUE(peer.waitForRequests(1, 3000));
    // The request has been recorded by now, so 300 ms of silence show that the answer is held and
    // not just late in starting.
    EXPECT_FALSE(raw.socket.waitForReadyRead(300));
    EXPECT_EQ(peer.handshakesCompleted(), 0);
    ASSERT_TRUE(peer.releaseUpgrade());
    ASSERT_TRUE(raw.socket.waitForReadyRead(3000));
    EXPECT_TRUE(raw.socket.readAll().startsWith("HTTP/1.1 101 "));
    EXPECT_EQ(peer.handshakesCompleted(), 1);
    // The release above used up the one held upgrade.
    EXPECT_FALSE(peer.releaseUpgrade());
}

TEST(WsPeer, PingsAreAnsweredOnlyWhenAllowed)
{
    Connected t;
    t.peer.setAnswerPings(false);
    t.client.ws.ping("silent");
    ASSERT_TRUE(t.peer.waitForPings(1, 2000));
    // This wait is meant to run out. It also makes sure that a pong seen later belongs to the
    // second ping.
    EXPECT_FALSE(waitFor([&] { return t.client.pongs > 0; }, 500));

    t.peer.setAnswerPings(true);
    t.client.ws.ping("answered");
    EXPECT_TRUE(waitFor([&] { return t.client.pongs > 0; }, 2000));
    // The unanswered ping counts too.
    EXPECT_EQ(t.peer.pingsReceived(), 2);
}

TEST(WsPeer, HandshakeModes)
{
    const QByteArray ndt7 = "net.measurementlab.ndt.v7";
    struct Case
    {
        const char* name;
        WsPeer::Mode mode;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool connects;
    };
    // The last row offers two names, so the peer has to search the comma-separated list and not
    // compare the whole header value.
    const Case cases[] = {
        {"reject", WsPeer::RejectUpgrade, {}, false},
        {"subprotocol missing", WsPeer::RequireSubprotocol, {}, false},
        {"subprotocol other", WsPeer::RequireSubprotocol, {{"Sec-WebSocket-Protocol", "chat"}}, false},
        {"subprotocol offered", WsPeer::RequireSubprotocol, {{"Sec-WebSocket-Protocol", "chat, " + ndt7}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WsPeer peer;
        peer.setHandshakeMode(c.mode, ndt7);
        ASSERT_TRUE(peer.listen());
        Client client;
        client.open(peer, "/native", c.headers);
        EXPECT_EQ(client.waitConnected(), c.connects);
        EXPECT_EQ(client.failed, !c.connects);
        // A refusal happens after TLS and after the request was read, so the request is recorded
        // in each case.
        EXPECT_EQ(peer.requests().size(), 1);
        EXPECT_EQ(peer.handshakesCompleted(), c.connects ? 1 : 0);
    }

    // Kept out of the table because it gives no outcome to wait for: the client neither connects
    // nor fails within the second allowed below.
    WsPeer silent;
    silent.setHandshakeMode(WsPeer::NeverRespond);
    ASSERT_TRUE(silent.listen());
    Client client;
    client.open(silent);
    ASSERT_TRUE(silent.waitForRequests(1, 3000));
    EXPECT_FALSE(waitFor([&] { return client.connected || client.failed; }, 1000));
    EXPECT_NE(client.ws.state(), QAbstractSocket::ConnectedState);
}

// The accept value of RFC 6455's own example, and the echoed subprotocol.
TEST(WsPeer, UpgradeResponseFollowsRfc)
{
    WsPeer peer;
    peer.setHandshakeMode(WsPeer::RequireSubprotocol, "ndt7");
    ASSERT_TRUE(peer.listen());
    RawClient raw;
    const QByteArray response = raw.handshake(peer, "Sec-WebSocket-Protocol: ndt7\r\n");
    EXPECT_TRUE(response.startsWith("HTTP/1.1 101 Switching Protocols\r\n")) << response.constData();
    // The leading line break makes sure the match starts a header line.
    EXPECT_TRUE(response.contains("\r\nSec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"));
    EXPECT_TRUE(response.contains("\r\nSec-WebSocket-Protocol: ndt7\r\n"));
}

// A peer that stops listening refuses the next client and keeps talking to the open one.
TEST(WsPeer, StoppedListeningRefusesNewClientsAndKeepsTheOpenOne)
{
    WsPeer peer;
    peer.setAutoReply([](const QByteArray& frame) { return frame; });
    ASSERT_TRUE(peer.listen());
    Client open;
    open.open(peer);
    // The first client must be through its handshake before listening stops; otherwise it could be
    // refused as well.
    ASSERT_TRUE(open.waitConnected());

    peer.stopListening();
    Client late;
    late.open(peer);
    EXPECT_FALSE(late.waitConnected());
    EXPECT_TRUE(late.failed);
    // The late client has not been counted as accepted.
    EXPECT_EQ(peer.connectionsAccepted(), 1);

    open.ws.sendTextMessage(QStringLiteral("still here"));
    ASSERT_TRUE(waitFor([&] { return !open.texts.isEmpty(); }, 5000));
    EXPECT_EQ(open.texts, QList<QByteArray>{"still here"});
    EXPECT_FALSE(open.disconnected);
}
