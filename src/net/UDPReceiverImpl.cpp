/*
 * Owns the UDP socket and the thread that reads it in batches, passes on datagrams whose source is
 * the server, and signals the owner once the server has been silent too long. The server address
 * and the socket must be set before start(), because the loop copies both once. Sends to arbitrary
 * peers reuse the same socket, while RTP frames go through a separate RtpSender. _socketLock
 * guards the descriptor, _rtpLock guards the RTP sender, and the atomics carry state between the
 * loop and its callers.
 */
#include "net/UDPReceiverImpl.h"

#include "base/ThreadName.h"
#include "base/ThreadPriority.h"
#include "net/RtpSender.h"
#include "net/UDPReceiver.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace Core::Net {

namespace {

// Nanoseconds on the steady clock, so changing the system time neither triggers nor delays the
// silence check.
std::int64_t steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Upper limit on local ports tried by bindRTP.
constexpr int cRtpPortAttempts = 16;

} // namespace

// Ties each message slot to its own buffer and source address once, so the loop can reuse them for
// every batch. The headers hold pointers into this object, which therefore must stay where it is.
UDPReceiverImpl::UDPReceiverImpl(UDPReceiver* owner, std::string name)
    : _owner(owner),
      _name(std::move(name))
{
    for (std::size_t i = 0; i < cBatch; ++i) {
        _vectors[i] = {_buffers[i].data(), cBufferSize};
        msghdr& header = _messages[i].msg_hdr;
        header.msg_name = &_sources[i];
        header.msg_iov = &_vectors[i];
        header.msg_iovlen = 1;
    }
}

UDPReceiverImpl::~UDPReceiverImpl()
{
    stop();
    if (_thread.joinable())
        _thread.join();
    // stop() returns early when nothing runs, so a socket that was bound but never started is
    // closed here.
    _closeSocket();
}

void UDPReceiverImpl::setServerAddress(const std::string& host)
{
    in_addr address{};
    // Only dotted IPv4 text is accepted; a host name is not resolved and gives 0. The value is in
    // network byte order, ready to compare with sin_addr.
    _serverAddress = inet_pton(AF_INET, host.c_str(), &address) == 1 ? address.s_addr : 0;
}

bool UDPReceiverImpl::bind(unsigned address, unsigned short port)
{
    if (_running)
        return false;
    // A socket of an earlier, failed bind is replaced rather than leaked.
    _closeSocket();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0) {
        qCCritical(udpReceiverMac) << _name.c_str() << "Failed to create UDP socket:" << errno;
        return false;
    }
    {
        // Stored before ::bind is tried, so after a failure the descriptor is still known and the
        // next bind, close() or the destructor releases it.
        std::unique_lock<std::shared_mutex> guard(_socketLock);
        _socket = fd;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // The address is taken as already in network byte order; only the port is converted.
    local.sin_addr.s_addr = address;
    local.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        // The caller draws another port: one in use is no failure yet.
        qCWarning(udpReceiverMac) << _name.c_str() << "Failed to bind socket:" << errno;
        return false;
    }
    const int requested = cReceiveBufferBytes;
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &requested, sizeof requested) != 0)
        qCWarning(udpReceiverMac) << _name.c_str() << "Failed to set RECVBUF option:" << errno;
    // Read back because the kernel may cap the request; Linux also reports double the value it
    // set.
    int granted = 0;
    socklen_t size = sizeof granted;
    if (::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &granted, &size) == 0)
        qCInfo(udpReceiverMac) << _name.c_str() << "Receive buffer granted:" << granted << "bytes, asked for"
                               << requested;
    qCInfo(udpReceiverMac) << _name.c_str() << "Successfully bound to port:" << port << ", starting receiving";
    _localPort = port;
    return true;
}

void UDPReceiverImpl::start(std::uint64_t noPacketTimeoutMs)
{
    if (_running)
        return;
    if (_thread.joinable())
        _thread.join(); // a loop that ended on silence
    // Everything the loop reads without a lock is written before the thread is created.
    _noPacketTimeoutMs = noPacketTimeoutMs;
    // A name "Video" gives "vtrl-udp-video"; an empty name on port 5000 gives "vtrl-udp-5000".
    _threadName = _name.empty() ? "vtrl-udp-" + std::to_string(_localPort) : "vtrl-udp-" + _name;
    for (char& c : _threadName)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Set before the thread exists, or the loop could see false and end at once.
    _running = true;
    _lastPacketTime = cUnset;
    _thread = std::thread([this] { _receiveLoop(); });
    setHighPriority(&_thread);
}

