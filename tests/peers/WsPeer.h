#pragma once

#include "peers/TestCa.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>

#include <functional>
#include <memory>

namespace Peers {

// A TLS websocket server for tests, written over raw sockets so it can also misbehave.
// It runs its own thread and event loop, so a test may block on the client side without
// starving it. Every public method may be called from any thread; signals are emitted
// from the peer's thread.
class WsPeer : public QObject
{
    Q_OBJECT

public:
    enum Opcode { Continuation = 0x0, Text = 0x1, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xA };

    enum Mode {
        Normal,
        NeverRespond,      // takes TCP, TLS and the HTTP request, then stays silent
        RejectUpgrade,     // answers 403
        RequireSubprotocol // answers 400 unless the offered protocols hold the one given
    };

    struct Request
    {
        int connection = 0; // 1 for the first connection accepted
        QByteArray requestLine;
        QByteArray method;
        QByteArray target; // path and query exactly as sent
        QList<QPair<QByteArray, QByteArray>> headers;
        qint64 arrivedMs = 0; // steady clock, when the request head was complete

        // First value of a header, by case-insensitive name; empty when absent.
        QByteArray header(const QByteArray& name) const;
        QList<QByteArray> headerValues(const QByteArray& name) const;
    };

    struct Frame
    {
        int connection = 0;
        int opcode = Text;
        bool fin = true;
        QByteArray payload;
    };

    explicit WsPeer(QObject* parent = nullptr);
    ~WsPeer() override;

    // Without one, the peer gets a certificate for "localhost", 127.0.0.1 and the listen
    // address. Takes effect for connections accepted afterwards.
    void setIdentity(const TestCa::ServerIdentity& identity);

    bool listen(const QHostAddress& address = QHostAddress(QStringLiteral("127.0.0.1")), quint16 port = 0);
    quint16 port() const;
    // New connections are refused from its return on; the open ones stay.
    void stopListening();

    // Behaviour; may change while a client is connected.
    void setHandshakeMode(Mode mode, const QByteArray& subprotocol = QByteArray());
    // Called for each complete text message; a non-empty result goes back as a text frame.
    void setAutoReply(std::function<QByteArray(const QByteArray& frame)> reply);
    void setReplyDelayMs(int ms);
    void setAnswerPings(bool answer);
    // Holds every valid upgrade request unanswered until releaseUpgrade.
    void setHoldUpgrades(bool hold);
    // Answers the oldest held upgrade and flushes it to the wire before returning, so the
    // caller knows when the client can first see it; false when none is held.
    bool releaseUpgrade();

    // Act on the newest open connection; false when there is none.
    bool sendText(const QByteArray& text);
    bool sendBinary(const QByteArray& data);
    // Bytes as they are, inside TLS: frames a hostile server makes up.
    bool sendRaw(const QByteArray& bytes);
    // Ends the newest open connection after what was written: TLS and TCP close, no close
    // frame.
    bool endTcp();
    // Sends a close frame, then closes the TCP connection once the client answers, or
    // after a second.
    bool closeWith(quint16 code, const QByteArray& reason = QByteArray());
    // Aborts the newest connection, whatever its state, without a close frame.
    bool dropTcp();
    // Writes bytes that are no TLS record beneath the newest open connection's TLS, so the
    // client's side breaks with an error rather than an orderly end.
    bool breakTls();

    // What was seen, over all connections, in order.
    QList<Request> requests() const;
    QList<Frame> frames() const; // data frames only: text, binary and continuation
    // Those from the index on, copied alone: a test that polls a long flood does not make the
    // peer copy the whole list at its next frame.
    QList<Frame> framesFrom(int index) const;
    quint16 lastCloseCode() const; // 0 before any close frame; 1005 for one without a code
    int closesReceived() const;
    int pingsReceived() const;
    int pongsReceived() const;
    int connectionsAccepted() const; // TCP connections
    int handshakesCompleted() const; // connections that got a 101

    // Wait, bounded, while running the caller's own events so a client in that thread
    // keeps working. True when the count was reached.
    bool waitForFrames(int count, int timeoutMs);
    bool waitForRequests(int count, int timeoutMs);
    bool waitForCloses(int count, int timeoutMs);
    bool waitForPings(int count, int timeoutMs);

signals:
    void connected();
    void frameReceived(QByteArray payload, int opcode);
    void clientClosed(quint16 code);

private:
    struct Private;
    friend struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Peers
