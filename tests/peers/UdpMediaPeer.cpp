/*
 * Plays the server side of two UDP media streams on loopback. One receiver thread polls both
 * sockets, appends what arrives to a shared record under m_mutex, remembers the latest source per
 * medium and wakes waiting callers. send() and blasts aim at that remembered source, so they fail
 * until a client has sent something. Each medium can have one blast worker, whose slot is guarded
 * by m_blastMutex, and outgoing media passes through sendRaw, where silence is enforced. Startup
 * checks the kernel stamps before the receiver starts, because both read the audio socket.
 */
#include "peers/UdpMediaPeer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Peers {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSocketBuffer = 4 * 1024 * 1024;
// Larger than the biggest UDP payload IPv4 can carry (65507 bytes), so a read never truncates.
constexpr int kMaxDatagram = 65536;
// Bounds one read pass per socket so a flooded socket cannot starve the other.
constexpr int kDrainBatch = 256;

// Tests keep to the two loopback addresses that need no setup.
bool ipv4Loopback(const QHostAddress& address, quint32* out)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (!isV4 || (v4 != 0x7f000001 && v4 != 0x7f000002))
        return false;
    *out = v4;
    return true;
}

sockaddr_in sockaddrFor(quint32 v4, quint16 port)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(v4);
    sa.sin_port = htons(port);
    return sa;
}

void setBuffer(int fd, int forced, int plain)
{
    // Forcing past rmem_max/wmem_max works as root; otherwise take what the limit allows.
    if (setsockopt(fd, SOL_SOCKET, forced, &kSocketBuffer, sizeof kSocketBuffer) != 0)
        setsockopt(fd, SOL_SOCKET, plain, &kSocketBuffer, sizeof kSocketBuffer);
}

// Returns the descriptor, or -1 with nothing left open. Buffer sizes and stamps are best effort:
// if the kernel refuses them the socket still works, and received falls back to the read time.
int bindUdp(quint32 v4, quint16* port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    setBuffer(fd, SO_RCVBUFFORCE, SO_RCVBUF);
    setBuffer(fd, SO_SNDBUFFORCE, SO_SNDBUF);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    // Port 0 lets the kernel pick a free port, so test processes running in parallel do not
    // collide; getsockname then writes the chosen one back into sa.
    sockaddr_in sa = sockaddrFor(v4, 0);
    socklen_t len = sizeof sa;
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        close(fd);
        return -1;
    }
    *port = ntohs(sa.sin_port);
    return fd;
}

// The clock the kernel stamps datagrams with.
qint64 realtimeNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A receive stamp is seconds and nanoseconds, both 64 bits wide on the 64-bit targets tests run on.
constexpr size_t kStampBytes = 2 * sizeof(qint64);

quint32 be32(const uchar* p)
{
    // The casts come first because a byte of 0x80 or more, promoted to int and shifted by 24,
    // would not fit.
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

// Takes one datagram without blocking and returns false on an empty queue or any other error. An
// empty datagram counts as received. The buffer is only scratch space: the payload is copied out,
// so the next read may overwrite it. Medium and sequence are left for drain() to set.
bool readDatagram(int fd, QByteArray& buffer, UdpMediaPeer::Datagram* d)
{
    // The CMSG macros read this array as cmsghdr records, hence the alignment; it has room for one
    // stamp.
    alignas(cmsghdr) char control[CMSG_SPACE(kStampBytes)];
    sockaddr_in from{};
    iovec iov{buffer.data(), size_t(buffer.size())};
    msghdr msg{};
    msg.msg_name = &from;
    msg.msg_namelen = sizeof from;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(fd, &msg, MSG_DONTWAIT);
    if (n < 0)
        return false;

    d->source = QHostAddress(ntohl(from.sin_addr.s_addr));
    d->sourcePort = ntohs(from.sin_port);
    d->payload = QByteArray(buffer.constData(), int(n));
    d->kernelStampNs = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        // The length test ensures that two 64-bit numbers are present before they are copied.
        // Seconds 5 and nanoseconds 250 give 5000000250.
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS && c->cmsg_len == CMSG_LEN(kStampBytes)) {
            qint64 stamp[2] = {0, 0};
            std::memcpy(stamp, CMSG_DATA(c), kStampBytes);
            d->kernelStampNs = stamp[0] * 1000000000 + stamp[1];
        }
    }
    // On loopback the stamp is taken inside the sender's sendto, so it dates arrival far
    // better than the reading thread's wake-up does.
    const Clock::time_point now = Clock::now();
    // The stamp is wall-clock time while received is on the steady clock, so only the age carries
    // over: a stamp 2 ms old gives now minus 2 ms. If the wall clock was stepped, the age can turn
    // negative or huge; outside 0 to 5 s the read time is used.
    const qint64 age = d->kernelStampNs ? realtimeNs() - d->kernelStampNs : -1;
    d->received = (age >= 0 && age < 5000000000LL) ? now - std::chrono::nanoseconds(age) : now;
    return true;
}

} // namespace

