#include "SilentPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace Peers {

SilentPort::SilentPort(const QHostAddress& address, quint16 port)
{
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(address.toIPv4Address());
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // The port was a server's a moment ago; its connections may linger in TIME_WAIT.
    if (_listener < 0 || ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(_listener, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 || ::listen(_listener, 0) != 0) {
        if (_listener >= 0)
            ::close(_listener);
        _listener = -1;
        return;
    }
    // With a backlog of 0 the queue holds one connection: ours. The handshake completes in the
    // kernel, so wait for it before the port counts as silent.
    _filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_filler < 0 || ::connect(_filler, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
        if (_filler >= 0)
            ::close(_filler);
        _filler = -1;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

SilentPort::~SilentPort()
{
    if (_filler >= 0)
        ::close(_filler);
    if (_listener >= 0)
        ::close(_listener);
}

} // namespace Peers
