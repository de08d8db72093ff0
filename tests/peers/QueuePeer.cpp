/*
 * Runs a scripted queue conversation on top of a WsPeer, which owns the sockets. The constructor
 * hooks into it twice: the auto reply sees incoming frames, and _onConnected judges each finished
 * handshake. Outgoing messages are built by message() and leave through send(), whether a test or
 * the thread of a played line asks for them. _lock guards the credentials and the ping switch,
 * _lineTurns orders the starts and stops of lines, and _lineLock with _lineWake carries the stop
 * flag to the line's thread.
 */
#include "peers/QueuePeer.h"

#include "base/ThreadName.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace Peers {

namespace {

const QByteArray cPing = R"({"type":"ping"})";
const QByteArray cPong = R"({"type":"pong"})";

} // namespace

QueuePeer::QueuePeer()
{
    _peer.setAutoReply([this](const QByteArray& frame) {
        std::lock_guard<std::mutex> guard(_lock);
        const QJsonObject message = QJsonDocument::fromJson(frame).object();
        if (_answerPings && message.value(QStringLiteral("type")).toString() == QLatin1String("ping"))
            return cPong;
        // Also the way out for a frame that is not a JSON object: it parses to an empty object,
        // whose type is an empty string.
        return QByteArray();
    });
    // Emitted on the peer's thread, right after the 101 went out.
    QObject::connect(
        &_peer, &WsPeer::connected, &_peer, [this] { _onConnected(); }, Qt::DirectConnection);
}

QueuePeer::~QueuePeer()
{
    // A std::thread destroyed while joinable ends the program, so the line must be joined first.
    stop();
}

bool QueuePeer::listen(quint16 port)
{
    return _peer.listen(QHostAddress(QStringLiteral("127.0.0.1")), port);
}

void QueuePeer::stop()
{
    // The line goes first because its thread sends through _peer.
    stopLine();
    QObject::disconnect(&_peer, nullptr, &_peer, nullptr);
}

quint16 QueuePeer::port() const
{
    return _peer.port();
}

void QueuePeer::expectCredentials(const QByteArray& uid, const QByteArray& token)
{
    std::lock_guard<std::mutex> guard(_lock);
    _uid = uid;
    _token = token;
}

void QueuePeer::setAnswerPings(bool answer)
{
    std::lock_guard<std::mutex> guard(_lock);
    _answerPings = answer;
}

void QueuePeer::setRefuseUpgrade(bool refuse)
{
    _peer.setHandshakeMode(refuse ? WsPeer::RejectUpgrade : WsPeer::Normal);
}

void QueuePeer::_onConnected()
{
    const QList<WsPeer::Request> requests = _peer.requests();
    if (requests.isEmpty())
        return;
    // The newest recorded request is taken for the connection that has just opened.
    const QUrlQuery query(QUrl(QString::fromLatin1(requests.back().target)));
    QByteArray uid;
    QByteArray token;
    {
        // Copies, so that _lock is not held while the notice and the close are sent.
        std::lock_guard<std::mutex> guard(_lock);
        uid = _uid;
        token = _token;
    }
    const auto value = [&](const char* name) {
        // Percent escapes are decoded before the comparison: "uid=a%40b" is compared as "a@b".
        return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded).toUtf8();
    };
    // A parameter missing from the target reads as empty and so fails against an expected value.
    // With uid "7" and no token expected, "?uid=7&token=x" passes and "?uid=8" is turned away.
    if ((!uid.isEmpty() && value("uid") != uid) || (!token.isEmpty() && value("token") != token)) {
        // The notice has to precede the close, as a websocket endpoint sends no data after its
        // close frame.
        _peer.sendText(message("websocket", "closed", QStringLiteral("Unauthenticated")));
        _peer.closeWith(1000);
    }
}

