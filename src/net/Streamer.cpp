/*
 * Opens one UDP socket each for audio and video, pings the server through both and routes what
 * arrives. Datagrams of a medium first go through _readSettings, which keeps the first settings
 * text and waits until both media have sent binary data; from then on they go straight to _handOff
 * and the decoder. init and setDecoders belong before start, which closes the previous session
 * first. The settings and switch state shared by the two receive threads is guarded by
 * _controlLock, as are the control objects used for sending.
 */
#include "net/Streamer.h"

#include "net/IBaseDecoder.h"
#include "net/IBaseSender.h"
#include "net/IClientInfo.h"
#include "net/UDPControl.h"
#include "net/Utf8.h"

#include <QRandomGenerator>

#include <cstring>
#include <string_view>

Q_LOGGING_CATEGORY(streamer, "Streamer")

namespace Core::Net::Streaming {

namespace {

// Not a C string: the zero byte inside would end strlen at 4, so senders use sizeof, which is 6.
const char cPingMsg[6] = {'p', 'i', 'n', 'g', 0x00, 0x01};
const char cMtuMagic[8] = {'V', 'T', 'R', 'L', 'P', 'M', 'T', 'U'};
constexpr int cPingRounds = 10;
constexpr int cBindAttempts = 16;

// Latched while video arrives without a control connection; there is one streamer.
std::atomic<bool> gWsLostLatch{false};

// An even port of 10240 .. 30238, from the system's random source: every client process
// draws its own, and nobody can predict them.
unsigned drawPort()
{
    // The bound is exclusive: draws run from 0 to 9999, and a draw of 1234 gives port 12708.
    return 10240 + 2 * QRandomGenerator::system()->bounded(10000u);
}

} // namespace

Streamer::Streamer(Core::Net::Websocket::IClientInfo* clientInfo, QObject* parent)
    : QObject(parent),
      _audioReceiver(new UDPReceiver("AUDIO", this)),
      _videoReceiver(new UDPReceiver("VIDEO", this)),
      _clientInfo(clientInfo)
{
    _audioReceiver->setObjectName(QStringLiteral("AUDIO"));
    _videoReceiver->setObjectName(QStringLiteral("VIDEO"));
    // With this as context object, a signal emitted on another thread is queued to the streamer's
    // own thread, so _onSilence does not stop a receiver from inside its receive thread.
    connect(_audioReceiver, &UDPReceiver::outOfPackets, this, [this] { _onSilence(Medium::Audio); });
    connect(_videoReceiver, &UDPReceiver::outOfPackets, this, [this] { _onSilence(Medium::Video); });
}

Streamer::~Streamer()
{
    // The receivers are child objects, deleted by the QObject base after this class's members are
    // gone. Receiving has to end here, while the state its handlers use still exists.
    stop();
}

void Streamer::init(const std::string& address, unsigned audioPort, unsigned videoPort)
{
    _serverAddress = address;
    // QHostAddress parses a literal IP address and does not resolve names; a host name would leave
    // it null and the pings without a target.
    _serverHost = QHostAddress(QString::fromStdString(address));
    _audioPort = audioPort;
    _videoPort = videoPort;
}

void Streamer::setDecoders(Core::IBaseDecoder* audio, Core::IBaseDecoder* video)
{
    _audioDecoder = audio;
    _videoDecoder = video;
    // An audio decoder that can also send gets its way out through the audio socket. The lambda
    // captures this, so it must not be called after the streamer is gone. A null decoder simply
    // fails the cast.
    if (auto* sender = dynamic_cast<Core::Net::IBaseSender*>(audio)) {
        sender->setSendInputFn([this](void* data, unsigned long length) {
            return _audioReceiver->send_rtp(static_cast<const char*>(data), static_cast<unsigned>(length));
        });
    }
}

// A port in use, or the other medium's, is drawn again.
unsigned Streamer::_udpWorker(UDPReceiver* receiver, unsigned avoidPort, UDPReceiver::PacketFn fn)
{
    receiver->setOnPacket(std::move(fn));
    receiver->setServerAddress(_serverAddress);
    unsigned port = 0;
    for (int attempt = 0; attempt < cBindAttempts; ++attempt) {
        // Audio passes 0 as avoidPort, which is never drawn because draws start at 10240; video
        // passes the audio port.
        do {
            port = drawPort();
        } while (port == avoidPort);
        if (receiver->bind(0, static_cast<unsigned short>(port)))
            return port;
    }
    qCCritical(streamer) << "No free UDP port after" << cBindAttempts << "attempts";
    return port;
}

void Streamer::start()
{
    closeAudio();
    closeVideo();
    // Reset only after both closes, so a late probe of the previous session cannot raise the new
    // value.
    bestVideoPayload = 0;
    // No receive thread runs now: both media start with their settings readers.
    _audio.handOff = false;
    _video.handOff = false;

    _localAudioPort = _udpWorker(_audioReceiver, 0, [this](const char* d, unsigned n) { _audioEntry(d, n); });
    _localVideoPort =
        _udpWorker(_videoReceiver, _localAudioPort, [this](const char* d, unsigned n) { _videoEntry(d, n); });

    auto audioCtl = std::make_shared<UDPControl>(_audioReceiver, _serverAddress, _audioPort, 0);
    auto videoCtl = std::make_shared<UDPControl>(_videoReceiver, _serverAddress, _videoPort, _clientInfo->getIdCmd());
    {
        // The swap leaves the old controls in the locals, so they are released when start returns
        // and not under the lock. A sender that already holds a copy keeps its control alive.
        std::lock_guard<std::mutex> guard(_controlLock);
        std::swap(_audioCtl, audioCtl);
        std::swap(_videoCtl, videoCtl);
    }
    // Sent after the binds, so the pings leave from the local ports on which the media will
    // arrive.
    _sendPings();
    // Cleared before the receivers run, so silence in the new session is acted on again.
    _stopping = false;
    _audioReceiver->start();
    _videoReceiver->start();
    _audioReceiver->bindRTP(_serverAddress.c_str(), static_cast<unsigned short>(_audioPort));
}

void Streamer::_sendPings()
{
    qCDebug(streamer) << "Sending initial pings...";
    const std::string host = _serverHost.toString().toStdString();
    for (int round = 0; round < cPingRounds; ++round) {
        _audioReceiver->send(host.c_str(), static_cast<unsigned short>(_audioPort), cPingMsg, sizeof cPingMsg);
        _videoReceiver->send(host.c_str(), static_cast<unsigned short>(_videoPort), cPingMsg, sizeof cPingMsg);
    }
}

void Streamer::_audioEntry(const char* data, unsigned length)
{
    if (_audio.handOff)
        _handOff(Medium::Audio, data, length);
    else
        _readSettings(Medium::Audio, data, length);
}

void Streamer::_videoEntry(const char* data, unsigned length)
{
    if (!_clientInfo->isConnected()) {
        // exchange returns the former value, so a run of datagrams without a connection emits
        // needStop once. The first video datagram that arrives while connected arms it again.
        if (!gWsLostLatch.exchange(true)) {
            qCWarning(streamer) << "WS Client is not connected but UDP stream is running, aborting!";
            emit needStop();
        }
        return;
    }
    gWsLostLatch = false;
    // Probes are filtered before the handOff test, so they reach neither the settings reader nor
    // the decoder, even after the switch.
    if (_observeMtuProbe(data, length))
        return;
    if (_video.handOff)
        _handOff(Medium::Video, data, length);
    else
        _readSettings(Medium::Video, data, length);
}

bool Streamer::_observeMtuProbe(const char* data, unsigned length)
{
    if (length < sizeof cMtuMagic || std::memcmp(data, cMtuMagic, sizeof cMtuMagic) != 0)
        return false;
    const auto size = static_cast<std::uint16_t>(std::min<unsigned>(length, 0xFFFF));
    std::uint16_t best = bestVideoPayload;
    bool raised = false;
    // Keeps the maximum: with a best of 1200 a probe of 1400 bytes raises it, and one of 1300 then
    // changes nothing. A failed exchange reloads best, so the loop ends once the stored value is
    // at least size.
    while (best < size) {
        if (bestVideoPayload.compare_exchange_weak(best, size)) {
            raised = true;
            break;
        }
    }
    if (raised)
        qCDebug(streamer) << "MTU probe: new best video payload =" << size;
    // True for smaller probes too: they are still probes and must not count as media data.
    return true;
}

void Streamer::_readSettings(Medium medium, const char* data, unsigned length)
{
    const bool audio = medium == Medium::Audio;
    Side& own = _side(medium);
    Side& other = audio ? _video : _audio;
    const std::string_view bytes(data, length);

    // A substring test, not a JSON parse: a datagram with both words anywhere in it is taken as
    // settings, the rest as binary data.
    if (bytes.find("type") != std::string_view::npos && bytes.find("settings") != std::string_view::npos) {
        (audio ? audioSettingsSeen : videoSettingsSeen) = true;
        // The settings text travels on over the websocket as text, so it must be UTF-8.
        if (!isUtf8(bytes)) {
            qCWarning(streamer) << (audio ? "Audio" : "Video")
                                << "settings datagram is not UTF-8 text, ignored:" << length << "bytes";
            return;
        }
        bool stored = false;
        bool completed = false;
        {
            std::lock_guard<std::mutex> guard(_controlLock);
            // The first text wins; repeats are ignored until _close clears settingsStored.
            if (!own.settingsStored) {
                own.settingsText.assign(data, length);
                own.settingsStored = true;
                stored = true;
                // Both media store under the same lock, so only the second one finds the other's
                // text present, and the pair is announced once.
                completed = other.settingsStored;
            }
        }
        // The settings carry session data: their size is enough for the log.
        if (stored)
            qCInfo(streamer) << (audio ? "Audio {type: settings} incoming:" : "Video {type: settings} incoming:")
                             << length << "bytes";
        // Emitted with the lock released: a directly connected slot that calls jsonPortInfo would
        // otherwise deadlock on it.
        if (completed)
            emit jsonReceived();
        return;
    }

    (audio ? audioDataSeen : videoDataSeen) = true;
    bool switchedNow = false;
    bool switched = false;
    {
        std::lock_guard<std::mutex> guard(_controlLock);
        own.binary = true;
        // If audio sends binary first, it finds video not ready and its datagrams are dropped. The
        // first binary video datagram then switches video at once, and audio switches on its next
        // datagram.
        if (other.binary && !own.switched) {
            own.switched = true;
            switchedNow = true;
        }
        switched = own.switched;
    }
    if (switchedNow) {
        qCInfo(streamer) << (audio ? "Audio: First binary packet, switch handler."
                                   : "Video: First binary packet, switch handler.");
        if (audio)
            emit dataStarted();
        else
            emit videoStarted();
    }
    if (switched) {
        // The datagram that triggers the switch is handed on as well; later ones skip this method.
        own.handOff = true;
        _handOff(medium, data, length);
    }
}

void Streamer::_handOff(Medium medium, const char* data, unsigned length)
{
    if (medium == Medium::Audio) {
        audioDatagrams.fetch_add(1, std::memory_order_relaxed);
        if (_audioDecoder)
            _audioDecoder->decodePacket(data, length);
        return;
    }
    videoDatagrams.fetch_add(1, std::memory_order_relaxed);
    if (_videoDecoder)
        _videoDecoder->decodePacket(data, length);
}

// The texts survive a close, which clears only the stored flags, and stay until a new settings
// datagram replaces them.
std::pair<std::string, std::string> Streamer::jsonPortInfo() const
{
    std::lock_guard<std::mutex> guard(_controlLock);
    return {_audio.settingsText, _video.settingsText};
}

void Streamer::resetStreamTimers() const
{
    _audioReceiver->resetNoPacketCounter();
    _videoReceiver->resetNoPacketCounter();
}

void Streamer::_onSilence(Medium medium)
{
    qCWarning(streamer) << (medium == Medium::Audio ? "Audio stream aborted, stopping streamer."
                                                    : "Video stream aborted, stopping streamer.");
    // Both media may fall silent together; the second report ends here, so streamOutOfPackets is
    // emitted once per start.
    if (_stopping) {
        qCInfo(streamer) << "  Seems already stopping...";
        return;
    }
    _stopping = true;
    stop();
    emit streamOutOfPackets();
}

void Streamer::stop()
{
    qCDebug(streamer) << "Stopping:" << _audio.binary.load() << _video.binary.load() << _audioReceiver->isRunning()
                      << _videoReceiver->isRunning();
    closeAudio();
    closeVideo();
}

void Streamer::closeAudio()
{
    _close(Medium::Audio);
}

void Streamer::closeVideo()
{
    _close(Medium::Video);
}

void Streamer::_close(Medium medium)
{
    Side& side = _side(medium);
    UDPReceiver* receiver = medium == Medium::Audio ? _audioReceiver : _videoReceiver;
    bool active = false;
    {
        std::lock_guard<std::mutex> guard(_controlLock);
        active = side.binary || side.settingsStored;
    }
    // Makes repeated closes harmless: a medium that has received nothing and is not running is
    // left alone.
    if (!active && !receiver->isRunning())
        return;
    qCDebug(streamer) << (medium == Medium::Audio ? "Close audio socket" : "Close video socket");
    {
        std::lock_guard<std::mutex> guard(_controlLock);
        side.settingsStored = false;
        side.binary = false;
        side.switched = false;
    }
    // Called without the lock, because the receive thread takes it in _readSettings; waiting for
    // that thread while holding it could deadlock.
    receiver->stop();
}

// Hands out a shared copy, so the caller sends without the lock and a concurrent start cannot
// destroy the control under it. Null before the first start, which turns the send methods into
// no-ops.
std::shared_ptr<UDPControl> Streamer::_audioControl() const
{
    std::lock_guard<std::mutex> guard(_controlLock);
    return _audioCtl;
}

std::shared_ptr<UDPControl> Streamer::_videoControl() const
{
    std::lock_guard<std::mutex> guard(_controlLock);
    return _videoCtl;
}

void Streamer::sendKeepalive()
{
    if (auto control = _audioControl())
        control->sendKeepalive();
    if (auto control = _videoControl())
        control->sendKeepalive();
}

// Input and key frame requests use the video control only; the keepalive goes out on both.
void Streamer::sendCursorPosition(double x, double y, int offsetX, int offsetY, bool visible)
{
    if (auto control = _videoControl())
        control->sendCursorPosition(x, y, offsetX, offsetY, visible);
}

void Streamer::sendPadAxis(unsigned padId, unsigned axis, short value)
{
    if (auto control = _videoControl())
        control->sendPadAxis(padId, axis, value);
}

void Streamer::sendLostKeyFrame()
{
    if (auto control = _videoControl())
        control->sendLostKeyFrame();
}

} // namespace Core::Net::Streaming
