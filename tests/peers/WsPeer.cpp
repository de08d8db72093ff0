#include "peers/WsPeer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <QtEndian>

#include <algorithm>

namespace Peers {

namespace {

// Large enough for any message a test sends, small enough that a bad length fails fast.
constexpr quint64 kMaxPayload = 64ull * 1024 * 1024;
constexpr int kMaxRequestHead = 64 * 1024;
constexpr int kCloseGraceMs = 1000;

QByteArray frameBytes(int opcode, const QByteArray& payload)
{
    QByteArray out;
    out.reserve(payload.size() + 10);
    out.append(char(0x80 | opcode));
    const quint64 size = quint64(payload.size());
    if (size < 126) {
        out.append(char(size));
    } else if (size <= 0xffff) {
        out.append(char(126));
        uchar len[2];
        qToBigEndian<quint16>(quint16(size), len);
        out.append(reinterpret_cast<const char*>(len), 2);
    } else {
        out.append(char(127));
        uchar len[8];
        qToBigEndian<quint64>(size, len);
        out.append(reinterpret_cast<const char*>(len), 8);
    }
    out.append(payload);
    return out;
}

QByteArray closePayload(quint16 code, const QByteArray& reason)
{
    uchar be[2];
    qToBigEndian<quint16>(code, be);
    return QByteArray(reinterpret_cast<const char*>(be), 2) + reason.left(123);
}

// Comma-separated header tokens, trimmed, as they are compared.
QList<QByteArray> tokens(const QList<QByteArray>& values)
{
    QList<QByteArray> out;
    for (const QByteArray& value : values) {
        for (const QByteArray& token : value.split(','))
            out << token.trimmed();
    }
    return out;
}

bool hasTokenIgnoringCase(const QList<QByteArray>& values, const QByteArray& wanted)
{
    for (const QByteArray& token : tokens(values)) {
        if (token.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray httpError(const QByteArray& status)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

enum class State { Tls, Http, Open, Closing, Silent, Done };

// One client connection; the socket owns its protocol state so that anything queued
// against the socket can never outlive it.
class Conn : public QSslSocket
{
public:
    using QSslSocket::QSslSocket;

    int index = 0;
    State state = State::Tls;
    QByteArray in;
    int messageOpcode = WsPeer::Text;
    QByteArray message;
    bool closeSent = false;
    QTimer closeTimer;
};

} // namespace

QByteArray WsPeer::Request::header(const QByteArray& name) const
{
    const QList<QByteArray> values = headerValues(name);
    return values.isEmpty() ? QByteArray() : values.first();
}

QList<QByteArray> WsPeer::Request::headerValues(const QByteArray& name) const
{
    QList<QByteArray> out;
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            out << header.second;
    }
    return out;
}

struct WsPeer::Private
{
    class Server : public QTcpServer
    {
    public:
        Server(Private* peer, QObject* parent) : QTcpServer(parent), d(peer) {}

    protected:
        void incomingConnection(qintptr descriptor) override { d->accept(descriptor); }

    private:
        Private* d;
    };

    explicit Private(WsPeer* owner) : q(owner) {}

    WsPeer* q;
    QThread thread;
    QObject* context = nullptr; // lives in the peer thread; parent of all its objects

    // Shared with callers; guarded by mutex.
    mutable QMutex mutex;
    QWaitCondition changed;
    TestCa::ServerIdentity identity;
    bool haveIdentity = false;
    quint16 port = 0;
    Mode mode = Normal;
    QByteArray subprotocol;
    std::function<QByteArray(const QByteArray&)> autoReply;
    int replyDelayMs = 0;
    bool answerPings = true;
    QList<Request> requests;
    QList<Frame> frames;
    quint16 lastCloseCode = 0;
    int closes = 0;
    int pings = 0;
    int pongs = 0;
    int accepted = 0;
    int opened = 0;

    // Peer thread only.
    Server* server = nullptr;
    QList<Conn*> conns;

    template<typename F>
    void run(F&& f)
    {
        if (QThread::currentThread() == &thread)
            f();
        else
            QMetaObject::invokeMethod(context, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }

    template<typename Pred>
    bool waitUntil(Pred pred, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        const bool pump = QThread::currentThread() != &thread && QAbstractEventDispatcher::instance() != nullptr;
        for (;;) {
            {
                QMutexLocker lock(&mutex);
                if (pred())
                    return true;
                const qint64 left = timeoutMs - clock.elapsed();
                if (left <= 0)
                    return false;
                changed.wait(&mutex, ulong(std::min<qint64>(left, pump ? 5 : left)));
                if (pred())
                    return true;
            }
            if (pump)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    void notify() { changed.wakeAll(); }

    Conn* newestOpen() const
    {
        for (auto it = conns.crbegin(); it != conns.crend(); ++it) {
            if ((*it)->state == State::Open)
                return *it;
        }
        return nullptr;
    }

    void accept(qintptr descriptor)
    {
        auto* c = new Conn(context);
        if (!c->setSocketDescriptor(descriptor)) {
            delete c;
            return;
        }
        TestCa::ServerIdentity id;
        {
            QMutexLocker lock(&mutex);
            c->index = ++accepted;
            id = identity;
            notify();
        }
        conns << c;
        c->closeTimer.setSingleShot(true);
        QObject::connect(&c->closeTimer, &QTimer::timeout, c, [c] { c->abort(); });
        QObject::connect(c, &QSslSocket::encrypted, c, [c] {
            if (c->state == State::Tls)
                c->state = State::Http;
        });
        QObject::connect(c, &QIODevice::readyRead, c, [this, c] { onData(c); });
        QObject::connect(c, &QAbstractSocket::disconnected, c, [this, c] {
            conns.removeAll(c);
            c->state = State::Done;
            c->deleteLater();
        });
        c->setLocalCertificate(id.cert);
        c->setPrivateKey(id.key);
        c->setPeerVerifyMode(QSslSocket::VerifyNone);
        c->startServerEncryption();
    }

    void onData(Conn* c)
    {
        c->in += c->readAll();
        if (c->state == State::Http)
            onRequestHead(c);
        if (c->state == State::Open || c->state == State::Closing)
            onFrames(c);
        if (c->state == State::Silent || c->state == State::Done)
            c->in.clear();
    }

    void onRequestHead(Conn* c)
    {
        const int end = c->in.indexOf("\r\n\r\n");
        if (end < 0) {
            if (c->in.size() > kMaxRequestHead)
                c->abort();
            return;
        }
        const QByteArray head = c->in.left(end);
        c->in.remove(0, end + 4);

        Request request;
        request.connection = c->index;
        const QList<QByteArray> lines = head.split('\n');
        request.requestLine = lines.value(0).trimmed();
        const QList<QByteArray> parts = request.requestLine.split(' ');
        request.method = parts.value(0);
        request.target = parts.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            const int colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }

        Mode currentMode;
        QByteArray wantedProtocol;
        {
            QMutexLocker lock(&mutex);
            requests << request;
            currentMode = mode;
            wantedProtocol = subprotocol;
            notify();
        }

        if (currentMode == NeverRespond) {
            c->state = State::Silent;
            return;
        }
        if (currentMode == RejectUpgrade) {
            refuse(c, "403 Forbidden");
            return;
        }
        const QByteArray key = request.header("Sec-WebSocket-Key");
        if (request.method != "GET" || key.isEmpty()
            || !hasTokenIgnoringCase(request.headerValues("Upgrade"), "websocket")
            || !hasTokenIgnoringCase(request.headerValues("Connection"), "upgrade")) {
            refuse(c, "400 Bad Request");
            return;
        }
        QByteArray response = "HTTP/1.1 101 Switching Protocols\r\n"
                              "Upgrade: websocket\r\n"
                              "Connection: Upgrade\r\n"
                              "Sec-WebSocket-Accept: "
                              + QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                                         QCryptographicHash::Sha1)
                                    .toBase64()
                              + "\r\n";
        if (currentMode == RequireSubprotocol) {
            if (!tokens(request.headerValues("Sec-WebSocket-Protocol")).contains(wantedProtocol)) {
                refuse(c, "400 Bad Request");
                return;
            }
            response += "Sec-WebSocket-Protocol: " + wantedProtocol + "\r\n";
        }
        response += "\r\n";
        c->write(response);
        c->state = State::Open;
        {
            QMutexLocker lock(&mutex);
            ++opened;
            notify();
        }
        emit q->connected();
    }

    void refuse(Conn* c, const QByteArray& status)
    {
        c->write(httpError(status));
        c->state = State::Done;
        c->disconnectFromHost();
    }

    void onFrames(Conn* c)
    {
        while (c->state == State::Open || c->state == State::Closing) {
            const QByteArray& in = c->in;
            if (in.size() < 2)
                return;
            const uchar b0 = uchar(in[0]);
            const uchar b1 = uchar(in[1]);
            int pos = 2;
            quint64 size = b1 & 0x7f;
            if (size == 126) {
                if (in.size() < 4)
                    return;
                size = qFromBigEndian<quint16>(in.constData() + 2);
                pos = 4;
            } else if (size == 127) {
                if (in.size() < 10)
                    return;
                size = qFromBigEndian<quint64>(in.constData() + 2);
                pos = 10;
            }
            const bool masked = b1 & 0x80;
            const int opcode = b0 & 0x0f;
            // Clients must mask; anything else is a broken client and a test should see it fail.
            if (!masked || (b0 & 0x70) || size > kMaxPayload || (opcode >= Close && (size > 125 || !(b0 & 0x80)))) {
                fail(c, 1002);
                return;
            }
            if (quint64(in.size()) < pos + 4 + size)
                return;
            const char* mask = in.constData() + pos;
            QByteArray payload = in.mid(pos + 4, int(size));
            for (int i = 0; i < payload.size(); ++i)
                payload[i] = char(payload[i] ^ mask[i % 4]);
            c->in.remove(0, pos + 4 + int(size));
            onFrame(c, opcode, b0 & 0x80, payload);
        }
    }

    void fail(Conn* c, quint16 code)
    {
        c->write(frameBytes(Close, closePayload(code, QByteArray())));
        c->state = State::Done;
        c->disconnectFromHost();
    }

    void onFrame(Conn* c, int opcode, bool fin, const QByteArray& payload)
    {
        switch (opcode) {
        case Continuation:
        case Text:
        case Binary: {
            {
                QMutexLocker lock(&mutex);
                frames.append({c->index, opcode, fin, payload});
                notify();
            }
            emit q->frameReceived(payload, opcode);
            if (opcode != Continuation) {
                c->messageOpcode = opcode;
                c->message = payload;
            } else {
                c->message += payload;
            }
            if (fin && c->messageOpcode == Text && c->state == State::Open)
                reply(c, c->message);
            break;
        }
        case Ping: {
            bool answer;
            {
                QMutexLocker lock(&mutex);
                ++pings;
                answer = answerPings;
                notify();
            }
            if (answer && c->state == State::Open)
                c->write(frameBytes(Pong, payload));
            break;
        }
        case Pong: {
            QMutexLocker lock(&mutex);
            ++pongs;
            notify();
            break;
        }
        case Close: {
            const quint16 code = payload.size() >= 2 ? qFromBigEndian<quint16>(payload.constData()) : 1005;
            {
                QMutexLocker lock(&mutex);
                lastCloseCode = code;
                ++closes;
                notify();
            }
            emit q->clientClosed(code);
            if (!c->closeSent)
                c->write(frameBytes(Close, payload.left(2)));
            c->closeSent = true;
            c->closeTimer.stop();
            c->state = State::Done;
            // The server closes TCP first, so the client does not sit in TIME_WAIT.
            c->disconnectFromHost();
            break;
        }
        default:
            fail(c, 1002);
        }
    }

    void reply(Conn* c, const QByteArray& message)
    {
        std::function<QByteArray(const QByteArray&)> f;
        int delay;
        {
            QMutexLocker lock(&mutex);
            f = autoReply;
            delay = replyDelayMs;
        }
        if (!f)
            return;
        const QByteArray answer = f(message);
        if (answer.isEmpty())
            return;
        if (delay <= 0) {
            c->write(frameBytes(Text, answer));
            return;
        }
        QTimer::singleShot(delay, c, [c, answer] {
            if (c->state == State::Open)
                c->write(frameBytes(Text, answer));
        });
    }

    void shutdown()
    {
        for (Conn* c : qAsConst(conns)) {
            c->disconnect();
            c->abort();
            delete c;
        }
        conns.clear();
        delete server;
        server = nullptr;
    }
};

WsPeer::WsPeer(QObject* parent) : QObject(parent), d(new Private(this))
{
    d->context = new QObject;
    d->context->moveToThread(&d->thread);
    d->thread.setObjectName(QStringLiteral("WsPeer"));
    d->thread.start();
}

WsPeer::~WsPeer()
{
    d->run([this] { d->shutdown(); });
    d->thread.quit();
    d->thread.wait();
    delete d->context;
}

void WsPeer::setIdentity(const TestCa::ServerIdentity& identity)
{
    QMutexLocker lock(&d->mutex);
    d->identity = identity;
    d->haveIdentity = true;
}

bool WsPeer::listen(const QHostAddress& address, quint16 port)
{
    {
        QMutexLocker lock(&d->mutex);
        if (!d->haveIdentity) {
            QStringList ips{QStringLiteral("127.0.0.1")};
            if (!address.isNull() && address != QHostAddress(QHostAddress::Any) && !ips.contains(address.toString()))
                ips << address.toString();
            d->identity = TestCa::instance().issue({QStringLiteral("localhost")}, ips);
            d->haveIdentity = true;
        }
    }
    bool ok = false;
    d->run([&] {
        delete d->server;
        d->server = new Private::Server(d.get(), d->context);
        ok = d->server->listen(address, port);
        QMutexLocker lock(&d->mutex);
        d->port = ok ? d->server->serverPort() : 0;
    });
    return ok;
}

quint16 WsPeer::port() const
{
    QMutexLocker lock(&d->mutex);
    return d->port;
}

void WsPeer::setHandshakeMode(Mode mode, const QByteArray& subprotocol)
{
    QMutexLocker lock(&d->mutex);
    d->mode = mode;
    d->subprotocol = subprotocol;
}

void WsPeer::setAutoReply(std::function<QByteArray(const QByteArray&)> reply)
{
    QMutexLocker lock(&d->mutex);
    d->autoReply = std::move(reply);
}

void WsPeer::setReplyDelayMs(int ms)
{
    QMutexLocker lock(&d->mutex);
    d->replyDelayMs = ms;
}

void WsPeer::setAnswerPings(bool answer)
{
    QMutexLocker lock(&d->mutex);
    d->answerPings = answer;
}

bool WsPeer::sendText(const QByteArray& text)
{
    bool sent = false;
    d->run([&] {
        if (Conn* c = d->newestOpen())
            sent = c->write(frameBytes(Text, text)) >= 0;
    });
    return sent;
}

bool WsPeer::sendBinary(const QByteArray& data)
{
    bool sent = false;
    d->run([&] {
        if (Conn* c = d->newestOpen())
            sent = c->write(frameBytes(Binary, data)) >= 0;
    });
    return sent;
}

bool WsPeer::closeWith(quint16 code, const QByteArray& reason)
{
    bool sent = false;
    d->run([&] {
        Conn* c = d->newestOpen();
        if (!c)
            return;
        c->write(frameBytes(Close, closePayload(code, reason)));
        c->closeSent = true;
        c->state = State::Closing;
        c->closeTimer.start(kCloseGraceMs);
        sent = true;
    });
    return sent;
}

bool WsPeer::dropTcp()
{
    bool dropped = false;
    d->run([&] {
        if (d->conns.isEmpty())
            return;
        d->conns.last()->abort();
        dropped = true;
    });
    return dropped;
}

QList<WsPeer::Request> WsPeer::requests() const
{
    QMutexLocker lock(&d->mutex);
    return d->requests;
}

QList<WsPeer::Frame> WsPeer::frames() const
{
    QMutexLocker lock(&d->mutex);
    return d->frames;
}

quint16 WsPeer::lastCloseCode() const
{
    QMutexLocker lock(&d->mutex);
    return d->lastCloseCode;
}

int WsPeer::closesReceived() const
{
    QMutexLocker lock(&d->mutex);
    return d->closes;
}

int WsPeer::pingsReceived() const
{
    QMutexLocker lock(&d->mutex);
    return d->pings;
}

int WsPeer::pongsReceived() const
{
    QMutexLocker lock(&d->mutex);
    return d->pongs;
}

int WsPeer::connectionsAccepted() const
{
    QMutexLocker lock(&d->mutex);
    return d->accepted;
}

int WsPeer::handshakesCompleted() const
{
    QMutexLocker lock(&d->mutex);
    return d->opened;
}

bool WsPeer::waitForFrames(int count, int timeoutMs)
{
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
