/*
 * Serves a Unix socket from one thread that polls three descriptors: a wake pipe, the listener and
 * the current client. Bytes from the client gather in _in until a frame is complete; the frame is
 * then recorded, and a handshake is answered on the spot. Other threads send, read the records or
 * drop the client under _lock, which the thread also takes for each event it handles. listen()
 * must succeed before a client can connect, and stop() ends the thread through the pipe.
 */
#include "peers/DiscordIpcPeer.h"

#include "base/ThreadName.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Peers {

namespace {

// What a Discord client answers a handshake with (a trimmed user record).
const QByteArray cReady =
    R"({"cmd":"DISPATCH","data":{"v":1,"config":{"cdn_host":"cdn.example","api_endpoint":"//api.example","environment":"production"},"user":{"id":"1","username":"peer","discriminator":"0"}},"evt":"READY","nonce":null})";

// Reads four bytes, lowest first: 02 01 00 00 gives 258. The cast to unsigned char keeps bytes
// from 0x80 up from being sign-extended over the higher bits.
std::uint32_t little(const char* in)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(in[i])) << (8 * i);
    return value;
}

} // namespace

DiscordIpcPeer::DiscordIpcPeer(QString path)
    : _path(std::move(path))
{
}

DiscordIpcPeer::~DiscordIpcPeer()
{
    stop();
}

// Opcode and payload length go first, four bytes each with the lowest first. Opcode 1 with the
// payload {} gives 01 00 00 00 02 00 00 00 and then the two characters, ten bytes in all.
QByteArray DiscordIpcPeer::encode(std::uint32_t opcode, const QByteArray& payload)
{
    QByteArray frame;
    const std::uint32_t length = static_cast<std::uint32_t>(payload.size());
    for (std::uint32_t value : {opcode, length}) {
        for (int i = 0; i < 4; ++i)
            frame.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return frame + payload;
}

bool DiscordIpcPeer::listen()
{
    const QByteArray name = _path.toLocal8Bit();
    sockaddr_un address{};
    // The comparison is >= because the path's terminating zero, copied below with the + 1, needs a
    // place too.
    if (static_cast<std::size_t>(name.size()) >= sizeof(address.sun_path) || ::pipe2(_wake, O_CLOEXEC) != 0)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()) + 1);
    ::unlink(name.constData());
    // The path was unlinked just before, as bind() fails when a socket file from an earlier run
    // still exists.
    _listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(_listener, 4) != 0) {
        stop();
        return false;
    }
    // Started last: the thread reads _listener and _wake without the lock, so both must be set by
    // now.
    _thread = std::thread([this] { _run(); });
    return true;
}

