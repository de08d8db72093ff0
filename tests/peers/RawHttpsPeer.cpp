/*
 * Reads each HTTPS request just far enough to know that it is whole, writes the next prepared
 * bytes unchanged and closes the connection. Private is itself the QTcpServer and lives on its
 * LoopThread, where the sockets are served. Public methods reach it through CrossThread::call, or
 * through the lock for the replies and the counter.
 */
#include "peers/RawHttpsPeer.h"

#include "base/CrossThread.h"
#include "base/LoopThread.h"

#include <QSslSocket>
#include <QTcpServer>

#include <mutex>

namespace Peers {

namespace {

// Bytes a connection may send without the blank line that ends a head; beyond this it is aborted.
constexpr int cMaxHead = 64 * 1024;

// The body length a request head announces; 0 without one.
qint64 contentLength(const QByteArray& head)
{
    // Splitting at the line feed leaves a carriage return, which trimmed() takes off:
    // "Content-Length: 12\r" gives 12. A value that is no number gives 0.
    for (const QByteArray& line : head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            return line.mid(colon + 1).trimmed().toLongLong();
    }
    return 0;
}

} // namespace

struct RawHttpsPeer::Private : QTcpServer
{
    Private()
        : thread(QStringLiteral("vtrl-peer-raw"))
    {
    }

    void incomingConnection(qintptr descriptor) override
    {
        // Being a child of the server lets the destructor find the socket.
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(identity.cert);
        socket->setPrivateKey(identity.key);
        auto* in = new QByteArray;
        QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket, in] {
            in->append(socket->readAll());
            const int end = in->indexOf("\r\n\r\n");
            if (end < 0) {
                if (in->size() > cMaxHead)
                    socket->abort();
                // The abort may already have emitted disconnected, whose handler frees in, so
                // nothing may touch it from here on.
                return;
            }
            // With the blank line at offset 50 and a length of 10, the request is whole at 64
            // bytes.
            if (in->size() < end + 4 + contentLength(in->left(end)))
                return;
            // Otherwise bytes arriving later would count the same request again.
            in->clear();
            QByteArray bytes;
            {
                std::lock_guard<std::mutex> guard(lock);
                ++served;
                // Answers A and B give A, B, B and so on. With none set, the connection closes
                // without a byte.
                bytes = replies.isEmpty() ? QByteArray() : replies.size() > 1 ? replies.takeFirst() : replies.front();
            }
            socket->write(bytes);
            // Closes only once the pending bytes are written.
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, [socket, in] {
            delete in;
            socket->deleteLater();
        });
        socket->startServerEncryption();
    }

    LoopThread thread;
    TestCa::ServerIdentity identity;
    mutable std::mutex lock;
    QList<QByteArray> replies;
    int served = 0;
};

RawHttpsPeer::RawHttpsPeer()
    : d(std::make_unique<Private>())
{
    d->identity = TestCa::instance().issue({QStringLiteral("localhost")}, {QStringLiteral("127.0.0.1")});
    d->moveToThread(&d->thread);
    d->thread.start();
}

RawHttpsPeer::~RawHttpsPeer()
{
    // Sockets have to be closed on their own thread, so this comes while its loop still runs.
    CrossThread::call(d.get(), [this] {
        d->close();
        for (QSslSocket* socket : d->findChildren<QSslSocket*>())
            socket->abort();
    });
    d->thread.stop();
}

bool RawHttpsPeer::listen()
{
    bool ok = false;
    CrossThread::call(d.get(), [&] { ok = d->listen(QHostAddress(QStringLiteral("127.0.0.1")), 0); });
    return ok;
}

quint16 RawHttpsPeer::port() const
{
    quint16 port = 0;
    CrossThread::call(d.get(), [&] { port = d->serverPort(); });
    return port;
}

void RawHttpsPeer::setAnswer(const QByteArray& bytes)
{
    setAnswers({bytes});
}

void RawHttpsPeer::setAnswers(const QList<QByteArray>& answers)
{
    std::lock_guard<std::mutex> guard(d->lock);
    d->replies = answers;
}

QByteArray RawHttpsPeer::answer(const QByteArray& status, const QByteArray& body, const QByteArray& contentType)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

int RawHttpsPeer::requests() const
{
    std::lock_guard<std::mutex> guard(d->lock);
    return d->served;
}

} // namespace Peers
