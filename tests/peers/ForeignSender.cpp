#include "peers/ForeignSender.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Peers {

namespace {

// Both addresses are in host byte order, as QHostAddress takes them; sockaddrFor() swaps them for
// the socket calls.
constexpr quint32 kForeign = 0x7f000002; // 127.0.0.2
constexpr quint32 kTarget = 0x7f000001;  // 127.0.0.1

sockaddr_in sockaddrFor(quint32 v4, quint16 port)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(v4);
    sa.sin_port = htons(port);
    return sa;
}

} // namespace

ForeignSender::ForeignSender()
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // Port 0 lets the kernel choose a free one, which getsockname() then reads back for port().
    sockaddr_in sa = sockaddrFor(kForeign, 0);
    socklen_t len = sizeof sa;
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        close(fd);
        return;
    }
    m_fd = fd;
    m_port = ntohs(sa.sin_port);
}

ForeignSender::~ForeignSender()
{
    if (m_fd >= 0)
        close(m_fd);
}

QHostAddress ForeignSender::address() const
{
    return QHostAddress(kForeign);
}

bool ForeignSender::send(quint16 port, const QByteArray& bytes)
{
    if (m_fd < 0)
        return false;
    const sockaddr_in to = sockaddrFor(kTarget, port);
    return sendto(m_fd, bytes.constData(), size_t(bytes.size()), 0, reinterpret_cast<const sockaddr*>(&to),
                  sizeof to) == bytes.size();
}

// A datagram that fails does not stop the ones after it.
int ForeignSender::sendAll(quint16 port, const QList<QByteArray>& datagrams)
{
    int sent = 0;
    for (const QByteArray& bytes : datagrams)
        sent += send(port, bytes) ? 1 : 0;
    return sent;
}

} // namespace Peers