// Every early return leaves the receiver thread unstarted, which is what ok() reports, and the
// destructor closes whatever was opened.
UdpMediaPeer::UdpMediaPeer(const QHostAddress& address)
    : m_address(address)
{
    quint32 v4 = 0;
    if (!ipv4Loopback(address, &v4))
        return;
    for (Medium medium : {Audio, Video}) {
        m_fds[medium] = bindUdp(v4, &m_ports[medium]);
        if (m_fds[medium] < 0)
            return;
    }
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Must finish before the thread starts, because it reads and discards from the audio socket.
    // The result does not change afterwards, so it is read without a lock.
    m_stampsLive = confirmKernelStamps();
    m_receiver = std::thread([this] { receiveLoop(); });
}

UdpMediaPeer::~UdpMediaPeer()
{
    // The flag goes up first, so that the receiver and the blast workers see it when they next
    // look; the byte then cuts short a poll that could last a second. Descriptors are closed only
    // after every thread has been joined, since the threads use them.
    m_stopping = true;
    if (m_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(m_wake[1], &byte, 1);
    }
    if (m_receiver.joinable())
        m_receiver.join();
    for (BlastSlot& slot : m_blasts) {
        std::thread worker;
        {
            // The thread is moved out under the lock but joined without it: a finishing worker
            // needs m_blastMutex to publish its result and would otherwise deadlock with this
            // join.
            std::lock_guard<std::mutex> lock(m_blastMutex);
            worker = std::move(slot.thread);
        }
        if (worker.joinable())
            worker.join();
    }
    for (int fd : {m_fds[0], m_fds[1], m_wake[0], m_wake[1]})
        if (fd >= 0)
            close(fd);
}

bool UdpMediaPeer::ok() const
{
    return m_receiver.joinable();
}

