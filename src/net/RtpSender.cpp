/*
 * Sends audio frames as RTP packets over an IPv4 UDP socket. open() parses the address, binds the
 * local port and picks random starting header values, returning an object only when every step
 * worked. Each send() then writes the current header, copies the payload behind it and advances
 * the header, which carries the stream's state between calls.
 */
#include "net/RtpSender.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>

namespace Core::Net {

RtpSender::~RtpSender()
{
    if (_socket >= 0)
        ::close(_socket);
}

std::unique_ptr<RtpSender> RtpSender::open(const char* host, std::uint16_t remotePort, std::uint16_t localPort,
                                           int* error)
{
    // An early return destroys this object, and its destructor closes a socket already opened.
    // errno is copied before that, since close() may change it.
    std::unique_ptr<RtpSender> sender(new RtpSender);
    sender->_remote.sin_family = AF_INET;
    sender->_remote.sin_port = htons(remotePort);
    if (!host || inet_pton(AF_INET, host, &sender->_remote.sin_addr) != 1) {
        *error = EINVAL;
        return nullptr;
    }
    sender->_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (sender->_socket < 0) {
        *error = errno;
        return nullptr;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(localPort);
    if (::bind(sender->_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        *error = errno;
        return nullptr;
    }
    sender->_localPort = localPort;
    std::random_device random;
    sender->_header.ssrc = random();
    sender->_header.sequence = static_cast<std::uint16_t>(random());
    sender->_header.timestamp = random();
    return sender;
}

bool RtpSender::send(const void* data, std::size_t length)
{
    if (length > cMaxPayload)
        return false;
    std::array<std::uint8_t, RtpHeader::cFixedSize + cMaxPayload> packet;
    _header.write(packet.data());
    std::memcpy(packet.data() + RtpHeader::cFixedSize, data, length);
    // Advanced before the result is known, so a refused frame still uses up its number and 960
    // ticks. 65535 is followed by 0.
    ++_header.sequence;
    _header.timestamp += cSamplesPerFrame;
    const ssize_t sent = ::sendto(_socket, packet.data(), RtpHeader::cFixedSize + length, 0,
                                  reinterpret_cast<const sockaddr*>(&_remote), sizeof _remote);
    return sent == static_cast<ssize_t>(RtpHeader::cFixedSize + length);
}

} // namespace Core::Net
