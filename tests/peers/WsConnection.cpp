/*
 * Runs the server's end of one websocket connection on top of a TLS socket, as a state machine.
 * Incoming bytes gather in one buffer; the state decides whether they are read as an HTTP request
 * head, as frames, or thrown away. The request is handed out by a signal, and upgrade, refuse or
 * stayQuiet then settles what the connection becomes. Frames are handed out one by one, close
 * frames included, and answerClose completes the closing handshake. The ways to the end lead
 * through finish, which reports it once.
 */
#include "peers/WsConnection.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace Peers {

namespace {

constexpr int kMaxRequestHead = 64 * 1024;

} // namespace

WsConnection::WsConnection(const Rules& rules, QObject* parent)
    : QSslSocket(parent),
      m_rules(rules)
{
    m_closeTimer.setSingleShot(true);
    // Ends a connection whose peer has not completed the close within the grace time.
    connect(&m_closeTimer, &QTimer::timeout, this, [this] { abort(); });
    connect(this, &QSslSocket::encrypted, this, [this] {
        // A connection told to stay quiet during the handshake must remain so, hence the check.
        if (m_state == State::Tls)
            m_state = State::Http;
    });
    connect(this, &QIODevice::readyRead, this, &WsConnection::onData);
    connect(this, &QAbstractSocket::disconnected, this, &WsConnection::finish);
}

// Builds a final, unmasked frame, as a server sends it. A 5-byte payload has the length byte 5;
// 300 bytes give 126 followed by 0x01 0x2c; above 65535 comes 127 and eight bytes. The longest
// header is thus the 10 bytes reserved.
QByteArray WsConnection::frame(int opcode, const QByteArray& payload)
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

QByteArray WsConnection::closePayload(quint16 code, const QByteArray& reason)
{
    uchar be[2];
    qToBigEndian<quint16>(code, be);
    // A control frame carries at most 125 bytes, and the code takes two of them.
    return QByteArray(reinterpret_cast<const char*>(be), 2) + reason.left(123);
}

QList<QByteArray> WsConnection::headerValues(const Headers& headers, const QByteArray& name)
{
    QList<QByteArray> out;
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            out << header.second;
    }
    return out;
}

QList<QByteArray> WsConnection::tokens(const QList<QByteArray>& values)
{
    QList<QByteArray> out;
    for (const QByteArray& value : values) {
        for (const QByteArray& token : value.split(','))
            out << token.trimmed();
    }
    return out;
}

