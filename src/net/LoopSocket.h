#pragma once

#include "base/LoopThread.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPair>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(loopSocketLog)

class QSslSocket;
class QTimer;

namespace Core::Net::Websocket {

// One TLS websocket client with an event loop of its own. The handlers run on that loop's
// thread; open, send and close may be called from any thread, the handlers included.
// The upgrade request is written here rather than by a URL class, so that the target of
// the request line goes out byte for byte as the caller gave it.
class LoopSocket : public QObject
{
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Handlers
    {
        std::function<void()> open;
        // Whole text or binary messages; without this handler messages are not assembled.
        std::function<void(const std::string&)> message;
        // Payload bytes of data frames as they arrive, whether or not messages are assembled.
        std::function<void(qint64 bytes)> data;
        // code: the peer's close code (1005 for a close frame without one), 0 when the
        // connection ended without a close frame (refused, dropped, broken, timed out,
        // keep-alive lost).
        std::function<void(int code, const QString& reason)> close;
    };

    struct Timing
    {
        int connectTimeoutMs = 5000;
        int keepAliveMs = 3000; // 0: no pings
        int keepAliveMisses = 3;
        int closeWaitMs = 1000; // for the peer's answer to a close frame and its end of TCP
    };

    // The role names the thread ("vtrl-ws-<role>") and the log lines. Every upgrade request
    // carries the headers, and offers the subprotocol when one is given.
    explicit LoopSocket(const QString& role, Headers headers = {}, QByteArray subprotocol = {});
    // Stops and joins the loop, so never from one of its handlers; no handler runs after it
    // returns.
    ~LoopSocket() override;

    void setHandlers(Handlers handlers);
    bool hasHandlers() const;
    void clearHandlers();

    // url: "wss://host[:port]/target". The target goes out as given; only bytes that a
    // request line cannot carry (controls, space, non-ASCII) are percent-encoded. The host
    // is resolved without blocking the caller. False, with nothing started, when the text
    // names no usable host or port. A new attempt ends the one before it.
    bool open(const QByteArray& url, const Timing& timing);
    // Queues one text frame; dropped unless the connection is open.
    void sendText(std::string text);
    // A close frame with status 1000 when the connection is open; an attempt still
    // connecting is given up.
    void close();
    // Gives up an attempt or a connection at once; the close handler reports code 0.
    void abort();

    // Certificates trusted in addition to the system's store (a test CA, a company CA).
    static void addTrustedCaCertificates(const QList<QSslCertificate>& certificates);
    static QSslConfiguration sslConfiguration();

private:
    enum class Phase { Idle, Connecting, Upgrading, Open, Closing, Ending };

    struct Endpoint
    {
        QString host;
        quint16 port = 0;
        QByteArray target;
    };

    struct Frame
    {
        bool active = false;
        int opcode = 0;
        bool fin = false;
        quint64 left = 0;
    };

    static bool _parse(const QByteArray& url, Endpoint& endpoint);
    void _start(const Endpoint& endpoint, const Timing& timing);
    void _onEncrypted();
    void _onReadable();
    bool _readResponse();
    void _readFrames();
    bool _frameHeader(int& pos);
    bool _completeFrame();
    bool _deliverMessage();
    void _onControl(int opcode, const QByteArray& payload);
    void _sendFrame(int opcode, const char* data, qint64 size);
    void _onSocketError(QSslSocket* socket);
    void _fail(const QString& cause);
    void _breakOff(quint16 code, const QString& cause);
    void _startClose(const QByteArray& payload);
    void _finish(int code, const QString& reason);
    void _onKeepAlive();
    template <typename Handler>
    Handler _handler(Handler Handlers::*member) const;

    const QString _name;
    const Headers _headers;
    const QByteArray _subprotocol;
    LoopThread _thread;
    QObject* _context = nullptr; // lives on _thread; parent of the socket and timers

    mutable std::mutex _handlerLock;
    Handlers _handlers;

    // Loop-thread state.
    QSslSocket* _socket = nullptr;
    QTimer* _connectTimer = nullptr;
    QTimer* _keepAliveTimer = nullptr;
    QTimer* _closeTimer = nullptr;
    QRandomGenerator _random;
    Endpoint _endpoint;
    Timing _timing;
    Phase _phase = Phase::Idle;
    std::uint64_t _attempt = 0;
    QByteArray _key;
    QByteArray _in;
    QList<QSslError> _sslErrors;
    Frame _frame;
    int _messageOpcode = -1; // of the data message under way; -1 between messages
    bool _assemble = false;
    QByteArray _message;
    QByteArray _control;
    bool _closeReceived = false;
    int _peerCode = 0;
    QString _peerReason;
    int _missedPongs = 0;
};

} // namespace Core::Net::Websocket
