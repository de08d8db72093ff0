/*
 * Runs a TLS websocket client connection on an event loop of its own. Public calls post their work
 * to that loop, where the socket, the timers and the connection state live, so that state needs no
 * lock; only the handlers and the extra certificates are shared under mutexes. An attempt passes
 * from TCP and TLS through the HTTP upgrade to reading frames, and each way it can end leads to
 * _finish, which reports the close. Handlers run on the loop thread and may end the connection, so
 * the reading code checks the attempt number and the phase after calling them.
 */
#include "net/LoopSocket.h"

#include "base/CrossThread.h"
#include "net/HostOverrides.h"
#include "net/Utf8.h"

#include <QCryptographicHash>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

Q_LOGGING_CATEGORY(loopSocketLog, "Net::WebSocket")

namespace Core::Net::Websocket {

namespace {

// Control frames are the values from Close upwards, and the code tells them from data frames with
// opcode >= Close.
enum Opcode { Continuation = 0x0, Text = 0x1, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xA };

constexpr quint16 cDefaultPort = 443;
// Bounds what is buffered while the blank line that ends the response head has not arrived.
constexpr int cMaxResponseHead = 16 * 1024;
// Enough for any control message; a larger one fails the connection instead of memory.
constexpr quint64 cMaxMessageBytes = 64ull * 1024 * 1024;
constexpr quint16 cCloseNormal = 1000;
constexpr quint16 cCloseProtocolError = 1002;
constexpr quint16 cCloseBadData = 1007;
constexpr quint16 cCloseTooBig = 1009;
// Fixed by the WebSocket standard: the server proves it understood the upgrade by hashing the
// request key together with this text.
const QByteArray cAcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

// Guards the certificate list below, which all sockets of the process share.
std::mutex gTrustLock;
QList<QSslCertificate> gExtraCertificates;

// The code in network byte order, as a close frame carries it: 1000 becomes the bytes 03 E8.
QByteArray closePayload(quint16 code)
{
    uchar be[2];
    qToBigEndian<quint16>(code, be);
    return QByteArray(reinterpret_cast<const char*>(be), 2);
}

// Percent-encodes only what cannot stand in a request line; '%' and every escape stay as given.
QByteArray requestTarget(const QByteArray& raw)
{
    QByteArray target;
    target.reserve(raw.size());
    for (const char c : raw) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and break the
        // range test and the hex text.
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F) {
            target.append(c);
        } else {
            target.append('%');
            // Padded to two digits: a space becomes %20 and a line feed %0A, not %A. The escape
            // also keeps a line break from ending the request line early.
            target.append(QByteArray::number(byte, 16).rightJustified(2, '0').toUpper());
        }
    }
    return target;
}

// Splits a comma-separated header value for comparison without regard to case: "keep-alive,
// Upgrade" gives "keep-alive" and "upgrade".
QList<QByteArray> headerTokens(const QByteArray& value)
{
    QList<QByteArray> tokens;
    for (const QByteArray& token : value.split(','))
        tokens << token.trimmed().toLower();
    return tokens;
}

// Gives common failures a fixed wording for the log; the rest keep the socket's own text.
QString socketCause(QAbstractSocket::SocketError error, const QString& text)
{
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("host name not found");
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("connection refused");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("closed by the host");
    case QAbstractSocket::SslHandshakeFailedError:
        return QStringLiteral("TLS handshake failed: ") + text;
    default:
        return text;
    }
}

} // namespace