// Finds a token in comma-separated lists and across repeated headers, ignoring case: "Connection:
// keep-alive, Upgrade" offers "upgrade".
bool WsConnection::offers(const Headers& headers, const QByteArray& name, const QByteArray& token)
{
    for (const QByteArray& offered : tokens(headerValues(headers, name))) {
        if (offered.compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool WsConnection::adopt(qintptr descriptor)
{
    if (!setSocketDescriptor(descriptor))
        return false;
    // The option can be set now because the socket has its descriptor.
    if (m_rules.lowDelay)
        setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

void WsConnection::startTls(int index, const TestCa::ServerIdentity& identity)
{
    m_index = index;
    // Certificate and key must be in place before the handshake starts. VerifyNone means the
    // client is not asked for a certificate.
    setLocalCertificate(identity.cert);
    setPrivateKey(identity.key);
    setPeerVerifyMode(QSslSocket::VerifyNone);
    startServerEncryption();
}

void WsConnection::upgrade(const QByteArray& key, const QByteArray& subprotocol)
{
    // The accept value is the base64 SHA-1 of the client's key joined to the fixed GUID of the
    // websocket standard; a client compares it with its own result and drops the connection if
    // they differ.
    QByteArray response =
        "HTTP/1.1 101 Switching Protocols\r\n"
        "Upgrade: websocket\r\n"
        "Connection: Upgrade\r\n"
        "Sec-WebSocket-Accept: " +
        QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64() +
        "\r\n";
    if (!subprotocol.isEmpty())
        response += "Sec-WebSocket-Protocol: " + subprotocol + "\r\n";
    response += "\r\n";
    write(response);
    // If this runs inside the requestReceived signal, onData goes straight on to any frames that
    // came with the request.
    m_state = State::Open;
}

void WsConnection::refuse(const QByteArray& status)
{
    write("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // Called before disconnecting, so the later disconnected signal finds the state already Done.
    // disconnectFromHost still sends what is waiting to be written.
    finish();
    disconnectFromHost();
}

void WsConnection::stayQuiet()
{
    m_state = State::Silent;
}

bool WsConnection::sendFrame(int opcode, const QByteArray& payload)
{
    // True means the socket took the bytes, not that the peer got them.
    return write(frame(opcode, payload)) >= 0;
}

void WsConnection::startClose(quint16 code, const QByteArray& reason, int graceMs)
{
    write(frame(Close, closePayload(code, reason)));
    m_closeSent = true;
    // Frames are still parsed in this state, or the peer's own close would never be seen.
    m_state = State::Closing;
    m_closeTimer.start(graceMs);
}

void WsConnection::answerClose(const QByteArray& payload)
{
    // When this side began the close, the peer's frame is already the answer and gets no reply.
    // Otherwise the two code bytes are echoed without the reason.
    if (!m_closeSent)
        write(frame(Close, payload.left(2)));
    m_closeSent = true;
    m_closeTimer.stop();
    finish();
    disconnectFromHost();
}

void WsConnection::fail(quint16 code)
{
    write(frame(Close, closePayload(code)));
    finish();
    disconnectFromHost();
}

void WsConnection::finish()
{
    if (m_state == State::Done)
        return;
    m_state = State::Done;
    emit ended();
}

void WsConnection::onData()
{
    m_in += readAll();
    // Separate checks instead of a chain, because each step may change the state: one read can
    // finish the request, open the connection and deliver its first frames.
    if (m_state == State::Http)
        onRequestHead();
    if (m_state == State::Open || m_state == State::Closing)
        onFrames();
    if (m_state == State::Silent || m_state == State::Done)
        m_in.clear();
}

void WsConnection::onRequestHead()
{
    const int end = m_in.indexOf("\r\n\r\n");
    if (end < 0) {
        if (m_in.size() > kMaxRequestHead)
            abort();
        return;
    }
    const QByteArray head = m_in.left(end);
    // Bytes behind the blank line stay in the buffer, as they may already be frames.
    m_in.remove(0, end + 4);

    RequestHead request;
    const QList<QByteArray> lines = head.split('\n');
    // Trimming removes the carriage return that splitting at line feeds leaves. value() gives an
    // empty array past the end, so a malformed request line yields an empty method or target.
    request.requestLine = lines.value(0).trimmed();
    const QList<QByteArray> parts = request.requestLine.split(' ');
    request.method = parts.value(0);
    request.target = parts.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    emit requestReceived(request);
}

void WsConnection::onFrames()
{
    // The state is read again for each frame because a frameReceived handler may have ended the
    // connection.
    while (m_state == State::Open || m_state == State::Closing) {
        if (m_in.size() < 2)
            return;
        const uchar b0 = uchar(m_in[0]);
        const uchar b1 = uchar(m_in[1]);
        int pos = 2;
        quint64 size = b1 & 0x7f;
        if (size == 126) {
            if (m_in.size() < 4)
                return;
            size = qFromBigEndian<quint16>(m_in.constData() + 2);
            pos = 4;
        } else if (size == 127) {
            if (m_in.size() < 10)
                return;
            size = qFromBigEndian<quint64>(m_in.constData() + 2);
            pos = 10;
        }
        const bool masked = b1 & 0x80;
        const bool fin = b0 & 0x80;
        const int opcode = b0 & 0x0f;
        // Control frames must be short and unfragmented; this counts against the client under
        // strictFraming.
        const bool badControl = opcode >= Close && (size > 125 || !fin);
        // Clients must mask; anything else is a broken client and a test should see it fail.
        if (!masked || size > m_rules.maxPayload || (m_rules.strictFraming && ((b0 & 0x70) || badControl))) {
            // Decided from the header alone, so an oversized frame fails before its payload is
            // buffered.
            fail(1002);
            return;
        }
        // The 4 is the masking key: a 5-byte payload needs 2 + 4 + 5 = 11 bytes. Until they are
        // there, nothing is consumed, and the next read parses the header again.
        if (quint64(m_in.size()) < pos + 4 + size)
            return;
        // Points into the buffer, so the unmasking must come before the remove below.
        const char* mask = m_in.constData() + pos;
        QByteArray payload = m_in.mid(pos + 4, int(size));
        for (int i = 0; i < payload.size(); ++i)
            payload[i] = char(payload[i] ^ mask[i % 4]);
        m_in.remove(0, pos + 4 + int(size));
        // Fragments are passed on as they come, with fin telling the handler whether more follow.
        emit frameReceived(opcode, fin, payload);
    }
}

} // namespace Peers
