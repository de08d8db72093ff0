/*
 * Plays the server side of a websocket for tests: it answers or withholds the upgrade, records
 * what clients send, and replies or breaks the connection as told. Connections call onRequest and
 * onFrame in the peer thread, which copy the settings and add to the records under the mutex, then
 * let go of it before sending or emitting. Public methods take that mutex for settings and
 * records, or use run to act inside the peer thread. The wait methods wake on the notify that
 * follows each recorded event.
 */
#include "peers/WsPeer.h"

#include "peers/WsConnection.h"
#include "peers/WsHost.h"

#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <chrono>
#include <mutex>
#include <sys/socket.h>

namespace Peers {

namespace {

// Large enough for any message a test sends, small enough that a bad length fails fast.
constexpr quint64 kMaxPayload = 64ull * 1024 * 1024;
constexpr int kCloseGraceMs = 1000;

using State = WsConnection::State;

class Conn : public WsConnection
{
public:
    using WsConnection::WsConnection;

    // Opcode of the frame that began the current message. A continuation leaves it alone, so the
    // last fragment still tells text from binary: Text "ab" without fin, then Continuation "c"
    // with fin, is answered as the text "abc".
    int messageOpcode = WsPeer::Text;
    QByteArray message;
};

} // namespace

QByteArray WsPeer::Request::header(const QByteArray& name) const
{
    return headerValues(name).value(0);
}

QList<QByteArray> WsPeer::Request::headerValues(const QByteArray& name) const
{
    return WsConnection::headerValues(headers, name);
}

struct WsPeer::Private : WsHost
{
    explicit Private(WsPeer* owner)
        : WsHost(QStringLiteral("WsPeer")),
          q(owner)
    {
    }

    using WsHost::connections;
    using WsHost::mutex;

    WsPeer* q;

    // Shared with callers; guarded by mutex.
    Mode mode = Normal;
    QByteArray subprotocol;
    std::function<QByteArray(const QByteArray&)> autoReply;
    int replyDelayMs = 0;
    bool answerPings = true;
    bool holdUpgrades = false;
    // Peer thread only: upgrades waiting for releaseUpgrade.
    struct Held
    {
        QPointer<Conn> connection;
        QByteArray key;
    };
    QList<Held> held;
    QList<Request> requests;
    QList<Frame> frames;
    quint16 lastCloseCode = 0;
    int closes = 0;
    int pings = 0;
    int pongs = 0;
    int opened = 0;

    WsConnection* makeConnection(QObject* parent) override
    {
        WsConnection::Rules rules;
        rules.maxPayload = kMaxPayload;
        rules.strictFraming = true;
        auto* c = new Conn(rules, parent);
        QObject::connect(c, &WsConnection::requestReceived, c,
                         [this, c](const WsConnection::RequestHead& head) { onRequest(c, head); });
        QObject::connect(
            c, &WsConnection::frameReceived, c,
            [this, c](int opcode, bool fin, const QByteArray& payload) { onFrame(c, opcode, fin, payload); });
        return c;
    }

    WsConnection* newestOpen() const
    {
        // New connections are appended, so walking backwards meets the newest first; those still
        // in the handshake or already closing are passed over.
        for (auto it = connections.crbegin(); it != connections.crend(); ++it) {
            if ((*it)->state() == State::Open)
                return *it;
        }
        return nullptr;
    }

    // Records the request before judging it, so requests() shows refused and unanswered ones too.
    // NeverRespond and RejectUpgrade are settled before the header checks and thus also apply to a
    // malformed request; the 400 answers are reached only in the other two modes.
    void onRequest(Conn* c, const WsConnection::RequestHead& head)
    {
        Request request;
        request.connection = c->index();
        request.requestLine = head.requestLine;
        request.method = head.method;
        request.target = head.target;
        request.headers = head.headers;
        request.arrivedMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();

        Mode currentMode;
        QByteArray wantedProtocol;
        bool hold;
        {
            std::lock_guard<std::mutex> lock(mutex);
            requests << request;
            currentMode = mode;
            wantedProtocol = subprotocol;
            hold = holdUpgrades;
            notify();
        }

        if (currentMode == NeverRespond) {
            c->stayQuiet();
            return;
        }
        if (currentMode == RejectUpgrade) {
            c->refuse("403 Forbidden");
            return;
        }
        const QByteArray key = request.header("Sec-WebSocket-Key");
        if (request.method != "GET" || key.isEmpty() || !WsConnection::offers(head.headers, "Upgrade", "websocket") ||
            !WsConnection::offers(head.headers, "Connection", "upgrade")) {
            c->refuse("400 Bad Request");
            return;
        }
        if (currentMode == RequireSubprotocol) {
            if (!WsConnection::tokens(request.headerValues("Sec-WebSocket-Protocol")).contains(wantedProtocol)) {
                c->refuse("400 Bad Request");
                return;
            }
        } else {
            wantedProtocol.clear();
        }
        if (hold) {
            held.append({c, key});
            return;
        }
        upgrade(c, key, wantedProtocol);
    }

