#pragma once

#include "base/CrossThread.h"
#include "base/LoopThread.h"
#include "common/Wait.h"

#include "peers/TestCa.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Peers {

class WsConnection;

// What a websocket test peer runs on: its own thread and event loop, so a test may block
// on the client side without starving it, a TLS listener, and the lock over what the peer
// shares with its callers. A peer derives from it and makes its connections.
class WsHost
{
public:
    explicit WsHost(const QString& threadName);
    virtual ~WsHost();

    // Without one, the host gets a certificate for "localhost", 127.0.0.1 and the listen
    // address. Takes effect for connections accepted afterwards.
    void setIdentity(const TestCa::ServerIdentity& identity);
    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const;
    int connectionsAccepted() const;
    // Closes the listening socket and keeps the open connections: the port is free for
    // another socket before any client sees its connection end.
    void stopListening();

    // Aborts every connection and ends the thread; the peer calls it before it goes.
    void stop();

    // Runs f in the peer thread and returns once it ran.
    template <typename F>
    void run(F&& f)
    {
        CrossThread::call(m_context, std::forward<F>(f));
    }

    // Waits, bounded (with the tests' slack), for pred to hold under the lock, running the
    // caller's own events so a client in that thread keeps working.
    template <typename Pred>
    bool waitUntil(Pred pred, int timeoutMs)
    {
        const qint64 bound = TestEnv::slackBound(timeoutMs);
        QElapsedTimer clock;
        clock.start();
        const bool pump = QThread::currentThread() != &m_thread && QAbstractEventDispatcher::instance() != nullptr;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                if (pred())
                    return true;
                const qint64 left = bound - clock.elapsed();
                if (left <= 0)
                    return false;
                m_changed.wait_for(lock, std::chrono::milliseconds(std::min<qint64>(left, pump ? 5 : left)));
                if (pred())
                    return true;
            }
            if (pump)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

protected:
    // Peer thread: a new connection, its signals connected to the peer.
    virtual WsConnection* makeConnection(QObject* parent) = 0;

    // Wakes the waiters; called with the mutex held after a change.
    void notify() { m_changed.notify_all(); }

    // Guards what the peer shares with callers.
    mutable std::mutex mutex;
    // Peer thread only.
    QList<WsConnection*> connections;

private:
    class Server;

    void accept(qintptr descriptor);
    void shutdown();

    LoopThread m_thread;
    QObject* m_context = nullptr; // lives in the peer thread; parent of its objects
    std::condition_variable m_changed;
    TestCa::ServerIdentity m_identity;
    bool m_haveIdentity = false;
    quint16 m_port = 0;
    int m_accepted = 0;
    Server* m_server = nullptr; // peer thread only
};

} // namespace Peers