void UdpMediaPeer::receiveLoop()
{
    // The first two entries follow the values of Medium, so fds[medium] below finds the right
    // socket.
    pollfd fds[3] = {{m_fds[Audio], POLLIN, 0}, {m_fds[Video], POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    while (!m_stopping) {
        const int n = poll(fds, 3, 1000);
        if (n < 0 && errno != EINTR)
            return;
        if (n <= 0)
            continue;
        if (fds[2].revents)
            return;
        for (Medium medium : {Audio, Video})
            if (fds[medium].revents & POLLIN)
                drain(medium);
    }
}

void UdpMediaPeer::drain(Medium medium)
{
    std::vector<Datagram> batch;
    QByteArray buffer(kMaxDatagram, Qt::Uninitialized);
    Datagram d;
    // Reading happens without the lock, so callers are held up only while the batch is stored.
    // Whatever exceeds the batch stays queued and makes the next poll return at once: 600 waiting
    // datagrams take passes of 256, 256 and 88, with the other socket served in between.
    for (int i = 0; i < kDrainBatch && readDatagram(m_fds[medium], buffer, &d); ++i) {
        d.medium = medium;
        batch.push_back(std::move(d));
    }
    if (batch.empty())
        return;

    std::lock_guard<std::mutex> lock(m_mutex);
    for (Datagram& d : batch) {
        d.sequence = m_nextSequence++;
        // Keeps received from running backwards in the record. If audio dated 10.0 ms is stored
        // first and video dated 9.8 ms follows, the video is recorded as 10.0 ms. The kernel stamp
        // is left untouched for pingOrderOk() to sort by.
        if (!m_datagrams.empty())
            d.received = std::max(d.received, m_datagrams.back().received);
        // Must precede the move below, which empties the datagram.
        m_clients[medium] = Endpoint{d.source, d.sourcePort};
        m_datagrams.push_back(std::move(d));
    }
    m_arrived.notify_all();
}

bool UdpMediaPeer::confirmKernelStamps()
{
    // Receive stamps switch on a moment after the first socket asks; until then the kernel
    // stamps at read time, which says nothing about send order. A stamp taken well before
    // the read shows they are live.
    QByteArray buffer(kMaxDatagram, Qt::Uninitialized);
    quint32 v4 = 0;
    ipv4Loopback(m_address, &v4);
    const sockaddr_in audio = sockaddrFor(v4, m_ports[Audio]);
    // The video socket sends to the audio socket, and the read comes at least 1 ms later. A stamp
    // 20 µs after the send was taken on sending and passes the 500 µs limit; one taken on reading
    // would be 1000 µs or more after it and leads to another attempt. Draining the socket keeps
    // these probes out of the record.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const qint64 before = realtimeNs();
        if (sendto(m_fds[Video], "stamp", 5, 0, reinterpret_cast<const sockaddr*>(&audio), sizeof audio) != 5)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Datagram d;
        while (readDatagram(m_fds[Audio], buffer, &d)) {
        }
        if (d.kernelStampNs && d.kernelStampNs - before < 500000)
            return true;
    }
    return false;
}

std::vector<UdpMediaPeer::Datagram> UdpMediaPeer::datagrams() const
{
    // The caller gets a copy, so it can walk the result while the receiver keeps appending.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_datagrams;
}

std::vector<UdpMediaPeer::Datagram> UdpMediaPeer::datagrams(Medium medium) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Datagram> out;
    for (const Datagram& d : m_datagrams)
        if (d.medium == medium)
            out.push_back(d);
    return out;
}

void UdpMediaPeer::clearDatagrams()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_datagrams.clear();
}

bool UdpMediaPeer::waitUntil(const std::function<bool(const std::vector<Datagram>&)>& done, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is tried before any waiting, so a condition already met returns at once; after
    // a timeout its last answer is returned. A negative timeout acts as 0, a single check.
    return m_arrived.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)),
                              [&] { return done(m_datagrams); });
}

bool UdpMediaPeer::waitForCount(Medium medium, int count, int timeoutMs) const
{
    // Counts what is in the record now, so datagrams dropped by clearDatagrams() no longer
    // contribute.
    return waitUntil(
        [&](const std::vector<Datagram>& all) {
            return std::count_if(all.begin(), all.end(), [&](const Datagram& d) { return d.medium == medium; }) >=
                   count;
        },
        timeoutMs);
}

std::optional<UdpMediaPeer::Endpoint> UdpMediaPeer::client(Medium medium) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clients[medium];
}

