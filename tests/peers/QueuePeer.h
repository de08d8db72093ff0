#pragma once

#include "peers/WsPeer.h"

#include <QByteArray>
#include <QJsonValue>

#include <mutex>

namespace Peers {

// The service's game-queue websocket ("/ws?uid=...&token=...") over TLS on 127.0.0.1. It
// checks the uid and token of each upgrade (a mismatch gets the "Unauthenticated" notice and
// a close), answers {"type":"ping"} with {"type":"pong"} while told to, and plays the queue's
// messages, close codes, TCP drops and refused upgrades as a test scripts them. Any thread.
class QueuePeer
{
public:
    QueuePeer();
    ~QueuePeer();
    QueuePeer(const QueuePeer&) = delete;
    QueuePeer& operator=(const QueuePeer&) = delete;

    bool listen();
    void stop();
    quint16 port() const;

    // Empty accepts any.
    void expectCredentials(const QByteArray& uid, const QByteArray& token);
    void setAnswerPings(bool answer);
    // Answers upgrades with 403 while on.
    void setRefuseUpgrade(bool refuse);

    // {"type":..., "action":..., "value":...}; a null value is left out.
    static QByteArray message(const QByteArray& type, const QByteArray& action, const QJsonValue& value = QJsonValue());
    // To the newest open connection; false when none is open.
    bool send(const QByteArray& text);
    bool sendAdded();
    bool sendState(qint64 position, qint64 eta);
    bool sendStart(const QByteArray& token, int appId);
    bool closeWith(quint16 code, const QByteArray& reason = QByteArray());
    bool dropTcp();

    // Upgrades answered with 101, refused ones not counted.
    int handshakes() const;
    // Text pings received, over all connections.
    int pings() const;
    // The upgrade requests' targets, in order.
    QList<QByteArray> targets() const;
    bool waitForHandshakes(int count, int timeoutMs);
    bool waitForPings(int count, int timeoutMs);

private:
    void _onConnected();

    mutable std::mutex _lock;
    QByteArray _uid;
    QByteArray _token;
    bool _answerPings = true;
    // Last: its thread, which calls back into the members above, ends first.
    WsPeer _peer;
};

} // namespace Peers
