/*
 * Exercises the UDP test peer and the foreign sender against real loopback sockets, with no mocks
 * in between. A plain client socket sends first, the peer learns its address from that datagram,
 * and replies or blasts then come back to be read in batches. Tests therefore wait for the peer to
 * record a datagram before they send from it, as a medium without a known client refuses to send.
 * The remaining checks are pure: message builders, and an RTP parser fed with packets assembled
 * byte by byte. Timing checks leave slack for busy machines.
 */
#include "peers/ForeignSender.h"
#include "peers/UdpMediaPeer.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using Peers::ForeignSender;
using Peers::UdpMediaPeer;

using Clock = std::chrono::steady_clock;

namespace {

// The length is given because the literal holds a NUL: without it the array would end after "ping"
// and lose the last two of its 6 bytes.
const QByteArray kPing("ping\x00\x01", 6);
const QByteArray kKeepalive(R"({"type":"keepalive"})");

// One datagram as the client saw it, with address and port already in host byte order.
struct Received
{
    QHostAddress source;
    quint16 port = 0;
    QByteArray bytes;
    // Taken after the read returns and shared by the whole batch, so datagrams read together carry
    // equal times.
    Clock::time_point at;
};

// A bare client-side UDP socket on 127.0.0.1.
class ClientSocket
{
public:
    // Port 0 lets the kernel pick a free port, and getsockname reads it back so that tests can run
    // side by side. A receiveBuffer of 0 keeps the system default.
    explicit ClientSocket(int receiveBuffer = 0)
    {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // SO_RCVBUFFORCE may exceed the system limit but needs privilege. When it is refused,
        // SO_RCVBUF asks for the same size and the kernel caps it silently, which is why
        // receiveBuffer() exists to tell what was granted.
        if (receiveBuffer > 0 &&
            setsockopt(m_fd, SOL_SOCKET, SO_RCVBUFFORCE, &receiveBuffer, sizeof receiveBuffer) != 0)
            setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in sa = to(0);
        socklen_t len = sizeof sa;
        bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&sa), &len);
        m_port = ntohs(sa.sin_port);
        // Wires each message slot to its own slice of the buffer and its own source address. The
        // headers hold raw pointers into the other vectors, so none of these vectors may be
        // resized later, and copying the socket is deleted.
        for (size_t i = 0; i < kBurst; ++i) {
            m_iovecs[i] = {m_buffers.data() + i * kBufferBytes, kBufferBytes};
            m_headers[i].msg_hdr.msg_name = &m_sources[i];
            m_headers[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
            m_headers[i].msg_hdr.msg_iov = &m_iovecs[i];
            m_headers[i].msg_hdr.msg_iovlen = 1;
        }
    }
    ~ClientSocket() { close(m_fd); }
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;

    quint16 port() const { return m_port; }