QByteArray QueuePeer::message(const QByteArray& type, const QByteArray& action, const QJsonValue& value)
{
    QJsonObject object{{QStringLiteral("type"), QString::fromLatin1(type)},
                       {QStringLiteral("action"), QString::fromLatin1(action)}};
    if (!value.isNull() && !value.isUndefined())
        object.insert(QStringLiteral("value"), value);
    // QJsonObject keeps its keys sorted, so message("queues", "added") gives
    // {"action":"added","type":"queues"}.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool QueuePeer::send(const QByteArray& text)
{
    return _peer.sendText(text);
}

bool QueuePeer::sendAdded()
{
    return send(message("queues", "added"));
}

bool QueuePeer::sendState(qint64 position, qint64 eta)
{
    return send(
        message("queues", "state", QJsonObject{{QStringLiteral("position"), position}, {QStringLiteral("eta"), eta}}));
}

bool QueuePeer::sendStart(const QByteArray& token, int appId)
{
    return send(
        message("queues", "start",
                QJsonObject{{QStringLiteral("token"), QString::fromLatin1(token)}, {QStringLiteral("appId"), appId}}));
}

bool QueuePeer::closeWith(quint16 code, const QByteArray& reason)
{
    return _peer.closeWith(code, reason);
}

bool QueuePeer::dropTcp()
{
    return _peer.dropTcp();
}

void QueuePeer::playLine(int appId, const QByteArray& token, int ahead, int stepMs)
{
    // Held from the end of the old line to the start of the new one: assigning to a _line that is
    // still joinable would end the program.
    std::lock_guard<std::mutex> turn(_lineTurns);
    _endLine();
    // Needs no _lineLock: the old thread is joined and the new one does not exist yet.
    _lineStopped = false;
    _line = std::thread([this, appId, token, ahead, stepMs] {
        setCurrentThreadName("vtrl-svc-queue");
        constexpr int cConnectionWaitMs = 15000;
        constexpr int cPollMs = 100;
        bool added = false;
        // sendAdded doubles as the test for an open connection. It is tried at 0, 100, ... 15000
        // ms, and the last try still counts.
        for (int waited = 0; !(added = sendAdded()) && waited < cConnectionWaitMs; waited += cPollMs) {
            if (!_linePause(cPollMs))
                return;
        }
        if (!added)
            return;
        // With ahead 3 and stepMs 2000, places 3, 2 and 1 go out at 2, 4 and 6 s with 6, 4 and 2 s
        // left, and the start follows at 8 s. The division rounds down, and an ahead of 0 leads
        // straight to the start after one pause.
        for (int place = ahead; place >= 1; --place) {
            if (!_linePause(stepMs))
                return;
            sendState(place, qint64(place) * stepMs / 1000);
        }
        if (_linePause(stepMs))
            sendStart(token, appId);
    });
}

void QueuePeer::stopLine()
{
    std::lock_guard<std::mutex> turn(_lineTurns);
    _endLine();
}

void QueuePeer::_endLine()
{
    {
        // Set under the lock, so the change cannot fall between the waiter's check of the flag and
        // its sleep, where the wake-up would be lost.
        std::lock_guard<std::mutex> guard(_lineLock);
        _lineStopped = true;
    }
    _lineWake.notify_all();
    // A line that ran to its end still has to be joined; one already joined, or never started, is
    // skipped.
    if (_line.joinable())
        _line.join();
}

bool QueuePeer::_linePause(int ms)
{
    std::unique_lock<std::mutex> lock(_lineLock);
    // wait_for returns the flag's value: true at once when stopped, even before the wait began,
    // and false after the full time.
    return !_lineWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return _lineStopped; });
}

int QueuePeer::handshakes() const
{
    return _peer.handshakesCompleted();
}

int QueuePeer::pings() const
{
    int count = 0;
    // Counts only frames with exactly the bytes of cPing, while the auto reply goes by the parsed
    // type.
    for (const WsPeer::Frame& frame : _peer.frames())
        if (frame.opcode == WsPeer::Text && frame.payload == cPing)
            ++count;
    return count;
}

QList<QByteArray> QueuePeer::targets() const
{
    QList<QByteArray> list;
    for (const WsPeer::Request& request : _peer.requests())
        list << request.target;
    return list;
}

bool QueuePeer::waitForHandshakes(int count, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (handshakes() < count) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // Asking for one more request than is recorded now keeps old ones from ending the wait
        // early. The loop then checks the handshakes again, since a request may have been refused.
        _peer.waitForRequests(static_cast<int>(_peer.requests().size()) + 1, 20);
    }
    return true;
}

bool QueuePeer::waitForPings(int count, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (pings() < count) {
        if (clock.elapsed() > timeoutMs)
            return false;
        _peer.waitForFrames(static_cast<int>(_peer.frames().size()) + 1, 20);
    }
    return true;
}

} // namespace Peers