bool UdpMediaPeer::sendRaw(Medium medium, const Endpoint& to, const QByteArray& bytes)
{
    quint32 v4 = 0;
    if (m_silent || m_fds[medium] < 0 || !ipv4Loopback(to.address, &v4))
        return false;
    const sockaddr_in sa = sockaddrFor(v4, to.port);
    // A full send buffer is brief on loopback; retry a little rather than drop.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const ssize_t n = sendto(m_fds[medium], bytes.constData(), size_t(bytes.size()), 0,
                                 reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
        if (n == bytes.size())
            return true;
        // Only a full buffer or an interruption is worth another try, for about 5 ms in total;
        // other errors will not go away by waiting. An empty payload succeeds, as 0 bytes sent
        // equals its size.
        if (n >= 0 || (errno != ENOBUFS && errno != EAGAIN && errno != EINTR))
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

bool UdpMediaPeer::send(Medium medium, const QByteArray& bytes)
{
    // client() returns a copy and releases its lock, so no lock is held during the send and its
    // retries.
    const std::optional<Endpoint> to = client(medium);
    return to && sendRaw(medium, *to, bytes);
}

bool UdpMediaPeer::send(Medium medium, const std::string& bytes)
{
    return send(medium, QByteArray(bytes.data(), int(bytes.size())));
}

bool UdpMediaPeer::send(Medium medium, const char* bytes)
{
    // This reads up to the first zero byte, so a payload that contains one needs another overload:
    // "ping\x00\x01" would go out as just "ping".
    return send(medium, QByteArray(bytes));
}

bool UdpMediaPeer::sendTo(Medium medium, const QHostAddress& host, quint16 port, const QByteArray& bytes)
{
    return sendRaw(medium, Endpoint{host, port}, bytes);
}

bool UdpMediaPeer::blast(Medium medium, int payloadBytes, int datagramsPerSecond, int count, uint8_t seed)
{
    // One generated payload serves the whole blast and has its index rewritten before each send.
    // Negative sizes and counts become 0.
    return startBlast(medium, {binary(std::max(payloadBytes, 0), seed)}, datagramsPerSecond, std::max(count, 0), true);
}

bool UdpMediaPeer::blast(Medium medium, std::vector<QByteArray> prepared, int datagramsPerSecond)
{
    // Read before the vector is moved away in the next statement.
    const int count = int(prepared.size());
    return startBlast(medium, std::move(prepared), datagramsPerSecond, count, false);
}

bool UdpMediaPeer::startBlast(Medium medium, std::vector<QByteArray> prepared, int rate, int count, bool indexed)
{
    // The target is fixed here; a client that shows up from another port during the blast does not
    // redirect it.
    const std::optional<Endpoint> to = client(medium);
    if (!to || !ok())
        return false;
    std::lock_guard<std::mutex> lock(m_blastMutex);
    BlastSlot& slot = m_blasts[medium];
    if (slot.running)
        return false;
    // Not running means the last worker has nothing left to do but return.
    if (slot.thread.joinable())
        slot.thread.join();
    // Set before the thread exists, so a waitBlastDone() right after this method returns cannot
    // mistake the new blast for a finished one.
    slot.running = true;
    slot.stats = BlastStats();
    slot.thread = std::thread([=, prepared = std::move(prepared)]() mutable {
        runBlast(medium, *to, std::move(prepared), rate, count, indexed);
    });
    return true;
}

void UdpMediaPeer::runBlast(Medium medium, Endpoint to, std::vector<QByteArray> prepared, int rate, int count,
                            bool indexed)
{
    // Counted locally and published once at the end, so the slot shows the zeros from startBlast()
    // while the worker runs.
    BlastStats stats;
    QByteArray indexedPayload = indexed ? prepared.front() : QByteArray();
    auto sendOne = [&](int i) {
        // Index 258 is written as the bytes 00 00 01 02. Payloads shorter than 4 bytes have no
        // room for it and go out unchanged.
        if (indexed && indexedPayload.size() >= 4) {
            uchar* p = reinterpret_cast<uchar*>(indexedPayload.data());
            p[0] = uchar(quint32(i) >> 24);
            p[1] = uchar(quint32(i) >> 16);
            p[2] = uchar(quint32(i) >> 8);
            p[3] = uchar(i);
        }
        if (sendRaw(medium, to, indexed ? indexedPayload : prepared[size_t(i)]))
            ++stats.sent;
        else
            ++stats.failed;
    };

    // A rate of zero or less also means unpaced, which keeps the divisions by rate below away from
    // zero.
    const bool paced = rate > 0 && rate < kUnpacedRate;
    // Catching up after a stall is capped at 5 ms worth, so bursts stay small.
    const long long maxBurst = std::max(1, rate / 200);
    const Clock::time_point first = Clock::now();
    Clock::time_point origin = first;
    int i = 0;
    while (i < count && !m_silent && !m_stopping) {
        if (!paced) {
            sendOne(i++);
            continue;
        }
        const Clock::time_point now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - origin).count();
        // How many should have gone out by now, where the extra 1 lets the first leave at time
        // zero: at 1000 per second, 4.5 ms gives 4 + 1 = 5.
        long long due = std::min<long long>(count, (long long)(elapsed * rate) + 1);
        // At 1000 per second the cap is 5. With 10 sent and 60 due after a stall, due becomes 15
        // and origin moves to 14 ms before now, so the schedule continues from 15. The other 45
        // are not dropped, only sent later, which makes the rate a ceiling.
        if (due - i > maxBurst) {
            due = i + maxBurst;
            origin = now -
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(due - 1) / rate));
        }
        if (i >= due) {
            const double wait = double(i) / rate - elapsed;
            // The lower bound avoids spinning on tiny waits; the upper one lets silence or
            // shutdown be noticed within about 2 ms even at low rates.
            std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(wait, 100e-6, 2e-3)));
            continue;
        }
        while (i < due && !m_silent)
            sendOne(i++);
    }
    // Measured from the true start, because origin may have moved and would hide the stalls.
    stats.seconds = std::chrono::duration<double>(Clock::now() - first).count();

    std::lock_guard<std::mutex> lock(m_blastMutex);
    m_blasts[medium].stats = stats;
    m_blasts[medium].running = false;
    m_blastEnded.notify_all();
}