// Each round reads one batch, delivers the server's datagrams, then either renews the last packet
// time or checks for silence. The wait is a quarter of the window, held between 20 and 1000 ms: a
// window of 12000 ms waits 1000, one of 200 ms waits 50.
void UDPReceiverImpl::_receiveLoop()
{
    setCurrentThreadName(_threadName.c_str());
    qCDebug(udpReceiverMac) << _name.c_str() << "Starting receiving thread";
    int fd = -1;
    {
        std::shared_lock<std::shared_mutex> guard(_socketLock);
        fd = _socket;
    }
    // Checks for silence at least once a second, and often enough for short windows.
    const int waitMs =
        static_cast<int>(std::min<std::uint64_t>(1000, std::max<std::uint64_t>(20, _noPacketTimeoutMs / 4)));
    const std::uint32_t server = _serverAddress;
    const UDPReceiver::PacketFn& packet = _owner->packetFn();
    if (fd >= 0) {
        // One blocking call per batch: it returns as soon as one datagram is there, with
        // whatever else is queued, or after the wait when nothing comes.
        timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }

    while (_running) {
        int got = 0;
        int readError = 0;
        if (fd >= 0) {
            // The kernel overwrites the name length and flags on every call, so both are reset
            // before the next one.
            for (mmsghdr& message : _messages) {
                message.msg_hdr.msg_namelen = sizeof(sockaddr_in);
                message.msg_hdr.msg_flags = 0;
            }
            got = ::recvmmsg(fd, _messages.data(), cBatch, MSG_WAITFORONE, nullptr);
            if (got < 0) {
                readError = errno;
                got = 0;
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs)); // nothing to read: only the silence check
        }
        // A batch that was read while stop() cleared the flag is dropped without reaching the
        // packet function.
        if (!_running)
            break;

        bool fromServer = false;
        for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
            // Only the source address is compared, not the port, so any port of the server is
            // accepted.
            const sockaddr_in& source = _sources[i];
            if (_messages[i].msg_hdr.msg_namelen < sizeof source || source.sin_family != AF_INET ||
                source.sin_addr.s_addr != server)
                continue;
            // The buffer is valid only during the call. A datagram longer than cBufferSize arrives
            // cut, and msg_len then gives the shortened length.
            fromServer = true;
            if (packet)
                packet(_buffers[i].data(), _messages[i].msg_len);
        }

        const std::int64_t now = steadyNow();
        if (fromServer) {
            _lastPacketTime = now;
            continue;
        }
        // A wait that ran out or a signal is routine and stays unlogged; other errors are
        // reported, and the silence check still follows.
        if (readError != 0 && readError != EAGAIN && readError != EWOULDBLOCK && readError != EINTR) {
            int error = 0;
            socklen_t errorSize = sizeof error;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &errorSize) != 0)
                qCCritical(udpReceiverMac) << _name.c_str() << "Failed to obtain socket error code";
            else
                qCWarning(udpReceiverMac) << _name.c_str() << "Error while recvfrom:" << error;
        }
        // Nothing from the server this round (a wait that ran out, a failed read, or only
        // strangers): that is silence, not traffic.
        const std::int64_t last = _lastPacketTime;
        // The first silent round only starts the clock, so the window is not counted from the
        // thread's start.
        if (last == cUnset) {
            _lastPacketTime = now;
        } else if (static_cast<std::uint64_t>((now - last) / 1000000) > _noPacketTimeoutMs) {
            qCWarning(udpReceiverMac) << _name.c_str() << "Stream is out of packets for more than" << _noPacketTimeoutMs
                                      << "ms, aborting...";
            // Emitted on the receive thread. A slot that runs directly here must not call stop(),
            // which would join the thread it runs on.
            emit _owner->outOfPackets();
            break;
        }
    }
    qCInfo(udpReceiverMac) << _name.c_str() << "UDP thread finished";
}