LoopSocket::LoopSocket(const QString& role, Headers headers, QByteArray subprotocol)
    : _name(QStringLiteral("vtrl-ws-") + role),
      _headers(std::move(headers)),
      _subprotocol(std::move(subprotocol)),
      _thread(_name),
      _random(QRandomGenerator::securelySeeded())
{
    // Has no parent, because Qt refuses to move an object with a parent to another thread.
    _context = new QObject;
    _context->moveToThread(&_thread);
    _thread.start();
    // The timers are created inside the call so that they belong to the loop thread; a QTimer can
    // be started and stopped only from its own thread.
    CrossThread::call(_context, [this] {
        _connectTimer = new QTimer(_context);
        _connectTimer->setSingleShot(true);
        // Coarse timers may fire 5 % early; the time-outs are part of the protocol.
        _connectTimer->setTimerType(Qt::PreciseTimer);
        _keepAliveTimer = new QTimer(_context);
        _keepAliveTimer->setTimerType(Qt::PreciseTimer);
        _closeTimer = new QTimer(_context);
        _closeTimer->setSingleShot(true);
        _closeTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(_connectTimer, &QTimer::timeout, _context,
                         [this] { _fail(QStringLiteral("no upgrade within %1 ms").arg(_timing.connectTimeoutMs)); });
        QObject::connect(_keepAliveTimer, &QTimer::timeout, _context, [this] { _onKeepAlive(); });
        QObject::connect(_closeTimer, &QTimer::timeout, _context, [this] {
            // A close frame left unanswered ends the connection without one.
            _finish(_closeReceived ? _peerCode : 0, _peerReason);
        });
    });
}

// Handlers go first, so the _finish below reports nothing to an owner that is being torn down. The
// context is deleted on the loop thread together with its child timers, and the thread stops last
// because the call needs its loop.
LoopSocket::~LoopSocket()
{
    clearHandlers();
    CrossThread::call(_context, [this] {
        _finish(0, QString());
        delete _context;
        _context = nullptr;
    });
    _thread.stop();
}

void LoopSocket::setHandlers(Handlers handlers)
{
    std::lock_guard<std::mutex> guard(_handlerLock);
    _handlers = std::move(handlers);
}

bool LoopSocket::hasHandlers() const
{
    std::lock_guard<std::mutex> guard(_handlerLock);
    return _handlers.open || _handlers.message || _handlers.data || _handlers.close;
}

void LoopSocket::clearHandlers()
{
    std::lock_guard<std::mutex> guard(_handlerLock);
    _handlers = Handlers{};
}

template <typename Handler>
Handler LoopSocket::_handler(Handler Handlers::*member) const
{
    // Returns a copy that the caller runs after the lock is released. A handler can therefore call
    // setHandlers or clearHandlers without deadlock, and a copy taken just before such a change
    // may still run after it.
    std::lock_guard<std::mutex> guard(_handlerLock);
    return _handlers.*member;
}

bool LoopSocket::_parse(const QByteArray& url, Endpoint& endpoint)
{
    static const QByteArray cScheme = "wss://";
    if (url.left(cScheme.size()).toLower() != cScheme)
        return false;
    int end = cScheme.size();
    while (end < url.size() && url[end] != '/' && url[end] != '?')
        ++end;
    const QByteArray authority = url.mid(cScheme.size(), end - cScheme.size());
    QByteArray target = url.mid(end);
    if (!target.startsWith('/'))
        target.prepend('/');

    QByteArray hostText = authority;
    QByteArray portText;
    bool hasPort = false;
    // An IPv6 address contains colons itself, so its port is looked for only behind the closing
    // bracket.
    if (authority.startsWith('[')) {
        const int closing = authority.indexOf(']');
        if (closing < 0)
            return false;
        hostText = authority.mid(1, closing - 1);
        const QByteArray rest = authority.mid(closing + 1);
        if (!rest.isEmpty() && !rest.startsWith(':'))
            return false;
        hasPort = !rest.isEmpty();
        portText = rest.mid(1);
    } else if (const int colon = authority.indexOf(':'); colon >= 0) {
        hostText = authority.left(colon);
        portText = authority.mid(colon + 1);
        hasPort = true;
    }
    bool portOk = true;
    const uint port = hasPort ? portText.toUInt(&portOk) : cDefaultPort;
    // A colon without digits fails the conversion and is refused, not read as the default port.
    // The plus sign needs its own test because the conversion accepts it.
    if (!portOk || port == 0 || port > 0xFFFF || portText.startsWith('+'))
        return false;
    // The host alone goes through the URL rules: a name or an address, nothing else.
    QUrl check;
    check.setHost(QString::fromUtf8(hostText), QUrl::StrictMode);
    if (!check.isValid() || check.host().isEmpty())
        return false;
    // The encoded form is ASCII, with international names in their xn-- spelling, so toLatin1 in
    // the request loses nothing.
    endpoint.host = check.host(QUrl::FullyEncoded);
    endpoint.port = static_cast<quint16>(port);
    endpoint.target = requestTarget(target);
    return true;
}

