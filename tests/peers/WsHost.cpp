/*
 * Accepts TCP sockets in a thread of its own, starts TLS on each and lists the live connections
 * until they disconnect. Callers reach the listener and the connections through run, which
 * executes in that thread and waits, while port, identity and accept count pass between threads
 * under the mutex. stop tears everything down inside the thread first, then ends it.
 */
#include "peers/WsHost.h"

#include "peers/WsConnection.h"

#include <QStringList>
#include <QTcpServer>
#include <mutex>

namespace Peers {

class WsHost::Server : public QTcpServer
{
public:
    Server(WsHost* host, QObject* parent)
        : QTcpServer(parent),
          m_host(host)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override { m_host->accept(descriptor); }

private:
    WsHost* m_host;
};

WsHost::WsHost(const QString& threadName)
    : m_thread(threadName),
      m_context(new QObject)
{
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

WsHost::~WsHost()
{
    stop();
}

void WsHost::stop()
{
    // m_context doubles as the flag that makes a second stop, such as the destructor's, return at
    // once.
    if (!m_context)
        return;
    run([this] { shutdown(); });
    m_thread.stop();
    delete m_context;
    m_context = nullptr;
}

void WsHost::setIdentity(const TestCa::ServerIdentity& identity)
{
    std::lock_guard<std::mutex> lock(mutex);
    m_identity = identity;
    m_haveIdentity = true;
}

bool WsHost::listen(const QHostAddress& address, quint16 port)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!m_haveIdentity) {
            QStringList ips{QStringLiteral("127.0.0.1")};
            if (!address.isNull() && address != QHostAddress(QHostAddress::Any) && !ips.contains(address.toString()))
                ips << address.toString();
            m_identity = TestCa::instance().issue({QStringLiteral("localhost")}, ips);
            m_haveIdentity = true;
        }
    }
    bool ok = false;
    // The lock is released by now because the lambda takes the same mutex in the peer thread while
    // this one waits; holding it would deadlock.
    run([&] {
        delete m_server;
        m_server = new Server(this, m_context);
        ok = m_server->listen(address, port);
        std::lock_guard<std::mutex> lock(mutex);
        m_port = ok ? m_server->serverPort() : 0;
    });
    return ok;
}

void WsHost::stopListening()
{
    run([&] {
        delete m_server;
        m_server = nullptr;
    });
}

quint16 WsHost::port() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return m_port;
}

int WsHost::connectionsAccepted() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return m_accepted;
}

void WsHost::accept(qintptr descriptor)
{
    WsConnection* c = makeConnection(m_context);
    if (!c->adopt(descriptor)) {
        delete c;
        return;
    }
    int index;
    TestCa::ServerIdentity identity;
    {
        std::lock_guard<std::mutex> lock(mutex);
        index = ++m_accepted;
        identity = m_identity;
        notify();
    }
    connections << c;
    QObject::connect(c, &QAbstractSocket::disconnected, c, [this, c] {
        connections.removeAll(c);
        c->deleteLater();
    });
    c->startTls(index, identity);
}

void WsHost::shutdown()
{
    for (WsConnection* c : qAsConst(connections)) {
        // Signals go first: abort would otherwise emit disconnected, whose handler edits the list
        // being walked and schedules a second delete.
        c->disconnect();
        c->abort();
        delete c;
    }
    connections.clear();
    delete m_server;
    m_server = nullptr;
}

} // namespace Peers
