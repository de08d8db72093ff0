#pragma once

#include <QHostAddress>

namespace Peers {

// A TCP port that drops every connection attempt: its listener's accept queue is kept full
// by a connection of its own that is never accepted, so the kernel drops each SYN and a
// client's connect waits out its whole time-out, as with a host that has gone silent.
class SilentPort
{
public:
    SilentPort(const QHostAddress& address, quint16 port);
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    bool ok() const { return _listener >= 0 && _filler >= 0; }

private:
    int _listener = -1;
    int _filler = -1;
};

} // namespace Peers
