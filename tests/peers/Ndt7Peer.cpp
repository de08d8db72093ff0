/*
 * Plays the server side of an ndt7 speed test over WebSocket, with faults on demand such as
 * silence, stalls and dropped connections. A request goes to onRequest, which copies the current
 * settings, records the request and then stays quiet, refuses or upgrades. After an upgrade the
 * connection's own timer drives onPace, which sends download data or upload measurements.
 * Settings, counters and the request list are shared with the callers under one mutex, while a
 * Conn's own fields are used by the handlers without it. Changes that a wait looks for are
 * followed by notify.
 */
#include "peers/Ndt7Peer.h"

#include "peers/WsConnection.h"
#include "peers/WsHost.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <mutex>

namespace Peers {

namespace {

constexpr quint64 kMaxClientPayload = 16ull * 1024 * 1024;
// The step of a download's timer. The bit rate does not depend on it: onPace works out what is due
// from the elapsed time, so a late tick is made up by the next one.
constexpr int kPaceTickMs = 2;
constexpr int kCloseGraceMs = 1000;
// A client that stops reading must not make the peer buffer without bound.
constexpr qint64 kMaxQueuedBytes = 4 * 1024 * 1024;

using State = WsConnection::State;
enum class Path { None, Download, Upload };

// What one connection needs beyond the WebSocket itself. Its download and upload are copies taken
// at the upgrade, so a later setDownload or setUpload leaves a running connection as it is.
class Conn : public WsConnection
{
public:
    using WsConnection::WsConnection;

    Path path = Path::None;
    bool counted = false; // in the open-connection count
    QTimer pace;
    QElapsedTimer since; // from the 101
    Ndt7Peer::Download download;
    Ndt7Peer::Upload upload;
    // The whole frame, header included, built once at the upgrade and written again for each
    // binary message.
    QByteArray binaryFrame;
    qint64 sent = 0; // payload bytes
    // In milliseconds since the 101, like the elapsed time it is compared with.
    qint64 nextMeasurementMs = 0;
    int nextUpload = 0;
};

} // namespace

QByteArray Ndt7Peer::Request::header(const QByteArray& name) const
{
    return WsConnection::headerValues(headers, name).value(0);
}

// The peer's times are in microseconds. RTTVar is a quarter of the round trip in whole numbers, so
// 250 gives 62.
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

// Spaces the messages 100 ms apart in their ElapsedTime: three values give 100000, 200000 and
// 300000. This is only what the messages say; when they leave is up to Upload::intervalMs.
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

struct Ndt7Peer::Private : WsHost
{
    Private()
        : WsHost(QStringLiteral("Ndt7Peer"))
    {
    }

    using WsHost::connections;
    using WsHost::mutex;

    // Shared with callers; guarded by mutex.
    Handshake handshake = Handshake::Normal;
    Download download;
    Upload upload;
    QList<Request> requests;
    int upgraded = 0;
    int open = 0;
    int maxOpen = 0;
    qint64 downloadSent = 0;
    int closes = 0;

    // Each handler has the connection as its context object, so Qt drops the handler when the
    // connection is destroyed and the captured pointer is not used afterwards.
    WsConnection* makeConnection(QObject* parent) override
    {
        WsConnection::Rules rules;
        rules.maxPayload = kMaxClientPayload;
        rules.lowDelay = true;
        auto* c = new Conn(rules, parent);
        c->pace.setTimerType(Qt::PreciseTimer);
        QObject::connect(&c->pace, &QTimer::timeout, c, [this, c] { onPace(c); });
        QObject::connect(c, &WsConnection::requestReceived, c,
                         [this, c](const WsConnection::RequestHead& head) { onRequest(c, head); });
        QObject::connect(c, &WsConnection::frameReceived, c,
                         [this, c](int opcode, bool, const QByteArray& payload) { onFrame(c, opcode, payload); });
        QObject::connect(c, &WsConnection::ended, c, [this, c] { end(c); });
        return c;
    }

    // The connection carries no more messages.
    void end(Conn* c)
    {
        c->pace.stop();
        // Refused and silent connections were not counted. Clearing the flag first keeps open from
        // going down twice for one connection.
        if (c->counted) {
            c->counted = false;
            std::lock_guard<std::mutex> lock(mutex);
            --open;
            notify();
        }
    }

    // Called before the answer goes out, so a caller that has seen an answer also finds its
    // request in the list. The reverse does not hold: waitForRequests can return before the
    // handshake is counted.
    void record(Request& request, int status)
    {
        request.status = status;
        std::lock_guard<std::mutex> lock(mutex);
        requests << request;
        notify();
    }