// Parses on the calling thread, so false means only that the URL is unusable. Whether the
// connection succeeds is reported later through the handlers.
bool LoopSocket::open(const QByteArray& url, const Timing& timing)
{
    Endpoint endpoint;
    if (!_parse(url, endpoint))
        return false;
    CrossThread::post(_context, [this, endpoint, timing] { _start(endpoint, timing); });
    return true;
}

void LoopSocket::_start(const Endpoint& endpoint, const Timing& timing)
{
    // Ends an attempt still in progress and reports its close before the new attempt's state
    // replaces the old.
    _finish(0, QString());
    // Code that calls a handler compares this number before and after, to notice that the
    // connection it was working on has been replaced.
    ++_attempt;
    _endpoint = endpoint;
    _timing = timing;
    _phase = Phase::Connecting;
    _in.clear();
    _sslErrors.clear();
    _frame = Frame{};
    // -1 means that no data message is open; otherwise it holds the opcode the message started
    // with.
    _messageOpcode = -1;
    _message.clear();
    _control.clear();
    _closeReceived = false;
    _peerCode = 0;
    _peerReason.clear();
    _missedPongs = 0;

    // A socket per attempt: nothing of an earlier connection's state carries over.
    auto* socket = new QSslSocket(_context);
    _socket = socket;
    // Read afresh for each attempt, so certificates added meanwhile count from the next connection
    // on.
    socket->setSslConfiguration(sslConfiguration());
    QObject::connect(socket, &QSslSocket::encrypted, _context, [this, socket] {
        // A signal from a socket that has since been replaced is ignored.
        if (socket == _socket)
            _onEncrypted();
    });
    QObject::connect(socket, &QIODevice::readyRead, _context, [this, socket] {
        if (socket == _socket)
            _onReadable();
    });
    QObject::connect(socket, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), _context,
                     [this, socket](const QList<QSslError>& errors) {
                         if (socket == _socket)
                             _sslErrors = errors;
                     });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, _context, [this, socket] {
        if (socket == _socket)
            _onSocketError(socket);
    });
    QObject::connect(socket, &QAbstractSocket::disconnected, _context, [this, socket] {
        if (socket == _socket)
            _finish(_closeReceived ? _peerCode : 0, _peerReason);
    });
    // One timer covers TCP, TLS and upgrade together; it stops only once the response has been
    // accepted.
    _connectTimer->start(timing.connectTimeoutMs);
    // A name is looked up by the socket without blocking this loop, so a stop is heard at once.
    if (const std::optional<QString> address = HostOverrides::addressFor(endpoint.host))
        socket->connectToHostEncrypted(*address, endpoint.port, endpoint.host);
    else
        socket->connectToHostEncrypted(endpoint.host, endpoint.port);
}

void LoopSocket::_onEncrypted()
{
    if (_phase != Phase::Connecting)
        return;
    // Turns off the delay TCP adds to gather small writes, which would hold back short frames.
    _socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Sixteen random bytes, new for each connection and 24 characters in Base64. _readResponse
    // needs the same _key to check the server's answer.
    QByteArray nonce(16, Qt::Uninitialized);
    for (char& c : nonce)
        c = static_cast<char>(_random.bounded(256));
    _key = nonce.toBase64();
    // An IPv6 host is stored without brackets, but in the Host header it needs them to keep its
    // colons apart from the port.
    const bool v6 = _endpoint.host.contains(QLatin1Char(':'));
    const QByteArray host = v6 ? '[' + _endpoint.host.toLatin1() + ']' : _endpoint.host.toLatin1();
    QByteArray request = "GET " + _endpoint.target + " HTTP/1.1\r\nHost: " + host + ':' +
                         QByteArray::number(_endpoint.port) +
                         "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + _key +
                         "\r\nSec-WebSocket-Version: 13\r\n";
    for (const auto& [name, value] : _headers)
        request += name + ": " + value + "\r\n";
    if (!_subprotocol.isEmpty())
        request += "Sec-WebSocket-Protocol: " + _subprotocol + "\r\n";
    request += "\r\n";
    _phase = Phase::Upgrading;
    _socket->write(request);
}

