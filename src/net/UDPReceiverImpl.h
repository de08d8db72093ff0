#pragma once

#include "net/WarningThrottle.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>

namespace Core::Net {

class RtpSender;
class UDPReceiver;

class UDPReceiverImpl
{
public:
    static constexpr std::size_t cBufferSize = 1600;
    // Datagrams taken from the kernel per system call; each still goes to the packet
    // function on its own, and its buffer is reused by the next batch.
    static constexpr std::size_t cBatch = 32;
    static constexpr int cReceiveBufferBytes = 524288;
    static constexpr std::int64_t cUnset = std::numeric_limits<std::int64_t>::max();

    UDPReceiverImpl(UDPReceiver* owner, std::string name);
    ~UDPReceiverImpl();
    UDPReceiverImpl(const UDPReceiverImpl&) = delete;
    UDPReceiverImpl& operator=(const UDPReceiverImpl&) = delete;

    void setServerAddress(const std::string& host);
    bool bind(unsigned address, unsigned short port);
    void start(std::uint64_t noPacketTimeoutMs);
    void stop();
    bool isRunning() const { return _running; }
    void resetNoPacketCounter();
    bool bindRTP(const char* host, unsigned short port);
    bool send(const char* host, unsigned short port, const char* data, unsigned length);
    bool send_rtp(const char* data, unsigned length);
    void close();
    unsigned short localRtpPort() const;

private:
    void _receiveLoop();
    void _closeSocket();

    std::array<std::array<char, cBufferSize>, cBatch> _buffers{};
    std::array<mmsghdr, cBatch> _messages{};
    std::array<iovec, cBatch> _vectors{};
    std::array<sockaddr_in, cBatch> _sources{};
    std::thread _thread;
    UDPReceiver* _owner;
    std::string _name;
    std::string _threadName;
    unsigned short _localPort = 0;
    // Sends share the descriptor; closing it takes it exclusively, so no send ever
    // reaches a descriptor number that the system has handed out again.
    mutable std::shared_mutex _socketLock;
    int _socket = -1;
    std::atomic<std::int64_t> _lastPacketTime{cUnset};
    std::uint64_t _noPacketTimeoutMs = 0;
    std::atomic<std::uint32_t> _serverAddress{0}; // network byte order; 0 = none set
    std::string _rtpPeerHost;
    mutable std::mutex _rtpLock;
    std::unique_ptr<RtpSender> _rtp;
    WarningThrottle _noSessionWarnings;
    WarningThrottle _sendWarnings;
    std::atomic<bool> _running{false};
};

} // namespace Core::Net