// The poll has no timeout, so a byte in the pipe is what ends it. The join comes before the lock
// because the thread takes the same lock, and waiting for it while holding that would deadlock.
// Recorded frames and the connection count survive, and listen() can be called again.
void DiscordIpcPeer::stop()
{
    if (_thread.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const ssize_t written = ::write(_wake[1], &stop, 1);
        _thread.join();
    }
    std::lock_guard<std::mutex> guard(_lock);
    _closeClient();
    for (int* fd : {&_listener, &_wake[0], &_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    ::unlink(_path.toLocal8Bit().constData());
}

// The caller holds _lock. Dropping _in keeps half a frame of one client from being joined to the
// first bytes of the next.
void DiscordIpcPeer::_closeClient()
{
    if (_client >= 0)
        ::close(_client);
    _client = -1;
    _in.clear();
}

void DiscordIpcPeer::_run()
{
    setCurrentThreadName("vtrl-peer-dsc");
    for (;;) {
        // A negative descriptor is skipped by poll(), so the third entry is harmless while no
        // client is connected.
        pollfd fds[3] = {{_wake[0], POLLIN, 0}, {_listener, POLLIN, 0}, {-1, POLLIN, 0}};
        {
            std::lock_guard<std::mutex> guard(_lock);
            fds[2].fd = _client;
        }
        if (::poll(fds, 3, -1) < 0 && errno != EINTR)
            return;
        if (fds[0].revents)
            return;
        std::lock_guard<std::mutex> guard(_lock);
        if (fds[1].revents & POLLIN) {
            const int accepted = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (accepted >= 0) {
                // One client at a time, as the Discord client serves one per application.
                _closeClient();
                _client = accepted;
                ++_connections;
            }
            // The client polled in this round may just have been replaced, so its events are
            // dropped and the next round polls the new one.
            continue;
        }
        if (fds[2].fd < 0 || fds[2].fd != _client || !fds[2].revents)
            continue;
        char buffer[4096];
        const ssize_t got = ::recv(_client, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            _closeClient();
            continue;
        }
        _in.append(buffer, static_cast<int>(got));
        // A stream may split or join frames, so this takes as many as are complete. With a length
        // of 2 a frame needs 10 bytes; at 9 it waits for the next read.
        while (_in.size() >= 8) {
            const std::uint32_t length = little(_in.constData() + 4);
            if (static_cast<std::uint32_t>(_in.size()) < 8 + length)
                break;
            Frame frame;
            frame.opcode = little(_in.constData());
            frame.raw = _in.left(static_cast<int>(8 + length));
            frame.payload = frame.raw.mid(8);
            _in.remove(0, static_cast<int>(8 + length));
            _frames.push_back(frame);
            // Opcode 0 is the handshake. MSG_NOSIGNAL makes a client that has already gone an
            // error of send() instead of a SIGPIPE that would end the test process.
            if (frame.opcode == 0 && _answer) {
                const QByteArray ready = encode(1, cReady);
                [[maybe_unused]] const ssize_t sent = ::send(_client, ready.constData(), ready.size(), MSG_NOSIGNAL);
            }
        }
    }
}

void DiscordIpcPeer::setAnswerHandshake(bool on)
{
    std::lock_guard<std::mutex> guard(_lock);
    _answer = on;
}

// True means the kernel took the whole frame, not that the client has read it.
bool DiscordIpcPeer::send(std::uint32_t opcode, const QByteArray& payload)
{
    std::lock_guard<std::mutex> guard(_lock);
    if (_client < 0)
        return false;
    const QByteArray frame = encode(opcode, payload);
    return ::send(_client, frame.constData(), frame.size(), MSG_NOSIGNAL) == frame.size();
}

bool DiscordIpcPeer::sendRaw(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> guard(_lock);
    if (_client < 0)
        return false;
    return ::send(_client, bytes.constData(), bytes.size(), MSG_NOSIGNAL) == bytes.size();
}

// Because the closing is left to the thread, hasClient() can stay true for a moment after this
// returns.
void DiscordIpcPeer::dropClient()
{
    // The peer's thread polls the descriptor: it sees the end and closes it there.
    std::lock_guard<std::mutex> guard(_lock);
    if (_client >= 0)
        ::shutdown(_client, SHUT_RDWR);
}

QList<DiscordIpcPeer::Frame> DiscordIpcPeer::frames() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _frames;
}

// Filters a copy taken by frames(), which does the locking; taking the mutex here as well would
// deadlock, as it is not recursive.
QList<DiscordIpcPeer::Frame> DiscordIpcPeer::frames(std::uint32_t opcode) const
{
    QList<Frame> result;
    for (const Frame& frame : frames()) {
        if (frame.opcode == opcode)
            result.push_back(frame);
    }
    return result;
}

int DiscordIpcPeer::connections() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _connections;
}

bool DiscordIpcPeer::hasClient() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _client >= 0;
}

// Forgets the recorded frames only; a partly received frame and the connection count stay.
void DiscordIpcPeer::clear()
{
    std::lock_guard<std::mutex> guard(_lock);
    _frames.clear();
}

} // namespace Peers