bool UdpMediaPeer::waitBlastDone(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_blastMutex);
    // Waits for both media and is true at once when no blast was ever started.
    return m_blastEnded.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)),
                                 [this] { return !m_blasts[Audio].running && !m_blasts[Video].running; });
}

UdpMediaPeer::BlastStats UdpMediaPeer::blastStats(Medium medium) const
{
    std::lock_guard<std::mutex> lock(m_blastMutex);
    return m_blasts[medium].stats;
}

void UdpMediaPeer::silence()
{
    // A worker that sees the flag ends its blast for good, and resume() does not restart it. If
    // resume() comes before the worker looks, the blast carries on.
    m_silent = true;
}

void UdpMediaPeer::resume()
{
    m_silent = false;
}

bool UdpMediaPeer::isPing(const QByteArray& payload)
{
    // The length is given because the literal holds a zero byte; only a payload of exactly these 6
    // bytes matches.
    static const QByteArray ping("ping\x00\x01", 6);
    return payload == ping;
}

bool UdpMediaPeer::isPing(const Datagram& datagram)
{
    return isPing(datagram.payload);
}

bool UdpMediaPeer::pingOrderOk(int rounds) const
{
    std::vector<Datagram> all = datagrams();
    // One thread reading two sockets sees cross-socket order only approximately, so order
    // by the kernel's receive stamp instead: on loopback it is taken inside the client's
    // sendto, which makes it the client's send order.
    const bool stamped = crossSocketOrderKnown() &&
                         std::all_of(all.begin(), all.end(), [](const Datagram& d) { return d.kernelStampNs != 0; });
    if (stamped)
        std::stable_sort(all.begin(), all.end(),
                         [](const Datagram& a, const Datagram& b) { return a.kernelStampNs < b.kernelStampNs; });

    // The client is recognised by the addresses its pings came from, without ports, since each
    // medium may use its own. Datagrams from other addresses are ignored below.
    std::set<quint32> clientAddresses;
    for (const Datagram& d : all)
        if (isPing(d))
            clientAddresses.insert(d.source.toIPv4Address());

    // Without stamps only what read order shows exactly is judged: the count per medium,
    // and on each socket no other datagram of the client before that socket's last ping.
    std::array<int, 2> pings{{0, 0}};
    for (const Datagram& d : all) {
        // For 10 rounds with stamps, even totals must be followed by an audio ping and odd ones by
        // video, and another client datagram fails at a total of 19 but passes at 20. Without
        // stamps, an audio datagram needs only the 10 audio pings before it, however many video
        // pings were read. A surplus ping fails the final comparison.
        const int total = pings[Audio] + pings[Video];
        if (isPing(d)) {
            if (stamped && d.medium != (total % 2 == 0 ? Audio : Video))
                return false;
            ++pings[d.medium];
        } else if (clientAddresses.count(d.source.toIPv4Address()) &&
                   (stamped ? total < 2 * rounds : pings[d.medium] < rounds)) {
            return false;
        }
    }
    return pings[Audio] == rounds && pings[Video] == rounds;
}