void LoopSocket::_onReadable()
{
    // Data arrives in arbitrary pieces, so it is gathered in _in until a whole head or frame
    // header is there. Frames that came in with the upgrade response are read in this same pass,
    // since no further signal may come for them.
    _in += _socket->readAll();
    if (_phase == Phase::Upgrading && !_readResponse())
        return;
    if (_phase >= Phase::Open)
        _readFrames();
}

// True once the upgrade went through; the frames behind the response wait in _in.
bool LoopSocket::_readResponse()
{
    const int end = _in.indexOf("\r\n\r\n");
    if (end < 0) {
        if (_in.size() > cMaxResponseHead)
            _fail(QStringLiteral("upgrade refused: response head too long"));
        return false;
    }
    const QList<QByteArray> lines = _in.left(end).split('\n');
    // Drops the head and its four-byte terminator; what stays in _in is already websocket data.
    _in.remove(0, end + 4);
    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    if (status.size() < 2 || !status[0].startsWith("HTTP/1.")) {
        _fail(QStringLiteral("upgrade refused: not an HTTP response"));
        return false;
    }
    // Redirects and authentication requests are not followed: any status but 101 ends the attempt.
    if (status[1] != "101") {
        _fail(QStringLiteral("upgrade refused: HTTP ") + QString::fromLatin1(status[1].left(3)));
        return false;
    }
    // If a header is repeated, its last value counts.
    QByteArray upgrade, connection, accept, protocol, extensions;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "upgrade")
            upgrade = value;
        else if (name == "connection")
            connection = value;
        else if (name == "sec-websocket-accept")
            accept = value;
        else if (name == "sec-websocket-protocol")
            protocol = value;
        else if (name == "sec-websocket-extensions")
            extensions = value;
    }
    const QByteArray expected = QCryptographicHash::hash(_key + cAcceptGuid, QCryptographicHash::Sha1).toBase64();
    // Upgrade and Connection are lists compared without case, while the accept value is Base64 and
    // must match exactly.
    if (!headerTokens(upgrade).contains("websocket") || !headerTokens(connection).contains("upgrade") ||
        accept != expected) {
        _fail(QStringLiteral("upgrade refused: not a websocket upgrade"));
        return false;
    }
    // Only what was offered may be chosen; none of it is a choice too.
    if ((!protocol.isEmpty() && protocol != _subprotocol) || !extensions.isEmpty()) {
        _fail(QStringLiteral("upgrade refused: subprotocol or extension not offered"));
        return false;
    }

    _connectTimer->stop();
    // This is TCP's own probing; the websocket pings are separate and run only with a positive
    // interval.
    _socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    _phase = Phase::Open;
    if (_timing.keepAliveMs > 0)
        _keepAliveTimer->start(_timing.keepAliveMs);
    const std::uint64_t mine = _attempt;
    if (auto handler = _handler(&Handlers::open))
        handler();
    // The open handler may have ended this connection, in which case the remaining bytes must not
    // be read as its frames.
    return _attempt == mine && _phase >= Phase::Open;
}

// Consumes as many frames as _in holds. A payload is taken as it arrives: with 10 bytes announced
// and 6 present, 6 are taken, _frame.left stays at 4 and the next call goes on from there without
// reading a header. pos marks what is used up, and the buffer is cut once at the end instead of
// after each frame.
void LoopSocket::_readFrames()
{
    const std::uint64_t mine = _attempt;
    int pos = 0;
    while (_attempt == mine && _phase >= Phase::Open) {
        if (!_frame.active && !_frameHeader(pos))
            break;
        const quint64 available = quint64(_in.size() - pos);
        const int take = static_cast<int>(std::min(_frame.left, available));
        const char* bytes = _in.constData() + pos;
        if (_frame.opcode >= Close) {
            _control.append(bytes, take);
        } else if (take > 0) {
            if (_assemble)
                _message.append(bytes, take);
            // Reports payload bytes as they come in, before the message is complete and even when
            // it is not being assembled. Control frames are not counted.
            if (auto handler = _handler(&Handlers::data))
                handler(take);
            // If the handler ended the connection, _in was cleared, and pos and bytes no longer
            // refer to anything.
            if (_attempt != mine || _phase < Phase::Open)
                return;
        }
        pos += take;
        _frame.left -= quint64(take);
        if (_frame.left > 0)
            break;
        if (!_completeFrame())
            return;
    }
    // After an end or a restart the buffer is no longer the one pos was counted in, so it is left
    // alone.
    if (_attempt == mine && _phase != Phase::Idle)
        _in.remove(0, pos);
}

