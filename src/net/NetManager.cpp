/*
 * Ties the control client to the media streamer and forwards the remaining calls to them, the
 * session pinger or the speed tester. Once startWSClient has connected the signals, a received
 * description starts the streamer with the client's media target, and the streamer's port texts
 * then go back out through the client. Gateway selection is separate: pingGateways filters a JSON
 * list and hands the addresses to a pinger, and getTwin derives a partner address from text alone.
 */
#include "net/NetManager.h"

#include "net/Client.h"
#include "net/NetManagerPrivate.h"
#include "net/Streamer.h"
#include "net/Twin.h"

#include <algorithm>
#include <charconv>
#include <optional>

Q_LOGGING_CATEGORY(netManager, "NetManager")

namespace Core::Net {

// Members are initialised in declaration order, so client must stay declared before streamer,
// which receives the pointer.
NetManagerPrivate::NetManagerPrivate(QObject* parentObject)
    : parent(parentObject),
      client(new Websocket::Client(parentObject)),
      streamer(new Streaming::Streamer(client, parentObject))
{
}

// The record gets the parent, not this, so the client and streamer are not children of the manager
// and survive its deletion; the destructor therefore has to stop the streamer itself.
NetManager::NetManager(QObject* parent)
    : QObject(parent),
      d(std::make_unique<NetManagerPrivate>(parent))
{
}

NetManager::~NetManager()
{
    _disconnect();
    d->streamer->stop();
}

void NetManager::_disconnect()
{
    // Disconnecting an empty or already dropped handle does nothing, so this may run before the
    // first start and repeatedly. It affects later emissions only: a queued call already posted
    // still arrives.
    QObject::disconnect(_descriptionConnection);
    QObject::disconnect(_jsonConnection);
}

bool NetManager::startWSClient(const std::string& host, const std::string& port, const std::string& query, int width,
                               int height, bool fastConnect, float refreshRate)
{
    // Without this, a second start would overwrite the handles while the old connections lived on,
    // and each signal would run its slot twice.
    _disconnect();
    // Connected before the conversation starts, so that an early signal is not missed. Queued
    // delivery runs the slots from the event loop of the manager's thread, whichever thread emits.
    _descriptionConnection = connect(d->client, &Websocket::Client::descriptionReceived, this,
                                     &NetManager::_onDescriptionReceived, Qt::QueuedConnection);
    _jsonConnection = connect(d->streamer, &Streaming::Streamer::jsonReceived, this, &NetManager::_onJsonReceived,
                              Qt::QueuedConnection);
    return d->client->startCloudConversation(host, port, query, width, height, fastConnect, refreshRate);
}

void NetManager::stopWSClient()
{
    _disconnect();
    d->client->stop();
}

bool NetManager::startQueueWSClient(const std::string& host, const std::string& port, const std::string& uid,
                                    const std::string& token)
{
    return d->client->startQueueConnection(host, port, uid, token);
}

void NetManager::stopQueueWSClient()
{
    d->client->stopQueue();
}

bool NetManager::isQueueConnected() const
{
    return d->client->isQueueConnected();
}

bool NetManager::isQueueConnecting() const
{
    return d->client->isQueueConnecting();
}

Streaming::Streamer* NetManager::streamer() const
{
    return d->streamer;
}

Websocket::Client* NetManager::wsClient() const
{
    return d->client;
}

WSPinger* NetManager::pinger() const
{
    // Points into the private record: valid only while the manager lives, and not the caller's to
    // delete.
    return &d->pinger;
}

SpeedTester* NetManager::speedTester() const
{
    return &d->speedTester;
}

WSPinger* NetManager::createPinger() const
{
    return new WSPinger(d->parent);
}

SpeedTester* NetManager::createSpeedTester() const
{
    return new SpeedTester(d->parent);
}

void NetManager::pingGateways(const nlohmann::json& gateways, const QString& query, bool priority, WSPinger* pinger)
{
    WSPinger* target = pinger ? pinger : &d->pinger;
    // The caller's own list: another thread's call may be walking its own at the same time.
    const nlohmann::json& list = gateways;

    // Entries that are not objects with a textual address come from the service as they
    // are: they are skipped, never trusted.
    auto addressOf = [](const nlohmann::json& entry) -> std::optional<QString> {
        if (!entry.is_object())
            return std::nullopt;
        // Uses find because operator[] on a const object requires the key to exist.
        const auto it = entry.find("address");
        if (it == entry.end() || !it->is_string())
            return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };

    QStringList hosts;
    if (list.is_array()) {
        for (const auto& entry : list) {
            if (!entry.is_object())
                continue;
            // An entry without a boolean priority belongs to neither group, so it is picked up
            // only by the fallback below.
            const auto it = entry.find("priority");
            const bool inGroup = it != entry.end() && it->is_boolean() && it->get<bool>() == priority;
            const auto address = addressOf(entry);
            if (inGroup && address)
                hosts << *address;
        }
        if (hosts.isEmpty()) {
            for (const auto& entry : list) {
                if (const auto address = addressOf(entry))
                    hosts << *address;
            }
        }
    }
    // Reached even when nothing usable was found; the pinger then gets an empty list.
    target->start(hosts, query, 5);
}

namespace {

struct GatewayAddress
{
    std::string scheme;
    std::string host; // brackets included for an IPv6 literal
    std::string port;
};

// The first "http[s]://host:port" in the text; the port ends at a "/" or a blank. Read by
// hand: the standard library's regular expressions recurse once per character.
std::optional<GatewayAddress> findGatewayAddress(const std::string& text)
{
    for (std::size_t at = text.find("http"); at != std::string::npos; at = text.find("http", at + 1)) {
        std::size_t hostStart = std::string::npos;
        if (text.compare(at, 7, "http://") == 0)
            hostStart = at + 7;
        else if (text.compare(at, 8, "https://") == 0)
            hostStart = at + 8;
        if (hostStart == std::string::npos)
            continue;
        std::size_t hostEnd = std::string::npos;
        // The colons inside an IPv6 literal must not be taken for the port separator: in
        // "[2001:db8::1]:443" the host ends after the bracket.
        if (hostStart < text.size() && text[hostStart] == '[') {
            const std::size_t closing = text.find_first_of("]/ ", hostStart + 1);
            if (closing != std::string::npos && text[closing] == ']' && closing + 1 < text.size() &&
                text[closing + 1] == ':')
                hostEnd = closing + 1;
        }
        if (hostEnd == std::string::npos) {
            const std::size_t colon = text.find_first_of("/ :", hostStart);
            if (colon == std::string::npos || text[colon] != ':')
                continue;
            hostEnd = colon;
        }
        const std::size_t portStart = hostEnd + 1;
        // With no delimiter, find_first_of gives npos, which min cuts down to the text's end.
        const std::size_t portEnd = std::min(text.find_first_of("/ ", portStart), text.size());
        return GatewayAddress{text.substr(at, hostStart - 3 - at), text.substr(hostStart, hostEnd - hostStart),
                              text.substr(portStart, portEnd - portStart)};
    }
    return std::nullopt;
}

} // namespace

std::string NetManager::getTwin(std::string address)
{
    // The rest of the host may be empty: "gw12:443" pairs with "gw13:443".
    const std::optional<GatewayAddress> found = findGatewayAddress(address);
    if (!found)
        return {};
    const std::string& portText = found->port;
    int port = 0;
    // The whole text must be a number: "443x" stops early and is refused, as are an empty port and
    // a value too large for int.
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (error != std::errc() || end != portText.data() + portText.size() || portText.empty())
        return {};
    std::string host = found->host;
    // The size check keeps size() - 2 from wrapping round.
    if (host.size() >= 2 && host.front() == '[')
        host = host.substr(1, host.size() - 2);
    const std::string twin = twinHost(host);
    if (twin.empty())
        return {};
    // Path and surrounding text are dropped, and the port is printed from its number, so "0443"
    // becomes "443".
    return found->scheme + "://" + twin + ":" + std::to_string(port);
}

void NetManager::speedTest(const QString& host)
{
    d->speedTester.start(host);
}

std::optional<QString> NetManager::nextStreamURL()
{
    // Asks the session pinger, so results of a caller's own pinger do not show up here.
    return d->pinger.nextBestHost();
}

std::optional<QString> NetManager::currentStreamURL() const
{
    return d->pinger.currentHost();
}

std::optional<float> NetManager::currentStreamPing() const
{
    return d->pinger.currentHostPing();
}

QList<QPair<QString, float>> NetManager::getGateways() const
{
    return d->pinger.averages();
}

void NetManager::setPreferredGateway(const QString& address)
{
    d->pinger.addPreferredGW(address);
}

bool NetManager::requestKeyFrame()
{
    return d->client->requestKeyFrame();
}

void NetManager::resetStreamTimers()
{
    d->streamer->resetStreamTimers();
}

void NetManager::netStop()
{
    // Leaves the client and the signal connections alone, so a later description starts the
    // streamer again.
    d->streamer->stop();
}

void NetManager::_onDescriptionReceived()
{
    const Websocket::Client::MediaTarget media = d->client->mediaTarget();
    qCDebug(netManager).nospace() << "Description received, starting streamer, remote audio: " << media.audioPort
                                  << ", video: " << media.videoPort;
    // The target has to be set before start; it is read when the slot runs, not when the signal
    // was emitted.
    d->streamer->init(media.address, media.audioPort, media.videoPort);
    d->streamer->start();
}

void NetManager::_onJsonReceived()
{
    const auto [audio, video] = d->streamer->jsonPortInfo();
    // The settings texts carry session data: their sizes are enough for the log.
    qCDebug(netManager) << "JSON received with ports" << audio.size() << video.size();
    d->client->sendLocalPortInfo(audio, video);
}

} // namespace Core::Net
