#include "net/Client.h"

#include "base/AppInfo.h"
#include "net/Messages.h"

#include <QHostAddress>
#include <QUrl>

#include <charconv>
#include <regex>

Q_LOGGING_CATEGORY(wsClient, "Net::WSClient")

namespace Core::Net::Websocket {

namespace {

// The same text for every socket of the process.
const QByteArray& uaStr()
{
    static const QByteArray cUserAgent = QString::fromStdString(AppInfo::UserAgent(";")).toLatin1();
    return cUserAgent;
}

const std::regex& sIdRegex()
{
    static const std::regex cPattern(R"(^(\w{2})(\d+)(.*))");
    return cPattern;
}

} // namespace

Client::Client(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<Core::Net::WSClientMessage>("Core::Net::WSClientMessage");
    connect(this, &Client::resendInitialKeyboard, this, &Client::doSendKeyboardConnected, Qt::QueuedConnection);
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
    socket.reset();
}

void Client::setTimings(const Timings& value)
{
    timings = value;
}

bool Client::startCloudConversation(const std::string& hostName, const std::string& portText,
                                    const std::string& queryText, int width, int height, bool fast, float refreshRate)
{
    const QString url =
        QStringLiteral("%1://%2:%3/native?%4&x=%5&y=%6&rs=0&mobile=0&refreshRate=%7")
            .arg(QStringLiteral("wss"), QString::fromStdString(hostName), QString::fromStdString(portText),
                 QString::fromStdString(queryText), QString::number(width), QString::number(height),
                 QString::number(static_cast<double>(refreshRate), 'g', 6));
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
    socket.reset();
    stopRequested = false;
    // A suppressed close belongs to the connection whose terminate message asked for it.
    ignoreNextClose = false;
    connected = false;
    socket = std::make_unique<LoopSocket>(QStringLiteral("WS session"));
    _initSocket();

    LoopSocket::Timing timing;
    timing.connectTimeoutMs = fastConnect ? timings.fastConnectMs : timings.slowConnectMs;
    timing.keepAliveMs = timings.keepAliveMs;
    timing.keepAliveMisses = timings.keepAliveMisses;
    // The query is opaque and already encoded: hand it over byte for byte.
    const bool started = socket->open(QUrl::fromEncoded(url.toUtf8(), QUrl::TolerantMode), uaStr(), timing);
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
        connected = true;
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
        const bool wasOpen = connected;
        const bool stopped = stopRequested.exchange(false);
        connected = false;
        s->clearHandlers();
        qCInfo(wsClient) << "Socket closed";
        if (ignoreNextClose.exchange(false))
            return;
        if (wasOpen || stopped)
            emit socketClosed(wasOpen ? 0u : 1000u);
        else
            emit socketFailure();
    };
    s->setHandlers(std::move(handlers));
}

void Client::stop()
{
    std::lock_guard<std::recursive_mutex> guard(socketLock);
    stopRequested = true;
    if (connected) {
        releasePressedKeys(true);
        qCInfo(wsClient) << "Close connection...";
        // The close frame is queued behind the key releases on the socket's loop.
        connected = false;
        socket->close();
    } else {
        {
            std::lock_guard<std::mutex> keys(keyLock);
            pressedKeys.clear();
        }
        // An attempt still connecting is given up rather than left to open later.
        if (socket)
            socket->abort();
    }
}

bool Client::isConnected() const
{
    return connected;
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

// Never waits: a busy lock means a start or a stop is replacing the socket, and a
// message then is as lost as one sent while closed.
bool Client::_sendStrMsg(const std::string& text)
{
    std::unique_lock<std::recursive_mutex> guard(socketLock, std::try_to_lock);
    if (!guard.owns_lock() || !connected || !socket)
        return false;
    socket->sendText(text);
    return true;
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
    // Addresses are not names: 192.168.0.10 has no twin.
    if (!QHostAddress(QString::fromStdString(hostName)).isNull())
        return {};
    std::smatch m;
    if (!std::regex_search(hostName, m, sIdRegex()))
        return {};
    const std::string digits = m[2].str();
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size())
        return {};
    const std::int32_t twinNumber = number % 2 != 0 ? number - 1 : number + 1;
    const std::string twin = m[1].str() + std::to_string(twinNumber) + m[3].str();
    return withUrl ? _urlOf(twin) : twin;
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
    const QString text =
        QStringLiteral("%1://%2:%3/ws?uid=%4&token=%5")
            .arg(QStringLiteral("wss"), QString::fromStdString(hostName), QString::fromStdString(portText),
                 QString::fromStdString(uid), QString::fromStdString(token));
    const QUrl url(text, QUrl::TolerantMode);
    qCDebug(wsClient) << "Starting queue connection QUrl:" << hostName.c_str() << portText.c_str();

    std::lock_guard<std::mutex> guard(queueLock);
    queueSocket.reset();
    queueSocket = std::make_unique<LoopSocket>(QStringLiteral("WS queue"));
    _initQueueSocket();
    LoopSocket::Timing timing;
    timing.connectTimeoutMs = timings.queueConnectMs;
    timing.keepAliveMs = timings.keepAliveMs;
    timing.keepAliveMisses = timings.keepAliveMisses;
    queueConnecting = queueSocket->open(url, uaStr(), timing);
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