    // Linux reports twice the size that was set, as it counts its own bookkeeping, so expect a
    // larger number than the constructor asked for.
    int receiveBuffer() const
    {
        int size = 0;
        socklen_t len = sizeof size;
        getsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &size, &len);
        return size;
    }

    // True only if the kernel took the whole datagram. It says nothing about arrival, so tests
    // wait on the receiving side.
    bool sendTo(quint16 port, const QByteArray& bytes)
    {
        const sockaddr_in sa = to(port);
        return sendto(m_fd, bytes.constData(), size_t(bytes.size()), 0, reinterpret_cast<const sockaddr*>(&sa),
                      sizeof sa) == bytes.size();
    }

    // A burst of one. An empty result means that nothing could be read within timeoutMs; an empty
    // datagram still gives a value, with empty bytes.
    std::optional<Received> receive(int timeoutMs)
    {
        std::vector<Received> one;
        if (receiveBurst(&one, 1, timeoutMs) == 0)
            return std::nullopt;
        return std::move(one.front());
    }

    // Appends up to max queued datagrams, waiting up to timeoutMs only when none is queued.
    // Batched reads keep a blast drained even when this thread gets little CPU.
    int receiveBurst(std::vector<Received>* out, int max, int timeoutMs)
    {
        // There are only kBurst slots, so a larger request is cut to 64 and the caller has to
        // loop, as receiveMany does.
        const int n = std::min(max, kBurst);
        // The first read does not wait, which saves a poll call per batch while data is queued. An
        // empty queue and an error both give -1 and fall through to the poll.
        int got = recvmmsg(m_fd, m_headers.data(), unsigned(n), MSG_DONTWAIT, nullptr);
        if (got <= 0) {
            pollfd pfd{m_fd, POLLIN, 0};
            if (poll(&pfd, 1, timeoutMs) != 1)
                return 0;
            // Still non-blocking: poll can report a datagram that the kernel then discards, and a
            // blocking read would hang past the time-out.
            got = recvmmsg(m_fd, m_headers.data(), unsigned(n), MSG_DONTWAIT, nullptr);
        }
        const Clock::time_point now = Clock::now();
        for (int i = 0; i < got; ++i) {
            const sockaddr_in& from = m_sources[size_t(i)];
            // Slot i starts at i * 16384, and msg_len gives the bytes really received, so stale
            // data from an earlier, longer datagram is left out. The bytes are copied because the
            // next read reuses the slot.
            out->push_back({QHostAddress(ntohl(from.sin_addr.s_addr)), ntohs(from.sin_port),
                            QByteArray(m_buffers.data() + size_t(i) * kBufferBytes, int(m_headers[size_t(i)].msg_len)),
                            now});
        }
        // Addresses are rewritten by every read.
        for (auto& header : m_headers)
            header.msg_hdr.msg_namelen = sizeof(sockaddr_in);
        // Turns a failed second read, -1, into 0, so that callers see one value for "nothing
        // came".
        return std::max(got, 0);
    }

private:
    // Builds a loopback address in network byte order. Port 0 serves the constructor's bind, and a
    // real port serves as a destination.
    static sockaddr_in to(quint16 port)
    {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sa.sin_port = htons(port);
        return sa;
    }

    static constexpr int kBurst = 64;
    // A longer datagram would be cut to this size without an error. With 64 slots the buffer takes
    // 1 MiB per socket.
    static constexpr size_t kBufferBytes = 16384; // above any datagram these tests send

    int m_fd = -1;
    quint16 m_port = 0;
    std::vector<char> m_buffers = std::vector<char>(kBurst * kBufferBytes);
    std::vector<iovec> m_iovecs = std::vector<iovec>(kBurst);
    std::vector<sockaddr_in> m_sources = std::vector<sockaddr_in>(kBurst);
    std::vector<mmsghdr> m_headers = std::vector<mmsghdr>(kBurst);
};

// Uses the steady clock, so a change of the system time can't distort the measured waits.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reads the first four bytes as a big-endian number: 00 00 01 02 gives 258. The caller must make
// sure that four bytes are there.
quint32 indexOf(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

// Receives until count arrived, idleMs passed without any, or totalMs passed.
std::vector<Received> receiveMany(ClientSocket& socket, int count, int idleMs, int totalMs)
{
    std::vector<Received> out;
    // Callers may pass a count far above what they expect, just to catch extras, so the
    // reservation is capped.
    out.reserve(size_t(std::min(count, 100000)));
    const Clock::time_point start = Clock::now();
    // The total limit is checked between bursts only, so the call can overrun totalMs by up to one
    // idleMs. Each burst asks for no more than is still wanted, so out never exceeds count.
    while (int(out.size()) < count && secondsSince(start) * 1000 < totalMs)
        if (socket.receiveBurst(&out, count - int(out.size()), idleMs) == 0)
            break;
    return out;
}

// Looks for either word anywhere in the bytes. Binary test payloads must contain neither, so that
// they can't pass for a settings message.
bool holdsText(const QByteArray& bytes)
{
    return bytes.contains("type") || bytes.contains("settings");
}

} // namespace