    void onRequest(Conn* c, const WsConnection::RequestHead& head)
    {
        Request request;
        request.connection = c->index();
        request.method = head.method;
        request.target = head.target;
        request.headers = head.headers;

        Handshake mode;
        Download downloadNow;
        Upload uploadNow;
        {
            // One lock for all three, so the request is judged and served by a consistent set of
            // settings and the mutex is free again before anything is sent.
            std::lock_guard<std::mutex> lock(mutex);
            mode = handshake;
            downloadNow = download;
            uploadNow = upload;
        }
        if (mode == Handshake::NeverRespond) {
            record(request, 0);
            c->stayQuiet();
            return;
        }

        // The query does not count for the route: "/ndt/v7/download?a=1" is a download. The
        // recorded target keeps it.
        const QByteArray path = request.target.split('?').value(0);
        const QByteArray key = request.header("Sec-WebSocket-Key");
        const auto refuse = [&](int status, const QByteArray& text) {
            record(request, status);
            c->refuse(QByteArray::number(status) + ' ' + text);
        };
        // The path is judged first, so an unknown path gets 404 even when its upgrade headers are
        // wrong too.
        if (path != "/ndt/v7/download" && path != "/ndt/v7/upload") {
            refuse(404, "Not Found");
            return;
        }
        if (request.method != "GET" || key.isEmpty() ||
            !WsConnection::offers(request.headers, "Upgrade", "websocket") ||
            !WsConnection::offers(request.headers, "Connection", "upgrade") ||
            !WsConnection::offers(request.headers, "Sec-WebSocket-Protocol", cSubprotocol)) {
            refuse(400, "Bad Request");
            return;
        }
        record(request, 101);
        c->upgrade(key, cSubprotocol);
        c->counted = true;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++upgraded;
            // Raises open and takes the new value for the peak in one step under the lock, so no
            // reader sees a peak below the open count.
            maxOpen = std::max(maxOpen, ++open);
            notify();
        }
        c->since.start();
        if (path == "/ndt/v7/download") {
            c->path = Path::Download;
            c->download = downloadNow;
            // At least one byte, the same floor that onPace uses, so the bytes it counts match the
            // frame it writes. The random fill works in groups of four: a size of 10 gets 8 random
            // bytes and 2 zeros.
            QByteArray payload(std::max(1, downloadNow.messageBytes), '\0');
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(payload.data()), payload.size() / 4);
            c->binaryFrame = WsConnection::frame(WsConnection::Binary, payload);
            // The first measurement comes one full interval after the upgrade, not at once.
            c->nextMeasurementMs = downloadNow.measurementIntervalMs;
            // An idle download keeps no timer, so it costs the process nothing.
            const bool scheduled = downloadNow.bitsPerSecond > 0 || downloadNow.measurementIntervalMs > 0 ||
                                   downloadNow.durationMs > 0 || downloadNow.stallAfterMs >= 0 ||
                                   downloadNow.dropAfterMs >= 0;
            if (scheduled)
                c->pace.start(kPaceTickMs);
        } else {
            c->path = Path::Upload;
            c->upload = uploadNow;
            // The interval also passes before the first message and before the close. Two messages
            // at 100 ms with closeAfterLast leave at about 100 and 200, and the close frame
            // follows at about 300.
            c->pace.start(std::max(1, uploadNow.intervalMs));
            // A timer of its own, because the pace timer stops after the last message and the drop
            // may be due later than that.
            if (uploadNow.dropAfterMs >= 0)
                QTimer::singleShot(uploadNow.dropAfterMs, c, [c] { c->abort(); });
        }
    }

    void closeNormally(Conn* c)
    {
        c->pace.stop();
        c->startClose(1000, QByteArray(), kCloseGraceMs);
    }

    // One tick of either kind of connection. An upload sends at most one message per tick; a
    // download first looks at its drop, stall and duration, in that order, and then sends what is
    // due.
    void onPace(Conn* c)
    {
        if (c->state() != State::Open) {
            c->pace.stop();
            return;
        }
        if (c->path == Path::Upload) {
            if (c->nextUpload < c->upload.messages.size()) {
                c->sendFrame(WsConnection::Text, c->upload.messages.at(c->nextUpload++));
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
        // Stopping the timer is the whole stall: the socket stays open, and a duration or drop set
        // for a later time no longer comes.
        if (dl.stallAfterMs >= 0 && elapsedMs >= dl.stallAfterMs) {
            c->pace.stop();
            return;
        }
        if (dl.durationMs > 0 && elapsedMs >= dl.durationMs) {
            closeNormally(c);
            return;
        }
        qint64 added = 0;
        // Goes ahead of the binary messages of this tick, so NumBytes tells what was sent before
        // the message itself. Its text then counts toward the bit rate.
        if (dl.measurementIntervalMs > 0 && elapsedMs >= c->nextMeasurementMs) {
            const QByteArray text = measurement("download", 250, elapsedMs * 1000, c->sent);
            c->sendFrame(WsConnection::Text, text);
            c->sent += text.size();
            added += text.size();
            c->nextMeasurementMs = elapsedMs + dl.measurementIntervalMs;
        }
        // The bytes due since the upgrade. At 20000000 bits per second that is 5000 after 2 ms and
        // 10000 after 4 ms, so the first message of 8192 bytes goes at 4 ms and the second waits
        // until 16384 are due.
        const double target = double(dl.bitsPerSecond) / 8.0 * double(c->since.nsecsElapsed()) / 1e9;
        const qint64 messageBytes = std::max(1, dl.messageBytes);
        // Only whole messages are sent. The queue is checked before each write, so it can pass the
        // limit by one frame; what was held back is sent later, once the client reads again.
        while (double(c->sent + messageBytes) <= target && c->bytesToWrite() < kMaxQueuedBytes) {
            c->write(c->binaryFrame);
            c->sent += messageBytes;
            added += messageBytes;
        }
        // Added up over the tick so that the mutex is taken once, not for each message. No wait
        // looks at this total, hence no notify.
        if (added > 0) {
            std::lock_guard<std::mutex> lock(mutex);
            downloadSent += added;
        }
    }

    void onFrame(Conn* c, int opcode, const QByteArray& payload)
    {
        switch (opcode) {
        case WsConnection::Ping:
            // Once closing has begun, a ping gets no pong.
            if (c->state() == State::Open)
                c->sendFrame(WsConnection::Pong, payload);
            break;
        case WsConnection::Close: {
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++closes;
                notify();
            }
            c->answerClose(payload);
            break;
        }
        default:
            break; // upload data and pongs are not looked at
        }
    }
};

