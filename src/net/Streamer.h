#pragma once

#include "net/UDPReceiver.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(streamer)

namespace Core {
class IBaseDecoder;
}

namespace Core::Net {
class UDPControl;
namespace Websocket {
class IClientInfo;
}
} // namespace Core::Net

namespace Core::Net::Streaming {

// The media half of a session: two UDP sockets towards the media server, the path-opening
// pings, the settings pair for the control websocket, MTU probes, and from the moment
// both media carry binary data every datagram handed unchanged to its consumer.
class Streamer : public QObject
{
    Q_OBJECT
public:
    Streamer(Core::Net::Websocket::IClientInfo* clientInfo, QObject* parent = nullptr);
    ~Streamer() override;

    void init(const std::string& address, unsigned audioPort, unsigned videoPort);
    void start();
    void stop();
    void closeAudio();
    void closeVideo();
    void setDecoders(Core::IBaseDecoder* audio, Core::IBaseDecoder* video);
    std::pair<std::string, std::string> jsonPortInfo() const;
    void resetStreamTimers() const;

    void sendKeepalive();
    void sendCursorPosition(double x, double y, int offsetX, int offsetY, bool visible);
    void sendPadAxis(unsigned padId, unsigned axis, short value);
    void sendLostKeyFrame();

    unsigned localAudioPort() const { return _localAudioPort; }
    unsigned localVideoPort() const { return _localVideoPort; }

    // For the whole life of the streamer: which kinds of datagram ever arrived.
    std::atomic<bool> audioSettingsSeen{false};
    std::atomic<bool> videoSettingsSeen{false};
    std::atomic<bool> audioDataSeen{false};
    std::atomic<bool> videoDataSeen{false};

    // Datagrams handed to their consumers, per medium; the statistics panel shows both.
    std::atomic<std::uint64_t> audioDatagrams{0};
    std::atomic<std::uint64_t> videoDatagrams{0};
    std::uint64_t receivedDatagrams() const { return audioDatagrams.load() + videoDatagrams.load(); }
    // Largest MTU probe since the last start; 0 = none.
    std::atomic<std::uint16_t> bestVideoPayload{0};

signals:
    void jsonReceived();
    void dataStarted();
    void videoStarted();
    void streamOutOfPackets();
    void needStop();

private:
    enum class Medium { Audio, Video };

    // What one medium keeps between its receive thread and the GUI thread.
    struct Side
    {
        std::string settingsText;
        bool settingsStored = false;
        std::atomic<bool> binary{false};
        bool switched = false;
        // Read only by the medium's own receive thread; set there at the switch and
        // cleared by start while no receive thread runs.
        bool handOff = false;
    };

    void _sendPings();
    bool _observeMtuProbe(const char* data, unsigned length);
    void _readSettings(Medium medium, const char* data, unsigned length);
    void _audioEntry(const char* data, unsigned length);
    void _videoEntry(const char* data, unsigned length);
    void _handOff(Medium medium, const char* data, unsigned length);
    void _onSilence(Medium medium);
    void _close(Medium medium);
    std::shared_ptr<UDPControl> _audioControl() const;
    std::shared_ptr<UDPControl> _videoControl() const;
    unsigned _udpWorker(UDPReceiver* receiver, unsigned avoidPort, UDPReceiver::PacketFn fn);

    Side& _side(Medium medium) { return medium == Medium::Audio ? _audio : _video; }

    std::string _serverAddress;
    QHostAddress _serverHost;
    UDPReceiver* _audioReceiver;
    UDPReceiver* _videoReceiver;
    std::shared_ptr<UDPControl> _videoCtl;
    std::shared_ptr<UDPControl> _audioCtl;
    mutable std::mutex _controlLock;
    Side _audio;
    Side _video;
    Core::IBaseDecoder* _audioDecoder = nullptr;
    Core::IBaseDecoder* _videoDecoder = nullptr;
    Core::Net::Websocket::IClientInfo* _clientInfo;
    unsigned _audioPort = 0;
    unsigned _videoPort = 0;
    unsigned _localAudioPort = 0;
    unsigned _localVideoPort = 0;
    bool _stopping = false;
};

} // namespace Core::Net::Streaming