    // Shared by onRequest and releaseUpgrade. The count rises after the answer is handed to the
    // connection, and connected is emitted with the mutex free, so a directly connected slot may
    // call the peer's getters.
    void upgrade(Conn* c, const QByteArray& key, const QByteArray& protocol)
    {
        c->upgrade(key, protocol);
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++opened;
            notify();
        }
        emit q->connected();
    }

    void onFrame(Conn* c, int opcode, bool fin, const QByteArray& payload)
    {
        switch (opcode) {
        case Continuation:
        case Text:
        case Binary: {
            {
                std::lock_guard<std::mutex> lock(mutex);
                frames.append({c->index(), opcode, fin, payload});
                notify();
            }
            emit q->frameReceived(payload, opcode);
            if (opcode != Continuation) {
                c->messageOpcode = opcode;
                c->message = payload;
            } else {
                c->message += payload;
            }
            // Only a finished text message is answered, and only while the connection is open; the
            // frame itself has been recorded either way.
            if (fin && c->messageOpcode == Text && c->state() == State::Open)
                reply(c, c->message);
            break;
        }
        case Ping: {
            bool answer;
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++pings;
                answer = answerPings;
                notify();
            }
            if (answer && c->state() == State::Open)
                c->sendFrame(Pong, payload);
            break;
        }
        case Pong: {
            std::lock_guard<std::mutex> lock(mutex);
            ++pongs;
            notify();
            break;
        }
        case Close: {
            // The code is the first two bytes, high byte first: 0x03 0xE8 reads as 1000. A shorter
            // payload has none and is recorded as 1005, the value the websocket standard reserves
            // for that.
            const quint16 code = payload.size() >= 2 ? qFromBigEndian<quint16>(payload.constData()) : 1005;
            {
                std::lock_guard<std::mutex> lock(mutex);
                lastCloseCode = code;
                ++closes;
                notify();
            }
            emit q->clientClosed(code);
            c->answerClose(payload);
            break;
        }
        default:
            c->fail(1002);
        }
    }

    void reply(Conn* c, const QByteArray& message)
    {
        std::function<QByteArray(const QByteArray&)> f;
        int delay;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Copied so that the callback runs without the mutex and may itself call the peer's
            // setters and getters.
            f = autoReply;
            delay = replyDelayMs;
        }
        if (!f)
            return;
        const QByteArray answer = f(message);
        if (answer.isEmpty())
            return;
        if (delay <= 0) {
            c->sendFrame(Text, answer);
            return;
        }
        // With c as context the timer is dropped if the connection is deleted first; one that
        // merely left the open state is caught by the check when it fires.
        QTimer::singleShot(delay, c, [c, answer] {
            if (c->state() == State::Open)
                c->sendFrame(Text, answer);
        });
    }
};

WsPeer::WsPeer(QObject* parent)
    : QObject(parent),
      d(new Private(this))
{
}

WsPeer::~WsPeer()
{
    // Ends the thread while Private is still whole: its handlers use members that would be gone
    // before WsHost's own destructor got to stop.
    d->stop();
}

void WsPeer::setIdentity(const TestCa::ServerIdentity& identity)
{
    d->setIdentity(identity);
}

bool WsPeer::listen(const QHostAddress& address, quint16 port)
{
    return d->listen(address, port);
}

void WsPeer::stopListening()
{
    d->stopListening();
}

quint16 WsPeer::port() const
{
    return d->port();
}

void WsPeer::setHandshakeMode(Mode mode, const QByteArray& subprotocol)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->mode = mode;
    d->subprotocol = subprotocol;
}

void WsPeer::setAutoReply(std::function<QByteArray(const QByteArray&)> reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->autoReply = std::move(reply);
}

void WsPeer::setReplyDelayMs(int ms)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->replyDelayMs = ms;
}

void WsPeer::setAnswerPings(bool answer)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->answerPings = answer;
}

bool WsPeer::sendText(const QByteArray& text)
{
    bool sent = false;
    // run returns only after the lambda ran, so the lambda may capture locals by reference, here
    // and in the methods below.
    d->run([&] {
        if (WsConnection* c = d->newestOpen())
            sent = c->sendFrame(Text, text);
    });
    return sent;
}

