#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>

namespace Peers {

// A UDP socket on 127.0.0.2, a loopback address other than the media server's, for checking
// that a client drops datagrams that do not come from its server. Sends to 127.0.0.1.
class ForeignSender
{
public:
    ForeignSender();
    ~ForeignSender();
    ForeignSender(const ForeignSender&) = delete;
    ForeignSender& operator=(const ForeignSender&) = delete;

    bool ok() const { return m_fd >= 0; }
    QHostAddress address() const;
    quint16 port() const { return m_port; }

    bool send(quint16 port, const QByteArray& bytes);
    // How many were sent.
    int sendAll(quint16 port, const QList<QByteArray>& datagrams);

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

} // namespace Peers
