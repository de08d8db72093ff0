#pragma once

#include "peers/WsPeer.h"

#include <QByteArray>
#include <QJsonValue>

#include <condition_variable>
#include <mutex>
#include <thread>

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

    // On a free port, or on this one.
    bool listen(quint16 port = 0);
    // Ends the line being played and stops answering upgrades' checks.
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

    // Walks a user through the line as the service does, on a thread of its own: once a
    // connection is open (within 15 s), "added", then a "state" for each place from `ahead`
    // down to 1, `stepMs` apart, with the seconds left, then "start" with the token for the
    // game. A new line or stopLine ends the one playing first.
    void playLine(int appId, const QByteArray& token, int ahead, int stepMs);
    void stopLine();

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
    // Waits that long; false when the line was stopped meanwhile.
    bool _linePause(int ms);
    // With the turn held: stops the line playing and waits for its thread.
    void _endLine();

    mutable std::mutex _lock;
    QByteArray _uid;
    QByteArray _token;
    bool _answerPings = true;
    // One line at a time: playLine and stopLine take turns under the first lock.
    std::mutex _lineTurns;
    std::mutex _lineLock;
    std::condition_variable _lineWake;
    bool _lineStopped = false;
    std::thread _line;
    // Last: its thread, which calls back into the members above, ends first.
    WsPeer _peer;
};

} // namespace Peers