Ndt7Peer::Ndt7Peer(QObject* parent)
    : QObject(parent),
      d(new Private)
{
}

Ndt7Peer::~Ndt7Peer()
{
    // Stops the host while Private is still whole. Its handlers use fields that would be destroyed
    // before the WsHost base is.
    d->stop();
}

void Ndt7Peer::setIdentity(const TestCa::ServerIdentity& identity)
{
    d->setIdentity(identity);
}

bool Ndt7Peer::listen(const QHostAddress& address, quint16 port)
{
    return d->listen(address, port);
}

quint16 Ndt7Peer::port() const
{
    return d->port();
}

void Ndt7Peer::setHandshake(Handshake mode)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->handshake = mode;
}

void Ndt7Peer::setDownload(const Download& download)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->download = download;
}

void Ndt7Peer::setUpload(const Upload& upload)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->upload = upload;
}

void Ndt7Peer::dropAll()
{
    d->run([this] {
        // Works on a copy, so the loop holds even if an abort changes the list of connections.
        const QList<WsConnection*> all = d->connections;
        for (WsConnection* c : all)
            c->abort();
    });
}

QList<Ndt7Peer::Request> Ndt7Peer::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

int Ndt7Peer::connectionsAccepted() const
{
    return d->connectionsAccepted();
}

int Ndt7Peer::handshakesCompleted() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->upgraded;
}

int Ndt7Peer::openConnections() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->open;
}

int Ndt7Peer::maxOpenConnections() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->maxOpen;
}

qint64 Ndt7Peer::downloadBytesSent() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->downloadSent;
}

int Ndt7Peer::closesReceived() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->closes;
}

bool Ndt7Peer::waitForRequests(int count, int timeoutMs)
{
    // Counts from the peer's creation, with refused and unanswered requests included, as the list
    // is not emptied.
    return d->waitUntil([&] { return d->requests.size() >= count; }, timeoutMs);
}

bool Ndt7Peer::waitForHandshakes(int count, int timeoutMs)
{
    return d->waitUntil([&] { return d->upgraded >= count; }, timeoutMs);
}

bool Ndt7Peer::waitForNoOpenConnections(int timeoutMs)
{
    // Already true before the first upgrade, so wait for the handshake first when the end of a
    // connection is meant.
    return d->waitUntil([&] { return d->open == 0; }, timeoutMs);
}

} // namespace Peers
