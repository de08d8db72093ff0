/*
 * Speaks Discord's local socket protocol: frames of an eight-byte header and a JSON payload over a
 * Unix socket. Other threads only leave the newest wanted activity in a slot guarded by
 * _queueLock; the socket, both buffers and the reconnect delay belong to the thread that calls
 * runCallbacks. Each run connects if needed, reads and dispatches whole frames, sends the queued
 * activity once the client has reported ready, and flushes. Any failure closes the socket, and a
 * later run tries again after a growing delay.
 */
#include "controllers/DiscordIpc.h"

#include "controllers/DiscordController.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Controllers {

namespace {

constexpr std::chrono::milliseconds cMaxDelay{60000};
constexpr int cSockets = 10;
constexpr std::size_t cHeader = 8;
// What waits to be read or written: one whole frame of the largest size, and a little.
constexpr std::size_t cMaxIn = cHeader + DiscordIpc::cMaxFrame;
// Room for four frames of the largest size; a client that lets more pile up is disconnected in
// _sendRaw.
constexpr std::size_t cMaxOut = 4 * (cHeader + DiscordIpc::cMaxFrame);

// Only a folder no other user may write into: anyone who can create "discord-ipc-0" there
// would be the Discord client this one talks to.
bool privateFolder(const char* path)
{
    struct stat status;
    // Mode 0700 passes and 0770 does not, because of the group write bit. A path that is missing
    // or is no directory gives false.
    return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid() &&
           (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void putLittle(std::string& out, std::uint32_t value)
{
    // Lowest byte first: 0x0102 becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t getLittle(const char* in)
{
    std::uint32_t value = 0;
    // The cast to unsigned char matters where char is signed: byte 0xFF would otherwise widen to
    // 0xFFFFFFFF and spoil the higher bytes.
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(in[i])) << (8 * i);
    return value;
}

QString text(const nlohmann::json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

int number(const nlohmann::json& value)
{
    return value.is_number_integer() ? value.get<int>() : 0;
}

} // namespace

DiscordIpc::DiscordIpc(std::string applicationId, std::vector<std::string> directories, Handlers handlers)
    : _applicationId(std::move(applicationId)),
      _directories(std::move(directories)),
      _handlers(std::move(handlers))
{
}

DiscordIpc::~DiscordIpc()
{
    // Closes without calling the disconnected handler.
    if (_fd >= 0)
        ::close(_fd);
}

std::vector<std::string> DiscordIpc::defaultDirectories()
{
    std::vector<std::string> result;
    // The order here is the order in which _connect searches. Unset and empty variables are
    // skipped.
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        if (const char* value = std::getenv(name); value && *value && privateFolder(value))
            result.emplace_back(value);
    }
    return result;
}

std::string DiscordIpc::encodeFrame(Opcode opcode, const std::string& payload)
{
    std::string frame;
    frame.reserve(cHeader + payload.size());
    putLittle(frame, opcode);
    // The length counts the payload alone: two bytes of payload make a frame of ten with length 2.
    putLittle(frame, static_cast<std::uint32_t>(payload.size()));
    frame += payload;
    return frame;
}

void DiscordIpc::setReconnectDelay(std::chrono::milliseconds delay)
{
    // At least 1 ms, because a delay of zero would stay zero when doubled and never back off.
    _firstDelay = _delay = std::max(delay, std::chrono::milliseconds(1));
}

void DiscordIpc::updatePresence(const nlohmann::json& activity)
{
    std::lock_guard<std::mutex> guard(_queueLock);
    // A newer activity replaces one not yet sent, so several calls between two runs cost one
    // frame.
    _queued = true;
    _queuedActivity = activity;
}

void DiscordIpc::clearPresence()
{
    std::lock_guard<std::mutex> guard(_queueLock);
    // Queued with no activity, which _setActivity turns into a command that clears the status.
    _queued = true;
    _queuedActivity.reset();
}

void DiscordIpc::runCallbacks()
{
    if (_fd < 0) {
        // What was asked while there was no connection is stale by the time one is ready.
        {
            std::lock_guard<std::mutex> guard(_queueLock);
            _queued = false;
        }
        if (std::chrono::steady_clock::now() < _nextAttempt)
            return;
        _connect();
        if (_fd < 0)
            return;
    }
    if (!_readAll() || _fd < 0)
        return;
    // An activity published by the ready handler during _readAll goes out in this same run.
    if (_ready) {
        std::unique_lock<std::mutex> guard(_queueLock);
        if (_queued) {
            _queued = false;
            const std::optional<nlohmann::json> activity = std::move(_queuedActivity);
            // Unlocked before serializing, so callers of updatePresence do not wait for it.
            guard.unlock();
            _send(Frame, _setActivity(activity));
        }
    }
    // Runs even with nothing queued, for pongs and for the rest of an earlier partial write.
    _flush();
}

void DiscordIpc::_connect()
{
    for (const std::string& directory : _directories) {
        for (int i = 0; i < cSockets; ++i) {
            const std::string path = directory + "/discord-ipc-" + std::to_string(i);
            sockaddr_un address{};
            // An equal size is refused too, as the terminating zero needs a byte of its own.
            if (path.size() >= sizeof(address.sun_path))
                continue;
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
                break;
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
                qCDebug(discordController) << "Connected to" << QString::fromStdString(path);
                // Must be set before _flush, which does nothing without a descriptor.
                _fd = fd;
                _in.clear();
                _out.clear();
                // The handshake has to be the first frame; activities wait until READY answers it.
                _send(Handshake, {{"v", 1}, {"client_id", _applicationId}});
                _flush();
                return;
            }
            ::close(fd);
        }
    }
    // The wait uses the current delay and then doubles it: from 500 ms it goes 500, 1000, 2000 and
    // so on to 32000, then stays at 60000.
    _nextAttempt = std::chrono::steady_clock::now() + _delay;
    _delay = std::min(_delay * 2, cMaxDelay);
}

void DiscordIpc::_close(int code, const QString& message)
{
    if (_fd < 0)
        return;
    ::close(_fd);
    _fd = -1;
    _ready = false;
    // Half a frame left from the old connection would put the next one out of step.
    _in.clear();
    _out.clear();
    _nextAttempt = std::chrono::steady_clock::now() + _delay;
    _delay = std::min(_delay * 2, cMaxDelay);
    // Called last, when the object is already in its disconnected state.
    if (_handlers.disconnected)
        _handlers.disconnected(code, message);
}

bool DiscordIpc::_flush()
{
    while (_fd >= 0 && !_out.empty()) {
        // MSG_NOSIGNAL makes a vanished peer an EPIPE error instead of a SIGPIPE that would end
        // the process.
        const ssize_t sent = ::send(_fd, _out.data(), _out.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            _out.erase(0, static_cast<std::size_t>(sent));
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The socket is full, which is no failure: the unsent rest stays in _out for the next
            // run.
            return true;
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else {
            _close(errno, QStringLiteral("write failed"));
            return false;
        }
    }
    return _fd >= 0;
}

bool DiscordIpc::_readAll()
{
    char buffer[4096];
    bool ended = false;
    int endError = 0;
    // The rest waits in the socket for the next run.
    while (_in.size() < cMaxIn) {
        const ssize_t got = ::recv(_fd, buffer, sizeof(buffer), 0);
        if (got > 0) {
            _in.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        ended = true;
        // Zero bytes is an orderly end by the peer and leaves errno unset, so the code reported is
        // 0.
        endError = got == 0 ? 0 : errno;
        break;
    }
    // What came before the end is dispatched first: a close frame often is the last word.
    while (_fd >= 0 && _in.size() >= cHeader) {
        const std::uint32_t length = getLittle(_in.data() + 4);
        // Tested before waiting for the payload: a frame larger than the input limit could never
        // be completed.
        if (length > cMaxFrame) {
            _close(0, QStringLiteral("frame too large"));
            return false;
        }
        // With a length of 100 nothing is dispatched until 108 bytes are there.
        if (_in.size() < cHeader + length)
            break;
        const std::uint32_t opcode = getLittle(_in.data());
        const std::string payload = _in.substr(cHeader, length);
        // Removed before dispatch, since the handling may close the connection and clear _in.
        _in.erase(0, cHeader + length);
        if (!_dispatch(opcode, payload))
            return false;
    }
    if (ended)
        _close(endError, QStringLiteral("connection closed"));
    return _fd >= 0;
}

bool DiscordIpc::_dispatch(std::uint32_t opcode, const std::string& payload)
{
    // Parsing without exceptions: bad JSON gives a discarded value that is not an object, so a
    // Frame is ignored and a Close reports 0 and an empty text.
    const nlohmann::json message = nlohmann::json::parse(payload, nullptr, false);
    switch (opcode) {
    case Frame: {
        if (!message.is_object())
            return true;
        const nlohmann::json data = message.value("data", nlohmann::json());
        const std::string event =
            message.value("evt", nlohmann::json()).is_string() ? message["evt"].get<std::string>() : std::string();
        if (event == "READY") {
            _ready = true;
            // Only READY resets the delay, so a client that accepts and then hangs up is still
            // retried ever more slowly.
            _delay = _firstDelay;
            {
                // The ready handler publishes what is current.
                std::lock_guard<std::mutex> guard(_queueLock);
                _queued = false;
            }
            // Called outside the _queueLock block, because the handler may call updatePresence,
            // which takes that lock.
            if (_handlers.ready)
                _handlers.ready();
        } else if (event == "ERROR" && _handlers.error) {
            const nlohmann::json fields = data.is_object() ? data : nlohmann::json::object();
            _handlers.error(number(fields.value("code", nlohmann::json())),
                            text(fields.value("message", nlohmann::json())));
        }
        return true;
    }
    case Ping:
        // The payload goes back byte for byte, whether or not it parsed. Queuing it may close the
        // connection, hence the test of _fd.
        _sendRaw(Pong, payload);
        return _fd >= 0;
    case Pong:
        return true;
    case Close: {
        const nlohmann::json fields = message.is_object() ? message : nlohmann::json::object();
        _close(number(fields.value("code", nlohmann::json())), text(fields.value("message", nlohmann::json())));
        // False tells _readAll to stop, as the buffer it was walking has been cleared.
        return false;
    }
    default:
        _close(0, QStringLiteral("unknown opcode"));
        return false;
    }
}

void DiscordIpc::_send(Opcode opcode, const nlohmann::json& message)
{
    _sendRaw(opcode, message.dump());
}

void DiscordIpc::_sendRaw(Opcode opcode, const std::string& payload)
{
    if (_out.size() + cHeader + payload.size() > cMaxOut) {
        _close(0, QStringLiteral("the Discord client reads nothing"));
        return;
    }
    // Only buffered here; _flush does the writing.
    _out += encodeFrame(opcode, payload);
}

nlohmann::json DiscordIpc::_setActivity(const std::optional<nlohmann::json>& activity)
{
    nlohmann::json args = {{"pid", static_cast<int>(::getpid())}};
    if (activity)
        args["activity"] = *activity;
    // The counter is raised first, so successive commands carry different nonces.
    return {{"cmd", "SET_ACTIVITY"}, {"args", args}, {"nonce", std::to_string(++_nonce)}};
}

} // namespace Controllers
