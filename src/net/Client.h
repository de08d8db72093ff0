#pragma once

#include "net/GamepadCodes.h"
#include "net/IClientInfo.h"
#include "net/LoopSocket.h"
#include "net/WSClientMessage.h"

#include <QLoggingCategory>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(wsClient)

namespace Core::Net::Websocket {

// The control-protocol client: the session websocket to the stream host with every
// message in both directions, the host's twin, and the game-queue socket.
class Client : public QObject, public IClientInfo
{
    Q_OBJECT
public:
    struct StreamDesc
    {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint32_t languageCode = 0;
        std::uint32_t sensitivity = 0;
        std::string applicationName;
    };

    struct MediaTarget
    {
        std::string address;
        std::uint32_t audioPort = 0;
        std::uint32_t videoPort = 0;
    };

    struct RoundTrips
    {
        std::vector<std::int32_t> mouse;
        std::vector<std::int32_t> keyboard;
        std::vector<std::int32_t> controller;
    };

    // What a request message changes; sent as its "action".
    enum Request : int {
        Bitrate = 0,
        Framerate = 1,
        Redundancy = 2,
    };

    // Waits that tests shorten; the defaults are the protocol's.
    struct Timings
    {
        int fastConnectMs = 2000;
        int slowConnectMs = 5000;
        int queueConnectMs = 5000;
        int keepAliveMs = 3000;
        int keepAliveMisses = 3;
    };

    explicit Client(QObject* parent = nullptr);
    ~Client() override;

    void setTimings(const Timings& timings);

    // Session socket.
    bool startCloudConversation(const std::string& host, const std::string& port, const std::string& query, int width,
                                int height, bool fastConnect, float refreshRate);
    void stop();
    bool isConnected() const override;
    std::uint32_t getIdCmd() const override;
    void sendRawMessage(const nlohmann::json& message);
    // Messages sent later on the client's own thread leave no sooner than pause after the
    // ones before them, in their order, without that thread ever waiting; messages of other
    // threads are not held. The client's own thread only.
    void pauseSends(std::chrono::milliseconds pause);

    // Set when the session socket opens; cleared by the controller when a streaming
    // attempt begins.
    std::atomic<bool> wasConnected{false};

    // Stream-host twins.
    bool updateHostTwins();
    void resetTwinCounter();
    std::string getTwin(bool flip);
    std::string getTwinURL(bool flip);
    std::string getCurrentTwinURL() const;
    std::string getCurrentURL() const;
    std::string getJustHost() const;

    // Game-queue socket.
    bool startQueueConnection(const std::string& host, const std::string& port, const std::string& uid,
                              const std::string& token);
    void stopQueue();
    void sendQueuePing();
    bool isQueueConnected() const { return queueConnected; }
    bool isQueueConnecting() const { return queueConnecting; }

    // The media address and ports of the last "udpforward", read together.
    MediaTarget mediaTarget() const;

    std::int32_t statRTT() const;
    std::vector<std::int32_t> mouseRTT() const;
    std::vector<std::int32_t> keyboardRTT() const;
    std::vector<std::int32_t> controllerRTT() const;
    // The latest mouse round trip; the statistics' taking of the samples leaves it.
    std::int32_t firstMouseRTT() const;
    void resetRTTs();
    // The samples so far, cleared in the same step: one arriving meanwhile is never lost.
    RoundTrips takeRTTs();

    // Session and stream senders.
    bool requestKeyFrame();
    void sendLocalPortInfo(const std::string& first, const std::string& second);
    void sendImHere();
    void sendCloseSession();
    void sendEnableMic(bool enabled);
    void sendWindowActivity(bool visible, bool focus);
    void sendEncryptionKeyOk();
    void sendBandwidth(unsigned value);
    void sendFramerate(unsigned value);
    void sendStatus(const std::string& ver, const std::string& gpu, int proto, const std::string& codec, int bitrateMax,
                    int bitrateTest, int framerateMax, int framerateTest, int mtu);
    void sendEnableRemoteDebug(bool enable, bool trace);
    // True when every message of the list was handed to the open socket.
    bool requestMissingPackets(const std::vector<int>& ids);
    void sendRefreshRate(float hz);
    void sendScreenSize(const QSize& size);
    void sendTraceroute(const nlohmann::json& route);
    void sendRequest(Request what, float value);
    void sendBitrateMax(int mbit);
    void sendFramerateMax(int fps);
    void sendNSBitrate(float lossFrame, float lossPacket, float realBitrate, unsigned decodedFrames,
                       unsigned realFrames, unsigned receivedFrames, unsigned rsBufSize, unsigned stage1,
                       unsigned stage2, unsigned stage3, unsigned stage4, unsigned total);

