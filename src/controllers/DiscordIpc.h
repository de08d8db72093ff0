#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Controllers {

// Our client of the local Discord client's IPC socket ("discord-ipc-0" to "-9" in the
// user's private runtime folder): frames of a little-endian opcode and length followed by
// compact JSON. The socket is touched only by runCallbacks, on the pump's thread; presence
// changes from other threads wait in a one-entry queue for the next run. What it holds of
// the connection is bounded: a run reads at most a frame's worth, and a peer that reads
// nothing of what is owed to it is dropped.
class DiscordIpc
{
public:
    enum Opcode : std::uint32_t { Handshake = 0, Frame = 1, Close = 2, Ping = 3, Pong = 4 };

    struct Handlers
    {
        std::function<void()> ready;
        std::function<void(int code, const QString& message)> error;
        std::function<void(int code, const QString& message)> disconnected;
    };

    // Frames larger than this are refused as the Discord client's own limit.
    static constexpr std::uint32_t cMaxFrame = 64 * 1024;

    DiscordIpc(std::string applicationId, std::vector<std::string> directories, Handlers handlers);
    ~DiscordIpc();
    DiscordIpc(const DiscordIpc&) = delete;
    DiscordIpc& operator=(const DiscordIpc&) = delete;

    // Where the Discord client opens its socket, of the folders only the user may write
    // into: $XDG_RUNTIME_DIR, then $TMPDIR. Never a shared temporary folder.
    static std::vector<std::string> defaultDirectories();
    static std::string encodeFrame(Opcode opcode, const std::string& payload);

    // The first retry after a failed or lost connection; each further one waits twice as
    // long, up to a minute, until a connection is ready again.
    void setReconnectDelay(std::chrono::milliseconds delay);

    // Any thread. Sent once the connection is ready; while there is none they are dropped,
    // and the ready handler publishes what is current.
    void updatePresence(const nlohmann::json& activity);
    void clearPresence();

    // Pump thread: connects when due, reads and dispatches what arrived, writes what waits.
    void runCallbacks();
    bool isReady() const { return _ready; }

private:
    void _connect();
    void _close(int code, const QString& message);
    bool _flush();
    bool _readAll();
    bool _dispatch(std::uint32_t opcode, const std::string& payload);
    void _send(Opcode opcode, const nlohmann::json& message);
    // Closes the connection instead when the peer leaves too much unread.
    void _sendRaw(Opcode opcode, const std::string& payload);
    nlohmann::json _setActivity(const std::optional<nlohmann::json>& activity);

    const std::string _applicationId;
    const std::vector<std::string> _directories;
    const Handlers _handlers;

    int _fd = -1;
    bool _ready = false;
    std::string _in;
    std::string _out;
    unsigned _nonce = 0;
    std::chrono::milliseconds _firstDelay{500};
    std::chrono::milliseconds _delay{500};
    std::chrono::steady_clock::time_point _nextAttempt{};

    // The queued presence command: an activity, or an empty optional for a clear.
    std::mutex _queueLock;
    bool _queued = false;
    std::optional<nlohmann::json> _queuedActivity;
};

} // namespace Controllers
