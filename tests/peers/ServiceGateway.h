#pragma once

#include "peers/Ndt7Peer.h"
#include "peers/ServiceScript.h"
#include "peers/SilentPort.h"
#include "peers/UdpMediaPeer.h"
#include "peers/VideoDatagramBuilder.h"
#include "peers/VideoSender.h"
#include "peers/WsPeer.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct OpusEncoder;

namespace Peers {

// One stream gateway of the local service: the control websocket (which also echoes the
// gateway pings), ndt7 on port 4443 of its own address, and the media host on 127.0.0.1 with
// its video sender. A thread of its own plays the script for each session that opens: the
// media description, the settings datagrams and the MTU probe, the status request, the
// stream settings and key, then video (FEC, AES) and Opus audio in RTP until the session ends.
// Every public method may be called from any thread.
class ServiceGateway
{
public:
    explicit ServiceGateway(const GatewayScript& script, const std::vector<QByteArray>& accessUnits);
    ~ServiceGateway();
    ServiceGateway(const ServiceGateway&) = delete;
    ServiceGateway& operator=(const ServiceGateway&) = delete;

    // False when a socket the script needs could not be opened. Twins differ only in their
    // names: the gateway takes the port given when it is free on its address.
    bool start(quint16 port = 0);
    void stop();

    const GatewayScript& script() const { return _script; }
    // "https://<name>:<port>", as the gateway list names it.
    QByteArray url() const;
    WsPeer& control() { return *_control; }
    UdpMediaPeer& media() { return _media; }
    VideoSender& video() { return _video; }
    bool ndt7Listening() const { return _ndtListening; }
    quint16 ndt7Port() const { return _ndt.port(); }
    // The stream key the gateway hands out, as hex.
    std::string keyText() const { return _builder.keyText(); }

    // Sessions whose control channel opened here, and video frames sent in the current one.
    int sessions() const { return _sessions.load(); }
    int framesSent() const { return _framesSent.load(); }
    // When the last datagram of that frame (its group number) left, by the steady clock.
    std::optional<std::chrono::steady_clock::time_point> frameSentAt(int group) const;
    // Sends a control message on the session's socket.
    bool sendControl(const QByteArray& json);
    // The gateway goes away now, as vanishAfterFrames has it.
    void vanish() { _closeListener.store(true); }
    // The gateway goes away now, and its port then drops every connection attempt, so
    // probes wait out their limit.
    void goSilent() { _silenceSession.store(true); }
    // From now on the groups of these access units (their places in the video loop) lose,
    // each time the loop sends them, one shard more than their parity covers, so only the
    // host's resend completes them; none stops it.
    void breakUnits(std::vector<int> units);
    // The groups broken so far, and the sequence numbers left out of them in that order.
    int brokenGroups() const;
    std::vector<int> brokenSequences() const;

private:
    enum class Phase { Idle, WaitMediaPings, WaitRelay, WaitStatus, WaitKeyOk, Media, Stalled };

    void _run();
    void _onFrame(const WsPeer::Frame& frame);
    void _beginSession();
    void _sendMedia();
    QByteArray _opusPacket();

    GatewayScript _script;
    std::vector<QByteArray> _units;
    std::unique_ptr<WsPeer> _control;
    quint16 _controlPort = 0;
    std::atomic<int> _pings{0};
    std::atomic<bool> _closeListener{false};
    std::atomic<bool> _goSilent{false};
    std::atomic<bool> _silenceSession{false};
    std::unique_ptr<SilentPort> _silent;
    Ndt7Peer _ndt;
    UdpMediaPeer _media;
    VideoSender _video;
    VideoDatagramBuilder _builder;
    OpusEncoder* _opus = nullptr;
    bool _ndtListening = false;

    std::thread _thread;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _sessions{0};
    std::atomic<int> _framesSent{0};
    // Runner thread only.
    Phase _phase = Phase::Idle;
    int _sessionConnection = 0;
    int _nextUnit = 0;
    std::chrono::steady_clock::time_point _nextVideo;
    std::chrono::steady_clock::time_point _nextAudio;
    std::uint16_t _audioSequence = 0;
    std::uint32_t _audioTimestamp = 0;
    mutable std::mutex _sentLock;
    std::map<int, std::chrono::steady_clock::time_point> _sentAt;
    mutable std::mutex _brokenLock;
    std::vector<int> _brokenUnits;
    std::vector<int> _brokenSequences;
    int _brokenGroups = 0;
};

} // namespace Peers
