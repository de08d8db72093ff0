/*
 * Runs a local HTTPS server that records each POST or GET it receives and answers with a status
 * the test can choose. start() issues a certificate for localhost, binds the port and runs the
 * accept loop on its own thread; stop() ends the loop, joins the thread and frees the server.
 * Handlers run on the server's threads, so the request list is guarded by a mutex and the status
 * is atomic. Recorded requests and the status outlast a restart; clear() empties the list.
 */
#include "peers/CrashCollector.h"

#include "peers/TestCa.h"

#include <QFile>
#include <QTemporaryDir>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace Peers {

// Names match in any letter case and the first match wins. A missing header and an empty one look
// the same to the caller.
QByteArray CrashCollector::Request::header(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

struct CrashCollector::Private
{
    QTemporaryDir identityDir;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    std::atomic<int> status{200};
    int port = 0;
    mutable std::mutex mutex;
    QList<Request> requests;

    void record(const httplib::Request& in, httplib::Response& out)
    {
        Request request;
        request.method = QByteArray::fromStdString(in.method);
        request.path = QByteArray::fromStdString(in.path);
        for (const auto& header : in.headers)
            request.headers << qMakePair(QByteArray::fromStdString(header.first),
                                         QByteArray::fromStdString(header.second));
        request.body = QByteArray::fromStdString(in.body);
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Stored before the response goes out, so a client that has its answer can already
            // find the request in requests().
            requests << request;
        }
        out.status = status.load();
        out.set_content("{}", "application/json");
    }
};

CrashCollector::CrashCollector()
    : d(std::make_unique<Private>())
{
}

CrashCollector::~CrashCollector()
{
    stop();
}

bool CrashCollector::start(int port)
{
    // Makes a second start() a restart; without it the old thread would still be joinable when a
    // new one is assigned, which ends the program.
    stop();
    // httplib reads its identity from files: a private folder that lives as long as the peer.
    const TestCa::ServerIdentity identity =
        TestCa::instance().issue({QStringLiteral("localhost")}, {QStringLiteral("127.0.0.1")});
    const QString certPath = d->identityDir.filePath(QStringLiteral("collector.crt"));
    const QString keyPath = d->identityDir.filePath(QStringLiteral("collector.key"));
    QFile cert(certPath);
    QFile key(keyPath);
    if (!cert.open(QIODevice::WriteOnly) || !key.open(QIODevice::WriteOnly))
        return false;
    cert.write(identity.cert.toPem());
    key.write(identity.key.toPem());
    // Closing flushes both files before the server's constructor reads them.
    cert.close();
    key.close();

    d->server = std::make_unique<httplib::SSLServer>(QFile::encodeName(certPath).constData(),
                                                     QFile::encodeName(keyPath).constData());
    if (!d->server->is_valid())
        return false;
    d->server->set_read_timeout(5, 0);
    d->server->set_write_timeout(5, 0);
    // One request per connection, so each further request needs a new one.
    d->server->set_keep_alive_max_count(1);
    auto handler = [this](const httplib::Request& in, httplib::Response& out) { d->record(in, out); };
    d->server->Post(".*", handler);
    d->server->Get(".*", handler);
    if (port > 0) {
        if (!d->server->bind_to_port("127.0.0.1", port))
            return false;
        d->port = port;
    } else {
        // Zero or less lets the system pick a free port, which port() then reports.
        d->port = d->server->bind_to_any_port("127.0.0.1");
        if (d->port <= 0)
            return false;
    }
    httplib::SSLServer* server = d->server.get();
    d->thread = std::thread([server] { server->listen_after_bind(); });
    // stop() before the loop runs would leave it running for good.
    for (int i = 0; i < 500 && !server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server->is_running();
}

void CrashCollector::stop()
{
    if (!d->server)
        return;
    d->server->stop();
    // Not joinable when start() failed before launching the thread.
    if (d->thread.joinable())
        d->thread.join();
    // Only after the join, as the loop uses the server through a raw pointer.
    d->server.reset();
}

int CrashCollector::port() const
{
    return d->port;
}

void CrashCollector::setStatus(int status)
{
    d->status.store(status);
}

QList<CrashCollector::Request> CrashCollector::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

void CrashCollector::clear()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->requests.clear();
}

} // namespace Peers
