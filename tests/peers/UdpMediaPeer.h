#pragma once

#include <QByteArray>
#include <QHostAddress>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Peers {

// The media server end of a streaming session, for tests: an audio and a video UDP socket
// on a loopback address. A receive thread of its own records everything that arrives, so a
// test may block without running an event loop. Every public method may be called from
// any thread.
class UdpMediaPeer
{
public:
    enum Medium { Audio, Video };

    struct Datagram
    {
        Medium medium = Audio;
        QHostAddress source;
        quint16 sourcePort = 0;
        QByteArray payload;
        quint64 sequence = 0;                           // order the peer read datagrams in, over both sockets, from 1
        std::chrono::steady_clock::time_point received; // from the kernel stamp when there is one
        qint64 kernelStampNs = 0;                       // CLOCK_REALTIME when loopback handed it over; 0 when none
    };

    struct Endpoint
    {
        QHostAddress address;
        quint16 port = 0;
    };

    struct BlastStats
    {
        int sent = 0;
        int failed = 0;
        double seconds = 0; // first send to last send
        double rate() const { return seconds > 0 ? sent / seconds : 0; }
    };

    struct RtpPacket
    {
        int version = 0;
        bool padding = false;
        bool extension = false;
        bool marker = false;
        int csrcCount = 0;
        int payloadType = 0;
        uint16_t sequence = 0;
        uint32_t timestamp = 0;
        uint32_t ssrc = 0;
        std::vector<uint32_t> csrcs;
        QByteArray payload; // without header, CSRCs, extension and padding
    };

    // At and above this a blast is not paced at all.
    static constexpr int kUnpacedRate = 250000;

    // Only 127.0.0.1 and 127.0.0.2 are accepted; anything else leaves the peer unbound.
    explicit UdpMediaPeer(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
    ~UdpMediaPeer();
    UdpMediaPeer(const UdpMediaPeer&) = delete;
    UdpMediaPeer& operator=(const UdpMediaPeer&) = delete;

    bool ok() const;
    QHostAddress address() const { return m_address; }
    quint16 audioPort() const { return m_ports[Audio]; }
    quint16 videoPort() const { return m_ports[Video]; }
    quint16 port(Medium medium) const { return m_ports[medium]; }

    std::vector<Datagram> datagrams() const;
    std::vector<Datagram> datagrams(Medium medium) const;
    // Forgets the record; learned clients and the sequence count stay.
    void clearDatagrams();

    bool waitForCount(Medium medium, int count, int timeoutMs) const;
    // The predicate runs with the record locked: it must not call back into the peer.
    bool waitUntil(const std::function<bool(const std::vector<Datagram>&)>& done, int timeoutMs) const;

    // The last source seen on that socket.
    std::optional<Endpoint> client(Medium medium) const;

    // From that medium's socket to the learned client; false when none is learned yet, the
    // peer is silent, or the kernel refused.
    bool send(Medium medium, const QByteArray& bytes);
    bool send(Medium medium, const std::string& bytes);
    bool send(Medium medium, const char* bytes);
    // Targets on 127.0.0.1 or 127.0.0.2 only.
    bool sendTo(Medium medium, const QHostAddress& host, quint16 port, const QByteArray& bytes);

    // Sends count datagrams of binary(payloadBytes, seed), each from 4 bytes on starting with
    // its index as a big-endian 32-bit number, to the client learned when it starts; returns at
    // once. Paced in bursts of at most 5 ms worth; below kUnpacedRate the rate is a ceiling.
    // False when that medium's last blast is still running or no client is learned.
    bool blast(Medium medium, int payloadBytes, int datagramsPerSecond, int count, uint8_t seed = 0x5a);
    // Sends each prepared datagram once, in order.
    bool blast(Medium medium, std::vector<QByteArray> prepared, int datagramsPerSecond);
    bool waitBlastDone(int timeoutMs);
    // Of that medium's last finished blast; zero while one runs.
    BlastStats blastStats(Medium medium) const;

    // A silent peer sends nothing and running blasts end early; it still records.
    void silence();
    void resume();
    bool isSilent() const { return m_silent.load(); }

    static bool isPing(const Datagram& datagram);
    static bool isPing(const QByteArray& payload);
    // Exactly rounds pings per medium, alternating audio first, and none of the client's
    // other datagrams before the last ping. Alternation needs crossSocketOrderKnown().
    bool pingOrderOk(int rounds = 10) const;
    // Whether kernel receive stamps order datagrams across the two sockets.
    bool crossSocketOrderKnown() const { return m_stampsLive; }

    static QByteArray settingsDatagram(Medium medium);
    static QByteArray mtuProbe(int length);
    static QByteArray binary(int length, uint8_t seed);

    static std::optional<RtpPacket> parseRtp(const QByteArray& datagram);

private:
    struct BlastSlot
    {
        std::thread thread;
        bool running = false;
        BlastStats stats;
    };

    void receiveLoop();
    void drain(Medium medium);
    bool confirmKernelStamps();
    bool sendRaw(Medium medium, const Endpoint& to, const QByteArray& bytes);
    void runBlast(Medium medium, Endpoint to, std::vector<QByteArray> prepared, int rate, int count, bool indexed);
    bool startBlast(Medium medium, std::vector<QByteArray> prepared, int rate, int count, bool indexed);

    QHostAddress m_address;
    std::array<int, 2> m_fds{{-1, -1}};
    std::array<quint16, 2> m_ports{{0, 0}};
    int m_wake[2] = {-1, -1};
    std::thread m_receiver;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_silent{false};
    bool m_stampsLive = false;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    std::vector<Datagram> m_datagrams;
    std::array<std::optional<Endpoint>, 2> m_clients;
    quint64 m_nextSequence = 1;

    mutable std::mutex m_blastMutex;
    std::condition_variable m_blastEnded;
    std::array<BlastSlot, 2> m_blasts;
};

} // namespace Peers
