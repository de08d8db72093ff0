#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QThread>
#include <QUrl>

#include <functional>
#include <mutex>
#include <string>

class QTimer;
class QWebSocket;

namespace Core::Net::Websocket {

// One TLS websocket with an event loop of its own. The handlers run on that loop's
// thread; open, send and close may be called from any other thread.
class LoopSocket : public QObject
{
    Q_OBJECT
public:
    struct Handlers
    {
        std::function<void()> open;
        std::function<void(const std::string&)> message;
        // code: the peer's close code, 0 when the connection ended without a close frame
        // (refused, dropped, timed out, keep-alive lost).
        std::function<void(int code, const QString& reason)> close;
    };

    struct Timing
    {
        int connectTimeoutMs = 5000;
        int keepAliveMs = 3000;
        int keepAliveMisses = 3;
    };

    explicit LoopSocket(const QString& name);
    // Stops and joins the loop; no handler runs after it returns.
    ~LoopSocket() override;

    void setHandlers(Handlers handlers);
    bool hasHandlers() const;
    void clearHandlers();

    // Resolves the host on the calling thread, then starts the attempt on the loop.
    // False when the host does not resolve or the address is unusable.
    bool open(const QUrl& url, const QByteArray& userAgent, const Timing& timing);
    // Queues one text frame.
    void sendText(std::string text);
    // Queues a close frame with status 1000 and no reason.
    void close();
    // Gives up an attempt or a connection at once; the close handler reports code 0.
    void abort();

    // Certificates trusted in addition to the system's store (a test CA, a company CA).
    static void addTrustedCaCertificates(const QList<QSslCertificate>& certificates);
    static QSslConfiguration sslConfiguration();

private:
    void _run(std::function<void()> task, Qt::ConnectionType type);
    void _onConnected();
    void _deliver(const std::string& message);
    void _finish(int code, const QString& reason);
    void _abortWithoutFrame();
    void _onKeepAlive();

    QThread _thread;
    QObject* _context = nullptr; // lives on _thread; parent of the socket and timers
    QWebSocket* _ws = nullptr;
    QTimer* _connectTimer = nullptr;
    QTimer* _keepAliveTimer = nullptr;

    mutable std::mutex _handlerLock;
    Handlers _handlers;

    // Loop-thread state.
    Timing _timing;
    bool _open = false;
    bool _finished = false;
    bool _dropped = false;
    int _missedPongs = 0;
};

} // namespace Core::Net::Websocket