// Reads the next frame's header into _frame; false while it is incomplete or bad.
bool LoopSocket::_frameHeader(int& pos)
{
    const int available = _in.size() - pos;
    if (available < 2)
        return false;
    const auto* head = reinterpret_cast<const uchar*>(_in.constData() + pos);
    // The low seven bits are the length up to 125. 126 announces a 16-bit length and 127 a 64-bit
    // one, which makes the header 4 or 10 bytes long.
    quint64 size = head[1] & 0x7F;
    int headSize = 2;
    if (size == 126)
        headSize = 4;
    else if (size == 127)
        headSize = 10;
    // pos has not moved yet, so the same header is read again from its start when more bytes
    // arrive.
    if (available < headSize)
        return false;
    if (size == 126)
        size = qFromBigEndian<quint16>(head + 2);
    else if (size == 127)
        size = qFromBigEndian<quint64>(head + 2);
    const bool fin = head[0] & 0x80;
    const int opcode = head[0] & 0x0F;
    // A server never masks, uses no reserved bit without an extension, and keeps control
    // frames whole and short.
    if ((head[1] & 0x80) || (head[0] & 0x70)) {
        _breakOff(cCloseProtocolError, QStringLiteral("masked frame or reserved bits"));
        return false;
    }
    if (opcode >= Close) {
        if (opcode != Close && opcode != Ping && opcode != Pong) {
            _breakOff(cCloseProtocolError, QStringLiteral("unknown opcode"));
            return false;
        }
        if (!fin || size > 125) {
            _breakOff(cCloseProtocolError, QStringLiteral("fragmented or long control frame"));
            return false;
        }
        // Only the control buffer is reset: a ping may come between two fragments of a message,
        // whose collected part has to survive it.
        _control.clear();
    } else {
        if (opcode != Continuation && opcode != Text && opcode != Binary) {
            _breakOff(cCloseProtocolError, QStringLiteral("unknown opcode"));
            return false;
        }
        // Refuses both mix-ups: a continuation with no message open, and a new text or binary
        // frame while the previous message still lacks its final fragment.
        if ((opcode == Continuation) != (_messageOpcode >= 0)) {
            _breakOff(cCloseProtocolError, QStringLiteral("continuation out of order"));
            return false;
        }
        if (opcode != Continuation) {
            _messageOpcode = opcode;
            _message.clear();
            // Decided once at the start of a message and kept for all its fragments, so a handler
            // set midway never receives a message without its beginning. Without a handler nothing
            // is collected.
            _assemble = bool(_handler(&Handlers::message));
        }
        // Compared without a sum: a 64-bit length would wrap it.
        if (_assemble && size > cMaxMessageBytes - quint64(_message.size())) {
            _breakOff(cCloseTooBig, QStringLiteral("message too big"));
            return false;
        }
    }
    pos += headSize;
    _frame = {true, opcode, fin, size};
    return true;
}

// Acts on the frame just read in full; false when the connection or the attempt is over.
bool LoopSocket::_completeFrame()
{
    const std::uint64_t mine = _attempt;
    const Frame frame = _frame;
    // Reset before any handler runs, so the next pass starts with a new header.
    _frame = Frame{};
    if (frame.opcode >= Close)
        _onControl(frame.opcode, _control);
    else if (frame.fin && !_deliverMessage())
        return false;
    return _attempt == mine && _phase >= Phase::Open;
}