    // Input senders.
    void sendKey(bool pressed, unsigned scancode);
    // Whether the host was last told that the key is down, as the messages sent so far
    // (those still held by a pause included) leave it.
    bool isKeyPressed(unsigned scancode) const;
    void releasePressedKeys(bool recovery);
    void sendKeyboardConnected();
    void sendKeyboardLayout(unsigned code);
    void sendClipboard(const std::string& text);
    void sendMouseConnected();
    void sendCursorPosition(double x, double y, int offsetX, int offsetY, bool isVisible);
    void sendMouseButton(bool isPressed, int btn);
    void sendMouseWheel(int deltaY);
    void sendCursorMissedDefault();
    void sendCursorMissed(const std::string& name);
    void sendPadConnected(const std::string& name);
    void sendPadDisconnected(unsigned id);
    void sendPadAxis(unsigned id, Core::Controls::GamepadAxes axis, std::int16_t value);
    void sendPadButton(unsigned id, Core::Controls::GamepadButtons button, std::uint16_t value);
    void sendPadDirection(unsigned id, Core::Controls::GamepadDPs hat);

public slots:
    void doSendKeyboardConnected();

signals:
    void socketConnected();
    void descriptionReceived();
    void streamIdsReceived();
    void message(const Core::Net::WSClientMessage& message);
    void gamepadIdReceived(const std::string& name, unsigned id);
    void gamepadRumble(unsigned id, unsigned short left, unsigned short right);
    void socketClosed(unsigned code);
    void socketFailure();
    void inactivityTimer(unsigned time);
    void resendInitialKeyboard();
    void queueMessage(const QString& message);
    void queueSocketClosed(bool force, int closeCode, const QString& closeReason);

private:
    friend class ClientTwinsTest; // the twin rule is checked on names that need no lookup

    // The session socket's course. Only the open handler leaves Connecting for Open and only
    // stop leaves it for Stopping, so a stop racing the handshake is settled by one exchange.
    enum class Link { Idle, Connecting, Open, Stopping };

    // A message held by a pause; a key release among them goes back into the pressed keys
    // when it cannot be sent after all.
    struct Held
    {
        std::chrono::milliseconds pause{0}; // before the message; a pause alone has no text
        std::string text;
        std::optional<unsigned> released;
    };

    bool _sendMsg(const nlohmann::json& message);
    bool _sendStrMsg(std::string text);
    // Under sendLock: behind the messages held on the client's own thread, or at once.
    bool _route(std::string text, std::optional<unsigned> released = std::nullopt);
    bool _deliver(const std::string& text, std::optional<unsigned> released);
    void _releaseHeld();
    void _flushHeld(bool deliver);
    // Under sendLock; the number of keys released, for the log line the caller writes once
    // it let go of the lock (a log line may wait for its console).
    std::size_t _releaseKeys(bool recovery);
    static void _logReleases(std::size_t count, bool recovery);
    void _initSocket();
    void _initQueueSocket();
    void _sendQueueMsg(const nlohmann::json& message);
    void _onQueueMsg(const std::string& text);
    void _onMsg(const std::string& text);
    void _dispatchMessage();
    void _addRoundTrip(const std::string& type, std::int64_t sentNs);
    std::string _keyText(bool pressed, unsigned scancode);
    std::vector<std::pair<unsigned, std::string>> _releaseTexts(bool recovery);
    std::string _makeTwinOf(const std::string& hostName, bool withUrl) const;
    std::string _urlOf(const std::string& name) const;

    Timings timings;

    // Guards host, port, query and twinHost.
    mutable std::mutex hostLock;
    std::string host;
    std::string port;
    std::string query;
    std::string twinHost;
    std::atomic<int> twinCounter{0};

    bool fastConnect = true;
    // Held by start and stop for their whole run, across the socket's opening and ending;
    // no sender ever takes it.
    std::recursive_mutex socketLock;
    // Every sender, start and stop take it only to look at the link and hand the text over
    // (which queues it for the socket's loop), never across a wait or a log line: senders of
    // different threads take turns here instead of dropping each other's messages. Taken
    // before the key lock.
    std::mutex sendLock;
    std::unique_ptr<LoopSocket> socket; // replaced under both locks
    std::deque<Held> held;              // under sendLock; its front is the pause running
    QTimer heldTimer;
    std::atomic<std::uint32_t> generation{0};
    std::atomic<Link> link{Link::Idle};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> ignoreNextClose{false};

    std::unique_ptr<LoopSocket> queueSocket;
    std::mutex queueLock;
    std::atomic<bool> queueConnected{false};
    std::atomic<bool> queueConnecting{false};
    std::atomic<bool> queueStopRequested{false};

    // Incoming side; lastMessage and streamDesc are touched on the socket's loop only.
    nlohmann::json lastMessage;
    StreamDesc streamDesc;
    mutable std::mutex mediaLock;
    MediaTarget media;
    mutable std::mutex rttLock;
    std::vector<std::int32_t> mouseRtts;
    std::vector<std::int32_t> keyboardRtts;
    std::vector<std::int32_t> controllerRtts;
    std::int32_t statRtt = 0;
    std::int32_t lastMouseRtt = 0;

    // Input side: the key lock and the command lock are never held together.
    mutable std::mutex keyLock;
    std::set<unsigned> pressedKeys;
    unsigned keyCounter = 0;
    mutable std::mutex cmdLock;
    std::uint32_t idCmd = 0;
};

} // namespace Core::Net::Websocket