bool WsPeer::sendBinary(const QByteArray& data)
{
    bool sent = false;
    d->run([&] {
        if (WsConnection* c = d->newestOpen())
            sent = c->sendFrame(Binary, data);
    });
    return sent;
}

bool WsPeer::sendRaw(const QByteArray& bytes)
{
    bool sent = false;
    d->run([&] {
        // Goes past sendFrame, so no header is added; true means the bytes were accepted for
        // writing, not that they were sent.
        if (WsConnection* c = d->newestOpen())
            sent = c->write(bytes) >= 0;
    });
    return sent;
}

bool WsPeer::endTcp()
{
    bool ended = false;
    d->run([&] {
        if (WsConnection* c = d->newestOpen()) {
            // Unlike abort in dropTcp, this lets pending output go out before the socket closes.
            c->disconnectFromHost();
            ended = true;
        }
    });
    return ended;
}

bool WsPeer::closeWith(quint16 code, const QByteArray& reason)
{
    bool sent = false;
    d->run([&] {
        WsConnection* c = d->newestOpen();
        if (!c)
            return;
        c->startClose(code, reason, kCloseGraceMs);
        sent = true;
    });
    return sent;
}

bool WsPeer::dropTcp()
{
    bool dropped = false;
    d->run([&] {
        if (d->connections.isEmpty())
            return;
        d->connections.last()->abort();
        dropped = true;
    });
    return dropped;
}

void WsPeer::setHoldUpgrades(bool hold)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Turning this off affects later requests only; those already held still need releaseUpgrade.
    d->holdUpgrades = hold;
}

bool WsPeer::releaseUpgrade()
{
    bool released = false;
    d->run([&] {
        // Entries whose connection is gone or no longer waits in the Http state are discarded on
        // the way: with three held and the first gone, one call drops the first, answers the
        // second and leaves the third.
        while (!d->held.isEmpty() && !released) {
            const Private::Held next = d->held.takeFirst();
            if (!next.connection || next.connection->state() != State::Http)
                continue;
            QByteArray protocol;
            {
                // The protocol follows the mode at release, not the one when the request was held.
                // The lock ends with this block because upgrade takes the same mutex.
                std::lock_guard<std::mutex> lock(d->mutex);
                if (d->mode == RequireSubprotocol)
                    protocol = d->subprotocol;
            }
            d->upgrade(next.connection, next.key, protocol);
            next.connection->flush();
            released = true;
        }
    });
    return released;
}

bool WsPeer::breakTls()
{
    bool broken = false;
    d->run([&] {
        if (WsConnection* c = d->newestOpen()) {
            static const char cNoRecord[] = "\x17\x03\x03\x00\x10this is no record";
            // Queued TLS data must go out first, since the raw send below bypasses the socket's
            // buffers and would otherwise overtake it.
            c->flush();
            // MSG_NOSIGNAL makes a send on a broken connection return an error instead of raising
            // SIGPIPE, which would by default kill the test process; sizeof less 1 leaves out the
            // terminating zero.
            broken = ::send(int(c->socketDescriptor()), cNoRecord, sizeof cNoRecord - 1, MSG_NOSIGNAL) > 0;
        }
    });
    return broken;
}

QList<WsPeer::Request> WsPeer::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

QList<WsPeer::Frame> WsPeer::frames() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->frames;
}

QList<WsPeer::Frame> WsPeer::framesFrom(int index) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->frames.mid(index);
}

quint16 WsPeer::lastCloseCode() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->lastCloseCode;
}

int WsPeer::closesReceived() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->closes;
}

int WsPeer::pingsReceived() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->pings;
}

int WsPeer::pongsReceived() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->pongs;
}

int WsPeer::connectionsAccepted() const
{
    return d->connectionsAccepted();
}

int WsPeer::handshakesCompleted() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->opened;
}

bool WsPeer::waitForFrames(int count, int timeoutMs)
{
    // The predicate runs with the mutex already held, so it reads the list directly; calling
    // frames() here would lock it twice. Counts run from the peer's creation: after three frames,
    // waiting for 4 needs just one more.
    return d->waitUntil([&] { return d->frames.size() >= count; }, timeoutMs);
}

bool WsPeer::waitForRequests(int count, int timeoutMs)
{
    return d->waitUntil([&] { return d->requests.size() >= count; }, timeoutMs);
}

bool WsPeer::waitForCloses(int count, int timeoutMs)
{
    return d->waitUntil([&] { return d->closes >= count; }, timeoutMs);
}

bool WsPeer::waitForPings(int count, int timeoutMs)
{
    return d->waitUntil([&] { return d->pings >= count; }, timeoutMs);
}

} // namespace Peers
