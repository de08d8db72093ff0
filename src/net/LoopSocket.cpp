#include "net/LoopSocket.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>

namespace Core::Net::Websocket {

namespace {

std::mutex gTrustLock;
QList<QSslCertificate> gExtraCertificates;

} // namespace

LoopSocket::LoopSocket(const QString& name)
{
    _thread.setObjectName(name);
    _context = new QObject;
    _context->moveToThread(&_thread);
    _thread.start();
    _run(
        [this] {
            _ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, _context);
            _ws->setSslConfiguration(sslConfiguration());
            _connectTimer = new QTimer(_context);
            _connectTimer->setSingleShot(true);
            // Coarse timers may fire 5 % early; the time-outs are part of the protocol.
            _connectTimer->setTimerType(Qt::PreciseTimer);
            _keepAliveTimer = new QTimer(_context);
            _keepAliveTimer->setTimerType(Qt::PreciseTimer);

            QObject::connect(_ws, &QWebSocket::connected, _context, [this] { _onConnected(); });
            QObject::connect(_ws, &QWebSocket::disconnected, _context, [this] {
                // A close frame from the peer leaves its code; anything else ended the
                // connection without one.
                const bool framed = !_dropped && _ws->closeCode() != QWebSocketProtocol::CloseCodeAbnormalDisconnection;
                _finish(framed ? _ws->closeCode() : 0, framed ? _ws->closeReason() : QString());
            });
            QObject::connect(_ws, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), _context,
                             [this](QAbstractSocket::SocketError error) {
                                 if (error == QAbstractSocket::RemoteHostClosedError)
                                     _dropped = true;
                                 if (!_open)
                                     _finish(0, QString());
                             });
            QObject::connect(_ws, &QWebSocket::textMessageReceived, _context,
                             [this](const QString& text) { _deliver(text.toStdString()); });
            QObject::connect(_ws, &QWebSocket::binaryMessageReceived, _context,
                             [this](const QByteArray& data) { _deliver(data.toStdString()); });
            QObject::connect(_ws, &QWebSocket::pong, _context, [this] { _missedPongs = 0; });
            QObject::connect(_connectTimer, &QTimer::timeout, _context, [this] {
                if (!_open)
                    _abortWithoutFrame();
            });
            QObject::connect(_keepAliveTimer, &QTimer::timeout, _context, [this] { _onKeepAlive(); });
        },
        Qt::BlockingQueuedConnection);
}

LoopSocket::~LoopSocket()
{
    clearHandlers();
    _run(
        [this] {
            _ws->abort();
            delete _context;
            _context = nullptr;
        },
        Qt::BlockingQueuedConnection);
    _thread.quit();
    _thread.wait();
}

void LoopSocket::_run(std::function<void()> task, Qt::ConnectionType type)
{
    QMetaObject::invokeMethod(_context, std::move(task), type);
}

void LoopSocket::setHandlers(Handlers handlers)
{
    std::lock_guard<std::mutex> guard(_handlerLock);
    _handlers = std::move(handlers);
}

bool LoopSocket::hasHandlers() const
{
    std::lock_guard<std::mutex> guard(_handlerLock);
    return _handlers.open || _handlers.message || _handlers.close;
}

void LoopSocket::clearHandlers()
{
    std::lock_guard<std::mutex> guard(_handlerLock);
    _handlers = Handlers{};
}

bool LoopSocket::open(const QUrl& url, const QByteArray& userAgent, const Timing& timing)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (QHostAddress(url.host()).isNull()) {
        const QHostInfo info = QHostInfo::fromName(url.host());
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
            return false;
    }
    _run(
        [this, url, userAgent, timing] {
            _timing = timing;
            _open = false;
            _finished = false;
            _dropped = false;
            _missedPongs = 0;
            QNetworkRequest request(url);
            request.setRawHeader("User-Agent", userAgent);
            _connectTimer->start(timing.connectTimeoutMs);
            _ws->open(request);
        },
        Qt::QueuedConnection);
    return true;
}

void LoopSocket::sendText(std::string text)
{
    _run(
        [this, text = std::move(text)] {
            if (_open)
                _ws->sendTextMessage(QString::fromStdString(text));
        },
        Qt::QueuedConnection);
}

void LoopSocket::close()
{
    _run([this] { _ws->close(QWebSocketProtocol::CloseCodeNormal); }, Qt::QueuedConnection);
}

void LoopSocket::abort()
{
    _run([this] { _abortWithoutFrame(); }, Qt::QueuedConnection);
}

void LoopSocket::_abortWithoutFrame()
{
    _dropped = true;
    _ws->abort();
    _finish(0, QString());
}

void LoopSocket::_deliver(const std::string& message)
{
    std::unique_lock<std::mutex> guard(_handlerLock);
    auto handler = _handlers.message;
    guard.unlock();
    if (handler)
        handler(message);
}

void LoopSocket::_onConnected()
{
    _connectTimer->stop();
    _open = true;
    _keepAliveTimer->start(_timing.keepAliveMs);
    std::unique_lock<std::mutex> guard(_handlerLock);
    auto handler = _handlers.open;
    guard.unlock();
    if (handler)
        handler();
}

void LoopSocket::_onKeepAlive()
{
    if (_missedPongs >= _timing.keepAliveMisses) {
        _abortWithoutFrame();
        return;
    }
    ++_missedPongs;
    _ws->ping();
}

// Reports the end of one attempt exactly once, whichever way it ended.
void LoopSocket::_finish(int code, const QString& reason)
{
    if (_finished)
        return;
    _finished = true;
    _open = false;
    _connectTimer->stop();
    _keepAliveTimer->stop();
    std::unique_lock<std::mutex> guard(_handlerLock);
    auto handler = _handlers.close;
    guard.unlock();
    if (handler)
        handler(code, reason);
}

void LoopSocket::addTrustedCaCertificates(const QList<QSslCertificate>& certificates)
{
    std::lock_guard<std::mutex> guard(gTrustLock);
    gExtraCertificates << certificates;
}

QSslConfiguration LoopSocket::sslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    std::lock_guard<std::mutex> guard(gTrustLock);
    if (!gExtraCertificates.isEmpty())
        configuration.setCaCertificates(configuration.caCertificates() + gExtraCertificates);
    return configuration;
}

} // namespace Core::Net::Websocket
