#pragma once

#include "net/RtpHeader.h"

#include <netinet/in.h>

#include <cstdint>
#include <memory>

namespace Core::Net {

// The microphone uplink: one plain RTP stream (Opus, payload type 105, 48 kHz clock)
// from a local port of its own to the media server's audio port. No RTCP, no SRTP.
class RtpSender
{
public:
    static constexpr std::uint32_t cSamplesPerFrame = 960; // 20 ms at 48 kHz
    static constexpr std::size_t cMaxPayload = 1500;

    ~RtpSender();
    RtpSender(const RtpSender&) = delete;
    RtpSender& operator=(const RtpSender&) = delete;

    // Null when the local port cannot be bound or the host is not dotted IPv4 text.
    static std::unique_ptr<RtpSender> open(const char* host, std::uint16_t remotePort, std::uint16_t localPort,
                                           int* error);

    // Sends one frame; false when the system refused it or the frame is too large.
    bool send(const void* data, std::size_t length);

    std::uint16_t localPort() const { return _localPort; }

private:
    RtpSender() = default;

    int _socket = -1;
    sockaddr_in _remote{};
    std::uint16_t _localPort = 0;
    RtpHeader _header;
};

} // namespace Core::Net
