/*
 * Plays one streaming gateway for a client under test: a WebSocket control channel, UDP audio and
 * video, and an ndt7 speed test, with the behaviour set by a GatewayScript. After start(), a
 * thread of its own polls the control frames and walks a session through the phases from media
 * pings to the key exchange, then sends Opus audio and prepared video units against deadlines. The
 * auto-reply and other callers don't change the port themselves; they raise atomic flags that the
 * loop acts on. What tests read back about sent and broken frames sits behind two mutexes.
 */
#include "peers/ServiceGateway.h"

#include "base/ThreadName.h"
#include "peers/TestCa.h"
#include "peers/VideoLossPlan.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <opus/opus.h>

#include <algorithm>
#include <cmath>

namespace Peers {

namespace {

constexpr int cPingsPerHost = 5;
// The setstatus message in _onFrame spells out the same figure as its mtu, so the two have to
// change together.
constexpr int cMtuProbe = 1420;
constexpr int cAudioFrameMs = 20;
constexpr int cAudioSamples = 960; // 20 ms at 48 kHz

// Malformed JSON, or JSON that is no object, gives an empty object. Its lookups then yield empty
// strings, so such a frame matches no step instead of failing.
QJsonObject parse(const QByteArray& payload)
{
    return QJsonDocument::fromJson(payload).object();
}

} // namespace

// Nothing listens yet: this prepares identities, speed-test scripts, the video key and the
// encoder, and start() opens the ports.
ServiceGateway::ServiceGateway(const GatewayScript& script, const std::vector<QByteArray>& accessUnits)
    : _script(script),
      _units(accessUnits),
      _control(std::make_unique<WsPeer>())
{
    const QString address = QString::fromLatin1(_script.address);
    _control->setIdentity(TestCa::instance().issue({QString::fromLatin1(_script.name)}, {address}));
    _ndt.setIdentity(TestCa::instance().issue({QString::fromLatin1(_script.name)}, {address}));
    if (!_script.ndtMinRttsUs.isEmpty()) {
        Ndt7Peer::Upload upload;
        upload.messages = Ndt7Peer::minRttMessages(_script.ndtMinRttsUs);
        upload.intervalMs = 20;
        upload.closeAfterLast = true;
        _ndt.setUpload(upload);
    }
    Ndt7Peer::Download download;
    download.bitsPerSecond = _script.ndtBitsPerSecond;
    _ndt.setDownload(download);
    // The gateway pinger's echo, and the host's answer to an input message that carries its
    // send time (the round trip); everything else the runner answers. A gateway that refuses
    // or goes silent after its pings holds back the last echo until its listener is gone, so
    // the search's probe cannot come first.
    _control->setAutoReply([this](const QByteArray& frame) {
        const QJsonObject message = parse(frame);
        if (message.value(QStringLiteral("type")).toString() == QLatin1String("mouse") &&
            message.contains(QStringLiteral("time")))
            return frame;
        if (message.value(QStringLiteral("action")).toString() != QLatin1String("ping"))
            return QByteArray();
        // Pings 1 to 4 are echoed; the fifth raises the flag for _run and gets no echo, nor do
        // later ones. The count runs across connections. With both options set, silence wins over
        // refusal.
        if ((_script.refuseAfterPings || _script.silentAfterPings) && ++_pings >= cPingsPerHost) {
            (_script.silentAfterPings ? _goSilent : _closeListener).store(true);
            return QByteArray();
        }
        return frame;
    });
    _control->setReplyDelayMs(_script.pingDelayMs);
    VideoDatagramBuilder::Key key;
    for (auto& byte : key)
        byte = static_cast<std::uint8_t>(QRandomGenerator::global()->bounded(256));
    _builder.setKey(key);
    int error = 0;
    // A failed creation leaves a null encoder, which start() turns into false.
    _opus = opus_encoder_create(48000, 2, OPUS_APPLICATION_AUDIO, &error);
}

ServiceGateway::~ServiceGateway()
{
    // The thread has to be joined first, because _opusPacket uses the encoder on it.
    stop();
    if (_opus)
        opus_encoder_destroy(_opus);
}

bool ServiceGateway::start(quint16 port)
{
    // A gateway scripted as not listening still starts successfully, but with no sockets opened
    // here and no thread.
    if (!_script.listening)
        return true;
    const QHostAddress address(QString::fromLatin1(_script.address));
    // A requested port that is taken falls back to another one, so success does not mean the
    // requested port was obtained; url() tells the real one.
    if (!(port != 0 && _control->listen(address, port)) && !_control->listen(address))
        return false;
    if (!_media.ok() || !_video.ok() || !_opus)
        return false;
    // Kept apart from the peer, since _control may be dropped later while url() and the silent
    // port still need the number.
    _controlPort = _control->port();
    // A speed-test port that cannot be opened does not fail the start; it is only recorded.
    _ndtListening = _ndt.listen(address, _script.ndtPort);
    _thread = std::thread([this] { _run(); });
    return true;
}

void ServiceGateway::stop()
{
    // The loop sees the flag at its next pass. A repeated call finds nothing to join.
    _stopping.store(true);
    if (_thread.joinable())
        _thread.join();
}

QByteArray ServiceGateway::url() const
{
    const quint16 port = _script.listening ? _controlPort : quint16(9);
    return "https://" + _script.name + ':' + QByteArray::number(port);
}

// Gives the time taken just after the group's datagrams were handed over, or nothing for a group
// not sent so far.
std::optional<std::chrono::steady_clock::time_point> ServiceGateway::frameSentAt(int group) const
{
    std::lock_guard<std::mutex> guard(_sentLock);
    const auto it = _sentAt.find(group);
    if (it == _sentAt.end())
        return std::nullopt;
    return it->second;
}

bool ServiceGateway::sendControl(const QByteArray& json)
{
    return _control && _control->sendText(json);
}

// Takes indexes into the access units, not group numbers, and replaces the earlier list. The units
// repeat, so with three units and {1} one frame in three is broken.
void ServiceGateway::breakUnits(std::vector<int> units)
{
    std::lock_guard<std::mutex> guard(_brokenLock);
    _brokenUnits = std::move(units);
}

int ServiceGateway::brokenGroups() const
{
    std::lock_guard<std::mutex> guard(_brokenLock);
    return _brokenGroups;
}

std::vector<int> ServiceGateway::brokenSequences() const
{
    std::lock_guard<std::mutex> guard(_brokenLock);
    return _brokenSequences;
}

void ServiceGateway::_run()
{
    setCurrentThreadName("vtrl-svc-gateway");
    int seen = 0;
    while (!_stopping.load()) {
        // The port is closed or silent before the client's connections end: a client goes on
        // to its next step when they do, and must find the port as the script has it.
        if (_closeListener.exchange(false)) {
            if (_control)
                _control->stopListening();
            _control.reset();
            _phase = Phase::Idle;
        }
        // Stands before the _goSilent check so that the request is carried out in the same pass.
        if (_silenceSession.exchange(false)) {
            _goSilent.store(true);
            _phase = Phase::Idle;
        }
        if (_goSilent.exchange(false)) {
            if (_control)
                _control->stopListening();
            // Takes over the port number the listener has just given up, so it must follow
            // stopListening; the peer itself goes only afterwards.
            _silent = std::make_unique<SilentPort>(QHostAddress(QString::fromLatin1(_script.address)), _controlPort);
            _control.reset();
        }
        // A dropped control peer is not made again, so from here the thread only waits for stop().
        if (!_control) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        // seen is the count of frames already taken, which makes each frame reach _onFrame once.
        const QList<WsPeer::Frame> frames = _control->framesFrom(seen);
        seen += frames.size();
        for (const WsPeer::Frame& frame : frames)
            _onFrame(frame);
        // This session's own media pings, not the clients learned in an earlier one: their
        // ports are closed, and another socket (of this client or another process) may
        // have them now.
        if (_phase == Phase::WaitMediaPings && !_media.datagrams(UdpMediaPeer::Audio).empty() &&
            !_media.datagrams(UdpMediaPeer::Video).empty()) {
            _media.send(UdpMediaPeer::Audio, UdpMediaPeer::settingsDatagram(UdpMediaPeer::Audio));
            if (!(_script.withheld & GatewayScript::VideoSettings)) {
                _media.send(UdpMediaPeer::Video, UdpMediaPeer::settingsDatagram(UdpMediaPeer::Video));
                _media.send(UdpMediaPeer::Video, UdpMediaPeer::mtuProbe(cMtuProbe));
            }
            // Reached even when the video settings are withheld, so a client that reports on video
            // regardless still moves the session on.
            _phase = Phase::WaitRelay;
        }
        if (_phase == Phase::Media)
            _sendMedia();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ServiceGateway::_onFrame(const WsPeer::Frame& frame)
{
    if (frame.opcode != WsPeer::Text)
        return;
    const QJsonObject message = parse(frame.payload);
    const QString type = message.value(QStringLiteral("type")).toString();
    const QString action = message.value(QStringLiteral("action")).toString();
    // The control client's opening message begins a session on its connection.
    if (type == QLatin1String("ping") && message.size() == 1) {
        // A later opening message on another connection takes the session over, and frames from
        // the earlier connection are then ignored.
        _sessionConnection = frame.connection;
        _beginSession();
        return;
    }
    if (frame.connection != _sessionConnection)
        return;
    if (_video.answerControlMessage(frame.payload))
        return;
    if (_phase == Phase::WaitRelay && message.value(QStringLiteral("medium")).toString() == QLatin1String("video")) {
        _control->sendText(R"({"type":"stream","action":"getstatus"})");
        _phase = Phase::WaitStatus;
    } else if (_phase == Phase::WaitStatus && type == QLatin1String("stream") && action == QLatin1String("status")) {
        _control->sendText(R"({"type":"stream","action":"setstatus","value":{"mtu":1420,"framerate":60,"svc":0,)"
                           R"("mouse_drv":false,"codec":"h264"}})");
        if (_script.bitrateOrder > 0)
            _control->sendText(R"({"type":"stream","action":"bitrate","value":)" +
                               QByteArray::number(_script.bitrateOrder) + "}");
        QByteArray key = QByteArray::fromStdString(_builder.keyText());
        // Only the announced text is cut or padded; _builder keeps its full key. If the text had
        // 32 digits, a keyDigits of 34 would append "01"; zero or less announces an empty key.
        key.truncate(std::max(0, _script.keyDigits));
        while (key.size() < _script.keyDigits)
            key.append("0123456789abcdef"[key.size() % 16]);
        _control->sendText(R"({"type":"stream","action":"key","value":")" + key + "\"}");
        _phase = Phase::WaitKeyOk;
    } else if (_phase == Phase::WaitKeyOk && type == QLatin1String("stream") && action == QLatin1String("key") &&
               message.value(QStringLiteral("value")).toString() == QLatin1String("ok")) {
        // Without a known video endpoint the phase stays at WaitKeyOk, so a later "ok" can try
        // again.
        const std::optional<UdpMediaPeer::Endpoint> client = _media.client(UdpMediaPeer::Video);
        if (client && _video.setTarget(client->address, client->port)) {
            _phase = Phase::Media;
            _nextVideo = _nextAudio = std::chrono::steady_clock::now();
        }
    }
}

// Resets the frame count and phase only: the unit position, the audio sequence and timestamp and
// the recorded send times carry on from the session before.
void ServiceGateway::_beginSession()
{
    ++_sessions;
    _framesSent.store(0);
    _phase = Phase::Idle;
    if (!_script.terminateCode.isEmpty()) {
        _control->sendText(R"({"type":"settings","action":"terminating","title":"NO FREE RESOURCES",)"
                           R"("value":"All machines are busy","icon":"sad","code":")" +
                           _script.terminateCode + "\"}");
        return;
    }
    if (!_script.sendUdpForward)
        return;
    // Must come before the ports are announced: pings left from an earlier session would otherwise
    // end the wait, and clearing later could discard new ones.
    _media.clearDatagrams();
    _control->sendText(R"({"type":"settings","action":"udpforward","ip":"127.0.0.1","audioport":)" +
                       QByteArray::number(_media.audioPort()) +
                       ",\"videoport\":" + QByteArray::number(_media.videoPort()) + "}");
    _phase = Phase::WaitMediaPings;
}

void ServiceGateway::_sendMedia()
{
    const auto now = std::chrono::steady_clock::now();
    // Catches up after a delay: with a deadline at 0 ms and the time at 50 ms, packets for 0, 20
    // and 40 go out together and the next is due at 60. Withheld audio still moves the deadline.
    while (_nextAudio <= now) {
        if (!(_script.withheld & GatewayScript::AudioData))
            _media.send(UdpMediaPeer::Audio, _opusPacket());
        _nextAudio += std::chrono::milliseconds(cAudioFrameMs);
    }
    if (_nextVideo > now || _units.empty() || (_script.withheld & GatewayScript::VideoData))
        return;
    // Steps from the previous deadline, not from now, so late frames are made up one per call. At
    // 60 frames per second the step is 16666 microseconds; max() prevents a division by zero.
    _nextVideo += std::chrono::microseconds(1000000 / std::max(1, _script.framesPerSecond));
    std::vector<VideoDatagramBuilder::Datagram> datagrams;
    const int group = _builder.nextGroup();
    const int unit = _nextUnit;
    // A failure leaves _nextUnit alone, so the same unit is tried again at the next frame time.
    if (!_builder.appendNext(_units[static_cast<std::size_t>(unit)], &datagrams))
        return;
    _nextUnit = (_nextUnit + 1) % static_cast<int>(_units.size());
    const bool broken = [&] {
        std::lock_guard<std::mutex> guard(_brokenLock);
        return std::count(_brokenUnits.begin(), _brokenUnits.end(), unit) > 0;
    }();
    std::vector<VideoLossPlan::Rule> rules;
    if (broken)
        rules.push_back(VideoLossPlan::Rule::dropBeyondRepair({static_cast<std::uint16_t>(group)}));
    const VideoLossPlan::Result plan = VideoLossPlan(rules).apply(datagrams);
    if (broken) {
        std::lock_guard<std::mutex> guard(_brokenLock);
        _brokenSequences.insert(_brokenSequences.end(), plan.dropped.begin(), plan.dropped.end());
        ++_brokenGroups;
    }
    // plan.order selects what is sent, so the dropped datagrams noted above never reach the
    // socket.
    _video.send(datagrams, plan.order);
    {
        std::lock_guard<std::mutex> guard(_sentLock);
        _sentAt[group] = std::chrono::steady_clock::now();
    }
    const int sent = ++_framesSent;
    // Counts are per session and start at 1, so a limit of zero never matches. Stalling stops
    // audio too, while the control connection stays open.
    if (sent == _script.stallAfterFrames)
        _phase = Phase::Stalled;
    if (sent == _script.vanishAfterFrames)
        vanish();
    if (sent == _script.closeAfterFrames) {
        _control->closeWith(_script.closeCode);
        _phase = Phase::Idle;
    }
}

// 20 ms of a 440 Hz tone, Opus in RTP.
QByteArray ServiceGateway::_opusPacket()
{
    std::int16_t pcm[cAudioSamples * 2];
    for (int i = 0; i < cAudioSamples; ++i) {
        // Time runs on from the RTP timestamp, so the tone continues without a jump between
        // packets.
        const double t = (static_cast<double>(_audioTimestamp) + i) / 48000.0;
        const auto sample = static_cast<std::int16_t>(std::sin(2.0 * M_PI * 440.0 * t) * 6000.0);
        pcm[2 * i] = sample;
        pcm[2 * i + 1] = sample;
    }
    unsigned char encoded[1500];
    const int size = opus_encode(_opus, pcm, cAudioSamples, encoded, sizeof encoded);
    QByteArray packet(12, '\0');
    packet[0] = char(0x80);
    // The marker is the top bit and the payload type the low seven: type 111 with the marker gives
    // 0xEF.
    packet[1] = char((_script.audioMarker ? 0x80 : 0) | (_script.audioPayloadType & 0x7F));
    packet[2] = char(_audioSequence >> 8);
    packet[3] = char(_audioSequence & 0xFF);
    for (int i = 0; i < 4; ++i)
        packet[4 + i] = char(_audioTimestamp >> (24 - 8 * i));
    packet[8] = 0x12;
    packet[9] = 0x34;
    ++_audioSequence;
    // Counts samples per channel, so it grows by 960 although the stereo buffer holds 1920 values.
    _audioTimestamp += cAudioSamples;
    // If encoding fails, the packet is the bare 12-byte header, and sequence and timestamp have
    // still advanced.
    if (size > 0)
        packet.append(reinterpret_cast<const char*>(encoded), size);
    return packet;
}

} // namespace Peers