TEST(UdpMediaPeer, PingOrderIsJudgedBySendOrder)
{
    using Sends = std::vector<std::pair<UdpMediaPeer::Medium, QByteArray>>;
    // Builds n rounds of one ping per medium, so ten rounds make 20 sends.
    auto rounds = [](int n, bool videoFirst) {
        Sends sends;
        for (int i = 0; i < n; ++i) {
            sends.emplace_back(videoFirst ? UdpMediaPeer::Video : UdpMediaPeer::Audio, kPing);
            sends.emplace_back(videoFirst ? UdpMediaPeer::Audio : UdpMediaPeer::Video, kPing);
        }
        return sends;
    };
    Sends keepaliveAmongPings = rounds(10, false);
    // Index 7 is the video ping of the fourth round, so the keepalive lands between that round's
    // two pings and 13 pings still follow it.
    keepaliveAmongPings.insert(keepaliveAmongPings.begin() + 7, {UdpMediaPeer::Video, kKeepalive});
    Sends keepaliveAfterPings = rounds(10, false);
    keepaliveAfterPings.emplace_back(UdpMediaPeer::Audio, kKeepalive);
    Sends audioTwice = rounds(10, false);
    // Sends 3 and 4 are a video and an audio ping. Swapped, the start reads audio, video, audio,
    // audio, video, video, while the totals per medium stay right, so only the order can fail this
    // case.
    std::swap(audioTwice[3], audioTwice[4]);

    const struct
    {
        const char* name;
        Sends sends;
        bool ok;
    } cases[] = {
        {"ten rounds, audio first", rounds(10, false), true},
        {"ten rounds, then keepalive", keepaliveAfterPings, true},
        {"ten rounds, video first", rounds(10, true), false},
        {"nine rounds", rounds(9, false), false},
        {"eleven rounds", rounds(11, false), false},
        {"audio twice in a row", audioTwice, false},
        {"keepalive before the last ping", keepaliveAmongPings, false},
    };
    for (const auto& c : cases) {
        // A new peer for each case, because recorded datagrams add up and would spoil the count of
        // the next one.
        UdpMediaPeer peer;
        ASSERT_TRUE(peer.ok());
        // The two media arrive on separate sockets, so their relative order is meaningful only
        // once the peer can compare receive times across them. Without that, the verdicts below
        // would prove nothing.
        ASSERT_TRUE(peer.crossSocketOrderKnown()) << "kernel receive stamps never went live";
        ClientSocket audio, video;
        for (const auto& [medium, bytes] : c.sends)
            ASSERT_TRUE((medium == UdpMediaPeer::Audio ? audio : video).sendTo(peer.port(medium), bytes));
        // Judging earlier could see a prefix of the sequence: the eleven-round case would look
        // like ten good rounds.
        ASSERT_TRUE(peer.waitUntil([&](const auto& all) { return all.size() >= c.sends.size(); }, 2000)) << c.name;
        EXPECT_EQ(peer.pingOrderOk(), c.ok) << c.name;
        // A ping is recognised by its payload, so the keepalives in the mixed cases must not count
        // as one.
        for (const auto& d : peer.datagrams())
            EXPECT_EQ(UdpMediaPeer::isPing(d), d.payload == kPing) << c.name;
    }
}