// True also when there was nothing to deliver: once closing has begun, messages are still read to
// reach the close frame but are no longer passed on.
bool LoopSocket::_deliverMessage()
{
    const bool text = _messageOpcode == Text;
    _messageOpcode = -1;
    if (!_assemble || _phase != Phase::Open)
        return true;
    // Copied out so that _message is empty again before the handler runs.
    const std::string message(_message.constData(), size_t(_message.size()));
    _message.clear();
    // Checked on the whole message, because a fragment may end in the middle of a multi-byte
    // character.
    if (text && !isUtf8(message)) {
        _breakOff(cCloseBadData, QStringLiteral("text message is not UTF-8"));
        return false;
    }
    if (auto handler = _handler(&Handlers::message))
        handler(message);
    return true;
}

void LoopSocket::_onControl(int opcode, const QByteArray& payload)
{
    if (opcode == Ping) {
        // The answer repeats the ping's payload, as the protocol requires. After our close frame
        // nothing more may be sent.
        if (_phase == Phase::Open)
            _sendFrame(Pong, payload.constData(), payload.size());
        return;
    }
    if (opcode == Pong) {
        _missedPongs = 0;
        return;
    }
    // The payload is either empty or starts with a two-byte code, so a single byte is malformed.
    if (payload.size() == 1) {
        _breakOff(cCloseProtocolError, QStringLiteral("close frame of one byte"));
        return;
    }
    _closeReceived = true;
    // 1005 is the standard's code for a close frame that carried none; it is reported locally and
    // never sent.
    _peerCode = payload.size() >= 2 ? qFromBigEndian<quint16>(payload.constData()) : 1005;
    _peerReason = QString::fromUtf8(payload.mid(2));
    // The server ends TCP once it has the answer; the wait is for that.
    if (_phase == Phase::Open)
        _startClose(payload.left(2));
    // Set after _startClose, which leaves the phase at Closing. If we closed first, no second
    // close frame goes out and the timer already running limits the wait.
    _phase = Phase::Ending;
}

// Sends one unfragmented frame, masked as the protocol demands of a client. Needs a live _socket,
// so callers check the phase first.
void LoopSocket::_sendFrame(int opcode, const char* data, qint64 size)
{
    QByteArray frame;
    // The largest header is 14 bytes: 2 fixed, 8 of length and 4 of mask.
    frame.reserve(int(size) + 14);
    frame.append(char(0x80 | opcode));
    // The top bit of the second byte marks the frame as masked. A size of 5 gives 85; a size of
    // 300 gives FE 01 2C.
    if (size < 126) {
        frame.append(char(0x80 | size));
    } else if (size <= 0xFFFF) {
        frame.append(char(0x80 | 126));
        uchar be[2];
        qToBigEndian<quint16>(quint16(size), be);
        frame.append(reinterpret_cast<const char*>(be), 2);
    } else {
        frame.append(char(0x80 | 127));
        uchar be[8];
        qToBigEndian<quint64>(quint64(size), be);
        frame.append(reinterpret_cast<const char*>(be), 8);
    }
    uchar mask[4];
    // The byte order of the mask does not matter, because the same four bytes are sent and
    // applied.
    qToUnaligned(_random.generate(), mask);
    frame.append(reinterpret_cast<const char*>(mask), 4);
    const int start = frame.size();
    frame.append(data, int(size));
    char* payload = frame.data() + start;
    for (qint64 i = 0; i < size; ++i)
        payload[i] = char(payload[i] ^ mask[i & 3]);
    _socket->write(frame);
}

void LoopSocket::_onSocketError(QSslSocket* socket)
{
    const QAbstractSocket::SocketError error = socket->error();
    if (_phase < Phase::Open) {
        // The recorded certificate error says more than the general handshake failure that follows
        // it.
        if (!_sslErrors.isEmpty())
            _fail(QStringLiteral("certificate rejected: ") + _sslErrors.first().errorString());
        else
            _fail(socketCause(error, socket->errorString()));
        return;
    }
    // The host ending TCP after its close frame is the normal end; anything else broke it.
    if (!_closeReceived)
        qCInfo(loopSocketLog).noquote() << _name << "connection lost:" << socketCause(error, socket->errorString());
    _finish(_closeReceived ? _peerCode : 0, _peerReason);
}

// An attempt that never got as far as the upgrade.
void LoopSocket::_fail(const QString& cause)
{
    // Past the upgrade an end is no longer a failed attempt, so a late call changes nothing.
    if (_phase == Phase::Idle || _phase >= Phase::Open)
        return;
    qCWarning(loopSocketLog).noquote() << _name << "connection failed:" << cause;
    _finish(0, QString());
}

