#include "peers/Ndt7Peer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <QtEndian>

#include <algorithm>

namespace Peers {

namespace {

enum Opcode { Continuation = 0x0, Text = 0x1, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xA };

constexpr int kMaxRequestHead = 64 * 1024;
constexpr quint64 kMaxClientPayload = 16ull * 1024 * 1024;
constexpr int kPaceTickMs = 2;
constexpr int kCloseGraceMs = 1000;
// A client that stops reading must not make the peer buffer without bound.
constexpr qint64 kMaxQueuedBytes = 4 * 1024 * 1024;

QByteArray encodeFrame(int opcode, const QByteArray& payload)
{
    QByteArray out;
    out.reserve(payload.size() + 10);
    out.append(char(0x80 | opcode));
    const quint64 size = quint64(payload.size());
    if (size < 126) {
        out.append(char(size));
    } else if (size < 65536) {
        out.append(char(126));
        uchar be[2];
        qToBigEndian<quint16>(quint16(size), be);
        out.append(reinterpret_cast<const char*>(be), 2);
    } else {
        out.append(char(127));
        uchar be[8];
        qToBigEndian<quint64>(size, be);
        out.append(reinterpret_cast<const char*>(be), 8);
    }
    return out + payload;
}

QByteArray closeFrame(quint16 code)
{
    uchar be[2];
    qToBigEndian<quint16>(code, be);
    return encodeFrame(Close, QByteArray(reinterpret_cast<const char*>(be), 2));
}

bool offers(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name, const QByteArray& token)
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray& part : header.second.split(',')) {
            if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

enum class State { Tls, Http, Open, Closing, Silent, Done };
enum class Path { None, Download, Upload };

class Conn : public QSslSocket
{
public:
    using QSslSocket::QSslSocket;

    int index = 0;
    State state = State::Tls;
    Path path = Path::None;
    bool counted = false; // in the open-connection count
    QByteArray in;
    QTimer pace;
    QTimer closeTimer;
    QElapsedTimer since; // from the 101
    Ndt7Peer::Download download;
    Ndt7Peer::Upload upload;
    QByteArray binaryFrame;
    qint64 sent = 0; // payload bytes
    qint64 nextMeasurementMs = 0;
    int nextUpload = 0;
};

} // namespace

QByteArray Ndt7Peer::Request::header(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

QByteArray Ndt7Peer::measurement(const QByteArray& test, qint64 minRttUs, qint64 elapsedUs, qint64 numBytes)
{
    QJsonObject app{{QStringLiteral("ElapsedTime"), elapsedUs}, {QStringLiteral("NumBytes"), numBytes}};
    QJsonObject connection{{QStringLiteral("Client"), QStringLiteral("127.0.0.1:0")},
                           {QStringLiteral("Server"), QStringLiteral("127.0.0.1:0")},
                           {QStringLiteral("UUID"), QStringLiteral("loopback-ndt7")}};
    QJsonObject tcp{{QStringLiteral("BytesAcked"), numBytes},
                    {QStringLiteral("ElapsedTime"), elapsedUs},
                    {QStringLiteral("MinRTT"), minRttUs},
                    {QStringLiteral("RTT"), minRttUs},
                    {QStringLiteral("RTTVar"), minRttUs / 4}};
    QJsonObject m{{QStringLiteral("AppInfo"), app},
                  {QStringLiteral("ConnectionInfo"), connection},
                  {QStringLiteral("Origin"), QStringLiteral("server")},
                  {QStringLiteral("Test"), QString::fromLatin1(test)},
                  {QStringLiteral("TCPInfo"), tcp}};
    return QJsonDocument(m).toJson(QJsonDocument::Compact);
}

QList<QByteArray> Ndt7Peer::minRttMessages(const QList<qint64>& minRttsUs)
{
    QList<QByteArray> out;
    qint64 elapsed = 0;
    for (qint64 rtt : minRttsUs) {
        elapsed += 100'000;
        out << measurement("upload", rtt, elapsed, 0);
    }
    return out;
}

struct Ndt7Peer::Private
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

    QThread thread;
    QObject* context = nullptr; // lives in the peer thread; parent of its objects

    // Shared with callers; guarded by mutex.
    mutable QMutex mutex;
    QWaitCondition changed;
    TestCa::ServerIdentity identity;
    bool haveIdentity = false;
    quint16 port = 0;
    Handshake handshake = Handshake::Normal;
    Download download;
    Upload upload;
    QList<Request> requests;
    int accepted = 0;
    int upgraded = 0;
    int open = 0;
    int maxOpen = 0;
    qint64 downloadSent = 0;
    int closes = 0;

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
            changed.wakeAll();
        }
        // Paced small writes would otherwise wait for delayed acknowledgements.
        c->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        conns << c;
        c->pace.setTimerType(Qt::PreciseTimer);
        c->closeTimer.setSingleShot(true);
        QObject::connect(&c->closeTimer, &QTimer::timeout, c, [c] { c->abort(); });
        QObject::connect(&c->pace, &QTimer::timeout, c, [this, c] { onPace(c); });
        QObject::connect(c, &QSslSocket::encrypted, c, [c] {
            if (c->state == State::Tls)
                c->state = State::Http;
        });
        QObject::connect(c, &QIODevice::readyRead, c, [this, c] { onData(c); });
        QObject::connect(c, &QAbstractSocket::disconnected, c, [this, c] {
            conns.removeAll(c);
            end(c);
            c->deleteLater();
        });
        c->setLocalCertificate(id.cert);
        c->setPrivateKey(id.key);
        c->setPeerVerifyMode(QSslSocket::VerifyNone);
        c->startServerEncryption();
    }

    // The connection carries no more messages; counted once.
    void end(Conn* c)
    {
        c->state = State::Done;
        c->pace.stop();
        if (c->counted) {
            c->counted = false;
            QMutexLocker lock(&mutex);
            --open;
            changed.wakeAll();
        }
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

    void answer(Conn* c, Request& request, int status, const QByteArray& head)
    {
        request.status = status;
        {
            QMutexLocker lock(&mutex);
            requests << request;
            changed.wakeAll();
        }
        c->write(head);
    }

    void onRequestHead(Conn* c)
    {
        const int endOfHead = c->in.indexOf("\r\n\r\n");
        if (endOfHead < 0) {
            if (c->in.size() > kMaxRequestHead)
                c->abort();
            return;
        }
        const QByteArray head = c->in.left(endOfHead);
        c->in.remove(0, endOfHead + 4);

        Request request;
        request.connection = c->index;
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> parts = lines.value(0).trimmed().split(' ');
        request.method = parts.value(0);
        request.target = parts.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const int colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }

        Handshake mode;
        Download downloadNow;
        Upload uploadNow;
        {
            QMutexLocker lock(&mutex);
            mode = handshake;
            downloadNow = download;
            uploadNow = upload;
        }
        if (mode == Handshake::NeverRespond) {
            QMutexLocker lock(&mutex);
            requests << request;
            changed.wakeAll();
            c->state = State::Silent;
            return;
        }

        const QByteArray path = request.target.split('?').value(0);
        const QByteArray key = request.header("Sec-WebSocket-Key");
        const auto refuse = [&](int status, const QByteArray& text) {
            answer(c, request, status,
                   "HTTP/1.1 " + QByteArray::number(status) + ' ' + text
                       + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            c->state = State::Done;
            c->disconnectFromHost();
        };
        if (path != "/ndt/v7/download" && path != "/ndt/v7/upload") {
            refuse(404, "Not Found");
            return;
        }
        if (request.method != "GET" || key.isEmpty() || !offers(request.headers, "Upgrade", "websocket")
            || !offers(request.headers, "Connection", "upgrade")
            || !offers(request.headers, "Sec-WebSocket-Protocol", cSubprotocol)) {
            refuse(400, "Bad Request");
            return;
        }
        const QByteArray accept =
            QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
        answer(c, request, 101,
               "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Accept: "
                   + accept + "\r\nSec-WebSocket-Protocol: " + cSubprotocol + "\r\n\r\n");
        c->state = State::Open;
        c->counted = true;
        {
            QMutexLocker lock(&mutex);
            ++upgraded;
            maxOpen = std::max(maxOpen, ++open);
            changed.wakeAll();
        }
        c->since.start();
        if (path == "/ndt/v7/download") {
            c->path = Path::Download;
            c->download = downloadNow;
            QByteArray payload(std::max(1, downloadNow.messageBytes), '\0');
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(payload.data()), payload.size() / 4);
            c->binaryFrame = encodeFrame(Binary, payload);
            c->nextMeasurementMs = downloadNow.measurementIntervalMs;
            // An idle download keeps no timer, so it costs the process nothing.
            const bool scheduled = downloadNow.bitsPerSecond > 0 || downloadNow.measurementIntervalMs > 0
                                   || downloadNow.durationMs > 0 || downloadNow.stallAfterMs >= 0
                                   || downloadNow.dropAfterMs >= 0;
            if (scheduled)
                c->pace.start(kPaceTickMs);
        } else {
            c->path = Path::Upload;
            c->upload = uploadNow;
            c->pace.start(std::max(1, uploadNow.intervalMs));
            if (uploadNow.dropAfterMs >= 0)
                QTimer::singleShot(uploadNow.dropAfterMs, c, [c] { c->abort(); });
        }
    }

    void closeNormally(Conn* c)
    {
        c->pace.stop();
        c->write(closeFrame(1000));
        c->state = State::Closing;
        c->closeTimer.start(kCloseGraceMs);
    }

    void onPace(Conn* c)
    {
        if (c->state != State::Open) {
            c->pace.stop();
            return;
        }
        if (c->path == Path::Upload) {
            if (c->nextUpload < c->upload.messages.size()) {
                c->write(encodeFrame(Text, c->upload.messages.at(c->nextUpload++)));
            } else {
                c->pace.stop();
                if (c->upload.closeAfterLast)
                    closeNormally(c);
            }
            return;
        }

        const Download& dl = c->download;
        const qint64 elapsedMs = c->since.elapsed();
        if (dl.dropAfterMs >= 0 && elapsedMs >= dl.dropAfterMs) {
            c->abort();
            return;
        }
        if (dl.stallAfterMs >= 0 && elapsedMs >= dl.stallAfterMs) {
            c->pace.stop();
            return;
        }
        if (dl.durationMs > 0 && elapsedMs >= dl.durationMs) {
            closeNormally(c);
            return;
        }
        qint64 added = 0;
        if (dl.measurementIntervalMs > 0 && elapsedMs >= c->nextMeasurementMs) {
            const QByteArray text = measurement("download", 250, elapsedMs * 1000, c->sent);
            c->write(encodeFrame(Text, text));
            c->sent += text.size();
            added += text.size();
            c->nextMeasurementMs = elapsedMs + dl.measurementIntervalMs;
        }
        const double target = double(dl.bitsPerSecond) / 8.0 * double(c->since.nsecsElapsed()) / 1e9;
        const qint64 messageBytes = std::max(1, dl.messageBytes);
        while (double(c->sent + messageBytes) <= target && c->bytesToWrite() < kMaxQueuedBytes) {
            c->write(c->binaryFrame);
            c->sent += messageBytes;
            added += messageBytes;
        }
        if (added > 0) {
            QMutexLocker lock(&mutex);
            downloadSent += added;
        }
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
            if (!(b1 & 0x80) || size > kMaxClientPayload) {
                c->write(closeFrame(1002));
                end(c);
                c->disconnectFromHost();
                return;
            }
            if (quint64(in.size()) < pos + 4 + size)
                return;
            const char* mask = in.constData() + pos;
            QByteArray payload = in.mid(pos + 4, int(size));
            for (int i = 0; i < payload.size(); ++i)
                payload[i] = char(payload[i] ^ mask[i % 4]);
            c->in.remove(0, pos + 4 + int(size));
            onFrame(c, b0 & 0x0f, payload);
        }
    }

    void onFrame(Conn* c, int opcode, const QByteArray& payload)
    {
        switch (opcode) {
        case Ping:
            if (c->state == State::Open)
                c->write(encodeFrame(Pong, payload));
            break;
        case Close: {
            {
                QMutexLocker lock(&mutex);
                ++closes;
                changed.wakeAll();
            }
            if (c->state == State::Open)
                c->write(encodeFrame(Close, payload.left(2)));
            c->closeTimer.stop();
            end(c);
            c->disconnectFromHost();
            break;
        }
        default:
            break; // upload data and pongs are not looked at
        }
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

Ndt7Peer::Ndt7Peer(QObject* parent) : QObject(parent), d(new Private)
{
    d->context = new QObject;
    d->context->moveToThread(&d->thread);
    d->thread.setObjectName(QStringLiteral("Ndt7Peer"));
    d->thread.start();
}

Ndt7Peer::~Ndt7Peer()
{
    d->run([this] { d->shutdown(); });
    d->thread.quit();
    d->thread.wait();
    delete d->context;
}

void Ndt7Peer::setIdentity(const TestCa::ServerIdentity& identity)
{
    QMutexLocker lock(&d->mutex);
    d->identity = identity;
    d->haveIdentity = true;
}

bool Ndt7Peer::listen(const QHostAddress& address, quint16 port)
{
    {
        QMutexLocker lock(&d->mutex);
        if (!d->haveIdentity) {
            QStringList ips{QStringLiteral("127.0.0.1")};
            if (!ips.contains(address.toString()))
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

quint16 Ndt7Peer::port() const
{
    QMutexLocker lock(&d->mutex);
    return d->port;
}

void Ndt7Peer::setHandshake(Handshake mode)
{
    QMutexLocker lock(&d->mutex);
    d->handshake = mode;
}

void Ndt7Peer::setDownload(const Download& download)
{
    QMutexLocker lock(&d->mutex);
    d->download = download;
}

void Ndt7Peer::setUpload(const Upload& upload)
{
    QMutexLocker lock(&d->mutex);
    d->upload = upload;
}

void Ndt7Peer::dropAll()
{
    d->run([this] {
        const QList<Conn*> all = d->conns;
        for (Conn* c : all)
            c->abort();
    });
}

QList<Ndt7Peer::Request> Ndt7Peer::requests() const
{
    QMutexLocker lock(&d->mutex);
    return d->requests;
}

int Ndt7Peer::connectionsAccepted() const
{
    QMutexLocker lock(&d->mutex);
    return d->accepted;
}

int Ndt7Peer::handshakesCompleted() const
{
    QMutexLocker lock(&d->mutex);
    return d->upgraded;
}

int Ndt7Peer::openConnections() const
{
    QMutexLocker lock(&d->mutex);
    return d->open;
}

int Ndt7Peer::maxOpenConnections() const
{
    QMutexLocker lock(&d->mutex);
    return d->maxOpen;
}

qint64 Ndt7Peer::downloadBytesSent() const
{
    QMutexLocker lock(&d->mutex);
    return d->downloadSent;
}

int Ndt7Peer::closesReceived() const
{
    QMutexLocker lock(&d->mutex);
    return d->closes;
}

bool Ndt7Peer::waitForRequests(int count, int timeoutMs)
{
    return d->waitUntil([&] { return d->requests.size() >= count; }, timeoutMs);
}

bool Ndt7Peer::waitForHandshakes(int count, int timeoutMs)
{
    return d->waitUntil([&] { return d->upgraded >= count; }, timeoutMs);
}

bool Ndt7Peer::waitForNoOpenConnections(int timeoutMs)
{
    return d->waitUntil([&] { return d->open == 0; }, timeoutMs);
}

} // namespace Peers