TEST(UdpMediaPeer, LearnsTheClientAndRepliesToIt)
{
    UdpMediaPeer peer;
    ASSERT_TRUE(peer.ok());
    EXPECT_EQ(peer.address(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_NE(peer.audioPort(), 0);
    EXPECT_NE(peer.videoPort(), 0);
    EXPECT_NE(peer.audioPort(), peer.videoPort());
    // No datagram has arrived yet, so there is no client to send to and the call must fail instead
    // of guessing a target.
    EXPECT_FALSE(peer.send(UdpMediaPeer::Audio, UdpMediaPeer::settingsDatagram(UdpMediaPeer::Audio)));
    EXPECT_FALSE(peer.client(UdpMediaPeer::Video));

    ClientSocket audio, video;
    ASSERT_TRUE(audio.sendTo(peer.audioPort(), kKeepalive));
    ASSERT_TRUE(video.sendTo(peer.videoPort(), kPing));
    // Both waits must finish before the snapshot below, which expects exactly one datagram per
    // medium.
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Audio, 1, 2000));
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Video, 1, 2000));

    const auto recorded = peer.datagrams();
    ASSERT_EQ(recorded.size(), 2u);
    for (const auto& d : recorded) {
        // The expected values are picked by medium and not by position, so the loop doesn't depend
        // on which of the two was recorded first.
        const bool isAudio = d.medium == UdpMediaPeer::Audio;
        EXPECT_EQ(d.source, QHostAddress(QHostAddress::LocalHost));
        EXPECT_EQ(d.sourcePort, isAudio ? audio.port() : video.port());
        EXPECT_EQ(d.payload, isAudio ? kKeepalive : kPing);
        EXPECT_NE(d.kernelStampNs, 0);
    }
    // Sequence numbers must rise strictly, while two receive times may be equal if the clock
    // doesn't advance between them.
    EXPECT_LT(recorded[0].sequence, recorded[1].sequence);
    EXPECT_LE(recorded[0].received, recorded[1].received);
    EXPECT_EQ(peer.client(UdpMediaPeer::Audio)->port, audio.port());

    ASSERT_TRUE(peer.send(UdpMediaPeer::Audio, UdpMediaPeer::settingsDatagram(UdpMediaPeer::Audio)));
    ASSERT_TRUE(peer.send(UdpMediaPeer::Video, std::string("video reply")));
    auto reply = audio.receive(2000);
    ASSERT_TRUE(reply);
    // Replies must leave from the port the client sent to, as a client may tell the media apart by
    // source port.
    EXPECT_EQ(reply->port, peer.audioPort());
    EXPECT_EQ(reply->bytes, UdpMediaPeer::settingsDatagram(UdpMediaPeer::Audio));
    reply = video.receive(2000);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->port, peer.videoPort());
    EXPECT_EQ(reply->bytes, QByteArray("video reply"));

    // The last source wins.
    ClientSocket moved;
    ASSERT_TRUE(moved.sendTo(peer.audioPort(), kKeepalive));
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Audio, 2, 2000));
    EXPECT_EQ(peer.client(UdpMediaPeer::Audio)->port, moved.port());
    ASSERT_TRUE(peer.send(UdpMediaPeer::Audio, "to the new port"));
    reply = moved.receive(2000);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->bytes, QByteArray("to the new port"));
    // The old socket has already read its settings reply, so its queue is empty and anything that
    // came now would be a misdirected send. The 50 ms wait is spent in full on success.
    EXPECT_FALSE(audio.receive(50));

    // An explicit target needs no learned client and must not replace one. The audio client's
    // socket gets this from the video port, which shows that the medium selects only the sending
    // side.
    ASSERT_TRUE(peer.sendTo(UdpMediaPeer::Video, QHostAddress(QHostAddress::LocalHost), audio.port(), "direct"));
    reply = audio.receive(2000);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->port, peer.videoPort());
    EXPECT_EQ(reply->bytes, QByteArray("direct"));

    EXPECT_EQ(peer.datagrams(UdpMediaPeer::Audio).size(), 2u);
    EXPECT_EQ(peer.datagrams(UdpMediaPeer::Video).size(), 1u);
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(peer.waitForCount(UdpMediaPeer::Video, 2, 50));
    // The failed wait must really last: 45 ms instead of 50 leaves room for timer rounding.
    EXPECT_GE(secondsSince(start), 0.045);
}