// The server broke the protocol: it hears why, then the connection goes.
void LoopSocket::_breakOff(quint16 code, const QString& cause)
{
    qCInfo(loopSocketLog).noquote() << _name << "protocol error:" << cause;
    // In the later phases our close frame has already gone out, and a second one is not allowed.
    if (_phase == Phase::Open) {
        const QByteArray payload = closePayload(code);
        _sendFrame(Close, payload.constData(), payload.size());
        _socket->flush();
    }
    _finish(0, QString());
}

// Begins the closing handshake and leaves the connection open for the answer. An empty payload is
// valid and sends a close frame without a code.
void LoopSocket::_startClose(const QByteArray& payload)
{
    _sendFrame(Close, payload.constData(), payload.size());
    // On the wire now: a socket torn down right after a stop still says goodbye.
    _socket->flush();
    _keepAliveTimer->stop();
    _phase = Phase::Closing;
    // Limits the wait for a server that neither answers nor ends TCP; the time-out then calls
    // _finish.
    _closeTimer->start(_timing.closeWaitMs);
}

// Reports the end of one attempt exactly once, whichever way it ended.
void LoopSocket::_finish(int code, const QString& reason)
{
    if (_phase == Phase::Idle)
        return;
    // Set before anything else, so that calls arriving during the teardown or from the close
    // handler return at the test above.
    _phase = Phase::Idle;
    _connectTimer->stop();
    _keepAliveTimer->stop();
    _closeTimer->stop();
    QSslSocket* socket = _socket;
    _socket = nullptr;
    if (socket) {
        // Comes before abort, which can emit disconnected at once. deleteLater is needed because
        // this function may be running inside one of this socket's own signals.
        QObject::disconnect(socket, nullptr, _context, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    _in.clear();
    _message.clear();
    // Last, when the state is already idle. Code 0 means that no close frame from the server was
    // received.
    if (auto handler = _handler(&Handlers::close))
        handler(code, reason);
}

// With keepAliveMisses at 3, three ticks each send a ping and the fourth ends the connection if no
// pong came. Only a pong resets the count; other traffic does not.
void LoopSocket::_onKeepAlive()
{
    if (_missedPongs >= _timing.keepAliveMisses) {
        qCInfo(loopSocketLog).noquote() << _name << "connection lost: keep-alive unanswered";
        _finish(0, QString());
        return;
    }
    ++_missedPongs;
    _sendFrame(Ping, nullptr, 0);
}

// Can be called in any phase, but the phase is tested when the posted work runs: text that meets a
// connection not yet open or already closing is dropped without notice.
void LoopSocket::sendText(std::string text)
{
    CrossThread::post(_context, [this, text = std::move(text)] {
        if (_phase == Phase::Open)
            _sendFrame(Text, text.data(), qint64(text.size()));
    });
}

// An open connection gets the closing handshake and an unfinished attempt ends at once. One that
// is already closing is left to its timer.
void LoopSocket::close()
{
    CrossThread::post(_context, [this] {
        if (_phase == Phase::Open)
            _startClose(closePayload(cCloseNormal));
        else if (_phase < Phase::Open)
            _finish(0, QString());
    });
}

// Ends without a close frame or any wait; the close handler still hears of it, with code 0.
void LoopSocket::abort()
{
    CrossThread::post(_context, [this] { _finish(0, QString()); });
}

// Adds to the list for the whole process. Connections already started keep the configuration they
// were given.
void LoopSocket::addTrustedCaCertificates(const QList<QSslCertificate>& certificates)
{
    std::lock_guard<std::mutex> guard(gTrustLock);
    gExtraCertificates << certificates;
}

QSslConfiguration LoopSocket::sslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Set explicitly, so a changed process default cannot turn certificate checking off.
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    std::lock_guard<std::mutex> guard(gTrustLock);
    // The extra certificates extend the default authorities and do not replace them.
    if (!gExtraCertificates.isEmpty())
        configuration.setCaCertificates(configuration.caCertificates() + gExtraCertificates);
    return configuration;
}

} // namespace Core::Net::Websocket