QByteArray UdpMediaPeer::settingsDatagram(Medium medium)
{
    if (medium == Audio)
        return QByteArrayLiteral(
            R"({"type":"settings","medium":"audio","ssrc":1234,"codec":"opus","sampleRate":48000,"channels":2,"frameMs":20})");
    return QByteArrayLiteral(
        R"({"type":"settings","medium":"video","ssrc":5678,"codec":"h264","width":1920,"height":1080,"fps":60,"mtu":1400})");
}

QByteArray UdpMediaPeer::mtuProbe(int length)
{
    // The 8-byte prefix is kept whole, so lengths below 8 still give 8 bytes. The filler follows
    // its position: 0x88 at index 8, 0xff at 127, then 0x80 again at 128.
    QByteArray probe("VTRLPMTU");
    probe.reserve(std::max(length, 8));
    // Non-ASCII filler, so a probe never reads as text.
    for (int i = probe.size(); i < length; ++i)
        probe.append(char(0x80 | (i & 0x7f)));
    return probe;
}

// The same length and seed always give the same bytes, so a test can rebuild the expected payload
// instead of storing it.
QByteArray UdpMediaPeer::binary(int length, uint8_t seed)
{
    QByteArray out(std::max(length, 0), Qt::Uninitialized);
    // No 8-bit seed makes this zero, a state the shifts below could never leave.
    quint32 state = 0x9e3779b9u ^ (quint32(seed) * 0x01000193u);
    for (char& byte : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state >> 24);
    }
    // Media must not pass for JSON; a non-ASCII byte breaks a word without making another.
    if (!out.isEmpty() && out[0] == '{')
        out[0] = char(0xfb);
    for (const char* word : {"type", "settings"})
        for (int at = out.indexOf(word); at >= 0; at = out.indexOf(word, at))
            out[at] = char(uchar(out[at]) | 0x80);
    return out;
}

// Walks header, CSRC list and extension with a growing offset, checking each part against the size
// before reading it; truncated input or a version other than 2 gives nullopt. Two CSRCs put the
// offset at 12 + 8 = 20.
std::optional<UdpMediaPeer::RtpPacket> UdpMediaPeer::parseRtp(const QByteArray& datagram)
{
    const auto* p = reinterpret_cast<const uchar*>(datagram.constData());
    const int size = datagram.size();
    if (size < 12 || (p[0] >> 6) != 2)
        return std::nullopt;

    RtpPacket packet;
    packet.version = p[0] >> 6;
    packet.padding = p[0] & 0x20;
    packet.extension = p[0] & 0x10;
    packet.csrcCount = p[0] & 0x0f;
    packet.marker = p[1] & 0x80;
    packet.payloadType = p[1] & 0x7f;
    packet.sequence = uint16_t((p[2] << 8) | p[3]);
    packet.timestamp = be32(p + 4);
    packet.ssrc = be32(p + 8);

    int offset = 12 + 4 * packet.csrcCount;
    if (offset > size)
        return std::nullopt;
    for (int i = 0; i < packet.csrcCount; ++i)
        packet.csrcs.push_back(be32(p + 12 + 4 * i));
    if (packet.extension) {
        if (offset + 4 > size)
            return std::nullopt;
        // The length field counts 32-bit words beyond the extension's own 4-byte header: a value
        // of 1 moves the offset from 20 to 28.
        offset += 4 + 4 * ((p[offset + 2] << 8) | p[offset + 3]);
        if (offset > size)
            return std::nullopt;
    }
    int end = size;
    if (packet.padding) {
        // The last byte says how many padding bytes there are, itself included, so 0 is invalid
        // and a count beyond the remaining bytes would reach into the header. With size 40, offset
        // 28 and padding 4, the payload is 8 bytes.
        const int pad = p[size - 1];
        if (pad == 0 || pad > end - offset)
            return std::nullopt;
        end -= pad;
    }
    packet.payload = datagram.mid(offset, end - offset);
    return packet;
}

} // namespace Peers