TEST(UdpMediaPeer, BuildersMakeWhatTheySay)
{
    for (auto medium : {UdpMediaPeer::Audio, UdpMediaPeer::Video}) {
        const QByteArray settings = UdpMediaPeer::settingsDatagram(medium);
        EXPECT_TRUE(settings.contains("type") && settings.contains("settings"));
        const QJsonObject json = QJsonDocument::fromJson(settings).object();
        EXPECT_EQ(json.value("type").toString(), QStringLiteral("settings"));
        EXPECT_EQ(json.value("medium").toString(), medium == UdpMediaPeer::Audio ? "audio" : "video");
        EXPECT_GT(json.value("ssrc").toInt(), 0);
        EXPECT_FALSE(UdpMediaPeer::isPing(settings));
    }

    // The eight-byte marker is never cut, so lengths below 8 still give 8 bytes: 0 gives 8, 9
    // gives 9, and 1600 stays 1600.
    for (int length : {0, 8, 9, 576, 1400, 1600}) {
        const QByteArray probe = UdpMediaPeer::mtuProbe(length);
        EXPECT_EQ(probe.size(), std::max(length, 8));
        EXPECT_TRUE(probe.startsWith("VTRLPMTU"));
        EXPECT_FALSE(holdsText(probe)) << length;
    }

    const std::pair<int, uint8_t> sizes[] = {{0, 0}, {1, 7}, {4, 0x7b}, {1400, 1}, {1600, 2}};
    for (const auto& [length, seed] : sizes) {
        EXPECT_EQ(UdpMediaPeer::binary(length, seed).size(), length);
        // The same length and seed must give the same bytes, as receivers rebuild the expected
        // payload instead of storing it.
        EXPECT_EQ(UdpMediaPeer::binary(length, seed), UdpMediaPeer::binary(length, seed));
    }
    QByteArray previous;
    // Tries all 256 seeds, since one unlucky seed could spell a word or start like JSON. Each
    // result is compared with the one before it; seed 0 is compared with an empty array.
    for (int seed = 0; seed < 256; ++seed) {
        const QByteArray bytes = UdpMediaPeer::binary(1600, uint8_t(seed));
        EXPECT_FALSE(holdsText(bytes)) << seed;
        EXPECT_NE(bytes.at(0), '{') << seed;
        EXPECT_NE(bytes, previous) << seed;
        previous = bytes;
    }
}

TEST(UdpMediaPeer, PacedBlastArrivesWhole)
{
    // 20000 datagrams at 200000 per second take about 0.1 s and carry 28,000,000 bytes, which fits
    // in the 32 MiB requested for the client below.
    constexpr int kCount = 20000, kBytes = 1400, kRate = 200000;
    UdpMediaPeer peer;
    ASSERT_TRUE(peer.ok());
    // Room for the whole blast, however slowly an instrumented or busy test reads it.
    ClientSocket client(32 * 1024 * 1024);
    ASSERT_TRUE(client.sendTo(peer.videoPort(), kPing));
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Video, 1, 2000));
    EXPECT_FALSE(peer.blast(UdpMediaPeer::Audio, kBytes, kRate, kCount)) << "no audio client learned";

    ASSERT_TRUE(peer.blast(UdpMediaPeer::Video, kBytes, kRate, kCount));
    // Works because blast() returns while the sending still runs: the second call comes well
    // within the 0.1 s of the first.
    EXPECT_FALSE(peer.blast(UdpMediaPeer::Video, kBytes, kRate, kCount)) << "one blast per medium at a time";
    // Reading goes on during the blast, and ends early after 500 ms without data, so lost
    // datagrams cost half a second and not a hang.
    const std::vector<Received> got = receiveMany(client, kCount, 500, 5000);
    ASSERT_TRUE(peer.waitBlastDone(5000));

    // Each blast datagram starts with a four-byte index, and the rest is the pattern for seed
    // 0x5a. Skipping four bytes on both sides compares only the fixed part.
    const QByteArray body = UdpMediaPeer::binary(kBytes, 0x5a).mid(4);
    std::vector<bool> seen(kCount);
    int unique = 0;
    for (const Received& r : got) {
        ASSERT_EQ(r.bytes.size(), kBytes);
        ASSERT_EQ(r.port, peer.videoPort());
        ASSERT_EQ(r.bytes.mid(4), body);
        const quint32 index = indexOf(r.bytes);
        // Guards the access to seen below: an index out of range would write past the vector.
        ASSERT_LT(index, quint32(kCount));
        // Counts an index once, so duplicates can't hide losses.
        unique += seen[index] ? 0 : 1;
        seen[index] = true;
    }
    const UdpMediaPeer::BlastStats stats = peer.blastStats(UdpMediaPeer::Video);
    // With fewer than two datagrams there is no interval to divide by, so the rate is printed as
    // 0.
    const double receiveSeconds =
        got.size() > 1 ? std::chrono::duration<double>(got.back().at - got.front().at).count() : 0;
    std::printf("[ blast    ] sent %d in %.1f ms = %.0f/s (target %d/s); received %d of %d at %.0f/s, "
                "receive buffer %d\n",
                stats.sent, stats.seconds * 1000, stats.rate(), kRate, unique, kCount,
                receiveSeconds > 0 ? (got.size() - 1) / receiveSeconds : 0.0, client.receiveBuffer());
    EXPECT_EQ(stats.sent, kCount);
    EXPECT_EQ(stats.failed, 0);
    // Every datagram left the peer; on a machine busy with the rest of the suite the
    // kernel may still drop a few at the receiving socket.
    EXPECT_GE(unique, kCount * 90 / 100);
    // Paced, not flooded: the last datagram is due (count - 1) / rate after the first.
    EXPECT_GE(stats.seconds, 0.95 * (kCount - 1) / kRate);
    EXPECT_LE(stats.rate(), 1.05 * kRate);
}

