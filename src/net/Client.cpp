#include "net/Client.h"

#include "base/AppInfo.h"
#include "net/Messages.h"
#include "net/Twin.h"

#include <QThread>
#include <QUrl>

Q_LOGGING_CATEGORY(wsClient, "Net::WSClient")

namespace Core::Net::Websocket {

namespace {

// The same text for every socket of the process.
const QByteArray& uaStr()
{
    static const QByteArray cUserAgent = QString::fromStdString(AppInfo::UserAgent(";")).toLatin1();
    return cUserAgent;
}

} // namespace

Client::Client(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<Core::Net::WSClientMessage>("Core::Net::WSClientMessage");
    connect(this, &Client::resendInitialKeyboard, this, &Client::doSendKeyboardConnected, Qt::QueuedConnection);
    heldTimer.setSingleShot(true);
    // A pause is part of what the host hears; a coarse timer may end it 5 % early.
    heldTimer.setTimerType(Qt::PreciseTimer);
    connect(&heldTimer, &QTimer::timeout, this, &Client::_releaseHeld);
}

Client::~Client()
{
    stop();
    stopQueue();
    // Late handlers of either socket must find nothing to act on.
    ++generation;
    std::lock_guard<std::mutex> queueGuard(queueLock);
    if (queueSocket)
        queueSocket->clearHandlers();
    queueSocket.reset();
    std::lock_guard<std::recursive_mutex> guard(socketLock);
    std::unique_ptr<LoopSocket> last;
    {
        std::lock_guard<std::mutex> sends(sendLock);
        last = std::move(socket);
    }
    last.reset();
}

void Client::setTimings(const Timings& value)
{
    timings = value;
}

bool Client::startCloudConversation(const std::string& hostName, const std::string& portText,
                                    const std::string& queryText, int width, int height, bool fast, float refreshRate)
{
    // The query is opaque and already encoded: it goes out byte for byte, never through a
    // URL parser that would normalise it.
    const QByteArray url =
        QStringLiteral("%1://%2:%3/native?%4&x=%5&y=%6&rs=0&mobile=0&refreshRate=%7")
            .arg(QStringLiteral("wss"), QString::fromStdString(hostName), QString::fromStdString(portText),
                 QString::fromStdString(queryText), QString::number(width), QString::number(height),
                 QString::number(static_cast<double>(refreshRate), 'g', 6))
            .toUtf8();
    {
        std::lock_guard<std::mutex> guard(hostLock);
        host = hostName;
        port = portText;
        query = queryText;
    }
    fastConnect = fast;
    qCDebug(wsClient).nospace() << "Starting conversation (native, mobile=0):\n\tSize: " << width << "x" << height
                                << ", RefreshRate: " << refreshRate << " " << hostName.c_str() << ":"
                                << portText.c_str();

    std::lock_guard<std::recursive_mutex> guard(socketLock);
    ++generation;
    std::unique_ptr<LoopSocket> previous;
    {
        std::lock_guard<std::mutex> sends(sendLock);
        link = Link::Connecting;
        // What the last connection still held goes nowhere; its key releases stay owed.
        _flushHeld(false);
        previous = std::move(socket);
    }
    // Joins the old loop: outside the send lock, which no sender may wait on for that long.
    previous.reset();
    stopRequested = false;
    // A suppressed close belongs to the connection whose terminate message asked for it.
    ignoreNextClose = false;
    auto fresh = std::make_unique<LoopSocket>(QStringLiteral("control"), LoopSocket::Headers{{"User-Agent", uaStr()}});
    {
        std::lock_guard<std::mutex> sends(sendLock);
        socket = std::move(fresh);
    }
    _initSocket();

    LoopSocket::Timing timing;
    timing.connectTimeoutMs = fastConnect ? timings.fastConnectMs : timings.slowConnectMs;
    timing.keepAliveMs = timings.keepAliveMs;
    timing.keepAliveMisses = timings.keepAliveMisses;
    // Only parses here: the host name is looked up on the socket's side, never under this lock.
    const bool started = socket->open(url, timing);
    if (!started)
        link = Link::Idle;
    qCDebug(wsClient) << "Connected, ret:" << (started ? 0 : -1);
    return started;
}

void Client::_initSocket()
{
    if (!socket || socket->hasHandlers())
        return;
    const std::uint32_t mine = generation;
    LoopSocket* s = socket.get();
    LoopSocket::Handlers handlers;
    handlers.open = [this, mine, s] {
        if (mine != generation)
            return;
        Link expected = Link::Connecting;
        if (!link.compare_exchange_strong(expected, Link::Open)) {
            // A stop came during the handshake and its close is queued behind us: the keys go
            // up first, as in any stop of an open session.
            const auto releases = _releaseTexts(true);
            for (const auto& release : releases)
                s->sendText(release.second);
            _logReleases(releases.size(), true);
            return;
        }
        wasConnected = true;
        qCInfo(wsClient) << "Connected, sending ping";
        emit socketConnected();
        s->sendText(toWire(cPingPacket));
    };
    handlers.message = [this, mine](const std::string& text) {
        if (mine == generation)
            _onMsg(text);
    };
    handlers.close = [this, mine, s](int, const QString&) {
        if (mine != generation)
            return;
        const bool stopped = stopRequested.exchange(false);
        const bool wasOpen = link.exchange(Link::Idle) == Link::Open;
        s->clearHandlers();
        qCInfo(wsClient) << "Socket closed";
        if (stopped) {
            std::lock_guard<std::mutex> keys(keyLock);
            pressedKeys.clear();
        }
        if (ignoreNextClose.exchange(false))
            return;
        if (stopped)
            emit socketClosed(1000u);
        else if (wasOpen)
            emit socketClosed(0u);
        else
            emit socketFailure();
    };
    s->setHandlers(std::move(handlers));
}

void Client::stop()
{
    std::lock_guard<std::recursive_mutex> guard(socketLock);
    std::unique_lock<std::mutex> sends(sendLock);
    stopRequested = true;
    Link current = Link::Connecting;
    if (link.compare_exchange_strong(current, Link::Stopping)) {
        // Still in the handshake: the loop gives the attempt up, or, when the upgrade got
        // there first, closes it with 1000 after the open handler released the keys.
        _flushHeld(false);
        socket->close();
        return;
    }
    if (current == Link::Open) {
        // What a pause still held goes now, so the releases below come after its key presses.
        _flushHeld(true);
        const std::size_t released = _releaseKeys(true);
        // The close frame is queued behind the key releases on the socket's loop; a sender
        // after this point sees the link going and sends nothing.
        link = Link::Stopping;
        socket->close();
        sends.unlock();
        _logReleases(released, true);
        qCInfo(wsClient) << "Close connection...";
        return;
    }
    _flushHeld(false);
    std::lock_guard<std::mutex> keys(keyLock);
    pressedKeys.clear();
}

bool Client::isConnected() const
{
    return link == Link::Open;
}

std::uint32_t Client::getIdCmd() const
{
    std::lock_guard<std::mutex> guard(cmdLock);
    return idCmd;
}

void Client::sendRawMessage(const nlohmann::json& message)
{
    _sendMsg(message);
}

bool Client::_sendMsg(const nlohmann::json& message)
{
    return _sendStrMsg(toWire(message));
}

bool Client::_sendStrMsg(std::string text)
{
    std::lock_guard<std::mutex> sends(sendLock);
    return _route(std::move(text));
}

bool Client::_route(std::string text, std::optional<unsigned> released)
{
    if (!held.empty() && QThread::currentThread() == thread()) {
        held.push_back({std::chrono::milliseconds(0), std::move(text), released});
        return true;
    }
    return _deliver(text, released);
}

// Only a start or a stop under way, or a closed socket, leaves a message unsent; a key
// release that cannot go stays owed, so the next release of the pressed keys sends it.
bool Client::_deliver(const std::string& text, std::optional<unsigned> released)
{
    if (link == Link::Open && socket) {
        socket->sendText(text);
        return true;
    }
    if (released) {
        std::lock_guard<std::mutex> keys(keyLock);
        pressedKeys.insert(*released);
    }
    return false;
}

void Client::pauseSends(std::chrono::milliseconds pause)
{
    if (pause.count() <= 0)
        return;
    std::lock_guard<std::mutex> sends(sendLock);
    held.push_back({pause, std::string(), std::nullopt});
    if (held.size() == 1)
        heldTimer.start(pause);
}

// The pause in front is over: what it held goes, up to the next pause.
void Client::_releaseHeld()
{
    std::lock_guard<std::mutex> sends(sendLock);
    if (held.empty())
        return;
    held.pop_front();
    while (!held.empty() && held.front().pause.count() == 0) {
        Held next = std::move(held.front());
        held.pop_front();
        _deliver(next.text, next.released);
    }
    if (!held.empty())
        heldTimer.start(held.front().pause);
}

// Under sendLock. The timer may still run; it then finds nothing held.
void Client::_flushHeld(bool deliver)
{
    for (const Held& h : held) {
        if (h.pause.count() > 0)
            continue;
        if (deliver) {
            _deliver(h.text, h.released);
        } else if (h.released) {
            std::lock_guard<std::mutex> keys(keyLock);
            pressedKeys.insert(*h.released);
        }
    }
    held.clear();
}

std::string Client::_urlOf(const std::string& name) const
{
    std::string portText;
    {
        std::lock_guard<std::mutex> guard(hostLock);
        portText = port;
    }
    return "https://" + name + ":" + portText;
}

std::string Client::_makeTwinOf(const std::string& hostName, bool withUrl) const
{
    const std::string twin = Core::Net::twinHost(hostName);
    return withUrl && !twin.empty() ? _urlOf(twin) : twin;
}

bool Client::updateHostTwins()
{
    const std::string current = getJustHost();
    const std::string twin = _makeTwinOf(current, false);
    if (twin.empty())
        return false;
    std::lock_guard<std::mutex> guard(hostLock);
    twinHost = twin;
    return true;
}

void Client::resetTwinCounter()
{
    twinCounter = 0;
}

std::string Client::getTwin(bool flip)
{
    const int counter = flip ? twinCounter.fetch_xor(1) : twinCounter.load();
    std::string twin;
    std::string current;
    {
        std::lock_guard<std::mutex> guard(hostLock);
        twin = twinHost;
        current = host;
    }
    if (counter == 0)
        return twin;
    const std::string back = _makeTwinOf(twin, false);
    return back.empty() ? current : back;
}

std::string Client::getTwinURL(bool flip)
{
    return _urlOf(getTwin(flip));
}

std::string Client::getCurrentTwinURL() const
{
    return _makeTwinOf(getJustHost(), true);
}

std::string Client::getCurrentURL() const
{
    return _urlOf(getJustHost());
}

std::string Client::getJustHost() const
{
    std::lock_guard<std::mutex> guard(hostLock);
    return host;
}

bool Client::startQueueConnection(const std::string& hostName, const std::string& portText, const std::string& uid,
                                  const std::string& token)
{
    if (queueConnected || queueConnecting)
        return true;
    // Values, not query syntax: "#", "&" and "+" in them must arrive as themselves.
    const auto value = [](const std::string& text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text)));
    };
    const QByteArray url = QStringLiteral("%1://%2:%3/ws?uid=%4&token=%5")
                               .arg(QStringLiteral("wss"), QString::fromStdString(hostName),
                                    QString::fromStdString(portText), value(uid), value(token))
                               .toUtf8();
    qCDebug(wsClient) << "Starting queue connection QUrl:" << hostName.c_str() << portText.c_str();

    std::lock_guard<std::mutex> guard(queueLock);
    queueSocket.reset();
    // A stop whose close never came (the socket was replaced first) must not swallow this
    // connection's end.
    queueStopRequested = false;
    queueSocket = std::make_unique<LoopSocket>(QStringLiteral("queue"), LoopSocket::Headers{{"User-Agent", uaStr()}});
    _initQueueSocket();
    LoopSocket::Timing timing;
    timing.connectTimeoutMs = timings.queueConnectMs;
    timing.keepAliveMs = timings.keepAliveMs;
    timing.keepAliveMisses = timings.keepAliveMisses;
    queueConnecting = queueSocket->open(url, timing);
    qCDebug(wsClient) << "Queue connected, ret:" << (queueConnecting ? 0 : -1);
    return queueConnecting;
}

