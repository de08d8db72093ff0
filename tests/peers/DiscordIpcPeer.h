#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <mutex>
#include <thread>

namespace Peers {

// The local Discord client's IPC socket, on a path of the test's own: it records every
// frame exactly as it arrived, answers a handshake with a READY dispatch (unless told
// not to) and can speak first, close a client or go away and return. One client at a time;
// its thread is its own and every method may be called from any thread.
class DiscordIpcPeer
{
public:
    struct Frame
    {
        std::uint32_t opcode = 0;
        QByteArray payload;
        // Header and payload as they came off the socket.
        QByteArray raw;
    };

    explicit DiscordIpcPeer(QString path);
    ~DiscordIpcPeer();
    DiscordIpcPeer(const DiscordIpcPeer&) = delete;
    DiscordIpcPeer& operator=(const DiscordIpcPeer&) = delete;

    bool listen();
    // Closes the listener and the client and removes the socket file.
    void stop();

    void setAnswerHandshake(bool on);
    // To the current client; false when none is connected.
    bool send(std::uint32_t opcode, const QByteArray& payload);
    // Bytes as they are, frames or not.
    bool sendRaw(const QByteArray& bytes);
    void dropClient();

    QList<Frame> frames() const;
    // Frames of this opcode, in order.
    QList<Frame> frames(std::uint32_t opcode) const;
    int connections() const;
    bool hasClient() const;
    void clear();

    static QByteArray encode(std::uint32_t opcode, const QByteArray& payload);

private:
    void _run();
    void _closeClient();

    const QString _path;
    int _listener = -1;
    int _client = -1;
    int _wake[2] = {-1, -1};
    bool _answer = true;
    int _connections = 0;
    QByteArray _in;
    QList<Frame> _frames;
    mutable std::mutex _lock;
    std::thread _thread;
};

} // namespace Peers
