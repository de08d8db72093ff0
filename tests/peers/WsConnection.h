#pragma once

#include "peers/TestCa.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslSocket>
#include <QTimer>

namespace Peers {

// The server end of one websocket connection over raw TLS, for the test peers. It takes
// the TLS handshake and the HTTP upgrade request, then exchanges frames; what to answer is
// left to the peer, so that a peer may also misbehave. Lives in its peer's thread.
class WsConnection : public QSslSocket
{
    Q_OBJECT

public:
    enum Opcode { Continuation = 0x0, Text = 0x1, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xA };
    enum class State { Tls, Http, Open, Closing, Silent, Done };
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Rules
    {
        // A longer client frame breaks the connection.
        quint64 maxPayload = 0;
        // Also breaks it on reserved bits and on fragmented or long control frames.
        bool strictFraming = false;
        // Small paced writes would otherwise wait for delayed acknowledgements.
        bool lowDelay = false;
    };

    struct RequestHead
    {
        QByteArray requestLine;
        QByteArray method;
        QByteArray target;
        Headers headers;
    };

    WsConnection(const Rules& rules, QObject* parent);

    static QByteArray frame(int opcode, const QByteArray& payload);
    static QByteArray closePayload(quint16 code, const QByteArray& reason = QByteArray());
    // Values of a header, by case-insensitive name, in order.
    static QList<QByteArray> headerValues(const Headers& headers, const QByteArray& name);
    // Comma-separated header tokens, trimmed, as they are compared.
    static QList<QByteArray> tokens(const QList<QByteArray>& values);
    // Whether a header holds the token, both compared ignoring case.
    static bool offers(const Headers& headers, const QByteArray& name, const QByteArray& token);

    int index() const { return m_index; }
    State state() const { return m_state; }

    // Takes an accepted socket; false when it cannot.
    bool adopt(qintptr descriptor);
    // index: 1 for the first connection the peer accepted.
    void startTls(int index, const TestCa::ServerIdentity& identity);

    // Answers the upgrade request; an empty subprotocol names none.
    void upgrade(const QByteArray& key, const QByteArray& subprotocol);
    // Answers with an HTTP error such as "400 Bad Request", then closes.
    void refuse(const QByteArray& status);
    // Keeps the connection open but ignores everything the client sends.
    void stayQuiet();

    bool sendFrame(int opcode, const QByteArray& payload);
    // Sends a close frame; TCP closes once the client answers, or after graceMs.
    void startClose(quint16 code, const QByteArray& reason, int graceMs);
    // Answers a close frame from the client unless one was sent, then closes TCP first, so
    // the client does not sit in TIME_WAIT.
    void answerClose(const QByteArray& payload);
    // Breaks the connection with a close frame carrying the code.
    void fail(quint16 code);

signals:
    void requestReceived(const Peers::WsConnection::RequestHead& head);
    void frameReceived(int opcode, bool fin, const QByteArray& payload);
    // The connection carries no more messages; emitted once.
    void ended();

private:
    void onData();
    void onRequestHead();
    void onFrames();
    void finish();

    const Rules m_rules;
    int m_index = 0;
    State m_state = State::Tls;
    QByteArray m_in;
    bool m_closeSent = false;
    QTimer m_closeTimer;
};

} // namespace Peers