TEST(UdpMediaPeer, UnpacedAndPreparedBlastsSendExactlyTheirCount)
{
    UdpMediaPeer peer;
    ClientSocket client(4 * 1024 * 1024);
    ASSERT_TRUE(client.sendTo(peer.audioPort(), kPing));
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Audio, 1, 2000));

    // With no pacing the 300 datagrams leave in one rush, so the client asks for a larger buffer
    // than the default.
    ASSERT_TRUE(peer.blast(UdpMediaPeer::Audio, 100, UdpMediaPeer::kUnpacedRate, 300));
    ASSERT_TRUE(peer.waitBlastDone(2000));
    EXPECT_EQ(peer.blastStats(UdpMediaPeer::Audio).sent, 300);
    // Asks for 1000 where 300 are due, so that surplus datagrams would be seen. The read ends
    // after 200 ms of quiet.
    EXPECT_EQ(receiveMany(client, 1000, 200, 2000).size(), 300u);

    std::vector<QByteArray> prepared;
    // Odd entries are probes of 501 to 699 bytes and even ones are patterns of 100 to 298 bytes.
    // No two are alike, so the final comparison also catches a changed order.
    for (int i = 0; i < 200; ++i)
        prepared.push_back(i % 2 ? UdpMediaPeer::mtuProbe(500 + i) : UdpMediaPeer::binary(100 + i, uint8_t(i)));
    ASSERT_TRUE(peer.blast(UdpMediaPeer::Audio, prepared, 20000));
    const std::vector<Received> got = receiveMany(client, 1000, 200, 2000);
    ASSERT_TRUE(peer.waitBlastDone(2000));
    ASSERT_EQ(got.size(), prepared.size());
    // 199 gaps at 20000 per second make 9.95 ms, less 5 percent. The stats now describe the second
    // blast, not the first.
    EXPECT_GE(peer.blastStats(UdpMediaPeer::Audio).seconds, 0.95 * 199 / 20000);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].bytes, prepared[i]) << i;
}

TEST(UdpMediaPeer, SilenceStopsEverySend)
{
    constexpr int kCount = 100000; // 50 s at this rate if never stopped
    UdpMediaPeer peer;
    ClientSocket client;
    ASSERT_TRUE(client.sendTo(peer.audioPort(), kPing));
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Audio, 1, 2000));

    ASSERT_TRUE(peer.blast(UdpMediaPeer::Audio, 200, 2000, kCount));
    // Takes 20 datagrams, about 10 ms of sending, to prove that the blast is running before it is
    // silenced.
    std::vector<Received> got = receiveMany(client, 20, 1000, 2000);
    ASSERT_EQ(got.size(), 20u);
    peer.silence();
    EXPECT_TRUE(peer.isSilent());
    ASSERT_TRUE(peer.waitBlastDone(1000));
    const UdpMediaPeer::BlastStats stats = peer.blastStats(UdpMediaPeer::Audio);
    // Under 10000 sent means that the blast was cut short and did not run out by itself.
    EXPECT_LT(stats.sent, kCount / 10);
    const std::vector<Received> rest = receiveMany(client, kCount, 200, 2000);
    // Datagrams sent before the silence may still be queued at the client. Read and queued ones
    // together must equal the peer's own count, so nothing left uncounted.
    EXPECT_EQ(int(got.size() + rest.size()), stats.sent);

    EXPECT_FALSE(peer.send(UdpMediaPeer::Audio, "x"));
    EXPECT_FALSE(peer.sendTo(UdpMediaPeer::Audio, QHostAddress(QHostAddress::LocalHost), client.port(), "x"));
    // A blast is still accepted during silence and finishes, but sends nothing, so waiting on it
    // doesn't hang.
    ASSERT_TRUE(peer.blast(UdpMediaPeer::Audio, 200, 2000, 10));
    ASSERT_TRUE(peer.waitBlastDone(1000));
    EXPECT_EQ(peer.blastStats(UdpMediaPeer::Audio).sent, 0);
    EXPECT_FALSE(client.receive(100));

    // Silent, not deaf.
    ASSERT_TRUE(client.sendTo(peer.audioPort(), kKeepalive));
    // Expects 2 because the first ping is still on record.
    EXPECT_TRUE(peer.waitForCount(UdpMediaPeer::Audio, 2, 2000));

    peer.resume();
    ASSERT_TRUE(peer.send(UdpMediaPeer::Audio, "back"));
    const auto back = client.receive(2000);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bytes, QByteArray("back"));
}