// The order matters: clear the flag, wake the blocked read, join the thread, then close the
// socket. Must not be called from the packet function, as that runs on the thread being joined.
void UDPReceiverImpl::stop()
{
    if (!_running)
        return;
    _running = false;
    qCInfo(udpReceiverMac) << _name.c_str() << "  Starting shutdown...";
    {
        std::lock_guard<std::mutex> guard(_rtpLock);
        if (_rtp) {
            qCInfo(udpReceiverMac) << _name.c_str() << "  Stopping RTP...";
            _rtp.reset();
        }
    }
    {
        std::shared_lock<std::shared_mutex> guard(_socketLock);
        if (_socket >= 0)
            ::shutdown(_socket, SHUT_RDWR); // wakes the loop
    }
    // The descriptor is closed only once the loop can no longer read it.
    if (_thread.joinable())
        _thread.join();
    _closeSocket();
    qCInfo(udpReceiverMac) << _name.c_str() << "    Done.";
    // Reset after the join, when the loop can no longer overwrite it.
    _lastPacketTime = cUnset;
}

// Ignored during a run, where stop() does the closing.
void UDPReceiverImpl::close()
{
    if (!_running)
        _closeSocket();
}

void UDPReceiverImpl::_closeSocket()
{
    // Waits for sends in progress, which hold the lock shared.
    std::unique_lock<std::shared_mutex> guard(_socketLock);
    if (_socket < 0)
        return;
    if (::close(_socket) != 0)
        qCWarning(udpReceiverMac) << _name.c_str() << "Error while closing socket:" << errno;
    else
        qCInfo(udpReceiverMac) << _name.c_str() << "Socket closed.";
    // Forgotten even if close reported an error, since Linux has usually freed the number by then
    // and a second close could hit another file.
    _socket = -1;
}

void UDPReceiverImpl::resetNoPacketCounter()
{
    // Counts as a packet arriving now, which grants a full new silence window.
    _lastPacketTime = steadyNow();
}

bool UDPReceiverImpl::bindRTP(const char* host, unsigned short port)
{
    _rtpPeerHost = host ? host : "";
    std::unique_ptr<RtpSender> sender;
    unsigned short localPort = 0;
    int error = 0;
    // A port in use (the other medium's, or anyone's) is drawn again.
    for (int attempt = 0; attempt < cRtpPortAttempts && !sender; ++attempt) {
        const int r = std::rand();
        // Gives an even port from 10240 to 30238: r = 12345 becomes 12344, then 22584.
        localPort = static_cast<unsigned short>(((r % 20000) & ~1) + 10240);
        qCDebug(udpReceiverMac) << _name.c_str() << "Creating RTP session for host:" << _rtpPeerHost.c_str()
                                << "local port:" << localPort << "remote:" << port;
        sender = RtpSender::open(host, port, localPort, &error);
        if (!sender && error != EADDRINUSE)
            break;
    }
    if (!sender) {
        qCWarning(udpReceiverMac) << _name.c_str() << "Failed to create RTP session" << error;
        return false;
    }
    qCInfo(udpReceiverMac) << _name.c_str() << "RTP session (" << localPort << port << ") established";
    // The new session is opened outside the lock, so frames keep using the old one until this
    // swap. If opening fails, the old session stays.
    std::lock_guard<std::mutex> guard(_rtpLock);
    _rtp = std::move(sender);
    return true;
}

unsigned short UDPReceiverImpl::localRtpPort() const
{
    std::lock_guard<std::mutex> guard(_rtpLock);
    return _rtp ? _rtp->localPort() : 0;
}

bool UDPReceiverImpl::send(const char* host, unsigned short port, const char* data, unsigned length)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    // Takes dotted IPv4 only; a null host or a host name fails before the socket is touched.
    if (!host || inet_pton(AF_INET, host, &target.sin_addr) != 1)
        return false;
    std::shared_lock<std::shared_mutex> guard(_socketLock);
    if (_socket < 0)
        return false;
    return ::sendto(_socket, data, length, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) >= 0;
}

// Called for every microphone frame: a lasting fault writes one line a second, not fifty.
bool UDPReceiverImpl::send_rtp(const char* data, unsigned length)
{
    std::lock_guard<std::mutex> guard(_rtpLock);
    if (!_rtp) {
        if (const std::uint64_t count = _noSessionWarnings.note())
            qCWarning(udpReceiverMac) << _name.c_str() << "UVG Session is empty!" << count
                                      << "frame(s) since the last warning";
        return false;
    }
    const bool sent = _rtp->send(data, length);
    // Saved at once, because the throttle or the logging could change errno.
    const int error = errno;
    if (!sent) {
        if (const std::uint64_t count = _sendWarnings.note())
            qCWarning(udpReceiverMac) << _name.c_str() << "Failed to send RTP frame:" << error << "-" << count
                                      << "frame(s) failed since the last warning";
    }
    return sent;
}

} // namespace Core::Net