void Client::_initQueueSocket()
{
    if (!queueSocket || queueSocket->hasHandlers())
        return;
    LoopSocket* s = queueSocket.get();
    LoopSocket::Handlers handlers;
    handlers.open = [this] {
        qCInfo(wsClient) << "Queue Socket Connected";
        queueConnected = true;
        queueConnecting = false;
    };
    handlers.message = [this](const std::string& text) { _onQueueMsg(text); };
    handlers.close = [this, s](int code, const QString& reason) {
        qCInfo(wsClient) << "Queue Socket closed";
        const bool wasActive = queueConnected || queueConnecting;
        const bool stopped = queueStopRequested.exchange(false);
        queueConnected = false;
        queueConnecting = false;
        s->clearHandlers();
        if (code == 0)
            qCInfo(wsClient) << "\tQueue close code:" << code << "(no close frame - connection dropped)"
                             << "reason:" << reason;
        else
            qCInfo(wsClient) << "\tQueue close code:" << code << "reason:" << reason;
        if (!stopped && wasActive)
            emit queueSocketClosed(false, code, reason);
    };
    s->setHandlers(std::move(handlers));
}

void Client::stopQueue()
{
    std::lock_guard<std::mutex> guard(queueLock);
    if (!queueSocket || !(queueConnected || queueConnecting))
        return;
    queueStopRequested = true;
    qCInfo(wsClient) << "Close queue connection...";
    if (queueConnected)
        queueSocket->close();
    else
        queueSocket->abort();
    queueConnected = false;
    queueConnecting = false;
}

void Client::sendQueuePing()
{
    _sendQueueMsg(cQueuePing);
}

void Client::_sendQueueMsg(const nlohmann::json& message)
{
    std::unique_lock<std::mutex> guard(queueLock, std::try_to_lock);
    if (!guard.owns_lock() || !queueSocket || !queueConnected)
        return;
    queueSocket->sendText(toWire(message));
}

void Client::_onQueueMsg(const std::string& text)
{
    if (!queueConnected)
        return;
    // The text can carry the session token that starts a game: log its size only.
    qCDebug(wsClient) << "Received queue message:" << text.size();
    if (!nlohmann::json::accept(text, true)) {
        qCWarning(wsClient) << "Failed to accept incoming queue:" << text.size();
        return;
    }
    emit queueMessage(QString::fromStdString(text));
}

} // namespace Core::Net::Websocket