namespace {

// Builds an RTP packet field by field, without checking it, so that tests can make invalid ones. A
// negative extensionWords leaves the extension out, while 0 adds its header with no words. A
// padding of 0 adds none. At most 15 CSRCs fit in the count field.
QByteArray rtp(int version, bool marker, std::vector<uint32_t> csrcs, int extensionWords, const QByteArray& payload,
               int padding)
{
    QByteArray out;
    // RTP is big-endian, so the top byte goes first.
    auto put32 = [&out](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char(v >> shift));
    };
    // Version 2 with padding and two CSRCs gives 0x80 | 0x20 | 2 = 0xa2.
    out.append(char((version << 6) | (padding ? 0x20 : 0) | (extensionWords >= 0 ? 0x10 : 0) | int(csrcs.size())));
    out.append(char((marker ? 0x80 : 0) | 105));
    out.append(char(0xff)).append(char(0xfe));
    put32(96000);
    put32(0xdeadbeef);
    for (uint32_t c : csrcs)
        put32(c);
    if (extensionWords >= 0) {
        // The length field counts 32-bit words after this four-byte header, so 0 is valid.
        out.append(char(0xbe)).append(char(0xde)).append(char(extensionWords >> 8)).append(char(extensionWords));
        for (int i = 0; i < extensionWords; ++i)
            put32(0x11223344);
    }
    out.append(payload);
    if (padding) {
        // The last byte tells how many padding bytes there are, itself included: a padding of 4
        // adds 00 00 00 04.
        out.append(QByteArray(padding - 1, '\0'));
        out.append(char(padding));
    }
    return out;
}

} // namespace

TEST(UdpMediaPeer, ParsesRtpFixedHeaderAndSkipsTheRest)
{
    const QByteArray opus("\xfc\x01\x02opus-frame", 13);
    // The padding bit is set by hand, since the builder would add matching padding. Four bytes
    // follow the header, but the last one claims nine.
    QByteArray badPadding = rtp(2, false, {}, -1, "abc", 0);
    badPadding[0] = char(badPadding[0] | 0x20);
    badPadding.append(char(9)); // more padding than payload
    // A count of 0 is invalid, because the count byte itself is part of the padding.
    QByteArray zeroPadding = rtp(2, false, {}, -1, "abc", 0);
    zeroPadding[0] = char(zeroPadding[0] | 0x20);
    zeroPadding.append(char(0));

    // The truncated cases stop just short of a boundary: 11 of 12 header bytes, 19 of 20 with two
    // CSRCs, 14 of 16 with an extension header, and 19 of 24 with two extension words.
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool ok;
        QByteArray payload;
        std::vector<uint32_t> csrcs;
        bool marker;
    } cases[] = {
        {"minimal", rtp(2, false, {}, -1, opus, 0), true, opus, {}, false},
        {"header only", rtp(2, true, {}, -1, {}, 0), true, {}, {}, true},
        {"with CSRCs", rtp(2, false, {7, 0x01020304}, -1, opus, 0), true, opus, {7, 0x01020304}, false},
        {"with extension", rtp(2, true, {}, 3, opus, 0), true, opus, {}, true},
        {"empty extension", rtp(2, false, {}, 0, opus, 0), true, opus, {}, false},
        {"with padding", rtp(2, false, {}, -1, opus, 4), true, opus, {}, false},
        {"everything", rtp(2, true, {1, 2, 3}, 2, opus, 1), true, opus, {1, 2, 3}, true},
        {"truncated header", rtp(2, false, {}, -1, {}, 0).left(11), false, {}, {}, false},
        {"truncated CSRCs", rtp(2, false, {1, 2}, -1, {}, 0).left(19), false, {}, {}, false},
        {"truncated extension header", rtp(2, false, {}, 0, {}, 0).left(14), false, {}, {}, false},
        {"truncated extension", rtp(2, false, {}, 2, {}, 0).left(19), false, {}, {}, false},
        {"padding past payload", badPadding, false, {}, {}, false},
        {"zero padding count", zeroPadding, false, {}, {}, false},
        {"empty", {}, false, {}, {}, false},
        {"version 0", rtp(0, false, {}, -1, opus, 0), false, {}, {}, false},
        {"version 1", rtp(1, false, {}, -1, opus, 0), false, {}, {}, false},
        {"version 3", rtp(3, false, {}, -1, opus, 0), false, {}, {}, false},
    };
    for (const auto& c : cases) {
        const auto packet = UdpMediaPeer::parseRtp(c.bytes);
        // Must stop the test on a mismatch, as the checks below read the packet.
        ASSERT_EQ(packet.has_value(), c.ok) << c.name;
        if (!packet)
            continue;
        EXPECT_EQ(packet->version, 2) << c.name;
        EXPECT_EQ(packet->payloadType, 105) << c.name;
        EXPECT_EQ(packet->sequence, 0xfffe) << c.name;
        EXPECT_EQ(packet->timestamp, 96000u) << c.name;
        EXPECT_EQ(packet->ssrc, 0xdeadbeefu) << c.name;
        EXPECT_EQ(packet->marker, c.marker) << c.name;
        EXPECT_EQ(packet->csrcCount, int(c.csrcs.size())) << c.name;
        EXPECT_EQ(packet->csrcs, c.csrcs) << c.name;
        // The expected flags come from the raw first byte. Rejected cases have left the loop by
        // now, so the empty input is never indexed.
        EXPECT_EQ(packet->extension, bool(c.bytes[0] & 0x10)) << c.name;
        EXPECT_EQ(packet->padding, bool(c.bytes[0] & 0x20)) << c.name;
        EXPECT_EQ(packet->payload, c.payload) << c.name;
    }
}

TEST(ForeignSender, SendsFromAnotherLoopbackAddress)
{
    ForeignSender foreign;
    ASSERT_TRUE(foreign.ok());
    EXPECT_EQ(foreign.address(), QHostAddress(QStringLiteral("127.0.0.2")));
    EXPECT_NE(foreign.port(), 0);

    // The client socket is not connected, so the kernel hands it datagrams from any source. It is
    // up to the receiver to tell them apart.
    ClientSocket client;
    ASSERT_TRUE(foreign.send(client.port(), UdpMediaPeer::settingsDatagram(UdpMediaPeer::Video)));
    const auto got = client.receive(2000);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->source, QHostAddress(QStringLiteral("127.0.0.2")));
    EXPECT_EQ(got->port, foreign.port());
    EXPECT_EQ(got->bytes, UdpMediaPeer::settingsDatagram(UdpMediaPeer::Video));

    UdpMediaPeer peer;
    // The result counts the datagrams sent, so 2 means both.
    EXPECT_EQ(foreign.sendAll(peer.videoPort(), {UdpMediaPeer::mtuProbe(1200), UdpMediaPeer::binary(900, 3)}), 2);
    ASSERT_TRUE(peer.waitForCount(UdpMediaPeer::Video, 2, 2000));
    for (const auto& d : peer.datagrams(UdpMediaPeer::Video)) {
        EXPECT_EQ(d.source, QHostAddress(QStringLiteral("127.0.0.2")));
        EXPECT_EQ(d.sourcePort, foreign.port());
    }
}
